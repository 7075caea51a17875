/*
 * Keeps a caption and two bevel settings and paints them from the outside in. The setters store
 * their value and call update(), so several changes in a row end in one repaint, where paintEvent
 * reads them together. The colour has no field of its own: color() reads it back from the widget's
 * palette.
 */
#include "panel.h"

#include "classic_look.h"

#include <QPainter>

namespace balance::ui {

namespace {

// A one-pixel bevel on the outermost pixels of `area`: top and left edges in
// `topLeft`, right and bottom edges (corners included) in `bottomRight`.
void DrawBevel(QPainter& painter, const QRect& area, const QColor& topLeft,
               const QColor& bottomRight) {
    // Stops one pixel short to leave the corner to the right edge: in an area 10 pixels wide,
    // columns 0 to 8 are filled here and column 9 below.
    painter.fillRect(area.left(), area.top(), area.width() - 1, 1, topLeft);
    painter.fillRect(area.left(), area.top(), 1, area.height() - 1, topLeft);
    painter.fillRect(area.right(), area.top(), 1, area.height(), bottomRight);
    painter.fillRect(area.left(), area.bottom(), area.width(), 1, bottomRight);
}

} // namespace

Panel::Panel(QWidget* parent, const QString& caption) : QWidget(parent) {
    SetColor(this, SystemColors::ButtonFace);
    setCaption(caption);
}

void Panel::setColor(QRgb color) {
    SetColor(this, color);
    update();
}

QRgb Panel::color() const { return palette().color(backgroundRole()).rgb(); }

void Panel::setBevelOuter(BevelCut cut) {
    outer_ = cut;
    update();
}

void Panel::setBevelInner(BevelCut cut) {
    inner_ = cut;
    update();
}

void Panel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    QRect rest = rect();
    for (BevelCut cut : {outer_, inner_}) {
        if (cut == BevelCut::None)
            continue;
        const bool raised = cut == BevelCut::Raised;
        DrawBevel(painter, rest, raised ? light : shadow, raised ? shadow : light);
        // Only a drawn bevel takes space: with the default raised outer and no inner one, a 100 x
        // 30 panel leaves 98 x 28 for the caption.
        rest.adjust(1, 1, -1, -1);
    }
    if (caption_.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::WindowText));
    // Without the clip, a caption wider than the panel would run over the bevels.
    painter.setClipRect(rest);
    painter.drawText(rest, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

} // namespace balance::ui
