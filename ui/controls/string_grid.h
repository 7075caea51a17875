#pragma once
// A string grid: cells of 64 x 24 pixels with one-pixel silver lines to their
// right and bottom, no headers, no user resizing. Cells are addressed (column,
// row). A selected range runs from the cell where the selection began to the
// current cell and is drawn in the highlight colours, except the current cell
// while the grid is its window's active control: that one keeps the grid's
// colour with a dotted focus rectangle, or shows the editor while the user
// types. Each change typed into the editor is taken into the cell at once.

#include <QTableWidget>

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
    void setColor(QRgb color);
    QRgb color() const;
    QPoint currentCell() const; // (-1, -1) when there is none

    // The grid is its window's active control: it has, or last had, the
    // keyboard focus in its window (its editor included).
    bool isActiveControl() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void ChangeSize(int cols, int rows);

    Options options_;
};

} // namespace balance::ui
