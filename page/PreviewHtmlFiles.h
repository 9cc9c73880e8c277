#pragma once
// The image files of a web page, put in place together with the page: each is written by its own writer
// to a private file in the temporary folder and copied into a replacement beside the page, and only
// when every one is ready do they and the page take their names. A failed export so leaves no new file,
// and the files of an earlier export of the same name stay as they were.

#include "platform/base/AtomicFileWriter.h"
#include "platform/base/String.h"

#include <functional>
#include <memory>
#include <vector>

class CExtMgr;
class CImageGIF;
class CPictureInfo;

class CWebPageFiles {
public:
    // False when the GIF cannot be written; the GIF writer has then told the user.
    bool AddGif(CImageGIF& gif, const CString& path);
    // False when the codecs cannot save the picture to the path's format.
    bool AddPicture(CExtMgr& codecs, const CPictureInfo& picture, const CString& path, int bitsPerPixel,
                    int quality);
    // Puts every image at its name, then the page with its text. False when one cannot take its place;
    // none does when a folder stands where one goes.
    bool Commit(CAtomicFileWriter& page, const CString& text);
    // Removes every replacement written so far; the files they were for stay as they were.
    void Abort() { m_images.clear(); }
    // Whether a writer has shown its own message about the failure.
    bool FailureTold() const { return m_failureTold; }

private:
    bool Add(const CString& path, const char* extension, const std::function<bool(const CString&)>& write);

    std::vector<std::unique_ptr<CAtomicFileWriter>> m_images;
    bool m_failureTold = false;
};
