#pragma once
// The end of a process whose own work is done. The libraries' exit handlers are skipped: a scanner
// backend stops its reader thread by asynchronous cancellation, and a thread cancelled inside the C
// library (a message lookup for an error text) leaves the library's locale lock taken. The first exit
// handler that takes it for writing (one that frees a locale) would then wait for ever, and the process,
// its windows already gone, would keep running and holding the instance lock.

// Flushes the standard streams, runs the leak check where the build has one and ends with code.
[[noreturn]] void EndProcess(int code);
