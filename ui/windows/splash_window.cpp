#include "splash_window.h"

#include "classic_look.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

namespace balance::ui {

TForm5* Form5 = nullptr;

TForm5::TForm5(std::chrono::milliseconds interval)
    : Form(QStringLiteral("Form5"), {598, 351}, SansSerifFont(11)), Image1(new QLabel(Client())),
      Timer1(new QTimer(this)) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    Image1->setGeometry(0, 0, 601, 353);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // From an image: a picture loaded as a pixmap by name would stay in the
    // pixmap cache, some 850 KB, long after the splash has gone.
    Image1->setPixmap(QPixmap::fromImage(QImage(QStringLiteral(":/splash.bmp"))));
    Timer1->setTimerType(Qt::PreciseTimer); // to the millisecond, not within 5 %
    connect(Timer1, &QTimer::timeout, this, Handler(&TForm5::Timer1Timer));
    Timer1->start(interval);
    // Screen readers announce the program, not the window's design name.
    setAccessibleName(QCoreApplication::applicationName());
}

void TForm5::Timer1Timer() { Timer1->stop(); }

} // namespace balance::ui
