#include "platform/base/EndProcess.h"

#include <cstdio>
#include <cstdlib>

#ifdef VC_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

void EndProcess(int code) {
    std::fflush(nullptr);
#ifdef VC_LEAK_CHECK
    // The sanitizer's own check would have run among the skipped exit handlers.
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}
