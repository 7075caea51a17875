// What users feel of the windows, in the offscreen platform: the latency of
// Calculate for five sectors, from the release of the mouse button over
// "Рассчет" to the result window shown and painted, against one 60 Hz frame;
// and the peak resident memory of the whole road (start-up, names, table,
// calculations, Exit) against a minimal Qt Widgets program with one window.
//   window_bench MINIMAL_WINDOW_PROGRAM

#include "program_driver.h"

#include "application.h"
#include "decimal_separator.h"
#include "gross_output_window.h"
#include "main_table_window.h"
#include "panel_button.h"
#include "start_up.h"
#include "string_grid.h"

#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <vector>

extern char** environ;

using namespace balance::ui;
using namespace balance::ui::test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kCalculations = 50;
constexpr double kFrameMs = 1000.0 / 60;

// Notes that a widget of one window was painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType() &&
            static_cast<QWidget*>(object)->window() == window_)
            painted = true;
        return false;
    }

private:
    QWidget* window_;
};

// Milliseconds from the release over "Рассчет" until the result window has
// been shown and painted.
double CalculateOnce() {
    PanelButton* button = Form1->Panel2;
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    PaintWatch watch(Form3);
    const Clock::time_point release = Clock::now();
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    while (!watch.painted)
        QCoreApplication::processEvents();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - release).count();
    Click(Form3->Panel3);
    Settle();
    return ms;
}

// The peak resident set of a program run to its end, in kilobytes.
long PeakOfProgram(const char* program) {
    pid_t pid = 0;
    char* const args[] = {const_cast<char*>(program), nullptr};
    if (posix_spawn(&pid, program, nullptr, nullptr, args, environ) != 0)
        return -1;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

long PeakOfThisProgram() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_bench MINIMAL_WINDOW_PROGRAM\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // First, while this process is small: Linux hands a process's peak on to
    // the program it starts.
    const long baseline = PeakOfProgram(argv[1]);
    // The program reads a task file from its one argument: it is given none.
    int programArgc = 1;
    Application app(programArgc, argv);
    PrepareApplication(app);
    StartProgram(QStringLiteral("5"), std::chrono::milliseconds{200});
    EnterNames({"Промышленность", "Сельское хозяйство", "Транспорт", "Связь", "Торговля"});
    const char* const table[5][6] = {{"0.12", "0.3", "0", "0.05", "0.1", "150"},
                                     {"0.02", "0.1", "0.2", "0.3", "0", "275.5"},
                                     {"0.25", "0", "0.05", "0.1", "0.2", "80"},
                                     {"0", "0.15", "0.3", "0.02", "0.1", "1200"},
                                     {"0.1", "0.2", "0.1", "0", "0.3", "42.25"}};
    const QString separator = QString::fromUcs4(std::u32string(1, DecimalSeparator()).data(), 1);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 6; ++col)
            TypeIntoCell(Form1->StringGrid1, col, row,
                         QString::fromLatin1(table[row][col]).replace(u'.', separator));
    std::vector<double> ms;
    for (int i = 0; i < kCalculations; ++i)
        ms.push_back(CalculateOnce());
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    Click(Form1->Panel3); // "Выход"
    Settle();
    const long peak = PeakOfThisProgram();
    std::printf("Calculate, n=5, release to result shown: median %.2f ms, first %.2f ms, slowest "
                "%.2f ms; %.2f of a 60 Hz frame (target 1)\n",
                median, first, ms.back(), median / kFrameMs);
    std::printf("peak resident memory through the road: %ld KiB, minimal Qt window %ld KiB, "
                "ratio %.2f (target 1.3)\n",
                peak, baseline, double(peak) / double(baseline));
    return 0;
}
