/*
 * Sets up the application's style, palette and fonts. ApplyClassicLook installs a ClassicStyle,
 * which answers two queries itself and passes the rest to Qt's "Windows" style, then the palette,
 * then the steady caret. The style's extension icon is backed by an engine that holds only file
 * names until a picture or its size is asked for. The font functions share one builder, and
 * SetColor recolours a single widget on top of the application palette.
 */
#include "classic_look.h"

#include "picture.h"
#include "steady_caret.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

namespace balance::ui {

namespace {

void SetAllGroups(QPalette& palette, QPalette::ColorRole role, QRgb color) {
    palette.setColor(QPalette::All, role, QColor(color));
}

QFont ClassicFont(const QStringList& families, int pixelHeight) {
    QFont font(families.first());
    font.setFamilies(families);
    // A size in pixels keeps the text height independent of the screen's dots per inch; Qt accepts
    // only values above zero.
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    // The classic desktop draws its texts without smoothing.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// An icon of PNG pictures read when it is first drawn. Every menu bar asks for
// the icon of the button that shows the menus which do not fit, and ours never
// show it; Qt's own icon would read its pictures at once, guessing their
// format, which loads the JPEG and GIF plugins and libpng into the program.
class PicturesOnFirstUse : public QIconEngine {
public:
    explicit PicturesOnFirstUse(QStringList files) : files_(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Pictures().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Pictures().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Pictures().actualSize(size, mode, state);
    }
    // QIcon clones its engine when a shared icon is about to be changed; the copy takes the file
    // names and whatever pictures have been read so far.
    QIconEngine* clone() const override { return new PicturesOnFirstUse(*this); }

private:
    // Painting, pixmap and size requests all come through here, so the first of them reads the
    // files. A null icon serves as the "not read yet" flag; once filled, it is returned as it is.
    const QIcon& Pictures() {
        if (pictures_.isNull())
            for (const QString& file : files_)
                pictures_.addPixmap(QPixmap::fromImage(ReadPicture(file, "png")));
        return pictures_;
    }

    QStringList files_;
    QIcon pictures_;
};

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
    // Must follow the loop above, which writes the Disabled group too and would turn these greys
    // back to black.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(ButtonShadow));
    return palette;
}

void ApplyClassicLook(QApplication& app) {
    // QApplication takes ownership of the style, so it is not deleted here.
    QApplication::setStyle(new ClassicStyle);
    app.setPalette(ClassicPalette());
    InstallSteadyCaret(app);
}

ClassicStyle::ClassicStyle() : QProxyStyle(QStringLiteral("Windows")) {}

int ClassicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    // The hint travels as an int holding the bits of a QRgb: silver is 0xFFC0C0C0, a negative
    // number that the table view reads back as a colour.
    if (hint == SH_Table_GridLineColor)
        return static_cast<int>(GridLineSilver);
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon ClassicStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The option may be null; the application's own layout direction then decides.
    const bool rightToLeft =
        (option ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    QStringList files;
    // For a right-to-left layout the first name ends in toolbar-ext-h-rtl-8.png, otherwise in
    // toolbar-ext-h-8.png.
    for (const char* size : {"8", "16", "32"})
        files << QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1%2.png")
                     .arg(rightToLeft ? QStringLiteral("rtl-") : QString(), QLatin1String(size));
    return QIcon(new PicturesOnFirstUse(files));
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
    // Starts from a copy of the current palette so that the other roles, such as the text colour,
    // stay as they are.
    QPalette palette = widget->palette();
    SetAllGroups(palette, widget->backgroundRole(), color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace balance::ui
