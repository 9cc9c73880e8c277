/*
 * Serves one program over m_socket from a separate host process. Run first requires a matching
 * hello, then starts a detached device thread and keeps receiving messages on the calling thread.
 * Each message is queued for the device thread, which serves requests one at a time in arrival
 * order and sends the replies. A cancel is not queued: it is handled at once on the receiving
 * thread, which stops a running scan and ends the process. A closed socket queues a quit behind
 * the pending requests, so the device thread closes the devices first. m_queueLock guards the
 * queue, and m_deviceLock guards m_scanner, which both threads touch.
 */
#include "scanhost/DriverServer.h"

#include "scanhost/DeviceList.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace {

// A chunk takes the device's reads until it is full or this long has passed: a device that gives little at
// a time sends fewer messages, and a slow one still shows its progress.
constexpr auto kChunkTime = std::chrono::milliseconds(20);

} // namespace

void CDriverServer::Run() {
    // A failed handshake ends the process with status 1 before the device thread starts.
    if (!Hello())
        _exit(1);
    std::thread([this] { ServeDevice(); }).detach();
    std::vector<unsigned char> payload;
    for (;;) {
        DriverMessage type{};
        if (!ReceiveDriverMessage(m_socket, type, payload)) {
            // The program closed its end (or is gone): the device thread closes the device and ends.
            Post({DriverMessage::kCancel, {}, true});
            // The receiving thread must not return while the device thread finishes the queue. The
            // process ends in CloseAndEnd.
            for (;;)
                pause();
        }
        // A cancel jumps the queue. CancelAndEnd never returns, so a cancel is never posted as an
        // ordinary request.
        if (type == DriverMessage::kCancel)
            CancelAndEnd();
        Post({type, payload});
    }
}

// Only the device thread waits on m_queued, so one wakeup is enough.
void CDriverServer::Post(Request request) {
    std::lock_guard guard(m_queueLock);
    m_requests.push_back(std::move(request));
    m_queued.notify_one();
}

// Runs on the receiving thread while the device thread may be inside a read. The lock keeps
// OpenScanner from swapping m_scanner out during the Stop.
void CDriverServer::CancelAndEnd() {
    {
        std::lock_guard guard(m_deviceLock);
        if (m_scanner && m_scanner->IsOpen())
            m_scanner->Stop();
    }
    // Nothing more is asked of the libraries: their threads and locks end with the process.
    _exit(0);
}

// The scanner is released before the library's exit. That exit is called only if init succeeded.
void CDriverServer::CloseAndEnd() {
    {
        std::lock_guard guard(m_deviceLock);
        m_scanner.reset();
    }
    m_camera.reset();
    if (m_scannersStarted)
        m_scanners->exit();
    _exit(0);
}

void CDriverServer::ServeDevice() {
    for (;;) {
        Request request;
        {
            std::unique_lock guard(m_queueLock);
            // The predicate covers spurious wakeups and also a request posted before the wait
            // began.
            m_queued.wait(guard, [this] { return !m_requests.empty(); });
            request = std::move(m_requests.front());
            m_requests.pop_front();
        }
        // The quit request is posted last by Run, after every request received before the socket
        // closed.
        if (request.quit)
            CloseAndEnd();
        Serve(request);
    }
}

void CDriverServer::Reply(DriverMessage type, const CDriverPayload& payload, int fd,
                          std::span<const unsigned char> tail) {
    // A failed send means the program is gone, so the host ends at once.
    if (!SendDriverMessage(m_socket, type, payload, fd, tail))
        _exit(0);
}

void CDriverServer::Serve(const Request& request) {
    // Each handler reads its own fields from reader. Handlers without fields ignore it.
    CDriverReader reader(request.payload);
    switch (request.type) {
    case DriverMessage::kListScanners:
        return ListScanners();
    case DriverMessage::kCameraLibrary:
        return FindCameraLibrary();
    case DriverMessage::kListCameras:
        return ListCameras(reader);
    case DriverMessage::kOpenScanner:
        return OpenScanner(reader);
    case DriverMessage::kOpenCamera:
        return OpenCamera(reader);
    case DriverMessage::kApply:
        return Apply(reader);
    case DriverMessage::kStart:
        return Start();
    case DriverMessage::kReadFrame:
        return ReadFrame();
    case DriverMessage::kEndPage:
        return EndPage();
    case DriverMessage::kGetPicture:
        return GetPicture(reader);
    // A hello that arrives after the handshake falls through to the exit, like an unknown request.
    case DriverMessage::kHello:
    case DriverMessage::kCancel:
        break;
    }
    // A request this host does not know: the program is not the one it was built with.
    _exit(1);
}

bool CDriverServer::Hello() {
    DriverMessage type{};
    std::vector<unsigned char> payload;
    if (!ReceiveDriverMessage(m_socket, type, payload) || type != DriverMessage::kHello)
        return false;
    CDriverReader request(payload);
    // The reply always starts with the host's own version, so even on a mismatch the program
    // learns which version it reached.
    const std::uint32_t version = request.GetUInt();
    CDriverPayload reply;
    reply.PutUInt(kDriverProtocolVersion);
    if (version != kDriverProtocolVersion) {
        // On a mismatch only the version is sent, and Run then exits.
        Reply(DriverMessage::kHello, reply);
        return false;
    }
    std::string path;
    const ScannerLibraryStatus status = GetSaneLibraryStatus(&path);
    // m_scanners may be null when the library did not load, so later handlers check it.
    m_scanners = LoadSaneLibrary();
    reply.PutUInt(static_cast<std::uint32_t>(status));
    reply.PutString(path);
    Reply(DriverMessage::kHello, reply);
    return true;
}

void CDriverServer::ListScanners() {
    // The scanner library is initialised on the first listing and is marked started only when init
    // succeeds. A failed init is tried again on the next listing.
    if (m_scanners && !m_scannersStarted) {
        SANE_Int version = 0;
        m_scannersStarted = m_scanners->init(&version, nullptr) == SANE_STATUS_GOOD;
    }
    CDriverPayload reply;
    // The reply is a started flag, then a count, then the device name, vendor and model of each
    // scanner.
    reply.PutUInt(m_scannersStarted ? 1 : 0);
    const std::vector<FoundDevice> found =
        m_scannersStarted ? FindScanners(*m_scanners) : std::vector<FoundDevice>();
    reply.PutUInt(static_cast<std::uint32_t>(found.size()));
    for (const FoundDevice& device : found) {
        reply.PutString(device.device);
        reply.PutString(device.vendor);
        reply.PutString(device.model);
    }
    Reply(DriverMessage::kListScanners, reply);
}

void CDriverServer::FindCameraLibrary() {
    CDriverPayload reply;
    reply.PutUInt(LoadPhotoLibrary() ? 1 : 0);
    Reply(DriverMessage::kCameraLibrary, reply);
}

void CDriverServer::ListCameras(CDriverReader& request) {
    // The request is a count followed by that many folder paths.
    std::vector<std::string> folders(request.GetUInt());
    for (std::string& folder : folders)
        folder = request.GetString();
    const PhotoLibrary* cameras = LoadPhotoLibrary();
    const std::vector<FoundDevice> found =
        cameras ? FindCameras(*cameras, folders) : std::vector<FoundDevice>();
    CDriverPayload reply;
    reply.PutUInt(static_cast<std::uint32_t>(found.size()));
    for (const FoundDevice& device : found) {
        // Each camera goes out as its model first, then its port.
        reply.PutString(device.model);
        reply.PutString(device.device);
    }
    Reply(DriverMessage::kListCameras, reply);
}

void CDriverServer::OpenScanner(CDriverReader& request) {
    const std::string device = request.GetString();
    CDriverPayload reply;
    if (!m_scannersStarted) {
        reply.PutInt(SANE_STATUS_INVAL);
        return Reply(DriverMessage::kOpenScanner, reply);
    }
    // A device opened before closes first: a backend refuses one that is still open.
    std::unique_ptr<CScannerDevice> previous;
    {
        std::lock_guard guard(m_deviceLock);
        previous = std::move(m_scanner);
    }
    // The old device is closed outside the lock, so a cancel arriving now does not wait on it. The
    // new device is also opened before the lock is taken.
    previous.reset();
    auto opened = std::make_unique<CScannerDevice>(*m_scanners, device);
    {
        std::lock_guard guard(m_deviceLock);
        m_scanner = std::move(opened);
    }
    // The status is sent even when the open failed. The resolutions and document sources follow
    // only for an open device.
    reply.PutInt(m_scanner->Status());
    if (m_scanner->IsOpen()) {
        const std::vector<int> resolutions = m_scanner->Resolutions();
        reply.PutUInt(static_cast<std::uint32_t>(resolutions.size()));
        for (int resolution : resolutions)
            reply.PutInt(resolution);
        const std::vector<std::string> sources = m_scanner->DocumentSources();
        reply.PutUInt(static_cast<std::uint32_t>(sources.size()));
        for (const std::string& source : sources)
            reply.PutString(source);
    }
    Reply(DriverMessage::kOpenScanner, reply);
}

void CDriverServer::OpenCamera(CDriverReader& request) {
    const std::string model = request.GetString();
    const std::string port = request.GetString();
    CDriverPayload reply;
    if (const PhotoLibrary* cameras = LoadPhotoLibrary()) {
        // The previous camera is released before the new one is opened, so the two never hold the
        // device at the same time.
        m_camera.reset();
        m_camera = std::make_unique<CCameraDevice>(*cameras, model, port);
    }
    const bool open = m_camera && m_camera->IsOpen();
    reply.PutUInt(open ? 1 : 0);
    const std::vector<std::string> pictures = open ? m_camera->ListPictures() : std::vector<std::string>();
    reply.PutUInt(static_cast<std::uint32_t>(pictures.size()));
    for (const std::string& picture : pictures)
        reply.PutString(picture);
    Reply(DriverMessage::kOpenCamera, reply);
}

void CDriverServer::Apply(CDriverReader& request) {
    const std::int32_t mode = request.GetInt();
    const std::int32_t resolution = request.GetInt();
    const std::string source = request.GetString();
    double width = 0, height = 0;
    // request.Failed() rejects a payload that ran short of the three fields. width and height stay
    // 0 unless Apply sets them.
    const bool applied = m_scanner && m_scanner->IsOpen() && !request.Failed() &&
                         m_scanner->Apply(mode, resolution, source, width, height);
    CDriverPayload reply;
    reply.PutUInt(applied ? 1 : 0);
    // With no scanner the status reads SANE_STATUS_INVAL.
    reply.PutInt(m_scanner ? m_scanner->Status() : SANE_STATUS_INVAL);
    reply.PutDouble(width);
    reply.PutDouble(height);
    Reply(DriverMessage::kApply, reply);
}

void CDriverServer::Start() {
    SANE_Parameters parameters{};
    // Without an open scanner the parameters stay zeroed and go out with SANE_STATUS_INVAL.
    const SANE_Status status =
        m_scanner && m_scanner->IsOpen() ? m_scanner->Start(parameters) : SANE_STATUS_INVAL;
    CDriverPayload reply;
    reply.PutInt(status);
    reply.PutInt(parameters.format);
    reply.PutInt(parameters.last_frame);
    reply.PutInt(parameters.bytes_per_line);
    reply.PutInt(parameters.pixels_per_line);
    reply.PutInt(parameters.lines);
    reply.PutInt(parameters.depth);
    // This is the expected frame size used for progress: 3000 bytes per line over 4000 lines gives
    // 12,000,000. A line count of zero or less, as for a frame of unknown length, gives 0, and
    // ReadFrame then reports no percentage.
    m_frameBytes = parameters.lines > 0
                       ? std::uint64_t{static_cast<std::uint32_t>(parameters.bytes_per_line)} *
                             static_cast<std::uint32_t>(parameters.lines)
                       : 0;
    Reply(DriverMessage::kStart, reply);
}

void CDriverServer::ReadFrame() {
    m_readBuffer.resize(kDriverReadChunk);
    std::uint64_t read = 0;
    // Sends chunks until a read stops returning SANE_STATUS_GOOD. The last chunk carries that
    // status and whatever bytes came with it.
    for (;;) {
        std::size_t length = 0;
        SANE_Status status = SANE_STATUS_GOOD;
        const auto due = std::chrono::steady_clock::now() + kChunkTime;
        do {
            std::size_t got = 0;
            status = m_scanner && m_scanner->IsOpen()
                         ? m_scanner->Read(m_readBuffer.data() + length, m_readBuffer.size() - length, got)
                         : SANE_STATUS_INVAL;
            length += got;
        } while (status == SANE_STATUS_GOOD && length < m_readBuffer.size() &&
                 std::chrono::steady_clock::now() < due);
        read += length;
        // m_chunk is reused, so its bytes are cleared before each chunk.
        m_chunk.Bytes().clear();
        m_chunk.PutInt(status);
        // This is the percent of the frame read so far, capped at 100. With 12,000,000 bytes
        // expected and 3,000,000 read it is 25. It is -1 when the frame size is unknown.
        m_chunk.PutInt(
            m_frameBytes > 0
                ? static_cast<std::int32_t>(std::min<std::uint64_t>(read, m_frameBytes) * 100 / m_frameBytes)
                : -1);
        Reply(DriverMessage::kReadFrame, m_chunk, -1, {m_readBuffer.data(), length});
        if (status != SANE_STATUS_GOOD)
            return;
    }
}

void CDriverServer::EndPage() {
    // Stops the device after the frame. The reply has no payload.
    if (m_scanner && m_scanner->IsOpen())
        m_scanner->Stop();
    Reply(DriverMessage::kEndPage, {});
}

void CDriverServer::GetPicture(CDriverReader& request) {
    const std::string picture = request.GetString();
    std::size_t size = 0;
    // When no camera is open or the read fails, size stays 0 and the descriptor is -1.
    const int file = m_camera && m_camera->IsOpen() ? m_camera->ReadPicture(picture, size) : -1;
    CDriverPayload reply;
    reply.PutSize(size);
    Reply(DriverMessage::kGetPicture, reply, file);
    // The host's own descriptor is closed once the reply has been sent.
    if (file >= 0)
        close(file);
}
