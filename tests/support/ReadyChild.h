#pragma once
// A child process that tells when it is ready: its standard output is a pipe, and the start returns once
// the child has written its first byte there (or has ended without one).

#include <initializer_list>
#include <sys/types.h>

// The child's process id, or -1 when it could not be started or ended before it was ready. The caller
// waits for it (waitpid).
pid_t StartReadyChild(const char* program, std::initializer_list<const char*> arguments);
