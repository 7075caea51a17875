// The panel button: the press and release look for each mouse button, when the
// command runs, the look a dialog opened by the command comes up over, a
// failing command, and what screen readers see.

#include "classic_look.h"
#include "panel_button.h"
#include "ui_test_support.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>

#include <stdexcept>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

// Sends the mouse events of `script` to the button. Each token is "p", "r" or
// "d" (press, release, the second press of a double click) with the button
// (L, R or M) and the place (i over the button, o elsewhere), or "m" with the
// place for a move while the buttons are held.
void Play(PanelButton& button, const QString& script) {
    Qt::MouseButtons held;
    for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
        const QPoint at = token.back() == u'i' ? button.rect().center() : QPoint(-30, -30);
        const QPoint global = button.mapToGlobal(at);
        if (token.front() == u'm') {
            QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, held, Qt::NoModifier);
            QApplication::sendEvent(&button, &move);
            continue;
        }
        const Qt::MouseButton which = token[1] == u'L'   ? Qt::LeftButton
                                      : token[1] == u'R' ? Qt::RightButton
                                                         : Qt::MiddleButton;
        const QEvent::Type type = token.front() == u'p'   ? QEvent::MouseButtonPress
                                  : token.front() == u'd' ? QEvent::MouseButtonDblClick
                                                          : QEvent::MouseButtonRelease;
        held.setFlag(which, type != QEvent::MouseButtonRelease);
        QMouseEvent event(type, at, global, which, held, Qt::NoModifier);
        QApplication::sendEvent(&button, &event);
    }
}

bool LooksPressed(const PanelButton& button) {
    return button.color() == ButtonPressed && button.bevelInner() == BevelCut::Lowered;
}

bool LooksReleased(const PanelButton& button) {
    return button.color() == ButtonLilac && button.bevelInner() == BevelCut::None;
}

// A shown window with the button "Рассчет" and a line edit that has the focus.
struct ButtonWindow {
    ButtonWindow()
        : button(new PanelButton(&window, QStringLiteral("Рассчет"))),
          field(new QLineEdit(&window)) {
        window.resize(300, 100);
        window.setFont(ArialFont(15));
        button->setGeometry(10, 10, 97, 33);
        field->setGeometry(10, 60, 100, 25);
        window.show();
        window.activateWindow();
        field->setFocus();
    }

    QWidget window;
    PanelButton* button;
    QLineEdit* field;
};

} // namespace

class PanelButtonTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ApplyClassicLook(*qApp); }
    void cleanup() { CheckNoStrayWindows(); }

    void pressAndRelease_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("commands");
        QTest::addColumn<bool>("pressed"); // the look afterwards
        QTest::newRow("left held") << "pLi" << 0 << true;
        QTest::newRow("left released over it") << "pLi rLi" << 1 << false;
        QTest::newRow("left released elsewhere") << "pLi rLo" << 0 << false;
        QTest::newRow("left moved off and back") << "pLi mo mi rLi" << 1 << false;
        QTest::newRow("left moved off, released there") << "pLi mo rLo" << 0 << false;
        QTest::newRow("right released over it") << "pRi rRi" << 0 << false;
        QTest::newRow("right released elsewhere") << "pRi rRo" << 0 << true;
        QTest::newRow("middle released over it") << "pMi rMi" << 0 << false;
        QTest::newRow("middle released elsewhere") << "pMi rMo" << 0 << true;
        QTest::newRow("right elsewhere, then a left click") << "pRi rRo pLi rLi" << 1 << false;
        QTest::newRow("right elsewhere, then right over it") << "pRi rRo pRi rRi" << 0 << false;
        QTest::newRow("left double click") << "pLi rLi dLi rLi" << 1 << false;
        QTest::newRow("second press of a double click held") << "pLi rLi dLi" << 1 << true;
        QTest::newRow("right double click") << "pRi rRi dRi rRi" << 0 << false;
        QTest::newRow("right pressed during a left hold") << "pLi pRi rRi rLi" << 1 << false;
    }
    void pressAndRelease() {
        QFETCH(QString, script);
        QFETCH(int, commands);
        QFETCH(bool, pressed);
        PanelButton button(nullptr, QStringLiteral("Выход"));
        button.resize(97, 33);
        int runs = 0;
        QObject::connect(&button, &PanelButton::clicked, &button, [&] { ++runs; });
        QVERIFY(LooksReleased(button));
        Play(button, script);
        QCOMPARE(runs, commands);
        QVERIFY(pressed ? LooksPressed(button) : LooksReleased(button));
        QCOMPARE(button.bevelOuter(), BevelCut::Raised);
    }

    // The command runs before the released look: a dialog it opens comes up
    // over the pressed button, drawn so.
    void aDialogOpenedByTheCommandSeesThePressedLook() {
        ButtonWindow w;
        QColor fill;
        QColor innerBevel;
        QObject::connect(w.button, &PanelButton::clicked, w.button, [&] {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Error"),
                            QStringLiteral("Ошибка ввода"), QMessageBox::Ok);
            box.exec();
        });
        AnswerModal([&](QWidget* dialog) {
            fill = PixelAt(w.button, 90, 26);
            innerBevel = PixelAt(w.button, 1, 1);
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(w.button, Qt::LeftButton);
        QVERIFY(AllAnswered());
        COMPARE_COLOR(fill, ButtonPressed);
        COMPARE_COLOR(innerBevel, SystemColors::ButtonShadow);
        QVERIFY(LooksReleased(*w.button));
        COMPARE_COLOR(PixelAt(w.button, 90, 26), ButtonLilac);
        COMPARE_COLOR(PixelAt(w.button, 1, 1), ButtonLilac);
    }

    // A failing command is reported while the button looks pressed; the
    // released look follows and nothing escapes into the event loop.
    void aFailingCommandEndsInTheReleasedLook() {
        ButtonWindow w;
        QObject::connect(w.button, &PanelButton::clicked, w.button,
                         [] { throw std::runtime_error("Floating point division by zero"); });
        bool pressedDuringReport = false;
        QString message;
        AnswerModal([&](QWidget* dialog) {
            pressedDuringReport = LooksPressed(*w.button);
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                message = box->text();
            static_cast<QDialog*>(dialog)->reject();
        });
        QTest::mouseClick(w.button, Qt::LeftButton);
        QVERIFY(AllAnswered());
        QVERIFY(pressedDuringReport);
        QVERIFY2(message.startsWith(QStringLiteral("Floating point division by zero")),
                 qPrintable(message));
        QVERIFY(LooksReleased(*w.button));
    }

    void clickingTakesNoFocus() {
        ButtonWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QVERIFY(w.field->hasFocus());
        int runs = 0;
        QObject::connect(w.button, &PanelButton::clicked, w.button, [&] { ++runs; });
        QTest::mouseClick(w.button, Qt::LeftButton);
        QCOMPARE(runs, 1);
        QVERIFY(w.field->hasFocus());
    }

    // A push button named by its caption whose press action runs the command
    // through the fault boundary, right after the action has returned.
    void screenReadersCanPressIt() {
        ButtonWindow w;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.button);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::PushButton);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Рассчет"));
        QAccessibleActionInterface* actions = accessible->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        int runs = 0;
        QObject::connect(w.button, &PanelButton::clicked, w.button, [&] {
            if (++runs == 2)
                throw std::runtime_error("Stop!");
        });
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        AnswerModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(runs, 2);
        QTRY_VERIFY(AllAnswered());
        QVERIFY(LooksReleased(*w.button));
    }

    // The press action comes back before the dialog its command opens; the
    // dialog then comes up over the pressed button, as after a mouse click.
    void thePressActionReturnsBeforeItsDialogCloses() {
        ButtonWindow w;
        QObject::connect(w.button, &PanelButton::clicked, w.button, [] {
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                            QStringLiteral("Ошибка ввода"), QMessageBox::Ok);
            box.exec();
        });
        bool returned = false;
        bool returnedFirst = false;
        bool pressedUnderDialog = false;
        AnswerModal([&](QWidget* dialog) {
            returnedFirst = returned;
            pressedUnderDialog = LooksPressed(*w.button);
            static_cast<QDialog*>(dialog)->accept();
        });
        QAccessible::queryAccessibleInterface(w.button)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        returned = true;
        QVERIFY(LooksReleased(*w.button));
        QTRY_VERIFY(AllAnswered());
        QVERIFY(returnedFirst);
        QVERIFY(pressedUnderDialog);
        QVERIFY(LooksReleased(*w.button));
    }
};

QTEST_MAIN(PanelButtonTest)
#include "panel_button_test.moc"
