// The acquisition protocol from the program's side: the state machine over the one source manager
// connection, the transfer loop and the modal acquisition.

#include "app/Twain.h"

#include "platform/base/AppServices.h"
#include "platform/base/GlobalMemory.h"
#include "platform/scan/DriverHost.h"
#include "platform/scan/SourceManager.h"
#include "platform/ui/MessageBoxPresenter.h"
#include "platform/ui/MessageFilterLoop.h"
#include "platform/ui/WinApp.h"

#include <memory>
#include <optional>

namespace {

// One acquisition connection for the whole program.
DSMENTRYPROC g_entry = nullptr;
// When set, LoadSourceManager takes this entry instead of probing the libraries.
DSMENTRYPROC g_testEntry = nullptr;
// Cached by IsTwainAvailable, so the probe runs once until a test hook clears it back to 0.
int g_available = 0; // 0 not known yet, 1 available, -1 not
bool g_librariesHidden = false;
// Shared by every CTwain object: SelectSource fills it, and OpenSource and CloseSource pass it to
// the manager.
TW_IDENTITY g_source;

constexpr char kNoSource[] = "Keine";

} // namespace

// SetState here runs CTwain's own empty OnStateChanged, since a derived class's override is not
// yet in place during construction.
CTwain::CTwain() {
    SetIdentity(1, 0, TWLG_USA, TWCY_USA, "1.0", "Ferncastle", "Quillmark Line", "Vellumcraft");
    SetState(1);
}

// Closing first steps a state of up to 5 down to 2, the only state from which UnloadSourceManager
// drops the entry.
CTwain::~CTwain() {
    CloseSourceManager();
    UnloadSourceManager();
}

// Clearing the entry and the cache makes the next load take the new entry; objects that already
// exist keep their state.
void CTwain::SetSourceManagerForTesting(DSMENTRYPROC entry) {
    g_testEntry = entry;
    g_entry = nullptr;
    g_available = 0;
    g_source = TW_IDENTITY();
}

void CTwain::HideLibrariesForTesting(bool hidden) {
    g_librariesHidden = hidden;
    g_entry = nullptr;
    g_available = 0;
}

const TW_IDENTITY& CTwain::GetSourceIdentity() {
    return g_source;
}

void CTwain::SetIdentity(TW_UINT16 major, TW_UINT16 minor, TW_UINT16 language, TW_UINT16 country,
                         const CString& version, const CString& manufacturer, const CString& family,
                         const CString& product) {
    // Zeroing first leaves every field not set below empty; the application announces protocol 1.6
    // and the control and image groups.
    m_AppIdentity = TW_IDENTITY();
    m_AppIdentity.Version = {major, minor, language, country, version};
    m_AppIdentity.ProtocolMajor = 1;
    m_AppIdentity.ProtocolMinor = 6;
    m_AppIdentity.SupportedGroups = DG_CONTROL_AND_IMAGE;
    m_AppIdentity.Manufacturer = manufacturer;
    m_AppIdentity.ProductFamily = family;
    m_AppIdentity.ProductName = product;
}

// Every state move passes through here, so a derived class sees each one in OnStateChanged,
// including a move to the same state.
void CTwain::SetState(int state) {
    m_nState = state;
    OnStateChanged(state);
}

CWnd* CTwain::GetParentWnd(CWnd* parent) const {
    if (parent)
        return parent;
    return m_pParent ? m_pParent : AfxGetMainWnd();
}

// A loaded entry answers at once; otherwise the first call tries to load, and later calls reuse
// that answer without trying again.
BOOL CTwain::IsTwainAvailable() {
    if (g_entry)
        return TRUE;
    if (g_available == 0)
        g_available = LoadSourceManager() ? 1 : -1;
    return g_available > 0 ? TRUE : FALSE;
}

BOOL CTwain::LoadSourceManager() {
    if (m_nState >= 2)
        return TRUE;
    if (g_testEntry) {
        g_entry = g_testEntry;
    } else if (g_librariesHidden) {
        return FALSE;
    } else {
        // The libraries are looked at by a scan driver host of its own; without one there are none.
        const std::optional<DriverLibraries> libraries = CDriverHost::Probe();
        if (!libraries)
            return FALSE;
        switch (libraries->scanners) {
        case ScannerLibraryStatus::kMissing:
            // Cameras alone still make sources.
            if (!libraries->cameras)
                return FALSE;
            break;
        // An incomplete scanner set fails even when camera libraries are present, after telling
        // the user which path is at fault.
        case ScannerLibraryStatus::kIncomplete: {
            const CString text = "'" + libraries->scannerPath +
                                 "' fehlt oder ist zerstört! Bitte Twain-Treiber wieder installieren";
            ::MessageBox(nullptr, text, "Fehler", MB_OK | MB_ICONHAND);
            return FALSE;
        }
        case ScannerLibraryStatus::kLoaded:
            break;
        }
        g_entry = DSM_Entry;
    }
    g_available = 1;
    SetState(2);
    return TRUE;
}

// The state follows only what was answered, for example a successful MSG_OPENDSM gives 3 and a
// successful MSG_CLOSEDSM gives 2; a failed call leaves the state as it was.
void CTwain::FollowResult(TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
    const bool success = m_nLastReturnCode == TWRC_SUCCESS;
    // A native transfer ends in 7 whether it finished or was cancelled; any other result leaves
    // the state at 6, which OnTransferReady checks for.
    if (group == DG_IMAGE) {
        if (argument == DAT_IMAGENATIVEXFER && message == MSG_GET &&
            (m_nLastReturnCode == TWRC_XFERDONE || m_nLastReturnCode == TWRC_CANCEL))
            SetState(7);
        return;
    }
    switch (argument) {
    case DAT_PARENT:
        if (success)
            SetState(message == MSG_OPENDSM ? 3 : 2);
        break;
    case DAT_IDENTITY:
        if (success && message == MSG_OPENDS)
            SetState(4);
        else if (success && message == MSG_CLOSEDS)
            SetState(3);
        break;
    case DAT_USERINTERFACE:
        if (success)
            SetState(message == MSG_ENABLEDS ? 5 : 4);
        break;
    case DAT_EVENT:
        // Events move the state whatever the return code, on the message the source wrote into the
        // event.
        if (message == MSG_PROCESSEVENT) {
            const TW_UINT16 event = static_cast<TW_EVENT*>(data)->TWMessage;
            if (event == MSG_XFERREADY)
                SetState(6);
            else if (event == MSG_CLOSEDSREQ)
                SetState(5);
        }
        break;
    case DAT_PENDINGXFERS:
        // Example: ending a transfer with a Count of 2 left stays in 6 for the next picture; with
        // a Count of 0 it drops to 5.
        if (success && message == MSG_ENDXFER)
            SetState(static_cast<TW_PENDINGXFERS*>(data)->Count != 0 ? 6 : 5);
        else if (success && message == MSG_RESET)
            SetState(5);
        break;
    default:
        break;
    }
}

// Manager calls name no destination; only TWRC_SUCCESS counts as TRUE, and other codes such as
// TWRC_XFERDONE are read back through m_nLastReturnCode.
BOOL CTwain::CallSourceManager(TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
    if (!g_entry)
        return FALSE;
    m_nLastReturnCode = g_entry(&m_AppIdentity, nullptr, DG_CONTROL, argument, message, data);
    FollowResult(DG_CONTROL, argument, message, data);
    return m_nLastReturnCode == TWRC_SUCCESS ? TRUE : FALSE;
}

BOOL CTwain::CallSource(TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
    if (!g_entry)
        return FALSE;
    m_nLastReturnCode = g_entry(&m_AppIdentity, &g_source, group, argument, message, data);
    FollowResult(group, argument, message, data);
    return m_nLastReturnCode == TWRC_SUCCESS ? TRUE : FALSE;
}

BOOL CTwain::OpenSourceManager(CWnd* parent) {
    if (!LoadSourceManager())
        return FALSE;
    if (m_nState < 3) {
        CWnd* owner = GetParentWnd(parent);
        HWND window = owner ? owner->m_hWnd : nullptr;
        CallSourceManager(DAT_PARENT, MSG_OPENDSM, &window);
    }
    // TRUE whenever the state ends at 3 or above, also when the manager was open before the call.
    return m_nState >= 3 ? TRUE : FALSE;
}

BOOL CTwain::OpenSource() {
    if (m_nState != 3)
        return FALSE;
    // An identity whose Id is zero, or negative when read as an int, goes out cleared, with no
    // name and Id 0.
    if (static_cast<int>(g_source.Id) <= 0) {
        g_source.ProductName.Empty();
        g_source.Id = 0;
    }
    CallSourceManager(DAT_IDENTITY, MSG_OPENDS, &g_source);
    return m_nState == 4 ? TRUE : FALSE;
}

BOOL CTwain::EnableSource(CWnd* parent) {
    if (m_nState != 4)
        return FALSE;
    CWnd* owner = GetParentWnd(parent);
    // The source's interface is always modal; whether it is shown follows SetShowUI, which
    // defaults to 1.
    m_UserInterface.ShowUI = static_cast<TW_BOOL>(m_nShowUI);
    m_UserInterface.ModalUI = 1;
    m_UserInterface.hParent = owner ? owner->m_hWnd : nullptr;
    CallSource(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &m_UserInterface);
    return m_nState == 5 ? TRUE : FALSE;
}

BOOL CTwain::DisableSource() {
    if (m_nState == 5)
        CallSource(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &m_UserInterface);
    return m_nState < 5 ? TRUE : FALSE;
}

BOOL CTwain::CloseSource() {
    m_nLastReturnCode = 0;
    // From 5 this takes two steps, disabling and then closing, to end at 3.
    if (m_nState == 5)
        DisableSource();
    if (m_nState == 4)
        CallSourceManager(DAT_IDENTITY, MSG_CLOSEDS, &g_source);
    return m_nState < 4 ? TRUE : FALSE;
}

// The source is closed first, so from 4 or 5 one call ends at 2.
BOOL CTwain::CloseSourceManager(CWnd* parent) {
    CloseSource();
    if (m_nState < 3)
        return TRUE;
    CWnd* owner = GetParentWnd(parent);
    HWND window = owner ? owner->m_hWnd : nullptr;
    CallSourceManager(DAT_PARENT, MSG_CLOSEDSM, &window);
    return m_nState < 3 ? TRUE : FALSE;
}

BOOL CTwain::UnloadSourceManager() {
    m_nLastReturnCode = 0;
    if (m_nState == 2) {
        // Clearing the shared entry cuts every CTwain object off from the manager; the cached
        // availability stays at 1.
        g_entry = nullptr;
        SetState(1);
    }
    return m_nState == 1 ? TRUE : FALSE;
}

BOOL CTwain::EndTransfer() {
    if (m_nState == 7)
        CallSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &m_PendingXfers);
    return m_nState < 7 ? TRUE : FALSE;
}

BOOL CTwain::ResetTransfers() {
    EndTransfer();
    if (m_nState == 6)
        CallSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &m_PendingXfers);
    return m_nState < 6 ? TRUE : FALSE;
}

// One protocol step per turn, picked by the current state: from 7 to 3 it runs EndTransfer,
// ResetTransfers if pictures remain, DisableSource and CloseSource.
BOOL CTwain::DropToState(int target, CWnd* parent) {
    while (m_nState > target) {
        BOOL stepped = FALSE;
        switch (m_nState) {
        case 7:
            stepped = EndTransfer();
            break;
        case 6:
            stepped = ResetTransfers();
            break;
        case 5:
            stepped = DisableSource();
            break;
        case 4:
            stepped = CloseSource();
            break;
        case 3:
            stepped = CloseSourceManager(parent);
            break;
        default:
            stepped = UnloadSourceManager();
            break;
        }
        // A step whose call failed leaves the state unchanged, so the loop stops here rather than
        // repeating it.
        if (!stepped)
            return FALSE;
    }
    return TRUE;
}

// Nothing is stepped back here: a manager opened by this call stays open.
BOOL CTwain::GetSourceList(CPtrList& sources) {
    // The manager may be open already from state 3 on.
    if (m_nState < 3 && !OpenSourceManager(AfxGetMainWnd())) {
        OnError(0);
        return FALSE;
    }
    auto record = std::make_unique<TW_IDENTITY>();
    CString previous;
    BOOL got = CallSourceManager(DAT_IDENTITY, MSG_GETFIRST, record.get());
    // The list ends on a failed call, an empty name, or the same name as the one before; the
    // record not kept is freed by its unique_ptr.
    while (got && !record->ProductName.IsEmpty() && record->ProductName != previous) {
        previous = record->ProductName;
        sources.AddTail(record.release());
        record = std::make_unique<TW_IDENTITY>();
        got = CallSourceManager(DAT_IDENTITY, MSG_GETNEXT, record.get());
    }
    // TRUE once the manager is open, even when no source was found.
    return TRUE;
}

BOOL CTwain::SelectSource(const CString& name, CWnd* parent) {
    const int remembered = m_nState;
    CWnd* owner = GetParentWnd(parent);
    BOOL result = FALSE;
    // Set once the manager has said which sources there are.
    bool asked = false;
    if (!OpenSourceManager(owner)) {
        OnError(0);
    } else if (name.IsEmpty() || name == kNoSource) {
        result = CallSourceManager(DAT_IDENTITY, MSG_GETDEFAULT, &g_source);
        asked = true;
    } else {
        CPtrList sources;
        asked = GetSourceList(sources) != FALSE;
        for (POSITION position = sources.GetHeadPosition(); position;) {
            // Every element is owned here, so all of them are freed, also those after the match;
            // of equal names the first one wins.
            std::unique_ptr<TW_IDENTITY> source(static_cast<TW_IDENTITY*>(sources.GetNext(position)));
            if (!result && source->ProductName == name) {
                g_source = *source;
                result = TRUE;
            }
        }
    }
    // No source at all, or none of that name (unplugged, switched off): told as a source that does not
    // open, so the user learns why nothing happens.
    if (asked && !result)
        OnError(1);
    // Every way out goes back to the state before, and every listed identity is freed.
    DropToState(remembered, owner);
    return result;
}

BOOL CTwain::Acquire(CWnd* parent) {
    // AcquireModal later returns to this state; each failure below drops back to it and reports 0,
    // 1 or 2 by stage.
    m_nSavedState = m_nState;
    CWnd* owner = GetParentWnd(parent);
    if (m_nState < 3 && !OpenSourceManager(owner)) {
        OnError(0);
        DropToState(m_nSavedState, owner);
        return FALSE;
    }
    if (m_nState < 4 && !OpenSource()) {
        OnError(1);
        DropToState(m_nSavedState, owner);
        return FALSE;
    }
    if (m_nState >= 5)
        return TRUE;
    if (!EnableSource(owner)) {
        OnError(2);
        DropToState(m_nSavedState, owner);
        return FALSE;
    }
    return TRUE;
}

BOOL CTwain::AcquireModal(CWnd* parent) {
    CWnd* owner = GetParentWnd(parent);
    if (!Acquire(owner))
        return FALSE;
    // The owner stays disabled while the source's messages run, and is enabled again before the
    // states are stepped back.
    if (owner)
        owner->EnableWindow(FALSE);
    if (CWnd* main = AfxGetMainWnd())
        main->ShowWindow(SW_MINIMIZE);
    ModalMessageLoop();
    if (owner)
        owner->EnableWindow(TRUE);
    return DropToState(m_nSavedState, owner);
}

void CTwain::ModalMessageLoop() {
    // The loop ends as soon as the state drops below 5, for example after the source asks to
    // close.
    RunMessageFilterLoop([this](MSG* message) { return ProcessMessage(message) != FALSE; },
                         [this] { return m_nState < 5; });
}

BOOL CTwain::ProcessMessage(MSG* message) {
    if (m_nState < 5)
        return FALSE;
    TW_EVENT event{message, MSG_NULL};
    CallSource(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event);
    const BOOL consumed = m_nLastReturnCode == TWRC_DSEVENT ? TRUE : FALSE;
    switch (event.TWMessage) {
    case MSG_NULL:
        return FALSE;
    case MSG_XFERREADY:
        OnTransferReady(message);
        return consumed;
    case MSG_CLOSEDSREQ:
        // Closes from 5 to 3, which ends the modal loop, before the derived class is told.
        CloseSource();
        OnSourceClosed();
        return consumed;
    default:
        return consumed;
    }
}

void CTwain::OnTransferReady(MSG*) {
    while (m_nState == 6) {
        HANDLE dib = nullptr;
        CallSource(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &dib);
        // Only a finished transfer yields a picture; a cancelled one still moves the state to 7,
        // without a picture.
        if (m_nLastReturnCode != TWRC_XFERDONE)
            dib = nullptr;
        if (m_nState == 6) {
            // A transfer that neither finished nor was cancelled would be asked for again for ever.
            ResetTransfers();
            break;
        }
        // Ending the transfer goes to 6 for another picture or to 5 when none remain; the picture
        // is handed on only after that.
        EndTransfer();
        if (dib)
            OnImageAcquired(dib);
    }
}

void CTwain::OnImageAcquired(HANDLE dib) {
    GlobalFree(static_cast<HGLOBAL>(dib));
}

int CTwain::GetConditionCode() {
    if (m_nState < 3)
        return 11;
    TW_STATUS status;
    // State 3 asks the manager and higher states ask the open source; a failed call returns 1.
    const BOOL got = m_nState == 3 ? CallSourceManager(DAT_STATUS, MSG_GET, &status)
                                   : CallSource(DG_CONTROL, DAT_STATUS, MSG_GET, &status);
    return got ? status.ConditionCode : 1;
}

// Opens the manager and the source as needed and leaves them open; a null frame or any failure
// returns FALSE with the frame unchanged.
BOOL CTwain::GetLayout(TW_UINT16 message, TW_FRAME* frame, CWnd* parent) {
    if (!frame)
        return FALSE;
    CWnd* owner = GetParentWnd(parent);
    if (m_nState < 3 && !OpenSourceManager(owner)) {
        OnError(0);
        return FALSE;
    }
    if (m_nState < 4 && !OpenSource()) {
        OnError(1);
        return FALSE;
    }
    TW_IMAGELAYOUT layout;
    layout.Frame = *frame;
    if (!CallSource(DG_IMAGE, DAT_IMAGELAYOUT, message, &layout))
        return FALSE;
    *frame = layout.Frame;
    return TRUE;
}

BOOL CTwain::GetImageLayout(TW_FRAME* frame, CWnd* parent) {
    return GetLayout(MSG_GET, frame, parent);
}

BOOL CTwain::GetCurrentImageLayout(TW_FRAME* frame, CWnd* parent) {
    return GetLayout(MSG_GETCURRENT, frame, parent);
}
