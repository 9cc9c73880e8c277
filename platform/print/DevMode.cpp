/*
 * Checks that a byte buffer holds a plausible DEVMODE, and reads and writes its fixed-size device
 * name. IsValidDevMode checks the header's version and size, that the byte count matches the
 * record's stated length, that the name is terminated, and that every setting flagged in dmFields
 * holds a possible value. The name helpers cut long printer names at a UTF-8 character boundary so
 * that the stored name still fits with its terminator.
 */
#include "platform/print/DevMode.h"

#include <cstring>

namespace {

// UTF-8 continuation bytes have the bit form 10xxxxxx.
bool IsContinuationByte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

bool IsResolution(SHORT dpi) {
    return dpi > 0 && dpi <= kMaxPrinterDpi;
}

// Each setting the record says it carries must be one a printer could have.
bool HasPossibleSettings(const DEVMODE& devMode) {
    const DWORD fields = devMode.dmFields;
    if ((fields & DM_ORIENTATION) && devMode.dmOrientation != DMORIENT_PORTRAIT &&
        devMode.dmOrientation != DMORIENT_LANDSCAPE)
        return false;
    if ((fields & DM_PAPERSIZE) && devMode.dmPaperSize < 0)
        return false;
    if ((fields & DM_PAPERWIDTH) && !IsPaperSide(devMode.dmPaperWidth))
        return false;
    if ((fields & DM_PAPERLENGTH) && !IsPaperSide(devMode.dmPaperLength))
        return false;
    if ((fields & DM_COPIES) && devMode.dmCopies < 1)
        return false;
    if ((fields & DM_SCALE) && devMode.dmScale < 1)
        return false;
    // The print quality is either a dpi value or one of the negative DMRES_ codes from DMRES_HIGH
    // to DMRES_DRAFT.
    if ((fields & DM_PRINTQUALITY) && !IsResolution(devMode.dmPrintQuality) &&
        (devMode.dmPrintQuality < DMRES_HIGH || devMode.dmPrintQuality > DMRES_DRAFT))
        return false;
    if ((fields & DM_YRESOLUTION) && !IsResolution(devMode.dmYResolution))
        return false;
    return true;
}

} // namespace

BOOL IsValidDevMode(const void* data, SIZE_T bytes) {
    if (!data || bytes < sizeof(DEVMODE))
        return FALSE;
    DEVMODE devMode;
    // Copying into a local record avoids reading fields through a pointer of unknown alignment.
    std::memcpy(&devMode, data, sizeof devMode);
    if (devMode.dmSpecVersion != DM_SPECVERSION || devMode.dmSize != sizeof(DEVMODE))
        return FALSE;
    // The buffer must be exactly as long as the record says it is, no longer and no shorter.
    if (DevModeBytes(&devMode) != bytes)
        return FALSE;
    if (!std::memchr(devMode.dmDeviceName, '\0', sizeof devMode.dmDeviceName))
        return FALSE;
    return HasPossibleSettings(devMode) ? TRUE : FALSE;
}

CString DeviceNameOf(const CString& printerName) {
    int length = printerName.GetLength();
    if (length < CCHDEVICENAME)
        return printerName;
    // The name is cut to CCHDEVICENAME - 1 bytes, then stepped back while the cut falls on a
    // continuation byte; if that byte belongs to a two-byte character that starts one byte
    // earlier, the whole character is dropped.
    length = CCHDEVICENAME - 1;
    while (length > 0 && IsContinuationByte(printerName[length]))
        --length;
    return printerName.Left(length);
}

void SetDeviceName(DEVMODE* devMode, const CString& printerName) {
    const CString name = DeviceNameOf(printerName);
    // Zero-filling first leaves a terminator after the name and no stale bytes behind it.
    std::memset(devMode->dmDeviceName, 0, sizeof devMode->dmDeviceName);
    std::memcpy(devMode->dmDeviceName, name.GetString(), static_cast<size_t>(name.GetLength()));
}

CString GetDeviceName(const DEVMODE* devMode) {
    const void* end = std::memchr(devMode->dmDeviceName, '\0', sizeof devMode->dmDeviceName);
    // Without a terminator, all CCHDEVICENAME bytes are taken as the name.
    const int length =
        end ? static_cast<int>(static_cast<const char*>(end) - devMode->dmDeviceName) : CCHDEVICENAME;
    return CString(devMode->dmDeviceName, length);
}
