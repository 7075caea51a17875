#pragma once
// Draws and edits the cells of a StringGrid: the text in the grid's font (or a
// cell's own background colour and font, where one is set for it), 2
// pixels in from the cell's left and top edges, cut off at the cell's edges;
// the editor is a frameless line edit exactly over the cell whose every change
// goes into the cell at once. A cell may carry a mark of its own (kCellMarkRole,
// a short text such as "✓"), drawn at its right edge and counted in its width.

#include <QStyledItemDelegate>

namespace balance::ui {

class StringGrid;

// The item data role of a cell's mark.
inline constexpr int kCellMarkRole = Qt::UserRole + 1;

class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(StringGrid* grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    // Editing goes on while the window is inactive, a menu is open or the menu
    // bar is chosen.
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void DrawFocusRect(QPainter* painter, const QRect& cell) const;

    StringGrid* grid_;
};

} // namespace balance::ui
