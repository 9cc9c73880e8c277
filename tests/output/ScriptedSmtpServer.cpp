/*
 * Runs one scripted SMTP session on a background thread that the constructor starts. Serve accepts
 * a single connection and sends the first reply as the greeting. Before each further reply it
 * reads one command line, or the whole message up to the final dot once a DATA command drew a
 * reply starting with 354. Every byte read is appended to m_received. Received and the destructor
 * join the thread first, so they block until the session ends.
 */
#include "tests/output/ScriptedSmtpServer.h"

#include <unistd.h>

ScriptedReply Reply(std::string text) {
    return {ScriptedReply::kSend, std::move(text)};
}

ScriptedSmtpServer::ScriptedSmtpServer(std::vector<ScriptedReply> script) : m_script(std::move(script)) {
    m_thread = std::thread([this] { Serve(); });
}

ScriptedSmtpServer::~ScriptedSmtpServer() {
    if (m_thread.joinable())
        m_thread.join();
}

std::string ScriptedSmtpServer::Received() {
    if (m_thread.joinable())
        m_thread.join();
    return m_received;
}

void ScriptedSmtpServer::Serve() {
    const int connection = m_listener.Accept();
    if (connection < 0)
        return;
    bool inData = false;
    for (std::size_t i = 0; i < m_script.size(); ++i) {
        if (i > 0) {
            const std::string unit = ReadUntil(connection, inData ? "\r\n.\r\n" : "\r\n");
            m_received += unit;
            // An empty unit means the client hung up, so the rest of the script is dropped.
            if (unit.empty())
                break;
            // inData is true only for the read that follows a DATA command answered by a 354 line,
            // so that read takes the body up to CRLF.CRLF. The next command unit turns it off
            // again.
            inData = !inData && unit == "DATA\r\n" && m_script[i].text.rfind("354", 0) == 0;
        }
        const ScriptedReply& reply = m_script[i];
        if (reply.kind == ScriptedReply::kClose) {
            close(connection);
            return;
        }
        if (reply.kind == ScriptedReply::kSilence) {
            // Hold the line until the client gives up.
            m_received += ReadUntil(connection, "\x01never\x01");
            break;
        }
        if (reply.kind == ScriptedReply::kSendForever) {
            // Writes until a write fails, which happens once the client stops taking the data.
            while (WriteAll(connection, reply.text)) {
            }
            close(connection);
            return;
        }
        if (reply.kind == ScriptedReply::kSendByteByByte) {
            for (char byte : reply.text) {
                WriteAll(connection, std::string(1, byte));
                // Spaces the bytes 1 ms apart.
                usleep(1000);
            }
        } else {
            WriteAll(connection, reply.text);
        }
    }
    // What the client says after the script ran out is recorded too.
    m_received += ReadUntil(connection, "\x01never\x01");
    close(connection);
}
