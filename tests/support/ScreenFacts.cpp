/*
 * Prints one space-separated line per call, flushed with endl so the reading script sees it at
 * once: a window's screen rectangle, or a system colour as three integers.
 */
#include "tests/support/ScreenFacts.h"

#include <iostream>

void PrintScreenPlace(const char* name, const CWnd& window) {
    CRect place;
    window.GetWindowRect(&place);
    std::cout << name << ' ' << place.left << ' ' << place.top << ' ' << place.Width() << ' '
              << place.Height() << std::endl;
}

void PrintSystemColour(const char* name, int index) {
    const COLORREF colour = GetSysColor(index);
    std::cout << name << ' ' << int{GetRValue(colour)} << ' ' << int{GetGValue(colour)} << ' '
              << int{GetBValue(colour)} << std::endl;
}
