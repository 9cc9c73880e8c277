#pragma once
// What a helper program under an X server tells the script that takes its screenshots, one line each on
// standard output: "NAME LEFT TOP WIDTH HEIGHT" for a window's place on the screen and "NAME R G B" for
// a system colour.

#include "platform/ui/Wnd.h"

void PrintScreenPlace(const char* name, const CWnd& window);
void PrintSystemColour(const char* name, int index);
