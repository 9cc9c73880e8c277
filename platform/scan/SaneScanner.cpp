/*
 * Drives one scanner through the scanner library in a driver host. The constructor opens the
 * device and keeps its resolutions and document sources. Apply sends the mode, resolution and
 * source. Each Acquire starts a frame and reads its lines as a stream of kReadFrame replies. A
 * single-pass frame of known height goes line by line straight into a DIB; any other is gathered
 * frame by frame and assembled by MakeScanDib. Failed, Cancelled and Lost end an acquisition, the
 * first two by cancelling the host. After them the host is spent, and m_status and m_lost choose
 * the failure message.
 */
#include "platform/scan/SaneScanner.h"

#include "platform/base/DibLimits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// The most one frame may bring: what the largest DIB holds at six bytes a pixel.
constexpr std::size_t kMaxFrameBytes = static_cast<std::size_t>(kMaxDibPixels) * 6;
// The host ended during a transfer without being cancelled.
constexpr UINT kStringScannerHostLost = 7220;

} // namespace

CSaneScanner::CSaneScanner(std::shared_ptr<CDriverHost> host, const CString& device)
    : m_host(std::move(host)) {
    CDriverPayload request;
    request.PutString(device.GetString());
    std::vector<unsigned char> reply;
    if (!m_host->Call(DriverMessage::kOpenScanner, request, reply))
        return;
    CDriverReader reader(reply);
    // Resolutions and document sources follow only when the open succeeded.
    m_openStatus = static_cast<SANE_Status>(reader.GetInt());
    if (m_openStatus != SANE_STATUS_GOOD)
        return;
    m_resolutions.resize(reader.GetUInt());
    for (int& resolution : m_resolutions)
        resolution = reader.GetInt();
    m_documentSources.resize(reader.GetUInt());
    for (CString& source : m_documentSources)
        source = reader.GetString().c_str();
    // A reply cut short turns a good open into SANE_STATUS_INVAL, so the scanner counts as not
    // opened.
    if (reader.Failed())
        m_openStatus = SANE_STATUS_INVAL;
}

bool CSaneScanner::Apply(const ScanSettings& settings) {
    const CString& source = settings.documentSource;
    // A source whose name contains "Feeder" or "ADF" (for example "Automatic Document Feeder")
    // counts as a feeder: its page count stays unknown until the device reports no documents,
    // while a flatbed has exactly one page.
    m_feeder = source.Find("Feeder") >= 0 || source.Find("ADF") >= 0;
    m_pending = m_feeder ? kUnknownPendingCount : 1;
    CDriverPayload request;
    request.PutInt(static_cast<std::int32_t>(settings.mode));
    request.PutInt(settings.resolution);
    request.PutString(source.GetString());
    std::vector<unsigned char> reply;
    if (!m_host->Call(DriverMessage::kApply, request, reply))
        return false;
    CDriverReader reader(reply);
    const bool applied = reader.GetUInt() != 0;
    // The status and area are stored even when the settings were not applied.
    m_status = static_cast<SANE_Status>(reader.GetInt());
    m_areaWidth = reader.GetDouble();
    m_areaHeight = reader.GetDouble();
    return applied && !reader.Failed();
}

void CSaneScanner::Cancel() {
    m_cancelled = true;
    m_host->Cancel();
}

bool CSaneScanner::Start(SANE_Parameters& parameters) {
    std::vector<unsigned char> reply;
    if (!m_host->Call(DriverMessage::kStart, {}, reply))
        return false;
    CDriverReader reader(reply);
    // A reply too short for all fields returns false, which Acquire treats as a lost host.
    m_status = static_cast<SANE_Status>(reader.GetInt());
    parameters.format = static_cast<SANE_Frame>(reader.GetInt());
    parameters.last_frame = reader.GetInt();
    parameters.bytes_per_line = reader.GetInt();
    parameters.pixels_per_line = reader.GetInt();
    parameters.lines = reader.GetInt();
    parameters.depth = reader.GetInt();
    return !reader.Failed();
}

bool CSaneScanner::Read(bool first, std::span<const SANE_Byte>& bytes, int* progress) {
    // The first read of a frame sends the request; each later one only waits for the next reply of
    // the stream the host keeps sending unasked.
    if (!(first ? m_host->Call(DriverMessage::kReadFrame, {}, m_chunk)
                : m_host->Receive(DriverMessage::kReadFrame, m_chunk)))
        return false;
    CDriverReader reader(m_chunk);
    m_status = static_cast<SANE_Status>(reader.GetInt());
    const int percent = reader.GetInt();
    if (reader.Failed())
        return false;
    // The span points into m_chunk and stays valid only until the next Read overwrites it.
    bytes = {reader.Rest(), reader.RestSize()};
    if (progress)
        *progress = percent;
    return true;
}

CSaneScanner::Result CSaneScanner::Acquire(HGLOBAL& dib) {
    dib = nullptr;
    m_progress = -1;
    std::vector<ScanFrame> frames;
    for (;;) {
        ScanFrame frame;
        if (m_cancelled)
            return Cancelled();
        if (!Start(frame.parameters))
            return Lost();
        // An empty feeder ends the batch as no more pictures, not as a failure.
        if (m_status == SANE_STATUS_NO_DOCS) {
            m_pending = 0;
            return Result::kNoMorePictures;
        }
        if (m_status == SANE_STATUS_CANCELLED)
            return Cancelled();
        if (m_status != SANE_STATUS_GOOD)
            return Failed();
        const SANE_Parameters& parameters = frame.parameters;
        const bool onePass = parameters.format == SANE_FRAME_GRAY || parameters.format == SANE_FRAME_RGB;
        // Only a first frame that is gray or RGB, is the last and has a known height goes straight
        // into the DIB; three-pass colour frames or a height of -1 are gathered instead.
        if (frames.empty() && onePass && parameters.last_frame != SANE_FALSE && parameters.lines > 0)
            return ReadIntoDib(parameters, dib);
        if (!ReadFrame(frame))
            return m_lost ? Lost() : m_status == SANE_STATUS_CANCELLED ? Cancelled() : Failed();
        const bool last = parameters.last_frame != SANE_FALSE;
        frames.push_back(std::move(frame));
        if (last)
            break;
    }
    return Finish(MakeScanDib(frames), dib);
}

CSaneScanner::Result CSaneScanner::ReadIntoDib(const SANE_Parameters& parameters, HGLOBAL& dib) {
    // The writer is sized to the announced line count; lines beyond it are dropped by the loop's
    // bound below.
    CScanDibWriter writer(parameters, parameters.lines);
    if (!writer.IsValid()) {
        m_status = SANE_STATUS_NO_MEM;
        return Failed();
    }
    const auto lineBytes = static_cast<std::size_t>(parameters.bytes_per_line);
    // Whole lines go from the chunk into the DIB; a line split between chunks is put together here.
    std::vector<SANE_Byte> split;
    int lines = 0;
    for (bool first = true;; first = false) {
        int progress = -1;
        std::span<const SANE_Byte> bytes;
        if (!Read(first, bytes, &progress))
            return Lost();
        while (!bytes.empty() && lines < parameters.lines) {
            // With no partial line pending, whole lines are written straight from the chunk
            // without a copy.
            if (split.empty() && bytes.size() >= lineBytes) {
                writer.WriteLine(bytes.data());
                bytes = bytes.subspan(lineBytes);
                ++lines;
                continue;
            }
            // With 300-byte lines and a chunk ending in 120 bytes, split keeps those 120; the next
            // chunk supplies 180 to finish the line, and its remaining bytes take the fast path
            // again.
            const std::size_t taken = std::min(lineBytes - split.size(), bytes.size());
            split.insert(split.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
            bytes = bytes.subspan(taken);
            if (split.size() == lineBytes) {
                writer.WriteLine(split.data());
                split.clear();
                ++lines;
            }
        }
        // The chunk's status is acted on only after its bytes were written, so the last chunk's
        // lines are kept before EOF ends the frame.
        m_progress = progress;
        if (m_status == SANE_STATUS_EOF)
            break;
        if (m_status != SANE_STATUS_GOOD)
            return m_status == SANE_STATUS_CANCELLED ? Cancelled() : Failed();
    }
    return Finish(writer.Finish(), dib);
}

bool CSaneScanner::ReadFrame(ScanFrame& frame) {
    for (bool first = true;; first = false) {
        std::span<const SANE_Byte> bytes;
        if (!Read(first, bytes)) {
            m_lost = true;
            return false;
        }
        // The bytes of a chunk are kept before its status is looked at, since an EOF chunk may
        // still carry lines.
        frame.bytes.insert(frame.bytes.end(), bytes.begin(), bytes.end());
        if (m_status == SANE_STATUS_EOF)
            return true;
        if (m_status != SANE_STATUS_GOOD)
            return false;
        // An unknown line count grows the picture only within what a DIB can hold.
        if (frame.bytes.size() > kMaxFrameBytes) {
            m_status = SANE_STATUS_NO_MEM;
            return false;
        }
    }
}

CSaneScanner::Result CSaneScanner::Finish(HGLOBAL made, HGLOBAL& dib) {
    m_status = SANE_STATUS_GOOD;
    // A flatbed gets kEndPage, and its reply is ignored; a feeder skips it and keeps its count
    // unknown until the device reports no documents.
    if (!m_feeder) {
        std::vector<unsigned char> reply;
        m_host->Call(DriverMessage::kEndPage, {}, reply);
        m_pending = 0;
    }
    dib = made;
    // A null DIB after a good read means it could not be made, reported as out of memory.
    if (!dib) {
        m_status = SANE_STATUS_NO_MEM;
        return Failed();
    }
    return Result::kDone;
}

// The device is in the middle of a frame or in a state of its own: the host cancels it and ends, and the
// next acquisition starts a fresh one.
CSaneScanner::Result CSaneScanner::Failed() {
    m_host->Cancel();
    m_pending = 0;
    return Result::kFailed;
}

CSaneScanner::Result CSaneScanner::Cancelled() {
    m_host->Cancel();
    m_status = SANE_STATUS_CANCELLED;
    m_pending = 0;
    return Result::kCancelled;
}

CSaneScanner::Result CSaneScanner::Lost() {
    // A call that failed because Cancel came meanwhile is reported as a cancel, not a lost host.
    if (m_cancelled)
        return Cancelled();
    m_lost = true;
    m_pending = 0;
    return Result::kFailed;
}

UINT CSaneScanner::FailureMessage() const {
    // A lost host takes precedence over whatever status the last reply carried.
    if (m_lost)
        return kStringScannerHostLost;
    // Each listed status has its own message id, with INVAL and UNSUPPORTED sharing one; any other
    // status falls to the default.
    switch (m_status) {
    case SANE_STATUS_JAMMED:
        return 7020;
    case SANE_STATUS_COVER_OPEN:
        return 7021;
    case SANE_STATUS_DEVICE_BUSY:
        return 7022;
    case SANE_STATUS_IO_ERROR:
        return 7023;
    case SANE_STATUS_NO_MEM:
        return 7024;
    case SANE_STATUS_ACCESS_DENIED:
        return 7025;
    case SANE_STATUS_INVAL:
    case SANE_STATUS_UNSUPPORTED:
        return 7026;
    default:
        return 7027;
    }
}
