#pragma once
// One scanner opened in the scan driver host: its options set there from the scan settings, and its
// frames read from there into packed DIBs here, line by line as they arrive.

#include "platform/scan/DriverHost.h"
#include "platform/scan/ImageSource.h"
#include "platform/scan/ScanDib.h"

#include <atomic>
#include <memory>
#include <span>
#include <vector>

class CSaneScanner : public CImageSource {
public:
    // Opens the device in the host; OpenStatus tells whether it did.
    CSaneScanner(std::shared_ptr<CDriverHost> host, const CString& device);

    bool IsOpen() const { return m_openStatus == SANE_STATUS_GOOD; }
    SANE_Status OpenStatus() const { return m_openStatus; }

    // Sets mode, resolution, the whole scan area and the document source; false when the device refuses
    // one of them.
    bool Apply(const ScanSettings& settings) override;
    // One picture from a flatbed; from a feeder, pictures until it runs empty.
    TW_UINT16 PendingCount() const override { return m_pending; }
    // Scans one picture, every frame of it.
    Result Acquire(HGLOBAL& dib) override;
    // The host cancels the device at once and ends; the waiting read returns.
    void Cancel() override;
    int Progress() const override { return m_progress; }
    UINT FailureMessage() const override;
    double AreaWidthMm() const override { return m_areaWidth; }
    double AreaHeightMm() const override { return m_areaHeight; }

    // What the panel offers: the resolutions the device allows, ascending, and its document sources
    // (empty when it has no choice).
    const std::vector<int>& Resolutions() const { return m_resolutions; }
    const std::vector<CString>& DocumentSources() const { return m_documentSources; }

private:
    // Starts the next frame; false when the host is gone.
    bool Start(SANE_Parameters& parameters);
    // The next chunk of the frame's lines, left in the received message, and the host's progress figure when
    // asked for; the first asks the host for the frame. False when the host is gone.
    bool Read(bool first, std::span<const SANE_Byte>& bytes, int* progress = nullptr);
    // A single-pass picture of known height, converted line by line as it arrives.
    Result ReadIntoDib(const SANE_Parameters& parameters, HGLOBAL& dib);
    // A frame of unknown height or one pass of three, read whole.
    bool ReadFrame(ScanFrame& frame);
    // A failure: the host is not asked again and nothing more is pending; the failure's status stays.
    Result Failed();
    // The user stopped the run: nothing more is pending.
    Result Cancelled();
    // The host went away without a cancel.
    Result Lost();
    // Ends a page: a flatbed stops, the DIB goes to the caller; no DIB is a failure for lack of memory.
    Result Finish(HGLOBAL made, HGLOBAL& dib);

    std::shared_ptr<CDriverHost> m_host;
    SANE_Status m_openStatus = SANE_STATUS_INVAL;
    std::vector<int> m_resolutions;
    std::vector<CString> m_documentSources;
    bool m_feeder = false;
    TW_UINT16 m_pending = 0;
    SANE_Status m_status = SANE_STATUS_GOOD;
    bool m_lost = false;
    double m_areaWidth = 0;
    double m_areaHeight = 0;
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_progress{-1};
    // The last chunk of frame lines received, kept for its buffer.
    std::vector<unsigned char> m_chunk;
};
