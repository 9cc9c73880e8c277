/*
 * Builds a small two-entry archive, then damages a copy of its bytes in one place per case and
 * checks which cause CZipException reports and when. Each case patches the bytes through the ZIP
 * record signatures and fixed field offsets, then runs one of three phases: opening, extracting
 * the stored entry, or extracting the deflated entry. Afterwards the test checks that the
 * undamaged entry still reads and that the file on disk was not changed by reading. A separate
 * test confirms that the undamaged base archive reads, so every failure comes from the damage
 * alone.
 */
#include "library/zip/ZipArchive.h"
#include "library/zip/ZipException.h"
#include "tests/library/zip/ZipTestTools.h"
#include "tests/support/TempFolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const std::string kStored = "gespeicherte Daten";
const char kStoredName[] = "stored.txt";

// Two entries: stored.txt (method 0) at offset 0 and deflated.txt (method 8) after it.
std::string MakeBaseArchive(const CString& folder) {
    const CString path = folder + "/base.zip";
    CZipArchive archive;
    archive.Open(path, CZipArchive::zipCreate);
    CZipEntryHeader stored;
    stored.SetFileName(kStoredName);
    stored.m_method = CZipEntryHeader::kMethodStored;
    archive.BeginNewEntry(stored);
    archive.WriteNewEntry(kStored.data(), static_cast<DWORD>(kStored.size()));
    archive.FinishNewEntry();
    AddBytes(archive, "deflated.txt", TextBytes(5000));
    archive.Close();
    return ReadBytes(path);
}

// Returns the position of the given match of the signature, counting from 0, so occurrence 1 skips
// the first match and gives the second.
size_t Find(const std::string& bytes, std::string_view signature, int occurrence) {
    size_t at = bytes.find(signature);
    while (occurrence-- > 0)
        at = bytes.find(signature, at + 1);
    return at;
}

size_t Local(const std::string& bytes, int entry) {
    // The local file header signature; the entry number counts headers in file order, so entry 0
    // is stored.txt and entry 1 is deflated.txt.
    return Find(bytes, "PK\x03\x04", entry);
}
size_t Central(const std::string& bytes, int entry) {
    // The central directory header signature, counted the same way as Local.
    return Find(bytes, "PK\x01\x02", entry);
}
size_t End(const std::string& bytes) {
    // Searches from the back, because the end of central directory record is the last record in
    // the file.
    return bytes.rfind("PK\x05\x06");
}

// Fields are written little-endian, as the ZIP format stores them.
void Put16(std::string& bytes, size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}
void Put32(std::string& bytes, size_t at, unsigned value) {
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}
unsigned Get32(const std::string& bytes, size_t at) {
    // The top byte is widened to unsigned before the shift by 24, so a byte of 0x80 or more does
    // not shift into the sign bit of int.
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8 |
           static_cast<unsigned char>(bytes[at + 2]) << 16 |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// The same 32-bit field (offset in the local header, offset in the central header) of one entry in both.
void PutBoth32(std::string& bytes, int entry, size_t localField, size_t centralField, unsigned value) {
    // Writing the same value into both headers keeps them in agreement, so the reader must notice
    // the bad value itself rather than a difference between the headers.
    Put32(bytes, Local(bytes, entry) + localField, value);
    Put32(bytes, Central(bytes, entry) + centralField, value);
}
// These are the standard ZIP field offsets: CRC-32, compressed size and uncompressed size come 2
// bytes later in the central header than in the local one.
constexpr size_t kLocalCrc = 14, kLocalCompressed = 18, kLocalUncompressed = 22;
constexpr size_t kCentralCrc = 16, kCentralCompressed = 20, kCentralUncompressed = 24;

enum class Phase { Open, ExtractStored, ExtractDeflated };

struct DamageCase {
    const char* name;
    std::function<void(std::string&)> damage;
    Phase phase;
    int cause;
};

// Each case names what it breaks: end record fields (+4 disk number, +6 directory disk, +12
// directory size, +16 directory offset), local fields (+8 method, +26 name length) or central
// fields (+10 method). Local + 30 is the first byte after the fixed local header. For stored.txt,
// 10 more bytes for the name reach its data. Sizes 4999 and 5001 miss the 5000 bytes of TextBytes
// by one, and 19 misses the 18 bytes of kStored by one.
const DamageCase kDamageCases[] = {
    {"NoEndRecord", [](std::string& b) { b.resize(End(b)); }, Phase::Open,
     CZipException::CauseCorruptArchive},
    {"EndRecordCutShort", [](std::string& b) { b.resize(b.size() - 10); }, Phase::Open,
     CZipException::CauseCorruptArchive},
    {"CentralSignatureWrong", [](std::string& b) { b[Central(b, 1) + 3] = 9; }, Phase::Open,
     CZipException::CauseCorruptArchive},
    {"DirectoryBeyondTheEndRecord", [](std::string& b) { Put32(b, End(b) + 16, 0x00100000); }, Phase::Open,
     CZipException::CauseCorruptArchive},
    {"EntriesWithoutDirectory", [](std::string& b) { Put32(b, End(b) + 12, 0); }, Phase::Open,
     CZipException::CauseCorruptArchive},
    {"Zip64Locator",
     [](std::string& b) { b.insert(End(b), std::string("PK\x06\x07", 4) + std::string(16, '\0')); },
     Phase::Open, CZipException::CauseCorruptArchive},
    {"Zip64Sizes", [](std::string& b) { Put32(b, Central(b, 1) + kCentralUncompressed, 0xFFFFFFFF); },
     Phase::Open, CZipException::CauseCorruptArchive},
    {"AnotherVolume", [](std::string& b) { Put16(b, End(b) + 4, 1); }, Phase::Open,
     CZipException::CauseNoVolumeCallback},
    {"DirectoryOnAnotherVolume", [](std::string& b) { Put16(b, End(b) + 6, 1); }, Phase::Open,
     CZipException::CauseNoVolumeCallback},
    {"WrongCrcOfStoredData", [](std::string& b) { b[Local(b, 0) + 30 + 10] ^= 1; }, Phase::ExtractStored,
     CZipException::CauseChecksumMismatch},
    {"WrongCrcInBothHeaders", [](std::string& b) { PutBoth32(b, 1, kLocalCrc, kCentralCrc, 0x12345678); },
     Phase::ExtractDeflated, CZipException::CauseChecksumMismatch},
    {"LocalMethodDiffers", [](std::string& b) { Put16(b, Local(b, 1) + 8, 0); }, Phase::ExtractDeflated,
     CZipException::CauseCorruptArchive},
    {"LocalNameLengthDiffers", [](std::string& b) { Put16(b, Local(b, 1) + 26, 11); }, Phase::ExtractDeflated,
     CZipException::CauseCorruptArchive},
    {"LocalCrcDiffers", [](std::string& b) { Put32(b, Local(b, 1) + kLocalCrc, 1); }, Phase::ExtractDeflated,
     CZipException::CauseCorruptArchive},
    {"LocalSizeDiffers", [](std::string& b) { Put32(b, Local(b, 1) + kLocalCompressed, 1); },
     Phase::ExtractDeflated, CZipException::CauseCorruptArchive},
    {"LocalSignatureWrong", [](std::string& b) { b[Local(b, 1) + 3] = 5; }, Phase::ExtractDeflated,
     CZipException::CauseCorruptArchive},
    {"UnknownMethod",
     [](std::string& b) {
         // The method is changed in both headers so that they still agree, and only the unknown
         // method number itself can cause the refusal.
         Put16(b, Local(b, 1) + 8, 12);
         Put16(b, Central(b, 1) + 10, 12);
     },
     Phase::ExtractDeflated, CZipException::CauseCorruptArchive},
    {"EntryBeyondTheFile",
     [](std::string& b) { PutBoth32(b, 1, kLocalCompressed, kCentralCompressed, 0x7FFFFFFF); },
     Phase::ExtractDeflated, CZipException::CauseCorruptArchive},
    {"DeflateDataCutShort",
     [](std::string& b) {
         // Halving the real compressed size cuts the data short: a declared size of 200 would
         // become 100.
         const unsigned size = Get32(b, Central(b, 1) + kCentralCompressed);
         PutBoth32(b, 1, kLocalCompressed, kCentralCompressed, size / 2);
     },
     Phase::ExtractDeflated, CZipException::CauseCorruptArchive},
    {"InflatesToMoreThanDeclared",
     [](std::string& b) { PutBoth32(b, 1, kLocalUncompressed, kCentralUncompressed, 4999); },
     Phase::ExtractDeflated, CZipException::CauseCorruptArchive},
    {"InflatesToLessThanDeclared",
     [](std::string& b) { PutBoth32(b, 1, kLocalUncompressed, kCentralUncompressed, 5001); },
     Phase::ExtractDeflated, CZipException::CauseCorruptArchive},
    {"StoredShorterThanDeclared",
     [](std::string& b) { PutBoth32(b, 0, kLocalUncompressed, kCentralUncompressed, 19); },
     Phase::ExtractStored, CZipException::CauseCorruptArchive},
    {"DeclaredSizeAboveTheLimit",
     [](std::string& b) { PutBoth32(b, 1, kLocalUncompressed, kCentralUncompressed, 300u << 20); },
     Phase::ExtractDeflated, CZipException::CauseCorruptArchive},
    {"DamagedDeflateData",
     [](std::string& b) { b[Local(b, 1) + 30 + 12] = static_cast<char>(0xFF); }, // reserved block type
     Phase::ExtractDeflated, CZipException::CauseDataError},
};

// Lets GoogleTest print a case by its name in failure messages.
void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

class ZipDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    TempFolder m_folder;
};

TEST_P(ZipDamageTest, RaisesItsCause) {
    const DamageCase& c = GetParam();
    std::string bytes = MakeBaseArchive(m_folder.Path());
    c.damage(bytes);
    const CString path = m_folder.Path() + "/damaged.zip";
    WriteBytes(path, bytes);

    CZipArchive archive;
    int cause = 0;
    try {
        ASSERT_TRUE(archive.Open(path, CZipArchive::zipOpenReadOnly));
        ASSERT_NE(c.phase, Phase::Open) << "opened";
        // Entry 0 is the stored entry and entry 1 the deflated one, as MakeBaseArchive writes
        // them.
        Extract(archive, c.phase == Phase::ExtractStored ? 0 : 1);
    } catch (CZipException* e) {
        cause = e->m_iCause;
        EXPECT_EQ(e->m_strFileName, path);
        e->Delete();
    }
    // If nothing is thrown, cause stays 0, which matches no case, so a damage that goes unnoticed
    // fails here.
    EXPECT_EQ(cause, c.cause);
    // A failed extraction leaves the archive usable: the other entry still reads.
    if (c.phase == Phase::ExtractDeflated) {
        // Only the extraction phase has a successfully opened archive whose entry 0 is undamaged.
        EXPECT_EQ(Extract(archive, 0), kStored);
    }
    archive.Close();
    // Reading must leave the damaged file byte for byte as it was written.
    EXPECT_EQ(ReadBytes(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Archives, ZipDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ZipDamageBaseTest, TheUndamagedArchiveReads) {
    TempFolder folder;
    const CString path = folder.Path() + "/base.zip";
    WriteBytes(path, MakeBaseArchive(folder.Path()));
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path, CZipArchive::zipOpenReadOnly));
    EXPECT_EQ(Extract(archive, 0), kStored);
    EXPECT_EQ(Extract(archive, 1), TextBytes(5000));
}

} // namespace
