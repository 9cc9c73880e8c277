#pragma once
// The host's side of the socket: the socket thread answers the version check itself, then receives the
// program's requests and hands them to the device thread, which talks to the libraries and replies; a
// frame's lines it sends chunk after chunk until the frame ends, held back only by the full socket. A
// cancel is done on the socket thread itself while the device thread may still be inside a read, and the
// host ends at once; so does a socket that closes, after the device is closed.

#include "platform/scan/DriverProtocol.h"
#include "scanhost/CameraDevice.h"
#include "scanhost/ScannerDevice.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class CDriverServer {
public:
    explicit CDriverServer(int socket) : m_socket(socket) {}

    // Serves the program until it cancels or closes the socket; never returns.
    [[noreturn]] void Run();

private:
    struct Request {
        DriverMessage type;
        std::vector<unsigned char> payload;
        bool quit = false;
    };

    void Post(Request request);
    [[noreturn]] void ServeDevice();
    [[noreturn]] void CancelAndEnd();
    [[noreturn]] void CloseAndEnd();
    void Serve(const Request& request);
    void Reply(DriverMessage type, const CDriverPayload& payload, int fd = -1,
               std::span<const unsigned char> tail = {});

    // The version check, before the device thread starts; false when the program is not the one this host
    // was built with.
    bool Hello();
    void ListScanners();
    void FindCameraLibrary();
    void ListCameras(CDriverReader& request);
    void OpenScanner(CDriverReader& request);
    void OpenCamera(CDriverReader& request);
    void Apply(CDriverReader& request);
    void Start();
    void ReadFrame();
    void EndPage();
    void GetPicture(CDriverReader& request);

    int m_socket;
    std::mutex m_queueLock;
    std::condition_variable m_queued;
    std::deque<Request> m_requests;

    const SaneLibrary* m_scanners = nullptr;
    bool m_scannersStarted = false;
    // The scanner is swapped only under the lock, which the socket thread's cancel takes too; the device
    // thread reads it without, as nothing else changes it.
    std::mutex m_deviceLock;
    std::unique_ptr<CScannerDevice> m_scanner;
    std::unique_ptr<CCameraDevice> m_camera;
    // The started frame's size, 0 when its height is unknown.
    std::uint64_t m_frameBytes = 0;
    std::vector<unsigned char> m_readBuffer;
    // A chunk's status and progress; its bytes follow from the read buffer.
    CDriverPayload m_chunk;
};
