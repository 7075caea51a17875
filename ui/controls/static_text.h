#pragma once
// A static text: the caption centred horizontally from the top of the box,
// wrapped at blanks, inside a flat frame two pixels wide (an outer line in the
// button-shadow colour, an inner one in the button-face colour), on the
// control's own colour. It does not size itself to its caption.

#include <QWidget>

namespace balance::ui {

class StaticText : public QWidget {
    Q_OBJECT
public:
    StaticText(QWidget* parent, const QString& caption);

    void setColor(QRgb color);
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

} // namespace balance::ui
