// The filtered loops: the innermost one sees each queued message first and checks after each whether it
// is done.

#include "platform/ui/MessageFilterLoop.h"

#include "platform/ui/Messages.h"

#include <QEventLoop>
#include <vector>

namespace {

struct FilteredRun {
    FilteredRun(const std::function<bool(MSG*)>& takes, const std::function<bool()>& isDone)
        : filter(takes), done(isDone) {}
    const std::function<bool(MSG*)>& filter;
    const std::function<bool()>& done;
    QEventLoop loop;
    bool finished = false;
};

thread_local std::vector<FilteredRun*> t_runs;

} // namespace

bool OfferToMessageFilter(MSG& msg) {
    if (t_runs.empty())
        return false;
    bool taken = false;
    Guarded([&] { taken = t_runs.back()->filter(&msg); });
    return taken;
}

void AfterQueuedMessage() {
    if (t_runs.empty())
        return;
    FilteredRun& run = *t_runs.back();
    bool done = false;
    Guarded([&] { done = run.done(); });
    if (!done || run.finished)
        return;
    run.finished = true;
    run.loop.quit();
}

BOOL RunMessageFilterLoop(const std::function<bool(MSG*)>& filter, const std::function<bool()>& done) {
    if (done())
        return TRUE;
    FilteredRun run(filter, done);
    t_runs.push_back(&run);
    run.loop.exec();
    t_runs.pop_back();
    // Left without being done: the application's quit ended every loop of the thread.
    return run.finished ? TRUE : FALSE;
}
