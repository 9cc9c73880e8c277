#pragma once
// One camera opened in the scan driver host: the pictures on it, found there in every folder, and the
// chosen ones downloaded one per transfer and decoded here by the program's codecs.

#include "platform/base/String.h"
#include "platform/scan/DriverHost.h"
#include "platform/scan/ImageSource.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Turns a picture file's bytes into a new packed DIB, null when it cannot; extension is the file's, in
// lower case. The program sets its codec manager's; without one a camera delivers nothing.
using CameraPictureDecoder =
    std::function<HGLOBAL(const void* data, std::size_t size, const CString& extension)>;
void SetCameraPictureDecoder(CameraPictureDecoder decoder);

class CPhotoCamera : public CImageSource {
public:
    // Opens the camera model at port ("usb:001,004", "disk:/media/karte"); IsOpen tells whether it
    // answered.
    CPhotoCamera(std::shared_ptr<CDriverHost> host, const CString& model, const CString& port);

    bool IsOpen() const { return m_open; }
    // Every picture on the camera as "folder/name", folders walked in the camera's order.
    const std::vector<CString>& ListPictures() const { return m_pictures; }

    // Chooses the settings' pictures that are on the camera, in their order; all of them when the
    // settings name none.
    bool Apply(const ScanSettings& settings) override;
    TW_UINT16 PendingCount() const override;
    // Downloads and decodes the next chosen picture.
    Result Acquire(HGLOBAL& dib) override;
    // The host ends at once; no picture comes after it.
    void Cancel() override;
    UINT FailureMessage() const override;

private:
    // The picture's bytes decoded; null when they could not be had or read.
    HGLOBAL Download(const CString& picture);

    std::shared_ptr<CDriverHost> m_host;
    bool m_open = false;
    std::vector<CString> m_pictures;
    std::vector<CString> m_chosen;
    std::size_t m_next = 0;
    bool m_lost = false;
    std::atomic<bool> m_cancelled{false};
};
