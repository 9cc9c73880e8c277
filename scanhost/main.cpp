// The scan driver host, started by the program for each acquisition with its end of a socket pair as
// descriptor 3 and the program's process id as its argument. It dies with the program, and the program
// ends its process group (a backend's reader may be a forked child of it).

#include "scanhost/DriverServer.h"

#include <csignal>
#include <cstdlib>
#include <malloc.h>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // What else the program had open (its lock file, its display) is none of the drivers' business.
    close_range(kDriverSocketFd + 1, ~0U, 0);
    // The program may have ended before the request above: then nobody is left to serve.
    if (std::to_string(getppid()) != argv[1])
        return 1;
    // The mapping threshold stays at its default instead of rising with the first large free: a backend
    // that cancels its reader thread inside free() would otherwise leave an arena's lock taken.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    CDriverServer(kDriverSocketFd).Run();
}
