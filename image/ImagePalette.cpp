// The logical palette of the DIB image classes, over the drawing layer's palette object.

#include "image/ImagePalette.h"

#include <vector>

namespace {

// The palVersion value written into every logical palette that CreateFromArrays builds.
constexpr WORD kImagePaletteVersion = 0x300;
// Upper bound on entries: CreateFromArrays refuses larger counts, and GetEntry rejects indexes at
// or beyond it without asking the palette object.
constexpr int kMaxEntries = 256;

} // namespace

// If CreateFromArrays refuses the arrays, the object is left with no palette handle, and
// GetNearestIndex then returns -1.
CImagePalette::CImagePalette(int count, const BYTE* red, const BYTE* green, const BYTE* blue) {
    CreateFromArrays(count, red, green, blue);
}

// Reads the other palette's entries and splits them into three colour arrays, so the copy passes
// through the same checks as the array constructor. Entry flags are not carried over, and an empty
// source gives a copy with no palette.
CImagePalette::CImagePalette(const CImagePalette& other) : CPalette() {
    const int count = other.GetEntryCount();
    if (count <= 0)
        return;
    std::vector<PALETTEENTRY> entries(static_cast<size_t>(count));
    other.GetEntries(0, static_cast<UINT>(count), entries.data());
    std::vector<BYTE> red, green, blue;
    for (const PALETTEENTRY& entry : entries) {
        red.push_back(entry.peRed);
        green.push_back(entry.peGreen);
        blue.push_back(entry.peBlue);
    }
    CreateFromArrays(count, red.data(), green.data(), blue.data());
}

// Refuses a second creation on an existing handle, counts outside 1 to 256 and null arrays. The
// LOGPALETTE is built in a byte buffer that holds the header followed by count entries.
bool CImagePalette::CreateFromArrays(int count, const BYTE* red, const BYTE* green, const BYTE* blue) {
    if (m_hObject || count < 1 || count > kMaxEntries || !red || !green || !blue)
        return false;
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(count));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = kImagePaletteVersion;
    logical->palNumEntries = static_cast<WORD>(count);
    for (int i = 0; i < count; ++i)
        logical->palPalEntry[i] = {red[i], green[i], blue[i], 0};
    return CreatePalette(logical) != FALSE;
}

// Returns -1 while no palette exists, so callers can tell that case apart from index 0.
int CImagePalette::GetNearestIndex(BYTE red, BYTE green, BYTE blue) const {
    if (!m_hObject)
        return -1;
    return static_cast<int>(GetNearestPaletteIndex(RGB(red, green, blue)));
}

bool CImagePalette::GetEntry(int index, BYTE& red, BYTE& green, BYTE& blue) const {
    if (index < 0 || index >= kMaxEntries || !m_hObject)
        return false;
    PALETTEENTRY entry{};
    if (GetPaletteEntries(static_cast<UINT>(index), 1, &entry) != 1)
        return false;
    red = entry.peRed;
    green = entry.peGreen;
    blue = entry.peBlue;
    return true;
}

UINT CImagePalette::GetEntries(UINT first, UINT count, PALETTEENTRY* entries) const {
    return GetPaletteEntries(first, count, entries);
}
