// SPDX-License-Identifier: MIT
// The commands as the user meets them: from the click to the last line in the
// results box, with the events that follow (layout, scroll bar, paint)
// handled. Each Count and Generate round also times a bare QPlainTextEdit of
// the results box's size and font taking the same text, the two taking turns
// at going first, so every command is reported as the median of the rounds'
// ratios to it, measured in the same run. Runs on Qt's offscreen
// platform with a 1280 x 1024 screen unless QT_QPA_PLATFORM names another.
#include "Compare.h"
#include "FormDriver.h"
#include "PartitionDetails.h"
#include "TChartWindow.h"
#include "TDetailsWindow.h"
#include "UIntegerpartition.h"

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QChartView>
#include <QLabel>
#include <QTabWidget>
#include <QTextBlock>

#include <functional>
#include <random>
#include <vector>

namespace {

TFormDriver* Driver = nullptr;

void Prepare(const QString& n, const QString& k, int mode, const QString& limit)
{
    Driver->Enter("NSpin", n);
    Driver->Enter("PartSizeSpin", k);
    Driver->Enter("NbrSpin", limit);
    Driver->ChooseMode(mode);
}

// The reference: a plain text box of the results box's size, font, wrapping
// and scroll bar, alone in a window, replacing its text with the same text in
// the fastest way it offers.
class TBareBox {
public:
    explicit TBareBox(const QPlainTextEdit& like)
    {
        Box.setFont(like.font());
        Box.setLineWrapMode(like.lineWrapMode());
        Box.setVerticalScrollBarPolicy(like.verticalScrollBarPolicy());
        Box.resize(like.size());
        Box.show();
        // The main window takes back the focus that the commands' driver needs.
        QWidget* main = like.window();
        main->activateWindow();
        Ready = QTest::qWaitForWindowExposed(&Box) && QTest::qWaitForWindowActive(main);
    }

    void Show(const QString& text) { Box.setPlainText(text); }

    QPlainTextEdit Box;
    bool Ready = false;
};

void BM_CountAndGenerate(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    const auto mode = static_cast<int>(state.range(1));
    const auto k = static_cast<int>(state.range(2));
    Prepare(QString::number(n), QString::number(k), mode, QStringLiteral("1000"));
    Driver->Click("GenBtn");
    QCoreApplication::processEvents();
    const QString text = Driver->Results();
    TBareBox bare(*Driver->Control<QPlainTextEdit>("Results"));
    if (!bare.Ready) {
        state.SkipWithError("the bare box was not shown");
        return;
    }
    // The command and the bare box take turns at going first.
    TSideBySide rounds;
    const auto command = [] {
        Driver->Click("GenBtn");
        QCoreApplication::processEvents();
    };
    const auto reference = [&] {
        bare.Show(text);
        QCoreApplication::processEvents();
    };
    for (auto _ : state)
        state.SetIterationTime(rounds.Round(command, reference));
    if (Driver->Results() != text || bare.Box.toPlainText() != text)
        state.SkipWithError("the command and the bare box differ from the first run");
    state.counters["lines"] = double(text.count(u'\n') + 1);
    state.counters["bare_ms"] = rounds.MedianReferenceSeconds() * 1000.0;
    state.counters["ratio"] = rounds.MedianRatio();
}
BENCHMARK(BM_CountAndGenerate)
    ->ArgNames({"N", "mode", "K"})
    ->Args({12, 0, 5})
    ->Args({12, 1, 5})
    ->Args({12, 2, 5})
    ->Args({100, 0, 5})
    ->Args({100, 1, 50})
    ->Args({100, 2, 50})
    ->Args({375, 0, 5})
    ->Args({375, 1, 3})
    ->Args({375, 1, 187})
    ->Args({375, 1, 370})
    ->Args({375, 2, 3})
    ->Args({375, 2, 100})
    ->Args({375, 2, 187})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RankLookup375(benchmark::State& state)
{
    Prepare(QStringLiteral("375"), QStringLiteral("5"), 0, QStringLiteral("100"));
    std::mt19937_64 random(375);
    std::uniform_int_distribution<int64_t> anyRank(1, 1'406'207'446'561'484'054);
    for (auto _ : state) {
        state.PauseTiming();
        Driver->Type("RankEdt", QString::number(anyRank(random)));
        state.ResumeTiming();
        Driver->Click("RankBtn");
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_RankLookup375)->Unit(benchmark::kMillisecond);

// Handles events until a frame in which `widget` was painted with `drawn`
// true (by default, any frame that paints it) stands drawn. A paint pass
// paints every widget of the window and flushes it before the event loop
// goes on, so a call queued as the paint event arrives runs once the frame
// is drawn: the wait ends there, not at the paint event's arrival.
class TDrawnFrame : public QObject {
public:
    explicit TDrawnFrame(QWidget* widget, std::function<bool()> drawn = [] { return true; })
        : Widget(widget), Drawn(std::move(drawn))
    {
        Widget->installEventFilter(this);
    }

    bool Wait()
    {
        QDeadlineTimer deadline(5000);
        while (!Done && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return Done;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Widget && event->type() == QEvent::Paint && !Painting && Drawn()) {
            Painting = true;
            QMetaObject::invokeMethod(this, &TDrawnFrame::FrameDrawn, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void FrameDrawn()
    {
        Done = true;
        QCoreApplication::eventDispatcher()->interrupt();
    }

    QWidget* Widget;
    std::function<bool()> Drawn;
    bool Painting = false;
    bool Done = false;
};

// The partition of 375 at the middle rank, as the details window shows it.
TPartitionFacts MiddleFactsOf375(TIntPartition& engine)
{
    engine.PartitionAtRank(375, 703'103'723'280'742'027);
    QStringList line;
    for (const int32_t part : engine.Parts.First(engine.PartCount))
        line << QString::number(part);
    return *FactsOfLine(engine, u'{' + line.join(u',') + u'}');
}

// Opening the chart of counts for N = 375 (its first tab, 375 bars; under
// distinct parts, state.range(0) = 1, the rule's 375 bars beside them), from
// making the window to its first frame drawn with its chart laid out, against
// opening the details window of a partition of 375 to its first frame drawn
// with the details, each a new window.
void BM_OpenChart375(benchmark::State& state)
{
    TSaveAndPrint saver(PlatformFileDialogs(), ModalMessageBoxes());
    const TListing listing{375, TListingMode::All, 0, state.range(0) ? TPartRule::DistinctParts() : TPartRule()};
    // The windows' own engine, as the form hands them its own.
    TIntPartition engine;
    const TPartitionFacts facts = MiddleFactsOf375(engine);
    TChartWindow* chart = nullptr;
    TDetailsWindow* details = nullptr;
    bool painted = true;
    const auto openChart = [&] {
        chart = new TChartWindow(engine, saver, &Driver->Form);
        auto* view = chart->findChild<QChartView*>(QStringLiteral("ByPartsView"));
        // The first frame with the bars laid out in the plot.
        TDrawnFrame frame(view->viewport(), [view] { return view->chart()->plotArea().width() > 100; });
        chart->ShowListing(listing);
        painted = frame.Wait() && painted;
    };
    const auto openDetails = [&] {
        details = new TDetailsWindow(engine, saver, &Driver->Form);
        TDrawnFrame frame(details->findChild<QLabel*>(QStringLiteral("DetailsText")));
        details->ShowFacts(facts);
        painted = frame.Wait() && painted;
    };
    TSideBySide rounds;
    for (auto _ : state) {
        state.SetIterationTime(rounds.Round(openChart, openDetails));
        delete chart;
        delete details;
        QCoreApplication::processEvents();
    }
    if (!painted)
        state.SkipWithError("a window was not painted");
    state.counters["details_ms"] = rounds.MedianReferenceSeconds() * 1000.0;
    state.counters["ratio"] = rounds.MedianRatio();
}
BENCHMARK(BM_OpenChart375)->ArgName("distinct")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first switch to the chart's "Growth" tab, which is drawn as it is first
// shown, to its first frame drawn: p(n), the estimate and, under distinct parts
// (state.range(0) = 1), the rule's counts for n = 1..375. No reference.
void BM_ChartGrowthTab(benchmark::State& state)
{
    TSaveAndPrint saver(PlatformFileDialogs(), ModalMessageBoxes());
    const TListing listing{375, TListingMode::All, 0, state.range(0) ? TPartRule::DistinctParts() : TPartRule()};
    const TIntPartition engine;
    bool painted = true;
    for (auto _ : state) {
        state.PauseTiming();
        auto* chart = new TChartWindow(engine, saver, &Driver->Form);
        TDrawnFrame shown(chart->findChild<QChartView*>(QStringLiteral("ByPartsView"))->viewport());
        chart->ShowListing(listing);
        painted = shown.Wait() && painted;
        auto* view = chart->findChild<QChartView*>(QStringLiteral("GrowthView"));
        TDrawnFrame frame(view->viewport(), [view] { return view->chart()->plotArea().width() > 100; });
        state.ResumeTiming();
        chart->findChild<QTabWidget*>(QStringLiteral("ChartTabs"))->setCurrentIndex(TChartWindow::GrowthTab);
        painted = frame.Wait() && painted;
        state.PauseTiming();
        delete chart;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (!painted)
        state.SkipWithError("the chart was not painted");
}
BENCHMARK(BM_ChartGrowthTab)->ArgName("distinct")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// In the details window at N = 375, a step to the next or the previous
// partition, from the click to the first frame drawn with the details shown,
// against opening the details of a listed line by a double-click (the window
// already open) to the same frame. Both go between the partitions of 375 at two
// middle ranks, R and R + 1, listed as two lines, so each shows another
// partition than the one before.
void BM_DetailsStep375(benchmark::State& state)
{
    // The main window takes back the focus that the commands' driver needs.
    Driver->Form.activateWindow();
    if (!QTest::qWaitForWindowActive(&Driver->Form)) {
        state.SkipWithError("the main window did not become active");
        return;
    }
    Prepare(QStringLiteral("375"), QStringLiteral("5"), 0, QStringLiteral("100"));
    const int64_t rank = 703'103'723'280'742'027;
    Driver->Type("RankEdt", QString::number(rank));
    Driver->Click("RankBtn");
    IntPartition.PartitionAtRank(375, rank + 1);
    QStringList after;
    for (const int32_t part : IntPartition.Parts.First(IntPartition.PartCount))
        after << QString::number(part);
    auto* results = Driver->Control<QPlainTextEdit>("Results");
    results->appendPlainText(u'{' + after.join(u',') + u'}');
    const auto onLine = [results](int block) {
        const QTextCursor cursor(results->document()->findBlockByNumber(block));
        return results->cursorRect(cursor).center() + QPoint(2, 0);
    };
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, onLine(1));
    auto* details = Driver->Form.findChild<TDetailsWindow*>(QStringLiteral("DetailsWindow"));
    if (!details || !QTest::qWaitForWindowExposed(details)) {
        state.SkipWithError("the details window did not open");
        return;
    }
    auto* text = details->findChild<QLabel*>(QStringLiteral("DetailsText"));
    auto* next = details->findChild<QPushButton*>(QStringLiteral("NextBtn"));
    auto* previous = details->findChild<QPushButton*>(QStringLiteral("PreviousBtn"));
    bool painted = true;
    // Whether the details show the partition at R (else at R + 1).
    bool atFirst = true;
    const auto step = [&] {
        TDrawnFrame frame(text);
        QTest::mouseClick(atFirst ? next : previous, Qt::LeftButton);
        atFirst = !atFirst;
        painted = frame.Wait() && painted;
    };
    const auto open = [&] {
        TDrawnFrame frame(text);
        QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, onLine(atFirst ? 2 : 1));
        atFirst = !atFirst;
        painted = frame.Wait() && painted;
    };
    TSideBySide rounds;
    for (auto _ : state)
        state.SetIterationTime(rounds.Round(step, open));
    if (!painted)
        state.SkipWithError("the details were not painted");
    if (!text->text().contains(QStringLiteral("rank 703,103,723,280,742,02")))
        state.SkipWithError("the details left the two partitions");
    details->close();
    state.counters["open_ms"] = rounds.MedianReferenceSeconds() * 1000.0;
    state.counters["ratio"] = rounds.MedianRatio();
}
BENCHMARK(BM_DetailsStep375)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", DESKTOP_SCREEN);
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TFormDriver driver;
    Driver = &driver;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
