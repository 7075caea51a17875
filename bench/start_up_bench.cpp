// The time from a program's start to its splash painted on the screen, against
// the same for a minimal Qt window with the same picture, side by side under
// one X server: the programs are started in turns, and each is taken as
// painted once rows of the picture show on the screen where the splash lies
// (598 x 351 pixels in the middle). Each is then ended.
//   start_up_bench PROGRAM MINIMAL_PICTURE_WINDOW PICTURE [ROUNDS]

#include <QColor>
#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 598;
constexpr int kHeight = 351;
constexpr int kRows[] = {12, kHeight / 2, kHeight - 12};

class PictureWatch {
public:
    PictureWatch(Display* display, const QImage& picture)
        : display_(display), picture_(picture.convertToFormat(QImage::Format_RGB32)),
          left_((DisplayWidth(display, DefaultScreen(display)) - kWidth) / 2),
          top_((DisplayHeight(display, DefaultScreen(display)) - kHeight) / 2) {}

    // Every eighth pixel of each row matches the picture's, within a step of
    // colour depth.
    bool ShowsPicture() const {
        for (const int row : kRows) {
            XImage* image = XGetImage(display_, DefaultRootWindow(display_), left_, top_ + row,
                                      kWidth, 1, AllPlanes, ZPixmap);
            bool same = image != nullptr;
            for (int x = 4; same && x < kWidth; x += 8) {
                const QColor shown = QColor::fromRgb(static_cast<QRgb>(XGetPixel(image, x, 0)));
                const QColor drawn = picture_.pixelColor(x, row);
                same = std::abs(shown.red() - drawn.red()) <= 8 &&
                       std::abs(shown.green() - drawn.green()) <= 8 &&
                       std::abs(shown.blue() - drawn.blue()) <= 8;
            }
            if (image)
                XDestroyImage(image);
            if (!same)
                return false;
        }
        return true;
    }

private:
    Display* display_;
    QImage picture_;
    int left_;
    int top_;
};

// Milliseconds from the start of the program to the picture on the screen,
// or a negative number when it does not come within 30 s.
double TimeToPicture(const PictureWatch& screen, std::vector<char*> args) {
    for (int wait = 0; screen.ShowsPicture() && wait < 5000; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the last one's picture
    args.push_back(nullptr);
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    double ms = -1;
    while (Clock::now() - start < std::chrono::seconds(30)) {
        if (screen.ShowsPicture()) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return ms;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Fastest(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr,
                     "usage: start_up_bench PROGRAM MINIMAL_PICTURE_WINDOW PICTURE [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc == 5 ? std::atoi(argv[4]) : 15;
    const QImage picture(QString::fromLocal8Bit(argv[3]));
    Display* display = XOpenDisplay(nullptr);
    if (picture.isNull() || display == nullptr || rounds < 1) {
        std::fprintf(stderr, "start_up_bench: no picture, no X display or no rounds\n");
        return 2;
    }
    const PictureWatch watch(display, picture);
    const std::vector<char*> programArgs{argv[1]};
    const std::vector<char*> minimalArgs{argv[2], argv[3]};
    TimeToPicture(watch, programArgs); // the first start of each fills the caches
    TimeToPicture(watch, minimalArgs);
    std::vector<double> programMs, minimalMs;
    for (int round = 0; round < rounds; ++round) {
        programMs.push_back(TimeToPicture(watch, programArgs));
        minimalMs.push_back(TimeToPicture(watch, minimalArgs));
    }
    XCloseDisplay(display);
    if (Fastest(programMs) < 0 || Fastest(minimalMs) < 0) {
        std::fprintf(stderr, "start_up_bench: a picture did not come within 30 s\n");
        return 1;
    }
    // The fastest of each is the least disturbed on a shared machine.
    const double program = Fastest(programMs), baseline = Fastest(minimalMs);
    std::printf("start to the splash painted (X server): fastest %.1f ms (median %.1f), minimal Qt "
                "window with the picture %.1f ms (median %.1f), ratio %.2f (target 1.2)\n",
                program, Median(programMs), baseline, Median(minimalMs), program / baseline);
    return 0;
}
