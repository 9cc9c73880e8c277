// A process ends at the end of its work even when a thread was cancelled inside the C library, as a
// scanner backend cancels its reader thread, and left the library's locale lock taken: the exit handler of
// the system's PKCS#11 library, which frees a locale, would wait for that lock for ever.

#include "platform/base/EndProcess.h"

#include "platform/base/Path.h"
#include "tests/support/TempFolder.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <dlfcn.h>
#include <fstream>
#include <gtest/gtest.h>
#include <libintl.h>
#include <locale.h>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#ifdef VC_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr char kDomain[] = "vcwait";
constexpr int kOpenAtCall = 257;

std::atomic<pid_t> g_lookupThread{0};

// Looks a message up in a catalog that is a pipe without a writer: the lookup waits in the catalog's
// opening with the locale lock taken, until the thread is cancelled there.
void* LookUpMessage(void*) {
#ifdef VC_LEAK_CHECK
    // What the C library holds while it looks up is lost with the cancelled thread: not this test's leak.
    __lsan_disable();
#endif
    pthread_setcanceltype(PTHREAD_CANCEL_ASYNCHRONOUS, nullptr);
    uselocale(newlocale(LC_ALL_MASK, "C.UTF-8", nullptr));
    g_lookupThread = gettid();
    dcgettext(kDomain, "Fehler", LC_MESSAGES);
    return nullptr;
}

// The thread's system call, as the kernel shows it: -1 while it runs or cannot be read.
int CurrentCall(pid_t thread) {
    std::ifstream call("/proc/self/task/" + std::to_string(thread) + "/syscall");
    int number = -1;
    return call >> number ? number : -1;
}

[[noreturn]] void EndAfterALookupWasCancelled(const std::string& catalogs) {
    // Ends the process should it hang, so that the test fails instead of waiting.
    alarm(20);
    if (!dlopen("libp11-kit.so.0", RTLD_NOW | RTLD_NODELETE))
        std::_Exit(90);
    bindtextdomain(kDomain, catalogs.c_str());
    pthread_t lookup;
    if (pthread_create(&lookup, nullptr, LookUpMessage, nullptr) != 0)
        std::_Exit(91);
    while (g_lookupThread == 0 || CurrentCall(g_lookupThread) != kOpenAtCall)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    pthread_cancel(lookup);
    pthread_join(lookup, nullptr);
    // Fully buffered: only the flush at the end brings the line out.
    static char buffer[256];
    std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
    std::fputs("Arbeit getan\n", stderr);
    EndProcess(7);
}

TEST(EndProcessTest, EndsWithItsCodeAndOutputAfterAThreadWasCancelledHoldingTheLocaleLock) {
    TempFolder folder;
    const CString messages = folder.Path() + "/C.UTF-8/LC_MESSAGES";
    ASSERT_TRUE(MakeFolderPath(messages));
    ASSERT_EQ(mkfifo((messages + "/" + kDomain + ".mo").GetString(), 0600), 0);
    const std::string catalogs = folder.Path().GetString();
    EXPECT_EXIT(EndAfterALookupWasCancelled(catalogs), testing::ExitedWithCode(7), "Arbeit getan");
}

} // namespace
