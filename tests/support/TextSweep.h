#pragma once
// Texts that show cut: windows repainted whole now while a watch renders each text they draw again
// unclipped; every glyph pixel that lies outside what the window shows of the text is a cut.

#include "platform/ui/Wnd.h"

#include <string>
#include <vector>

// The windows of the layer that show inside window, each before its children.
void CollectShown(HWND window, std::vector<HWND>& shown);
// A window as a failure names it: its class, id and text.
std::string Describe(HWND window);
// Repaints window whole now; one line, starting with described, for each text it draws that shows cut.
std::string CutTexts(HWND window, const std::string& described);
// The same for a combo box's list, opened for this and closed again.
std::string CutTextsOfOpenList(HWND combo, const std::string& described);
// The same for root and every window that shows inside it.
std::string CutTextsOfShownWindows(HWND root);
