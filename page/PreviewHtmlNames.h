#pragma once
// The image files a web page of the page writes beside itself, and what already stands at their names:
// files of the user's that a publication would replace, and the page's own photos, which it never may.

#include "platform/base/String.h"

#include <functional>
#include <vector>

class CDrawImage;
class CDrawObj;
class CTemplate;

// An object of the object web page with the names of its image files: a GIF for text and clipart; for
// a picture a JPEG and, when its mat goes out as well, a GIF laid over it.
struct WebPagePicture {
    CDrawObj* object = nullptr;
    CString gif;
    CString jpeg;
};

// The objects the web page at htmlPath shows, bottom layer first, their images numbered as they are
// written: the HTML path up to its last '.' followed by a counter from 1 and the extension.
std::vector<WebPagePicture> WebPagePictures(CTemplate& page, const CString& htmlPath);

// The image file of the web page with one picture of the whole page.
CString WebPageSinglePicture(const CString& htmlPath);

// What a web page at a path writes beside it, and the files of the page's photos.
struct WebPageFiles {
    std::vector<CString> pictures;
    std::vector<CString> photos;
};
using WebPageFilesOf = std::function<WebPageFiles(const CString& htmlPath)>;

// The files of the page's photos: each picture object's file.
std::vector<CString> WebPagePhotos(CTemplate& page);

// What the web page at htmlPath would replace beside itself.
struct WebPageClashes {
    // The file name of a picture that is one of the page's photos; empty when none is.
    CString photo;
    // File names of the files at picture names that an earlier page at htmlPath does not show: the
    // user's. Folders are not among them: no picture takes the place of a folder.
    std::vector<CString> foreign;
};
WebPageClashes FindWebPageClashes(const CString& htmlPath, const WebPageFiles& files);
