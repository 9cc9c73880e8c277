#pragma once
// Printer device contexts: contexts that answer GetDeviceCaps for a printer's page as a device mode sets
// it up (paper, orientation, resolution and the printer's unprintable edges).

#include "platform/gdi/Dc.h"
#include "platform/print/DevMode.h"

// A context for the printer named device; the driver and port are not needed to find it. A null device
// mode takes the printer's own settings; a given one is laid over them as DocumentProperties does, its
// copies (DM_COPIES) too: each sheet is printed that many times (PrintJob.h). Null when the printer
// cannot be opened. DeleteDC frees it.
HDC CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR port, const DEVMODE* devMode);
// How the context's page lies on the sheet: 0 upright, or the degrees (90 or 270) by which the printer
// turns a portrait sheet counter-clockwise for a landscape page. 0 for a context that is no printer's.
int SheetTurnOf(HDC dc);
