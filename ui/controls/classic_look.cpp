#include "classic_look.h"

#include "steady_caret.h"

#include <QApplication>
#include <QWidget>

namespace balance::ui {

namespace {

void SetAllGroups(QPalette& palette, QPalette::ColorRole role, QRgb color) {
    palette.setColor(QPalette::All, role, QColor(color));
}

QFont ClassicFont(const QStringList& families, int pixelHeight) {
    QFont font(families.first());
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    // The classic desktop draws its texts without smoothing.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace

QPalette ClassicPalette() {
    using namespace SystemColors;
    QPalette palette;
    const std::pair<QPalette::ColorRole, QRgb> roles[] = {
        {QPalette::Window, ButtonFace},
        {QPalette::WindowText, WindowText},
        {QPalette::Base, Window},
        {QPalette::AlternateBase, Window},
        {QPalette::Text, WindowText},
        {QPalette::Button, ButtonFace},
        {QPalette::ButtonText, WindowText},
        {QPalette::BrightText, ButtonHighlight},
        {QPalette::Light, ButtonHighlight},
        {QPalette::Midlight, ButtonFace},
        {QPalette::Mid, ButtonShadow},
        {QPalette::Dark, ButtonShadow},
        {QPalette::Shadow, DarkShadow},
        {QPalette::Highlight, Highlight},
        {QPalette::HighlightedText, HighlightText},
        {QPalette::ToolTipBase, Window},
        {QPalette::ToolTipText, WindowText},
    };
    for (const auto& [role, color] : roles)
        SetAllGroups(palette, role, color);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(ButtonShadow));
    return palette;
}

void ApplyClassicLook(QApplication& app) {
    QApplication::setStyle(new ClassicStyle);
    app.setPalette(ClassicPalette());
    InstallSteadyCaret(app);
}

ClassicStyle::ClassicStyle() : QProxyStyle(QStringLiteral("Windows")) {}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_Table_GridLineColor)
        return static_cast<int>(GridLineSilver);
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QFont ArialFont(int pixelHeight) {
    return ClassicFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, pixelHeight);
}

QFont TimesFont(int pixelHeight) {
    return ClassicFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
                       pixelHeight);
}

QFont SansSerifFont(int pixelHeight) {
    return ClassicFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
                       pixelHeight);
}

void SetColor(QWidget* widget, QRgb color) {
    QPalette palette = widget->palette();
    SetAllGroups(palette, widget->backgroundRole(), color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace balance::ui
