// Runs one program contained and measures it: the one launcher of the
// workbench and the benchmarks.
//
//   gcdsum_launch [--in FILE] [--out FILE] [--err FILE] [--wall S] [--cpu S]
//                 [--mem MIB] [--space MIB] [--stack MIB] [--output BYTES]
//                 [--report FILE] -- PROGRAM [ARG...]
//
// Writes one line of key=value words to the report (default: standard
// output): status (exit, signal or exec), code, wall and cpu seconds,
// peak_kib, limit: none, wall, cpu, memory or output, the limit on which
// the run was killed (none when nothing killed it), and containment, what
// held the run (tools/contain/contain.h: pidns or pgroup, then userns,
// netns, cgroup). CPU and memory count every process of the run; nothing
// of it outlives the report. This process dies with its parent.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "contain.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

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

int open_or_die(const char* path, int flags) {
    const int fd = open(path, flags | O_CLOEXEC, 0644);
    if (fd < 0) usage(std::string("cannot open ") + path + ": " + std::strerror(errno));
    return fd;
}

}  // namespace

int main(int argc, char** argv) {
    // A launcher whose caller is gone must not keep a run going.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) return 2;
    const Options o = parse(argc, argv);
    const int in = o.in ? open_or_die(o.in, O_RDONLY) : -1;
    const int out = o.out ? open_or_die(o.out, O_WRONLY | O_CREAT | O_TRUNC) : -1;
    const int err = o.err ? open_or_die(o.err, O_WRONLY | O_CREAT | O_TRUNC) : -1;
    FILE* report = o.report ? std::fopen(o.report, "we") : stdout;
    if (report == nullptr) usage(std::string("cannot write the report ") + o.report + ": " + std::strerror(errno));

    contain::Session session;
    contain::Command cmd;
    cmd.argv = o.argv;
    cmd.in = in;
    cmd.out = out;
    cmd.err = err;
    cmd.limits = {o.wall, o.cpu, o.mem, o.space, o.stack, o.output};
    const contain::Result r = session.run(cmd);
    // A disk that filled under the run's output cut it: the machine's fault,
    // not the program's.
    for (const auto& [fd, path] : {std::pair{out, o.out}, std::pair{err, o.err}}) {
        struct statvfs fs {};
        struct stat st {};
        if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fstatvfs(fd, &fs) == 0 && fs.f_bavail == 0)
            usage(std::string("the disk of ") + path + " is full, so the run's output may be cut");
    }
    if (r.stopped_by != 0) {
        // Everything of the run is gone; end as the signal would have.
        signal(r.stopped_by, SIG_DFL);
        sigset_t s;
        sigemptyset(&s);
        sigaddset(&s, r.stopped_by);
        sigprocmask(SIG_UNBLOCK, &s, nullptr);
        raise(r.stopped_by);
        return 128 + r.stopped_by;
    }
    if (r.end == contain::End::exec)
        std::fprintf(report, "status=exec code=%d error=%s", r.code, strerrorname_np(r.code));
    else
        std::fprintf(report, "status=%s code=%d", r.end == contain::End::signal ? "signal" : "exit", r.code);
    std::fprintf(report, " wall=%.6f cpu=%.6f peak_kib=%ld limit=%s containment=%s\n", r.wall_s, r.cpu_s, r.peak_kib,
                 contain::limit_name(r.limit), session.containment().c_str());
    if (std::fflush(report) != 0 || std::ferror(report) != 0) {
        std::fprintf(stderr, "gcdsum_launch: cannot write the report %s: %s\n", o.report ? o.report : "to standard output",
                     std::strerror(errno));
        return 2;
    }
    return std::fclose(report) == 0 ? 0 : 2;
}
