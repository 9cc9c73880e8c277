// Entries read whole in one call are inflated as one buffer; entries read in pieces, and entries whose
// compressed data does not fit the input buffer, stream through zlib. Both must give the same bytes, and a
// damaged entry the same cause, whichever way it is read.
#include "library/zip/ZipArchive.h"
#include "library/zip/ZipException.h"
#include "tests/library/zip/ZipTestTools.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct EntryCase {
    const char* name;
    std::string bytes;
};

// Empty, text, poorly deflating noise as a thumbnail, and noise whose compressed data is larger than the
// one piece that is read at once (a megabyte).
const std::vector<EntryCase>& WholeEntryCases() {
    static const std::vector<EntryCase> entries = {
        {"leer.txt", ""},
        {"index.xml", TextBytes(5000)},
        {"bild.thumb.bmp", NoiseBytes(28000, 3)},
        {"gross.bin", NoiseBytes(1300000, 5)},
    };
    return entries;
}

std::string ReadWholeEntry(CZipArchive& archive, int index) {
    DWORD size = 0;
    if (!archive.GetExtractSize(static_cast<WORD>(index), size))
        throw std::runtime_error("entry cannot be opened");
    std::string bytes(size, '\0');
    if (!archive.ExtractInto(static_cast<WORD>(index), reinterpret_cast<BYTE*>(bytes.data()), size))
        throw std::runtime_error("entry cannot be opened");
    return bytes;
}

class ZipWholeEntryTest : public ::testing::Test {
protected:
    CString PathOf(const char* name) const { return m_folder.Path() + "/" + name; }

    TempFolder m_folder;
};

// Info-ZIP's deflate, our own, and entries stored as they are.
TEST_F(ZipWholeEntryTest, EveryWayOfReadingGivesTheSameBytes) {
    for (const EntryCase& entry : WholeEntryCases())
        WriteBytes(PathOf(entry.name), entry.bytes);
    ASSERT_EQ(RunTool("cd " + Quoted(m_folder.Path()) +
                      " && zip -q -9 tool.zip leer.txt index.xml "
                      "bild.thumb.bmp gross.bin && zip -q -0 stored.zip "
                      "leer.txt index.xml bild.thumb.bmp gross.bin"),
              0);
    {
        CZipArchive ours;
        ASSERT_TRUE(ours.Open(PathOf("ours.zip"), CZipArchive::zipCreate));
        for (const EntryCase& entry : WholeEntryCases())
            ASSERT_TRUE(AddBytes(ours, entry.name, entry.bytes));
        ours.Close();
    }
    for (const char* archiveName : {"tool.zip", "ours.zip", "stored.zip"}) {
        CZipArchive archive;
        ASSERT_TRUE(archive.Open(PathOf(archiveName), CZipArchive::zipOpenReadOnly)) << archiveName;
        for (const EntryCase& entry : WholeEntryCases()) {
            const int index = archive.FindFile(entry.name);
            ASSERT_GE(index, 0) << archiveName << " " << entry.name;
            EXPECT_EQ(ReadWholeEntry(archive, index), entry.bytes) << archiveName << " " << entry.name;
            EXPECT_EQ(Extract(archive, index), entry.bytes) << archiveName << " " << entry.name;
            EXPECT_EQ(ReadInPieces(archive, index), entry.bytes) << archiveName << " " << entry.name;
        }
    }
}

// The deflated data of a thumbnail-sized entry, damaged in place: a wrong checksum, a declared size that
// the data overruns or falls short of, and data cut short. Read whole or in pieces, the cause is the same.
TEST_F(ZipWholeEntryTest, ADamagedEntryGivesTheSameCauseReadWholeOrInPieces) {
    const std::string content = NoiseBytes(28000, 7) + TextBytes(4000);
    const CString path = PathOf("base.zip");
    {
        CZipArchive archive;
        ASSERT_TRUE(archive.Open(path, CZipArchive::zipCreate));
        ASSERT_TRUE(AddBytes(archive, "a", content));
        archive.Close();
    }
    const std::string base = ReadBytes(path);
    // Offsets in the local header (the only one here is at 0) and in the central header.
    const size_t central = base.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    auto put32 = [](std::string& bytes, size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    };
    auto get32 = [](const std::string& bytes, size_t at) {
        uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
        return value;
    };
    auto both = [&](std::string& bytes, size_t local, size_t inCentral, uint32_t value) {
        put32(bytes, local, value);
        put32(bytes, central + inCentral, value);
    };
    const uint32_t compressed = get32(base, 18);
    const struct {
        const char* name;
        size_t local, inCentral;
        uint32_t value;
        int cause;
    } damages[] = {
        {"checksum", 14, 16, 0x12345678, CZipException::CauseChecksumMismatch},
        {"declared one byte short", 22, 24, static_cast<uint32_t>(content.size() - 1),
         CZipException::CauseCorruptArchive},
        {"declared one byte long", 22, 24, static_cast<uint32_t>(content.size() + 1),
         CZipException::CauseCorruptArchive},
        {"data cut short", 18, 20, compressed / 2, CZipException::CauseCorruptArchive},
    };
    for (const auto& damage : damages) {
        std::string bytes = base;
        both(bytes, damage.local, damage.inCentral, damage.value);
        const CString damaged = PathOf("damaged.zip");
        WriteBytes(damaged, bytes);
        for (const bool whole : {true, false}) {
            CZipArchive archive;
            ASSERT_TRUE(archive.Open(damaged, CZipArchive::zipOpenReadOnly));
            int cause = 0;
            try {
                whole ? ReadWholeEntry(archive, 0) : ReadInPieces(archive, 0);
            } catch (CZipException* e) {
                cause = e->m_iCause;
                e->Delete();
            }
            EXPECT_EQ(cause, damage.cause) << damage.name << (whole ? ", whole" : ", in pieces");
            archive.Close();
        }
    }
}

} // namespace
