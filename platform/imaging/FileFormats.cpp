/*
 * Loads a whole file into one block, identifies its format from its leading bytes, and passes it
 * to the matching codec for information, decoding or row streaming. ReadFileImage opens the path,
 * retrying with resolved letter case only when it does not exist, checks that it is a regular file
 * within kMaxFileBytes, and reads it fully. ReadFileImageInfo and DecodeFileImage both rely on
 * FormatOfFileImage, where the first matching signature wins. DecodeFileImage checks the reported
 * dimensions against the DIB limits first, refuses metafiles, and sends formats without their own
 * case, such as PCX and Photo CD, to DecodeWithMagick.
 */
#include "platform/imaging/FileFormats.h"

#include "platform/base/HugePages.h"
#include "platform/base/Path.h"
#include "platform/imaging/BmpCodec.h"
#include "platform/imaging/DibLayout.h"
#include "platform/imaging/IconCodec.h"
#include "platform/imaging/JpegCodec.h"
#include "platform/imaging/MagickReader.h"
#include "platform/imaging/MetafileCodec.h"
#include "platform/imaging/PcxCodec.h"
#include "platform/imaging/PngCodec.h"
#include "platform/imaging/TiffCodec.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The largest picture at 32 bits is 1 GiB of pixels; an uncompressed file of it is a little larger.
// Anything beyond is not a picture file of ours.
constexpr std::int64_t kMaxFileBytes = kMaxDibPixels * 4 + (std::int64_t{1} << 20);

// Closes the descriptor on every return from ReadFileImage. It cannot be copied, so it is closed
// once, and a negative value is never closed.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Backslashes become slashes first. The case-resolving retry happens only on ENOENT; other errors,
// such as missing permission, return -1 at once.
int OpenForReading(const CString& path) {
    const CString slashed = BackslashesToSlashes(path);
    const int fd = open(slashed, O_RDONLY | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    return open(ResolvePathCase(slashed), O_RDONLY | O_CLOEXEC);
}

} // namespace

void CFileImage::Free::operator()(BYTE* block) const {
    // Blocks come from AllocateHugePageBlock, so they go back through its matching free.
    FreeHugePageBlock(block);
}

BYTE* CFileImage::Allocate(std::size_t bytes) {
    // The old block is freed before the new one is taken, so the two are never held at once. The
    // size stays 0 unless allocation succeeds.
    m_bytes.reset();
    m_size = 0;
    // A block of no bytes still has an address, so that data() tells a read file from none.
    m_bytes.reset(static_cast<BYTE*>(AllocateHugePageBlock(std::max<std::size_t>(bytes, 1), kHugePageBytes)));
    if (m_bytes)
        m_size = bytes;
    return m_bytes.get();
}

bool ReadFileImage(const CString& path, CFileImage& file) {
    FileDescriptor fd(OpenForReading(path));
    struct stat status {};
    // fstat on the open descriptor checks the very file that will be read. Directories, devices
    // and pipes are refused, and so is an oversize file, before any memory is taken.
    if (fd.Get() < 0 || fstat(fd.Get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > kMaxFileBytes)
        return false;
    BYTE* bytes = file.Allocate(std::size_t(status.st_size));
    if (!bytes)
        return false;
    std::size_t done = 0;
    // read may return fewer bytes than asked, so the loop runs until the whole size is filled. An
    // interrupted read is retried, and an end of file before that point (a file that shrank)
    // fails, leaving the block at its full size.
    while (done < file.size()) {
        const ssize_t n = read(fd.Get(), bytes + done, file.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

int FormatOfFileImage(std::span<const BYTE> file) {
    // The checks run in this order and the first match decides; IconFormatOf returns its own
    // format code, or 0 for neither icon nor cursor.
    if (IsJpegFile(file))
        return kFormatJpeg;
    if (IsPngFile(file))
        return kFormatPng;
    if (IsBmpFile(file))
        return kFormatBmp;
    if (IsTiffFile(file))
        return kFormatTiff;
    if (const int icon = IconFormatOf(file))
        return icon;
    if (IsPcxFile(file))
        return kFormatPcx;
    if (IsPhotoCdFile(file))
        return kFormatPhotoCd;
    if (IsWmfFile(file) || IsEmfFile(file))
        return kFormatMetafile;
    return 0;
}

bool ReadFileImageInfo(std::span<const BYTE> file, ImagingFileInfo& info) {
    // Results go into a local copy, so info is left unchanged unless the format's reader succeeds.
    // Format 0 falls through to false.
    ImagingFileInfo read;
    read.format = FormatOfFileImage(file);
    read.fileSize = std::int64_t(file.size());
    bool known = false;
    switch (read.format) {
    case kFormatJpeg:
        known = ReadJpegInfo(file, read);
        break;
    case kFormatPng:
        known = ReadPngInfo(file, read);
        break;
    case kFormatBmp:
        known = ReadBmpInfo(file, read);
        break;
    case kFormatTiff:
        known = ReadTiffInfo(file, read);
        break;
    case kFormatIco:
    case kFormatCur:
        known = ReadIconInfo(file, read);
        break;
    case kFormatPcx:
        known = ReadPcxInfo(file, read);
        break;
    case kFormatPhotoCd:
        known = ReadPhotoCdInfo(file, read);
        break;
    case kFormatMetafile:
        known = ReadMetafileInfo(file, read);
        break;
    default:
        break;
    }
    if (known)
        info = read;
    return known;
}

bool DecodeFileImage(std::span<const BYTE> file, CImagingBitmap& bitmap, ImagingFileInfo& info, int minWidth,
                     int minHeight) {
    // The dimensions are checked before any decoder allocates pixels. minWidth and minHeight reach
    // only the JPEG decoder.
    if (!ReadFileImageInfo(file, info) || !IsDibSizeAllowed(info.width, info.height))
        return false;
    switch (info.format) {
    case kFormatJpeg:
        return DecodeJpeg(file, bitmap, minWidth, minHeight);
    case kFormatPng:
        return DecodePng(file, bitmap);
    case kFormatBmp:
        return DecodeBmp(file, bitmap);
    case kFormatTiff:
        return DecodeTiff(file, bitmap);
    case kFormatIco:
    case kFormatCur:
        return DecodeIcon(file, bitmap);
    case kFormatMetafile:
        // Metafiles are recognised for information but never decoded here.
        return false;
    default:
        return DecodeWithMagick(file, info.format, info.bitsPerPixel, bitmap);
    }
}

RowStreaming StreamFileImageRows(std::span<const BYTE> file, int format, CRowReceiver& receiver) {
    // The caller's format code is used as given, not detected again. Only PNG and TIFF can stream;
    // every other format reports NotStreamable.
    switch (format) {
    case kFormatPng:
        return StreamPngRows(file, receiver);
    case kFormatTiff:
        return StreamTiffRows(file, receiver);
    default:
        return RowStreaming::NotStreamable;
    }
}
