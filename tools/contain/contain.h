// Contained, measured runs of untrusted programs: nothing a run starts
// outlives it, its limits hold over every process it makes, and its
// measurements count what it allocates and spends.
//
// A Session is set up once per process, before any thread starts:
//   - a user namespace when not root, where the kernel allows one, so that
//     the rest needs no privilege;
//   - a network namespace for this process and everything it runs (no
//     network, as on a judge);
//   - a cgroup of its own (memory, CPU, process count; v1 or v2) where one
//     can be made, reused by every run of the session;
//   - this process as the subreaper of everything it starts.
// Session::run() is the per-run part, a few syscalls beyond the fork and
// exec a bare spawn costs:
//   - a new PID namespace whose first process (the run's init, cloned in
//     the caller's memory, as posix_spawn's child is, so a large caller
//     costs no copy) starts the program with vfork and exec, reaps
//     whatever the program leaves, and dies with the caller (parent-death
//     signal): when init ends, the kernel ends every process of the run,
//     however it forked;
//   - a session of its own without a controlling terminal (no /dev/tty);
//   - limits: wall clock, CPU time and memory over every process of the
//     run, watched while it runs (from the cgroup, else by walking the
//     run's processes), and per-process stack, address space and file size;
//   - measurement: the program's own wall time, CPU over the whole run, and
//     the peak of what the run allocated (the cgroup's charge less what it
//     still holds once the run is gone and its memory has left, i.e. not
//     the page cache of a mapped input; without a cgroup, resident
//     anonymous memory).
// Where a PID namespace cannot be made the run falls back to a process
// group and session of its own with this process as subreaper, and
// containment() says so.
//
// The environment variable GCDSUM_CONTAIN takes away parts for tests and
// comparisons: a comma-separated list of nopidns, nonetns, nocgroup,
// nouserns.
#pragma once

#include <string>

namespace contain {

struct Limits {
    double wall_s = 0;            // wall clock of the run; 0: none
    double cpu_s = 0;             // CPU time over every process of the run; 0: none
    double memory_mib = 0;        // what the run allocates, over all its processes; 0: none
    double space_mib = 0;         // address space per process (a backstop); 0: none
    double stack_mib = 0;         // stack per process; 0: inherited
    long long output_bytes = 0;   // size of any file a process writes (RLIMIT_FSIZE); 0: none
};

struct Command {
    const char* const* argv = nullptr;  // argv[0] is looked up on PATH when it holds no '/'
    int in = -1, out = -1, err = -1;    // descriptors for 0, 1, 2; -1: /dev/null
    Limits limits;
};

enum class End { exit, signal, exec };
enum class Limit { none, wall, cpu, memory, output };
const char* limit_name(Limit);

struct Result {
    End end = End::exit;
    int code = 0;             // exit status, signal number, or errno of a failed exec
    double wall_s = 0;        // the program's own, from its start to its end
    double cpu_s = 0;         // user + system over every process of the run
    long peak_kib = 0;        // the peak of what the run allocated
    Limit limit = Limit::none;  // the limit on which the run was killed; none: nothing killed it
    int stopped_by = 0;       // a signal to this process that ended the run early
};

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // What contains the runs, as '+'-joined words: pidns or pgroup first,
    // then userns, netns, cgroup as they were made.
    std::string containment() const;

    // Runs cmd and returns once every process of the run is gone, within
    // its wall limit plus a second however it forks. While it runs, SIGCHLD,
    // SIGINT, SIGTERM and SIGHUP are blocked in the calling thread; one of
    // the last three ends the run (stopped_by) for the caller to act on.
    // Not for several threads of one session at once.
    Result run(const Command& cmd);

    struct Impl;

private:
    Impl* impl_;
};

}  // namespace contain
