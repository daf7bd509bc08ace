/*
 * Starts a child process with its three standard streams on pipes, feeds it the input and gathers
 * its output until both output streams close. A single poll loop serves all three pipes, because
 * writing all the input before reading could leave parent and child each waiting on a full pipe.
 * The deadline is checked on each pass of that loop, and the child is reaped after it, which
 * yields the exit code or signal.
 */
#include "harness/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace harness {

// The timeout is tested first because a child killed at the deadline normally has signal 9
// recorded as well.
std::string RunResult::status() const {
    if (timed_out) return "timed out";
    if (signal != 0) return "signal " + std::to_string(signal);
    return "exit " + std::to_string(exit_code);
}

std::string program_path(const std::string& name) {
    // The environment variable, read at each call, takes precedence over the directory compiled in
    // as a macro of the same name.
    if (const char* dir = std::getenv("GCDSUM_BIN_DIR")) return std::string(dir) + "/" + name;
    return std::string(GCDSUM_BIN_DIR) + "/" + name;
}

RunResult run(const std::string& path, const std::string& input, const std::vector<std::string>& args,
              double timeout_seconds) {
    // A program that stops reading early must not kill the test with SIGPIPE.
    static const bool sigpipe_ignored = (::signal(SIGPIPE, SIG_IGN), true);
    (void)sigpipe_ignored;
    int in_pipe[2], out_pipe[2], err_pipe[2];
    // Close-on-exec keeps the original descriptors out of the child. If it inherited the write end
    // of its own input, it would never see end of file.
    if (pipe2(in_pipe, O_CLOEXEC) || pipe2(out_pipe, O_CLOEXEC) || pipe2(err_pipe, O_CLOEXEC))
        throw std::runtime_error("pipe failed");

    std::vector<std::string> argv_store{path};
    argv_store.insert(argv_store.end(), args.begin(), args.end());
    // These pointers refer into argv_store, which must therefore stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& a : argv_store) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Every program must work with Linux's default 8 MiB stack; children
    // inherit the limit, set once here on the test process itself.
    static const bool stack_limited = [] {
        rlimit stack{};
        getrlimit(RLIMIT_STACK, &stack);
        stack.rlim_cur = 8 << 20;
        // A soft limit may not exceed the hard one: with a hard limit of 4 MiB, the children get 4
        // MiB.
        if (stack.rlim_max != RLIM_INFINITY && stack.rlim_max < stack.rlim_cur) stack.rlim_cur = stack.rlim_max;
        return setrlimit(RLIMIT_STACK, &stack) == 0;
    }();
    (void)stack_limited;

    // posix_spawn rather than fork: copying a sanitized test process's
    // mappings for every run is what made the sanitizer tree slow.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so strerror takes the result and not errno.
    if (spawned != 0) {
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
        RunResult failed;
        failed.exit_code = 127;
        failed.err = "cannot start " + path + ": " + std::strerror(spawned);
        return failed;
    }
    // The parent must drop its copies of the child's ends, or the reads below would never reach
    // end of file.
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);
    // POLLOUT promises only some room, so a blocking write of a long input could stall here while
    // the child's output goes unread.
    fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);

    RunResult res;
    std::size_t written = 0;
    int to_child = in_pipe[1];
    if (input.empty()) {
        close(to_child);
        to_child = -1;
    }
    int from_out = out_pipe[0], from_err = err_pipe[0];
    const auto deadline = start + std::chrono::duration<double>(timeout_seconds);
    char buf[1 << 16];
    while (from_out >= 0 || from_err >= 0) {
        pollfd fds[3];
        int nfds = 0;
        if (to_child >= 0) fds[nfds++] = {to_child, POLLOUT, 0};
        if (from_out >= 0) fds[nfds++] = {from_out, POLLIN, 0};
        if (from_err >= 0) fds[nfds++] = {from_err, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            res.timed_out = true;
            kill(pid, SIGKILL);
            break;
        }
        if (poll(fds, static_cast<nfds_t>(nfds), static_cast<int>(left.count())) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll failed");
        }
        for (int i = 0; i < nfds; ++i) {
            if (fds[i].revents == 0) continue;
            const int fd = fds[i].fd;
            if (fd == to_child) {
                const ssize_t w = write(fd, input.data() + written, input.size() - written);
                if (w > 0) written += static_cast<std::size_t>(w);
                // Counting the input as fully written sends a failed write through the same close
                // as a finished one.
                if (w < 0 && errno != EAGAIN && errno != EINTR) written = input.size();  // reader gone
                if (written == input.size()) {
                    close(to_child);
                    to_child = -1;
                }
            } else {
                const ssize_t r = read(fd, buf, sizeof buf);
                if (r > 0) {
                    (fd == from_out ? res.out : res.err).append(buf, static_cast<std::size_t>(r));
                } else if (r == 0 || (errno != EAGAIN && errno != EINTR)) {
                    close(fd);
                    (fd == from_out ? from_out : from_err) = -1;
                }
            }
        }
    }
    // The input pipe can still be open here if the child closed its outputs early; closing it
    // before the wait gives a child still reading its end of file.
    for (int fd : {to_child, from_out, from_err})
        if (fd >= 0) close(fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    res.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFEXITED(status)) res.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) res.signal = WTERMSIG(status);
    return res;
}

}  // namespace harness
