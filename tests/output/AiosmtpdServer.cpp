/*
 * Runs aiosmtpd as a background process on a loopback port, waits until that port takes
 * connections, and kills the process through the pid file it wrote once the object goes away.
 */
#include "tests/output/AiosmtpdServer.h"

#include "platform/net/Socket.h"
#include "tests/support/Listener.h"
#include "tests/support/RunTool.h"

#include <chrono>
#include <thread>

AiosmtpdServer::AiosmtpdServer(const std::string& folder, const std::string& handler) : m_folder(folder) {
    {
        // A listener opened and closed at once gives the port number for the server.
        Listener probe;
        m_port = probe.Port();
    }
    // If the shell command fails, m_started stays false.
    if (RunTool("cd '" + folder +
                "' && (LC_ALL=C.UTF-8 setsid /usr/bin/python3 -u -m aiosmtpd -n -l 127.0.0.1:" +
                std::to_string(m_port) + " -c " + handler +
                " Maildir > server.log 2>&1 & echo $! > server.pid)") != 0)
        return;
    m_started = WaitUntilListening();
}

AiosmtpdServer::~AiosmtpdServer() {
    RunTool("kill $(cat '" + m_folder + "/server.pid') 2>/dev/null");
}

bool AiosmtpdServer::WaitUntilListening() const {
    // At most 200 tries, 50 ms apart, which is about ten seconds.
    for (int attempt = 0; attempt < 200; ++attempt) {
        CSocket probe;
        probe.Create();
        if (probe.Connect("127.0.0.1", m_port))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}
