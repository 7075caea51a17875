#include "controls/string_grid.h"

#include "controls/classic_look.h"
#include "controls/grid_cell_delegate.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <stdexcept>

namespace balance::ui {

namespace {

constexpr int kColumnWidth = 65; // a 64-pixel cell and its grid line
constexpr int kRowHeight = 25;   // a 24-pixel cell and its grid line

void FixSections(QHeaderView* header, int size) {
    header->hide();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(size);
}

} // namespace

StringGrid::StringGrid(QWidget* parent, int colCount, int rowCount, Options options)
    : QTableWidget(parent) {
    FixSections(horizontalHeader(), kColumnWidth);
    FixSections(verticalHeader(), kRowHeight);
    setItemDelegate(new GridCellDelegate(this));
    setSelectionMode(options.rangeSelect ? ContiguousSelection : SingleSelection);
    setEditTriggers(options.editing ? AnyKeyPressed | EditKeyPressed | DoubleClicked
                                    : NoEditTriggers);
    const Qt::ScrollBarPolicy bars =
        options.scrollBarsAsNeeded ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(bars);
    setVerticalScrollBarPolicy(bars);
    setFrameShape(options.sunkenBorder ? QFrame::WinPanel : QFrame::NoFrame);
    setFrameShadow(QFrame::Sunken);
    setTabKeyNavigation(false);
    setColumnCount(colCount);
    setRowCount(rowCount);
    setCurrentCell(0, 0);
}

void StringGrid::setColCount(int count) {
    if (count != columnCount())
        ChangeSize(count, rowCount());
}

void StringGrid::setRows(int count) {
    if (count != rowCount())
        ChangeSize(columnCount(), count);
}

void StringGrid::ChangeSize(int cols, int rows) {
    const QPoint current = currentCell();
    setColumnCount(cols);
    setRowCount(rows);
    if (current.x() < 0 || cols <= 0 || rows <= 0) {
        clean();
        return;
    }
    setCurrentCell(std::min(current.y(), rows - 1), std::min(current.x(), cols - 1),
                   QItemSelectionModel::ClearAndSelect);
}

QString StringGrid::cell(int col, int row) const {
    const QTableWidgetItem* cellItem = item(row, col);
    return cellItem ? cellItem->text() : QString();
}

void StringGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || col >= columnCount() || row < 0 || row >= rowCount())
        throw std::out_of_range("Grid index out of range");
    if (QTableWidgetItem* cellItem = item(row, col))
        cellItem->setText(text);
    else
        setItem(row, col, new QTableWidgetItem(text));
}

void StringGrid::clean() {
    setCurrentIndex({}); // also keeps Qt from choosing a current cell on focus
    clearSelection();
}

void StringGrid::setColor(QRgb color) {
    SetColor(viewport(), color); // the editor, a child of the viewport, takes it too
    viewport()->update();
}

QRgb StringGrid::color() const { return viewport()->palette().color(QPalette::Base).rgb(); }

QPoint StringGrid::currentCell() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? QPoint(current.column(), current.row()) : QPoint(-1, -1);
}

bool StringGrid::isActiveControl() const {
    const QWidget* focus = window()->focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    const bool typesText = !event->text().isEmpty() && event->text().front().isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // The first character typed into a grid without current cell goes into (0, 0).
    if (typesText && editTriggers().testFlag(AnyKeyPressed) && !currentIndex().isValid())
        setCurrentCell(0, 0);
    QTableWidget::keyPressEvent(event);
}

void StringGrid::keyboardSearch(const QString&) {
    // Typing never moves the current cell.
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Tab and Backtab leave the grid for the window's next or previous control.
    const bool tab = hint == QAbstractItemDelegate::EditNextItem ||
                     hint == QAbstractItemDelegate::EditPreviousItem;
    QTableWidget::closeEditor(editor, tab ? QAbstractItemDelegate::NoHint : hint);
    if (tab)
        focusNextPrevChild(hint == QAbstractItemDelegate::EditNextItem);
}

} // namespace balance::ui
