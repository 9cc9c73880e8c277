/*
 * Holds owned copies of saved printer device modes, a single fetched PRINTER_INFO_2 block for the
 * chosen printer, and the name of the current printer. Load and Save move this state through the
 * "Printers" section: a Count, then DevMode0 onward, then the chosen printer's name, driver, port
 * and device mode. MergePrinters replaces the list with copies taken from an enumeration, and can
 * first carry stored settings over the enumerated ones. FindPrinter and GetCurrentPrinterName look
 * names up in that list. GetInstance returns the manager constructed last.
 */
#include "output/PrintersManager.h"

#include "platform/base/Profile.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr char kPrintersSection[] = "Printers";
constexpr char kDevModePrefix[] = "DevMode";

CPrintersManager* g_instance = nullptr;

// The copy is a new BYTE block of DevModeBytes, so it must be released with FreeDevMode, which
// deletes it as a byte array.
DEVMODE* CopyDevMode(const DEVMODE* devMode) {
    const SIZE_T bytes = DevModeBytes(devMode);
    BYTE* block = new BYTE[bytes];
    std::memcpy(block, devMode, bytes);
    return reinterpret_cast<DEVMODE*>(block);
}

void FreeDevMode(DEVMODE* devMode) {
    delete[] reinterpret_cast<BYTE*>(devMode);
}

// The index of a "DevMode%d" value name, or -1 for any other name.
long long DevModeIndex(const CString& valueName) {
    // The prefix must be followed by at least one digit. "devmode12" gives 12, while "DevMode" and
    // "DevMode-1" give -1. The bound is checked before each digit is added, so a name that is too
    // long stops at -1 and never overflows.
    const int prefix = static_cast<int>(sizeof kDevModePrefix) - 1;
    if (valueName.GetLength() <= prefix || valueName.Left(prefix).CompareNoCase(kDevModePrefix) != 0)
        return -1;
    const CString digits = valueName.Mid(prefix);
    long long index = 0;
    for (char ch : digits.view()) {
        if (ch < '0' || ch > '9' || index > 0x7FFFFFFF)
            return -1;
        index = index * 10 + (ch - '0');
    }
    return index;
}

// A binary value that holds one valid device mode, or null.
std::unique_ptr<BYTE[]> ReadDevMode(const CString& entry, UINT* bytes) {
    BYTE* data = nullptr;
    if (!GetProfileBinary(kPrintersSection, entry, &data, bytes))
        return nullptr;
    std::unique_ptr<BYTE[]> block(data);
    // The block is released when the data is not a valid device mode. *bytes still holds the
    // length that was read.
    return IsValidDevMode(block.get(), *bytes) ? std::move(block) : nullptr;
}

} // namespace

// Copies at most the target's own size, then restores the target's size, driver-extra and version
// fields. The target therefore keeps describing its own buffer, even when the source comes from
// another driver with a different size. memmove lets the two blocks overlap.
void CopyDevModeOver(DEVMODE* target, const DEVMODE* source, SIZE_T sourceBytes) {
    const WORD size = target->dmSize;
    const WORD driverExtra = target->dmDriverExtra;
    const WORD version = target->dmSpecVersion;
    std::memmove(target, source, std::min(sourceBytes, DevModeBytes(target)));
    target->dmSize = size;
    target->dmDriverExtra = driverExtra;
    target->dmSpecVersion = version;
}

CPrintersManager::CPrintersManager() : CList(10) {
    // A later manager replaces this one as the instance. The destructor clears the instance only
    // while it still points here.
    g_instance = this;
}

CPrintersManager::~CPrintersManager() {
    RemoveAllDevModes();
    FreePrinterInfo();
    if (g_instance == this)
        g_instance = nullptr;
}

CPrintersManager* CPrintersManager::GetInstance() {
    return g_instance;
}

BOOL CPrintersManager::Load(LPCTSTR, LPCTSTR) {
    RemoveAllDevModes();
    // "Count" bounds the indices; the values are found by name, so a huge count costs nothing and gaps
    // are skipped.
    const long long count = GetProfileInt(kPrintersSection, "Count", 0);
    // Keyed by index, so the modes are added in ascending index order, whatever order the store
    // lists the names in. When two names differ only in case, the first one listed is kept.
    std::map<long long, CString> entries;
    for (const CString& name : GetProfileValueNames(kPrintersSection)) {
        const long long index = DevModeIndex(name);
        if (index >= 0 && index < count)
            entries.emplace(index, name);
    }
    for (const auto& [index, name] : entries) {
        UINT bytes = 0;
        if (std::unique_ptr<BYTE[]> block = ReadDevMode(name, &bytes))
            AddTail(reinterpret_cast<DEVMODE*>(block.release()));
    }

    CString name = GetProfileString(kPrintersSection, "DefaultPrinterName");
    // With no stored name, the system default printer is used.
    if (name.IsEmpty())
        name = GetDefaultPrinterName();
    FreePrinterInfo();
    if (PRINTER_INFO_2* info = FetchPrinterInfo(name)) {
        SetPrinterInfo(info);
        UINT bytes = 0;
        // Stored settings are copied over the fetched device mode while keeping its size fields.
        // When the printer reports no device mode, a copy of the stored one is attached instead.
        if (std::unique_ptr<BYTE[]> stored = ReadDevMode("DefaultPrinterDevMode", &bytes)) {
            if (info->pDevMode)
                CopyDevModeOver(info->pDevMode, reinterpret_cast<DEVMODE*>(stored.get()), bytes);
            else
                AttachDevMode(reinterpret_cast<DEVMODE*>(stored.get()), bytes);
        }
    }
    // A name with no saved device mode falls back to the system default, even when the printer
    // info was fetched for it.
    if (!FindPrinter(name))
        name = GetDefaultPrinterName();
    m_strCurrentPrinter = name;
    // Always TRUE, even when nothing could be read.
    return TRUE;
}

BOOL CPrintersManager::Save(LPCTSTR, LPCTSTR) {
    DeleteProfileKey(kPrintersSection);
    // Each write is AND-ed in, so one failure makes the result FALSE while the remaining values
    // are still written.
    BOOL written = WriteProfileInt(kPrintersSection, "Count", static_cast<int>(GetCount()));
    int index = 0;
    for (POSITION pos = GetHeadPosition(); pos;) {
        const DEVMODE* devMode = GetNext(pos);
        CString entry;
        // Indices are renumbered from 0 in list order, so the gaps that Load skipped are closed.
        entry.Format("DevMode%d", index++);
        written &= WriteProfileBinary(kPrintersSection, entry, reinterpret_cast<const BYTE*>(devMode),
                                      static_cast<UINT>(DevModeBytes(devMode)));
    }
    if (!m_pPrinterInfo)
        return written;
    // Null strings in the printer info are stored as empty text.
    const auto text = [](LPCSTR value) { return value ? value : ""; };
    written &= WriteProfileString(kPrintersSection, "DefaultPrinterName", text(m_pPrinterInfo->pPrinterName));
    written &=
        WriteProfileString(kPrintersSection, "DefaultPrinterDriver", text(m_pPrinterInfo->pDriverName));
    written &= WriteProfileString(kPrintersSection, "DefaultPrinterPort", text(m_pPrinterInfo->pPortName));
    if (const DEVMODE* devMode = m_pPrinterInfo->pDevMode) {
        written &= WriteProfileBinary(kPrintersSection, "DefaultPrinterDevMode",
                                      reinterpret_cast<const BYTE*>(devMode),
                                      static_cast<UINT>(DevModeBytes(devMode)));
    }
    return written;
}

void CPrintersManager::MergePrinters(PRINTER_INFO_2* printers, UINT count, BOOL keepEnumerated) {
    if (!keepEnumerated) {
        // For each enumerated printer, the first stored mode whose device name matches within
        // CCHDEVICENAME characters is copied over the printer's own mode. This changes the
        // caller's array in place.
        for (UINT i = 0; i < count; ++i) {
            DEVMODE* own = printers[i].pDevMode;
            if (!own)
                continue;
            for (POSITION pos = GetHeadPosition(); pos;) {
                const DEVMODE* stored = GetNext(pos);
                if (std::strncmp(stored->dmDeviceName, own->dmDeviceName, CCHDEVICENAME) == 0) {
                    CopyDevModeOver(own, stored, DevModeBytes(stored));
                    break;
                }
            }
        }
    }
    // Every stored mode is then replaced by copies of the enumerated modes. Printers without a
    // device mode drop out of the list.
    RemoveAllDevModes();
    for (UINT i = 0; i < count; ++i) {
        if (printers[i].pDevMode)
            AddTail(CopyDevMode(printers[i].pDevMode));
    }
}

POSITION CPrintersManager::FindPrinter(const CString& name) {
    // Compared as a device mode holds the name, so that a long printer name still finds its record.
    const CString deviceName = DeviceNameOf(name);
    for (POSITION pos = GetHeadPosition(); pos;) {
        // The position is kept before GetNext moves pos on, so the matching entry's own position
        // is returned.
        const POSITION current = pos;
        if (GetDeviceName(GetNext(pos)).CompareNoCase(deviceName) == 0)
            return current;
    }
    return nullptr;
}

CString CPrintersManager::GetDefaultPrinterName() {
    DWORD chars = 0;
    // The first call only asks for the length, terminator included. When there is no default
    // printer, the second call fails and an empty name is returned.
    GetDefaultPrinter(nullptr, &chars);
    CString name;
    if (!GetDefaultPrinter(name.GetBufferSetLength(static_cast<int>(chars)), &chars))
        return CString();
    name.ReleaseBuffer();
    return name;
}

void CPrintersManager::SetCurrentPrinterName(const CString& name) {
    m_strCurrentPrinter = name;
}

CString CPrintersManager::GetCurrentPrinterName() {
    // A current name with no saved device mode is replaced by the system default, and that
    // replacement is remembered.
    if (!FindPrinter(m_strCurrentPrinter))
        m_strCurrentPrinter = GetDefaultPrinterName();
    return m_strCurrentPrinter;
}

BOOL CPrintersManager::LoadPrinterInfo(const CString& printerName, const DEVMODE* devMode) {
    PRINTER_INFO_2* info = FetchPrinterInfo(printerName);
    if (!info)
        return FALSE;
    SetPrinterInfo(info);
    // A device mode is used only when its version is DM_SPECVERSION and its size is exactly
    // sizeof(DEVMODE). Otherwise the fetched one stays as it is.
    if (devMode && devMode->dmSpecVersion == DM_SPECVERSION && devMode->dmSize == sizeof(DEVMODE)) {
        if (info->pDevMode)
            CopyDevModeOver(info->pDevMode, devMode, DevModeBytes(devMode));
        else
            AttachDevMode(devMode, DevModeBytes(devMode));
    }
    return TRUE;
}

void CPrintersManager::SetPrinterInfo(PRINTER_INFO_2* info) {
    // The manager takes ownership of info. Whatever block it held before, attached device mode
    // included, is freed first.
    FreePrinterInfo();
    m_pPrinterInfo = info;
}

PRINTER_INFO_2* CPrintersManager::GetPrinterInfo() {
    return m_pPrinterInfo;
}

void CPrintersManager::RemoveAllDevModes() {
    while (!IsEmpty())
        FreeDevMode(RemoveHead());
}

PRINTER_INFO_2* CPrintersManager::FetchPrinterInfo(const CString& printerName) {
    HANDLE printer = nullptr;
    if (!OpenPrinter(printerName, &printer, nullptr))
        return nullptr;
    DWORD needed = 0;
    // Level 2 takes two calls: the first reports the bytes needed for the structure and the
    // strings it points into. A reported size smaller than the structure, or a failed second call,
    // gives null. The printer handle is closed on every path after it was opened.
    GetPrinter(printer, 2, nullptr, 0, &needed);
    std::unique_ptr<BYTE[]> block;
    if (needed >= sizeof(PRINTER_INFO_2)) {
        block.reset(new BYTE[needed]);
        if (!GetPrinter(printer, 2, block.get(), needed, &needed))
            block.reset();
    }
    ClosePrinter(printer);
    return reinterpret_cast<PRINTER_INFO_2*>(block.release());
}

void CPrintersManager::AttachDevMode(const DEVMODE* devMode, SIZE_T bytes) {
    // Requires m_pPrinterInfo to be set. The copy lives outside the fetched block, so it is
    // tracked separately and freed by FreePrinterInfo.
    m_pAttachedDevMode = new BYTE[bytes];
    std::memcpy(m_pAttachedDevMode, devMode, bytes);
    m_pPrinterInfo->pDevMode = reinterpret_cast<DEVMODE*>(m_pAttachedDevMode);
}

void CPrintersManager::FreePrinterInfo() {
    delete[] reinterpret_cast<BYTE*>(m_pPrinterInfo);
    delete[] m_pAttachedDevMode;
    m_pPrinterInfo = nullptr;
    m_pAttachedDevMode = nullptr;
}
