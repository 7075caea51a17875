// Start-up order, the main-window rule, Exit, the closing rules and the fault
// boundary, on the real windows.

#include "program_driver.h"
#include "test_main.h"

#include "fault_report.h"
#include "gross_output_window.h"
#include "help_window.h"
#include "main_table_window.h"
#include "panel.h"
#include "panel_button.h"
#include "sector_names_window.h"
#include "splash_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

using namespace balance::ui;
using namespace balance::ui::test;
using namespace std::chrono_literals;

// Every test but the first, the full stop test and the error dialog test starts through
// StartProgram; those that work on the table window also confirm two names first, which hides the
// names window.
class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { StopProgram(); }

    void splashFirstThenCountPromptThenNamesWindow() {
        bool checked = false;
        // Capturing by reference is sound because StartUp runs the prompt to its end before it
        // returns. A failed check leaves only this lambda, so the checked flag, set near its end,
        // shows that the checks were passed.
        AnswerModal([&](QWidget* dialog) {
            // The splash's timer has fired (its handler stops it) before the
            // windows were made; it keeps to the millisecond.
            QVERIFY(Form5 && Form5->isVisible());
            QVERIFY(!Form5->Timer1->isActive());
            QCOMPARE(Form5->Timer1->timerType(), Qt::PreciseTimer);
            // Matches the 300ms given to StartUp below.
            QCOMPARE(Form5->Timer1->interval(), 300);
            QVERIFY(Form2 && Form3 && Form1);
            // The help window does not exist yet while the prompt is open; after start-up it does,
            // hidden.
            QVERIFY(!Form4);
            QVERIFY(!Form2->isVisible());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Отрасли экономики"));
            QCOMPARE(dialog->findChild<QLabel*>()->text(),
                     QStringLiteral("Введите, пожалуйста, количество отраслей (2-5)"));
            auto* field = dialog->findChild<QLineEdit*>();
            QCOMPARE(field->text(), QStringLiteral("2"));
            // The default is selected, so typing a number replaces it.
            QCOMPARE(field->selectedText(), QStringLiteral("2"));
            QCOMPARE(field->maxLength(), 255);
            QCOMPARE(field->accessibleName(), QStringLiteral("Количество отраслей"));
            QStringList buttons;
            for (const QPushButton* button : dialog->findChildren<QPushButton*>())
                buttons << button->text();
            QCOMPARE(buttons, (QStringList{"OK", "Cancel"}));
            checked = true;
            // Closes the prompt; without it StartUp would go on waiting.
            QTest::keyClick(field, Qt::Key_Return);
        });
        StartUp(*Application::Instance(), 300ms);
        Settle();
        QVERIFY(checked);
        QVERIFY(!Form5);
        QCOMPARE(Application::Instance()->MainForm(), Form2);
        QVERIFY(Form2->isVisible());
        QVERIFY(Form4 && !Form4->isVisible());
        QVERIFY(!Form1->isVisible() && !Form3->isVisible());
    }

    void windowsCentredOnFirstShowingOnly() {
        StartProgram(QStringLiteral("2"));
        const QRect desktop = Form2->screen()->geometry();
        const QRect frame = Form2->frameGeometry();
        // A centre in whole pixels is rounded when a size is even, so the two may differ by one.
        QVERIFY(qAbs(frame.center().x() - desktop.center().x()) <= 1);
        QVERIFY(qAbs(frame.center().y() - desktop.center().y()) <= 1);
        EnterNames({QStringLiteral("a"), QStringLiteral("b")});
        Form1->hide();
        // Moves the hidden window off centre; a second centring on show would undo this.
        Form1->move(10, 20);
        Form1->show();
        QCOMPARE(Form1->pos(), QPoint(10, 20));
    }

    void exitEndsTheProgram_data() {
        QTest::addColumn<int>("way");
        QTest::newRow("menu Выход") << 0;
        QTest::newRow("panel Выход") << 1;
        QTest::newRow("title-bar close of the table window") << 2;
    }
    void exitEndsTheProgram() {
        QFETCH(int, way);
        StartProgram(QStringLiteral("2"));
        EnterNames({QStringLiteral("a"), QStringLiteral("b")});
        // Created after start-up and before the action, so it counts only what the chosen way out
        // causes.
        QSignalSpy ending(Application::Instance(), &Application::terminating);
        if (way == 0)
            Form1->N5->trigger();
        else if (way == 1)
            Click(Form1->Panel3);
        else
            Form1->close();
        Settle();
        // Exactly one signal, even though ending also concerns the other windows.
        QCOMPARE(ending.count(), 1);
        QVERIFY(!Form1->isVisible());
        QVERIFY(!Form2->isVisible());
    }

    void closingTheNamesWindowShowsTheTableThenEnds() {
        StartProgram(QStringLiteral("3"));
        QSignalSpy ending(Application::Instance(), &Application::terminating);
        // The names window is the main form, so closing it ends the program. The count is read
        // without Settle, which means the signal has to come during close() itself.
        Form2->close();
        QCOMPARE(ending.count(), 1);
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form1->Panel1->isHidden());
    }

    void helpWindowOnlyHides() {
        StartProgram(QStringLiteral("2"));
        EnterNames({QStringLiteral("a"), QStringLiteral("b")});
        QSignalSpy ending(Application::Instance(), &Application::terminating);
        Form1->N4->trigger();
        QVERIFY(Form4->isVisible());
        Form4->close();
        QVERIFY(!Form4->isVisible());
        QVERIFY(Form1->isVisible());
        QCOMPARE(ending.count(), 0);
    }

    void minimisingTheMainWindowMinimisesAll() {
        StartProgram(QStringLiteral("2"));
        EnterNames({QStringLiteral("a"), QStringLiteral("b")});
        Form1->N4->trigger();
        // OK hid the main window earlier, so it is shown again before being minimised.
        Form2->show();
        Form2->showMinimized();
        Settle();
        QVERIFY(Form1->isMinimized());
        QVERIFY(Form4->isMinimized());
        Form2->showNormal();
        Settle();
        QVERIFY(!Form1->isMinimized());
        // The rule runs one way: minimising a window other than the main one leaves the rest
        // alone.
        Form4->showMinimized();
        QVERIFY(!Form1->isMinimized());
    }

    // The cases lie on both sides of the full stop's code, 0x2E. A last character above it gets a
    // stop added, such as the slash, 0x2F; the hyphen, 0x2D, the exclamation mark, the blank and
    // the stop itself do not. The quote case begins with a quote but ends in a letter, so it gains
    // one.
    void faultTextFullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Floating point overflow"
                                << "Floating point overflow.";
        QTest::newRow("quote") << "'abc' is not a valid integer value"
                               << "'abc' is not a valid integer value.";
        QTest::newRow("Cyrillic") << "Ошибка"
                                  << "Ошибка.";
        QTest::newRow("slash, above the stop") << "a/"
                                               << "a/.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("blank") << "Done "
                               << "Done ";
        QTest::newRow("exclamation") << "Stop!"
                                     << "Stop!";
        QTest::newRow("hyphen") << "a-"
                                << "a-";
        // There is no last character to look at, and the text stays empty.
        QTest::newRow("empty") << ""
                               << "";
    }
    void faultTextFullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(FaultText(message), shown);
    }

    // A failing show handler is reported with the application's title and the
    // window still shows; the program goes on.
    void faultInAShowHandlerIsReportedAndTheWindowShows() {
        StartProgram(QStringLiteral("2"));
        EnterNames({QStringLiteral("a"), QStringLiteral("b")});
        // Puts the table window back as it was before its first showing, hidden and with its panel
        // hidden, and then stores a count that does not convert, so that the show handler fails.
        Form1->hide();
        Form1->Panel1->hide();
        SectorCountText = QStringLiteral("abc");
        QString caption, text;
        AnswerMessageBox(&caption, &text);
        Form1->show();
        Settle();
        QVERIFY(AllAnswered());
        QCOMPARE(caption, kApplicationTitle);
        QCOMPARE(text, QStringLiteral("'abc' is not a valid integer value."));
        QVERIFY(Form1->isVisible());
        // The handler failed before it showed the panel, so the panel is still hidden although the
        // window itself is visible.
        QVERIFY(Form1->Panel1->isHidden());
    }

    // Qt's Russian translations are loaded for its own dialogs, while the
    // error dialog and the fault report keep the platform's English texts.
    void errorDialogLooksAsThePlatformsOwn() {
        // A precondition for the rest: only with the Russian texts loaded does an English "OK"
        // below prove that the dialog does without them.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Открыть"));
        QCOMPARE(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Печать"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
        // The same message goes first through ShowErrorDialog and then through ReportFault. The
        // first keeps the text and the title "Error"; the second adds the full stop and uses the
        // application's title.
        for (const bool fault : {false, true}) {
            AnswerModal([fault](QWidget* dialog) {
                auto* box = qobject_cast<QMessageBox*>(dialog);
                QVERIFY(box);
                QCOMPARE(box->windowTitle(), fault ? kApplicationTitle : QStringLiteral("Error"));
                QCOMPARE(box->icon(), QMessageBox::Critical);
                QCOMPARE(box->text(),
                         fault ? QStringLiteral("Ошибка ввода.") : QStringLiteral("Ошибка ввода"));
                QCOMPARE(box->buttons().size(), 1);
                QCOMPARE(box->buttons().front()->text(), QStringLiteral("OK"));
                // With a single button, QMessageBox takes Escape as that button, so the box closes
                // and the call that opened it returns.
                QTest::keyClick(box, Qt::Key_Escape);
            });
            if (fault)
                ReportFault(QStringLiteral("Ошибка ввода"));
            else
                ShowErrorDialog(QStringLiteral("Ошибка ввода"));
            QVERIFY(AllAnswered());
        }
    }
};

BALANCE_UI_TEST_MAIN(StartUpTest)
#include "start_up_test.moc"
