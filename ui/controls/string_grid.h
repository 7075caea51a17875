#pragma once
// A string grid: cells of 64 x 24 pixels with one-pixel silver lines to their
// right and bottom, no headers, no user resizing. Cells are addressed (column,
// row). A selected range runs from the cell where the selection began to the
// current cell and is drawn in the highlight colours, except the current cell
// while the grid is its window's active control: that one keeps the grid's
// colour with a dotted focus rectangle, or shows the editor while the user
// types. Each change typed into the editor is taken into the cell at once.
//
// Ctrl+C and the context menu's "Копировать" copy the selected range, or the
// current cell, as tab-separated lines; in a grid the user types into, Ctrl+V
// and "Вставить" paste such a block. The owner may add items of its own to the
// context menu with addAction(); hidden ones are left out. The menu shows the
// shortcuts of its items and opens from the keyboard too (the Menu key,
// Shift+F10), at the current cell.
//
// Screen readers read the grid by its accessible name, each cell with the
// headings of its row and column, which the owner gives (the grid shows none),
// and the cell's tooltip as its description.

#include <QKeySequence>
#include <QTableWidget>

#include <functional>

class QHelpEvent;
class QKeyEvent;

namespace balance::ui {

class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    struct Options {
        bool rangeSelect = false;        // a selected range from anchor to current cell
        bool editing = false;            // the user types into cells
        bool scrollBarsAsNeeded = false; // else no scroll bars at all
        bool sunkenBorder = false;       // else no border line
    };

    // Starts with cell (0, 0) current and selected.
    StringGrid(QWidget* parent, int colCount, int rowCount, Options options);

    int colCount() const { return columnCount(); }
    // Changing a count moves the current cell into the new size (to the last
    // column or row where it lay beyond) and reduces the selection to it; a
    // grid without a current cell keeps none.
    void setColCount(int count);
    void setRows(int count);

    // "" for an empty cell or one outside the grid; while a cell is edited, the
    // text shown in its editor.
    QString cell(int col, int row) const;
    // Throws std::out_of_range for a cell outside the grid.
    void setCell(int col, int row, const QString& text);

    // No current cell, no selection.
    void clean();
    // Lays out the headings now, as a showing would, so that the size hint of
    // a grid not yet shown counts them.
    void layOutHeadings() { updateGeometries(); }
    void setColor(QRgb color);
    QRgb color() const;
    QPoint currentCell() const; // (-1, -1) when there is none

    // The grid is its window's active control: it has, or last had, the
    // keyboard focus in its window (its editor included).
    bool isActiveControl() const;

    // The selected range, or else the current cell, to the clipboard as lines
    // of cells separated by tabs; nothing without either.
    void copy();
    // A block of tab-separated lines from the clipboard into the cells from the
    // current cell, or from (0, 0) without one, in a grid the user types into.
    // Each text passes through OnPasteText where it is set, else is taken as
    // it stands; cells beyond the grid are ignored.
    void paste();
    std::function<QString(const QString& text)> OnPasteText;

    // The tooltip of a cell; none where it gives "" or is unset.
    std::function<QString(int col, int row)> OnCellHint;
    // That tooltip as shown, cut to its leading part; "" for none.
    QString cellHint(int col, int row) const;

    // The headings screen readers give with the cells of a column or row;
    // empty where none is given.
    void setColumnHeading(int col, const QString& text);
    void setRowHeading(int row, const QString& text);

protected:
    // A grid the user does not type into takes (0, 0) as its current cell when
    // the keyboard brings it the focus without one, so that the focus shows.
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void ChangeSize(int cols, int rows);
    void FillCells();
    using Command = void (StringGrid::*)();
    // The command of the grid's own key (copy, paste), or none.
    Command OwnCommand(const QKeyEvent& event) const;
    void AddMenuItem(const QString& text, QKeySequence::StandardKey keys, Command command);
    void ShowContextMenu(QPoint globalPos);
    QPoint KeyboardMenuPlace() const;
    void PasteBlock(QStringView block);
    void PasteLine(QStringView line, int row, int firstCol);
    void ShowCellHint(const QHelpEvent& event);

    Options options_;
};

} // namespace balance::ui
