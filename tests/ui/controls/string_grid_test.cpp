// The string grid: cell geometry and grid lines, cell text drawing, selection
// and current-cell drawing, the current cell through size changes and GridClean,
// typing into cells, and what screen readers see.

#include "classic_look.h"
#include "panel_button.h"
#include "shown_text.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <stdexcept>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);

QRect CellRect(int col, int row) { return {65 * col, 25 * row, 64, 24}; }

// A window holding a grid, a line edit that can take the focus from it, and a
// panel button.
struct GridWindow {
    explicit GridWindow(StringGrid::Options options, int cols = 3, int rows = 2)
        : grid(new StringGrid(&window, cols, rows, options)), other(new QLineEdit(&window)),
          button(new PanelButton(&window, QStringLiteral("Рассчет"))) {
        window.resize(500, 300);
        grid->setGeometry(0, 0, 65 * cols, 25 * rows);
        grid->setFont(ArialFont(15));
        other->setGeometry(0, 200, 100, 25);
        button->setGeometry(200, 200, 97, 33);
        window.show();
        window.activateWindow();
    }

    bool Ready() { return QTest::qWaitForWindowActive(&window); }
    QImage Cell(int col, int row) const { return grid->grab(CellRect(col, row)).toImage(); }
    QLineEdit* Editor() const { return grid->findChild<QLineEdit*>(); }

    QWidget window;
    StringGrid* grid;
    QLineEdit* other;
    PanelButton* button;
};

// The cell as it should look: the text drawn from 2 pixels in, on one line,
// cut off by the cell's edges and by nothing else.
QImage ExpectedCell(const QString& text, const QFont& font, QRgb background, QRgb ink) {
    QImage image(64, 24, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(ink));
    painter.drawText(QPoint(2, 2 + QFontMetrics(font).ascent()), text.left(100));
    return image;
}

// Pixels of `image` that differ from `expected`.
int DifferingPixels(const QImage& image, const QImage& expected) {
    int count = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            count += image.pixel(x, y) != expected.pixel(x, y);
    return count;
}

bool Uniform(const QImage& image, QRgb color) {
    return DifferingPixels(image, ExpectedCell({}, QFont(), color, color)) == 0;
}

// Pixels of the cell's top edge in the focus rectangle's dots (the inverse of
// the background) and in the background.
std::pair<int, int> TopEdgeDots(const QImage& cell, QRgb background) {
    const QRgb dot = background ^ 0x00ffffffu;
    int dots = 0;
    int plain = 0;
    for (int x = 0; x < cell.width(); ++x) {
        dots += (cell.pixel(x, 0) & 0x00ffffffu) == (dot & 0x00ffffffu);
        plain += (cell.pixel(x, 0) & 0x00ffffffu) == (background & 0x00ffffffu);
    }
    return {dots, plain};
}

// Types into whatever has the keyboard focus, as the keyboard does.
void TypeText(const QString& text) {
    for (QChar character : text) {
        const char16_t code = character.toUpper().unicode();
        const Qt::Key key = code < 0x80 ? Qt::Key(code) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(character),
                            Qt::NoModifier);
    }
}

void PressKey(QWidget* widget, Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

} // namespace

class StringGridTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyClassicLook(*qApp); }
    void cleanup() { CheckNoStrayWindows(); }

    void cellsAre64By24WithSilverLinesRightAndBelow_data() {
        QTest::addColumn<QRgb>("color");
        QTest::newRow("white") << kWhite;
        QTest::newRow("HeaderAqua") << HeaderAqua;
    }
    void cellsAre64By24WithSilverLinesRightAndBelow() {
        QFETCH(QRgb, color);
        GridWindow w({}, 3, 3);
        w.grid->setColor(color);
        w.grid->clean();
        const QImage image = w.grid->grab().toImage();
        for (int x : {64, 129, 194})
            COMPARE_COLOR(image.pixelColor(x, 10), GridLineSilver);
        for (int y : {24, 49, 74})
            COMPARE_COLOR(image.pixelColor(10, y), GridLineSilver);
        for (int x : {0, 63, 65, 128, 130})
            COMPARE_COLOR(image.pixelColor(x, 30), color);
        for (int y : {0, 23, 25, 48, 50})
            COMPARE_COLOR(image.pixelColor(100, y), color);
    }

    void cellTextStarts2PixelsInAndIsCutOffWithoutEllipsis_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixelHeight");
        QTest::newRow("short") << QStringLiteral("0,5") << 15;
        QTest::newRow("longer than the cell") << QStringLiteral("212,121212121212") << 15;
        QTest::newRow("taller than the cell") << QStringLiteral("Промышленность") << 40;
        QTest::newRow("megabyte") << QStringLiteral("484,848484848485").repeated(65536) << 15;
        QTest::newRow("line breaks stay on one line") << QStringLiteral("12\n34\n56") << 15;
    }
    void cellTextStarts2PixelsInAndIsCutOffWithoutEllipsis() {
        QFETCH(QString, text);
        QFETCH(int, pixelHeight);
        GridWindow w({});
        w.grid->setFont(ArialFont(pixelHeight));
        w.grid->clean();
        w.grid->setCell(0, 0, text);
        QString oneLine = text;
        oneLine.replace(u'\n', u' ');
        QCOMPARE(DifferingPixels(w.Cell(0, 0), ExpectedCell(oneLine, w.grid->font(), kWhite,
                                                            SystemColors::WindowText)),
                 0);
        QVERIFY(Uniform(w.Cell(1, 0), kWhite));
        QVERIFY(Uniform(w.Cell(0, 1), kWhite));
        QCOMPARE(w.grid->cell(0, 0), text);
    }

    // The selected range in the highlight colours; its current cell in the grid's
    // colour with a dotted focus rectangle while the grid is its window's active
    // control, even while the window itself is inactive.
    void selectionAndCurrentCellDrawing() {
        GridWindow w({.rangeSelect = true});
        QVERIFY(w.Ready());
        w.grid->setCell(0, 0, QStringLiteral("W"));
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, CellRect(0, 0).center());
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          CellRect(1, 1).center());
        QCOMPARE(w.grid->currentCell(), QPoint(1, 1));
        QVERIFY(w.grid->hasFocus());

        const auto checkRange = [&](bool focusDrawn) {
            for (QPoint cell : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1)})
                COMPARE_COLOR(w.Cell(cell.x(), cell.y()).pixelColor(60, 20),
                              SystemColors::Highlight);
            const QImage current = w.Cell(1, 1);
            COMPARE_COLOR(current.pixelColor(60, 20),
                          focusDrawn ? kWhite : SystemColors::Highlight);
            const auto [dots, plain] = TopEdgeDots(current, kWhite);
            QCOMPARE(dots >= 24 && plain >= 24, focusDrawn);
            QVERIFY(Uniform(w.Cell(2, 0), kWhite));
        };
        checkRange(true);
        // The text of a highlighted cell is drawn in the highlight-text colour.
        const QImage highlighted = w.Cell(0, 0);
        QCOMPARE(DifferingPixels(highlighted, ExpectedCell(QStringLiteral("W"), w.grid->font(),
                                                           SystemColors::Highlight,
                                                           SystemColors::HighlightText)),
                 0);

        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        checkRange(true);
        elsewhere.hide();

        w.window.activateWindow();
        QVERIFY(w.Ready());
        w.other->setFocus();
        checkRange(false);
    }

    void cleanLeavesNoCurrentCellAndDrawsNeither() {
        GridWindow w({.rangeSelect = true, .editing = true});
        QVERIFY(w.Ready());
        w.grid->setFocus();
        w.grid->setCurrentCell(1, 1, QItemSelectionModel::Select);
        w.grid->clean();
        QCOMPARE(w.grid->currentCell(), QPoint(-1, -1));
        QVERIFY(w.grid->selectedRanges().isEmpty());
        // Focus coming back by Tab does not choose a current cell either.
        w.other->setFocus();
        QTest::keyClick(w.other, Qt::Key_Tab);
        QVERIFY(w.grid->hasFocus());
        QCOMPARE(w.grid->currentCell(), QPoint(-1, -1));
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 2; ++row)
                QVERIFY2(Uniform(w.Cell(col, row), kWhite), qPrintable(QString::number(col)));
    }

    void freshGridStartsAtTheFirstCell() {
        GridWindow w({});
        QCOMPARE(w.grid->currentCell(), QPoint(0, 0));
        QCOMPARE(w.grid->selectionModel()->selectedIndexes(),
                 QModelIndexList{w.grid->currentIndex()});
    }

    // Changing a count moves the current cell into the new size and reduces the
    // selection to it; a grid without current cell keeps none.
    void sizeChangesKeepTheCurrentCellInside_data() {
        QTest::addColumn<QPoint>("current"); // (-1, -1): after clean()
        QTest::addColumn<QSize>("newSize");  // columns x rows
        QTest::addColumn<QPoint>("expected");
        QTest::addColumn<int>("selected");
        QTest::newRow("inside stays, range reduced")
            << QPoint(2, 3) << QSize(6, 5) << QPoint(2, 3) << 1;
        QTest::newRow("beyond the last column") << QPoint(4, 1) << QSize(3, 5) << QPoint(2, 1) << 1;
        QTest::newRow("beyond the last row") << QPoint(1, 4) << QSize(5, 2) << QPoint(1, 1) << 1;
        QTest::newRow("beyond both") << QPoint(4, 4) << QSize(2, 2) << QPoint(1, 1) << 1;
        QTest::newRow("no current cell") << QPoint(-1, -1) << QSize(2, 3) << QPoint(-1, -1) << 0;
        QTest::newRow("same size changes nothing")
            << QPoint(3, 3) << QSize(5, 5) << QPoint(3, 3) << 4;
    }
    void sizeChangesKeepTheCurrentCellInside() {
        QFETCH(QPoint, current);
        QFETCH(QSize, newSize);
        QFETCH(QPoint, expected);
        QFETCH(int, selected);
        StringGrid grid(nullptr, 5, 5, {.rangeSelect = true});
        if (current.x() < 0) {
            grid.clean();
        } else { // the range from the cell up and left of it
            grid.clearSelection();
            grid.setRangeSelected({current.y() - 1, current.x() - 1, current.y(), current.x()},
                                  true);
            grid.setCurrentCell(current.y(), current.x(), QItemSelectionModel::NoUpdate);
        }
        grid.setColCount(newSize.width());
        grid.setRows(newSize.height());
        QCOMPARE(grid.colCount(), newSize.width());
        QCOMPARE(grid.rowCount(), newSize.height());
        QCOMPARE(grid.currentCell(), expected);
        const QModelIndexList selection = grid.selectionModel()->selectedIndexes();
        QCOMPARE(int(selection.size()), selected);
        if (selected == 1)
            QCOMPARE(selection.front(), grid.currentIndex());
    }

    void cellsOutsideTheGrid() {
        StringGrid grid(nullptr, 2, 2, {});
        QCOMPARE(grid.cell(5, 0), QString());
        bool thrown = false;
        try {
            grid.setCell(2, 0, QStringLiteral("x"));
        } catch (const std::out_of_range&) {
            thrown = true;
        }
        QVERIFY(thrown);
    }

    // The first character typed into a grid without current cell goes into
    // (0, 0), replacing its text; each change is in the cell while the editor
    // is still open, and a panel button pressed meanwhile does not end editing.
    void typingIntoAGridWithoutCurrentCell() {
        GridWindow w({.rangeSelect = true, .editing = true});
        QVERIFY(w.Ready());
        w.grid->setCell(0, 0, QStringLiteral("old"));
        w.grid->clean();
        w.grid->setFocus();
        TypeText(QStringLiteral("0,"));
        QCOMPARE(w.grid->currentCell(), QPoint(0, 0));
        QLineEdit* editor = w.Editor();
        QVERIFY(editor);
        QCOMPARE(w.grid->cell(0, 0), QStringLiteral("0,"));

        int clicks = 0;
        QObject::connect(w.button, &PanelButton::clicked, w.button, [&] {
            ++clicks;
            QCOMPARE(w.grid->cell(0, 0), QStringLiteral("0,5"));
        });
        QTest::keyClick(editor, Qt::Key_5);
        QTest::mouseClick(w.button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QCOMPARE(w.Editor(), editor);
        QVERIFY(editor->hasFocus());
        QTest::keyClick(editor, Qt::Key_Home);
        TypeText(QStringLiteral("12"));
        QCOMPARE(w.grid->cell(0, 0), QStringLiteral("120,5"));
    }

    void theEditorLiesOverTheCellWithoutFrame() {
        GridWindow w({.editing = true});
        QVERIFY(w.Ready());
        w.grid->setFocus();
        w.grid->setCurrentCell(1, 2);
        QTest::keyClick(w.grid, Qt::Key_7);
        QLineEdit* editor = w.Editor();
        QVERIFY(editor);
        QCOMPARE(editor->geometry(), CellRect(2, 1));
        QVERIFY(!editor->hasFrame());
        QCOMPARE(editor->font(), w.grid->font());
        QCOMPARE(editor->text(), QStringLiteral("7"));
    }

    // The editor's text lies exactly where the cell drew it: opening the editor
    // moves no pixel of the text (the caret aside, hidden here).
    void theEditorsTextLiesWhereTheCellsTextWas() {
        GridWindow w({.editing = true});
        QVERIFY(w.Ready());
        w.grid->setFocus();
        w.grid->setCurrentCell(0, 0);
        TypeText(QStringLiteral("0,5"));
        QLineEdit* editor = w.Editor();
        QVERIFY(editor);
        editor->setReadOnly(true);
        QCOMPARE(DifferingPixels(w.Cell(0, 0), ExpectedCell(QStringLiteral("0,5"), w.grid->font(),
                                                            kWhite, SystemColors::WindowText)),
                 0);
    }

    // Editing goes on while another window is active; Tab ends it and moves on.
    void editingEndsOnlyWithinTheWindow() {
        GridWindow w({.editing = true});
        QVERIFY(w.Ready());
        w.grid->setFocus();
        TypeText(QStringLiteral("12"));
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        elsewhere.hide();
        w.window.activateWindow();
        QVERIFY(w.Ready());
        QLineEdit* editor = w.Editor();
        QVERIFY(editor && editor->isVisible());
        QTest::keyClick(editor, Qt::Key_3);
        QCOMPARE(w.grid->cell(0, 0), QStringLiteral("123"));
        QTest::keyClick(editor, Qt::Key_Tab);
        QVERIFY(w.other->hasFocus());
        QCOMPARE(w.grid->currentCell(), QPoint(0, 0));
        QCOMPARE(w.grid->cell(0, 0), QStringLiteral("123"));
    }

    // Whatever key comes first in the data table without current cell makes
    // (0, 0) current: F2 then edits it, Delete and the rest leave its text.
    void firstKeyMakesTheFirstCellCurrent_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("edits");
        QTest::newRow("F2") << int(Qt::Key_F2) << true;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
        QTest::newRow("Home") << int(Qt::Key_Home) << false;
        QTest::newRow("Right") << int(Qt::Key_Right) << false;
        QTest::newRow("F5") << int(Qt::Key_F5) << false;
    }
    void firstKeyMakesTheFirstCellCurrent() {
        QFETCH(int, key);
        QFETCH(bool, edits);
        GridWindow w({.rangeSelect = true, .editing = true});
        QVERIFY(w.Ready());
        w.grid->setCell(0, 0, QStringLiteral("old"));
        w.grid->clean();
        w.grid->setFocus();
        PressKey(w.grid, Qt::Key_Shift); // a modifier alone is no key of its own
        QCOMPARE(w.grid->currentCell(), QPoint(-1, -1));
        PressKey(w.grid, Qt::Key(key));
        QCOMPARE(w.grid->currentCell(), QPoint(0, 0));
        QCOMPARE(w.Editor() != nullptr, edits);
        QCOMPARE(w.grid->cell(0, 0), QStringLiteral("old"));
    }

    // Grids the user does not type into still take focus and a current cell by
    // click or arrow key, and typing moves nothing.
    void gridsWithoutEditing() {
        GridWindow w({});
        QVERIFY(w.Ready());
        w.grid->setCell(0, 1, QStringLiteral("Транспорт"));
        w.grid->clean();
        w.grid->setFocus();
        PressKey(w.grid, Qt::Key_Down);
        QCOMPARE(w.grid->currentCell(), QPoint(0, 0));
        TypeText(QStringLiteral("Тр"));
        QCOMPARE(w.grid->currentCell(), QPoint(0, 0));
        QVERIFY(!w.Editor());
        w.other->setFocus();
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, CellRect(1, 1).center());
        QVERIFY(w.grid->hasFocus());
        QCOMPARE(w.grid->currentCell(), QPoint(1, 1));
    }

    void screenReadersSeeTheCells() {
        GridWindow w({});
        w.grid->setCell(1, 0, QStringLiteral("Сельское хозяйство"));
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(w.grid);
        QVERIFY(grid && grid->tableInterface());
        QCOMPARE(grid->tableInterface()->columnCount(), 3);
        QCOMPARE(grid->tableInterface()->rowCount(), 2);
        QAccessibleInterface* cell = grid->tableInterface()->cellAt(0, 1);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Сельское хозяйство"));
    }

    // The grid by its name, each cell with the headings of its row and column
    // and its tooltip as its description. No heading reads as a number, also
    // in a column added later; a very long tooltip is cut.
    void screenReadersReadHeadingsAndDescriptions() {
        GridWindow w({.rangeSelect = true, .editing = true});
        w.grid->setAccessibleName(QStringLiteral("Коэффициенты прямых затрат"));
        w.grid->setColumnHeading(0, QStringLiteral("Промышленность"));
        w.grid->setColumnHeading(2, QStringLiteral("Конечный продукт"));
        w.grid->setRowHeading(1, QStringLiteral("Транспорт"));
        w.grid->setColCount(4);
        w.grid->OnCellHint = [](int col, int row) {
            if (col == 1)
                return row == 0 ? QString() : QString(1 << 20, u'ж');
            return QStringLiteral("a_%1%2").arg(row + 1).arg(col + 1);
        };
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(w.grid);
        QVERIFY(grid && grid->tableInterface());
        QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Коэффициенты прямых затрат"));
        struct Case {
            int col, row;
            QString column, rowHeading, description;
        };
        const QString cut = QString(kShownTextLimit, u'ж') + QChar(u'…');
        for (const Case& c :
             {Case{0, 1, "Промышленность", "Транспорт", "a_21"},
              Case{2, 0, "Конечный продукт", "", "a_13"}, Case{1, 0, "", "", ""},
              Case{1, 1, "", "Транспорт", cut}, Case{3, 1, "", "Транспорт", "a_24"}}) {
            const QByteArray where = QByteArray::number(c.col) + ", " + QByteArray::number(c.row);
            QAccessibleInterface* cell = grid->tableInterface()->cellAt(c.row, c.col);
            QVERIFY2(cell && cell->tableCellInterface(), where);
            QAccessibleTableCellInterface* tableCell = cell->tableCellInterface();
            QCOMPARE(HeadingName(tableCell->columnHeaderCells()), c.column);
            QCOMPARE(HeadingName(tableCell->rowHeaderCells()), c.rowHeading);
            QCOMPARE(cell->text(QAccessible::Description), c.description);
        }
    }

    // A grid the user does not type into shows the focus when the keyboard
    // brings it there without a current cell: (0, 0) becomes current, with its
    // focus rectangle.
    void keyboardFocusShowsInGridsWithoutEditing_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Backtab") << int(Qt::Key_Backtab);
    }
    void keyboardFocusShowsInGridsWithoutEditing() {
        QFETCH(int, key);
        GridWindow w({}, 2, 1);
        QVERIFY(w.Ready());
        w.grid->clean();
        w.other->setFocus();
        QVERIFY(Uniform(w.Cell(0, 0), kWhite));
        QTest::keyClick(w.other, Qt::Key(key));
        QVERIFY(w.grid->hasFocus());
        QCOMPARE(w.grid->currentCell(), QPoint(0, 0));
        const auto [dots, plain] = TopEdgeDots(w.Cell(0, 0), kWhite);
        QVERIFY(dots >= 24 && plain >= 24);
        QVERIFY(Uniform(w.Cell(1, 0), kWhite));
    }
};

QTEST_MAIN(StringGridTest)
#include "string_grid_test.moc"
