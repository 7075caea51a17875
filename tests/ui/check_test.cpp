// The workbook's "Проверка": a learner's own numbers, typed into the grids or
// loaded from an answers file, each judged at once by colour, by a mark and
// by the description a screen reader reads; the count and the slips below.
// Runs under "." and under "," as decimal separator.

#include "program_driver.h"
#include "test_main.h"

#include "check_page.h"
#include "context_menu.h"
#include "grid_cell_delegate.h"
#include "gross_output_window.h"
#include "main_table_window.h"
#include "number_row.h"
#include "prices_page.h"
#include "string_grid.h"
#include "workbook_window.h"

#include <QAccessible>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

// Drives the running program through its real windows with clicks, keys and answered dialogs, then
// compares what the check page shows with fixed expectations. Each test starts with OpenCheckPage,
// which enters one task and walks to the page; TypeAnswer or a loaded file then supplies answers,
// and ShownOf, ToolTipOf and the two text lines give back the verdict. The expected numbers all
// follow from kTask, so changing one coefficient there invalidates literals throughout the tests.
// An answer to a modal dialog has to be set up before the action that opens it, and AllAnswered is
// checked afterwards. The program's windows are shared through Form1 and Form3, and cleanup stops
// the program between tests.
const QStringList kNames{"Промышленность", "Сельское хозяйство", "Транспорт"};

// The task whose answers are published: X = (775.51…, 510.20…, 729.59…),
// det(E − A) = 0.196; S rounded to 3 decimals gives X = (775.4, 510.1, 729.6).
const QList<QStringList> kTask{
    {"0.3", "0.1", "0.4", "200"}, {"0.2", "0.5", "0", "100"}, {"0.3", "0.1", "0.2", "300"}};

void AnswerFileDialog(const QString& path);

// The table window's context menu, on its first cell.
void TableMenu(const QString& choice) {
    StringGrid* grid = Form1->StringGrid1;
    UseContextMenu(grid->viewport(), CellCentre(grid, 0, 0), choice);
}

// The check page of kTask, or of the task file at taskPath when one is given.
CheckPage* OpenCheckPage(const QStringList& names = kNames, const QString& taskPath = {}) {
    // The count given here goes with three names and the three rows of kTask. Failures below come
    // back as nullptr, because QVERIFY's bare return does not fit a function with a result;
    // callers therefore verify the page first.
    StartProgram(QStringLiteral("3"));
    EnterNames(names);
    FillDataTable(kTask);
    if (!taskPath.isEmpty()) {
        // The file is opened while the table window is still in front, before the click on Panel2
        // leads on to the results.
        AnswerFileDialog(taskPath);
        TableMenu(QStringLiteral("Открыть задачу…"));
        if (!AllAnswered())
            return nullptr;
    }
    Click(Form1->Panel2);
    UseContextMenu(Form3->StringGrid1->viewport(), CellCentre(Form3->StringGrid1, 1, 0),
                   QStringLiteral("Подробнее…"));
    WorkbookWindow* details = Form3->DetailsWindow();
    // Clicks and keys need an active window, so the helper waits for activation before touching
    // the tabs.
    if (!details || !QTest::qWaitForWindowActive(details))
        return nullptr;
    // The tab is found by its tooltip, not by a fixed index, so reordering the tabs does not break
    // the tests.
    QTabBar* bar = details->Tabs->tabBar();
    for (int tab = 0; tab < bar->count(); ++tab)
        if (bar->tabToolTip(tab) == QStringLiteral("Проверка"))
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    // Confirms that the click really switched pages. If no tooltip matched, another page is still
    // current and the result is nullptr.
    return details->Tabs->currentWidget() == details->Page<CheckPage>() ? details->Page<CheckPage>()
                                                                        : nullptr;
}

// The cell's editor opened by a click and F2, its text replaced by the keys.
void TypeAnswer(StringGrid* grid, int col, int row, const QString& text) {
    // Coordinates are column first here, as in cell(col, row). The focus widget is looked up again
    // for each key because F2 moves the focus from the grid into the editor. The old text is
    // selected and deleted before typing, so an empty text leaves the cell empty, and Return
    // commits the entry.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, col, row));
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    TypeText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// What the cell shows of its verdict: its mark, its colour, and the
// description a screen reader reads.
struct Shown {
    QString mark;
    QColor colour;
    QString description;
};

// Takes column then row like the grid's own cell(), but Qt's item() and cellAt() want row then
// column, hence the swapped arguments. When there is no accessible cell, the description becomes
// "(no cell)", so a comparison fails with a readable text.
Shown ShownOf(StringGrid* grid, int col, int row) {
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(row, col);
    const QTableWidgetItem* item = grid->item(row, col);
    return {item->data(kCellMarkRole).toString(),
            item->data(Qt::BackgroundRole).value<QBrush>().color(),
            cell ? cell->text(QAccessible::Description) : QStringLiteral("(no cell)")};
}

// Exact light green and light red; the tests compare for equality, so a change of shade on the
// page has to be repeated here.
const QColor kRight(198, 239, 206);
const QColor kWrong(255, 199, 206);

void AnswerFileDialog(const QString& path) {
    // The steps run once the dialog is open. A failed QVERIFY2 inside returns from this lambda
    // only, not from the test that set it up.
    AnswerModal([path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        QVERIFY2(files, "the modal dialog is not a file dialog");
        files->selectFile(path);
        // "fileNameEdit" is the object name inside Qt's own file dialog; a native one has no such
        // child. The full path is put there so that accepting does not depend on what selectFile
        // left in the field.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY2(name, "the file dialog has no name field");
        name->setText(path);
        // QFileDialog::accept is protected, while QDialog's is public; the call through the base
        // still reaches the file dialog's override.
        static_cast<QDialog*>(files)->accept();
    });
}

// Returns an empty string if opening fails or fewer bytes are written. The file is opened without
// text mode, so line ends stay as given, and it is flushed and closed on return, before a caller
// uses the path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return file.fileName();
}

} // namespace

// Each private slot is a separate test with its own program run, so no test relies on answers left
// by another.
class CheckTest : public QObject {
    Q_OBJECT

private slots:
    // Qt runs this after each test, also after a failed one. The last check catches a prepared
    // dialog answer that was never used.
    void cleanup() {
        QToolTip::hideText();
        StopProgram();
        QVERIFY(AllAnswered());
    }

    void typedNumbersAreJudgedAtOnce() {
        CheckPage* page = OpenCheckPage();
        QVERIFY(page);
        QCOMPARE(page->CountLine->text(),
                 QStringLiteral("Впишите ответы в клетки или загрузите их из файла."));
        QCOMPARE(page->FullCostsTable->rowCount(), 3);
        QCOMPARE(page->DeterminantTable->colCount(), 1);

        // X1 is 775.51…, so two typed decimals match it exactly.
        TypeAnswer(page->GrossOutputTable, 0, 0, Local("775.51"));
        Shown right = ShownOf(page->GrossOutputTable, 0, 0);
        QCOMPARE(right.mark, QStringLiteral("✓"));
        QCOMPARE(right.colour, kRight);
        QCOMPARE(right.description, QStringLiteral("X1: верно"));
        QCOMPARE(ToolTipOf(page->GrossOutputTable, 0, 0), QStringLiteral("X1: верно"));
        QCOMPARE(page->CountLine->text(), QStringLiteral("Верно 1 из 1."));

        // A whole number is right to the unit; another is wrong, with the
        // expected value at its own decimals.
        TypeAnswer(page->GrossOutputTable, 1, 0, QStringLiteral("510"));
        // X3 is 729.59…, which is 729.6 at the one decimal typed, so 729.5 is wrong. Likewise 510
        // is right for 510.20…, rounded to no decimals.
        TypeAnswer(page->GrossOutputTable, 2, 0, Local("729.5"));
        const Shown wrong = ShownOf(page->GrossOutputTable, 2, 0);
        QCOMPARE(wrong.mark, QStringLiteral("✗"));
        QCOMPARE(wrong.colour, kWrong);
        QCOMPARE(wrong.description, Local("X3: неверно, должно быть 729.6"));
        QCOMPARE(ShownOf(page->GrossOutputTable, 1, 0).mark, QStringLiteral("✓"));
        QCOMPARE(page->CountLine->text(), QStringLiteral("Верно 2 из 3."));

        // A text that is no number is marked so and not counted; an emptied
        // cell shows nothing.
        TypeAnswer(page->DeterminantTable, 0, 0, QStringLiteral("ноль"));
        QCOMPARE(ShownOf(page->DeterminantTable, 0, 0).mark, QStringLiteral("?"));
        QVERIFY(ShownOf(page->DeterminantTable, 0, 0).description.startsWith("Не число"));
        // The same determinant cell goes from text to number to empty. Typed with Foreign instead
        // of Local, 0.196 must still be judged right.
        TypeAnswer(page->DeterminantTable, 0, 0, Foreign("0.196"));
        QCOMPARE(ShownOf(page->DeterminantTable, 0, 0).mark, QStringLiteral("✓"));
        TypeAnswer(page->DeterminantTable, 0, 0, {});
        right = ShownOf(page->DeterminantTable, 0, 0);
        QCOMPARE(right.mark, QString());
        QCOMPARE(right.description, QString());
        // Back to the three X answers: the emptied determinant no longer counts, neither as right
        // nor as wrong.
        QCOMPARE(page->CountLine->text(), QStringLiteral("Верно 2 из 3."));
        // isHidden looks at the line's own state, so a hidden parent could not make this pass by
        // accident.
        QVERIFY(page->SlipsLine->isHidden());
    }

    // Headings of one letter leave every cell room for a number and its mark.
    void shortNamesLeaveRoomToType() {
        CheckPage* page = OpenCheckPage({"А", "Б", "В"});
        QVERIFY(page);
        for (StringGrid* grid : page->findChildren<StringGrid*>()) {
            // Measured in each grid's own font, with a sign, four whole digits, three decimals and
            // the mark as the yardstick.
            const int room = grid->fontMetrics().horizontalAdvance(Local("-1234.567 ✓"));
            for (int col = 0; col < grid->colCount(); ++col)
                QVERIFY2(grid->columnWidth(col) > room, qPrintable(grid->accessibleName()));
        }
    }

    void theSlipIsNamedBelow() {
        CheckPage* page = OpenCheckPage();
        QVERIFY(page);
        // The first row of S rounds to 2.041, 0.612 and 1.020, and 2.041·200 + 0.612·100 +
        // 1.020·300 = 775.4, where the exact X1 gives 775.5. X3 comes to 729.6 either way, so one
        // of the three answers is right despite the slip.
        const QStringList rounded{"775.4", "510.1", "729.6"};
        for (int col = 0; col < 3; ++col)
            TypeAnswer(page->GrossOutputTable, col, 0, Local(rounded[col]));
        QCOMPARE(page->CountLine->text(), QStringLiteral("Верно 1 из 3."));
        QVERIFY(page->SlipsLine->isVisible());
        QCOMPARE(page->SlipsLine->text(),
                 Local("Похоже, S округлена до 3 знаков до умножения на Y: так получается "
                       "775.4 вместо 775.5"));
        // Mended, the slip goes.
        TypeAnswer(page->GrossOutputTable, 0, 0, Local("775.5"));
        TypeAnswer(page->GrossOutputTable, 1, 0, Local("510.2"));
        QCOMPARE(page->CountLine->text(), QStringLiteral("Верно 3 из 3."));
        QVERIFY(page->SlipsLine->isHidden());
    }

    // The leading minors of A typed for those of E − A: the slip is named.
    void minorsOfAInsteadOfEMinusA() {
        CheckPage* page = OpenCheckPage();
        QVERIFY(page);
        // For A these are 0.3, then 0.3·0.5 − 0.1·0.2 = 0.13, then det A = −0.026. For E − A they
        // are 0.7, 0.33 and 0.196, so none of the three matches. The sentence shows both numbers
        // at the three decimals typed.
        const QStringList ofA{"0.300", "0.130", "-0.026"};
        for (int col = 0; col < 3; ++col)
            TypeAnswer(page->MinorsTable, col, 0, Local(ofA[col]));
        QCOMPARE(page->CountLine->text(), QStringLiteral("Верно 0 из 3."));
        QCOMPARE(page->SlipsLine->text(),
                 Local("Похоже, главные миноры взяты у матрицы A, а не у E − A: так получается "
                       "0.300 вместо 0.700"));
        TypeAnswer(page->FrobeniusNumberTable, 0, 0, Local("0.7080"));
        QCOMPARE(ShownOf(page->FrobeniusNumberTable, 0, 0).mark, QStringLiteral("✓"));
    }

    // A task for a test: each value is right or wrong and the slip is named,
    // but no cell, tooltip, description or sentence tells a right value; the
    // task saved again stays a test.
    void aTestShowsNoRightValue() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Builds the file in UTF-8 with tabs: a heading row, then each branch with its
        // coefficients and Y. The closing "Подсказки" line with "нет" is what turns the task into
        // a test.
        QByteArray task = "Отрасль\tПромышленность\tСельское хозяйство\tТранспорт\tY\n";
        for (int row = 0; row < kTask.size(); ++row)
            task += (kNames[row] + u'\t' + kTask[row].join(u'\t') + u'\n').toUtf8();
        const QString path =
            WriteFile(dir, QStringLiteral("контрольная.tsv"), task + "Подсказки\tнет\n");
        CheckPage* page = OpenCheckPage(kNames, path);
        QVERIFY(page);
        const QStringList rounded{"775.4", "510.1", "729.6"};
        for (int col = 0; col < 3; ++col)
            TypeAnswer(page->GrossOutputTable, col, 0, Local(rounded[col]));
        TypeAnswer(page->DeterminantTable, 0, 0, Local("0.3"));
        // x_11 is 0.3·775.51 = 232.65, which rounds to 233, so 232 is wrong. Together with 775.4,
        // 510.1 and the determinant 0.3 that makes four wrong answers; only 729.6 is right.
        TypeAnswer(page->FlowsTable, 0, 0, Local("232"));
        QCOMPARE(page->CountLine->text(), QStringLiteral("Верно 1 из 5."));
        QCOMPARE(ShownOf(page->GrossOutputTable, 0, 0).description, QStringLiteral("X1: неверно"));
        QCOMPARE(ToolTipOf(page->GrossOutputTable, 0, 0), QStringLiteral("X1: неверно"));
        QCOMPARE(ShownOf(page->GrossOutputTable, 2, 0).description, QStringLiteral("X3: верно"));
        QCOMPARE(ShownOf(page->DeterminantTable, 0, 0).mark, QStringLiteral("✗"));
        // The right values at the decimals typed: X1, X2, det and x_11.
        const QStringList right = Local(QStringList{"775.5", "510.2", "0.2", "233"});
        // Goes over every grid of the page, including those without answers, so a value leaking
        // into an untouched cell is caught as well.
        for (StringGrid* grid : page->findChildren<StringGrid*>()) {
            for (int row = 0; row < grid->rowCount(); ++row) {
                for (int col = 0; col < grid->colCount(); ++col) {
                    for (const QString& shown : {grid->cell(col, row), ToolTipOf(grid, col, row),
                                                 ShownOf(grid, col, row).description}) {
                        QVERIFY2(!shown.contains(QStringLiteral("должно быть")), qPrintable(shown));
                        for (const QString& value : right)
                            QVERIFY2(!shown.contains(value), qPrintable(shown));
                    }
                }
            }
        }
        // The wrong X and the wrong det are no one slip's; X alone is.
        QVERIFY(page->SlipsLine->isHidden());
        // With both cells emptied, only the X answers remain, and rounding S explains all the
        // wrong ones.
        TypeAnswer(page->DeterminantTable, 0, 0, {});
        TypeAnswer(page->FlowsTable, 0, 0, {});
        // Ends after the learner's own 775.4; for an ordinary task the same sentence goes on to
        // name 775.5.
        QCOMPARE(page->SlipsLine->text(),
                 Local("Похоже, S округлена до 3 знаков до умножения на Y: так получается 775.4"));

        WorkbookWindow* details = Form3->DetailsWindow();
        // Saving is done from the table window's menu, so the test first leaves the workbook and
        // then the results window.
        details->hide();
        Click(Form3->Panel3);
        QVERIFY(Form1->isVisible());
        const QString saved = dir.filePath(QStringLiteral("снова.tsv"));
        AnswerFileDialog(saved);
        TableMenu(QStringLiteral("Сохранить задачу…"));
        QVERIFY(AllAnswered());
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Line ends are unified so that the comparison holds on every platform; the leading "\n"
        // in the expected ending proves that the setting has a line of its own.
        const QByteArray contents = file.readAll().replace("\r\n", "\n");
        QVERIFY2(contents.endsWith("\nПодсказки\tнет\n"), contents.constData());
    }

    // The prices are checked under the value added of the workbook's "Цены".
    void pricesFollowTheWorkbooksValueAdded() {
        CheckPage* page = OpenCheckPage();
        QVERIFY(page);
        // At unit prices the first column of A takes 0.3 + 0.2 + 0.3 = 0.8 of the price, which
        // leaves 0.2 for value added.
        TypeAnswer(page->PricesTable, 0, 0, Local("1.000"));
        QCOMPARE(ShownOf(page->PricesTable, 0, 0).mark, QStringLiteral("✓"));
        WorkbookWindow* details = Form3->DetailsWindow();
        // The prices page has to be current before its grid can take clicks and keys.
        details->Tabs->setCurrentWidget(details->Page<PricesPage>());
        StringGrid* valueAdded = details->Page<PricesPage>()->ValueAddedRow->Cells;
        TypeAnswer(valueAdded, 0, 0, Local("0.3"));
        // The verdict is read only after switching back. The typed 1.000 was not touched; only the
        // value added beneath it changed to 0.3.
        details->Tabs->setCurrentWidget(page);
        QCOMPARE(ShownOf(page->PricesTable, 0, 0).mark, QStringLiteral("✗"));
    }

    void answersLoadFromAFile() {
        CheckPage* page = OpenCheckPage();
        QVERIFY(page);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Mixes what a learner's file may hold: a "#" line, tabs and semicolons between fields,
        // comma and point as decimal separators, whole tables and single rows. The checked values
        // are 3 for X, 3 for S1, 3 for x2, 1 for det, 1 for lambda and 3 for M, 14 in all; the 3
        // of dX are only reported.
        const QString good = WriteFile(dir, QStringLiteral("ivanova.txt"),
                                       "# Иванова\nX\t775,51\t510.2\t729,59\n"
                                       "S1;2,041;0,612;1,020\nx2\t155,1\t255,1\t0\n"
                                       "det\t0,196\ndX\t1\t2\t3\nlambda\t0,708\n"
                                       "M\t0,7\t0,33\t0,196\n");
        AnswerFileDialog(good);
        QTest::mouseClick(page->LoadAnswersButton, Qt::LeftButton);
        QVERIFY(AllAnswered());
        QCOMPARE(page->GrossOutputTable->cell(1, 0), Local("510.2"));
        // Loaded numbers are shown with the current separator but keep their decimals: "1,020"
        // keeps its last zero.
        QCOMPARE(page->FullCostsTable->cell(2, 0), Local("1.020"));
        QCOMPARE(page->FlowsTable->cell(0, 1), Local("155.1"));
        QCOMPARE(ShownOf(page->FlowsTable, 0, 1).mark, QStringLiteral("✓"));
        QCOMPARE(page->FrobeniusNumberTable->cell(0, 0), Local("0.708"));
        QCOMPARE(page->MinorsTable->cell(2, 0), Local("0.196"));
        QCOMPARE(ShownOf(page->MinorsTable, 2, 0).mark, QStringLiteral("✓"));
        QCOMPARE(page->CountLine->text(),
                 QStringLiteral("Верно 14 из 14. Значения dX из файла (3) здесь не проверяются: "
                                "проверьте их командой leontief-report --check."));

        // A file that is refused changes nothing and names its line and field.
        const QString bad = WriteFile(dir, QStringLiteral("petrov.txt"), "X\t1\t2\n");
        QString caption;
        QString message;
        // One click leads to two dialogs, so both answers are set up first, in the order in which
        // the dialogs open.
        AnswerFileDialog(bad);
        AnswerMessageBox(&caption, &message);
        QTest::mouseClick(page->LoadAnswersButton, Qt::LeftButton);
        QVERIFY(AllAnswered());
        QCOMPARE(message, QStringLiteral("Ответы не загружены: petrov.txt\nСтрока 1, поле 4: "
                                         "значения нет, а у \"X\" 3 значения"));
        // 510.2 comes from the earlier good file; the 2 from the refused one must not have reached
        // the grid.
        QCOMPARE(page->GrossOutputTable->cell(1, 0), Local("510.2"));
        QVERIFY(page->CountLine->text().startsWith(QStringLiteral("Верно 14 из 14.")));
    }

    // "Загрузить ответы…" starts where a file was last chosen and is
    // remembered like the other file dialogs.
    void answersDialogRemembersItsFolder() {
        CheckPage* page = OpenCheckPage();
        QVERIFY(page);
        QTemporaryDir dir;
        const QString answers = WriteFile(dir, QStringLiteral("ivanova.txt"), "det\t0,196\n");
        // The first pass chooses a file in the temporary folder; the second checks that the dialog
        // opens there.
        for (int time = 0; time < 2; ++time) {
            // Capturing by reference works because the dialog is answered during the click below,
            // while this pass's time is still current.
            AnswerModal([&](QWidget* dialog) {
                auto* files = qobject_cast<QFileDialog*>(dialog);
                QVERIFY2(files, "the modal dialog is not a file dialog");
                // Checked before selectFile, which itself moves the dialog to the file's folder
                // and would hide a forgotten one.
                if (time == 1)
                    QCOMPARE(files->directory().absolutePath(), QDir(dir.path()).absolutePath());
                files->selectFile(answers);
                files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(answers);
                static_cast<QDialog*>(files)->accept();
            });
            QTest::mouseClick(page->LoadAnswersButton, Qt::LeftButton);
            QVERIFY(AllAnswered());
        }
        // Reads the stored setting directly, so the organisation, application and key names here
        // must stay equal to the program's.
        QCOMPARE(QSettings(QSettings::defaultFormat(), QSettings::UserScope,
                           QStringLiteral("leontief-balance"), QStringLiteral("leontief-balance"))
                     .value(QStringLiteral("files/folder"))
                     .toString(),
                 QDir(dir.path()).absolutePath());
    }
};

BALANCE_UI_TEST_MAIN(CheckTest)
#include "check_test.moc"
