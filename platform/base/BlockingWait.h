#pragma once
// What a thread does while a blocking call (a socket waiting for its peer) waits. The base layer does
// nothing there; the window layer installs a service that serves paint messages only, so that the
// windows stay drawn while the user-interface thread blocks and nothing else of the program runs.

using BlockingWaitService = void (*)();
// Installs the service (null: none) and returns the one it replaces.
BlockingWaitService SetBlockingWaitService(BlockingWaitService service);
// Runs the installed service once, if any; called between slices of a blocking wait.
void ServeBlockingWait();
