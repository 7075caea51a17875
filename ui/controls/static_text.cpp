/*
 * Paints a caption inside a two-line frame, working inwards, with the text clipped to what the
 * frame leaves.
 */
#include "static_text.h"

#include "classic_look.h"
#include "panel_button_accessible.h"

#include <QPainter>

namespace balance::ui {

StaticText::StaticText(QWidget* parent, const QString& caption)
    : QWidget(parent), caption_(caption) {
    InstallControlsAccessibility();
    SetColor(this, SystemColors::ButtonFace);
}

void StaticText::setColor(QRgb color) {
    SetColor(this, color);
    update();
}

void StaticText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // A one-pixel pen draws the right and bottom lines just past the rectangle's size, hence the
    // -1: a box 100 pixels wide gets its side lines at columns 0 and 99.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Button));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    painter.setClipRect(inside);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(inside, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption_);
}

} // namespace balance::ui
