// One contained, measured run of a solution for the stress engine, through
// the one interface the engine needs: set up once per worker (Runner), then
// run(argv, fds, limits) per run, which costs little more than the spawn.
// The run is a session and process group of its own (no controlling
// terminal), dies with the engine, and everything left in its group is
// killed when it ends. Limits: wall clock (waited on a pidfd), CPU and
// stack, address space and output size by rlimits, resident memory by
// sampling while it runs and by the peak at the end.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

namespace engine {

struct Limits {
    double wall_s = 0, cpu_s = 0;                   // 0: none
    double mem_mib = 0, space_mib = 0, stack_mib = 0;  // 0: none
    long long output_bytes = 0;                     // each of stdout and stderr; 0: none
};

enum class Status { exit, signal, exec };

struct Outcome {
    Status status = Status::exit;
    int code = 0;                // exit status, signal number or errno
    const char* limit = "none";  // wall, cpu, memory, output: the limit that ended it
    double wall = 0, cpu = 0;
    long peak_kib = 0;

    // Whatever the workbench counts as a crash: any limit, or no clean exit.
    bool crashed(const Limits& l) const {
        return status != Status::exit || code != 0 || limit[0] != 'n' || (l.cpu_s > 0 && cpu > l.cpu_s) ||
               (l.mem_mib > 0 && static_cast<double>(peak_kib) > l.mem_mib * 1024);
    }
};

inline double monotonic() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class Runner {
public:
    Runner() : page_kib_(sysconf(_SC_PAGESIZE) / 1024) {}

    // pid of the run going on, for a signal handler that must end it.
    static inline volatile pid_t current = 0;

    Outcome run(char* const argv[], int in, int out, int err, const Limits& l) {
        Outcome o;
        int exec_pipe[2];
        if (pipe2(exec_pipe, O_CLOEXEC) != 0) return failed(o, errno);
        const double start = monotonic();
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid < 0) {
            close(exec_pipe[0]);
            close(exec_pipe[1]);
            return failed(o, errno);
        }
        if (pid == 0) child(argv, in, out, err, l, exec_pipe[1], parent);
        current = pid;
        close(exec_pipe[1]);
        const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
        int status = 0;
        rusage ru{};
        long sampled = 0;
        for (;;) {
            const double t = monotonic() - start;
            if (l.wall_s > 0 && t >= l.wall_s) {
                o.limit = "wall";
                break;
            }
            if (t > 0.02) {  // a short run needs no sampling
                const auto [rss, cpu] = stat_of(pid);
                sampled = std::max(sampled, rss);
                if (l.mem_mib > 0 && static_cast<double>(rss) > l.mem_mib * 1024) {
                    o.limit = "memory";
                    break;
                }
                if (l.cpu_s > 0 && cpu > l.cpu_s) {
                    o.limit = "cpu";
                    break;
                }
            }
            double wait_s = t < 0.02 ? 0.02 - t : 0.01;
            if (l.wall_s > 0) wait_s = std::min(wait_s, l.wall_s - t);
            pollfd p{pidfd, POLLIN, 0};
            if (pidfd < 0) {
                usleep(1000);
            } else if (poll(&p, 1, std::max(1, static_cast<int>(std::ceil(wait_s * 1000)))) < 0 && errno != EINTR) {
                usleep(1000);
            }
            if (wait4(pid, &status, WNOHANG, &ru) == pid) {
                o.wall = monotonic() - start;
                finish(o, pid, status, ru, sampled, exec_pipe[0], pidfd, l, out);
                return o;
            }
        }
        kill(-pid, SIGKILL);
        kill(pid, SIGKILL);
        while (wait4(pid, &status, 0, &ru) < 0 && errno == EINTR) {
        }
        o.wall = monotonic() - start;
        finish(o, pid, status, ru, sampled, exec_pipe[0], pidfd, l, out);
        return o;
    }

private:
    long page_kib_;

    static Outcome& failed(Outcome& o, int e) {
        o.status = Status::exec;
        o.code = e;
        return o;
    }

    static void set_limit(int what, rlim_t v) {
        rlimit lim{};
        getrlimit(what, &lim);
        if (lim.rlim_max != RLIM_INFINITY) v = std::min(v, lim.rlim_max);
        lim.rlim_cur = lim.rlim_max = v;
        setrlimit(what, &lim);
    }

    [[noreturn]] static void child(char* const argv[], int in, int out, int err, const Limits& l, int exec_pipe,
                                   pid_t parent) {
        setsid();
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);  // the engine is already gone
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig : {SIGPIPE, SIGXFSZ, SIGXCPU, SIGCHLD, SIGINT, SIGTERM, SIGHUP}) signal(sig, SIG_DFL);
        set_limit(RLIMIT_CORE, 0);
        auto bytes = [](double mib) { return static_cast<rlim_t>(mib * 1048576.0); };
        if (l.stack_mib > 0) set_limit(RLIMIT_STACK, bytes(l.stack_mib));
        if (l.space_mib > 0) set_limit(RLIMIT_AS, bytes(l.space_mib));
        if (l.output_bytes > 0) set_limit(RLIMIT_FSIZE, static_cast<rlim_t>(l.output_bytes));
        if (l.cpu_s > 0) set_limit(RLIMIT_CPU, static_cast<rlim_t>(std::ceil(l.cpu_s)) + 1);  // a backstop
        execvp(argv[0], argv);
        const int e = errno;
        [[maybe_unused]] const ssize_t w = write(exec_pipe, &e, sizeof e);
        _exit(127);
    }

    // Resident KiB and CPU seconds of a live process, from /proc/PID/stat.
    std::pair<long, double> stat_of(pid_t pid) const {
        char path[64], buf[1024];
        std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
        const int fd = open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return {0, 0};
        const ssize_t got = read(fd, buf, sizeof buf - 1);
        close(fd);
        if (got <= 0) return {0, 0};
        buf[got] = '\0';
        const char* p = std::strrchr(buf, ')');
        unsigned long ut = 0, st = 0;
        long rss = 0;
        if (p == nullptr ||
            std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu %*d %*d %*d %*d %*d %*d %*u %*u %ld",
                        &ut, &st, &rss) != 3)
            return {0, 0};
        return {rss * page_kib_, static_cast<double>(ut + st) / static_cast<double>(sysconf(_SC_CLK_TCK))};
    }

    static void finish(Outcome& o, pid_t pid, int status, const rusage& ru, long sampled, int exec_read, int pidfd,
                       const Limits& l, int out) {
        kill(-pid, SIGKILL);  // whatever it left in its group
        current = 0;
        if (pidfd >= 0) close(pidfd);
        o.cpu = static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
                static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
        o.peak_kib = std::max(ru.ru_maxrss, sampled);
        int e = 0;
        const bool exec_failed = read(exec_read, &e, sizeof e) == static_cast<ssize_t>(sizeof e);
        close(exec_read);
        if (exec_failed) {
            o.status = Status::exec;
            o.code = e;
        } else if (WIFSIGNALED(status)) {
            o.status = Status::signal;
            o.code = WTERMSIG(status);
        } else {
            o.status = Status::exit;
            o.code = WEXITSTATUS(status);
        }
        if (o.limit[0] != 'n') return;
        struct stat st {};
        if (o.status == Status::signal && o.code == SIGXCPU) o.limit = "cpu";
        else if (o.status == Status::signal && o.code == SIGXFSZ) o.limit = "output";
        else if (l.output_bytes > 0 && fstat(out, &st) == 0 && st.st_size >= l.output_bytes) o.limit = "output";
    }
};

}  // namespace engine
