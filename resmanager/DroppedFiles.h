#pragma once
// Picture files taken into an album from a desktop drop or the file browser: the file names of a drop,
// read from its CF_HDROP block; each file made an entry and added; and the one message for the files that
// were not added.

#include "platform/base/String.h"
#include "platform/ui/UiTypes.h"

#include <vector>

class CDSAlbum;
class CDSObj;
class CDSObjMgr;
class COleDataObject;
class CWnd;

// In drop order; empty when the drop holds no local files.
std::vector<CString> ReadDroppedFiles(COleDataObject* data);

// Names the entry made from a file and adds it to the album, which saves its index; false when the album
// refuses it, and the entry is deleted then.
bool AddNamedEntry(CDSObjMgr& manager, CDSAlbum* album, CDSObj* entry, const CString& title);

// Message 103 once, for all the files of one drop or one choice in the file browser that were not added.
void ReportFilesNotAdded();
// The same, shown once the drop has been answered: a box inside OnDrop would keep the dragging program
// waiting for the answer. The view hands the messages it gets to ShowReportAfterDrop.
void ReportFilesNotAddedAfterDrop(const CWnd* view);
// Shows the report when message is the one posted by ReportFilesNotAddedAfterDrop; whether it was.
bool ShowReportAfterDrop(UINT message);
