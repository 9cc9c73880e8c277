#include "platform/scan/DriverHost.h"

#include "platform/base/BlockingWait.h"
#include "platform/base/Module.h"
#include "platform/scan/DriverWaitDlg.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char kHostName[] = "vellumcraft-scanhost";
// How long a host that was let go of or cancelled may take to end by itself.
constexpr auto kEndingGrace = std::chrono::milliseconds(1000);
constexpr auto kEndingLook = std::chrono::milliseconds(10);
// How long a request outside a transfer waits for its reply before the wait window shows: longer than a
// driver takes for what it is asked there, short enough that the user sees why nothing happens.
constexpr auto kWaitWindowAfter = std::chrono::milliseconds(2000);
constexpr int kServeSliceMs = 20;
// Set while this thread waits for a host's reply: the wait window's message loop delivers the program's
// messages, and a request started from there would wait for the lock this thread holds or ask a host in
// the middle of another request.
thread_local bool t_exchanging = false;
// Room for the largest message on both sides; the kernel caps it at its own maximum, which is enough.
constexpr int kSocketBuffer = 512 * 1024;

std::mutex g_folderLock;
CString g_testingFolder;

CString HostPath() {
    std::lock_guard guard(g_folderLock);
    return (g_testingFolder.IsEmpty() ? GetProgramFolder() : g_testingFolder) + "/" + kHostName;
}

// The requests that wait for a device, outside a transfer's reads, which have their own window: the look
// for sources waits as long as its drivers take (the camera drivers take seconds), without the window.
bool IsDeviceRequest(DriverMessage type) {
    switch (type) {
    case DriverMessage::kOpenScanner:
    case DriverMessage::kOpenCamera:
    case DriverMessage::kApply:
    case DriverMessage::kStart:
        return true;
    default:
        return false;
    }
}

// Starts the host in a process group of its own with the socket as its descriptor 3; -1 when it cannot.
pid_t Spawn(const CString& path, int socket) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, socket, kDriverSocketFd);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    const std::string parent = std::to_string(getpid());
    char* arguments[] = {const_cast<char*>(path.GetString()), const_cast<char*>(parent.c_str()), nullptr};
    pid_t process = -1;
    if (posix_spawn(&process, path.GetString(), &actions, &attributes, arguments, environ) != 0)
        process = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return process;
}

} // namespace

std::shared_ptr<CDriverHost> CDriverHost::Start() {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        return nullptr;
    for (int end : ends)
        setsockopt(end, SOL_SOCKET, SO_SNDBUF, &kSocketBuffer, sizeof kSocketBuffer);
    // The host's end is duplicated onto its descriptor 3, which clears close-on-exec there only.
    const pid_t process = Spawn(HostPath(), ends[1]);
    close(ends[1]);
    if (process < 0) {
        close(ends[0]);
        return nullptr;
    }
    std::shared_ptr<CDriverHost> host(new CDriverHost(process, ends[0]));
    if (!host->Greet())
        return nullptr;
    return host;
}

std::optional<DriverLibraries> CDriverHost::Probe() {
    const std::shared_ptr<CDriverHost> host = Start();
    if (!host)
        return std::nullopt;
    DriverLibraries libraries = host->m_libraries;
    libraries.cameras = libraries.scanners == ScannerLibraryStatus::kMissing && host->HasCameraLibrary();
    return libraries;
}

CDriverHost::~CDriverHost() {
    // The closed socket tells the host to close its device and end.
    close(m_socket);
    EndWithin(kEndingGrace);
}

bool CDriverHost::Greet() {
    CDriverPayload hello;
    hello.PutUInt(kDriverProtocolVersion);
    std::vector<unsigned char> reply;
    if (!Call(DriverMessage::kHello, hello, reply))
        return false;
    CDriverReader reader(reply);
    if (reader.GetUInt() != kDriverProtocolVersion)
        return false;
    m_libraries.scanners = static_cast<ScannerLibraryStatus>(reader.GetUInt());
    m_libraries.scannerPath = reader.GetString().c_str();
    return !reader.Failed();
}

bool CDriverHost::HasCameraLibrary() {
    std::vector<unsigned char> reply;
    if (!Call(DriverMessage::kCameraLibrary, {}, reply))
        return false;
    CDriverReader reader(reply);
    return reader.GetUInt() != 0 && !reader.Failed();
}

bool CDriverHost::Call(DriverMessage type, const CDriverPayload& request, std::vector<unsigned char>& reply,
                       int* fd) {
    return Exchange(type, &request, reply, fd);
}

bool CDriverHost::Receive(DriverMessage type, std::vector<unsigned char>& reply) {
    return Exchange(type, nullptr, reply, nullptr);
}

bool CDriverHost::Exchange(DriverMessage type, const CDriverPayload* request,
                           std::vector<unsigned char>& reply, int* fd) {
    if (t_exchanging) {
        reply.clear();
        return false;
    }
    std::lock_guard guard(m_callLock);
    t_exchanging = true;
    const bool waitWindow = request && IsDeviceRequest(type) && CDriverWaitDlg::CanShow();
    DriverMessage answered{};
    const bool done = !m_spent && (!request || SendDriverMessage(m_socket, type, *request)) &&
                      (!waitWindow || AwaitReply()) && ReceiveDriverMessage(m_socket, answered, reply, fd) &&
                      answered == type;
    t_exchanging = false;
    if (!done) {
        m_spent = true;
        reply.clear();
    }
    return done;
}

bool CDriverHost::AwaitReply() {
    const auto shown = std::chrono::steady_clock::now() + kWaitWindowAfter;
    pollfd waiting{m_socket, POLLIN, 0};
    while (std::chrono::steady_clock::now() < shown) {
        const int ready = poll(&waiting, 1, kServeSliceMs);
        // A reply, the host's end or a broken socket: the receive tells which.
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return true;
        ServeBlockingWait();
    }
    if (CDriverWaitDlg(m_socket).Run())
        return true;
    // The driver hangs where no cancel reaches it: the host goes at once.
    m_spent = true;
    EndWithin(std::chrono::milliseconds(0));
    return false;
}

void CDriverHost::Cancel() {
    m_spent = true;
    SendDriverMessage(m_socket, DriverMessage::kCancel, {});
    EndWithin(kEndingGrace);
}

void CDriverHost::EndWithin(std::chrono::milliseconds grace) {
    if (m_ending.exchange(true))
        return;
    std::thread([process = m_process, grace] {
        const auto deadline = std::chrono::steady_clock::now() + grace;
        siginfo_t ended{};
        // Looked at without reaping: the group's id stays the host's until it is reaped.
        while (waitid(P_PID, static_cast<id_t>(process), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               ended.si_pid == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(kEndingLook);
        // Also a host that ended may leave a backend's forked reader behind in its group.
        kill(-process, SIGKILL);
        waitpid(process, nullptr, 0);
    }).detach();
}

void SetScanHostFolderForTesting(const CString& folder) {
    std::lock_guard guard(g_folderLock);
    g_testingFolder = folder;
}
