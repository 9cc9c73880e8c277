#pragma once
// The program's end of one scan driver host: the process beside the program that runs the scanner and
// camera libraries, started per acquisition and spoken to over a socket pair (see DriverProtocol.h). A
// backend's cancelled thread, its lock or its crash stays in that process. A host that was cancelled,
// failed a transfer or went away is never asked again. When the program lets go of it, or cancels it, the
// host ends by itself; one that has not ended within a second is killed with its process group. An open, the
// settings or a start asked by the user-interface thread that waits long for its reply shows a window in
// which the user can give up on the host, which is killed then.

#include "platform/base/String.h"
#include "platform/scan/DriverProtocol.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/types.h>

// What a host finds of the libraries.
struct DriverLibraries {
    ScannerLibraryStatus scanners = ScannerLibraryStatus::kMissing;
    // The scanner library's file, as the loader found it.
    CString scannerPath;
    // Whether the camera library loads: looked at only where the scanner library is missing, the one case
    // it decides.
    bool cameras = false;
};

class CDriverHost {
public:
    // A new host from the program folder that answered the version check; null when none started.
    static std::shared_ptr<CDriverHost> Start();
    // Asks a host of its own what it finds of the libraries; nothing when no host starts.
    static std::optional<DriverLibraries> Probe();

    ~CDriverHost();
    CDriverHost(const CDriverHost&) = delete;
    CDriverHost& operator=(const CDriverHost&) = delete;

    // Whether the camera library loads. The host loads it at this ask or at the first look for cameras,
    // not at its start.
    bool HasCameraLibrary();
    // The process id of the host, which is also its process group's.
    pid_t ProcessId() const { return m_process; }

    // One request and its reply; fd receives a file passed with the reply (the caller closes it) when
    // asked for. False when the host is gone or was cancelled; it is spent then.
    bool Call(DriverMessage type, const CDriverPayload& request, std::vector<unsigned char>& reply,
              int* fd = nullptr);
    // The next reply of a stream the last call started (the lines of a frame); false as for Call.
    bool Receive(DriverMessage type, std::vector<unsigned char>& reply);
    // From any thread, without waiting: the host cancels the device at once and ends; a call waiting for
    // its reply returns false.
    void Cancel();
    // A host that failed a transfer is not asked again either.
    void Spend() { m_spent = true; }
    bool IsSpent() const { return m_spent; }

private:
    CDriverHost(pid_t process, int socket) : m_process(process), m_socket(socket) {}
    bool Greet();
    // Sends the request when there is one and waits for a reply of its type; spends the host when none comes.
    bool Exchange(DriverMessage type, const CDriverPayload* request, std::vector<unsigned char>& reply,
                  int* fd);
    // Waits for the reply with paint served, and after a while in the wait window; false when the user gave
    // up on the host there.
    bool AwaitReply();
    // Once: kills the process group when the host has not ended within the grace, then reaps the host.
    void EndWithin(std::chrono::milliseconds grace);

    pid_t m_process;
    int m_socket;
    // The scanner library as the version check found it; the cameras are asked for apart.
    DriverLibraries m_libraries;
    std::mutex m_callLock;
    std::atomic<bool> m_spent{false};
    std::atomic<bool> m_ending{false};
};

// Makes the program start the host from this folder instead of the program folder.
void SetScanHostFolderForTesting(const CString& folder);
