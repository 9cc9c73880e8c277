/*
 * Frames and parses the messages between the program and its driver host. A payload is built by
 * appending fields in native byte order, and a reader takes them back in the same order. Once a
 * read overruns, it yields zeros and keeps a sticky failed flag. Each message goes as one packet:
 * a header holding the type and length, then the payload and an optional tail. A file descriptor
 * may be passed beside the packet as SCM_RIGHTS. Receiving peeks at the packet's size first, so
 * the payload vector grows only to it. It then takes the whole packet and checks that the header's
 * length matches what arrived.
 */
#include "platform/scan/DriverProtocol.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// What precedes every payload.
struct MessageHeader {
    std::uint32_t type;
    std::uint32_t length;
};

} // namespace

// A string travels as its 32-bit length followed by its bytes, with no terminator; for example
// "ab" becomes 4 length bytes holding 2, then 'a' and 'b', 6 bytes in all.
void CDriverPayload::PutString(std::string_view text) {
    PutUInt(static_cast<std::uint32_t>(text.size()));
    PutRaw(text.data(), text.size());
}

void CDriverPayload::PutRaw(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
}

// Once the reader has failed, every later field fails too, so a caller need check Failed only
// after its last field; the destination is zeroed so a failed field reads as 0.
bool CDriverReader::GetRaw(void* data, std::size_t size) {
    if (m_failed || RestSize() < size) {
        m_failed = true;
        std::memset(data, 0, size);
        return false;
    }
    std::memcpy(data, Rest(), size);
    m_offset += size;
    return true;
}

std::uint32_t CDriverReader::GetUInt() {
    std::uint32_t value;
    // GetRaw zeroes value on failure, so the uninitialised local never reaches the caller.
    GetRaw(&value, sizeof value);
    return value;
}

std::int32_t CDriverReader::GetInt() {
    std::int32_t value;
    GetRaw(&value, sizeof value);
    return value;
}

std::uint64_t CDriverReader::GetSize() {
    std::uint64_t value;
    GetRaw(&value, sizeof value);
    return value;
}

double CDriverReader::GetDouble() {
    double value;
    GetRaw(&value, sizeof value);
    return value;
}

std::string CDriverReader::GetString() {
    const std::uint32_t length = GetUInt();
    // The length is checked against what remains before the string is built, so a corrupt length
    // larger than the payload marks the reader failed instead of reading past its end.
    if (m_failed || RestSize() < length) {
        m_failed = true;
        return {};
    }
    std::string text(reinterpret_cast<const char*>(Rest()), length);
    m_offset += length;
    return text;
}

bool SendDriverMessage(int socket, DriverMessage type, const CDriverPayload& payload, int fd,
                       std::span<const unsigned char> tail) {
    const std::vector<unsigned char>& bytes = payload.Bytes();
    const std::size_t length = bytes.size() + tail.size();
    // The header's length covers payload and tail together, so the receiver sees them as one
    // payload and the limit applies to both.
    if (length > kMaxDriverMessageBytes)
        return false;
    MessageHeader header{static_cast<std::uint32_t>(type), static_cast<std::uint32_t>(length)};
    // Three gather parts let the tail (frame lines) go from its own buffer without being copied
    // into the payload first.
    iovec parts[3] = {{&header, sizeof header},
                      {const_cast<unsigned char*>(bytes.data()), bytes.size()},
                      {const_cast<unsigned char*>(tail.data()), tail.size()}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = 3;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    // The control buffer is attached only when a descriptor is passed; otherwise msg_control stays
    // null from the value-initialisation above.
    if (fd >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* passed = CMSG_FIRSTHDR(&message);
        passed->cmsg_level = SOL_SOCKET;
        passed->cmsg_type = SCM_RIGHTS;
        passed->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(passed), &fd, sizeof fd);
    }
    for (;;) {
        // The other side may be gone: no SIGPIPE, a false.
        const ssize_t sent = sendmsg(socket, &message, MSG_NOSIGNAL);
        // A packet socket sends a message whole or not at all, so a count other than header plus
        // length still reads as failure.
        if (sent >= 0)
            return static_cast<std::size_t>(sent) == sizeof header + length;
        if (errno != EINTR)
            return false;
    }
}

bool ReceiveDriverMessage(int socket, DriverMessage& type, std::vector<unsigned char>& payload, int* fd) {
    if (fd)
        *fd = -1;
    MessageHeader header{};
    // The message's size first, so that the payload grows only to it: growing clears what it adds, and a
    // stream of equal chunks then clears nothing.
    ssize_t size;
    // With MSG_PEEK and MSG_TRUNC, Linux returns the packet's full length while copying only the
    // header and leaving the packet queued.
    do
        size = recv(socket, &header, sizeof header, MSG_PEEK | MSG_TRUNC);
    while (size < 0 && errno == EINTR);
    // Gone, or no message of ours: what is there is taken off below and refused.
    const bool fits = size >= static_cast<ssize_t>(sizeof header) &&
                      static_cast<std::size_t>(size) - sizeof header <= kMaxDriverMessageBytes;
    // A closed socket (size 0) or a packet over the limit still gets a maximum-sized buffer, so
    // the recvmsg below takes it off the queue and the check after it refuses it; a packet of 8
    // header bytes plus 1000 payload bytes sizes the payload to 1000.
    payload.resize(fits ? static_cast<std::size_t>(size) - sizeof header : kMaxDriverMessageBytes);
    iovec parts[2] = {{&header, sizeof header}, {payload.data(), payload.size()}};
    msghdr message{};
    message.msg_iov = parts;
    message.msg_iovlen = 2;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))];
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t received;
    do
        received = recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
    while (received < 0 && errno == EINTR);
    // The first passed descriptor goes to the caller when one was asked for; any other is closed
    // here so none stays open unseen.
    for (cmsghdr* passed = CMSG_FIRSTHDR(&message); passed; passed = CMSG_NXTHDR(&message, passed)) {
        if (passed->cmsg_level != SOL_SOCKET || passed->cmsg_type != SCM_RIGHTS)
            continue;
        int file;
        std::memcpy(&file, CMSG_DATA(passed), sizeof file);
        if (fd && *fd < 0)
            *fd = file;
        else
            close(file);
    }
    // A message counts only when its header arrived, nothing was cut off, and the header's length
    // equals the bytes that followed it; 8 plus 1000 bytes received needs a header length of 1000.
    const bool whole = received >= static_cast<ssize_t>(sizeof header) && !(message.msg_flags & MSG_TRUNC) &&
                       header.length == static_cast<std::size_t>(received) - sizeof header;
    if (!whole) {
        // A descriptor that came with a refused message is closed, so the caller never gets one
        // with a false.
        if (fd && *fd >= 0)
            close(*fd), *fd = -1;
        payload.clear();
        return false;
    }
    payload.resize(header.length);
    type = static_cast<DriverMessage>(header.type);
    return true;
}
