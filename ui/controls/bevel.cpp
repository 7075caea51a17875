/*
 * Paints two overlapping outlines, the dark one last so that it wins where they cross.
 */
#include "bevel.h"

#include <QPainter>

namespace balance::ui {

Bevel::Bevel(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Bevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // At width 10 the dark outline covers pixels 0 to 8, the shifted one 1 to 9.
    const QRect outline = rect().adjusted(0, 0, -2, -2); // drawRect adds one pixel
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(outline.translated(1, 1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(outline);
}

} // namespace balance::ui
