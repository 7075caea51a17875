// The CPU the program uses while the user does nothing, with a megabyte pasted
// into a name field and into the open editor of a cell of the data table, in
// the offscreen platform: the process's CPU time (all threads) against the
// wall time of an idle event loop. Beside each figure the same with an empty
// field, and with the caret forced to blink as other fields' carets do (the
// cost that the steady caret of long texts saves). Then the resident memory the
// megabyte in the editor added against the size of its text.

#include "program_driver.h"

#include "application.h"
#include "main_table_window.h"
#include "sector_names_window.h"
#include "start_up.h"
#include "steady_caret.h"
#include "string_grid.h"

#include <QClipboard>
#include <QEventLoop>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

using namespace balance::ui;
using namespace balance::ui::test;

namespace {

constexpr int kMegabyte = 1 << 20;
constexpr int kIdleMs = 3000;
constexpr int kSettleMs = 1500;

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void RunEventLoop(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Per cent of one core used while the event loop runs with nothing to do, once
// the work of the last change (its repaint) is done.
double IdleCpu() {
    RunEventLoop(kSettleMs);
    const double before = CpuSeconds();
    RunEventLoop(kIdleMs);
    return 100 * (CpuSeconds() - before) / (kIdleMs / 1000.0);
}

// Idle with the caret blinking at the desktop's rate whatever the text.
double IdleCpuBlinking(int desktopFlashTime) {
    QApplication::setCursorFlashTime(desktopFlashTime);
    const double cpu = IdleCpu();
    QApplication::setCursorFlashTime(0);
    return cpu;
}

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key)
        if (key == "VmRSS:" && status >> value)
            return value;
    return -1;
}

void Paste(QWidget* widget, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
}

void Report(const char* where, double empty, double megabyte, double blinking) {
    std::printf("idle CPU, %s: empty %.2f %%, a megabyte %.2f %% of a core (target 1 %%); "
                "with the caret blinking %.1f %%\n",
                where, empty, megabyte, blinking);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    PrepareApplication(app);
    const int desktopFlashTime = QApplication::cursorFlashTime();
    const QString megabyte(kMegabyte, u'Ж');
    StartProgram(QStringLiteral("2"), std::chrono::milliseconds{200});

    QLineEdit* name = Form2->NameField(1);
    name->setFocus();
    const double nameEmpty = IdleCpu();
    Paste(name, megabyte);
    const double nameFull = IdleCpu();
    const double nameBlinking = IdleCpuBlinking(desktopFlashTime);
    name->clear();
    EnterNames({QStringLiteral("A"), QStringLiteral("B")});

    TypeIntoCell(Form1->StringGrid1, 0, 0, QStringLiteral("9")); // opens the editor
    QWidget* editor = QApplication::focusWidget();
    const double cellEmpty = IdleCpu();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    const long before = ResidentKiB();
    Paste(editor, megabyte);
    const double cellFull = IdleCpu();
    const long added = ResidentKiB() - before;
    const double cellBlinking = IdleCpuBlinking(desktopFlashTime);

    Report("a name field", nameEmpty, nameFull, nameBlinking);
    Report("the open editor of a cell", cellEmpty, cellFull, cellBlinking);
    const double textKiB = double(megabyte.size()) * sizeof(QChar) / 1024;
    std::printf("resident memory the megabyte added in the editor: %ld KiB, %.1f times its "
                "%.0f KiB of text\n",
                added, double(added) / textKiB, textKiB);
    Click(Form1->Panel3); // "Выход"
    Settle();
    return 0;
}
