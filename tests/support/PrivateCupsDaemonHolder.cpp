// A test process that starts a private cupsd and waits to be killed. It prints the daemon's process id on
// the first line and the paths of its cups-pdf configurations on the next ones, then an empty line. Exits
// with 77 when no daemon can be started here.

#include "tests/support/PrivateCupsDaemon.h"

#include <cstdio>
#include <unistd.h>

int main() {
    PrivateCupsDaemon daemon;
    if (!daemon.Start())
        return 77;
    std::printf("%d\n", static_cast<int>(daemon.ProcessId()));
    for (const QString& path : daemon.BackendConfigurations())
        std::printf("%s\n", path.toUtf8().constData());
    std::printf("\n");
    std::fflush(stdout);
    for (;;)
        pause();
}
