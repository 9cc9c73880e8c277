#pragma once
// One entry of a zip archive: the fields of its central directory header (APPNOTE.TXT 4.3.12), the
// name as the program holds it, and the writing and checking of its local header (4.3.7).

#include "library/zip/ZipByteBuffer.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

#include <ctime>
#include <string>
#include <string_view>

class CZipEntryHeader {
public:
    static constexpr DWORD kCentralSignature = 0x02014B50; // "PK\1\2"
    static constexpr DWORD kLocalSignature = 0x04034B50;   // "PK\3\4"
    static constexpr DWORD kCentralSize = 46;              // fixed part, before name, extra field, comment
    static constexpr DWORD kLocalSize = 30;                // fixed part, before name and extra field
    static constexpr WORD kVersion = 20;                   // 2.0: deflate and folders
    static constexpr WORD kFlagDataDescriptor = 0x0008;    // CRC and sizes follow the data
    static constexpr WORD kFlagEncrypted = 0x0001;         // traditional encryption (APPNOTE.TXT 6.1)
    static constexpr WORD kFlagStrongEncryption = 0x0040;  // strong encryption (APPNOTE.TXT 7)
    static constexpr WORD kMethodStored = 0;
    static constexpr WORD kMethodDeflated = 8;
    static constexpr DWORD kAttributeDirectory = 0x10;
    static constexpr DWORD kAttributeArchive = 0x20;
    // Deflate codes a match of 258 bytes in two bits at best (RFC 1951 3.2.5): 1032 bytes for each
    // compressed byte.
    static constexpr ULONGLONG kMostInflatedPerByte = 1032;

    virtual ~CZipEntryHeader() = default;

    // Reads the central header at the start of bytes; false when the signature does not match or the
    // header with its name, extra field and comment does not fit into the bytes. used gets its length.
    // The name is the stored one until TakeUnicodePath confirms a Unicode path field.
    bool ReadCentral(const BYTE* bytes, size_t available, size_t& used);
    // Whether the central extra field holds an Info-ZIP Unicode path block that names this entry.
    bool HasUnicodePath() const;
    // Takes the name of that block when the local header's extra field carries the same block, as
    // other tools read it there: a block in the central header alone could rename the entry to anything.
    void TakeUnicodePath(std::string_view localExtra);
    void WriteCentral(std::string& out) const;
    // The local header of this entry, carrying the given extra field.
    void WriteLocal(std::string& out, const CZipByteBuffer& localExtra) const;
    // Whether the fixed part of a local header agrees with this central header in signature, method and
    // name length (the name's bytes follow it). Gives the local extra field's length and the flags.
    bool MatchesLocal(const BYTE* local, WORD& extraLength, WORD& localFlags) const;
    // Without a data descriptor, whether the local CRC and sizes are this header's; sizes escaped to
    // 0xFFFFFFFF are read from the local Zip64 block, as streaming tools write them.
    bool MatchesLocalSizes(const BYTE* local, std::string_view localExtra) const;
    DWORD GetCentralSize() const;
    // Fields that hold the Zip64 escape values, which this component does not read (APPNOTE.TXT 4.4.8).
    bool UsesZip64() const;
    // Whether the flags of the central or the local header mark the data as encrypted.
    bool IsEncrypted(WORD localFlags) const;
    // Whether the sizes cannot be those of an entry of its method: a stored entry's two sizes are equal,
    // and a deflated one gives at most kMostInflatedPerByte bytes for each compressed byte.
    bool HasImpossibleSizes() const;

    // The name as the program holds it; setting it makes the stored form and the UTF-8 flag.
    const CString& GetFileName() const { return m_fileName; }
    void SetFileName(const CString& name);
    const std::string& GetStoredName() const { return m_storedName; }
    // A folder by its DOS attribute, by a name ending in "/", or, for entries made on Unix, by the folder
    // type in the upper half of the attributes (bsdtar sets no DOS bits).
    bool IsDirectory() const;
    // Modification time as local time (DOS date and time fields).
    void SetTime(std::time_t time);
    std::time_t GetTime() const;

    WORD m_versionMadeBy = kVersion;
    WORD m_versionNeeded = kVersion;
    WORD m_flags = 0;
    WORD m_method = kMethodDeflated;
    WORD m_modTime = 0;
    WORD m_modDate = 0;
    DWORD m_crc32 = 0;
    DWORD m_compressedSize = 0;
    DWORD m_uncompressedSize = 0;
    WORD m_diskStart = 0;
    WORD m_internalAttributes = 0;
    DWORD m_externalAttributes = kAttributeArchive;
    DWORD m_localHeaderOffset = 0; // relative to the start of the archive proper
    CZipByteBuffer m_extraField;
    std::string m_comment;

private:
    CString m_fileName;
    std::string m_storedName;
};
