// The calibration page's mark, arrows and instructions, drawn at the printer's own resolution.

#include "output/CalibrationPage.h"

#include "output/PrintGeometry.h"
#include "platform/base/AppServices.h"
#include "platform/base/MulDiv.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObjects.h"

#include <algorithm>
#include <cstring>

namespace {

// String resource ids of the top arrow's label, the instructions and the left arrow's label.
constexpr UINT kTopArrowText = 301;
constexpr UINT kInstructions = 302;
constexpr UINT kLeftArrowText = 303;
constexpr int kFontPoints = 16;
constexpr LONG kDownwards = 2700; // escapement in tenths of a degree: text running down the page
constexpr int kWidestText = 205;  // millimetres the instructions may reach from the sheet's left edge

// v + 0.5 truncated.
int Round(double value) {
    // Truncation moves negative values toward zero, so this rounds correctly only for the
    // non-negative lengths it is given here.
    return static_cast<int>(value + 0.5);
}

LOGFONT InstructionFont(int dpiY) {
    LOGFONT font{};
    // A negative height asks for a character height in device pixels: at 600 dpi, MulDiv(16, 600,
    // 72) is 133, so lfHeight is -133.
    font.lfHeight = -MulDiv(kFontPoints, dpiY, 72);
    font.lfWeight = 400;
    font.lfCharSet = 1; // the default character set
    // Copies at most one character less than the array holds; the zero-filled struct supplies the
    // terminator.
    std::strncpy(font.lfFaceName, "Arial", sizeof font.lfFaceName - 1);
    return font;
}

void Triangle(CDC* dc, POINT tip, POINT baseStart, POINT baseEnd) {
    const POINT corners[3] = {tip, baseStart, baseEnd};
    dc->Polygon(corners, 3);
}

} // namespace

void DrawCalibrationPage(CDC* dc) {
    // One millimetre in dots; the horizontal resolution serves every length, vertical ones too.
    const double px = dc->GetDeviceCaps(LOGPIXELSX) / 25.4;
    // pxY places only the mark's vertical position; every other length uses px.
    const double pxY = dc->GetDeviceCaps(LOGPIXELSY) / 25.4;
    const auto dots = [px](int millimetres) { return Round(px * millimetres); };
    // The mark's nominal place in dots, less the printer's unprintable margin, gives its place in
    // the context's coordinates. For example, at 600 dpi 10 mm is Round(236.22) = 236, and an
    // offset of 100 dots leaves 136.
    const int x0 = Round(px * kCalibrationMarkMillimetres) - dc->GetDeviceCaps(PHYSICALOFFSETX);
    const int y0 = Round(pxY * kCalibrationMarkMillimetres) - dc->GetDeviceCaps(PHYSICALOFFSETY);

    LOGFONT plain = InstructionFont(dc->GetDeviceCaps(LOGPIXELSY));
    LOGFONT italic = plain;
    italic.lfItalic = TRUE;
    LOGFONT rotated = plain;
    rotated.lfEscapement = kDownwards;
    CFont plainFont, italicFont, rotatedFont;
    plainFont.CreateFontIndirect(&plain);
    italicFont.CreateFontIndirect(&italic);
    rotatedFont.CreateFontIndirect(&rotated);
    IAppServices& app = AppServices();

    CFont* previousFont = dc->SelectObject(&plainFont);
    CGdiObject* previousBrush = dc->SelectStockObject(BLACK_BRUSH);
    // The corner mark is two 50 mm legs from (x0, y0), one running down and one running right.
    dc->MoveTo(x0, y0 + dots(50));
    dc->LineTo(x0, y0);
    dc->LineTo(x0 + dots(50), y0);
    // The top arrow runs from 20 mm right of the corner up to y 0. Its filled head has its tip on
    // the mark's top leg and its 4 mm base 4 mm above.
    dc->MoveTo(x0 + dots(20), y0);
    dc->LineTo(x0 + dots(20), 0);
    const int halfBase = dots(4) / 2;
    Triangle(dc, {x0 + dots(20), y0}, {x0 + dots(20) - halfBase, y0 - dots(4)},
             {x0 + dots(20) + halfBase, y0 - dots(4)});
    // The label starts 7 mm right of the arrow and 15 mm above the mark.
    dc->TextOut(x0 + dots(20) + dots(7), y0 - dots(15), app.LoadString(kTopArrowText));

    dc->SelectObject(&italicFont);
    // The instructions fill a square 7 mm inside the corner, reaching 97 mm from the mark, with
    // the right edge capped at dots(kWidestText).
    CRect text(x0 + dots(7), y0 + dots(7), std::min(dots(kWidestText), x0 + dots(90) + dots(7)),
               y0 + dots(90) + dots(7));
    dc->DrawText(app.LoadString(kInstructions), &text, DT_WORDBREAK);

    dc->SelectObject(&rotatedFont);
    // The left arrow mirrors the top one 20 mm below the corner. It runs to x 0, and its head
    // points right at the mark's left leg.
    dc->MoveTo(x0, y0 + dots(20));
    dc->LineTo(0, y0 + dots(20));
    Triangle(dc, {x0, y0 + dots(20)}, {x0 - dots(4), y0 + dots(20) - halfBase},
             {x0 - dots(4), y0 + dots(20) + halfBase});
    // With the rotated font, the label runs down the page from 15 mm left of the mark.
    dc->TextOut(x0 - dots(15), y0 + dots(20) + dots(7), app.LoadString(kLeftArrowText));

    // The previous brush and font are selected back before the CFont objects are destroyed on
    // return.
    dc->SelectObject(previousBrush);
    dc->SelectObject(previousFont);
}
