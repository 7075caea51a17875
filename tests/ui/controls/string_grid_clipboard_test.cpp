// Copy and paste of the string grid: tab-separated blocks to and from the
// clipboard by Ctrl+C, Ctrl+V and the context menu, as spreadsheets exchange them.

#include "classic_look.h"
#include "context_menu.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

// Rows of cell texts.
using Texts = QList<QStringList>;

// Rows come first in the result, so `Contents(grid)[row][col]` is `grid.cell(col, row)`. The whole
// grid is read, so a comparison also catches a change to a cell the test did not mean to touch.
Texts Contents(const StringGrid& grid) {
    Texts rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.colCount(); ++col)
            cells << grid.cell(col, row);
        rows << cells;
    }
    return rows;
}

// A list shorter than the grid leaves the remaining cells as they were. One that is larger makes
// `setCell` throw `std::out_of_range`.
void Fill(StringGrid& grid, const Texts& rows) {
    for (int row = 0; row < rows.size(); ++row)
        for (int col = 0; col < rows[row].size(); ++col)
            grid.setCell(col, row, rows[row][col]);
}

// A 3 x 2 data table (editable) and a 2 x 2 table of results beside it.
struct Tables {
    Tables()
        : data(new StringGrid(&window, 3, 2, {.rangeSelect = true, .editing = true})),
          results(new StringGrid(&window, 2, 2, {.rangeSelect = true})) {
        window.resize(400, 200);
        // A column takes 65 pixels and a row 25, grid line included: three columns and two rows
        // make 195 by 50, and the two columns of `results` make 130.
        data->setGeometry(0, 0, 195, 50);
        results->setGeometry(200, 0, 130, 50);
        Fill(*data, {{"a", "b", "c"}, {"d", "e", "f"}});
        window.show();
        window.activateWindow();
    }

    // Must stay declared before the grids: members are initialised in this order, and both grids
    // take its address as their parent. As the Qt parent it also deletes them.
    QWidget window;
    StringGrid* data;
    StringGrid* results;
};

// Selects the range from `anchor` to `current` (columns, rows), as Shift+click does.
void Select(StringGrid& grid, QPoint anchor, QPoint current) {
    // The points hold (column, row), while the grid's selection calls want the row first, hence y
    // before x.
    grid.setCurrentCell(anchor.y(), anchor.x());
    // The range is given as top, left, bottom, right, so its corners have to be sorted. Anchor (2,
    // 1) with current (1, 0) gives {0, 1, 1, 2}: rows 0 to 1, columns 1 to 2.
    grid.setRangeSelected({std::min(anchor.y(), current.y()), std::min(anchor.x(), current.x()),
                           std::max(anchor.y(), current.y()), std::max(anchor.x(), current.x())},
                          true);
    // `NoUpdate` moves the current cell and leaves the selection alone; the default command would
    // replace the range just made.
    grid.setCurrentCell(current.y(), current.x(), QItemSelectionModel::NoUpdate);
}

// The clipboard is shared and keeps its text from one test to the next, so a test that expects it
// unchanged has to put a known text there first.
QString Clipboard() { return QGuiApplication::clipboard()->text(); }
void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// The grid's context menu at a cell.
QStringList UseContextMenu(StringGrid& grid, QPoint cell, const QString& choice) {
    // `visualRect` answers in viewport coordinates, which is why the menu is requested on the
    // viewport and not on the grid itself.
    const QPoint pos = grid.visualRect(grid.model()->index(cell.y(), cell.x())).center();
    // The full qualification is needed: inside this function the plain name finds only the wrapper
    // itself, which hides the helper of the same name.
    return balance::ui::test::UseContextMenu(grid.viewport(), pos, choice);
}

} // namespace

// The `_data` slots supply the rows for the slots they are named after, and each run builds its
// own tables, so no cell text or selection carries over. Tests that depend on keyboard focus wait
// for the window to become active first.
class StringGridClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyClassicLook(*qApp); }
    void cleanup() { CheckNoStrayWindows(); }

    void copyGivesTabSeparatedLines_data() {
        QTest::addColumn<QPoint>("anchor"); // (-1, -1): no current cell at all
        QTest::addColumn<QPoint>("current");
        QTest::addColumn<QString>("block");
        QTest::newRow("range") << QPoint(0, 0) << QPoint(1, 1) << "a\tb\nd\te";
        // The anchor lies below and to the right of the current cell, yet the block still reads
        // from the top left.
        QTest::newRow("range made upwards") << QPoint(2, 1) << QPoint(1, 0) << "b\tc\ne\tf";
        QTest::newRow("whole table") << QPoint(0, 0) << QPoint(2, 1) << "a\tb\tc\nd\te\tf";
        QTest::newRow("current cell only") << QPoint(2, 0) << QPoint(2, 0) << "c";
        QTest::newRow("no current cell: clipboard kept") << QPoint(-1, -1) << QPoint() << "kept";
    }
    void copyGivesTabSeparatedLines() {
        QFETCH(QPoint, anchor);
        QFETCH(QPoint, current);
        QFETCH(QString, block);
        Tables t;
        SetClipboard(QStringLiteral("kept"));
        // A fresh grid starts with (0, 0) as its current cell. Without this call the row with no
        // current cell would copy "a" instead of leaving "kept".
        t.data->clean();
        if (anchor.x() >= 0)
            Select(*t.data, anchor, current);
        t.data->copy();
        QCOMPARE(Clipboard(), block);
    }

    // The current cell with no selected range around it, in a grid without range selection.
    void copyOfTheCurrentCellWithoutSelection() {
        StringGrid headings(nullptr, 2, 1, {});
        headings.setCell(1, 0, QStringLiteral("Сельское хозяйство"));
        // `Clear` makes the cell in row 0, column 1 current while emptying the selection, so
        // `copy` has only the current cell to go by.
        headings.setCurrentCell(0, 1, QItemSelectionModel::Clear);
        QVERIFY(headings.selectedRanges().isEmpty());
        headings.copy();
        QCOMPARE(Clipboard(), QStringLiteral("Сельское хозяйство"));
    }

    void pasteFromTheCurrentCell_data() {
        QTest::addColumn<QPoint>("current"); // (-1, -1): none
        QTest::addColumn<QString>("block");
        QTest::addColumn<Texts>("expected");
        // The second line has two fields, an empty one and "0,5": they replace "d" and "e", and
        // "f" stays because no field reaches it.
        QTest::newRow("spreadsheet block: CR LF, empty cells, Cyrillic")
            << QPoint(0, 0) << QStringLiteral("0,3\t\tМука\r\n\t0,5\r\n")
            << Texts{{"0,3", "", "Мука"}, {"", "0,5", "f"}};
        QTest::newRow("no current cell: from (0, 0)")
            << QPoint(-1, -1) << "1\t2" << Texts{{"1", "2", "c"}, {"d", "e", "f"}};
        // From (1, 1) only two cells lie to the right, so "1" and "2" land in row 1. The fields
        // "3" and "4" are past the last column, and the next two lines are below the last row.
        QTest::newRow("cells beyond the table ignored")
            << QPoint(1, 1) << "1\t2\t3\t4\n5\t6\n7" << Texts{{"a", "b", "c"}, {"d", "1", "2"}};
        QTest::newRow("texts as they stand, separators and blanks kept")
            << QPoint(0, 0) << " 0.25 \t1e5\t$FF"
            << Texts{{" 0.25 ", "1e5", "$FF"}, {"d", "e", "f"}};
        QTest::newRow("a tab at the end empties the next cell")
            << QPoint(0, 1) << "x\t" << Texts{{"a", "b", "c"}, {"x", "", "f"}};
        // Each empty line counts as one empty field in the starting column, so "b" and "e" are
        // emptied and their neighbours stay.
        QTest::newRow("an empty line empties one cell") << QPoint(1, 0) << "\n\n"
                                                        << Texts{{"a", "", "c"}, {"d", "", "f"}};
        QTest::newRow("a lone carriage return is a character")
            << QPoint(0, 0) << "1\r2" << Texts{{"1\r2", "b", "c"}, {"d", "e", "f"}};
        // Unlike an empty line, an empty clipboard is not taken as one empty field, which would
        // have wiped "a".
        QTest::newRow("empty clipboard changes nothing")
            << QPoint(0, 0) << "" << Texts{{"a", "b", "c"}, {"d", "e", "f"}};
    }
    void pasteFromTheCurrentCell() {
        QFETCH(QPoint, current);
        QFETCH(QString, block);
        QFETCH(Texts, expected);
        Tables t;
        if (current.x() < 0)
            t.data->clean();
        else
            t.data->setCurrentCell(current.y(), current.x());
        SetClipboard(block);
        t.data->paste();
        QCOMPARE(Contents(*t.data), expected);
        // Pasting does not move the current cell, and a grid without one still has none, even
        // though the block went in at (0, 0).
        QCOMPARE(t.data->currentCell(), current);
    }

    // Only the grid the user types into takes a paste, by key or by menu.
    void gridsWithoutEditingTakeNoPaste() {
        Tables t;
        Fill(*t.results, {{"1", "2"}, {"3", "4"}});
        SetClipboard(QStringLiteral("x\ty"));
        t.results->paste();
        QTest::keyClick(t.results, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Contents(*t.results), (Texts{{"1", "2"}, {"3", "4"}}));
        // The menu of such a grid leaves the paste item out altogether.
        QCOMPARE(UseContextMenu(*t.results, {0, 0}, {}), QStringList{"Копировать"});
    }

    // Ctrl+C in one grid and Ctrl+V in another move a block unchanged.
    void roundTripByKeys() {
        Tables t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        Fill(*t.results, {{"Промышленность", "212,121212121212"}, {"", "484,848484848485"}});
        Select(*t.results, {0, 0}, {1, 1});
        t.results->setFocus();
        QTest::keyClick(t.results, Qt::Key_C, Qt::ControlModifier);
        t.data->setFocus();
        t.data->setCurrentCell(1, 0);
        QTest::keyClick(t.data, Qt::Key_V, Qt::ControlModifier);
        // The 2 x 2 block starts in the last row, so only its first line fits; the line with
        // "484,848484848485" falls below the table.
        QCOMPARE(Contents(*t.data),
                 (Texts{{"a", "b", "c"}, {"Промышленность", "212,121212121212", "f"}}));
        QVERIFY2(!t.data->findChild<QLineEdit*>() || !t.data->findChild<QLineEdit*>()->isVisible(),
                 "Ctrl+V must not open the cell editor");
        Select(*t.data, {0, 0}, {2, 1});
        QTest::keyClick(t.data, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QStringLiteral("a\tb\tc\nПромышленность\t212,121212121212\tf"));
    }

    // While a cell is edited, the keys are the editor's own: they copy and
    // paste within the cell's text.
    void theEditorKeepsItsOwnKeys() {
        Tables t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        t.data->setFocus();
        t.data->setCurrentCell(0, 0);
        // Typing a character opens the cell editor with that character in it.
        QTest::keyClick(t.data, Qt::Key_1);
        auto* editor = t.data->findChild<QLineEdit*>();
        QVERIFY(editor && editor->hasFocus());
        SetClipboard(QStringLiteral("2\t3"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(t.data->cell(0, 0), editor->text());
        // A paste by the grid would have put "2" into this cell and "3" into the next. The leading
        // "1" and the untouched "b" show that the editor handled the key.
        QVERIFY(editor->text().startsWith(u'1'));
        QCOMPARE(t.data->cell(1, 0), QStringLiteral("b"));
    }

    void contextMenuCopiesAndPastes() {
        Tables t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        // The menu is opened on a cell inside the range, and copying takes the whole range, not
        // just that cell.
        Select(*t.data, {1, 0}, {2, 1});
        QCOMPARE(UseContextMenu(*t.data, {2, 1}, QStringLiteral("Копировать")),
                 (QStringList{"Копировать", "Вставить"}));
        QCOMPARE(Clipboard(), QStringLiteral("b\tc\ne\tf"));
        t.data->setCurrentCell(0, 0);
        UseContextMenu(*t.data, {0, 0}, QStringLiteral("Вставить"));
        // The block "b c / e f" covers columns 0 and 1; column 2 keeps its own "c" and "f".
        QCOMPARE(Contents(*t.data), (Texts{{"b", "c", "c"}, {"e", "f", "f"}}));
    }

    // The Menu key and Shift+F10 open the menu at the current cell; the menu
    // shows the keys of its items.
    void contextMenuFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void contextMenuFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Tables t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        t.data->setFocus();
        t.data->setCurrentCell(1, 1);
        // Has to exist before the key is pressed, as it answers the menu which that key opens.
        MenuAnswer answer(QStringLiteral("Копировать"));
        QTest::keyClick(t.data, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(answer.shown, (QStringList{"Копировать", "Вставить"}));
        QCOMPARE(answer.shortcuts, (QStringList{"Ctrl+C", "Ctrl+V"}));
        // The menu's place is in screen coordinates, so the centre of the current cell is mapped
        // from the viewport.
        QCOMPARE(answer.place, t.data->viewport()->mapToGlobal(
                                   t.data->visualRect(t.data->model()->index(1, 1)).center()));
        QCOMPARE(Clipboard(), QStringLiteral("e"));
        QVERIFY(!t.data->findChild<QLineEdit*>() || !t.data->findChild<QLineEdit*>()->isVisible());
    }

    // Items the owner adds come after the grid's own; hidden ones are left out.
    void ownersItemsInTheContextMenu() {
        Tables t;
        QVERIFY(QTest::qWaitForWindowActive(&t.window));
        QAction more(QStringLiteral("Подробнее…"));
        int chosen = 0;
        connect(&more, &QAction::triggered, [&] { ++chosen; });
        t.results->addAction(&more);
        QCOMPARE(UseContextMenu(*t.results, {0, 0}, QStringLiteral("Подробнее…")),
                 (QStringList{"Копировать", "Подробнее…"}));
        QCOMPARE(chosen, 1);
        // The action stays added to the grid; only its visibility decides whether the menu lists
        // it.
        more.setVisible(false);
        QCOMPARE(UseContextMenu(*t.results, {0, 0}, {}), QStringList{"Копировать"});
    }

    // A megabyte block: the cells that fall into the table, each whole.
    void megabytePaste() {
        Tables t;
        const QString longCell = QStringLiteral("7").repeated(1 << 20);
        const QString manyLines = QStringLiteral("1\t2\t3\t4\r\n").repeated(100000);
        t.data->setCurrentCell(0, 0);
        // The long text fills (0, 0) and pushes the first short line one column to the right: its
        // "1" and "2" fit, "3" and "4" do not. The second line starts at column 0 and loses only
        // "4"; the other 99,998 lines fall below the table.
        SetClipboard(longCell + u'\t' + manyLines);
        t.data->paste();
        QCOMPARE(t.data->cell(0, 0), longCell);
        QCOMPARE(Contents(*t.data), (Texts{{longCell, "1", "2"}, {"1", "2", "3"}}));
    }
};

// Widgets and the clipboard need a running application object, which this macro creates before the
// tests start.
QTEST_MAIN(StringGridClipboardTest)
#include "string_grid_clipboard_test.moc"
