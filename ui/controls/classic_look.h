#pragma once
// The one place where the program's colours and fonts are chosen: the palette of
// the windows, the classic system colours, the style and the font families.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QProxyStyle>

class QApplication;
class QWidget;

namespace balance::ui {

// The palette of the windows.
inline constexpr QRgb PanelBlue = qRgb(199, 237, 252);
inline constexpr QRgb HeaderAqua = qRgb(194, 252, 244);
inline constexpr QRgb ButtonLilac = qRgb(236, 213, 253);
inline constexpr QRgb ButtonPressed = qRgb(197, 125, 249);
inline constexpr QRgb GridLineSilver = qRgb(192, 192, 192);

// The system colours of the classic desktop scheme.
namespace SystemColors {
inline constexpr QRgb ButtonFace = qRgb(212, 208, 200);
inline constexpr QRgb ButtonHighlight = qRgb(255, 255, 255);
inline constexpr QRgb ButtonShadow = qRgb(128, 128, 128);
inline constexpr QRgb DarkShadow = qRgb(64, 64, 64);
inline constexpr QRgb Window = qRgb(255, 255, 255);
inline constexpr QRgb WindowText = qRgb(0, 0, 0);
inline constexpr QRgb Highlight = qRgb(10, 36, 106);
inline constexpr QRgb HighlightText = qRgb(255, 255, 255);
} // namespace SystemColors

// The system colours on Qt's palette roles, the same in every colour group
// (disabled texts in the button-shadow grey).
QPalette ClassicPalette();

// Qt's "Windows" style wrapped in ClassicStyle, the classic palette, and the
// steady caret of fields with very long texts.
void ApplyClassicLook(QApplication& app);

// What the controls need from the style: silver grid lines, and the menu
// bar's extension icon read only when it is drawn.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Regular fonts by character height in pixels; the Liberation fonts stand in
// where the classic families are missing.
QFont ArialFont(int pixelHeight);
QFont TimesFont(int pixelHeight);
QFont SansSerifFont(int pixelHeight);

// Gives the widget its own background colour and lets it fill its background.
void SetColor(QWidget* widget, QRgb color);

} // namespace balance::ui
