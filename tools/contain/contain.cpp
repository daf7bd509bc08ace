// The containment of contain.h: namespaces and cgroups set up once, a PID
// namespace with its own init per run, a process group where namespaces
// are not allowed.
#include "contain.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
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
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

#if defined(__SANITIZE_ADDRESS__)
#define CONTAIN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CONTAIN_ASAN 1
#endif
#endif

namespace contain {

#ifdef CONTAIN_ASAN
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

const char* limit_name(Limit l) {
    switch (l) {
        case Limit::wall: return "wall";
        case Limit::cpu: return "cpu";
        case Limit::memory: return "memory";
        case Limit::output: return "output";
        case Limit::none: break;
    }
    return "none";
}

namespace {

// A fork bomb must not take the machine's process ids; a program with a
// runtime's worth of threads stays far below.
constexpr long kMaxTasks = 1024;
// Everything of a run is gone this long after it ended or was killed.
constexpr double kCleanupS = 0.9;
// How long the memory of a run that is gone may still be leaving its
// leaf, and what is taken as noise (per-CPU charge batches, kernel objects
// freed late).
constexpr double kSettleS = 0.2;
constexpr long long kSettleSlack = 4 << 20;

double now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

const long page_kib = sysconf(_SC_PAGESIZE) / 1024;
const double tick_s = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));

bool put(int fd, const std::string& text) {
    return fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

bool put_file(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    const bool ok = put(fd, text);
    if (fd >= 0) close(fd);
    return ok;
}

// A small control file from its start.
std::string get(int fd) {
    char buf[4096];
    const ssize_t got = fd < 0 ? -1 : pread(fd, buf, sizeof buf, 0);
    return got > 0 ? std::string(buf, static_cast<size_t>(got)) : std::string();
}

std::string get_file(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string s = get(fd);
    if (fd >= 0) close(fd);
    return s;
}

// The number after "key " in a flat keyed file (cpu.stat, memory.events,
// memory.oom_control), or the file's one number when key is empty.
long long field(const std::string& text, const char* key) {
    size_t at = 0;
    if (*key != '\0') {
        const std::string k = std::string(key) + " ";
        for (at = text.find(k); at != std::string::npos && at > 0 && text[at - 1] != '\n'; at = text.find(k, at + 1)) {
        }
        if (at == std::string::npos) return -1;
        at += k.size();
    }
    return at < text.size() ? std::strtoll(text.c_str() + at, nullptr, 10) : -1;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t a = 0;
    for (size_t b; (b = s.find(sep, a)) != std::string::npos; a = b + 1) out.push_back(s.substr(a, b - a));
    out.push_back(s.substr(a));
    return out;
}

bool has(const std::vector<std::string>& v, const std::string& x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// ---- cgroups: found once, a leaf of the session's own, reused by every run.

struct Hierarchy {
    int version = 0;  // 1 or 2
    std::vector<std::string> controllers;  // v1: the mount's; v2: empty
    std::string point, own;  // mount point; our cgroup's folder (may be empty)
};

std::vector<Hierarchy> hierarchies() {
    struct Mount {
        int version;
        std::string root, point;
        std::vector<std::string> opts;
    };
    std::vector<Mount> mounts;
    FILE* f = std::fopen("/proc/self/mountinfo", "re");
    if (f == nullptr) return {};
    char line[4096];
    while (std::fgets(line, sizeof line, f) != nullptr) {
        const std::vector<std::string> w = split(std::string(line, std::strcspn(line, "\n")), ' ');
        const auto dash = std::find(w.begin(), w.end(), "-");
        if (w.size() < 5 || dash == w.end() || w.end() - dash < 4) continue;
        const std::string& type = dash[1];
        if (type != "cgroup" && type != "cgroup2") continue;
        mounts.push_back({type == "cgroup" ? 1 : 2, w[3], w[4], split(dash[3], ',')});
    }
    std::fclose(f);
    std::vector<Hierarchy> out;
    f = std::fopen("/proc/self/cgroup", "re");
    if (f == nullptr) return {};
    while (std::fgets(line, sizeof line, f) != nullptr) {
        const std::string s(line, std::strcspn(line, "\n"));
        const size_t a = s.find(':'), b = a == std::string::npos ? a : s.find(':', a + 1);
        if (b == std::string::npos) continue;
        const std::vector<std::string> ctl = a + 1 == b ? std::vector<std::string>{} : split(s.substr(a + 1, b - a - 1), ',');
        const std::string path = s.substr(b + 1);
        for (const Mount& m : mounts) {
            const bool same = ctl.empty() ? m.version == 2
                                          : m.version == 1 && std::all_of(ctl.begin(), ctl.end(),
                                                                          [&](const std::string& c) { return has(m.opts, c); });
            if (!same) continue;
            Hierarchy h{m.version, ctl, m.point, ""};
            if (path.compare(0, m.root.size(), m.root) == 0)
                h.own = m.point + (m.root == "/" ? path : path.substr(m.root.size()));
            while (h.own.size() > 1 && h.own.back() == '/') h.own.pop_back();
            out.push_back(h);
            break;
        }
    }
    std::fclose(f);
    return out;
}

// Removes leaves of sessions whose process is gone (killed before it could).
void sweep(const std::string& folder) {
    DIR* d = opendir(folder.c_str());
    if (d == nullptr) return;
    while (dirent* e = readdir(d)) {
        const char* name = e->d_name;
        if (std::strncmp(name, "gcdsum-contain.", 15) != 0) continue;
        const long pid = std::strtol(name + 15, nullptr, 10);
        if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) rmdir((folder + "/" + name).c_str());
    }
    closedir(d);
}

// A leaf of this session in hierarchy h: under our own cgroup, else at the
// hierarchy's top (where root may make one); empty when neither is allowed.
std::string make_leaf(const Hierarchy& h) {
    const std::string name = "/gcdsum-contain." + std::to_string(getpid());
    for (const std::string& at : {h.own, h.point}) {
        if (at.empty()) continue;
        sweep(at);
        if (mkdir((at + name).c_str(), 0755) == 0) return at + name;
    }
    return "";
}

struct Cgroup {
    std::vector<std::string> leaves;
    std::vector<int> procs;  // each leaf's cgroup.procs, written "0" by the program to join
    int version_mem = 0, version_cpu = 0;
    int mem_limit = -1, memsw_limit = -1, mem_peak = -1, mem_usage = -1, mem_events = -1, mem_stat = -1;
    int cpu = -1, kill = -1;
    bool peak_resets = false;
    long long rest = 0;  // unfiled() when the last run had settled
    long long last_limit = -2;

    int open_in(const std::string& leaf, const char* file, int flags) const {
        return open((leaf + "/" + file).c_str(), flags | O_CLOEXEC);
    }

    void add(const std::string& leaf) {
        leaves.push_back(leaf);
        procs.push_back(open_in(leaf, "cgroup.procs", O_WRONLY));
    }

    void set_up(bool use_v2) {
        std::vector<Hierarchy> hs = hierarchies();
        std::string v2, v1_mem, v1_cpu, v1_pids;
        for (const Hierarchy& h : hs) {
            if (h.version == 2 && use_v2 && v2.empty()) {
                // Controllers reach our leaf only if its parent hands them on.
                const std::string leaf = make_leaf(h);
                if (leaf.empty()) continue;
                const std::string parent = leaf.substr(0, leaf.rfind('/'));
                for (const char* c : {"+memory", "+pids"}) put_file(parent + "/cgroup.subtree_control", c);
                v2 = leaf;
            }
        }
        std::vector<std::string> v2_ctl = v2.empty() ? std::vector<std::string>{}
                                                     : split(get_file(v2 + "/cgroup.controllers"), ' ');
        for (std::string& c : v2_ctl) c.erase(std::remove(c.begin(), c.end(), '\n'), c.end());
        const bool v2_mem = has(v2_ctl, "memory"), v2_pids = has(v2_ctl, "pids");
        if (!v2.empty()) {
            add(v2);
            cpu = open_in(v2, "cpu.stat", O_RDONLY);
            version_cpu = cpu >= 0 ? 2 : 0;
            kill = open_in(v2, "cgroup.kill", O_WRONLY);
            if (v2_pids) put_file(v2 + "/pids.max", std::to_string(kMaxTasks));
            if (v2_mem) {
                version_mem = 2;
                put_file(v2 + "/memory.swap.max", "0");
                mem_limit = open_in(v2, "memory.max", O_WRONLY);
                mem_usage = open_in(v2, "memory.current", O_RDONLY);
                mem_events = open_in(v2, "memory.events", O_RDONLY);
                mem_stat = open_in(v2, "memory.stat", O_RDONLY);
                mem_peak = open_in(v2, "memory.peak", O_RDWR);
                peak_resets = put(mem_peak, "reset\n");
            }
        }
        for (const Hierarchy& h : hs) {
            if (h.version != 1) continue;
            const bool mem = !v2_mem && has(h.controllers, "memory") && version_mem == 0;
            const bool acct = version_cpu == 0 && has(h.controllers, "cpuacct");
            const bool pids = !v2_pids && has(h.controllers, "pids");
            if (!mem && !acct && !pids) continue;
            const std::string leaf = make_leaf(h);
            if (leaf.empty()) continue;
            add(leaf);
            if (mem) {
                version_mem = 1;
                mem_limit = open_in(leaf, "memory.limit_in_bytes", O_WRONLY);
                memsw_limit = open_in(leaf, "memory.memsw.limit_in_bytes", O_WRONLY);
                mem_peak = open_in(leaf, "memory.max_usage_in_bytes", O_RDWR);
                mem_usage = open_in(leaf, "memory.usage_in_bytes", O_RDONLY);
                mem_events = open_in(leaf, "memory.oom_control", O_RDONLY);
                mem_stat = open_in(leaf, "memory.stat", O_RDONLY);
                peak_resets = true;
            }
            if (acct) {
                version_cpu = 1;
                cpu = open_in(leaf, "cpuacct.usage", O_RDWR);
            }
            if (pids) put_file(leaf + "/pids.max", std::to_string(kMaxTasks));
        }
        if (mem_limit < 0 || mem_usage < 0) version_mem = 0;
        if (cpu < 0) version_cpu = 0;
    }

    ~Cgroup() {
        for (int fd : procs) close(fd);
        for (int fd : {mem_limit, memsw_limit, mem_peak, mem_usage, mem_events, mem_stat, cpu, kill})
            if (fd >= 0) close(fd);
        for (const std::string& leaf : leaves) rmdir(leaf.c_str());
    }

    void set_memory(long long bytes) {  // -1: none
        if (version_mem == 0 || bytes == last_limit) return;
        bool ok = false;
        if (version_mem == 2) {
            ok = put(mem_limit, bytes < 0 ? "max" : std::to_string(bytes));
        } else {
            // memory+swap may never be below memory alone.
            const std::string b = std::to_string(bytes);
            put(memsw_limit, "-1");
            ok = put(mem_limit, b);
            put(memsw_limit, b);
        }
        // A limit below what the leaf still holds (page cache it cannot
        // drop) is tried again by the next run.
        last_limit = ok ? bytes : -2;
    }

    long long oom_kills() const { return version_mem ? std::max(0LL, field(get(mem_events), "oom_kill")) : 0; }
    long long usage() const { return version_mem ? field(get(mem_usage), "") : 0; }
    long long peak() const { return peak_resets ? field(get(mem_peak), "") : -1; }
    // What the leaf holds beyond page cache: anonymous and kernel memory.
    long long unfiled() const {
        const long long file = field(get(mem_stat), version_mem == 2 ? "file" : "cache");
        return usage() - std::max(0LL, file);
    }
    // The reaping of a process whose threads were still running when it
    // exited is reported before its address space is torn down and freed:
    // for some milliseconds more its memory is charged here. Read then, the
    // charge a run leaves behind would hold all it allocated, and the next
    // run would start with it (against its limit, under its peak). So
    // waits, when the leaf holds more than before the run (held_before),
    // until all it holds beyond page cache is as little as when the last
    // run had settled.
    void settle(long long held_before) {
        long long held = usage();
        if (held <= held_before + kSettleSlack || mem_stat < 0) return;
        // The stat file only when the charge moved: reading it often holds
        // up the freeing.
        const double deadline = now() + kSettleS;
        long long left = unfiled();
        while (left > rest + kSettleSlack && now() < deadline) {
            usleep(200);
            const long long u = usage();
            if (u != held) left = unfiled();
            held = u;
        }
        rest = left;
    }
    void reset_peak() {
        if (version_mem == 1) put(mem_peak, "0");
        else if (version_mem == 2 && peak_resets) put(mem_peak, "reset\n");
    }
    double cpu_s() const {
        if (version_cpu == 1) return static_cast<double>(field(get(cpu), "")) * 1e-9;
        if (version_cpu == 2) return static_cast<double>(field(get(cpu), "usage_usec")) * 1e-6;
        return 0;
    }
    void reset_cpu() {
        if (version_cpu == 1) put(cpu, "0");
    }
};

// ---- walking the processes of a run: descendants of a root pid.

struct Proc {
    pid_t pid = 0, ppid = 0, pgrp = 0;
    double cpu = 0;  // own and reaped children's
    long anon_kib = 0;
};

bool read_proc(pid_t pid, Proc& p) {
    char path[64], buf[1024];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ssize_t got = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (got <= 0) return false;
    buf[got] = '\0';
    const char* at = std::strrchr(buf, ')');  // the command name may hold blanks
    int ppid = 0, pgrp = 0;
    unsigned long ut = 0, st = 0;
    long cut = 0, cst = 0;
    if (at == nullptr || std::sscanf(at + 2, "%*c %d %d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu %ld %ld", &ppid, &pgrp,
                                     &ut, &st, &cut, &cst) != 6)
        return false;
    p.pid = pid;
    p.ppid = ppid;
    p.pgrp = pgrp;
    p.cpu = static_cast<double>(ut + st + static_cast<unsigned long>(cut + cst)) * tick_s;
    p.anon_kib = 0;
    return true;
}

long anon_kib(pid_t pid) {
    char path[64], buf[256];
    std::snprintf(path, sizeof path, "/proc/%d/statm", static_cast<int>(pid));
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    const ssize_t got = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (got <= 0) return 0;
    buf[got] = '\0';
    long size = 0, resident = 0, shared = 0;
    if (std::sscanf(buf, "%ld %ld %ld", &size, &resident, &shared) != 3) return 0;
    return std::max(0L, resident - shared) * page_kib;  // less file-backed and shared pages
}

// Every process below root (root itself included when with_root).
std::vector<Proc> descendants(pid_t root, bool with_root, bool memory) {
    std::vector<Proc> all;
    DIR* d = opendir("/proc");
    if (d == nullptr) return all;
    while (dirent* e = readdir(d)) {
        char* end = nullptr;
        const long pid = std::strtol(e->d_name, &end, 10);
        Proc p;
        if (end != e->d_name && *end == '\0' && read_proc(static_cast<pid_t>(pid), p)) all.push_back(p);
    }
    closedir(d);
    std::vector<Proc> out;
    std::vector<pid_t> frontier{root};
    for (const Proc& p : all)
        if (with_root && p.pid == root) out.push_back(p);
    while (!frontier.empty()) {
        std::vector<pid_t> next;
        for (const Proc& p : all)
            if (std::find(frontier.begin(), frontier.end(), p.ppid) != frontier.end() && p.pid != root) {
                out.push_back(p);
                next.push_back(p.pid);
            }
        frontier.swap(next);
    }
    if (memory)
        for (Proc& p : out) p.anon_kib = anon_kib(p.pid);
    return out;
}

// What init hands back about the program, in memory shared with the caller.
struct Shared {
    int done;
    int status;
    int exec_errno;
    double wall;
    long main_maxrss, orphan_maxrss;
};

struct Prepared {
    const char* path;
    const char* const* argv;
    int in, out, err;
    rlimit core, stack, space, fsize, cpu;
    bool set_stack, set_space, set_fsize, set_cpu;
    const int* procs;
    size_t nprocs;
};

void place(int fd, int target) {
    if (fd == target) fcntl(fd, F_SETFD, 0);
    else dup2(fd, target);
}

// In the vfork child: only system calls on prepared data, then exec.
[[noreturn]] void start_program(const Prepared& p, volatile int* exec_errno) {
    for (size_t i = 0; i < p.nprocs; ++i)
        if (p.procs[i] >= 0) [[maybe_unused]] ssize_t w = write(p.procs[i], "0", 1);
    place(p.in, 0);
    place(p.out, 1);
    place(p.err, 2);
    setrlimit(RLIMIT_CORE, &p.core);
    if (p.set_stack) setrlimit(RLIMIT_STACK, &p.stack);
    if (p.set_space) setrlimit(RLIMIT_AS, &p.space);
    if (p.set_fsize) setrlimit(RLIMIT_FSIZE, &p.fsize);
    if (p.set_cpu) setrlimit(RLIMIT_CPU, &p.cpu);
#ifdef SYS_close_range
    syscall(SYS_close_range, 3U, ~0U, 4U /* CLOSE_RANGE_CLOEXEC: nothing of the caller's leaks in */);
#endif
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) {
        struct sigaction cur {};
        if (sigaction(sig, nullptr, &cur) == 0 && cur.sa_handler != SIG_DFL) sigaction(sig, &dfl, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(p.path, const_cast<char* const*>(p.argv), environ);
    *exec_errno = errno;
    _exit(127);
}

// The run's init (pid 1 of its namespace): starts the program, reaps all
// it leaves, and reports the program's end. Its own end ends the rest.
[[noreturn]] void run_init(const Prepared& p, Shared* shared, int life_r, int life_w) {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, nullptr);
    close(life_w);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    pollfd alive{life_r, POLLIN, 0};
    if (poll(&alive, 1, 0) != 0) _exit(0);  // the caller is already gone
    setsid();
    volatile int exec_errno = 0;
    const double start = now();
    const pid_t main = vfork();
    if (main == 0) start_program(p, &exec_errno);
    if (main < 0) exec_errno = errno;
    int status = 0;
    rusage ru{};
    long orphans = 0;
    for (;;) {
        rusage r{};
        int st = 0;
        const pid_t got = wait4(-1, &st, 0, &r);
        if (got == main || (got < 0 && errno != EINTR)) {
            status = st;
            ru = r;
            break;
        }
        if (got > 0) orphans = std::max(orphans, r.ru_maxrss);
    }
    shared->wall = now() - start;
    shared->status = status;
    shared->exec_errno = exec_errno;
    shared->main_maxrss = ru.ru_maxrss;
    shared->orphan_maxrss = orphans;
    shared->done = 1;
    _exit(0);
}

// Without a namespace: the program in a session of its own, with this
// process its subreaper (kept apart: vfork returns twice).
[[gnu::noinline]] pid_t spawn_alone(const Prepared& p, volatile int* exec_errno) {
    const pid_t pid = vfork();
    if (pid == 0) {
        setsid();
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        start_program(p, exec_errno);
    }
    return pid;
}

struct InitArgs {
    const Prepared* p;
    Shared* shared;
    int life_r, life_w;
};

int init_entry(void* arg) {
    const InitArgs* a = static_cast<const InitArgs*>(arg);
    run_init(*a->p, a->shared, a->life_r, a->life_w);
}

std::string find_program(const char* name) {
    if (std::strchr(name, '/') != nullptr) return name;
    const char* env = std::getenv("PATH");
    for (const std::string& dir : split(env ? env : "/usr/local/bin:/usr/bin:/bin", ':')) {
        const std::string path = (dir.empty() ? "." : dir) + "/" + name;
        struct stat st {};
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0) return path;
    }
    return name;
}

rlimit limit_of(int what, rlim_t soft, rlim_t hard) {
    rlimit cur{};
    getrlimit(what, &cur);
    if (cur.rlim_max != RLIM_INFINITY) {
        soft = std::min(soft, cur.rlim_max);
        hard = std::min(hard, cur.rlim_max);
    }
    return {soft, hard};
}

}  // namespace

struct Session::Impl {
    bool userns = false, netns = false, pidns = true, cgroup_ok = false;
    Cgroup cg;
    int devnull = -1;
    int life[2] = {-1, -1};
    Shared* shared = nullptr;
    // init's stack: it runs in this process's memory until the program's
    // exec, so that a run costs no copy of a large caller's page tables.
    void* init_stack = nullptr;
    static constexpr std::size_t kInitStack = 256 << 10;
    InitArgs init_args{};

    Impl() {
        const char* env = std::getenv("GCDSUM_CONTAIN");
        const std::vector<std::string> off = split(env ? env : "", ',');
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        const uid_t uid = geteuid();
        const gid_t gid = getegid();
        if (!has(off, "nonetns")) {
            if (uid != 0 && !has(off, "nouserns") && unshare(CLONE_NEWUSER | CLONE_NEWNET) == 0) {
                // The same ids inside, so files keep their owner and the
                // program sees who runs it.
                userns = true;
                netns = true;
                put_file("/proc/self/setgroups", "deny");
                put_file("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
                put_file("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
            } else {
                netns = unshare(CLONE_NEWNET) == 0;
            }
        } else if (uid != 0 && !has(off, "nouserns")) {
            userns = unshare(CLONE_NEWUSER) == 0;
            if (userns) {
                put_file("/proc/self/setgroups", "deny");
                put_file("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
                put_file("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
            }
        }
        pidns = !has(off, "nopidns");
        if (!has(off, "nocgroup")) cg.set_up(true);
        cgroup_ok = cg.version_mem != 0 && cg.version_cpu != 0;
        devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
        if (pipe2(life, O_CLOEXEC) != 0) life[0] = life[1] = -1;
        void* m = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        shared = m == MAP_FAILED ? nullptr : static_cast<Shared*>(m);
        if (shared == nullptr || life[0] < 0) pidns = false;
        void* st = mmap(nullptr, kInitStack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
        init_stack = st == MAP_FAILED ? nullptr : st;
    }

    ~Impl() {
        for (int fd : {devnull, life[0], life[1]})
            if (fd >= 0) close(fd);
        if (shared != nullptr) munmap(shared, sizeof(Shared));
        if (init_stack != nullptr) munmap(init_stack, kInitStack);
    }

    std::string containment() const {
        std::string s = pidns ? "pidns" : "pgroup";
        if (userns) s += "+userns";
        if (netns) s += "+netns";
        if (cgroup_ok) s += "+cgroup";
        return s;
    }

    Result run(const Command& c);
    void clean_up(pid_t root, double deadline, double& cpu, long& peak);
};

Session::Session() : impl_(new Impl) {}
Session::~Session() { delete impl_; }
std::string Session::containment() const { return impl_->containment(); }
Result Session::run(const Command& cmd) { return impl_->run(cmd); }

// After a run without its own PID namespace: kills what is left below this
// process (its subreaper) and reaps it, adding to cpu and peak, until
// nothing is left or the deadline passes.
void Session::Impl::clean_up(pid_t group, double deadline, double& cpu, long& peak) {
    kill(-group, SIGKILL);
    put(cg.kill, "1");
    for (;;) {
        int status = 0;
        rusage ru{};
        const pid_t r = wait4(-1, &status, WNOHANG, &ru);
        if (r < 0 && errno == ECHILD) return;
        if (r > 0) {
            cpu += seconds(ru.ru_utime) + seconds(ru.ru_stime);
            peak = std::max(peak, ru.ru_maxrss);
            continue;
        }
        if (now() > deadline) return;
        // A whole group at once, too: a process that forks and exits is
        // gone before its pid is killed, but not out of its group.
        for (const Proc& p : descendants(getpid(), false, false)) {
            kill(p.pid, SIGKILL);
            if (p.pgrp != getpgrp()) kill(-p.pgrp, SIGKILL);
        }
        usleep(500);
    }
}

Result Session::Impl::run(const Command& c) {
    Result res;
    if (c.argv == nullptr || c.argv[0] == nullptr) {
        res.end = End::exec;
        res.code = EINVAL;
        return res;
    }
    const Limits& L = c.limits;
    const std::string path = find_program(c.argv[0]);
    auto bytes = [](double mib) { return static_cast<rlim_t>(mib * 1048576.0); };
    Prepared p{};
    p.path = path.c_str();
    p.argv = c.argv;
    p.in = c.in >= 0 ? c.in : devnull;
    p.out = c.out >= 0 ? c.out : devnull;
    p.err = c.err >= 0 ? c.err : devnull;
    p.core = {0, 0};
    if ((p.set_stack = L.stack_mib > 0)) p.stack = limit_of(RLIMIT_STACK, bytes(L.stack_mib), bytes(L.stack_mib));
    if ((p.set_space = L.space_mib > 0)) p.space = limit_of(RLIMIT_AS, bytes(L.space_mib), bytes(L.space_mib));
    if ((p.set_fsize = L.output_bytes > 0))
        p.fsize = limit_of(RLIMIT_FSIZE, static_cast<rlim_t>(L.output_bytes), static_cast<rlim_t>(L.output_bytes));
    if ((p.set_cpu = L.cpu_s > 0)) {
        // Per process, a backstop for the limit over the run watched here.
        const auto s = static_cast<rlim_t>(std::ceil(L.cpu_s)) + 1;
        p.cpu = limit_of(RLIMIT_CPU, s, s + 1);
    }
    p.procs = cg.procs.data();
    p.nprocs = cg.procs.size();
    long input_kib = 0;
    struct stat in_st {};
    if (fstat(p.in, &in_st) == 0 && S_ISREG(in_st.st_mode)) input_kib = static_cast<long>(in_st.st_size / 1024);

    const long long mem_bytes = L.memory_mib > 0 ? static_cast<long long>(L.memory_mib * 1048576.0) : -1;
    cg.set_memory(mem_bytes);
    cg.reset_peak();
    const long long held_before = cg.usage();
    cg.reset_cpu();
    const long long oom_before = cg.oom_kills();
    const double cpu_before = cg.cpu_s();
    const bool cg_mem = cg.version_mem != 0, cg_cpu = cg.version_cpu != 0;

    sigset_t waited, old;
    sigemptyset(&waited);
    for (int sig : {SIGCHLD, SIGINT, SIGTERM, SIGHUP}) sigaddset(&waited, sig);
    pthread_sigmask(SIG_BLOCK, &waited, &old);

    rusage self_before{};
    getrusage(RUSAGE_CHILDREN, &self_before);
    const double start = now();
    pid_t child = -1;
    bool in_ns = false;
    volatile int exec_errno = 0;
    if (pidns) {
        shared->done = 0;
        init_args = {&p, shared, life[0], life[1]};  // read by init after this returns
        child = -1;
        // Sharing memory until its exec (no copy of the caller's page
        // tables); AddressSanitizer's per-thread state cannot be shared so.
        if (!kAddressSanitizer && init_stack != nullptr)
            child = clone(init_entry, static_cast<char*>(init_stack) + kInitStack, CLONE_VM | CLONE_NEWPID | SIGCHLD,
                          &init_args);
        if (child < 0 && errno != EPERM) {
            child = static_cast<pid_t>(syscall(SYS_clone, CLONE_NEWPID | SIGCHLD, nullptr, nullptr, nullptr, nullptr));
            if (child == 0) run_init(p, shared, life[0], life[1]);
        }
        if (child > 0) in_ns = true;
        else if (errno == EPERM || errno == EINVAL || errno == ENOSPC || errno == EUSERS) pidns = false;
    }
    if (child < 0 && !pidns) child = spawn_alone(p, &exec_errno);
    if (child < 0) {  // no process for the run: as a failed start
        res.end = End::exec;
        res.code = errno;
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        return res;
    }

    int status = 0;
    rusage ru{};
    bool ended = false;
    long sampled_kib = 0;
    double walked_cpu = 0, next_walk = start + 0.05;  // a short run needs no walk
    const bool walk = (L.cpu_s > 0 && !cg_cpu) || !cg_mem;
    for (;;) {
        const pid_t r = wait4(child, &status, WNOHANG, &ru);
        if (r == child) {
            ended = true;
            break;
        }
        const double t = now();
        if (L.wall_s > 0 && t - start > L.wall_s) res.limit = Limit::wall;
        else {
            double cpu = cg_cpu ? cg.cpu_s() - cpu_before : 0;
            long mem_kib = 0;
            if (walk && t >= next_walk) {
                // In a namespace, init and all below it (init's own counts
                // what it reaped); else all below this process, its
                // subreaper, and what it reaped since the run began.
                walked_cpu = 0;
                for (const Proc& q : descendants(in_ns ? child : getpid(), in_ns, !cg_mem)) {
                    walked_cpu += q.cpu;
                    if (q.pid != child || !in_ns) mem_kib += q.anon_kib;
                }
                if (!in_ns) {
                    rusage reaped{};
                    getrusage(RUSAGE_CHILDREN, &reaped);
                    walked_cpu += seconds(reaped.ru_utime) + seconds(reaped.ru_stime) -
                                  seconds(self_before.ru_utime) - seconds(self_before.ru_stime);
                }
                next_walk = t + 0.1;
            }
            if (cg_mem && !cg.peak_resets) mem_kib = static_cast<long>(cg.usage() / 1024);
            cpu = std::max(cpu, walked_cpu);
            sampled_kib = std::max(sampled_kib, mem_kib);
            if (cg_mem && cg.oom_kills() > oom_before) res.limit = Limit::memory;
            else if (!cg_mem && L.memory_mib > 0 && mem_kib > static_cast<long>(L.memory_mib * 1024)) res.limit = Limit::memory;
            else if (L.cpu_s > 0 && cpu > L.cpu_s) res.limit = Limit::cpu;
        }
        if (res.limit != Limit::none) break;
        const timespec wait{0, t - start < 0.05 ? 2000000 : 10000000};
        const int sig = sigtimedwait(&waited, nullptr, &wait);
        if (sig > 0 && sig != SIGCHLD) {
            res.stopped_by = sig;
            break;
        }
    }
    if (!ended) {
        if (!in_ns) kill(-child, SIGKILL);
        kill(child, SIGKILL);
        while (wait4(child, &status, 0, &ru) < 0 && errno == EINTR) {
        }
    }
    const double end = now();
    res.cpu_s = seconds(ru.ru_utime) + seconds(ru.ru_stime);
    long maxrss_est = 0;
    if (in_ns) {
        // The namespace is gone with its init: the rusage of init covers
        // every process of the run.
        if (shared->done) {
            status = shared->status;
            res.wall_s = shared->wall;
            exec_errno = shared->exec_errno;
            maxrss_est = std::max(shared->main_maxrss, shared->orphan_maxrss);
        } else {
            status = W_EXITCODE(0, SIGKILL);
            res.wall_s = end - start;
        }
    } else {
        res.wall_s = end - start;
        maxrss_est = ru.ru_maxrss;
        long peak = 0;
        clean_up(child, now() + kCleanupS, res.cpu_s, peak);
        maxrss_est = std::max(maxrss_est, peak);
    }
    res.cpu_s = std::max(res.cpu_s, walked_cpu);
    if (cg_cpu) res.cpu_s = std::max(res.cpu_s, cg.cpu_s() - cpu_before);
    if (cg_mem) {
        cg.settle(held_before);
        const long long peak = cg.peak(), after = cg.usage();
        // The charge the run still holds once gone and settled is page
        // cache (its input, its output), not what it allocated; a run the
        // kernel stopped at the limit reached it.
        const bool stopped = cg.oom_kills() > oom_before;
        if (stopped) res.limit = Limit::memory;
        res.peak_kib = peak < 0 ? sampled_kib : static_cast<long>(std::max(0LL, stopped ? peak : peak - after) / 1024);
    } else {
        res.peak_kib = std::max(sampled_kib, std::max(0L, maxrss_est - input_kib));
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);

    if (exec_errno != 0) {
        res.end = End::exec;
        res.code = exec_errno;
    } else if (WIFSIGNALED(status)) {
        res.end = End::signal;
        res.code = WTERMSIG(status);
    } else {
        res.end = End::exit;
        res.code = WEXITSTATUS(status);
    }
    if (res.limit == Limit::none && res.end == End::signal) {
        if (res.code == SIGXCPU) res.limit = Limit::cpu;
        else if (res.code == SIGXFSZ) res.limit = Limit::output;
    }
    if (res.limit == Limit::none && L.output_bytes > 0 && c.out >= 0) {
        struct stat st {};
        if (fstat(c.out, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= L.output_bytes) res.limit = Limit::output;
    }
    return res;
}

}  // namespace contain
