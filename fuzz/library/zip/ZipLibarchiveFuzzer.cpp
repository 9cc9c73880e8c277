// The zip reader against libarchive's on arbitrary bytes: where both read an entry, the bytes must be the
// same, and so must a plain name; where libarchive finds that an entry's bytes miss the CRC-32 that ours
// reads for it too, ours must not give its bytes; each entry must also give one answer whether it is
// extracted whole or read in pieces. Entries are paired by the position of their local header, which is the
// order in which libarchive lists the central directory. Only archives whose end record ends the file are
// compared: where a comment holds the bytes of another, the two readers may take different ones, as ours is
// meant to. Where libarchive reads an entry whole, ours must read it too, unless for a refusal of its own:
// a local header, name or data descriptor that disagrees with the central directory, encryption, a method
// other than stored and deflated, sizes the data cannot have or beyond what extraction takes, Zip64, or
// volumes.
#include "library/zip/ZipArchive.h"
#include "library/zip/ZipException.h"
#include "library/zip/ZipExtraField.h"
#include "platform/base/Exception.h"
#include "platform/base/GlobalMemory.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// The archive is a file: the component reads through one. Removed when the fuzzer ends.
struct FuzzFile {
    FuzzFile() : path("/tmp/vc-zip-libarchive-fuzz-" + std::to_string(getpid()) + ".zip") {}
    ~FuzzFile() { unlink(path.c_str()); }
    std::string path;
};

// An entry as one reader gives it; bytes only when it read.
struct ReadEntry {
    std::string name;
    std::optional<std::string> bytes;
    bool plainName = false; // ASCII without "\" and without a Unicode path block: both name it alike
    DWORD crc = 0;          // ours: the CRC-32 of the central directory
    // libarchive's: the CRC-32 that the entry's bytes did not match
    std::optional<unsigned long> missedCrc;
    CZipEntryHeader central; // ours: the central directory header
};

std::string_view View(const CZipByteBuffer& buffer) {
    return {reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetSize()};
}

bool IsPlainAscii(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '\\'; });
}

// The entry's bytes and cause, through ExtractToMemory.
std::pair<int, std::string> ReadWhole(CZipArchive& archive, WORD index) {
    try {
        DWORD size = 0;
        const UniqueGlobal block(archive.ExtractToMemory(index, size));
        if (!block)
            return {-1, {}};
        const CGlobalLock lock(block.get());
        return {0, std::string(reinterpret_cast<const char*>(lock.Bytes()), size)};
    } catch (CZipException* e) {
        const int cause = e->m_iCause;
        e->Delete();
        return {cause, {}};
    }
}

// The same in pieces; notes whether the local header carries a Unicode path block.
std::pair<int, std::string> ReadInPieces(CZipArchive& archive, WORD index, bool& localUnicode) {
    try {
        if (!archive.OpenEntry(index))
            return {-1, {}};
        CZipByteBuffer extra;
        archive.GetLocalExtraField(extra);
        localUnicode = FindZipExtraBlock(View(extra), kUnicodePathTag).has_value();
        std::string bytes;
        char piece[1000];
        for (DWORD got; (got = archive.ReadEntry(piece, sizeof piece)) > 0;)
            bytes.append(piece, got);
        archive.CloseEntry();
        return {0, bytes};
    } catch (CZipException* e) {
        const int cause = e->m_iCause;
        e->Delete();
        return {cause, {}};
    }
}

// Whether an end record whose comment is that long ends the file.
bool EndRecordEndsTheFile(const std::uint8_t* data, std::size_t size, std::size_t comment) {
    const std::size_t record = 22 + comment;
    return size >= record && data[size - record] == 'P' && data[size - record + 1] == 'K' &&
           data[size - record + 2] == 5 && data[size - record + 3] == 6 &&
           (data[size - comment - 2] | data[size - comment - 1] << 8) == static_cast<int>(comment);
}

std::uint32_t Le16(const std::uint8_t* at) {
    return at[0] | at[1] << 8;
}

std::uint32_t Le32(const std::uint8_t* at) {
    return Le16(at) | Le16(at + 2) << 16;
}

// Where the archive proper begins: the end record's central directory offset counts from there
// (APPNOTE.TXT 4.3.16), and leading bytes (a self-extractor's program) come before it.
std::uint64_t BytesBefore(const std::uint8_t* data, std::size_t size, std::size_t comment) {
    const std::uint8_t* end = data + size - 22 - comment;
    const std::uint64_t directoryEnd = std::uint64_t{Le32(end + 12)} + Le32(end + 16);
    const auto at = static_cast<std::uint64_t>(end - data);
    return at > directoryEnd ? at - directoryEnd : 0;
}

// Ours, in the order of their local headers; nullopt when the archive does not open or two entries
// share a local header (libarchive lists such entries once). bytesBefore gets where the archive proper
// begins.
std::optional<std::vector<ReadEntry>> ReadOurs(const std::string& path, const std::uint8_t* data,
                                               std::size_t size, std::uint64_t& bytesBefore) {
    CZipArchive archive;
    try {
        if (!archive.Open(path.c_str(), CZipArchive::zipOpenReadOnly))
            return std::nullopt;
    } catch (CException* e) {
        e->Delete();
        return std::nullopt;
    }
    std::vector<std::pair<DWORD, ReadEntry>> entries;
    std::set<DWORD> offsets;
    for (WORD i = 0; i < archive.GetEntryCount(); ++i) {
        CZipEntryHeader header;
        archive.GetEntryInfo(i, header);
        const auto whole = ReadWhole(archive, i);
        bool localUnicode = false;
        const auto pieces = ReadInPieces(archive, i, localUnicode);
        // Extraction to memory alone refuses sizes beyond its limit.
        if (whole != pieces && header.m_uncompressedSize <= CZipArchive::kMaxExtractSize)
            std::abort(); // one entry, two answers
        ReadEntry entry;
        entry.name = header.GetFileName().str();
        entry.plainName = IsPlainAscii(header.GetStoredName()) && !localUnicode &&
                          !FindZipExtraBlock(View(header.m_extraField), kUnicodePathTag);
        if (whole.first == 0)
            entry.bytes = whole.second;
        entry.crc = header.m_crc32;
        entry.central = header;
        offsets.insert(header.m_localHeaderOffset);
        entries.emplace_back(header.m_localHeaderOffset, std::move(entry));
    }
    const std::size_t comment = static_cast<std::size_t>(archive.GetGlobalComment().GetLength());
    archive.Close(true);
    if (offsets.size() != entries.size() || !EndRecordEndsTheFile(data, size, comment))
        return std::nullopt;
    bytesBefore = BytesBefore(data, size, comment);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ReadEntry> sorted;
    for (auto& [offset, entry] : entries)
        sorted.push_back(std::move(entry));
    return sorted;
}

// Whether exactly the declared compressed bytes inflate to the declared size with the stream's end.
bool DeflateFitsSizes(const std::uint8_t* data, const CZipEntryHeader& central) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    std::string out(std::size_t{central.m_uncompressedSize} + 1, '\0');
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = central.m_compressedSize;
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool fits = result == Z_STREAM_END && stream.total_out == central.m_uncompressedSize;
    inflateEnd(&stream);
    return fits;
}

// A data descriptor after the data (APPNOTE.TXT 4.3.9), with or without its signature, that repeats the
// central CRC-32 and sizes.
bool DescriptorAgrees(const std::uint8_t* data, std::size_t size, std::uint64_t at,
                      const CZipEntryHeader& central) {
    if (at + 16 <= size && Le32(data + at) == 0x08074B50)
        at += 4;
    return at + 12 <= size && Le32(data + at) == central.m_crc32 &&
           Le32(data + at + 4) == central.m_compressedSize &&
           Le32(data + at + 8) == central.m_uncompressedSize;
}

// The refusals the program prescribes for an entry whose bytes another reader gives: told from the archive
// itself and the bytes libarchive read, never from ours' answer.
bool IsPrescribedRefusal(const std::uint8_t* data, std::size_t size, std::uint64_t bytesBefore,
                         const CZipEntryHeader& central, const std::string& theirBytes) {
    const bool knownMethod = central.m_method == CZipEntryHeader::kMethodStored ||
                             central.m_method == CZipEntryHeader::kMethodDeflated;
    if (!knownMethod || central.HasImpossibleSizes() ||
        central.m_uncompressedSize > CZipArchive::kMaxExtractSize || central.UsesZip64() ||
        central.m_diskStart != 0)
        return true;
    // The local header (4.3.7) and its name.
    const std::uint64_t at = bytesBefore + central.m_localHeaderOffset;
    const std::string& name = central.GetStoredName();
    if (at + CZipEntryHeader::kLocalSize + name.size() > size)
        return true;
    const std::uint8_t* local = data + at;
    const std::uint32_t flags = Le16(local + 6);
    const std::uint32_t extraLength = Le16(local + 28);
    if (Le32(local) != CZipEntryHeader::kLocalSignature || Le16(local + 8) != central.m_method ||
        Le16(local + 26) != name.size() ||
        name.compare(0, name.size(), reinterpret_cast<const char*>(local + 30), name.size()) != 0)
        return true;
    if ((flags | central.m_flags) &
        (CZipEntryHeader::kFlagEncrypted | CZipEntryHeader::kFlagStrongEncryption))
        return true;
    const std::uint64_t extraAt = at + CZipEntryHeader::kLocalSize + name.size();
    if (extraAt + extraLength > size)
        return true;
    const std::string_view extra(reinterpret_cast<const char*>(data + extraAt), extraLength);
    if (FindZipExtraBlock(extra, kZip64ExtraTag))
        return true;
    const std::uint64_t dataAt = extraAt + extraLength;
    if (dataAt + central.m_compressedSize > size)
        return true;
    if (flags & CZipEntryHeader::kFlagDataDescriptor) {
        if (!DescriptorAgrees(data, size, dataAt + central.m_compressedSize, central))
            return true;
    } else if (Le32(local + 14) != central.m_crc32 || Le32(local + 18) != central.m_compressedSize ||
               Le32(local + 22) != central.m_uncompressedSize) {
        return true;
    }
    // The central directory rules the entry's CRC-32 and sizes, where libarchive may take others.
    if (theirBytes.size() != central.m_uncompressedSize ||
        crc32(0, reinterpret_cast<const Bytef*>(theirBytes.data()), static_cast<uInt>(theirBytes.size())) !=
            central.m_crc32)
        return true;
    return central.m_method == CZipEntryHeader::kMethodDeflated && !DeflateFitsSizes(data + dataAt, central);
}

// libarchive tells a CRC-32 mismatch only in its error text, with the checksum it expected.
std::optional<unsigned long> MissedCrc(archive* reader) {
    const char* text = archive_error_string(reader);
    unsigned long found = 0;
    unsigned long expected = 0;
    if (text == nullptr || std::sscanf(text, "ZIP bad CRC: 0x%lx should be 0x%lx", &found, &expected) != 2)
        return std::nullopt;
    return expected;
}

// libarchive's, as it lists them; bytes only for plain files read without complaint.
std::vector<ReadEntry> ReadLibarchives(const std::uint8_t* data, std::size_t size) {
    std::vector<ReadEntry> entries;
    archive* reader = archive_read_new();
    archive_read_support_format_zip_seekable(reader);
    if (archive_read_open_memory(reader, data, size) == ARCHIVE_OK) {
        archive_entry* header = nullptr;
        int result = ARCHIVE_OK;
        while ((result = archive_read_next_header(reader, &header)) == ARCHIVE_OK || result == ARCHIVE_WARN) {
            ReadEntry entry;
            const char* name = archive_entry_pathname(header);
            entry.name = name ? name : "";
            std::string bytes;
            char piece[1000];
            la_ssize_t got = 0;
            while ((got = archive_read_data(reader, piece, sizeof piece)) > 0)
                bytes.append(piece, static_cast<std::size_t>(got));
            if (result == ARCHIVE_OK && got == 0 && archive_entry_filetype(header) == AE_IFREG)
                entry.bytes = std::move(bytes);
            if (got < 0)
                entry.missedCrc = MissedCrc(reader);
            entries.push_back(std::move(entry));
        }
    }
    archive_read_free(reader);
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const FuzzFile fuzzFile;
    FILE* file = std::fopen(fuzzFile.path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    std::uint64_t bytesBefore = 0;
    const std::optional<std::vector<ReadEntry>> ours = ReadOurs(fuzzFile.path, data, size, bytesBefore);
    if (!ours)
        return 0;
    const std::vector<ReadEntry> theirs = ReadLibarchives(data, size);
    if (theirs.size() != ours->size())
        return 0;
    for (std::size_t i = 0; i < theirs.size(); ++i) {
        const ReadEntry& our = (*ours)[i];
        const ReadEntry& their = theirs[i];
        // libarchive may take the checksum from elsewhere (a data descriptor it finds after the deflate
        // data); where it takes ours, ours must not hand out bytes that miss it.
        if (our.bytes && their.missedCrc == our.crc)
            std::abort();
        if (!our.bytes && their.bytes &&
            !IsPrescribedRefusal(data, size, bytesBefore, our.central, *their.bytes))
            std::abort(); // an entry that libarchive reads whole, refused without a rule for it
        if (!our.bytes || !their.bytes)
            continue;
        if (*our.bytes != *their.bytes || (our.plainName && our.name != their.name))
            std::abort();
    }
    return 0;
}
