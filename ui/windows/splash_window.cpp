#include "splash_window.h"

#include "classic_look.h"

#include "picture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace balance::ui {

namespace {

// The splash picture, read from the resources each time it is painted. The
// window's backing store holds what is on the screen; the picture itself,
// some 850 KB decoded, would otherwise stay beside it for the whole start-up
// for a repaint that rarely comes.
class SplashPicture : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawImage(0, 0, ReadPicture(QStringLiteral(":/splash.bmp"), "bmp"));
    }
};

} // namespace

TForm5* Form5 = nullptr;

TForm5::TForm5(std::chrono::milliseconds interval)
    : Form(QStringLiteral("Form5"), {598, 351}, SansSerifFont(11)),
      Image1(new SplashPicture(Client())), Timer1(new QTimer(this)) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    Image1->setGeometry(0, 0, 601, 353);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Timer1->setTimerType(Qt::PreciseTimer); // to the millisecond, not within 5 %
    connect(Timer1, &QTimer::timeout, this, Handler(&TForm5::Timer1Timer));
    Timer1->start(interval);
    // Screen readers announce the program, not the window's design name.
    setAccessibleName(QCoreApplication::applicationName());
}

void TForm5::Timer1Timer() { Timer1->stop(); }

} // namespace balance::ui
