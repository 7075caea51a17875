#pragma once
// A bitmap button of the OK kind: the caption "OK" with the green check-mark
// glyph (18 x 18) four pixels to its left, glyph and caption centred together;
// the default button of its window (Enter on it presses it).

#include <QPushButton>

namespace balance::ui {

class BitBtn : public QPushButton {
public:
    explicit BitBtn(QWidget* parent);
};

} // namespace balance::ui
