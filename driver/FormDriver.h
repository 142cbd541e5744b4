// SPDX-License-Identifier: MIT
// Drives the main window as a person would: types into its fields, moves the
// focus, clicks its buttons. Message and error boxes are recorded instead of
// shown, and the file and print dialogs answer what the test has set, so no
// test ever waits on a modal box.
#pragma once

#include "TRadioGroup.h"
#include "TSpinEdit.h"
#include "U_Morvale.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

// Watches for the popup menu that the next step opens, hands it to `inspect`
// and closes it. Seen says whether a menu opened; one that stays open past a
// few seconds is closed, so that no test waits on it.
class TMenuWatch {
public:
    explicit TMenuWatch(std::function<void(QMenu*)> inspect) : Inspect(std::move(inspect))
    {
        QObject::connect(&Poll, &QTimer::timeout, &Poll, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                if (!Seen)
                    Inspect(menu);
                Seen = true;
                menu->close();
            }
            if (Seen || Deadline.hasExpired())
                Poll.stop();
        });
        Poll.start(10);
    }

    bool Seen = false;

private:
    std::function<void(QMenu*)> Inspect;
    QTimer Poll;
    QDeadlineTimer Deadline{5000};
};

class TFormDriver {
public:
    TFormDriver()
        : Form({[this](QWidget*, const QString& text) { Messages << text; },
                [this](QWidget*, const QString& text) { Errors << text; },
                [this](QWidget*, const QString& text) {
                    Questions << text;
                    return Answer;
                }},
               {[this](QWidget*, const QString&, const QString& proposed, const QString&) {
                    ProposedPaths << proposed;
                    return SavePath;
                },
                [this](QWidget*, QPrinter& printer) {
                    ++PrintDialogs;
                    PrintedNames << printer.docName();
                    if (PdfPath.isEmpty())
                        return false;
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(PdfPath);
                    return true;
                }})
    {
        Form.show();
        Form.activateWindow();
        Ready = QTest::qWaitForWindowActive(&Form);
    }

    template <typename T = QWidget>
    [[nodiscard]] T* Control(const char* name) const
    {
        T* control = Form.findChild<T*>(QString::fromLatin1(name));
        if (!control)
            qFatal("No control named %s", name);
        return control;
    }

    // Puts the focus in the field, selects what it holds and types `text`
    // over it. The focus stays there until something else takes it.
    void Type(const char* field, const QString& text) const
    {
        QWidget* widget = Control(field);
        widget->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_Delete);
        // Characters beyond ASCII (a French group separator) have no key of
        // their own; they arrive as typed text.
        for (const QChar character : text) {
            if (character.unicode() < 128)
                QTest::keyClick(widget, character.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }

    // Types into a field and leaves it with Tab, as a person moving on does.
    void Enter(const char* field, const QString& text) const
    {
        Type(field, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    void Click(const char* button) const { QTest::mouseClick(Control(button), Qt::LeftButton); }

    void ChooseMode(int index) const
    {
        const QList<QRadioButton*> items = Control<TRadioGroup>("TypeRGrp")->Items();
        QTest::mouseClick(items.at(index), Qt::LeftButton);
    }

    [[nodiscard]] QString Results() const { return Control<QPlainTextEdit>("Results")->toPlainText(); }
    [[nodiscard]] QString Text(const char* field) const
    {
        if (auto* spin = qobject_cast<TSpinEdit*>(Control(field)))
            return spin->findChild<QLineEdit*>()->text();
        return Control<QLineEdit>(field)->text();
    }

    TForm1 Form;
    bool Ready = false;
    QStringList Messages;
    QStringList Errors;
    // The questions asked, each answered Answer (true: Yes).
    QStringList Questions;
    bool Answer = true;
    // What the save dialog answers (empty: cancelled), and the paths it was
    // opened on.
    QString SavePath;
    QStringList ProposedPaths;
    // Where the print dialog sends a PDF (empty: cancelled), and how often it
    // was opened.
    QString PdfPath;
    int PrintDialogs = 0;
    QStringList PrintedNames;
};
