/*
 * Starts a program with its standard streams arranged by a Plan, then talks to it through pipes
 * from a single thread. The constructor prepares pipes and arguments, forks, and in the new
 * process redirects descriptors 0 to 2 and sets limits before exec. Bytes read from the program
 * collect in two pending buffers, which send, line, output_within and finish share, so output that
 * arrives during one call is still there for the next. A descriptor of -1 means that stream is
 * closed or was never a pipe.
 */
#include "tests/streams/child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace streams {

using Clock = std::chrono::steady_clock;

// The environment variable is read at run time and wins over the directory compiled in under the
// same name.
std::string program_path(const std::string& name) {
    if (const char* dir = std::getenv("GCDSUM_BIN_DIR")) return std::string(dir) + "/" + name;
    return std::string(GCDSUM_BIN_DIR) + "/" + name;
}

Child::Child(const std::string& path, const Plan& plan) {
    // A child that stops reading must not end the test by SIGPIPE.
    static const bool ignored = (::signal(SIGPIPE, SIG_IGN), true);
    (void)ignored;
    int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2];
    const bool out_pipe = plan.out == Out::pipe || plan.out == Out::gone;
    // Close-on-exec keeps the original pipe ends out of the program: with its own copy of in[1] it
    // would never see its input end. The dup2 copies on 0, 1 and 2 do not carry the flag.
    if ((plan.in == In::pipe && pipe2(in, O_CLOEXEC) != 0) || (out_pipe && pipe2(out, O_CLOEXEC) != 0) ||
        pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // The flag belongs to the open pipe end, so it survives fork, dup2 and exec.
    if (plan.nonblocking) {
        if (plan.in == In::pipe) fcntl(in[0], F_SETFL, O_NONBLOCK);
        if (out_pipe) fcntl(out[1], F_SETFL, O_NONBLOCK);
    }
    // Closed before the fork, so no process holds a reading end and the first write already fails.
    if (plan.out == Out::gone) {
        close(out[0]);
        out[0] = -1;
    }
    // Built before the fork because allocating afterwards is not safe. argv points into store,
    // which must not change until exec.
    std::vector<std::string> store{path};
    store.insert(store.end(), plan.args.begin(), plan.args.end());
    std::vector<char*> argv;
    for (auto& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Only calls that are safe between fork and exec. The program gets
        // the default SIGPIPE a shell would give it, not this process's.
        signal(SIGPIPE, SIG_DFL);
        dup2(err[1], 2);
        switch (plan.out) {
            case Out::pipe:
            case Out::gone: dup2(out[1], 1); break;
            case Out::full: {
                const int fd = open("/dev/full", O_WRONLY);
                if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
                close(fd);
                break;
            }
            case Out::closed: close(1); break;
        }
        switch (plan.in) {
            case In::pipe: dup2(in[0], 0); break;
            case In::file:
            case In::directory: {
                const int fd =
                    plan.in == In::file ? open(plan.file.c_str(), O_RDONLY) : open("/", O_RDONLY | O_DIRECTORY);
                if (fd < 0 || dup2(fd, 0) < 0) _exit(126);
                close(fd);
                break;
            }
            case In::closed: close(0); break;
        }
        // 8 MiB for both limits, or the hard limit if that is lower, since an ordinary process
        // cannot raise it: a hard limit of 4 MiB gives 4 MiB for both.
        rlimit stack{8L << 20, 8L << 20};
        rlimit old{};
        if (getrlimit(RLIMIT_STACK, &old) == 0 && old.rlim_max != RLIM_INFINITY && old.rlim_max < stack.rlim_cur)
            stack.rlim_cur = stack.rlim_max = old.rlim_max;
        setrlimit(RLIMIT_STACK, &stack);
        if (plan.address_space > 0) {
            const rlimit as{static_cast<rlim_t>(plan.address_space), static_cast<rlim_t>(plan.address_space)};
            setrlimit(RLIMIT_AS, &as);
        }
        execv(path.c_str(), argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    if (plan.in == In::pipe) {
        close(in[0]);
        in_ = in[1];
    }
    // The parent must drop its writing end, or reading out_ would never come to an end.
    if (out_pipe) {
        close(out[1]);
        out_ = out[0];
    }
    close(err[1]);
    err_ = err[0];
}

Child::~Child() {
    for (int fd : {in_, out_, err_})
        if (fd >= 0) close(fd);
    // Still positive only if finish has not reaped the child. Killing first keeps the wait from
    // hanging on a running program.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

namespace {

// Reads what fd has into to; false at its end.
bool drain(int& fd, std::string& to) {
    char buf[1 << 16];
    const ssize_t r = read(fd, buf, sizeof buf);
    if (r > 0) {
        to.append(buf, static_cast<std::size_t>(r));
        return true;
    }
    // Nothing was read but the stream is still open. Any other error counts as its end, and fd
    // becomes -1 in the caller's member.
    if (r < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    close(fd);
    fd = -1;
    return false;
}

int left_ms(Clock::time_point deadline) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A negative timeout would make poll wait forever, so a passed deadline becomes 0.
    return ms < 0 ? 0 : static_cast<int>(ms);
}

}  // namespace

void Child::send(const std::string& s) {
    std::size_t done = 0;
    std::string err;
    while (done < s.size() && in_ >= 0) {
        // Keep reading the child's output meanwhile, or both sides can block.
        pollfd fds[3] = {{in_, POLLOUT, 0}, {out_, POLLIN, 0}, {err_, POLLIN, 0}};
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("poll failed");
        }
        if (fds[0].revents != 0) {
            const ssize_t w = write(in_, s.data() + done, s.size() - done);
            if (w > 0) done += static_cast<std::size_t>(w);
            if (w < 0 && errno != EINTR && errno != EAGAIN) break;  // the child is gone
        }
        if (out_ >= 0 && fds[1].revents != 0) drain(out_, pending_);
        if (err_ >= 0 && fds[2].revents != 0) drain(err_, err_pending_);
    }
}

void Child::close_input() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

std::optional<std::string> Child::line(std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    for (;;) {
        // Buffered text comes first: "5\n7" yields "5" and keeps "7", which waits for its line
        // feed or for finish.
        const auto at = pending_.find('\n');
        if (at != std::string::npos) {
            std::string l = pending_.substr(0, at);
            pending_.erase(0, at + 1);
            return l;
        }
        if (out_ < 0) return std::nullopt;
        pollfd fd{out_, POLLIN, 0};
        const int ready = poll(&fd, 1, left_ms(deadline));
        if (ready == 0) return std::nullopt;
        if (ready > 0) drain(out_, pending_);
    }
}

bool Child::output_within(std::chrono::milliseconds within) {
    if (!pending_.empty()) return true;
    if (out_ < 0) return false;
    pollfd fd{out_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(within.count())) <= 0) return false;
    drain(out_, pending_);
    // End of stream also wakes poll, so only the buffer tells whether a byte came. The bytes stay
    // there for line or finish.
    return !pending_.empty();
}

Child::Ended Child::finish(std::chrono::milliseconds within) {
    close_input();
    Ended e;
    const auto deadline = Clock::now() + within;
    while (out_ >= 0 || err_ >= 0) {
        pollfd fds[2];
        int n = 0;
        if (out_ >= 0) fds[n++] = {out_, POLLIN, 0};
        if (err_ >= 0) fds[n++] = {err_, POLLIN, 0};
        const int ready = poll(fds, static_cast<nfds_t>(n), left_ms(deadline));
        // What was read before the deadline is still returned, and signal normally reports the
        // SIGKILL.
        if (ready == 0) {
            e.timed_out = true;
            kill(pid_, SIGKILL);
            break;
        }
        for (int i = 0; i < n; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == out_)
                drain(out_, pending_);
            else
                drain(err_, err_pending_);
        }
    }
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the number may go to another process, so the destructor must not signal it.
    pid_ = -1;
    if (WIFEXITED(status)) e.exit_code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
    e.out = std::move(pending_);
    e.err = std::move(err_pending_);
    return e;
}

// Without an input pipe, send returns at once and input is ignored.
Child::Ended run(const std::string& path, const Plan& plan, const std::string& input) {
    Child c(path, plan);
    c.send(input);
    return c.finish();
}

}  // namespace streams
