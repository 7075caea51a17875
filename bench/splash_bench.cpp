// The program's CPU time (user and system, all threads) while its splash shows,
// against the wall time it was measured over: the real program started in the
// offscreen platform, measured from 1 s to 4.5 s after its start, well inside
// the 5-second splash, then ended.
//   splash_bench PROGRAM

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds on a CPU, summed over the process's threads (the first field of
// each thread's schedstat).
long long CpuNanoseconds(pid_t pid) {
    long long total = 0;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long ns = 0;
        if (schedstat >> ns)
            total += ns;
    }
    return total;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: splash_bench PROGRAM\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    pid_t pid = 0;
    char* const args[] = {argv[1], nullptr};
    if (posix_spawn(&pid, argv[1], nullptr, nullptr, args, environ) != 0) {
        std::perror("splash_bench");
        return 1;
    }
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_until(start + std::chrono::milliseconds(1000));
    const long long cpuBefore = CpuNanoseconds(pid);
    const Clock::time_point from = Clock::now();
    std::this_thread::sleep_until(start + std::chrono::milliseconds(4500));
    const long long cpuAfter = CpuNanoseconds(pid);
    const Clock::time_point to = Clock::now();
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    const double cpuMs = double(cpuAfter - cpuBefore) / 1e6;
    const double wallMs = std::chrono::duration<double, std::milli>(to - from).count();
    std::printf("CPU during the splash: %.1f ms in %.0f ms of wall time, %.2f %% (target 2 %%)\n",
                cpuMs, wallMs, 100 * cpuMs / wallMs);
    return 0;
}
