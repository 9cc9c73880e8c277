// Temporary files of picture objects, read and rewritten whole.
#include "page/TempFileData.h"

#include "platform/base/FileApi.h"

#include <algorithm>
#include <memory>

namespace {

// Pieces of large files: small enough to stay in the cache, large enough for few calls.
constexpr DWORD kPieceSize = 1 << 20;

// Every read and write here starts at offset 0; an invalid handle is refused before any call, and
// a failed move counts as failure.
bool Rewind(HANDLE file) {
    return file != INVALID_HANDLE_VALUE &&
           SetFilePointer(file, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

// Rewinding first makes SetEndOfFile cut the file at offset 0, so it ends up empty wherever an
// earlier read or write left the pointer.
bool Truncate(HANDLE file) {
    return Rewind(file) && SetEndOfFile(file);
}

// A short read counts as failure, so a file that ends before size bytes never reports success with
// part of the buffer unfilled.
bool ReadAll(HANDLE file, BYTE* data, DWORD size) {
    DWORD read = 0;
    return ReadFile(file, data, size, &read, nullptr) && read == size;
}

// Zero bytes succeed without calling WriteFile.
bool WriteAll(HANDLE file, const BYTE* data, DWORD size) {
    DWORD written = 0;
    return size == 0 || (WriteFile(file, data, size, &written, nullptr) && written == size);
}

} // namespace

std::optional<DWORD> TempFileSize(HANDLE file) {
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    DWORD high = 0;
    // Only the low 32 bits come back; a non-zero high part, such as 1 for a 5 GB file, is refused,
    // so every size returned fits a DWORD.
    const DWORD size = GetFileSize(file, &high);
    if (size == INVALID_FILE_SIZE || high != 0)
        return std::nullopt;
    return size;
}

std::optional<std::vector<BYTE>> ReadWholeTempFile(HANDLE file) {
    const std::optional<DWORD> size = TempFileSize(file);
    if (!size)
        return std::nullopt;
    std::vector<BYTE> data;
    // Reserved once, so the pieces append without reallocating; an empty file yields an empty
    // vector.
    data.reserve(*size);
    if (!ReadTempFilePieces(file, *size, [&](const BYTE* piece, DWORD count) {
            data.insert(data.end(), piece, piece + count);
        }))
        return std::nullopt;
    return data;
}

bool ReadTempFilePieces(HANDLE file, DWORD size, const std::function<void(const BYTE*, DWORD)>& use) {
    if (!Rewind(file))
        return false;
    // The buffer is the smaller of size and 1 MB: 2.5 MB arrives as pieces of 1 MB, 1 MB and 0.5
    // MB, and a size of 0 never calls use.
    const auto piece = std::make_unique_for_overwrite<BYTE[]>(std::min(size, kPieceSize));
    for (DWORD done = 0; done < size;) {
        const DWORD count = std::min(size - done, kPieceSize);
        if (!ReadAll(file, piece.get(), count))
            return false;
        use(piece.get(), count);
        done += count;
    }
    return true;
}

bool ReadTempFileInto(HANDLE file, BYTE* data, DWORD size) {
    if (!Rewind(file))
        return false;
    for (DWORD done = 0; done < size;) {
        const DWORD count = std::min(size - done, kPieceSize);
        if (!ReadAll(file, data + done, count))
            return false;
        done += count;
    }
    return true;
}

bool RewriteTempFile(HANDLE file, const BYTE* data, DWORD size) {
    return Truncate(file) && WriteAll(file, data, size);
}

bool RewriteTempFilePieces(HANDLE file, DWORD size, const std::function<bool(BYTE*, DWORD)>& fill) {
    if (!Truncate(file))
        return false;
    const auto piece = std::make_unique_for_overwrite<BYTE[]>(std::min(size, kPieceSize));
    for (DWORD done = 0; done < size;) {
        const DWORD count = std::min(size - done, kPieceSize);
        // A failed fill stops the rewrite with only the earlier pieces written, the file already
        // truncated.
        if (!fill(piece.get(), count) || !WriteAll(file, piece.get(), count))
            return false;
        done += count;
    }
    return true;
}

bool CopyTempFile(HANDLE target, HANDLE source) {
    const std::optional<DWORD> size = TempFileSize(source);
    if (!size || !Truncate(target))
        return false;
    // The size is taken before the target is truncated; after a failed write the && skips further
    // writes, but the source is still read to its end.
    bool written = true;
    return ReadTempFilePieces(source, *size,
                              [&](const BYTE* piece, DWORD count) {
                                  written = written && WriteAll(target, piece, count);
                              }) &&
           written;
}
