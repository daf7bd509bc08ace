// The bare run the stress benchmark measures against: posix_spawn (a vfork
// and an exec) with the standard streams put in place, then a wait. No
// limits and no containment: the least a run of a program costs.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

// The wait status of argv run on in, out and err (-1: left as they are), or
// -1 when it cannot start.
inline int bare_run(char* const argv[], int in, int out, int err = -1) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    const int fds[] = {in, out, err};
    for (int target = 0; target < 3; ++target)
        if (fds[target] >= 0) posix_spawn_file_actions_adddup2(&fa, fds[target], target);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    if (failed != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return status;
}

}  // namespace bench
