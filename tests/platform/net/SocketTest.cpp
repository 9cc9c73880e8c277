// The blocking socket against loopback peers: both address families, whole sends, and every wait
// ending in its time-out.

#include "platform/net/Socket.h"

#include "platform/base/BlockingWait.h"
#include "tests/support/Listener.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <netdb.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A peer thread that serves one connection of a listener. A test that stops early (a failed Create or
// Connect) leaves the thread waiting in Accept: leaving the scope connects once with a plain socket, so
// that the thread ends and the failure is reported instead of ending the binary with a joinable thread.
class PeerThread {
public:
    // The thread starts at once, running serve. The port and the family are kept only so that the
    // destructor can connect to a listener still waiting in Accept.
    template <typename Serve>
    PeerThread(const Listener& listener, bool ipv6, Serve serve)
        : m_port(listener.Port()), m_ipv6(ipv6), m_thread(std::move(serve)) {}
    // A thread already ended by Join is no longer joinable, so nothing is done. Otherwise one
    // connection is made before joining, so that a serve still blocked in Accept can go on.
    ~PeerThread() {
        if (!m_thread.joinable())
            return;
        WakeAccept();
        m_thread.join();
    }
    PeerThread(const PeerThread&) = delete;
    PeerThread& operator=(const PeerThread&) = delete;

    // Call this before reading anything that serve writes, because those variables are written on
    // the peer thread.
    void Join() { m_thread.join(); }

private:
    // Both the host and the port are numeric, so getaddrinfo does no name lookup. A failed lookup
    // or socket call skips the wake-up, and the result of connect is ignored.
    void WakeAccept() const {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
        addrinfo* found = nullptr;
        if (getaddrinfo(m_ipv6 ? "::1" : "127.0.0.1", std::to_string(m_port).c_str(), &hints, &found) != 0)
            return;
        const int waker = socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (waker >= 0) {
            connect(waker, found->ai_addr, found->ai_addrlen);
            close(waker);
        }
        freeaddrinfo(found);
    }

    unsigned m_port;
    bool m_ipv6;
    std::thread m_thread;
};

class SocketTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests, and a failed AfxSocketInit fails the whole suite there.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxSocketInit()); }
};

struct AddressCase {
    const char* name;
    const char* host;
    bool ipv6;
};

class SocketAddressTest : public SocketTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(SocketAddressTest, ConnectsAndExchangesBytes) {
    const AddressCase& c = GetParam();
    Listener listener(c.ipv6);
    ASSERT_NE(0u, listener.Port());
    std::string received;
    // The peer reads one line, answers and closes, so the client's Receive loop below ends when
    // Receive returns 0.
    PeerThread peer(listener, c.ipv6, [&] {
        const int connection = listener.Accept();
        received = ReadUntil(connection, "\r\n");
        WriteAll(connection, "220 bereit\r\n");
        close(connection);
    });
    CSocket socket;
    ASSERT_TRUE(socket.Create());
    ASSERT_TRUE(socket.Connect(c.host, listener.Port()));
    EXPECT_EQ(6, socket.Send("HELO\r\n", 6));
    char buffer[64] = {};
    int total = 0;
    // One byte of the buffer is always kept free, so at most 63 bytes arrive. The loop ends when
    // Receive returns 0 or an error.
    for (int read; (read = socket.Receive(buffer + total, static_cast<int>(sizeof buffer) - 1 - total)) > 0;)
        total += read;
    peer.Join();
    EXPECT_EQ("HELO\r\n", received);
    EXPECT_EQ("220 bereit\r\n", std::string(buffer, static_cast<std::size_t>(total)));
    EXPECT_EQ(c.ipv6 ? 'I' : '1', socket.GetLocalAddressLiteral()[1]);
}

INSTANTIATE_TEST_SUITE_P(Families, SocketAddressTest,
                         ::testing::Values(AddressCase{"IPv4Address", "127.0.0.1", false},
                                           AddressCase{"IPv6Address", "::1", true},
                                           AddressCase{"Name", "localhost", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SocketTest, ConnectFailsForARefusedPortABadPortAndAnUncreatedSocket) {
    unsigned closedPort;
    {
        // The listener is destroyed at the end of this block, which leaves a port that nothing
        // listens on.
        Listener gone;
        closedPort = gone.Port();
    }
    CSocket socket;
    // Connecting before Create fails.
    EXPECT_FALSE(socket.Connect("127.0.0.1", closedPort)) << "not created";
    ASSERT_TRUE(socket.Create());
    // A second Create on the same socket fails.
    EXPECT_FALSE(socket.Create());
    EXPECT_FALSE(socket.Connect("127.0.0.1", closedPort));
    // A refused connection is not counted as a time-out.
    EXPECT_FALSE(socket.TimedOut());
    // 70000 is beyond the 16-bit port range.
    EXPECT_FALSE(socket.Connect("127.0.0.1", 70000));
    EXPECT_EQ(SOCKET_ERROR, socket.Send("x", 1)) << "unconnected";
    char byte;
    EXPECT_EQ(SOCKET_ERROR, socket.Receive(&byte, 1));
}

TEST_F(SocketTest, ASilentPeerEndsAReceiveWithItsTimeOut) {
    Listener listener;
    CSocket socket;
    ASSERT_TRUE(socket.Create());
    ASSERT_TRUE(socket.Connect("127.0.0.1", listener.Port()));
    const int connection = listener.Accept();
    socket.SetReceiveTimeout(50);
    char byte;
    EXPECT_EQ(SOCKET_ERROR, socket.Receive(&byte, 1));
    EXPECT_TRUE(socket.TimedOut());
    close(connection);
    // After the peer closes, Receive returns 0, and the time-out flag is cleared again.
    EXPECT_EQ(0, socket.Receive(&byte, 1)) << "the peer closed";
    EXPECT_FALSE(socket.TimedOut());
}

// A service of the blocking wait is a plain function, so the count lives in a global that each
// test resets before use.
int g_served = 0;
void CountServing() {
    ++g_served;
}

// While a call waits, the thread's blocking-wait service runs again and again (the window layer paints
// there), and the wait still ends with its time-out.
TEST_F(SocketTest, AWaitingReceiveServesTheBlockingWaitUntilItsTimeOut) {
    Listener listener;
    CSocket socket;
    ASSERT_TRUE(socket.Create());
    ASSERT_TRUE(socket.Connect("127.0.0.1", listener.Port()));
    const int connection = listener.Accept();
    socket.SetReceiveTimeout(300);
    g_served = 0;
    // The previous service is put back right after the wait, so that later tests don't add to
    // g_served.
    const BlockingWaitService previous = SetBlockingWaitService(CountServing);
    char byte;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(SOCKET_ERROR, socket.Receive(&byte, 1));
    const auto waited = std::chrono::steady_clock::now() - started;
    SetBlockingWaitService(previous);
    EXPECT_TRUE(socket.TimedOut());
    // With the 300 ms time-out, at least 5 calls means the service ran repeatedly during the wait,
    // not just once.
    EXPECT_GE(g_served, 5);
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    // Far above what a busy machine adds, and below the default time-out that an ignored setting gives.
    EXPECT_LT(waited, std::chrono::seconds(20));
    close(connection);
}

TEST_F(SocketTest, APeerThatStopsReadingEndsASendWithItsTimeOut) {
    Listener listener;
    CSocket socket;
    ASSERT_TRUE(socket.Create());
    ASSERT_TRUE(socket.Connect("127.0.0.1", listener.Port()));
    const int connection = listener.Accept();
    socket.SetSendTimeout(100);
    // The peer never reads, so 64 MiB fills the buffers of both ends. Send must then wait until
    // its 100 ms time-out ends it.
    const std::vector<char> block(64 << 20, 'x');
    EXPECT_EQ(SOCKET_ERROR, socket.Send(block.data(), static_cast<int>(block.size())));
    EXPECT_TRUE(socket.TimedOut());
    close(connection);
}

TEST_F(SocketTest, SendWritesEveryByteOfALargeBlock) {
    Listener listener;
    const std::string block(8 << 20, 'y');
    std::size_t received = 0;
    PeerThread peer(listener, false, [&] {
        const int connection = listener.Accept();
        char buffer[4096];
        for (ssize_t read; (read = ::read(connection, buffer, sizeof buffer)) > 0;)
            received += static_cast<std::size_t>(read);
        close(connection);
    });
    CSocket socket;
    ASSERT_TRUE(socket.Create());
    ASSERT_TRUE(socket.Connect("127.0.0.1", listener.Port()));
    EXPECT_EQ(static_cast<int>(block.size()), socket.Send(block.data(), static_cast<int>(block.size())));
    // Closing is what ends the peer's read loop with 0, so Join below returns only after all the
    // bytes have been counted.
    socket.Close();
    peer.Join();
    EXPECT_EQ(block.size(), received);
}

TEST_F(SocketTest, AConnectThatIsNeverAnsweredEndsWithItsTimeOut) {
    // A listener whose queue is full and that never accepts drops further connection requests.
    Listener listener(false, 0);
    std::vector<std::unique_ptr<CSocket>> fillers;
    bool timedOut = false;
    // Each socket is kept in fillers, so that its pending request keeps the listener's queue full.
    // The loop stops at the first time-out, or after 8 tries.
    for (int i = 0; i < 8 && !timedOut; ++i) {
        auto socket = std::make_unique<CSocket>();
        ASSERT_TRUE(socket->Create());
        socket->SetConnectTimeout(200);
        if (!socket->Connect("127.0.0.1", listener.Port()))
            timedOut = socket->TimedOut();
        fillers.push_back(std::move(socket));
    }
    EXPECT_TRUE(timedOut);
}

TEST_F(SocketTest, TheLocalHostHasAName) {
    EXPECT_FALSE(GetLocalHostName().IsEmpty());
}

} // namespace
