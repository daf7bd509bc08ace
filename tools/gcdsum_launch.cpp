// Runs one program contained and measures it: the one launcher of the
// workbench and the benchmarks.
//
//   gcdsum_launch [--in FILE] [--out FILE] [--err FILE] [--wall S] [--cpu S]
//                 [--mem MIB] [--space MIB] [--stack MIB] [--output BYTES]
//                 [--report FILE] -- PROGRAM [ARG...]
//
// Writes one line of key=value words to the report (default: standard
// output): status (exit, signal or exec), code, wall and cpu seconds,
// peak_kib, and limit: none, wall, cpu, memory or output, the first limit
// that ended the run. Measured from this small process rather than from a
// large parent, since a child's peak resident size starts from its parent's
// at fork. The program runs in a process group of its own; when it ends or
// breaks a limit, the whole group is killed, and so is every descendant
// that left the group (this process is their subreaper).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

[[noreturn]] void usage(const std::string& what) {
    std::fprintf(stderr, "gcdsum_launch: %s\n", what.c_str());
    std::exit(2);
}

struct Options {
    const char* in = nullptr;
    const char* out = nullptr;
    const char* err = nullptr;
    const char* report = nullptr;
    double wall = 0, cpu = 0;  // seconds; 0: none
    double mem = 0, space = 0, stack = 0;  // MiB; 0: none
    long long output = 0;  // bytes; 0: none
    char** argv = nullptr;
};

double number(const char* name, const char* text) {
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(v) || v < 0)
        usage(std::string(name) + " takes a non-negative number, not \"" + text + "\"");
    return v;
}

Options parse(int argc, char** argv) {
    Options o;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (i + 1 >= argc) usage(a + " needs a value");
        const char* v = argv[++i];
        if (a == "--in") o.in = v;
        else if (a == "--out") o.out = v;
        else if (a == "--err") o.err = v;
        else if (a == "--report") o.report = v;
        else if (a == "--wall") o.wall = number("--wall", v);
        else if (a == "--cpu") o.cpu = number("--cpu", v);
        else if (a == "--mem") o.mem = number("--mem", v);
        else if (a == "--space") o.space = number("--space", v);
        else if (a == "--stack") o.stack = number("--stack", v);
        else if (a == "--output") o.output = static_cast<long long>(number("--output", v));
        else usage("unknown option \"" + a + "\"");
    }
    if (i >= argc) usage("usage: gcdsum_launch [OPTION VALUE...] -- PROGRAM [ARG...]");
    o.argv = argv + i;
    return o;
}

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const long page_kib = sysconf(_SC_PAGESIZE) / 1024;
const double tick_s = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));

// The fields of /proc/PID/stat that matter here.
struct Stat {
    bool ok = false;
    pid_t ppid = 0, pgrp = 0;
    double cpu = 0;  // own and waited-for children, seconds
    long rss_kib = 0;
};

Stat read_stat(pid_t pid) {
    Stat s;
    char path[64], buf[1024];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return s;
    const ssize_t got = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (got <= 0) return s;
    buf[got] = '\0';
    const char* p = std::strrchr(buf, ')');  // the command name may hold blanks
    if (p == nullptr) return s;
    char state = 0;
    int ppid = 0, pgrp = 0;
    unsigned long ut = 0, st = 0;
    long cut = 0, cst = 0, rss = 0;
    if (std::sscanf(p + 2, "%c %d %d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu %ld %ld %*d %*d %*d %*d %*u %*u %ld",
                    &state, &ppid, &pgrp, &ut, &st, &cut, &cst, &rss) != 8)
        return s;
    s.ok = true;
    s.ppid = ppid;
    s.pgrp = pgrp;
    s.cpu = static_cast<double>(ut + st + static_cast<unsigned long>(cut + cst)) * tick_s;
    s.rss_kib = rss * page_kib;
    return s;
}

template <class F>
void each_process(F&& f) {
    DIR* d = opendir("/proc");
    if (d == nullptr) return;
    while (dirent* e = readdir(d)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        if (end != e->d_name && *end == '\0') f(static_cast<pid_t>(pid));
    }
    closedir(d);
}

// Resident size and CPU time of the whole process group.
void group_usage(pid_t group, long& rss_kib, double& cpu) {
    rss_kib = 0;
    cpu = 0;
    each_process([&](pid_t pid) {
        const Stat s = read_stat(pid);
        if (s.ok && s.pgrp == group) {
            rss_kib += s.rss_kib;
            cpu += s.cpu;
        }
    });
}

void set_limit(int what, rlim_t soft, rlim_t hard) {
    rlimit lim{};
    getrlimit(what, &lim);
    if (lim.rlim_max != RLIM_INFINITY) {
        soft = std::min(soft, lim.rlim_max);
        hard = std::min(hard, lim.rlim_max);
    }
    lim.rlim_cur = soft;
    lim.rlim_max = hard;
    setrlimit(what, &lim);
}

int open_or_die(const char* path, int flags) {
    const int fd = open(path, flags | O_CLOEXEC, 0644);
    if (fd < 0) usage(std::string("cannot open ") + path + ": " + std::strerror(errno));
    return fd;
}

[[noreturn]] void child(const Options& o, int in, int out, int err, int exec_pipe) {
    setpgid(0, 0);
    if (in >= 0) dup2(in, 0);
    if (out >= 0) dup2(out, 1);
    if (err >= 0) dup2(err, 2);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int sig : {SIGPIPE, SIGXFSZ, SIGXCPU, SIGCHLD}) signal(sig, SIG_DFL);
    set_limit(RLIMIT_CORE, 0, 0);
    auto bytes = [](double mib) { return static_cast<rlim_t>(mib * 1048576.0); };
    if (o.stack > 0) set_limit(RLIMIT_STACK, bytes(o.stack), bytes(o.stack));
    if (o.space > 0) set_limit(RLIMIT_AS, bytes(o.space), bytes(o.space));
    if (o.output > 0) set_limit(RLIMIT_FSIZE, static_cast<rlim_t>(o.output), static_cast<rlim_t>(o.output));
    if (o.cpu > 0) {
        // Per process, a backstop for the group's limit watched by the parent.
        const auto s = static_cast<rlim_t>(std::ceil(o.cpu)) + 1;
        set_limit(RLIMIT_CPU, s, s + 1);
    }
    execvp(o.argv[0], o.argv);
    const int e = errno;
    [[maybe_unused]] ssize_t w = write(exec_pipe, &e, sizeof e);
    _exit(127);
}

// Kills the group and every descendant that left it, and reaps them all,
// adding their usage to *cpu and *peak.
// The program has been reaped, so every descendant still there is a child of
// this process or below one: no children left means nothing is left.
void clean_up(pid_t group, double& cpu, long& peak) {
    kill(-group, SIGKILL);
    const pid_t self = getpid();
    for (;;) {
        int status = 0;
        rusage ru{};
        const pid_t r = wait4(-1, &status, WNOHANG, &ru);
        if (r < 0 && errno == ECHILD) return;
        if (r > 0) {
            cpu += static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                   static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
            peak = std::max(peak, ru.ru_maxrss);
            continue;
        }
        each_process([&](pid_t pid) {
            const Stat s = read_stat(pid);
            if (s.ok && (s.ppid == self || s.pgrp == group)) kill(pid, SIGKILL);
        });
        usleep(1000);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    const int in = o.in ? open_or_die(o.in, O_RDONLY) : -1;
    const int out = o.out ? open_or_die(o.out, O_WRONLY | O_CREAT | O_TRUNC) : -1;
    const int err = o.err ? open_or_die(o.err, O_WRONLY | O_CREAT | O_TRUNC) : -1;
    FILE* report = o.report ? std::fopen(o.report, "w") : stdout;
    if (report == nullptr) usage(std::string("cannot write the report ") + o.report + ": " + std::strerror(errno));
    int exec_pipe[2];
    if (pipe2(exec_pipe, O_CLOEXEC) != 0) usage("pipe failed");
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    // SIGCHLD is taken by sigtimedwait, so the loop wakes as soon as the
    // program ends; so are the signals that end this process, so that the
    // program (in a group of its own, which a terminal's ^C does not reach)
    // goes with it.
    sigset_t waited;
    sigemptyset(&waited);
    for (int sig : {SIGCHLD, SIGINT, SIGTERM, SIGHUP}) sigaddset(&waited, sig);
    sigprocmask(SIG_BLOCK, &waited, nullptr);

    const double start = now();
    const pid_t pid = fork();
    if (pid < 0) usage(std::string("fork failed: ") + std::strerror(errno));
    if (pid == 0) child(o, in, out, err, exec_pipe[1]);
    setpgid(pid, pid);
    close(exec_pipe[1]);

    std::string limit = "none";
    int status = 0;
    rusage ru{};
    long group_peak = 0;
    double group_cpu = 0, next_scan = start + 0.05;  // a short run needs no scan
    for (;;) {
        const pid_t r = wait4(pid, &status, WNOHANG, &ru);
        if (r == pid) break;
        const double t = now();
        if (o.wall > 0 && t - start > o.wall) {
            limit = "wall";
        } else {
            // The program itself every tick; its whole group now and then,
            // since a scan of /proc costs about a millisecond.
            const Stat s = read_stat(pid);
            long rss = s.ok ? s.rss_kib : 0;
            double cpu = s.ok ? s.cpu : 0;
            if (t >= next_scan) {
                long group_rss = 0;
                group_usage(pid, group_rss, group_cpu);
                next_scan = t + 0.1;
                rss = std::max(rss, group_rss);
            }
            cpu = std::max(cpu, group_cpu);
            group_peak = std::max(group_peak, rss);
            if (o.mem > 0 && rss > static_cast<long>(o.mem * 1024)) limit = "memory";
            else if (o.cpu > 0 && cpu > o.cpu) limit = "cpu";
        }
        if (limit != "none") {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            while (wait4(pid, &status, 0, &ru) < 0 && errno == EINTR) {
            }
            break;
        }
        const timespec wait{0, t - start < 0.05 ? 2000000 : 10000000};
        const int sig = sigtimedwait(&waited, nullptr, &wait);
        if (sig > 0 && sig != SIGCHLD) {
            double unused_cpu = 0;
            long unused_peak = 0;
            clean_up(pid, unused_cpu, unused_peak);
            signal(sig, SIG_DFL);
            sigprocmask(SIG_UNBLOCK, &waited, nullptr);
            raise(sig);
            return 128 + sig;
        }
    }
    const double wall = now() - start;
    double cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                 static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
    long peak = std::max(ru.ru_maxrss, group_peak);
    clean_up(pid, cpu, peak);

    int exec_errno = 0;
    const bool exec_failed = read(exec_pipe[0], &exec_errno, sizeof exec_errno) == sizeof exec_errno;
    if (limit == "none") {
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) limit = "cpu";
        else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) limit = "output";
        else if (o.cpu > 0 && cpu > o.cpu) limit = "cpu";
        else if (o.mem > 0 && peak > static_cast<long>(o.mem * 1024)) limit = "memory";
        else if (o.output > 0 && out >= 0) {
            struct stat st {};
            if (fstat(out, &st) == 0 && st.st_size >= o.output) limit = "output";
        }
    }
    if (exec_failed)
        std::fprintf(report, "status=exec code=%d error=%s", exec_errno, strerrorname_np(exec_errno));
    else if (WIFSIGNALED(status))
        std::fprintf(report, "status=signal code=%d", WTERMSIG(status));
    else
        std::fprintf(report, "status=exit code=%d", WEXITSTATUS(status));
    std::fprintf(report, " wall=%.6f cpu=%.6f peak_kib=%ld limit=%s\n", wall, cpu, peak, limit.c_str());
    return std::fclose(report) == 0 ? 0 : 2;
}
