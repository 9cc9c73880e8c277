/*
 * Stands in for the system print dialog. DoModal picks the printer named in the held DEVNAMES
 * block, or the system default, and asks the printer for a device mode, seeded with the held one
 * where there is one. It then runs CPrintSetupDlg and stores the outcome in m_pd.hDevMode and
 * m_pd.hDevNames as movable global blocks. GetDefaults fills both blocks for the default printer
 * without showing anything. The getters and CreatePrinterDC read those blocks back, and failures
 * leave a per-thread code for CommDlgExtendedError.
 */
#include "platform/print/PrintDialog.h"

#include "platform/gdi/Dc.h"
#include "platform/print/PrintSetupDlg.h"
#include "platform/print/PrinterDc.h"
#include "platform/print/Spooler.h"

#include <cstring>
#include <vector>

namespace {

// Per-thread error code: DoModal clears it on entry and sets it on each failure, and
// CommDlgExtendedError reports it.
thread_local DWORD t_extendedError = 0;

// The first call only reports the buffer length in characters, terminator included. An empty name
// comes back when the second call fails, for example when there is no default printer.
CString SystemDefaultPrinterName() {
    DWORD chars = 0;
    GetDefaultPrinter(nullptr, &chars);
    CString name;
    if (!GetDefaultPrinter(name.GetBufferSetLength(static_cast<int>(chars)), &chars))
        return CString();
    name.ReleaseBuffer();
    return name;
}

// The name at a DEVNAMES offset, when it starts behind the header and ends inside the block.
CString DevNamesText(HGLOBAL devNames, WORD DEVNAMES::*offset) {
    CGlobalLock lock(devNames);
    if (!lock.Bytes() || lock.Size() < sizeof(DEVNAMES))
        return CString();
    DEVNAMES header;
    // The header is copied out before its offsets are read, so the offsets are never read through
    // a cast pointer into the block.
    std::memcpy(&header, lock.Bytes(), sizeof header);
    const size_t start = header.*offset;
    // An offset that points into the header or at or past the end gives an empty name. For
    // example, an 8-byte block with offset 8 is refused.
    if (start < sizeof(DEVNAMES) || start >= lock.Size())
        return CString();
    const auto* text = reinterpret_cast<const char*>(lock.Bytes() + start);
    // The search is bounded by the bytes left in the block, so a name without a terminator gives
    // an empty string instead of a read past the block.
    const void* end = std::memchr(text, '\0', lock.Size() - start);
    return end ? CString(text, static_cast<int>(static_cast<const char*>(end) - text)) : CString();
}

// The block holds exactly one DEVMODE and no driver data. GHND makes it movable and zero-filled,
// and the lock is released when the function returns. Null on allocation failure.
HGLOBAL DevModeBlock(const DEVMODE& devMode) {
    HGLOBAL block = GlobalAlloc(GHND, sizeof devMode);
    if (!block)
        return nullptr;
    CGlobalLock lock(block);
    std::memcpy(lock.Bytes(), &devMode, sizeof devMode);
    return block;
}

} // namespace

// Lays out the header, then driver, device and port, each zero-terminated and in that order; the
// +3 counts the terminators. Example: "D", "P1" and "lpt:" need 8+1+2+4+3 = 18 bytes, at offsets
// 8, 10 and 13.
HGLOBAL MakeDevNames(const CString& driver, const CString& device, const CString& port, WORD defaultFlag) {
    const size_t bytes = sizeof(DEVNAMES) + driver.GetLength() + device.GetLength() + port.GetLength() + 3;
    if (bytes > 0xFFFF)
        return nullptr; // the offsets are 16-bit
    HGLOBAL block = GlobalAlloc(GHND, bytes);
    if (!block)
        return nullptr;
    CGlobalLock lock(block);
    DEVNAMES header{};
    size_t cursor = sizeof header;
    const auto put = [&](const CString& text, WORD* offset) {
        *offset = static_cast<WORD>(cursor);
        std::memcpy(lock.Bytes() + cursor, text.GetString(), static_cast<size_t>(text.GetLength()) + 1);
        cursor += static_cast<size_t>(text.GetLength()) + 1;
    };
    put(driver, &header.wDriverOffset);
    put(device, &header.wDeviceOffset);
    put(port, &header.wOutputOffset);
    header.wDefault = defaultFlag;
    // The header goes in last, once all three offsets are filled.
    std::memcpy(lock.Bytes(), &header, sizeof header);
    return block;
}

DWORD CommDlgExtendedError() {
    return t_extendedError;
}

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : m_pParentWnd(parent) {
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : 0);
}

INT_PTR CPrintDialog::DoModal() {
    t_extendedError = 0;
    const CString device = m_pd.hDevNames ? GetDeviceName() : SystemDefaultPrinterName();
    HANDLE printer = nullptr;
    if (device.IsEmpty() || !OpenPrinter(device, &printer, nullptr)) {
        t_extendedError = PDERR_PRINTERNOTFOUND;
        return IDCANCEL;
    }
    DEVMODE devMode{};
    const DEVMODE* held = nullptr;
    DEVMODE heldCopy{};
    // A held block shorter than a DEVMODE is ignored, as if there were none.
    if (m_pd.hDevMode) {
        CGlobalLock lock(m_pd.hDevMode);
        if (lock.Bytes() && lock.Size() >= sizeof heldCopy) {
            std::memcpy(&heldCopy, lock.Bytes(), sizeof heldCopy);
            held = &heldCopy;
        }
    }
    // The first call merges the held record into the printer's own. If the printer rejects that,
    // the second call falls back to its defaults, so a stale record does not stop the dialog.
    const bool valid = DocumentProperties(nullptr, printer, device, &devMode, held,
                                          held ? DM_IN_BUFFER | DM_OUT_BUFFER : DM_OUT_BUFFER) == IDOK ||
                       DocumentProperties(nullptr, printer, device, &devMode, nullptr, DM_OUT_BUFFER) == IDOK;
    // The printer is closed before the dialog shows, so no handle stays open while the user
    // chooses.
    ClosePrinter(printer);
    if (!valid) {
        t_extendedError = PDERR_PRINTERNOTFOUND;
        return IDCANCEL;
    }

    CPrintSetupDlg dialog(device, devMode, m_pParentWnd);
    const INT_PTR result = dialog.DoModal();
    // Cancel leaves m_pd untouched and the error code at 0; any other non-OK result is recorded as
    // a dialog failure.
    if (result != IDOK) {
        if (result != IDCANCEL)
            t_extendedError = CDERR_DIALOGFAILURE;
        return IDCANCEL;
    }
    // The new block is built up front. If the held block is kept below, UniqueGlobal frees this
    // one on return.
    UniqueGlobal devModeBlock(DevModeBlock(devMode));
    UniqueGlobal devNamesBlock;
    // New names are made only when the user chose another printer or none were held. They are
    // marked default when the chosen device matches the system default at this moment.
    if (dialog.GetDevice() != device || !m_pd.hDevNames) {
        const WORD isDefault = dialog.GetDevice() == SystemDefaultPrinterName() ? DN_DEFAULTPRN : 0;
        devNamesBlock.reset(
            MakeDevNames(dialog.GetDriver(), dialog.GetDevice(), dialog.GetPort(), isDefault));
        if (!devNamesBlock) {
            t_extendedError = CDERR_DIALOGFAILURE;
            return IDCANCEL;
        }
    }
    if (!devModeBlock) {
        t_extendedError = CDERR_DIALOGFAILURE;
        return IDCANCEL;
    }
    // The same printer keeps its block, which a caller may still hold locked.
    bool kept = false;
    // Only the DEVMODE-sized head of the held block is overwritten; any bytes past it keep their
    // old contents.
    if (!devNamesBlock && m_pd.hDevMode) {
        CGlobalLock held(m_pd.hDevMode);
        kept = held.Bytes() && held.Size() >= sizeof devMode;
        if (kept)
            std::memcpy(held.Bytes(), &devMode, sizeof devMode);
    }
    if (!kept) {
        if (m_pd.hDevMode)
            GlobalFree(m_pd.hDevMode);
        m_pd.hDevMode = devModeBlock.release();
    }
    if (devNamesBlock) {
        if (m_pd.hDevNames)
            GlobalFree(m_pd.hDevNames);
        m_pd.hDevNames = devNamesBlock.release();
    }
    // The context is made only after both blocks are stored, so it uses the new settings.
    if (m_pd.Flags & PD_RETURNDC)
        CreatePrinterDC();
    return IDOK;
}

BOOL CPrintDialog::GetDefaults() {
    // Refuses to replace blocks already held, so a caller's settings are never overwritten here.
    if (m_pd.hDevMode || m_pd.hDevNames)
        return FALSE;
    const CString name = SystemDefaultPrinterName();
    if (name.IsEmpty())
        return FALSE;

    HANDLE printer = nullptr;
    if (!OpenPrinter(name, &printer, nullptr))
        return FALSE;
    DEVMODE devMode{};
    DWORD needed = 0;
    // The first call only reports the size of the level-2 record. The names are taken from that
    // record, not from the default printer's name.
    GetPrinter(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    const bool described =
        GetPrinter(printer, 2, info.data(), needed, &needed) &&
        DocumentProperties(nullptr, printer, name, &devMode, nullptr, DM_OUT_BUFFER) == IDOK;
    ClosePrinter(printer);
    if (!described)
        return FALSE;

    const auto* record = reinterpret_cast<const PRINTER_INFO_2*>(info.data());
    UniqueGlobal devModeBlock(DevModeBlock(devMode));
    UniqueGlobal devNamesBlock(
        MakeDevNames(record->pDriverName, record->pPrinterName, record->pPortName, DN_DEFAULTPRN));
    // If either block failed, UniqueGlobal frees the other and m_pd is left as it was.
    if (!devModeBlock || !devNamesBlock)
        return FALSE;
    m_pd.hDevMode = devModeBlock.release();
    m_pd.hDevNames = devNamesBlock.release();
    if (m_pd.Flags & PD_RETURNDC)
        CreatePrinterDC();
    return TRUE;
}

DEVMODE* CPrintDialog::GetDevMode() const {
    if (!m_pd.hDevMode)
        return nullptr;
    // The block comes back locked.
    return static_cast<DEVMODE*>(GlobalLock(m_pd.hDevMode));
}

CString CPrintDialog::GetDriverName() const {
    return m_pd.hDevNames ? DevNamesText(m_pd.hDevNames, &DEVNAMES::wDriverOffset) : CString();
}

CString CPrintDialog::GetDeviceName() const {
    return m_pd.hDevNames ? DevNamesText(m_pd.hDevNames, &DEVNAMES::wDeviceOffset) : CString();
}

CString CPrintDialog::GetPortName() const {
    return m_pd.hDevNames ? DevNamesText(m_pd.hDevNames, &DEVNAMES::wOutputOffset) : CString();
}

HDC CPrintDialog::CreatePrinterDC() {
    const CString device = GetDeviceName();
    if (device.IsEmpty())
        return nullptr;
    DEVMODE devMode{};
    bool haveDevMode = false;
    if (m_pd.hDevMode) {
        CGlobalLock lock(m_pd.hDevMode);
        // A stored block shorter than a DEVMODE is passed as null, so the context gets the
        // printer's defaults. The new handle replaces m_pd.hDC.
        if (lock.Bytes() && lock.Size() >= sizeof devMode) {
            std::memcpy(&devMode, lock.Bytes(), sizeof devMode);
            haveDevMode = true;
        }
    }
    m_pd.hDC = CreateDC(GetDriverName(), device, GetPortName(), haveDevMode ? &devMode : nullptr);
    return m_pd.hDC;
}
