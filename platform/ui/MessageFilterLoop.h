#pragma once
// A nested message loop that shows every queued message to a filter before its window sees it, as a loop
// over GetMessage with a filter before DispatchMessage does on the system the program comes from: an
// enabled scanner source watches its parent's messages this way while the caller waits for it.

#include "platform/ui/UiTypes.h"

#include <functional>

// Runs the thread's messages until done() holds after one of them (TRUE), or until a quit arrives
// (FALSE; the quit ends the loops outside too). A message the filter takes (true) goes no further; the
// others go to their windows as usual, pre-translation first.
BOOL RunMessageFilterLoop(const std::function<bool(MSG*)>& filter, const std::function<bool()>& done);
