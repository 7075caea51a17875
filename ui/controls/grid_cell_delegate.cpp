#include "grid_cell_delegate.h"

#include "string_grid.h"

#include <QBrush>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>

#include <limits>

namespace balance::ui {

namespace {

// The leading part of `text` that is at least `width` pixels wide (or all of
// it), so that a very long text is never laid out as a whole.
QString VisiblePrefix(const QString& text, const QFontMetrics& metrics, int width) {
    int length = 16;
    while (length < text.size() && metrics.horizontalAdvance(text.left(length)) <= width)
        length *= 2;
    if (length < text.size() && text.at(length - 1).isHighSurrogate())
        ++length;
    return text.left(length);
}

} // namespace

GridCellDelegate::GridCellDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const bool focusCell = index == grid_->currentIndex() && grid_->isActiveControl();
    const bool highlighted = option.state.testFlag(QStyle::State_Selected) && !focusCell;
    const QRect& cell = option.rect;
    const QPalette& palette = grid_->palette();
    painter->save();
    // A cell may be marked with a colour and a font of its own.
    const QVariant mark = index.data(Qt::BackgroundRole);
    const QColor ground = mark.isValid() ? mark.value<QBrush>().color() : QColor(grid_->color());
    painter->fillRect(cell, highlighted ? palette.color(QPalette::Highlight) : ground);
    painter->setClipRect(cell);
    const QVariant markFont = index.data(Qt::FontRole);
    painter->setFont(markFont.isValid() ? markFont.value<QFont>() : grid_->font());
    painter->setPen(palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    const QRect textArea = cell.adjusted(2, 2, 0, 0);
    const QString text = VisiblePrefix(index.data(Qt::DisplayRole).toString(),
                                       QFontMetrics(grid_->font()), textArea.width());
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    const QString cellMark = index.data(kCellMarkRole).toString();
    if (!cellMark.isEmpty())
        painter->drawText(cell.adjusted(0, 2, -3, 0),
                          Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, cellMark);
    if (focusCell)
        DrawFocusRect(painter, cell);
    painter->restore();
}

void GridCellDelegate::DrawFocusRect(QPainter* painter, const QRect& cell) const {
    QStyleOptionFocusRect focus;
    focus.initFrom(grid_);
    focus.rect = cell;
    focus.backgroundColor = QColor(grid_->color());
    focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    grid_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, grid_);
}

QSize GridCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString mark = index.data(kCellMarkRole).toString();
    if (!mark.isEmpty())
        size.rwidth() += QFontMetrics(grid_->font()).horizontalAdvance(mark) + 6;
    return size;
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(grid_->font());
    editor->setMaxLength(std::numeric_limits<int>::max());
    // The text where the cell draws it, 2 pixels in from the cell's left and
    // top: a line edit keeps 2 pixels on the left and 1 above a top-aligned line.
    editor->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    editor->setTextMargins(0, 1, 0, 0);
    QObject::connect(editor, &QLineEdit::textEdited, editor,
                     [model = grid_->model(), cell = QPersistentModelIndex(index)](
                         const QString& text) { model->setData(cell, text); });
    return editor;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    if (edit->text() != text) // keeps the cursor while the typed text comes back
        edit->setText(text);
}

void GridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

bool GridCellDelegate::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The menu bar takes the focus while Alt or Escape has it chosen, and
        // gives it back to the editor when it is left.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason)
            return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace balance::ui
