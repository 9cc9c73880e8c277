/*
 * Buffers a binary stream over a CFile, storing or loading little-endian numbers, length-prefixed
 * strings and graphs of objects. Read and Write go through m_buffer, which is refilled from the
 * file or flushed to it; on load, Flush seeks the file back over bytes that were buffered but not
 * consumed. WriteObject and ReadObject number each new class and each new object through
 * NextMapIndex, so that a later reference is written as a short tag. When storing, m_storeMap maps
 * classes and objects to their numbers; when loading, m_loadArray holds them by position, with
 * slot 0 standing for null. Strings carry a byte, WORD or DWORD length, and a mark before the
 * length for UTF-16LE text.
 */
#include "platform/base/Archive.h"

#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <new>
#include <optional>
#include <string>

namespace {

constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
// A WORD tag with this bit set refers to a class already seen, its index in the low 15 bits; a tag
// without it refers to an object.
constexpr WORD kClassTag = 0x8000;
// Written before a DWORD tag once an index no longer fits in 15 bits; in that DWORD, bit 31 marks
// a class.
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
// Indices must stay clear of the class bit of the big form.
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
// Class names are short identifiers; a longer stored name is damage.
constexpr WORD kMaxClassNameLength = 64;

// A byte length of 0xFF means that a WORD length follows, and a WORD of 0xFFFF means that a DWORD
// follows.
constexpr BYTE kStringWordLength = 0xFF;
constexpr WORD kStringDwordLength = 0xFFFF;
// Before the length, marks a string stored as UTF-16LE; never a length of its own.
constexpr WORD kStringUnicodeMark = 0xFFFE;
constexpr WORD kCountDwordLength = 0xFFFF;

constexpr size_t kMinBufferSize = 128;

} // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode),
      m_buffer(std::max(kMinBufferSize, static_cast<size_t>(std::max(nBufSize, 0)))) {
    if (pFile) {
        m_strFileName = pFile->GetFilePath();
    }
    // The slot is reserved so that object tag 0 reads back as null and real entries start at 1.
    m_loadArray.emplace_back(); // index 0 is the null object
}

CArchive::~CArchive() {
    // After Close or Abort m_pFile is null, so nothing is written twice; a CException from the
    // final Close is swallowed here.
    if (!m_pFile || (m_nMode & bNoFlushOnDelete)) {
        return;
    }
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
    m_pFile = nullptr;
}

// Hands the schema out once and resets it to -1, so a second call within the same Serialize sees
// -1.
UINT CArchive::GetObjectSchema() {
    const UINT schema = m_nObjectSchema;
    m_nObjectSchema = static_cast<UINT>(-1);
    return schema;
}

void CArchive::CheckStoring() const {
    if (!m_pFile) {
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
    }
    if (!IsStoring()) {
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
    }
}

void CArchive::CheckLoading() const {
    if (!m_pFile) {
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
    }
    if (!IsLoading()) {
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    }
}

void CArchive::FillBuffer() {
    m_nBufCur = 0;
    // Cleared first so that, if the file read throws, the buffer counts as empty instead of
    // holding stale bytes.
    m_nBufMax = 0;
    m_nBufMax = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    CheckLoading();
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        // Once the buffer is spent and at least a whole buffer's worth is still wanted, the rest
        // is read straight from the file and the loop ends even on a short read: with a 4096-byte
        // buffer and 10000 bytes wanted, the file gets one direct read.
        if (m_nBufCur == m_nBufMax) {
            // Large reads go straight to the file.
            if (nMax - done >= m_buffer.size()) {
                done += m_pFile->Read(out + done, nMax - done);
                break;
            }
            FillBuffer();
            // End of file: the count returned is smaller than nMax.
            if (m_nBufMax == 0) {
                break;
            }
        }
        const size_t chunk = std::min<size_t>(nMax - done, m_nBufMax - m_nBufCur);
        std::memcpy(out + done, m_buffer.data() + m_nBufCur, chunk);
        m_nBufCur += chunk;
        done += static_cast<UINT>(chunk);
    }
    return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    CheckStoring();
    if (nMax == 0)
        return; // an empty string may have no buffer at all
    const auto* in = static_cast<const BYTE*>(lpBuf);
    // The test uses >=, so a write that would exactly fill the buffer also flushes first: with 128
    // bytes and 100 in use, 28 bytes flush, then go to the buffer; 200 bytes flush, then go
    // straight to the file.
    if (nMax >= m_buffer.size() - m_nBufCur) {
        Flush();
        if (nMax >= m_buffer.size()) {
            m_pFile->Write(in, nMax);
            return;
        }
    }
    std::memcpy(m_buffer.data() + m_nBufCur, in, nMax);
    m_nBufCur += nMax;
}

void CArchive::Flush() {
    if (!m_pFile) {
        return;
    }
    if (IsLoading()) {
        // Rewinds the file by the unread buffered bytes, so the file position matches what the
        // caller has consumed.
        if (m_nBufMax > m_nBufCur) {
            m_pFile->Seek(-static_cast<LONGLONG>(m_nBufMax - m_nBufCur), CFile::current);
        }
        m_nBufCur = m_nBufMax = 0;
        return;
    }
    if (m_nBufCur > 0) {
        const size_t pending = m_nBufCur;
        // The buffer is emptied before the write, so if the file throws, a later Flush does not
        // send the same bytes again.
        m_nBufCur = 0;
        m_pFile->Write(m_buffer.data(), static_cast<UINT>(pending));
    }
}

void CArchive::Close() {
    try {
        Flush();
    } catch (...) {
        // The file is dropped even when Flush throws, so the destructor does not try to close it a
        // second time.
        m_pFile = nullptr;
        throw;
    }
    m_pFile = nullptr;
}

void CArchive::Abort() {
    // Buffered bytes are discarded without being written.
    m_pFile = nullptr;
    m_nBufCur = m_nBufMax = 0;
}

// Verifies that nBytes can still come from the buffer plus the rest of the file before a caller
// allocates for them: with 10 bytes buffered, 100 wanted and 50 left in the file, it throws
// endOfFile.
void CArchive::EnsureRemaining(ULONGLONG nBytes) {
    CheckLoading();
    const ULONGLONG buffered = m_nBufMax - m_nBufCur;
    if (nBytes <= buffered) {
        return;
    }
    ULONGLONG length = 0;
    ULONGLONG position = 0;
    try {
        length = m_pFile->GetLength();
        position = m_pFile->GetPosition();
    } catch (CFileException* e) {
        // A pipe or device cannot tell its length; such data is read as it comes.
        e->Delete();
        return;
    }
    const ULONGLONG inFile = length > position ? length - position : 0;
    if (nBytes - buffered > inFile) {
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
    }
}

CArchive& CArchive::WriteLittle(ULONGLONG value, int nBytes) {
    // The value is split lowest byte first whatever the host order: 0x1234 in 2 bytes becomes 34
    // 12.
    BYTE bytes[8];
    for (int i = 0; i < nBytes; ++i) {
        bytes[i] = static_cast<BYTE>(value >> (8 * i));
    }
    CheckStoring();
    // The fast path copies into the buffer directly; otherwise Write flushes first.
    if (m_buffer.size() - m_nBufCur >= static_cast<size_t>(nBytes)) {
        std::memcpy(m_buffer.data() + m_nBufCur, bytes, static_cast<size_t>(nBytes));
        m_nBufCur += static_cast<size_t>(nBytes);
    } else {
        Write(bytes, static_cast<UINT>(nBytes));
    }
    return *this;
}

ULONGLONG CArchive::ReadLittle(int nBytes) {
    BYTE bytes[8] = {};
    // The fast path applies only when loading with enough bytes buffered; otherwise Read does the
    // loading check and the short-read check throws endOfFile.
    if (IsLoading() && m_nBufMax - m_nBufCur >= static_cast<size_t>(nBytes)) {
        std::memcpy(bytes, m_buffer.data() + m_nBufCur, static_cast<size_t>(nBytes));
        m_nBufCur += static_cast<size_t>(nBytes);
    } else if (Read(bytes, static_cast<UINT>(nBytes)) != static_cast<UINT>(nBytes)) {
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
    }
    ULONGLONG value = 0;
    // Rebuilds the value from the highest byte down, so the bytes 34 12 give 0x1234.
    for (int i = nBytes - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

CArchive& CArchive::operator<<(float f) {
    return WriteLittle(std::bit_cast<DWORD>(f), 4);
}
CArchive& CArchive::operator<<(double d) {
    return WriteLittle(std::bit_cast<ULONGLONG>(d), 8);
}

CArchive& CArchive::operator>>(float& f) {
    f = std::bit_cast<float>(static_cast<DWORD>(ReadLittle(4)));
    return *this;
}

CArchive& CArchive::operator>>(double& d) {
    d = std::bit_cast<double>(ReadLittle(8));
    return *this;
}

void CArchive::WriteString(LPCSTR lpsz) {
    if (lpsz) {
        Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
    }
}

// Reads one byte at a time up to and including LF and strips one trailing CR. It returns FALSE
// only when not a single byte could be read, so a lone "\n" gives TRUE and an empty string.
BOOL CArchive::ReadString(CString& rString) {
    std::string line;
    bool readAny = false;
    char ch = 0;
    while (Read(&ch, 1) == 1) {
        readAny = true;
        if (ch == '\n') {
            break;
        }
        line += ch;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    rString = CString(std::move(line));
    return readAny ? TRUE : FALSE;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
    // Counts below 0xFFFF take a WORD. 0xFFFF itself and larger counts take the 0xFFFF mark and
    // then a DWORD, so 70000 is written as FFFF then 70000; a count above 32 bits throws.
    if (dwCount < kCountDwordLength) {
        *this << static_cast<WORD>(dwCount);
        return;
    }
    if (dwCount > 0xFFFFFFFFu) {
        AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
    }
    *this << kCountDwordLength << static_cast<DWORD>(dwCount);
}

DWORD_PTR CArchive::ReadCount() {
    WORD count = 0;
    *this >> count;
    if (count != kCountDwordLength) {
        return count;
    }
    DWORD bigCount = 0;
    *this >> bigCount;
    return bigCount;
}

DWORD CArchive::NextMapIndex() {
    // Stops once the count passes kMaxMapCount, keeping every index clear of bit 31, the class bit
    // of the DWORD tag.
    if (m_nMapCount > kMaxMapCount) {
        AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    }
    return m_nMapCount++;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
    CheckStoring();
    if (!pClassRef || !pClassRef->IsSerializable()) {
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    }
    if (const auto known = m_storeMap.find(pClassRef); known != m_storeMap.end()) {
        const DWORD index = known->second;
        // A known class at index 5 is written as 0x8005; at 0x7FFF or above it is written as
        // 0x7FFF and then 0x80000000 | index.
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(kClassTag | index);
        } else {
            *this << kBigObjectTag << (kBigClassTag | index);
        }
        return;
    }
    // Names of 64 or more characters are refused, the same limit ReadClass applies.
    const size_t nameLength = std::strlen(pClassRef->m_lpszClassName);
    if (nameLength >= kMaxClassNameLength) {
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    }
    *this << kNewClassTag << static_cast<WORD>(pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA)
          << static_cast<WORD>(nameLength);
    Write(pClassRef->m_lpszClassName, static_cast<UINT>(nameLength));
    m_storeMap.emplace(pClassRef, NextMapIndex());
}

void CArchive::WriteObject(const CObject* pOb) {
    CheckStoring();
    if (!pOb) {
        *this << kNullTag;
        return;
    }
    if (const auto known = m_storeMap.find(pOb); known != m_storeMap.end()) {
        const DWORD index = known->second;
        // A repeated object is written only as its index, without the class bit.
        if (index < kBigObjectTag) {
            *this << static_cast<WORD>(index);
        } else {
            *this << kBigObjectTag << index;
        }
        return;
    }
    // The class takes its index before the object does, the same order in which ReadClass and
    // ReadObject append their slots, so indices agree on both sides.
    WriteClass(pOb->GetRuntimeClass());
    m_storeMap.emplace(pOb, NextMapIndex());
    // Serialize changes nothing in the object when storing; the framework's signature is not const.
    const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
    CheckLoading();
    WORD tag = 0;
    *this >> tag;
    DWORD objectTag = 0;
    if (tag == kBigObjectTag) {
        *this >> objectTag;
    } else {
        // Moves the WORD's class bit up to bit 31: 0x8005 gives 0x80000005 and 0x0003 gives 3. The
        // new-class tag 0xFFFF also carries the bit.
        objectTag = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    }
    if (!(objectTag & kBigClassTag)) {
        // An object: null or one loaded before.
        if (pObTag) {
            *pObTag = objectTag;
        }
        return nullptr;
    }

    CRuntimeClass* pClassRef = nullptr;
    UINT schema = 0;
    if (tag == kNewClassTag) {
        WORD storedSchema = 0;
        WORD nameLength = 0;
        *this >> storedSchema >> nameLength;
        // Zero-filled, and the length is checked to be below 64, so the name always ends in a
        // terminator for FromName and strcmp.
        char name[kMaxClassNameLength + 1] = {};
        if (nameLength >= kMaxClassNameLength || Read(name, nameLength) != nameLength) {
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        }
        pClassRef = CRuntimeClass::FromName(name);
        // A class asked for by the caller is known even when its registration was not linked in.
        if (!pClassRef && pClassRefRequested && std::strcmp(pClassRefRequested->m_lpszClassName, name) == 0) {
            pClassRef = const_cast<CRuntimeClass*>(pClassRefRequested);
        }
        if (!pClassRef || !pClassRef->IsSerializable()) {
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        }
        schema = storedSchema;
        // A class without the versionable bit must match the stored schema exactly; a versionable
        // class accepts any schema, which ReadObject then passes on through m_nObjectSchema.
        const bool versionable = pClassRef->m_wSchema & VERSIONABLE_SCHEMA;
        if (!versionable && schema != pClassRef->m_wSchema) {
            AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
        }
        // A class slot has no object; ReadObject relies on this to tell class slots from object
        // slots.
        m_loadArray.push_back({pClassRef, nullptr, schema});
        NextMapIndex();
    } else {
        const DWORD index = objectTag & ~kBigClassTag;
        // A class reference must name a class slot; 0 is the null slot and is refused.
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].pClass) {
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        }
        pClassRef = m_loadArray[index].pClass;
        schema = m_loadArray[index].nSchema;
    }

    // Applies both to new classes and to classes already seen.
    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested)) {
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    }
    if (pSchema) {
        *pSchema = schema;
    }
    if (pObTag) {
        *pObTag = objectTag;
    }
    return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
    UINT schema = 0;
    DWORD objectTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &schema, &objectTag);
    if (!pClassRef) {
        // An object reference must name a slot that holds no class; slot 0 yields null.
        if (objectTag >= m_loadArray.size() || m_loadArray[objectTag].pClass) {
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        }
        CObject* pOb = m_loadArray[objectTag].pObject;
        if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested)) {
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        }
        return pOb;
    }

    CObject* pOb = pClassRef->CreateObject();
    if (!pOb) {
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    }
    // The slot is taken before Serialize runs, so references to this object met while reading it
    // resolve to it.
    const size_t slot = m_loadArray.size();
    try {
        m_loadArray.push_back({nullptr, pOb, 0});
        NextMapIndex();
        // Saved and put back, so that an object read inside Serialize does not leave its schema in
        // place for the outer object.
        const UINT outerSchema = m_nObjectSchema;
        m_nObjectSchema = schema;
        pOb->Serialize(*this);
        m_nObjectSchema = outerSchema;
    } catch (...) {
        // The half-read object is nobody's: free it and leave no pointer to it behind.
        if (slot < m_loadArray.size()) {
            // Cleared so that GetLoadedObjects and later references do not reach the freed object.
            m_loadArray[slot].pObject = nullptr;
        }
        delete pOb;
        throw;
    }
    return pOb;
}

// Skips class slots, the null slot and slots cleared after a failed read.
std::vector<CObject*> CArchive::GetLoadedObjects() const {
    std::vector<CObject*> objects;
    for (const LoadedEntry& entry : m_loadArray) {
        if (entry.pObject) {
            objects.push_back(entry.pObject);
        }
    }
    return objects;
}

namespace {

// The length prefix of a string: a byte, or 0xFF and a WORD, or 0xFF, 0xFFFF and a DWORD.
void WriteStringLength(CArchive& ar, size_t length) {
    // 10 is written as 0A; 300 as FF 2C 01; 70000 as FF, FFFF, then the DWORD. WORD lengths stop
    // below 0xFFFE, so the Unicode mark and the DWORD escape never read as lengths.
    if (length < kStringWordLength) {
        ar << static_cast<BYTE>(length);
    } else if (length < kStringUnicodeMark) {
        ar << kStringWordLength << static_cast<WORD>(length);
    } else {
        ar << kStringWordLength << kStringDwordLength << static_cast<DWORD>(length);
    }
}

// The length that follows; wide is set when the Unicode mark comes first, the length then counting
// UTF-16 units.
DWORD ReadStringLength(CArchive& ar, bool& wide) {
    BYTE byteLength = 0;
    ar >> byteLength;
    if (byteLength < kStringWordLength)
        return byteLength;
    WORD wordLength = 0;
    ar >> wordLength;
    // After the mark, the length follows again in its byte, WORD or DWORD form.
    if (wordLength == kStringUnicodeMark) {
        wide = true;
        ar >> byteLength;
        if (byteLength < kStringWordLength)
            return byteLength;
        ar >> wordLength;
    }
    if (wordLength < kStringDwordLength)
        return wordLength;
    DWORD length = 0;
    ar >> length;
    return length;
}

std::string ReadStringBytes(CArchive& ar, ULONGLONG count) {
    // Only a UTF-16 length can ask for more than a read can give; no file holds such a string.
    if (count > UINT_MAX)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    // Checked before allocating, so a damaged length cannot reserve more memory than the file
    // could fill.
    ar.EnsureRemaining(count);
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc&) {
        // Turns the allocation failure into the framework's memory exception.
        AfxThrowMemoryException();
    }
    if (ar.Read(bytes.data(), static_cast<UINT>(count)) != count) {
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    }
    return bytes;
}

} // namespace

CArchive& operator<<(CArchive& ar, const CString& string) {
    // Strings that have an 8-bit stored form are written as bytes with a plain length.
    if (const std::optional<std::string> windows = Windows1252StoredForm(string.view())) {
        WriteStringLength(ar, windows->size());
        ar.Write(windows->data(), static_cast<UINT>(windows->size()));
        return ar;
    }
    // Also a string that is no UTF-8 (a Linux file name from old media), which has no 8-bit form that reads
    // back as its bytes: each stray byte goes as its lone surrogate.
    const std::u16string units = BytesToUtf16KeepingStrayBytes(string.view());
    // The mark is written as FF then FFFE, followed by the length in UTF-16 units.
    ar << kStringWordLength << kStringUnicodeMark;
    WriteStringLength(ar, units.size());
    std::string bytes;
    bytes.reserve(units.size() * 2);
    // Each unit is written low byte first.
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& string) {
    bool wide = false;
    const DWORD length = ReadStringLength(ar, wide);
    if (!wide) {
        string = CString(StoredTextToUtf8(ReadStringBytes(ar, length)));
        return ar;
    }
    // Doubled in 64 bits so the product cannot wrap: a length of 0x80000000 gives 2^32, which
    // ReadStringBytes refuses.
    const std::string bytes = ReadStringBytes(ar, ULONGLONG{length} * 2);
    std::u16string units(length, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] =
            static_cast<char16_t>(static_cast<BYTE>(bytes[2 * i]) | static_cast<BYTE>(bytes[2 * i + 1]) << 8);
    string = CString(Utf16ToBytesKeepingStrayBytes(units));
    return ar;
}

// Members are written in declaration order, x before y.
CArchive& operator<<(CArchive& ar, const POINT& point) {
    return ar << point.x << point.y;
}
CArchive& operator>>(CArchive& ar, POINT& point) {
    return ar >> point.x >> point.y;
}
CArchive& operator<<(CArchive& ar, const SIZE& size) {
    return ar << size.cx << size.cy;
}
CArchive& operator>>(CArchive& ar, SIZE& size) {
    return ar >> size.cx >> size.cy;
}
CArchive& operator<<(CArchive& ar, const RECT& rect) {
    return ar << rect.left << rect.top << rect.right << rect.bottom;
}
CArchive& operator>>(CArchive& ar, RECT& rect) {
    return ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}
