#pragma once
// An etched frame: an outline in the button-shadow colour from the top-left
// corner to two pixels short of the bottom-right one, over an outline in the
// button-highlight colour shifted one pixel right and down. Not filled, and
// transparent for the mouse.

#include <QWidget>

namespace balance::ui {

class Bevel : public QWidget {
public:
    explicit Bevel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace balance::ui
