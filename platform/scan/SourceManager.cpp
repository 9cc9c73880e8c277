#include "platform/scan/SourceManager.h"

#include "platform/base/AppServices.h"
#include "platform/scan/PhotoCamera.h"
#include "platform/scan/SaneScanner.h"
#include "platform/scan/SourcePanels.h"
#include "platform/scan/TransferProgressDlg.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A scanner or camera as the source list shows it.
struct Source {
    CString name;   // "vendor model" or the camera's model, made unique with " (2)", " (3)" ...
    CString device; // the scanner's device name or the camera's port
    CString vendor;
    CString model;
    bool camera = false;
};

struct Manager {
    // The scan driver host of this opening of the manager; a source still read by a cancelled
    // transfer's worker shares it.
    std::shared_ptr<CDriverHost> host;
    bool open = false;
    // Scanners, then cameras once they were looked for, named as the source list shows them.
    std::vector<Source> sources;
    std::vector<Source> foundScanners;
    // Looking for cameras loads every camera driver, which takes longer than a scan: it waits until a
    // source beyond the scanners is asked for.
    bool camerasFound = false;
    std::size_t next = 0;
    int openSource = -1;
    TW_UINT32 openId = 0;
    // Shared with a transfer's worker, which may outlive a cancelled transfer.
    std::shared_ptr<CImageSource> source;
    bool enabled = false;
    // The program was asked to close the source since it was enabled.
    bool closeAsked = false;
    // A transfer is running: its progress window's loop delivers the program's messages meanwhile.
    bool transferring = false;
    HWND parent = nullptr;
    TW_UINT16 pending = 0;
    TW_UINT16 condition = TWCC_SUCCESS;
};

Manager& TheManager() {
    static Manager manager;
    return manager;
}

std::vector<CString>& TestingCameraFolders() {
    static std::vector<CString> folders;
    return folders;
}

TW_UINT16 Fail(Manager& manager, TW_UINT16 condition) {
    manager.condition = condition;
    return TWRC_FAILURE;
}

// The scanners the host finds; false when the scanner library did not start.
bool FindScanners(CDriverHost& host, std::vector<Source>& sources) {
    std::vector<unsigned char> reply;
    if (!host.Call(DriverMessage::kListScanners, {}, reply))
        return false;
    CDriverReader reader(reply);
    const bool started = reader.GetUInt() != 0;
    for (std::uint32_t i = 0, count = reader.GetUInt(); i < count && !reader.Failed(); ++i) {
        const CString device(reader.GetString().c_str());
        const CString vendor(reader.GetString().c_str());
        const CString model(reader.GetString().c_str());
        sources.push_back({vendor + " " + model, device, vendor, model, false});
    }
    return started && !reader.Failed();
}

// The cameras the host finds, and a folder camera per testing folder; none without the camera library.
std::vector<Source> FindCameras(CDriverHost& host) {
    std::vector<Source> sources;
    CDriverPayload request;
    request.PutUInt(static_cast<std::uint32_t>(TestingCameraFolders().size()));
    for (const CString& folder : TestingCameraFolders())
        request.PutString(folder.GetString());
    std::vector<unsigned char> reply;
    if (!host.Call(DriverMessage::kListCameras, request, reply))
        return sources;
    CDriverReader reader(reply);
    for (std::uint32_t i = 0, count = reader.GetUInt(); i < count && !reader.Failed(); ++i) {
        const CString model(reader.GetString().c_str());
        const CString port(reader.GetString().c_str());
        sources.push_back({model, port, CString(), model, true});
    }
    return sources;
}

// Each group in the order of its device names, which keeps the numbering of equal names stable across
// re-plugging.
std::vector<Source> SortedByDevice(std::vector<Source> sources) {
    std::stable_sort(sources.begin(), sources.end(),
                     [](const Source& a, const Source& b) { return a.device < b.device; });
    return sources;
}

// Equal names get " (2)", " (3)" ... in list order; the scanners come first, so cameras added later
// leave their names alone.
std::vector<Source> NamedApart(std::vector<Source> sources) {
    std::map<CString, int> seen;
    for (Source& source : sources) {
        const int count = ++seen[source.name];
        if (count > 1)
            source.name.AppendFormat(" (%d)", count);
    }
    return sources;
}

// The whole source list: scanners first, then cameras.
const std::vector<Source>& AllSources(Manager& manager) {
    if (manager.camerasFound)
        return manager.sources;
    std::vector<Source> sources = manager.foundScanners;
    std::vector<Source> cameras = SortedByDevice(FindCameras(*manager.host));
    sources.insert(sources.end(), cameras.begin(), cameras.end());
    manager.sources = NamedApart(std::move(sources));
    manager.camerasFound = true;
    return manager.sources;
}

// The source a program asks to open: the first one when it names none, else the one of its name.
std::optional<std::size_t> FindSource(Manager& manager, const TW_IDENTITY& identity) {
    const bool first = identity.Id == 0 && identity.ProductName.IsEmpty();
    const auto find = [&]() -> std::optional<std::size_t> {
        const std::vector<Source>& sources = manager.sources;
        const auto found = first ? sources.begin()
                                 : std::find_if(sources.begin(), sources.end(), [&identity](const Source& s) {
                                       return s.name == identity.ProductName;
                                   });
        if (found == sources.end())
            return std::nullopt;
        return static_cast<std::size_t>(found - sources.begin());
    };
    const std::optional<std::size_t> index = find();
    if (index || manager.camerasFound)
        return index;
    AllSources(manager);
    return find();
}

void Describe(const Source& source, std::size_t index, TW_IDENTITY& identity) {
    identity.Id = static_cast<TW_UINT32>(index + 1);
    identity.Version.MajorNum = 1;
    identity.Version.Language = TWLG_USA;
    identity.Version.Country = TWCY_USA;
    identity.Version.Info = source.device;
    identity.ProtocolMajor = 1;
    identity.ProtocolMinor = 6;
    identity.SupportedGroups = DG_CONTROL_AND_IMAGE;
    identity.Manufacturer = source.vendor;
    identity.ProductFamily = source.model;
    identity.ProductName = source.name;
}

TW_UINT16 OpenDsm(Manager& manager) {
    if (manager.open)
        return Fail(manager, TWCC_SEQERROR);
    manager.host = CDriverHost::Start();
    if (!manager.host)
        return Fail(manager, TWCC_BUMMER);
    std::vector<Source> scanners;
    const bool scannersStarted = FindScanners(*manager.host, scanners);
    // The camera library is asked for only where it alone can make sources.
    if (!scannersStarted && !manager.host->HasCameraLibrary()) {
        manager.host.reset();
        return Fail(manager, TWCC_BUMMER);
    }
    manager.foundScanners = SortedByDevice(std::move(scanners));
    manager.sources = NamedApart(manager.foundScanners);
    manager.camerasFound = false;
    manager.open = true;
    return TWRC_SUCCESS;
}

TW_UINT16 CloseDsm(Manager& manager) {
    if (!manager.open || manager.openSource >= 0)
        return Fail(manager, TWCC_SEQERROR);
    // The host ends once the last source that shares it is gone.
    manager.host.reset();
    manager.open = false;
    manager.sources.clear();
    return TWRC_SUCCESS;
}

TW_UINT16 OpenSource(Manager& manager, TW_IDENTITY& identity) {
    if (manager.openSource >= 0)
        return Fail(manager, TWCC_SEQERROR);
    const std::optional<std::size_t> found = FindSource(manager, identity);
    if (!found)
        return Fail(manager, TWCC_NODS);
    const std::size_t index = *found;
    const Source& chosen = manager.sources[index];
    if (chosen.camera) {
        auto camera = std::make_shared<CPhotoCamera>(manager.host, chosen.model, chosen.device);
        if (!camera->IsOpen())
            return Fail(manager, TWCC_OPERATIONERROR);
        manager.source = std::move(camera);
    } else {
        auto scanner = std::make_shared<CSaneScanner>(manager.host, chosen.device);
        // Another program holds the scanner: told apart, so that the user learns to try again.
        if (scanner->OpenStatus() == SANE_STATUS_DEVICE_BUSY)
            return Fail(manager, TWCC_MAXCONNECTIONS);
        if (!scanner->IsOpen())
            return Fail(manager, TWCC_OPERATIONERROR);
        manager.source = std::move(scanner);
    }
    manager.openSource = static_cast<int>(index);
    Describe(manager.sources[index], index, identity);
    manager.openId = identity.Id;
    return TWRC_SUCCESS;
}

TW_UINT16 ManagerCall(Manager& manager, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
    if (argument == DAT_PARENT && message == MSG_OPENDSM)
        return OpenDsm(manager);
    if (argument == DAT_PARENT && message == MSG_CLOSEDSM)
        return CloseDsm(manager);
    if (argument == DAT_STATUS && message == MSG_GET && data) {
        static_cast<TW_STATUS*>(data)->ConditionCode = manager.condition;
        manager.condition = TWCC_SUCCESS;
        return TWRC_SUCCESS;
    }
    if (!manager.open || argument != DAT_IDENTITY || !data)
        return Fail(manager, TWCC_SEQERROR);
    auto& identity = *static_cast<TW_IDENTITY*>(data);
    switch (message) {
    case MSG_GETDEFAULT:
        if (manager.sources.empty() && AllSources(manager).empty())
            return Fail(manager, TWCC_NODS);
        Describe(manager.sources.front(), 0, identity);
        return TWRC_SUCCESS;
    case MSG_GETFIRST:
        manager.next = 0;
        [[fallthrough]];
    case MSG_GETNEXT:
        if (manager.next >= AllSources(manager).size())
            return TWRC_ENDOFLIST;
        Describe(manager.sources[manager.next], manager.next, identity);
        ++manager.next;
        return TWRC_SUCCESS;
    case MSG_OPENDS:
        return OpenSource(manager, identity);
    case MSG_CLOSEDS:
        if (manager.openSource < 0 || manager.enabled)
            return Fail(manager, TWCC_SEQERROR);
        manager.source.reset();
        manager.openSource = -1;
        return TWRC_SUCCESS;
    default:
        return Fail(manager, TWCC_BADVALUE);
    }
}

// The source's user interface is done (its transfers, a cancel or an error): it asks the program to
// close it, once, as a source does.
void AskToBeClosed(Manager& manager) {
    if (manager.closeAsked)
        return;
    manager.closeAsked = true;
    PostMessage(manager.parent, kSourceEventMessage, MSG_CLOSEDSREQ, 0);
}

// One transfer at a time: a second one started from the progress window's loop would read the device
// beside the first.
TW_UINT16 Transfer(Manager& manager, HANDLE* result) {
    if (!manager.enabled || manager.transferring || !result)
        return Fail(manager, TWCC_SEQERROR);
    *result = nullptr;
    HGLOBAL dib = nullptr;
    // With a window to show it over, the transfer runs beside a progress window that can cancel it.
    CWnd* parent = manager.parent ? CWnd::FromHandle(manager.parent) : nullptr;
    manager.transferring = true;
    const CImageSource::Result outcome =
        parent ? CTransferProgressDlg(manager.source, parent).Run(dib) : manager.source->Acquire(dib);
    manager.transferring = false;
    // A cancelled transfer's worker may still be waiting for the host: the source is not asked.
    manager.pending = outcome == CImageSource::Result::kCancelled ? 0 : manager.source->PendingCount();
    switch (outcome) {
    case CImageSource::Result::kDone:
        *result = dib;
        return TWRC_XFERDONE;
    case CImageSource::Result::kNoMorePictures:
    case CImageSource::Result::kCancelled:
        return TWRC_CANCEL;
    case CImageSource::Result::kFailed:
        break;
    }
    AppServices().MessageBox(manager.source->FailureMessage(), MB_OK | MB_ICONEXCLAMATION);
    return Fail(manager, TWCC_OPERATIONERROR);
}

TW_UINT16 SourceCall(Manager& manager, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message,
                     TW_MEMREF data) {
    if (group == DG_IMAGE && argument == DAT_IMAGENATIVEXFER && message == MSG_GET)
        return Transfer(manager, static_cast<HANDLE*>(data));
    if (group == DG_IMAGE && argument == DAT_IMAGELAYOUT &&
        (message == MSG_GET || message == MSG_GETCURRENT) && data) {
        auto& layout = *static_cast<TW_IMAGELAYOUT*>(data);
        auto inches = [](double mm) {
            const double value = mm / 25.4;
            return TW_FIX32{static_cast<TW_INT16>(value),
                            static_cast<TW_UINT16>((value - static_cast<int>(value)) * 65536)};
        };
        layout = TW_IMAGELAYOUT{};
        layout.Frame.Right = inches(manager.source->AreaWidthMm());
        layout.Frame.Bottom = inches(manager.source->AreaHeightMm());
        layout.DocumentNumber = layout.PageNumber = layout.FrameNumber = 1;
        return TWRC_SUCCESS;
    }
    if (argument == DAT_STATUS && message == MSG_GET && data) {
        static_cast<TW_STATUS*>(data)->ConditionCode = manager.condition;
        manager.condition = TWCC_SUCCESS;
        return TWRC_SUCCESS;
    }
    if (argument == DAT_USERINTERFACE && message == MSG_ENABLEDS && data) {
        if (manager.enabled)
            return Fail(manager, TWCC_SEQERROR);
        const auto& ui = *static_cast<TW_USERINTERFACE*>(data);
        const CString& name = manager.sources[static_cast<std::size_t>(manager.openSource)].name;
        ScanSettings settings = GetScanSettings(name);
        manager.enabled = true;
        manager.closeAsked = false;
        manager.parent = ui.hParent;
        if (ui.ShowUI && !RunSourcePanel(*manager.source, CWnd::FromHandle(ui.hParent), settings)) {
            AskToBeClosed(manager);
            return TWRC_SUCCESS;
        }
        if (!manager.source->Apply(settings)) {
            manager.enabled = false;
            return Fail(manager, TWCC_BADVALUE);
        }
        SetScanSettings(name, settings);
        manager.pending = manager.source->PendingCount();
        PostMessage(ui.hParent, kSourceEventMessage, MSG_XFERREADY, 0);
        return TWRC_SUCCESS;
    }
    if (argument == DAT_USERINTERFACE && message == MSG_DISABLEDS) {
        if (!manager.enabled)
            return Fail(manager, TWCC_SEQERROR);
        manager.enabled = false;
        return TWRC_SUCCESS;
    }
    if (argument == DAT_EVENT && message == MSG_PROCESSEVENT && data) {
        auto& event = *static_cast<TW_EVENT*>(data);
        const auto* windowMessage = static_cast<const MSG*>(event.pEvent);
        event.TWMessage = MSG_NULL;
        // During a transfer the source announces nothing: an announcement still queued is stale.
        if (!manager.enabled || manager.transferring || !windowMessage ||
            windowMessage->message != kSourceEventMessage)
            return TWRC_NOTDSEVENT;
        event.TWMessage = static_cast<TW_UINT16>(windowMessage->wParam);
        return TWRC_DSEVENT;
    }
    if (argument == DAT_PENDINGXFERS && (message == MSG_ENDXFER || message == MSG_RESET) && data) {
        if (message == MSG_RESET)
            manager.pending = 0;
        static_cast<TW_PENDINGXFERS*>(data)->Count = manager.pending;
        if (manager.pending == 0)
            AskToBeClosed(manager);
        return TWRC_SUCCESS;
    }
    return Fail(manager, TWCC_BADVALUE);
}

} // namespace

TW_UINT16 DSM_Entry(TW_IDENTITY*, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 argument,
                    TW_UINT16 message, TW_MEMREF data) {
    Manager& manager = TheManager();
    if (!destination)
        return ManagerCall(manager, argument, message, data);
    if (!manager.open || manager.openSource < 0 || destination->Id != manager.openId)
        return Fail(manager, TWCC_NODS);
    return SourceCall(manager, group, argument, message, data);
}

void SetCameraFoldersForTesting(std::vector<CString> folders) {
    TestingCameraFolders() = std::move(folders);
}
