#include "string_grid.h"

#include "classic_look.h"
#include "grid_cell_delegate.h"
#include "shown_text.h"

#include "fault_report.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QToolTip>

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

// The part of `text` before the first `separator` (all of it without one), and
// the rest after that separator; `text` is left at the rest.
QStringView TakeUntil(QStringView& text, char16_t separator) {
    const auto end = text.indexOf(QChar(separator));
    const QStringView taken = text.left(end);
    text = end < 0 ? QStringView() : text.mid(end + 1);
    return taken;
}

// A cell whose accessible description is its tooltip.
class GridCell : public QTableWidgetItem {
public:
    QTableWidgetItem* clone() const override { return new GridCell(*this); }

    QVariant data(int role) const override {
        if (role == Qt::AccessibleDescriptionRole)
            return static_cast<const StringGrid*>(tableWidget())->cellHint(column(), row());
        return QTableWidgetItem::data(role);
    }
};

} // namespace

StringGrid::StringGrid(QWidget* parent, int colCount, int rowCount, Options options)
    : QTableWidget(parent), options_(options) {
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
    setItemPrototype(new GridCell);
    setColumnCount(colCount);
    setRowCount(rowCount);
    FillCells();
    setCurrentCell(0, 0);
    AddMenuItem(QStringLiteral("Копировать"), QKeySequence::Copy, &StringGrid::copy);
    if (options.editing)
        AddMenuItem(QStringLiteral("Вставить"), QKeySequence::Paste, &StringGrid::paste);
}

// An item of the context menu that shows its keys; the keys themselves reach
// the grid as keys (an open editor keeps its own).
void StringGrid::AddMenuItem(const QString& text, QKeySequence::StandardKey keys, Command command) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this,
            [this, command] { RunHandler([this, command] { (this->*command)(); }); });
    addAction(action);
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
    FillCells();
    if (current.x() < 0 || cols <= 0 || rows <= 0) {
        clean();
        return;
    }
    setCurrentCell(std::min(current.y(), rows - 1), std::min(current.x(), cols - 1),
                   QItemSelectionModel::ClearAndSelect);
}

// Every cell and heading has an item: no cell lacks its description, and no
// heading reads as the number Qt gives one without an item.
void StringGrid::FillCells() {
    for (int col = 0; col < columnCount(); ++col) {
        if (!horizontalHeaderItem(col))
            setHorizontalHeaderItem(col, new QTableWidgetItem);
        for (int row = 0; row < rowCount(); ++row)
            if (!item(row, col))
                setItem(row, col, new GridCell);
    }
    for (int row = 0; row < rowCount(); ++row)
        if (!verticalHeaderItem(row))
            setVerticalHeaderItem(row, new QTableWidgetItem);
}

QString StringGrid::cell(int col, int row) const {
    const QTableWidgetItem* cellItem = item(row, col);
    return cellItem ? cellItem->text() : QString();
}

void StringGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || col >= columnCount() || row < 0 || row >= rowCount())
        throw std::out_of_range("Grid index out of range");
    item(row, col)->setText(text);
}

QString StringGrid::cellHint(int col, int row) const {
    return OnCellHint ? ShownText(OnCellHint(col, row)) : QString();
}

void StringGrid::setColumnHeading(int col, const QString& text) {
    if (QTableWidgetItem* heading = horizontalHeaderItem(col))
        heading->setText(ShownText(text));
}

void StringGrid::setRowHeading(int row, const QString& text) {
    if (QTableWidgetItem* heading = verticalHeaderItem(row))
        heading->setText(ShownText(text));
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

void StringGrid::copy() {
    QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    const QPoint current = currentCell();
    if (ranges.isEmpty() && current.x() >= 0)
        ranges = {{current.y(), current.x(), current.y(), current.x()}};
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange& range = ranges.front(); // one range at most
    QString block;
    for (int row = range.topRow(); row <= range.bottomRow(); ++row) {
        for (int col = range.leftColumn(); col <= range.rightColumn(); ++col) {
            block += cell(col, row);
            if (col < range.rightColumn())
                block += u'\t';
        }
        if (row < range.bottomRow())
            block += u'\n';
    }
    QGuiApplication::clipboard()->setText(block);
}

void StringGrid::paste() {
    if (options_.editing)
        PasteBlock(QGuiApplication::clipboard()->text());
}

// Lines end at line feeds, a carriage return before one included, and a line
// feed at the end of the block ends its last line. Only the lines and cells
// that fall into the grid are split off.
void StringGrid::PasteBlock(QStringView block) {
    if (block.isEmpty())
        return;
    if (block.endsWith(u'\n'))
        block.chop(1);
    const QPoint current = currentCell();
    const int firstCol = std::max(current.x(), 0);
    for (int row = std::max(current.y(), 0); row < rowCount() && !block.isNull(); ++row) {
        QStringView line = TakeUntil(block, u'\n');
        if (line.endsWith(u'\r'))
            line.chop(1);
        PasteLine(line, row, firstCol);
    }
}

void StringGrid::PasteLine(QStringView line, int row, int firstCol) {
    for (int col = firstCol; col < columnCount() && !line.isNull(); ++col) {
        const QString text = TakeUntil(line, u'\t').toString();
        setCell(col, row, OnPasteText ? OnPasteText(text) : text);
    }
}

void StringGrid::focusInEvent(QFocusEvent* event) {
    const bool byKeyboard =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byKeyboard && !options_.editing && !currentIndex().isValid() && rowCount() > 0 &&
        columnCount() > 0)
        setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    QTableWidget::focusInEvent(event);
}

StringGrid::Command StringGrid::OwnCommand(const QKeyEvent& event) const {
    if (event.matches(QKeySequence::Copy))
        return &StringGrid::copy;
    if (options_.editing && event.matches(QKeySequence::Paste))
        return &StringGrid::paste;
    return nullptr;
}

// The grid's own keys come to keyPressEvent before any shortcut, so that the
// shortcuts of the menu items only show in the menu.
bool StringGrid::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && OwnCommand(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableWidget::event(event);
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (const Command command = OwnCommand(*event)) {
        RunHandler([this, command] { (this->*command)(); });
        return;
    }
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        ShowContextMenu(KeyboardMenuPlace());
        return;
    }
    // The first key pressed in a grid the user types into, while it has no
    // current cell, makes (0, 0) current, so that typing goes into it. The
    // moving keys find (0, 0) by themselves, a modifier alone is no key of its
    // own, and Tab still leaves the grid.
    static constexpr Qt::Key kNotFirst[] = {
        Qt::Key_Up,    Qt::Key_Down,    Qt::Key_Left,     Qt::Key_Right, Qt::Key_Home,
        Qt::Key_End,   Qt::Key_PageUp,  Qt::Key_PageDown, Qt::Key_Tab,   Qt::Key_Backtab,
        Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt,      Qt::Key_Meta,  Qt::Key_AltGr};
    if (editTriggers().testFlag(AnyKeyPressed) && !currentIndex().isValid() &&
        std::find(std::begin(kNotFirst), std::end(kNotFirst), event->key()) == std::end(kNotFirst))
        setCurrentCell(0, 0);
    QTableWidget::keyPressEvent(event);
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event) {
    ShowContextMenu(event->reason() == QContextMenuEvent::Keyboard ? KeyboardMenuPlace()
                                                                   : event->globalPos());
}

// The middle of the current cell, or the grid's top-left corner without one.
QPoint StringGrid::KeyboardMenuPlace() const {
    const QModelIndex current = currentIndex();
    return viewport()->mapToGlobal(current.isValid() ? visualRect(current).center() : QPoint());
}

void StringGrid::ShowContextMenu(QPoint globalPos) {
    QMenu::exec(actions(), globalPos, nullptr, this);
}

bool StringGrid::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip || !OnCellHint)
        return QTableWidget::viewportEvent(event);
    RunHandler([this, event] { ShowCellHint(*static_cast<QHelpEvent*>(event)); });
    return true;
}

// Qt draws the grid lines of each rectangle of the area to paint from that
// rectangle's one edge to the other. Where a neighbouring control overlaps the
// grid, the area falls into bands, and a band one pixel high (or wide) gets
// lines of no length: the line pixels in it stay blank, and Qt sets one beside
// each instead. The area's bounding rectangle has whole lines; the painter keeps
// to the area itself.
void StringGrid::paintEvent(QPaintEvent* event) {
    QPaintEvent whole(event->rect());
    QTableWidget::paintEvent(&whole);
}

void StringGrid::ShowCellHint(const QHelpEvent& event) {
    const QModelIndex index = indexAt(event.pos());
    const QString hint = index.isValid() ? cellHint(index.column(), index.row()) : QString();
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event.globalPos(), ToolTipText(hint), viewport(), visualRect(index));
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
