#pragma once
// The object view's thumbnail cells: an entry's stored thumbnail fitted into the cell, on a transparent
// ground, so that the list's background shows around it and no colour of the picture is lost to a key.

#include "platform/base/Geometry.h"

class CDSObj;
class CImageList;

// Appends the entry's thumbnail, fitted into a cell of cellSize (the list's size), to list; the new image's
// index, or -1 when the entry has no thumbnail. The list fits it when it first draws it, so the entry must
// outlive the image.
int AddEntryThumbnail(CImageList& list, const CDSObj& entry, const CSize& cellSize);
