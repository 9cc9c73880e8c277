// The album entry: its fields, its XML description, its thumbnail and the file it names.
#include "library/DSObj.h"

#include "image/ExtMgr.h"
#include "image/FileHelpers.h"
#include "image/PictureInfo.h"
#include "image/SharedPictureBlock.h"
#include "library/DSObjMgr.h"
#include "library/xml/XmlHelpers.h"
#include "library/zip/Crc32Static.h"
#include "library/zip/ZipArchive.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/FileApi.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Lists.h"
#include "platform/base/Path.h"
#include "platform/base/TextEncoding.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

// Registers the class with schema 0, so that an archive can create a CDSObj when it reads an
// object that was stored by its class.
IMPLEMENT_SERIAL(CDSObj, CObject, 0)

namespace {

// Holds the size of the BMP file header that comes before the DIB in a stored thumbnail. The
// thumbnail code keeps only the DIB in a block and subtracts this from the stored size.
constexpr DWORD kBmpFileHeaderSize = sizeof(BITMAPFILEHEADER);

// Replaces every occurrence of from in path, letter case ignored, by to; the count of replacements.
int ReplaceIgnoringCase(CString& path, const CString& from, const CString& to) {
    // An empty from would match at every position without moving on, so it replaces nothing and
    // returns 0.
    if (from.IsEmpty())
        return 0;
    // Example: path "C:/Old/old.bmp", from "old", to "New" gives "C:/New/New.bmp" and returns 2.
    int replaced = 0;
    CString result;
    int at = 0;
    // The scan stops once fewer characters than from holds are left; that tail is appended as it
    // is below.
    while (at + from.GetLength() <= path.GetLength()) {
        if (path.Mid(at, from.GetLength()).CompareNoCase(from) == 0) {
            result += to;
            at += from.GetLength();
            ++replaced;
        } else {
            result += path[at++];
        }
    }
    // When nothing matched, result holds only the copied prefix, so the path is left as it was.
    if (replaced > 0)
        path = result + path.Mid(at);
    return replaced;
}

// The crc32 attribute: written with "%u"; a missing or non-numeric value reads as 0.
DWORD ParseCrc(const CString& text) {
    // Parses in base 10 after any leading blanks and stops at the first non-digit, so "123abc"
    // reads as 123. The cast to DWORD keeps only the low 32 bits.
    return static_cast<DWORD>(std::strtoull(text, nullptr, 10));
}

} // namespace

CDSObj::CDSObj() = default;

CDSObj::~CDSObj() {
    // Releases the held thumbnail through SetThumbnail, the same path every replacement takes.
    SetThumbnail(nullptr);
}

void CDSObj::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // Writes the flag as an int of 1 or 0.
        ar << m_strTitle << (m_bRelative ? 1 : 0) << m_strFilePath;
        return;
    }
    int relative = 0;
    ar >> m_strTitle >> relative >> m_strFilePath;
    m_bRelative = relative == 1;
    // A path read from an archive is converted to '/' separators, as every stored path is.
    m_strFilePath = BackslashesToSlashes(m_strFilePath);
}

bool CDSObj::ReplacePaths(CStringList& from, CStringList& to) {
    // Lists of different lengths leave the path untouched, so toPos can advance in step with
    // fromPos without running out.
    if (from.GetCount() != to.GetCount())
        return false;
    int replaced = 0;
    POSITION toPos = to.GetHeadPosition();
    for (POSITION fromPos = from.GetHeadPosition(); fromPos != nullptr;)
        replaced += ReplaceIgnoringCase(m_strFilePath, from.GetNext(fromPos), to.GetNext(toPos));
    return replaced > 0;
}

CPictureInfo* CDSObj::LoadPicture() const {
    // The base kind has no file picture to give.
    return nullptr;
}

CPictureInfo* CDSObj::LoadEntryFile(int bitsPerPixel) const {
    CExtMgr* manager = GetExtMgr();
    const CString path = GetFullPath();
    if (manager == nullptr || path.IsEmpty())
        return nullptr;
    CPictureInfo* mask = nullptr;
    CPictureInfo* picture = manager->LoadFile(path, mask, bitsPerPixel);
    // The loader can also hand back a mask. It is not wanted here and is deleted; deleting null is
    // harmless.
    delete mask;
    return picture;
}

bool CDSObj::IsLoaded() const {
    return true;
}

void CDSObj::SerializeTitle(CArchive& ar) {
    // Runs the CObject part first and then only the title, unlike Serialize.
    CObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strTitle;
    else
        ar >> m_strTitle;
}

void CDSObj::CopyFrom(const CDSObj& source) {
    m_strFilePath = source.m_strFilePath;
    m_bRelative = source.m_bRelative;
    m_bAlbumOwned = source.m_bAlbumOwned;
    m_strHref = source.m_strHref;
    m_strThumbnailName = source.m_strThumbnailName;
    m_nBitsPerPixel = source.m_nBitsPerPixel;
    m_dwCrc = source.m_dwCrc;
    m_nFileSize = source.m_nFileSize;
    m_strTitle = source.m_strTitle;
    // The source's thumbnail is cloned, so each entry releases only its own picture. SetThumbnail
    // releases the one this entry held before.
    SetThumbnail(source.m_pThumbnail != nullptr ? source.m_pThumbnail->Clone() : nullptr);
}

void CDSObj::SetThumbnailName(const CString& name) {
    // Every thumbnail name passes through this conversion, including the one read in
    // ExchangeNames. Names read from the archive therefore compare equal byte for byte.
    m_strThumbnailName = StoredTextToUtf8(name.view());
}

void CDSObj::SetHref(const CString& href) {
    m_strHref = StoredTextToUtf8(href.view());
}

CDSObj* CDSObj::Clone() const {
    return nullptr;
}

CXmlElement* CDSObj::GetPropertiesElement() const {
    CXmlPtr<CXmlElementCollection> children(XmlGetChildren(m_pXmlRoot.Get()));
    // Gives the first child of the root that is named PROPERTIES.
    return XmlGetItemByName(children.Get(), "PROPERTIES");
}

void CDSObj::ExchangeNames(CXmlElement* properties, BOOL load) {
    if (load) {
        CString url;
        XmlGetAttribute(properties, "url", url);
        m_strFilePath = BackslashesToSlashes(url);
        CString thumbnail;
        XmlGetAttribute(properties, "thumbnail", thumbnail);
        SetThumbnailName(thumbnail);
        // The title is emptied before the read, so only the document's value can remain in it.
        m_strTitle.Empty();
        XmlGetAttribute(properties, "title", m_strTitle);
        return;
    }
    XmlSetAttribute(properties, "url", m_strFilePath);
    XmlSetAttribute(properties, "thumbnail", m_strThumbnailName);
    XmlSetAttribute(properties, "title", m_strTitle);
}

void CDSObj::ExchangeFlags(CXmlElement* properties, BOOL load) {
    if (load) {
        XmlGetAttributeBool(properties, "relativepath", m_bRelative);
        CString crc;
        XmlGetAttribute(properties, "crc32", crc);
        // The string is empty when the attribute is absent, and ParseCrc then yields 0.
        m_dwCrc = ParseCrc(crc);
        return;
    }
    XmlSetAttributeBool(properties, "relativepath", m_bRelative);
    CString crc;
    // Written as an unsigned decimal so that ParseCrc reads back the same 32-bit value.
    crc.Format("%u", m_dwCrc);
    XmlSetAttribute(properties, "crc32", crc);
}

bool CDSObj::ExchangeXml(BOOL load) {
    CXmlPtr<CXmlElement> properties(GetPropertiesElement());
    // An entry whose document has no PROPERTIES element exchanges nothing, yet still reports
    // success.
    if (!properties)
        return true;
    ExchangeNames(properties.Get(), load);
    ExchangeFlags(properties.Get(), load);
    return true;
}

bool CDSObj::LoadThumbnail(CZipArchive& archive) {
    // Passes a shared block of 0 bytes. LoadThumbnailInto falls back to a block of its own
    // whenever the shared block gives no slice.
    CSharedPictureBlock none(0);
    return LoadThumbnailInto(archive, none);
}

bool CDSObj::LoadThumbnailInto(CZipArchive& archive, CSharedPictureBlock& block) {
    // A valid picture that is already held is kept, and nothing is read.
    if (HasThumbnail())
        return true;
    const int index = archive.FindFile(m_strThumbnailName);
    DWORD size = 0;
    // A missing thumbnail name or an unreadable size gives false, and the held thumbnail stays as
    // it was.
    if (index < 0 || !archive.GetExtractSize(static_cast<WORD>(index), size))
        return false;
    OwnedPicture thumbnail(new CPictureInfo);
    // Data too short for a BMP file header is extracted into a stack buffer only to check the
    // read. The entry then gets the new picture, which carries no data.
    if (size < kBmpFileHeaderSize) {
        BYTE bytes[kBmpFileHeaderSize];
        if (!archive.ExtractInto(static_cast<WORD>(index), bytes, size))
            return false;
    } else {
        // Example: a stored size of 3126 bytes with the 14-byte header leaves a dibSize of 3112.
        const DWORD dibSize = size - kBmpFileHeaderSize;
        std::optional<CSharedPictureBlock> own;
        // Takes the DIB's room from the shared block first. When that block has no room, a block
        // sized by SliceBytes(dibSize) is made, and only a failure there throws.
        HeldPictureBlock slice(block.TakeSlice(dibSize));
        if (!slice) {
            own.emplace(CSharedPictureBlock::SliceBytes(dibSize));
            slice.reset(own->TakeSlice(dibSize));
            if (!slice)
                AfxThrowMemoryException();
        }
        // The file header lands in the lead in front of the slice, the DIB in the slice, where it stays.
        BYTE* file = slice.get() - kBmpFileHeaderSize;
        if (!archive.ExtractInto(static_cast<WORD>(index), file, size))
            return false;
        BITMAPFILEHEADER header;
        // The header is copied out because the bytes in front of the slice carry no alignment
        // promise.
        std::memcpy(&header, file, sizeof header);
        // Ownership of the slice passes to the picture through release, so the holder does not
        // free it here.
        thumbnail->TakeBmpFileSlice(header, slice.release(), dibSize);
    }
    SetThumbnail(thumbnail.release());
    return true;
}

std::size_t CDSObj::GetThumbnailSliceBytes(const CZipArchive& archive) const {
    // Returns 0 in the same cases where LoadThumbnailInto takes no slice. It also returns 0 when
    // the entry's information cannot be read or its size exceeds the extract limit.
    if (HasThumbnail())
        return 0;
    const int index = archive.FindFile(m_strThumbnailName);
    CZipEntryHeader info;
    if (index < 0 || !archive.GetEntryInfo(static_cast<WORD>(index), info) ||
        info.m_uncompressedSize < kBmpFileHeaderSize ||
        info.m_uncompressedSize > CZipArchive::kMaxExtractSize)
        return 0;
    // Subtracts the header in the same way as LoadThumbnailInto, so the summed room matches what
    // the loads take.
    return CSharedPictureBlock::SliceBytes(info.m_uncompressedSize - kBmpFileHeaderSize);
}

bool CDSObj::ReadXml(HGLOBAL block, DWORD size) {
    CXmlPtr<CXmlDocument> document(XmlLoadFromMemory(block, size));
    // When parsing fails, the fields and any document held before stay unchanged.
    if (!document)
        return false;
    CXmlPtr<CXmlElement> root(XmlGetRoot(document.Get()));
    if (!root)
        return false;
    // The new document and root replace the old ones before the exchange reads from them.
    m_pXmlDocument = std::move(document);
    m_pXmlRoot = std::move(root);
    if (!ExchangeXml(TRUE))
        return false;
    // Passes the charset of the parsed document, which StoredEightBitForms uses to derive the
    // other forms of the stored path.
    FindFileOfStoredPath(m_pXmlDocument->GetCharset());
    return true;
}

void CDSObj::FindFileOfStoredPath(const CString& charset) {
    const std::vector<CString> forms = StoredEightBitForms(m_strFilePath, charset);
    // When the path has no other forms, it stays exactly as it was read.
    if (forms.empty())
        return;
    const auto namedFile = [this] {
        const CString path = GetFullPath();
        return !path.IsEmpty() && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES ? path : CString();
    };
    const auto holdsStoredCrc = [this](const CString& file) {
        DWORD crc = 0;
        // A file that cannot be read counts as not holding the stored CRC. A missing crc32
        // attribute means the stored CRC is 0.
        return CCrc32Static::FileCrcByReadFile(file, crc) == 0 && crc == m_dwCrc;
    };
    const CString asRead = m_strFilePath;
    const CString fileAsRead = namedFile();
    // Read only for twins: the same name in UTF-8 and in 8 bits, stored as one text.
    std::optional<bool> asReadHoldsCrc;
    for (const CString& form : forms) {
        m_strFilePath = form;
        const CString file = namedFile();
        if (file.IsEmpty())
            continue;
        // The path as read names no file, so the first form that does name one is kept. Example:
        // the read path is missing and form 1 exists, so the path becomes form 1.
        if (fileAsRead.IsEmpty())
            return;
        // Twins of the same bytes hold the same CRC and stay with the path as read: either shows the same.
        if (!asReadHoldsCrc)
            asReadHoldsCrc = holdsStoredCrc(fileAsRead);
        // When both files exist, a form is taken only if the file named by the read path fails the
        // CRC check and this form's file passes it.
        if (!*asReadHoldsCrc && holdsStoredCrc(file))
            return;
    }
    // Every form was rejected, so the path goes back to the text as read.
    m_strFilePath = asRead;
}

bool CDSObj::LoadData() {
    return true;
}

bool CDSObj::WriteXml() {
    // An entry that already has a document keeps it unchanged; fields changed since then are not
    // written by this call.
    if (m_pXmlDocument)
        return true;
    CXmlDocument* created = nullptr;
    if (!XmlCreateDocument(&created))
        return false;
    CXmlPtr<CXmlDocument> document(created);
    XmlCreateDocumentWithRoot(document.Get(), "OBJECT");
    // Every new document is tagged ISO-8859-2.
    document->SetCharset("ISO-8859-2");
    CXmlPtr<CXmlElement> root(XmlGetRoot(document.Get()));
    CXmlPtr<CXmlElement> properties(XmlCreateElement(document.Get(), kXmlElementType, "PROPERTIES"));
    // When this fails, nothing is kept, so the entry stays without a document and a later call
    // builds one afresh.
    if (!root || !properties)
        return false;
    ExchangeNames(properties.Get(), FALSE);
    // Never read back: the file's own information is what counts.
    XmlSetAttribute(properties.Get(), "width", "0");
    XmlSetAttribute(properties.Get(), "height", "0");
    ExchangeFlags(properties.Get(), FALSE);
    if (!XmlAddChild(root.Get(), properties.Get(), -1))
        return false;
    // The document is stored on the entry before ExchangeXml runs, because ExchangeXml finds
    // PROPERTIES through the stored root.
    m_pXmlDocument = std::move(document);
    m_pXmlRoot = std::move(root);
    // The kinds add their own attributes after the common ones.
    return ExchangeXml(FALSE);
}

HGLOBAL CDSObj::GetThumbnailBmp(DWORD& size) const {
    // The size is reset first, so a caller without a thumbnail sees 0 together with the null
    // handle.
    size = 0;
    return m_pThumbnail != nullptr ? m_pThumbnail->ToBmpHGlobal(size) : nullptr;
}

void CDSObj::SetThumbnail(CPictureInfo* thumbnail) {
    // Releases the old picture before storing the new one. Passing null therefore only releases.
    if (m_pThumbnail != nullptr)
        m_pThumbnail->Release();
    m_pThumbnail = thumbnail;
}

bool CDSObj::HasThumbnail() const {
    // A held picture that is not valid counts as none, so LoadThumbnailInto reads it again.
    return m_pThumbnail != nullptr && m_pThumbnail->IsValid();
}

void CDSObj::SetImageInfo(int fileSize, const CSize& size, int bitsPerPixel) {
    m_nFileSize = fileSize;
    m_size = size;
    m_nBitsPerPixel = bitsPerPixel;
}

CString CDSObj::GetFileName() const {
    return GetFileNamePart(m_strFilePath);
}

CString CDSObj::GetFullPath() const {
    CDSObjMgr* manager = GetDSObjMgr();
    // Gives an empty path without a manager; LoadEntryFile and FindFileOfStoredPath treat an empty
    // path as no file.
    return manager != nullptr ? manager->GetObjectFilePath(this) : CString();
}
