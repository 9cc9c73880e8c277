// The saved printer of the "Printer" section, validated value by value.

#include "output/SavedPrinter.h"

#include "platform/base/Profile.h"

#include <array>
#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr char kSavedPrinterSection[] = "Printer";
// The saved device names' block is as long as the three names and this much more.
constexpr size_t kDevNamesSlack = 151;

// A saved number that has to fit a SHORT field; false when it does not.
bool ReadShort(LPCTSTR entry, SHORT* value) {
    // GetProfileInt yields an unsigned value that is read back as int, so a stored -1 passes as
    // -1. A value outside the SHORT range, such as 40000, returns false and leaves *value
    // untouched.
    const int number = static_cast<int>(GetProfileInt(kSavedPrinterSection, entry, 0));
    if (number < SHRT_MIN || number > SHRT_MAX)
        return false;
    *value = static_cast<SHORT>(number);
    return true;
}

} // namespace

// A saved printer counts as present when "Orientation" holds anything but -1. A missing entry
// reads as the default -1.
bool HasSavedPrinter() {
    return static_cast<int>(GetProfileInt(kSavedPrinterSection, "Orientation", -1)) != -1;
}

// Rebuilds a movable DEVNAMES block from the saved names and their offsets. It returns null when
// the device name is empty, or when any flag, size or offset would not fit the block.
UniqueGlobal ReadSavedDevNames() {
    struct Name {
        CString text;
        UINT offset;
    };
    const std::array<Name, 3> names = {{
        {GetProfileString(kSavedPrinterSection, "Driver"),
         GetProfileInt(kSavedPrinterSection, "wDriverOffset", 0)},
        {GetProfileString(kSavedPrinterSection, "Device"),
         GetProfileInt(kSavedPrinterSection, "wDeviceOffset", 0)},
        {GetProfileString(kSavedPrinterSection, "Output"),
         GetProfileInt(kSavedPrinterSection, "wOutputOffset", 0)},
    }};
    const UINT defaultFlag = GetProfileInt(kSavedPrinterSection, "wDefault", 0);
    // wDefault has to fit the WORD field of DEVNAMES.
    if (names[1].text.IsEmpty() || defaultFlag > 0xFFFF)
        return nullptr;
    // Example: driver "drv" (3), device "Dev1" (4) and output "LPT1:" (5) give 151 + 12 = 163
    // bytes.
    size_t bytes = kDevNamesSlack;
    for (const Name& name : names)
        bytes += static_cast<size_t>(name.text.GetLength());
    // The offsets are WORDs, so the whole block has to stay within their reach.
    if (bytes > 0xFFFF)
        return nullptr;
    for (size_t i = 0; i < names.size(); ++i) {
        const size_t begin = names[i].offset;
        const size_t end = begin + static_cast<size_t>(names[i].text.GetLength()) + 1;
        // Each name with its terminator must begin after the header and end inside the block. With
        // 163 bytes, a 4-character name at offset 159 ends at 164 and is refused.
        if (begin < sizeof(DEVNAMES) || end > bytes)
            return nullptr;
        // No two names may overlap, or one copy would overwrite the other.
        for (size_t j = 0; j < i; ++j) {
            const size_t otherBegin = names[j].offset;
            const size_t otherEnd = otherBegin + static_cast<size_t>(names[j].text.GetLength()) + 1;
            if (begin < otherEnd && otherBegin < end)
                return nullptr;
        }
    }

    // GHND gives zero-filled memory. A failed allocation or lock returns null.
    UniqueGlobal block(GlobalAlloc(GHND, bytes));
    auto* data = block ? static_cast<BYTE*>(GlobalLock(block.get())) : nullptr;
    if (!data)
        return nullptr;
    const DEVNAMES header{static_cast<WORD>(names[0].offset), static_cast<WORD>(names[1].offset),
                          static_cast<WORD>(names[2].offset), static_cast<WORD>(defaultFlag)};
    // The header goes first, then each terminated name at its checked offset. The checks above
    // keep every copy inside the block.
    std::memcpy(data, &header, sizeof header);
    for (const Name& name : names)
        std::memcpy(data + name.offset, name.text.GetString(),
                    static_cast<size_t>(name.text.GetLength()) + 1);
    GlobalUnlock(block.get());
    return block;
}

// Copies the saved DEVMODE into a new global block. It returns null when the entry is missing or
// fails IsValidDevMode.
UniqueGlobal ReadSavedDevMode() {
    BYTE* data = nullptr;
    UINT bytes = 0;
    if (!GetProfileBinary(kSavedPrinterSection, "DevMode", &data, &bytes))
        return nullptr;
    // value holds the read buffer, so it is released on every return below.
    const std::unique_ptr<BYTE[]> value(data);
    if (!IsValidDevMode(value.get(), bytes))
        return nullptr;
    UniqueGlobal block(GlobalAlloc(GHND, bytes));
    if (!block)
        return nullptr;
    std::memcpy(CGlobalLock(block.get()).Bytes(), value.get(), bytes);
    return block;
}

// Writes the saved device name and paper values into devMode only when all of them read and the
// result still validates. The edits go to a copy, so on any failure devMode is left as it was.
BOOL RestoreSavedSettings(DEVMODE* devMode, SIZE_T bytes) {
    if (!IsValidDevMode(devMode, bytes))
        return FALSE;
    const CString name = GetProfileString(kSavedPrinterSection, "DeviceName");
    // The name must leave room for its terminator in dmDeviceName.
    if (name.GetLength() >= CCHDEVICENAME)
        return FALSE;
    std::vector<BYTE> copy(bytes);
    std::memcpy(copy.data(), devMode, bytes);
    auto* restored = reinterpret_cast<DEVMODE*>(copy.data());
    // Clearing first keeps the new name zero-terminated and drops the tail of a longer old name.
    std::memset(restored->dmDeviceName, 0, sizeof restored->dmDeviceName);
    std::memcpy(restored->dmDeviceName, name.GetString(), static_cast<size_t>(name.GetLength()));
    if (!ReadShort("Orientation", &restored->dmOrientation) ||
        !ReadShort("PageSize", &restored->dmPaperSize) ||
        !ReadShort("PageLength", &restored->dmPaperLength) ||
        !ReadShort("PageWidth", &restored->dmPaperWidth) || !ReadShort("Copies", &restored->dmCopies) ||
        !ReadShort("PrintQuality", &restored->dmPrintQuality))
        return FALSE;
    // The stored values can make an inconsistent DEVMODE, so the copy is checked again before it
    // replaces the caller's.
    if (!IsValidDevMode(copy.data(), bytes))
        return FALSE;
    std::memcpy(devMode, copy.data(), bytes);
    return TRUE;
}
