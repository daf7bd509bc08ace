// Runs one program once and reports its cost, for bench/run.py:
//   bench_launch TIMEOUT_SECONDS INPUT OUTPUT PROGRAM
// prints "WALL_SECONDS PEAK_KIB STATUS" (STATUS: the exit status, or
// "signal N", or "timeout"). Peak memory is wait4's ru_maxrss; measuring from
// this small process rather than from the Python runner matters because the
// kernel carries the parent's resident size into the child's peak at exec.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
volatile sig_atomic_t expired = 0;
void on_alarm(int) { expired = 1; }
}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: bench_launch TIMEOUT_SECONDS INPUT OUTPUT PROGRAM\n", stderr);
        return 2;
    }
    const unsigned timeout = static_cast<unsigned>(std::atoi(argv[1]));
    const int in = open(argv[2], O_RDONLY);
    const int out = open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0) {
        std::perror("bench_launch: open");
        return 2;
    }
    struct sigaction sa {};
    sa.sa_handler = on_alarm;
    sigaction(SIGALRM, &sa, nullptr);  // no SA_RESTART: wait4 returns EINTR

    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("bench_launch: fork");
        return 2;
    }
    if (pid == 0) {
        dup2(in, 0);
        dup2(out, 1);
        close(in);
        close(out);
        execl(argv[4], argv[4], static_cast<char*>(nullptr));
        std::perror("bench_launch: exec");
        _exit(127);
    }
    alarm(timeout);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("bench_launch: wait4");
            return 2;
        }
        if (expired) kill(pid, SIGKILL);
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    const double wall = static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-9;
    if (expired)
        std::printf("%.6f %ld timeout\n", wall, usage.ru_maxrss);
    else if (WIFSIGNALED(status))
        std::printf("%.6f %ld signal %d\n", wall, usage.ru_maxrss, WTERMSIG(status));
    else
        std::printf("%.6f %ld %d\n", wall, usage.ru_maxrss, WEXITSTATUS(status));
    return 0;
}
