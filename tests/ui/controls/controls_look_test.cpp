// How the controls look: fonts, the bevels of panels, the frame and caption of
// static texts, the etched bevel, and the OK button's glyph and caption, read
// back from the pixels of grabbed widgets; and the caret of very long texts.

#include "bevel.h"
#include "bit_btn.h"
#include "classic_look.h"
#include "panel.h"
#include "panel_button.h"
#include "static_text.h"
#include "steady_caret.h"
#include "ui_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

constexpr QRgb kLight = SystemColors::ButtonHighlight;
constexpr QRgb kShadow = SystemColors::ButtonShadow;

// The bounding box of the pixels of `image` within `area` that pass `test`.
template <class Test> QRect InkBox(const QImage& image, const QRect& area, Test test) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

bool IsBlack(const QColor& color) { return color.rgb() == qRgb(0, 0, 0); }

bool IsGreen(const QColor& color) {
    return color.green() > color.red() + 40 && color.green() > color.blue() + 40;
}

} // namespace

Q_DECLARE_METATYPE(BevelCut)

class ControlsLookTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyClassicLook(*qApp); }
    void cleanup() { CheckNoStrayWindows(); }

    void fonts_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Arial") << ArialFont(15) << QStringList{"Arial", "Liberation Sans"} << 15;
        QTest::newRow("Times New Roman")
            << TimesFont(11) << QStringList{"Times New Roman", "Liberation Serif"} << 11;
        QTest::newRow("MS Sans Serif")
            << SansSerifFont(13) << QStringList{"MS Sans Serif", "Liberation Sans"} << 13;
    }
    void fonts() {
        QFETCH(QFont, font);
        QFETCH(QStringList, families);
        QFETCH(int, pixels);
        const QFontInfo used(font);
        QVERIFY2(families.contains(used.family()), qPrintable(used.family()));
        QCOMPARE(used.pixelSize(), pixels);
        QVERIFY(!used.bold());
        QVERIFY(!used.italic());
    }

    // Each bevel is one pixel: raised has its top and left edges light and its
    // right and bottom edges (with both far corners) dark, lowered the reverse;
    // the outer one on the outermost pixels, the inner one inside it, or on the
    // outermost pixels when there is no outer one.
    void panelBevels_data() {
        QTest::addColumn<BevelCut>("outer");
        QTest::addColumn<BevelCut>("inner");
        QTest::addColumn<QList<QRgb>>("rings"); // top-left, bottom-right of each ring
        QTest::newRow("raised outer only")
            << BevelCut::Raised << BevelCut::None << QList<QRgb>{kLight, kShadow};
        QTest::newRow("lowered outer, raised inner")
            << BevelCut::Lowered << BevelCut::Raised
            << QList<QRgb>{kShadow, kLight, kLight, kShadow};
        QTest::newRow("raised outer, lowered inner")
            << BevelCut::Raised << BevelCut::Lowered
            << QList<QRgb>{kLight, kShadow, kShadow, kLight};
        QTest::newRow("lowered inner only")
            << BevelCut::None << BevelCut::Lowered << QList<QRgb>{kShadow, kLight};
        QTest::newRow("no bevel") << BevelCut::None << BevelCut::None << QList<QRgb>{};
    }
    void panelBevels() {
        QFETCH(BevelCut, outer);
        QFETCH(BevelCut, inner);
        QFETCH(QList<QRgb>, rings);
        Panel panel(nullptr);
        panel.resize(60, 40);
        panel.setColor(PanelBlue);
        panel.setBevelOuter(outer);
        panel.setBevelInner(inner);
        const QImage image = panel.grab().toImage();
        const int w = 60;
        const int h = 40;
        int ring = 0;
        for (; ring < int(rings.size()) / 2; ++ring) {
            const QRgb topLeft = rings[2 * ring];
            const QRgb bottomRight = rings[2 * ring + 1];
            const int r = ring;
            for (QPoint at : {QPoint(r, r), QPoint(w / 2, r), QPoint(r, h / 2)})
                COMPARE_COLOR(image.pixelColor(at), topLeft);
            for (QPoint at :
                 {QPoint(w - 1 - r, r), QPoint(w - 1 - r, h / 2), QPoint(w / 2, h - 1 - r),
                  QPoint(r, h - 1 - r), QPoint(w - 1 - r, h - 1 - r)})
                COMPARE_COLOR(image.pixelColor(at), bottomRight);
        }
        for (QPoint at :
             {QPoint(ring, ring), QPoint(w / 2, h / 2), QPoint(w - 1 - ring, h - 1 - ring)})
            COMPARE_COLOR(image.pixelColor(at), PanelBlue);
    }

    void panelCaptionIsCentredBothWays() {
        PanelButton button(nullptr, QStringLiteral("Рассчет"));
        button.setFont(ArialFont(15));
        button.resize(97, 33);
        const QImage image = button.grab().toImage();
        const QRect ink = InkBox(image, image.rect(), IsBlack);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(std::abs(ink.left() + ink.right() + 1 - 97) <= 2,
                 qPrintable(QString::number(ink.left())));
        QVERIFY2(std::abs(ink.top() + ink.bottom() + 1 - 33) <= 5,
                 qPrintable(QString::number(ink.top())));
    }

    // A 2-pixel flat frame (button shadow outside, button face inside) around
    // the caption, which is centred from the top and wrapped at the blank.
    void staticTextFrameAndCaption() {
        StaticText text(nullptr, QStringLiteral("Произ- водство"));
        text.setFont(ArialFont(15));
        text.setColor(HeaderAqua);
        text.resize(73, 50);
        const QImage image = text.grab().toImage();
        const int w = 73;
        const int h = 50;
        for (int r : {0, 1}) {
            const QRgb frame = r == 0 ? kShadow : SystemColors::ButtonFace;
            for (QPoint at :
                 {QPoint(r, r), QPoint(w / 2, r), QPoint(w - 1 - r, r), QPoint(r, h / 2),
                  QPoint(w - 1 - r, h - 1 - r), QPoint(w / 2, h - 1 - r), QPoint(r, h - 1 - r)})
                COMPARE_COLOR(image.pixelColor(at), frame);
        }
        for (QPoint at : {QPoint(2, 2), QPoint(w - 3, h - 3), QPoint(2, h - 3)})
            COMPARE_COLOR(image.pixelColor(at), HeaderAqua);

        const int line = QFontMetrics(text.font()).lineSpacing();
        const QRect first = InkBox(image, {2, 2, w - 4, line}, IsBlack);
        const QRect second = InkBox(image, {2, 2 + line, w - 4, line}, IsBlack);
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        QVERIFY(first.top() < 2 + line / 2);
        QVERIFY(second.width() > first.width()); // "водство" under "Произ-"
        for (const QRect& ink : {first, second})
            QVERIFY2(std::abs(ink.left() + ink.right() + 1 - w) <= 2,
                     qPrintable(QString::number(ink.left())));
    }

    void screenReadersReadStaticTexts() {
        StaticText text(nullptr, QStringLiteral("Конечный продукт"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&text);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Конечный продукт"));
    }

    // The etched frame: shadow outline from (0, 0) to (w - 2, h - 2) over a
    // highlight outline one pixel right and down; the inside is not filled.
    void bevelIsAnEtchedFrame() {
        Panel ground(nullptr);
        ground.setBevelOuter(BevelCut::None);
        ground.setColor(PanelBlue);
        ground.resize(120, 60);
        auto* beneath = new PanelButton(&ground, QStringLiteral("OK"));
        beneath->setGeometry(20, 20, 40, 20);
        auto* bevel = new Bevel(&ground);
        bevel->setGeometry(8, 8, 100, 40);
        const QImage image = ground.grab(bevel->geometry()).toImage();
        const int w = 100;
        const int h = 40;
        const struct {
            QPoint at;
            QRgb color;
        } pixels[] = {
            {{0, 0}, kShadow},        {{w - 2, 0}, kShadow},
            {{0, h - 2}, kShadow},    {{w - 2, h - 2}, kShadow},
            {{w / 2, 0}, kShadow},    {{w - 2, 1}, kShadow},
            {{1, h - 2}, kShadow},    {{1, 1}, kLight},
            {{w / 2, 1}, kLight},     {{w - 1, 1}, kLight},
            {{1, h - 1}, kLight},     {{w - 1, h - 1}, kLight},
            {{w / 2, h - 1}, kLight}, {{w - 1, 0}, PanelBlue},
            {{0, h - 1}, PanelBlue},  {{w - 10, h / 2}, PanelBlue},
        };
        for (const auto& pixel : pixels)
            COMPARE_COLOR(image.pixelColor(pixel.at), pixel.color);
        COMPARE_COLOR(image.pixelColor(13, 13), ButtonLilac); // the button below shows through
        QCOMPARE(ground.childAt(30, 30), beneath);            // and takes the mouse
    }

    // The check-mark glyph 4 pixels left of "OK", the two centred together.
    void okButtonGlyphAndCaption() {
        QWidget window;
        window.setFont(ArialFont(15));
        auto* button = new BitBtn(&window);
        button->setGeometry(0, 0, 75, 25);
        window.show();
        const QImage image = button->grab().toImage();
        const int textWidth = button->fontMetrics().horizontalAdvance(QStringLiteral("OK"));
        const int glyphLeft = (75 - (18 + 4 + textWidth)) / 2;
        const QRect glyph = InkBox(image, image.rect(), IsGreen);
        const QRect caption = InkBox(image, image.rect().adjusted(3, 3, -3, -3), IsBlack);
        QVERIFY(!glyph.isEmpty());
        QVERIFY2(glyph.left() >= glyphLeft - 1 && glyph.right() <= glyphLeft + 18,
                 qPrintable(QStringLiteral("glyph %1..%2").arg(glyph.left()).arg(glyph.right())));
        QVERIFY2(caption.left() >= glyphLeft + 21 && caption.left() <= glyphLeft + 24,
                 qPrintable(QStringLiteral("caption at %1").arg(caption.left())));
        QCOMPARE(button->text(), QStringLiteral("OK"));

        // The window's default button: Enter on it presses it.
        QSignalSpy clicked(button, &QPushButton::clicked);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(clicked.size(), 1);
    }

    // A field with a very long text keeps a steady caret while it has the
    // focus, however the text came in; the other fields blink as the desktop
    // sets it.
    void steadyCaretInVeryLongTexts() {
        const int desktop = QApplication::cursorFlashTime();
        QVERIFY(desktop > 0);
        QWidget window;
        auto* name = new QLineEdit(&window);
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        name->setFocus();
        name->setText(QString(kSteadyCaretLength, u'x'));
        QCOMPARE(QApplication::cursorFlashTime(), desktop);
        name->insert(QStringLiteral("y"));
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        other->setFocus();
        QCOMPARE(QApplication::cursorFlashTime(), desktop);
        QTest::keyClick(other, Qt::Key_A);
        name->setFocus();
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        name->clear();
        QCOMPARE(QApplication::cursorFlashTime(), desktop);
        name->setText(QString(1 << 20, u'ж'));
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        window.hide();
        other->clearFocus();
        name->clearFocus();
        QCOMPARE(QApplication::cursorFlashTime(), desktop);
    }
};

QTEST_MAIN(ControlsLookTest)
#include "controls_look_test.moc"
