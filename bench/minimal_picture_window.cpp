// The baseline of the start-up figure: the smallest Qt Widgets program that
// shows one picture the way the splash does, frameless and in the middle of
// the screen, until it is ended.
//   minimal_picture_window PICTURE
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QLabel picture;
    picture.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    picture.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    picture.setFixedSize(598, 351); // the splash window's client area
    const QRect screen = picture.screen()->geometry();
    picture.move(screen.left() + (screen.width() - 598) / 2,
                 screen.top() + (screen.height() - 351) / 2);
    picture.show();
    return app.exec();
}
