// The page's state as lines of text, so that a difference shows which object and which field it is.
#include "tests/page/PageState.h"

#include "image/PictureInfo.h"
#include "library/Clipart.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawPoly.h"
#include "page/DrawText.h"
#include "page/Template.h"

#include <cstdint>
#include <cstdio>
#include <sstream>

namespace {

// Every byte of the settings record is defined, padding included: its bytes are its value, shown as
// their 64-bit FNV-1a hash.
std::string Digest(const void* data, size_t size) {
    // Each byte is folded in with the standard offset basis and prime, and the hash is printed as
    // 16 hex digits.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ bytes[i]) * 0x100000001b3ULL;
    // Sixteen digits and the terminator.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

// The leading space separates the entry from the field written before it.
std::string Entry(const char* name, const CDSObj* entry) {
    // A missing mat, stencil or clipart prints as none, so its absence still shows in the line.
    if (!entry)
        return std::string(" ") + name + "=none";
    return std::string(" ") + name + "=" + entry->GetFilePath().str() + (entry->IsRelative() ? "(rel)" : "") +
           "\"" + entry->GetTitle().str() + "\"" + (entry->IsLoaded() ? "(loaded)" : "(not loaded)");
}

void Common(std::ostringstream& out, CDrawObj& object) {
    const CRect r = object.GetPosition();
    const LOGPEN& pen = object.GetLogPen();
    const LOGBRUSH& brush = object.GetLogBrush();
    // Pen and brush values are written even when their flags are off, so a change to an unused pen
    // still shows.
    out << object.GetRuntimeClass()->m_lpszClassName << " [" << r.left << "," << r.top << "," << r.right
        << "," << r.bottom << "] pen=" << int(object.HasPen()) << ":" << pen.lopnStyle << "/"
        << pen.lopnWidth.x << "/" << pen.lopnColor << " brush=" << int(object.HasBrush()) << ":"
        << brush.lbStyle << "/" << brush.lbColor << "/" << brush.lbHatch
        << " rotation=" << object.GetRotation();
}

// The digest covers only the ADJUST base of the image, reached by the static cast.
void Picture(std::ostringstream& out, CDrawImage& image) {
    // An object with no picture prints none instead of a size.
    const CPictureInfo* original = image.GetOriginalDib();
    out << " shape=" << image.GetShape() << " path=" << image.GetFilePath().str() << " picture="
        << (original ? std::to_string(original->GetWidth()) + "x" + std::to_string(original->GetHeight())
                     : std::string("none"))
        << " fill=" << (image.IsStateFlagClear() ? "keep" : "stretch")
        << " settings=" << Digest(static_cast<const ADJUST*>(&image), sizeof(ADJUST))
        << " colours=" << image.GetDarkColor() << "/" << image.GetLightColor() << Entry("mat", image.GetMat())
        << Entry("stencil", image.GetStencil());
}

void Text(std::ostringstream& out, const CDrawText& text) {
    // The face name is streamed as a C string, up to its terminator.
    const LOGFONT& font = text.GetLogFont();
    out << " text=" << text.GetText().str() << " font=" << font.lfFaceName << "/" << font.lfHeight << "/"
        << font.lfWeight << " colour=" << text.GetColor() << " effect=" << text.GetEffect();
}

void Clipart(std::ostringstream& out, const CDrawClipart& clipart) {
    // Only whether the turned picture is valid is shown, not its pixels.
    out << Entry("clipart", clipart.GetClipart())
        << " turned=" << (clipart.GetRotatedPicture().IsValid() ? "yes" : "no");
}

void Poly(std::ostringstream& out, const CDrawPoly& poly) {
    out << " points=";
    for (int i = 0; i < poly.GetPointCount(); ++i)
        out << "(" << poly.GetPoints()[i].x << "," << poly.GetPoints()[i].y << ")";
}

} // namespace

std::vector<std::string> PageState(const CTemplate* page) {
    std::vector<std::string> lines;
    // A null page gives no lines.
    if (!page)
        return lines;
    // Objects are visited by index, so the lines follow the page's list order.
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        CDrawObj* object = page->GetObjectAt(i);
        std::ostringstream out;
        Common(out, *object);
        // The classes are tried in this order; an object of none of the four gets only the common
        // fields.
        if (auto* image = DYNAMIC_DOWNCAST(CDrawImage, object))
            Picture(out, *image);
        else if (auto* text = DYNAMIC_DOWNCAST(CDrawText, object))
            Text(out, *text);
        else if (auto* clipart = DYNAMIC_DOWNCAST(CDrawClipart, object))
            Clipart(out, *clipart);
        else if (auto* poly = DYNAMIC_DOWNCAST(CDrawPoly, object))
            Poly(out, *poly);
        lines.push_back(out.str());
    }
    return lines;
}
