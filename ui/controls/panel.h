#pragma once
// A panel: a rectangle filled with its colour inside an outer and an inner bevel
// of one pixel each, with an optional caption centred both ways on one line.

#include <QWidget>

namespace balance::ui {

enum class BevelCut { None, Lowered, Raised };

class Panel : public QWidget {
public:
    explicit Panel(QWidget* parent, const QString& caption = {});

    void setColor(QRgb color);
    QRgb color() const;
    void setBevelOuter(BevelCut cut);
    void setBevelInner(BevelCut cut);
    BevelCut bevelOuter() const { return outer_; }
    BevelCut bevelInner() const { return inner_; }
    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BevelCut outer_ = BevelCut::Raised;
    BevelCut inner_ = BevelCut::None;
    QString caption_;
};

} // namespace balance::ui
