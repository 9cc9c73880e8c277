// The image files of a web page, written aside and put in place together with the page.

#include "page/PreviewHtmlFiles.h"

#include "image/ExtMgr.h"
#include "image/ImageGIF.h"
#include "platform/base/TempFile.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A private empty file in the temporary folder with the extension, removed when the object goes.
class StagedFile {
public:
    // Leaves m_path empty when the temporary folder's path cannot be read or does not fit the
    // 4096-byte buffer, or when no file can be made; Add treats an empty path as failure.
    explicit StagedFile(const char* extension) {
        char folder[4096];
        const DWORD length = GetTempPath(sizeof(folder), folder);
        if (length == 0 || length >= sizeof(folder))
            return;
        // The suffix length given to mkstemps counts the dot, so only the six X's before it are
        // replaced: for "gif" the name ends in "~wXXXXXX.gif" and the last 4 characters stay.
        const std::string suffix = std::string(".") + extension;
        std::string name = std::string(folder) + "~wXXXXXX" + suffix;
        const int descriptor = mkstemps(name.data(), static_cast<int>(suffix.size()));
        if (descriptor < 0)
            return;
        // Only the name is needed, since the write callback reopens the file by its path.
        close(descriptor);
        // Set only once the file exists, so the destructor removes nothing this object did not
        // make.
        m_path = name.c_str();
    }
    ~StagedFile() {
        if (!m_path.IsEmpty())
            std::remove(m_path.GetString());
    }
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

bool CopyInto(const CString& source, CAtomicFileWriter& target) {
    std::FILE* file = std::fopen(source.GetString(), "rb");
    if (!file)
        return false;
    char buffer[65536];
    bool copied = true;
    // Reading stops at end of file or at the first failed write; ferror then tells a read error
    // from the end, and an empty source copies nothing and succeeds.
    for (std::size_t read; copied && (read = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
        copied = target.Write(buffer, read) != FALSE;
    copied = copied && !std::ferror(file);
    std::fclose(file);
    return copied;
}

bool IsFolder(const CString& path) {
    struct stat status;
    return stat(path.GetString(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

bool CWebPageFiles::AddGif(CImageGIF& gif, const CString& path) {
    return Add(path, "gif", [&](const CString& staged) {
        if (gif.Write(staged))
            return true;
        // Marks the failure as already shown, so ExportHtml puts up no second message.
        m_failureTold = true;
        return false;
    });
}

bool CWebPageFiles::AddPicture(CExtMgr& codecs, const CPictureInfo& picture, const CString& path,
                               int bitsPerPixel, int quality) {
    return Add(path, "jpg", [&](const CString& staged) {
        return codecs.SaveFile(&picture, staged, bitsPerPixel, quality) == 1;
    });
}

bool CWebPageFiles::Add(const CString& path, const char* extension,
                        const std::function<bool(const CString&)>& write) {
    // The staged file is removed when Add returns, whether or not it succeeded; its bytes remain
    // only in the writer, which is kept for Commit only when every step worked.
    const StagedFile staged(extension);
    auto image = std::make_unique<CAtomicFileWriter>();
    if (staged.Path().IsEmpty() || !write(staged.Path()) || !image->Open(path) ||
        !CopyInto(staged.Path(), *image))
        return false;
    m_images.push_back(std::move(image));
    return true;
}

bool CWebPageFiles::Commit(CAtomicFileWriter& page, const CString& text) {
    // Every name is checked for a folder before anything commits, and the images commit before the
    // page, so the page takes its name last.
    if (!page.Write(text.GetString(), static_cast<SIZE_T>(text.GetLength())) ||
        IsFolder(page.GetTargetPath()))
        return false;
    for (const auto& image : m_images)
        if (IsFolder(image->GetTargetPath()))
            return false;
    for (const auto& image : m_images)
        if (!image->Commit())
            return false;
    return page.Commit() != FALSE;
}
