// The commands as the user meets them: from the click to the last line in the
// results box, with the events that follow handled. Runs on Qt's offscreen
// platform unless another is asked for.
#include "FormDriver.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

TFormDriver* Driver = nullptr;

void Prepare(const QString& n, const QString& k, int mode, const QString& limit)
{
    Driver->Enter("NSpin", n);
    Driver->Enter("PartSizeSpin", k);
    Driver->Enter("NbrSpin", limit);
    Driver->ChooseMode(mode);
}

void BM_CountAndGenerate(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    const auto mode = static_cast<int>(state.range(1));
    const auto k = static_cast<int>(state.range(2));
    Prepare(QString::number(n), QString::number(k), mode, QStringLiteral("1000"));
    for (auto _ : state) {
        Driver->Click("GenBtn");
        QCoreApplication::processEvents();
    }
    state.counters["lines"] = double(Driver->Results().count(u'\n') + 1);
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TFormDriver driver;
    Driver = &driver;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
