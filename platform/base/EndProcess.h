#pragma once
// The end of a process whose own work is done. The libraries' exit handlers are skipped: threads left to
// end on their own may still run then (the worker of a cancelled transfer waiting for its scan driver host
// to go, the thread that reaps the host) and would find what the handlers destroy. Nor can a handler wait
// for ever on a lock that an asynchronously cancelled thread left taken (the scanner backends cancel their
// readers so; they run in the scan driver host, which ends with _exit for that reason).

// Flushes the standard streams, runs the leak check where the build has one and ends with code.
[[noreturn]] void EndProcess(int code);
