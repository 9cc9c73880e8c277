#pragma once
// The messages between the program and its scan driver host, the process that runs the scanner library
// (SANE) and the camera library (libgphoto2). One socket pair of packets: the program sends a request, the
// host answers with one reply of the same type; only a frame's lines come as a stream of replies, sent as
// fast as the program takes them. A message is its type, the payload's length and the
// payload; a camera picture's bytes come in a memory file passed beside its reply. Both sides are built
// together, so numbers travel in the machine's own byte order; the version check comes first.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::uint32_t kDriverProtocolVersion = 3;

// The socket the host finds its end of the pair on.
inline constexpr int kDriverSocketFd = 3;

// The largest message: a reply of frame lines with its header. A packet socket's message must fit its
// send buffer, which the kernel keeps near 200 KB unless asked.
inline constexpr std::size_t kMaxDriverMessageBytes = 160 * 1024;
// What one chunk of frame lines brings at most.
inline constexpr std::size_t kDriverReadChunk = 128 * 1024;

enum class DriverMessage : std::uint32_t {
    // {version} -> {version, scanner library status, its file}. Served before any other request; the
    // camera library is not loaded for it.
    kHello = 1,
    // {} -> {initialised, count, {name, vendor, model} ...}
    kListScanners,
    // {} -> {loaded}: whether the camera library loads (its drivers are not loaded for this).
    kCameraLibrary,
    // {count, folder ...} -> {count, {model, port} ...}; the folders become "Directory Browse" cameras.
    // None without the camera library.
    kListCameras,
    // {device} -> {status, count, resolution ..., count, document source ...}
    kOpenScanner,
    // {model, port} -> {opened, count, picture ...}
    kOpenCamera,
    // {mode, resolution, document source} -> {applied, status, area width, area height}
    kApply,
    // {} -> {status, format, last frame, bytes per line, pixels per line, lines, depth}
    kStart,
    // {} -> {status, progress, bytes} ...: the started frame's lines, each chunk as many reads of the device
    // as fill it or end within a short time, sent without waiting for the program (the full socket holds
    // the host back) and without a copy on the way.
    // Progress is the percentage of the frame read, -1 when its height is unknown. A status other than
    // SANE_STATUS_GOOD is the last chunk, SANE_STATUS_EOF the frame's end.
    kReadFrame,
    // {} -> {}: a page is complete; the device stops.
    kEndPage,
    // {picture} -> {size}, with the picture's bytes in a memory file; size 0 when it could not be had.
    kGetPicture,
    // {}, never answered: the host cancels the device at once and ends.
    kCancel,
};

// What the host found of the scanner library.
enum class ScannerLibraryStatus : std::uint32_t { kLoaded, kMissing, kIncomplete };

// Builds a message's payload.
class CDriverPayload {
public:
    void PutUInt(std::uint32_t value) { PutRaw(&value, sizeof value); }
    void PutInt(std::int32_t value) { PutRaw(&value, sizeof value); }
    void PutSize(std::uint64_t value) { PutRaw(&value, sizeof value); }
    void PutDouble(double value) { PutRaw(&value, sizeof value); }
    void PutString(std::string_view text);
    void PutRaw(const void* data, std::size_t size);

    const std::vector<unsigned char>& Bytes() const { return m_bytes; }
    std::vector<unsigned char>& Bytes() { return m_bytes; }

private:
    std::vector<unsigned char> m_bytes;
};

// Reads a received payload field by field; a field beyond its end reads as zero or empty and marks the
// reader failed.
class CDriverReader {
public:
    explicit CDriverReader(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}

    std::uint32_t GetUInt();
    std::int32_t GetInt();
    std::uint64_t GetSize();
    double GetDouble();
    std::string GetString();
    // What follows the fields read so far.
    const unsigned char* Rest() const { return m_bytes.data() + m_offset; }
    std::size_t RestSize() const { return m_bytes.size() - m_offset; }
    bool Failed() const { return m_failed; }

private:
    bool GetRaw(void* data, std::size_t size);

    const std::vector<unsigned char>& m_bytes;
    std::size_t m_offset = 0;
    bool m_failed = false;
};

// Sends one message, with fd passed beside it when it is not -1; tail follows the payload in the message,
// sent from where it lies. False when the other side is gone.
bool SendDriverMessage(int socket, DriverMessage type, const CDriverPayload& payload, int fd = -1,
                       std::span<const unsigned char> tail = {});

// Waits for the next message. False when the other side is gone or sent what is no message; fd receives a
// passed file (the caller closes it), or -1.
bool ReceiveDriverMessage(int socket, DriverMessage& type, std::vector<unsigned char>& payload,
                          int* fd = nullptr);
