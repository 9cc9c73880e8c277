#pragma once
// The group box: an etched frame with its caption over the top line, and nothing else. Its window takes
// the shape of what it draws, so the controls it frames show whatever their order among its siblings.
// Private to platform/ui.

#include "platform/ui/WindowRecord.h"

class CDC;

void DrawGroupBox(HWND window, CDC* dc);
// Fits the window's shape to the frame and caption; after its size, text or font changed.
void ShapeGroupBox(HWND window);
