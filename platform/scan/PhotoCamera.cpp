/*
 * Drives one camera through a driver host. The constructor asks the host to open the model at a
 * port and keeps the picture names from the reply. Apply picks which of those to transfer and
 * resets the cursor. Each Acquire downloads the next picture with kGetPicture, maps the memory
 * file the host passes, and hands its bytes to the decoder the program set. Cancel marks the
 * camera and cancels the host from any thread. A call that fails without a cancel marks the host
 * lost, which ends the remaining transfers and picks the lost-host message.
 */
#include "platform/scan/PhotoCamera.h"

#include <algorithm>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace {

std::mutex g_decoderLock;
CameraPictureDecoder g_decoder;

constexpr UINT kStringTransferFailed = 7029;
// The host ended during a transfer without being cancelled.
constexpr UINT kStringCameraHostLost = 7220;

} // namespace

void SetCameraPictureDecoder(CameraPictureDecoder decoder) {
    // The lock pairs with the one around the decoder's call in Download, so a new decoder is never
    // assigned while one decodes.
    std::lock_guard guard(g_decoderLock);
    g_decoder = std::move(decoder);
}

CPhotoCamera::CPhotoCamera(std::shared_ptr<CDriverHost> host, const CString& model, const CString& port)
    : m_host(std::move(host)) {
    CDriverPayload request;
    request.PutString(model.GetString());
    request.PutString(port.GetString());
    std::vector<unsigned char> reply;
    // A failed call leaves m_open false and the picture list empty.
    if (!m_host->Call(DriverMessage::kOpenCamera, request, reply))
        return;
    CDriverReader reader(reply);
    m_open = reader.GetUInt() != 0;
    // Names past the payload's end read empty and mark the reader failed, which leaves the camera
    // closed below.
    m_pictures.resize(reader.GetUInt());
    for (CString& picture : m_pictures)
        picture = reader.GetString().c_str();
    m_open = m_open && !reader.Failed();
}

bool CPhotoCamera::Apply(const ScanSettings& settings) {
    if (!m_open)
        return false;
    m_chosen = m_pictures;
    // Names the camera lacks are dropped; settings naming {b, x, a} on a camera holding a, b and c
    // choose {b, a}.
    if (!settings.pictures.empty()) {
        std::vector<CString> chosen;
        for (const CString& picture : settings.pictures)
            if (std::find(m_chosen.begin(), m_chosen.end(), picture) != m_chosen.end())
                chosen.push_back(picture);
        m_chosen = std::move(chosen);
    }
    m_next = 0;
    m_cancelled = false;
    return true;
}

TW_UINT16 CPhotoCamera::PendingCount() const {
    // Capped one below kUnknownPendingCount so a known count never reads as unknown; 3 chosen with
    // 1 taken gives 2.
    return static_cast<TW_UINT16>(std::min<std::size_t>(m_chosen.size() - m_next, kUnknownPendingCount - 1));
}

void CPhotoCamera::Cancel() {
    m_cancelled = true;
    m_host->Cancel();
}

HGLOBAL CPhotoCamera::Download(const CString& picture) {
    CDriverPayload request;
    request.PutString(picture.GetString());
    std::vector<unsigned char> reply;
    int file = -1;
    if (!m_host->Call(DriverMessage::kGetPicture, request, reply, &file)) {
        // A false call means the host is gone or was cancelled; only without a cancel is it
        // counted as lost.
        m_lost = !m_cancelled;
        return nullptr;
    }
    CDriverReader reader(reply);
    const std::uint64_t size = reader.GetSize();
    HGLOBAL dib = nullptr;
    // Only a passed file with a nonzero size from an intact reply is mapped; anything else yields
    // null.
    void* bytes = file >= 0 && size > 0 && !reader.Failed()
                      ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file, 0)
                      : MAP_FAILED;
    if (bytes != MAP_FAILED) {
        const int dot = picture.ReverseFind('.');
        CString extension = dot < 0 ? CString() : picture.Mid(dot + 1);
        extension.MakeLower();
        {
            std::lock_guard guard(g_decoderLock);
            if (g_decoder)
                dib = g_decoder(bytes, size, extension);
        }
        munmap(bytes, size);
    }
    // The descriptor is closed whether or not the mapping worked; the mapping itself was already
    // removed above.
    if (file >= 0)
        close(file);
    return dib;
}

CImageSource::Result CPhotoCamera::Acquire(HGLOBAL& dib) {
    dib = nullptr;
    if (m_cancelled) {
        // Moving the cursor to the end brings PendingCount to zero, so no picture follows a
        // cancel.
        m_next = m_chosen.size();
        return Result::kCancelled;
    }
    if (m_next >= m_chosen.size())
        return Result::kNoMorePictures;
    dib = Download(m_chosen[m_next++]);
    if (dib)
        return Result::kDone;
    // A download that failed because Cancel came meanwhile reports a cancel, not a failure.
    if (m_cancelled) {
        m_next = m_chosen.size();
        return Result::kCancelled;
    }
    // A host that went away brings nothing more.
    if (m_lost)
        m_next = m_chosen.size();
    return Result::kFailed;
}

UINT CPhotoCamera::FailureMessage() const {
    return m_lost ? kStringCameraHostLost : kStringTransferFailed;
}
