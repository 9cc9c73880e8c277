/*
 * Implements the picture's lifetime, the ownership of its block, and its readers and writers. Each
 * reader except LoadResource empties the picture first. It then gets the bytes into a block and
 * sends them through a normalising check. TakeNormalized attaches the checked result or leaves the
 * picture empty. Writers put MakeFileHeader's header in front of the unchanged block. The block
 * pointer and length change through Free, Attach and Detach, and released blocks go to
 * FreePictureBlock, which takes plain blocks as well as shared slices.
 */
#include "image/PictureInfo.h"

#include "image/DibGeometry.h"
#include "image/DibValidation.h"
#include "image/PictureBlock.h"
#include "image/SharedPictureBlock.h"
#include "platform/base/AppServices.h"
#include "platform/base/Archive.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/base/File.h"
#include "platform/base/FileApi.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Resource.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <span>

namespace {

constexpr DWORD kFileHeaderSize = sizeof(BITMAPFILEHEADER);

// Reads the rest of the file from the current position into a new block; null when it is cut short.
std::unique_ptr<BYTE[]> ReadRest(CFile& file, ULONGLONG bytes) {
    // The read length is passed on as a UINT, so sizes beyond 32 bits are refused rather than
    // truncated.
    if (bytes > UINT32_MAX)
        return nullptr;
    auto block = std::make_unique_for_overwrite<BYTE[]>(static_cast<std::size_t>(bytes));
    // A short read returns null rather than a partly filled block.
    if (file.Read(block.get(), static_cast<UINT>(bytes)) != bytes)
        return nullptr;
    return block;
}

// Reads length bytes of an archive into a new block that grows with what really arrives, so that a forged
// length cannot claim memory the archive does not back with data. A short archive throws.
std::unique_ptr<BYTE[]> ReadArchiveBlock(CArchive& ar, DWORD length) {
    // The buffer starts at 1 MiB at most and doubles, so memory follows the bytes that really
    // arrive. For example, a length of 5 MiB gives capacities of 1, 2, 4 and then 5 MiB, each
    // filled before the next growth.
    constexpr std::size_t kFirstChunk = std::size_t{1} << 20;
    std::size_t capacity = std::min<std::size_t>(length, kFirstChunk);
    auto block = std::make_unique_for_overwrite<BYTE[]>(capacity);
    std::size_t filled = 0;
    while (filled < length) {
        if (filled == capacity) {
            capacity = std::min<std::size_t>(length, 2 * capacity);
            auto larger = std::make_unique_for_overwrite<BYTE[]>(capacity);
            std::memcpy(larger.get(), block.get(), filled);
            block = std::move(larger);
        }
        const UINT got = ar.Read(block.get() + filled, static_cast<UINT>(capacity - filled));
        // A zero-byte read means the archive ended before length; throwing here also keeps the
        // loop from spinning.
        if (got == 0)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        filled += got;
    }
    return block;
}

void ShowFileError(int osError, const CString& path) {
    const CFileException error(CFileException::OsErrorToException(osError), osError, path);
    char message[512];
    error.GetErrorMessage(message, sizeof message);
    AppServices().MessageBoxText(message, MB_OK | MB_ICONEXCLAMATION, 0);
}

BOOL WriteAll(HANDLE file, const void* data, DWORD bytes) {
    DWORD written = 0;
    // A partial write counts as a failure, just as a failed call does.
    return WriteFile(file, data, bytes, &written, nullptr) && written == bytes;
}

} // namespace

void CPictureInfo::Free() {
    FreePictureBlock(m_dib);
    m_dib = nullptr;
    m_length = 0;
}

LONG CPictureInfo::Release() {
    // The count is returned from a local because this object may already be deleted.
    const LONG count = --m_refCount;
    if (count == 0)
        delete this;
    return count;
}

void CPictureInfo::Destroy() {
    // After Free, m_dib is null, so the destructor's own Free finds nothing left to release.
    Free();
    delete this;
}

BYTE* CPictureInfo::GetBits() const {
    return m_dib ? DibBitsPtr(GetHeader()) : nullptr;
}

DWORD CPictureInfo::GetBitsSize() const {
    // Bytes from the start of the bits to the end of the block; a 1000-byte block with bits at
    // offset 40 gives 960.
    return m_dib ? GetLength() - DibBitsOffset(GetHeader()) : 0;
}

CPictureInfo* CPictureInfo::Clone() const {
    // An invalid source still yields a new, empty picture, never null.
    auto* copy = new CPictureInfo;
    if (IsValid()) {
        // The copy goes into a fresh block even when the source is a shared slice.
        std::unique_ptr<BYTE[]> block = NewPictureBlock(GetLength());
        std::memcpy(block.get(), m_dib, GetLength());
        copy->Attach(block.release(), GetLength());
    }
    return copy;
}

BYTE* CPictureInfo::LoadFile(const CString& path) {
    // Reads only while empty: a picture that holds a block returns it and ignores path, and a
    // failed read returns null.
    if (!m_dib && !path.IsEmpty())
        ReadBmpFile(path);
    return m_dib;
}

void CPictureInfo::Attach(BYTE* block, DWORD length) {
    Free();
    m_dib = block;
    // A null block forces length 0 whatever length says, so IsValid stays false.
    m_length = block ? static_cast<LONG>(length) : 0;
}

BYTE* CPictureInfo::Detach() {
    BYTE* block = m_dib;
    // A slice cannot be handed out for delete[], so it is copied into a new BYTE[] block and the
    // slice is released.
    if (IsSharedPictureSlice(block)) {
        block = new BYTE[GetLength()];
        std::memcpy(block, m_dib, GetLength());
        FreePictureBlock(m_dib);
    }
    m_dib = nullptr;
    m_length = 0;
    return block;
}

BYTE* CPictureInfo::Allocate(DWORD length) {
    // The trailing () value-initialises the array, which zero-fills it.
    Attach(new BYTE[length](), length);
    return m_dib;
}

BOOL CPictureInfo::SetExternalDib(const void* dib, std::size_t size) {
    Free();
    if (!dib)
        return FALSE;
    return TakeNormalized(NormalizeExternalDib(std::span(static_cast<const BYTE*>(dib), size)));
}

BOOL CPictureInfo::TakeExternalDib(std::unique_ptr<BYTE[]> dib, std::size_t size) {
    Free();
    return TakeNormalized(NormalizeExternalDib(std::move(dib), size));
}

BOOL CPictureInfo::TakeNormalized(NormalizedDib normalized) {
    // Frees again so that a failure always ends with an empty picture, whatever the caller did
    // before.
    Free();
    if (!normalized)
        return FALSE;
    Attach(normalized.block.release(), normalized.length);
    return TRUE;
}

BITMAPFILEHEADER CPictureInfo::MakeFileHeader() const {
    // bfSize counts the file header plus the block, and bfOffBits counts the header plus the DIB's
    // bits offset. A 5000-byte block with bits at 1064 gives 5014 and 1078.
    return BITMAPFILEHEADER{kBitmapFileType, GetLength() + kFileHeaderSize, 0, 0,
                            static_cast<DWORD>(kFileHeaderSize + DibBitsOffset(GetHeader()))};
}

BOOL CPictureInfo::ReadBmp(CFile& file) {
    // Reads from the start whatever the file's current position.
    file.SeekToBegin();
    const ULONGLONG fileSize = file.GetLength();
    BITMAPFILEHEADER header;
    if (fileSize < kFileHeaderSize || file.Read(&header, kFileHeaderSize) != kFileHeaderSize)
        return FALSE;
    // bfSize must equal the real size, so a cut or padded file is refused.
    if (header.bfType != kBitmapFileType || header.bfSize != fileSize)
        return FALSE;
    const ULONGLONG length = fileSize - kFileHeaderSize;
    std::unique_ptr<BYTE[]> block = ReadRest(file, length);
    if (!block)
        return FALSE;
    // The file header's bits offset goes along so the normaliser can locate the bits within the
    // block.
    return TakeBmpFileImage(header, std::move(block), length);
}

BOOL CPictureInfo::TakeBmpFileImage(const BITMAPFILEHEADER& header, std::unique_ptr<BYTE[]> dib,
                                    std::size_t size) {
    return TakeNormalized(NormalizeExternalDib(std::move(dib), size, BmpFileBitsOffset(header)));
}

BOOL CPictureInfo::TakeBmpFileSlice(const BITMAPFILEHEADER& header, BYTE* slice, std::size_t size) {
    Free();
    const std::int64_t bitsOffset = BmpFileBitsOffset(header);
    // A slice already in the program's form is attached where it lies, with the normalised length.
    if (const std::optional<DWORD> length = NormalizeDibInPlace(std::span(slice, size), bitsOffset)) {
        Attach(slice, *length);
        return TRUE;
    }
    // The normalised copy is made before the slice is released, because it reads from the slice.
    NormalizedDib normalized = NormalizeExternalDib(std::span<const BYTE>(slice, size), bitsOffset);
    FreePictureBlock(slice);
    return TakeNormalized(std::move(normalized));
}

BOOL CPictureInfo::ReadBmpFile(const CString& path) {
    Free();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareExclusive))
        return FALSE;
    try {
        return ReadBmp(file);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL CPictureInfo::ReadFromHandle(HANDLE handle) {
    Free();
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return FALSE;
    CFile file(handle);
    try {
        return ReadBmp(file);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL CPictureInfo::ReadRawFromHandle(HANDLE handle) {
    Free();
    if (!handle || handle == INVALID_HANDLE_VALUE)
        return FALSE;
    CFile file(handle);
    try {
        file.SeekToBegin();
        // The whole file is taken as the DIB, from offset 0, with no file header check.
        const ULONGLONG length = file.GetLength();
        std::unique_ptr<BYTE[]> block = ReadRest(file, length);
        if (!block)
            return FALSE;
        return TakeNormalized(NormalizeExternalDib(std::move(block), length));
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL CPictureInfo::FromBmpHGlobal(HGLOBAL data, DWORD size) {
    Free();
    // A size beyond the block would read past it.
    if (!data || size < kFileHeaderSize || size > GlobalSize(data))
        return FALSE;
    const CGlobalLock lock(data);
    // A failed lock yields no bytes and the picture stays empty.
    if (!lock.Bytes())
        return FALSE;
    return TakeNormalized(NormalizeBmpFileImage(std::span<const BYTE>(lock.Bytes(), size)));
}

BOOL CPictureInfo::LoadResource(const CString& name, HINSTANCE module) {
    const HRSRC resource = FindResource(module, name, RT_BITMAP);
    if (!resource)
        return FALSE;
    const HGLOBAL data = ::LoadResource(module, resource);
    // A bitmap resource is a packed DIB already: no file header to strip. A damaged one is refused like
    // a missing one, and the picture keeps what it held.
    NormalizedDib normalized = NormalizeExternalDib(
        std::span(static_cast<const BYTE*>(LockResource(data)), SizeofResource(module, resource)));
    // Normalising happens before FreeResource because the span points into the resource data.
    FreeResource(data);
    if (!normalized)
        return FALSE;
    return TakeNormalized(std::move(normalized));
}

BOOL CPictureInfo::SaveFile(const CString& path) {
    if (!IsValid())
        return FALSE;
    int error = 0;
    // The OS error that WriteBmpFile reports goes to ShowFileError for the message text.
    if (WriteBmpFile(path, &error))
        return TRUE;
    ShowFileError(error, path);
    return FALSE;
}

BOOL CPictureInfo::WriteBmpFile(const CString& path, int* osError) const {
    if (!IsValid())
        return FALSE;
    // Replaced as a whole, so that a failed save leaves the old file as it was.
    const BITMAPFILEHEADER header = MakeFileHeader();
    CAtomicFileWriter file;
    // Each step runs only if the one before succeeded, so Commit is reached only after both
    // writes.
    if (file.Open(path) && file.Write(&header, kFileHeaderSize) && file.Write(m_dib, GetLength()) &&
        file.Commit())
        return TRUE;
    if (osError)
        *osError = file.GetError();
    return FALSE;
}

BOOL CPictureInfo::SaveToHandle(HANDLE file) {
    if (!file || file == INVALID_HANDLE_VALUE || !IsValid())
        return FALSE;
    const BITMAPFILEHEADER header = MakeFileHeader();
    // Rewinds so that the picture starts the file whatever the handle's position.
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        return FALSE;
    if (!WriteAll(file, &header, kFileHeaderSize) || !WriteAll(file, m_dib, GetLength()))
        return FALSE;
    // Cuts off any older, longer content left behind the new end.
    return SetEndOfFile(file);
}

HGLOBAL CPictureInfo::ToBmpHGlobal(DWORD& size) {
    if (!IsValid())
        return nullptr;
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, SIZE_T{GetLength()} + kFileHeaderSize);
    if (!data)
        return nullptr;
    {
        const CGlobalLock lock(data);
        const BITMAPFILEHEADER header = MakeFileHeader();
        std::memcpy(lock.Bytes(), &header, kFileHeaderSize);
        std::memcpy(lock.Bytes() + kFileHeaderSize, m_dib, GetLength());
    }
    size = GetLength() + kFileHeaderSize;
    return data;
}

void CPictureInfo::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // A placeholder with a length but no block stores as empty, never as a length without bytes.
        const DWORD length = IsValid() ? GetLength() : 0;
        ar << length;
        if (length > 0)
            ar.Write(m_dib, length);
        return;
    }
    DWORD length = 0;
    // The length is read before Free, so if reading it throws, the picture keeps its old block.
    ar >> length;
    Free();
    if (length == 0)
        return;
    // A short archive throws from here, leaving the picture empty.
    std::unique_ptr<BYTE[]> block = ReadArchiveBlock(ar, length);
    // The result is ignored: a refused block simply leaves the picture empty.
    TakeNormalized(NormalizeExternalDib(std::move(block), length));
}
