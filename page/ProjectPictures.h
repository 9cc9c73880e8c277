#pragma once
// The pictures of an opened page: every picture object gets the picture of its file, the files decoded
// side by side on several threads.

#include "platform/base/String.h"

#include <vector>

class CDrawImage;

// A picture object read from a project, still without the picture of its file.
struct PendingPicture {
    CDrawImage* image;
    CString path;
};

// Gives each object, in page order, its picture as CDrawImage::SetImageFile (rebuilding) would one after
// another: the first object on a file (its path exactly, or another name of the same file on disk) takes the
// file's picture, the later ones share it. Each file is decoded once, the files at the same time; an object
// whose file does not load keeps the path without a picture.
void LoadPendingPictures(const std::vector<PendingPicture>& pending);
