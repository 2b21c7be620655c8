// Starts a program on the X display in $DISPLAY and reports, as one line of key=value
// pairs, how long it took to map its first top-level window (and the CPU it used until
// then), its peak resident memory
// after it settled, and the CPU it (and optionally the X server) used while idle.
//
// Usage: firstmap SETTLE_MS IDLE_MS SERVER_PID -- PROGRAM [ARGS...]
//   SETTLE_MS  time to let the program settle after its window is mapped
//   IDLE_MS    length of the idle window in which CPU is counted (0: skip)
//   SERVER_PID the X server's process, whose CPU is counted alongside (0: none)
//
// The window is noticed by its MapNotify event on the root window, so the start-up figure
// has no polling step at all.
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU time a process has run, in nanoseconds, summed over its threads (schedstat counts
// exactly, where the tick counts of /proc/PID/stat step in 10 ms).
long long cpuNanoseconds(pid_t pid)
{
    if (pid <= 0)
        return 0;
    long long total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *dir = opendir(tasks.c_str())) {
        while (const dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
            long long onCpu = 0;
            if (schedstat >> onCpu)
                total += onCpu;
        }
        closedir(dir);
    }
    return total;
}

// VmHWM: the highest resident set size the process has had, in KiB.
long long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atoll(line.c_str() + 6);
    return -1;
}

bool waitForMap(Display *display, int timeoutMs, pid_t child)
{
    const auto start = Clock::now();
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify)
                return true;
        }
        if (waitpid(child, nullptr, WNOHANG) == child)
            return false;
        const int left = timeoutMs - int(msSince(start));
        if (left <= 0)
            return false;
        poll(&fd, 1, left < 20 ? left : 20);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 6 || std::strcmp(argv[4], "--") != 0) {
        std::fprintf(stderr, "usage: %s SETTLE_MS IDLE_MS SERVER_PID -- PROGRAM [ARGS...]\n",
                     argv[0]);
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    const int idleMs = std::atoi(argv[2]);
    const pid_t server = std::atoi(argv[3]);

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "firstmap: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[5], argv + 5);
        std::_Exit(127);
    }
    if (!waitForMap(display, 20000, child)) {
        std::fprintf(stderr, "firstmap: %s mapped no window\n", argv[5]);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    }
    const double startupMs = msSince(start);
    // The CPU the program spent before its window appeared: less sensitive than the wall
    // time to whatever else the machine is doing.
    const double startupCpuMs = cpuNanoseconds(child) / 1e6;

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long long peakKiB = peakResidentKiB(child);

    const long long clientBefore = cpuNanoseconds(child);
    const long long serverBefore = cpuNanoseconds(server);
    const auto idleStart = Clock::now();
    if (idleMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(idleMs));
    const double idleMinutes = msSince(idleStart) / 60000.0;
    const double clientMsPerMin =
        idleMs > 0 ? (cpuNanoseconds(child) - clientBefore) / 1e6 / idleMinutes : 0;
    const double serverMsPerMin =
        idleMs > 0 ? (cpuNanoseconds(server) - serverBefore) / 1e6 / idleMinutes : 0;

    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("startup_ms=%.1f startup_cpu_ms=%.1f peak_kib=%lld cpu_ms_per_min=%.1f "
                "xserver_ms_per_min=%.1f\n",
                startupMs, startupCpuMs, peakKiB, clientMsPerMin, serverMsPerMin);
    return 0;
}
