#pragma once
// The threads that read from a source. A transfer the user cancelled returns at once and leaves its
// worker to end the device's frame and close the device on its own; until every such worker has ended,
// nothing else may use the scanner library, and its shut-down waits for the last of them.

#include <functional>

// Counted from the start of a worker's thread to its very end.
void TransferWorkerStarted();
// Called last on the worker's thread: runs what waited for the last worker when this one was it.
void TransferWorkerEnded();

// On the user-interface thread: returns once no worker runs, showing the wait cursor and serving paint
// messages only while one does (a cancelled scan still ending its frame).
void WaitForTransferWorkers();
// Runs the task now when no worker runs, else on the thread of the last worker as it ends.
void AfterTransferWorkers(std::function<void()> task);
