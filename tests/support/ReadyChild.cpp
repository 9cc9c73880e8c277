/*
 * Spawns the program with its standard output on a pipe and returns only after reading one byte
 * from that pipe, the child's sign of readiness.
 */
#include "tests/support/ReadyChild.h"

#include <spawn.h>
#include <unistd.h>
#include <vector>

extern char** environ;

pid_t StartReadyChild(const char* program, std::initializer_list<const char*> arguments) {
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const char* argument : arguments)
        argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // Closing the parent's write end first lets read return 0 when the child exits without
    // writing, instead of blocking.
    close(ready[1]);
    char signal = 0;
    const bool started = spawned && read(ready[0], &signal, 1) == 1;
    close(ready[0]);
    return started ? pid : -1;
}
