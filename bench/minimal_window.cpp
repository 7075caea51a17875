// The baseline of the memory figure: the smallest Qt Widgets program with one
// window, shown and painted, then ended.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(536, 243);
    window.show();
    QTimer::singleShot(200, &app, &QApplication::quit);
    return app.exec();
}
