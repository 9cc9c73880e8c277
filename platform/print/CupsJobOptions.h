#pragma once
// The IPP job attributes that carry a printer context's settings to a CUPS queue with the document:
// colour, duplex, copies and the sheet.

#include "platform/base/WinTypes.h"

#include <string>
#include <utility>
#include <vector>

struct PrinterPage;

using CupsJobOption = std::pair<std::string, std::string>;

// "print-color-mode" and "sides" for DMCOLOR_* and DMDUP_* values (a value outside them leaves its
// attribute to the queue's default), "copies", and "media" for the sheet.
std::vector<CupsJobOption> CupsJobOptions(const PrinterPage& page);

// The PWG 5101.1 name of a sheet (tenths of a millimetre, portrait): the standard name of a paper the
// queue lists ("iso_a5_148x210mm"), else one that states its size ("custom_150x200mm_150x200mm"), so
// that the queue prints on that sheet instead of fitting the page onto its default one. Empty for a
// sheet of no size.
std::string CupsMediaName(int widthTenths, int lengthTenths, bool listedByQueue);
