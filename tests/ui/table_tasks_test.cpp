// The table's two table tasks from its context menu, driven as a learner
// would: a balance scheme with holes restored and carried into the data
// table, and the budgets of a trade matrix, from the keyboard alone where the
// dialogs allow it.

#include "context_menu.h"
#include "program_driver.h"
#include "test_main.h"

#include "main_table_window.h"
#include "scheme_restore_dialog.h"
#include "string_grid.h"
#include "trade_dialog.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

// Runs the restore dialog and the trade dialog from the data table's context menu and checks what
// they compute, remember and hand back. Both are modal, so UseDialog() queues an answer first and
// then opens the menu; the answer runs while the dialog is open and has to close it before control
// returns to the test. init() starts a fresh program of two sectors for each test, so what a
// dialog keeps between two openings is checked within one test.
const QStringList kNames{"Промышленность", "Сельское хозяйство"};

// The answer is queued before the menu opens because UseContextMenu() returns only when the menu,
// and the dialog chosen from it, are done. A check that fails inside an answer ends that lambda
// alone: the dialog stays open until AnswerModal's watchdog closes it, and the test function goes
// on. The last check catches an item that opened no dialog.
template <typename Dialog>
void UseDialog(const QString& item, std::function<void(Dialog*)> answer) {
    AnswerModal([answer](QWidget* dialog) {
        auto* typed = dynamic_cast<Dialog*>(dialog);
        QVERIFY(typed);
        answer(typed);
    });
    UseContextMenu(Form1->StringGrid1->viewport(), CellCentre(Form1->StringGrid1, 0, 0), item);
    QVERIFY(AllAnswered());
}

// The button pressed from the keyboard: the focus on it, then the space bar.
void Press(QPushButton* button) {
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

// The block is laid from the current cell, so (0, 0) is made current first. A row may be shorter
// than the grid, as "?\t50" is in four columns.
void Paste(StringGrid* grid, const QString& block) {
    QGuiApplication::clipboard()->setText(block);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
}

QStringList Row(const StringGrid* grid, int row) {
    QStringList texts;
    for (int col = 0; col < grid->colCount(); ++col)
        texts << grid->cell(col, row);
    return texts;
}

} // namespace

class TableTasksTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartProgram(QStringLiteral("2"));
        EnterNames(kNames);
        // Moving the focus and typing need an active window, and activation arrives later, through
        // the event loop.
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }
    void cleanup() { StopProgram(); }

    // Each dialog opens at the size its tables take, centred on the data
    // table where the screen has room for it, within the screen where it has
    // not, rather than growing past its place once shown.
    void dialogsOpenCentredAtTheirSize() {
        const auto check = [](QDialog* dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QCoreApplication::processEvents();
            const QRect screen = dialog->screen()->availableGeometry();
            const QRect placed = dialog->geometry();
            // The dialog's rectangle shifted until its centre is the table's. With the table
            // centred on (500, 400), a dialog of 401 by 301 at (310, 250) has its centre at (510,
            // 400), so this one starts at (300, 250); the offset (10, 0) has length 10 and fails
            // the limit of 2.
            const QRect centred(Form1->geometry().center() - placed.center() + placed.topLeft(),
                                placed.size());
            if (screen.contains(centred)) {
                const QPoint offset = placed.topLeft() - centred.topLeft();
                QVERIFY2(
                    offset.manhattanLength() <= 2,
                    qPrintable(
                        QStringLiteral("off centre by %1, %2").arg(offset.x()).arg(offset.y())));
            } else {
                QVERIFY(placed.left() >= screen.left() && placed.top() >= screen.top());
            }
            dialog->reject();
        };
        UseDialog<SchemeRestoreDialog>(QStringLiteral("Восстановить таблицу баланса…"), check);
        UseDialog<TradeDialog>(QStringLiteral("Модель международной торговли…"), check);
    }

    // The holes are found, marked, explained, kept for the next opening and
    // carried into the data table as A and Y.
    void schemeRestoredAndCarriedIntoTheTable() {
        UseDialog<SchemeRestoreDialog>(
            QStringLiteral("Восстановить таблицу баланса…"), [](SchemeRestoreDialog* dialog) {
                QCOMPARE(dialog->SchemeGrid->colCount(), 4);
                QCOMPARE(dialog->SchemeGrid->rowCount(), 4);
                QVERIFY(!dialog->TransferButton->isEnabled());
                // The "?" marks and the letter b are holes. Row 1 gives x11 = 100 − 30 − 40 = 30,
                // column 2 gives x22 = 120 − 30 − 50 = 40, and X2 = 120 from the bottom row gives
                // y2 = 120 − 20 − 40 = 60.
                Paste(dialog->SchemeGrid, Local("?\t30\t40\t100\n20\tb\t?\t?\n?\t50\n?\t120"));
                Press(dialog->RestoreButton);
                QCOMPARE(Row(dialog->SchemeGrid, 0), Local({"30", "30", "40", "100"}));
                QCOMPARE(Row(dialog->SchemeGrid, 1), Local({"20", "40", "60", "120"}));
                // A background marks a cell that was filled in; the given 30 beside it has none.
                QVERIFY(dialog->SchemeGrid->item(0, 0)->data(Qt::BackgroundRole).isValid());
                QVERIFY(!dialog->SchemeGrid->item(0, 1)->data(Qt::BackgroundRole).isValid());
                QVERIFY(dialog->StepsView->toPlainText().contains(
                    QStringLiteral("x11 = X1 − x12 − y1")));
                QVERIFY(dialog->TransferButton->isEnabled());
                // what the learner typed stays theirs
                QCOMPARE(dialog->Entries().rows[1][1], std::string("b"));
                Press(dialog->TransferButton);
            });
        // Each flow is divided by the output of its column: 30 / 100 = 0.3, 30 / 120 = 0.25, 20 /
        // 100 = 0.2 and 40 / 120 = 1/3. The last column takes y1 = 40 and y2 = 60 unchanged.
        QCOMPARE(Row(Form1->StringGrid1, 0), Local({"0.3", "0.25", "40"}));
        QCOMPARE(Row(Form1->StringGrid1, 1), Local({"0.2", "0.333333333333333", "60"}));
        UseDialog<SchemeRestoreDialog>(
            QStringLiteral("Восстановить таблицу баланса…"), [](SchemeRestoreDialog* dialog) {
                QCOMPARE(dialog->SchemeGrid->cell(1, 1), QStringLiteral("b"));
                dialog->Buttons->button(QDialogButtonBox::Close)->click();
            });
    }

    // A cell that is no number is named; a contradiction keeps the table as it was.
    void problemsAreNamedAndNothingIsCarried() {
        const QStringList before = Row(Form1->StringGrid1, 0);
        UseDialog<SchemeRestoreDialog>(
            QStringLiteral("Восстановить таблицу баланса…"), [](SchemeRestoreDialog* dialog) {
                Paste(dialog->SchemeGrid,
                      Local("много\t30\t40\t100\n20\t40\t60\t120\n50\t50\n100\t120"));
                Press(dialog->RestoreButton);
                QVERIFY(dialog->ProblemLine->isVisible());
                QCOMPARE(dialog->ProblemLine->text(), QStringLiteral("x11: \"много\" — не число"));
                Paste(dialog->SchemeGrid,
                      Local("30\t30\t40\t100\n20\t40\t60\t125\n50\t50\n100\t120"));
                Press(dialog->RestoreButton);
                // Every cell is a number now, so it is the balance that fails: 20 + 40 + 60 = 120
                // against the 125 typed for X2.
                QVERIFY(dialog->StepsView->toPlainText().contains(
                    QStringLiteral("строка 2: сумма 120, а X2 = 125")));
                QVERIFY(!dialog->TransferButton->isEnabled());
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
        QCOMPARE(Row(Form1->StringGrid1, 0), before);
    }

    // Each column of the first matrix adds up to 1. Its first row, X1 = 0.4·X1 + 0.2·X2, gives
    // 0.6·X1 = 0.2·X2, so X2 is three times X1 and the total of 400 splits into 100 and 300.
    void tradeBudgetsFromTheKeyboard() {
        UseDialog<TradeDialog>(
            QStringLiteral("Модель международной торговли…"), [](TradeDialog* dialog) {
                Paste(dialog->MatrixGrid, Local("0.4\t0.2\n0.6\t0.8"));
                dialog->TotalEdit->setFocus();
                dialog->TotalEdit->selectAll();
                QTest::keyClicks(dialog->TotalEdit, QStringLiteral("400"));
                Press(dialog->SolveButton);
                QVERIFY(!dialog->ProblemLine->isVisible());
                // X1 : X2 = 1 : 3
                QCOMPARE(dialog->BudgetsGrid->cell(0, 0), Local("100.000"));
                QCOMPARE(dialog->BudgetsGrid->cell(0, 1), Local("300.000"));
                QCOMPARE(dialog->BudgetsGrid->cell(2, 0), QStringLiteral("бездефицитна"));
                QVERIFY(dialog->StepsView->toPlainText().contains(
                    QStringLiteral("Свободная неизвестная X2")));
                Paste(dialog->MatrixGrid, Local("0.4\t0.2\n0.5\t0.8"));
                Press(dialog->SolveButton);
                // The first column now adds up to 0.4 + 0.5 = 0.9. The expected text stops after
                // the 0 because the decimal separator depends on the locale.
                QVERIFY(dialog->ProblemLine->text().startsWith(
                    QStringLiteral("Столбец 1: сумма долей 0")));
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
        UseDialog<TradeDialog>(QStringLiteral("Модель международной торговли…"),
                               [](TradeDialog* dialog) {
                                   // Both entries are kept although the last solve was refused and
                                   // the dialog was closed with Escape.
                                   QCOMPARE(dialog->TotalEdit->text(), QStringLiteral("400"));
                                   QCOMPARE(dialog->MatrixGrid->cell(0, 1), Local("0.5"));
                                   QTest::keyClick(dialog, Qt::Key_Escape);
                               });
    }
};

BALANCE_UI_TEST_MAIN(TableTasksTest)
#include "table_tasks_test.moc"
