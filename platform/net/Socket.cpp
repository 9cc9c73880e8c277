// Blocking stream sockets over POSIX: non-blocking descriptors waited for with poll() in short slices,
// the thread's blocking-wait service (paint messages under the window layer) run between slices.
#include "platform/net/Socket.h"

#include "platform/base/BlockingWait.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Windows stay drawn while a wait blocks: the wait looks up this often.
constexpr int kServeSliceMs = 20;

// Milliseconds left until the deadline, clamped to 0 once it has passed and to INT32_MAX so the
// value fits poll()'s int time-out; a deadline 35 ms away gives 35.
int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(std::min<long long>(left, INT32_MAX)) : 0;
}

// poll() of one descriptor until the deadline (none: for ever), serving the blocking wait between
// slices; poll's answer, 0 when the time is up.
int PollServing(pollfd& waiting, const Clock::time_point* deadline) {
    // Each slice is at most kServeSliceMs, so a 50 ms deadline polls for 20, 20 and then 10 ms;
    // EINTR counts as an empty slice, while any other poll() error is returned as it is.
    for (;;) {
        const int slice = deadline ? std::min(kServeSliceMs, RemainingMs(*deadline)) : kServeSliceMs;
        const int ready = poll(&waiting, 1, slice);
        if (ready > 0 || (ready < 0 && errno != EINTR))
            return ready;
        // Without a deadline this loop only ends on readiness or a poll() error, never with 0.
        if (deadline && Clock::now() >= *deadline)
            return 0;
        ServeBlockingWait();
    }
}

// A non-blocking connect to one address, waited for until the deadline.
int ConnectOne(const addrinfo& address, Clock::time_point deadline, bool& timedOut) {
    // SOCK_NONBLOCK makes connect() return EINPROGRESS at once instead of blocking, so the wait
    // can be sliced and served.
    const int descriptor =
        socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (descriptor < 0)
        return -1;
    if (connect(descriptor, address.ai_addr, address.ai_addrlen) == 0)
        return descriptor;
    // Any other connect() error goes straight to closing the descriptor.
    if (errno == EINPROGRESS) {
        pollfd waiting{descriptor, POLLOUT, 0};
        const int ready = PollServing(waiting, &deadline);
        int failure = 0;
        socklen_t size = sizeof failure;
        // A writable descriptor alone does not mean the connection succeeded; SO_ERROR holds the
        // connect's outcome, and 0 there means connected.
        if (ready > 0 && getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &failure, &size) == 0 && failure == 0)
            return descriptor;
        // timedOut is only ever set here, never cleared, so over several addresses it records
        // whether any attempt ran out of time; a refusal or poll() error leaves it unchanged.
        timedOut = timedOut || ready == 0;
    }
    close(descriptor);
    return -1;
}

} // namespace

BOOL AfxSocketInit() {
    // Sends use MSG_NOSIGNAL; ignoring the signal as well covers every other write to a socket.
    signal(SIGPIPE, SIG_IGN);
    return TRUE;
}

CString GetLocalHostName() {
    char name[256] = {};
    // Passing one byte less than the buffer keeps the zeroed last byte as a terminator even if the
    // name is cut short.
    if (gethostname(name, sizeof name - 1) != 0)
        return CString();
    return CString(name);
}

CSocket::~CSocket() {
    Close();
}

// Only marks the socket as usable; the descriptor itself is made by Connect. A second Create fails
// until Close clears the mark.
BOOL CSocket::Create() {
    if (m_created)
        return FALSE;
    m_created = true;
    return TRUE;
}

BOOL CSocket::Connect(LPCTSTR host, UINT port) {
    m_timedOut = false;
    // Connect needs Create first and no open descriptor, and it rejects ports that cannot be a
    // 16-bit port.
    if (!m_created || m_descriptor >= 0 || !host || port > 65535)
        return FALSE;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    CString service;
    service.Format("%u", port);
    if (getaddrinfo(host, service.GetString(), &hints, &found) != 0)
        return FALSE;
    // One deadline is shared by every resolved address, so m_connectTimeoutMs bounds the whole
    // connect rather than each attempt.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_connectTimeoutMs);
    for (const addrinfo* address = found; address && m_descriptor < 0; address = address->ai_next)
        m_descriptor = ConnectOne(*address, deadline, m_timedOut);
    freeaddrinfo(found);
    if (m_descriptor < 0)
        return FALSE;
    // An earlier address may have timed out before a later one connected, so success clears the
    // flag.
    m_timedOut = false;
    return TRUE;
}

bool CSocket::WaitFor(short events, DWORD timeoutMs) {
    pollfd waiting{m_descriptor, events, 0};
    // A time-out beyond what poll() takes waits for ever.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // A DWORD above INT32_MAX waits for ever, so 0xFFFFFFFF blocks until the descriptor is ready.
    const int ready = PollServing(waiting, timeoutMs > INT32_MAX ? nullptr : &deadline);
    // m_timedOut is true only when time ran out; a poll() error returns false and leaves it false.
    m_timedOut = ready == 0;
    return ready > 0;
}

int CSocket::Send(const void* data, int length) {
    m_timedOut = false;
    if (m_descriptor < 0 || length < 0 || (length > 0 && !data))
        return SOCKET_ERROR;
    const auto* bytes = static_cast<const char*>(data);
    int sent = 0;
    // Partial sends continue from the offset reached; the call returns either the full length or
    // SOCKET_ERROR, so bytes already sent before a failure are not reported.
    while (sent < length) {
        if (!WaitFor(POLLOUT, m_sendTimeoutMs))
            return SOCKET_ERROR;
        const ssize_t written =
            send(m_descriptor, bytes + sent, static_cast<size_t>(length - sent), MSG_NOSIGNAL);
        if (written < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return SOCKET_ERROR;
        }
        sent += static_cast<int>(written);
    }
    return length;
}

int CSocket::Receive(void* buffer, int length) {
    m_timedOut = false;
    if (m_descriptor < 0 || length <= 0 || !buffer)
        return SOCKET_ERROR;
    for (;;) {
        if (!WaitFor(POLLIN, m_receiveTimeoutMs))
            return SOCKET_ERROR;
        // Returns what is available, up to length; 0 means the peer closed the connection.
        const ssize_t read = recv(m_descriptor, buffer, static_cast<size_t>(length), 0);
        if (read >= 0)
            return static_cast<int>(read);
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            return SOCKET_ERROR;
    }
}

// Clearing m_created lets Create and Connect be used again on the same object.
void CSocket::Close() {
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
    m_created = false;
}

CString CSocket::GetLocalAddressLiteral() const {
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    if (m_descriptor < 0 || getsockname(m_descriptor, reinterpret_cast<sockaddr*>(&local), &size) != 0)
        return CString();
    char text[INET6_ADDRSTRLEN] = {};
    // An IPv4 address comes back in plain brackets; every other family is formatted as IPv6 with
    // an "IPv6:" tag.
    if (local.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(local).sin_addr, text, sizeof text);
        CString literal;
        literal.Format("[%s]", text);
        return literal;
    }
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(local).sin6_addr, text, sizeof text);
    CString literal;
    literal.Format("[IPv6:%s]", text);
    return literal;
}
