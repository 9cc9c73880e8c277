// Hostile archives: each entry gives one answer whether it is extracted whole or read in pieces, the
// answer other tools give: deflate data that only a lenient inflater takes is damaged, encrypted entries
// are refused as such, names are those that other tools read, and a declared size that the data cannot
// have is refused before anything is allocated for it.
#include "library/zip/ZipArchive.h"
#include "library/zip/ZipException.h"
#include "tests/library/zip/ZipTestTools.h"
#include "tests/support/TempFolder.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string FromBase64(const char* text) {
    return QByteArray::fromBase64(QByteArray(text)).toStdString();
}

void Append16(std::string& bytes, unsigned value) {
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}
void Append32(std::string& bytes, unsigned long value) {
    Append16(bytes, value & 0xFFFF);
    Append16(bytes, (value >> 16) & 0xFFFF);
}

// One entry as it lies in the archive, written field by field (APPNOTE.TXT 4.3.7, 4.3.12).
struct RawEntry {
    std::string name;
    std::string data; // stored or deflated, as the method says
    unsigned method = 0;
    unsigned long crc = 0;
    unsigned long size = 0; // declared uncompressed
    std::string localExtra;
    std::string centralExtra;
};

std::string RawArchive(const std::vector<RawEntry>& entries) {
    std::string archive, directory;
    for (const RawEntry& entry : entries) {
        const auto offset = static_cast<unsigned long>(archive.size());
        const auto fields = [&](std::string& out) {
            Append16(out, 0); // flags
            Append16(out, entry.method);
            Append32(out, 0); // time and date
            Append32(out, entry.crc);
            Append32(out, entry.data.size());
            Append32(out, entry.size);
            Append16(out, static_cast<unsigned>(entry.name.size()));
        };
        Append32(archive, 0x04034B50);
        Append16(archive, 20);
        fields(archive);
        Append16(archive, static_cast<unsigned>(entry.localExtra.size()));
        archive += entry.name + entry.localExtra + entry.data;
        Append32(directory, 0x02014B50);
        Append32(directory, 20 | 20 << 16); // made by, needed
        fields(directory);
        Append16(directory, static_cast<unsigned>(entry.centralExtra.size()));
        Append32(directory, 0); // comment length, disk
        Append16(directory, 0);
        Append32(directory, 0x20);
        Append32(directory, offset);
        directory += entry.name + entry.centralExtra;
    }
    const auto directoryOffset = static_cast<unsigned long>(archive.size());
    archive += directory;
    Append32(archive, 0x06054B50);
    Append32(archive, 0);
    Append16(archive, static_cast<unsigned>(entries.size()));
    Append16(archive, static_cast<unsigned>(entries.size()));
    Append32(archive, directory.size());
    Append32(archive, directoryOffset);
    Append16(archive, 0);
    return archive;
}

RawEntry StoredEntry(const std::string& name, const std::string& content) {
    return {name, content, 0, CrcOf(content), content.size(), {}, {}};
}

// The stored entry a.txt, with a Unicode path block that names it index.xml.
RawEntry RenamedEntry(bool inLocalHeader, bool inCentralHeader) {
    RawEntry entry = StoredEntry("a.txt", "a");
    const std::string rename = UnicodePathField("index.xml", CrcOf("a.txt"));
    if (inLocalHeader)
        entry.localExtra = rename;
    if (inCentralHeader)
        entry.centralExtra = rename;
    return entry;
}

// What reading an entry gave: its bytes, or the cause it was refused with.
struct Answer {
    int cause = 0;
    std::string bytes;
    bool operator==(const Answer&) const = default;
};

void PrintTo(const Answer& answer, std::ostream* out) {
    *out << "cause " << answer.cause << ", " << answer.bytes.size() << " bytes";
}

Answer Answered(const std::function<std::string()>& read) {
    try {
        return {0, read()};
    } catch (CZipException* e) {
        const int cause = e->m_iCause;
        e->Delete();
        return {cause, {}};
    }
}

Answer ReadWholeAnswer(CZipArchive& archive, int index) {
    return Answered([&] { return Extract(archive, index); });
}

Answer ReadInSmallPieces(CZipArchive& archive, int index) {
    return Answered([&] { return ReadInPieces(archive, index, 7); });
}

struct HostileCase {
    const char* name;
    std::function<std::string()> archive;
    std::vector<std::string> names; // of the entries, as the program lists them
    Answer answer;                  // of every entry
};

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("e" + std::to_string(i));
    return names;
}

const std::vector<HostileCase>& Cases() {
    static const std::vector<HostileCase> cases = {
        // Its CRC matches what libdeflate makes of data that zlib and every other tool call damaged
        // ("invalid literal/length code").
        {"DeflateDataOnlyALenientInflaterTakes",
         [] {
             return FromBase64(
                 "UEsDBBQAAAAIAAAAIVBfQgyjJAAAAGAEAAAJAAAAaW5kZXgueG1ss0nMSSrNtbMpSExPVcizVTJU0rez0Y"
                 "cKjsuNyo3KjcpRIAcAUEsBAhQAFAAAAAgAAAAhUF9CDKMkAAAAYAQAAAkAAAAAAAAAAAAgAAAAAAAAAGlu"
                 "ZGV4LnhtbFBLBQYAAAAAAQABADcAAABLAAAAAAA=");
         },
         {"index.xml"},
         {CZipException::CauseDataError, {}}},
        // Flag bit 0 in both headers.
        {"EncryptedEntry",
         [] {
             return FromBase64(
                 "UEsDBBQAAQAIAAAAIVAxOwK6FAAAABcAAAAJAAAAaW5kZXgueG1ss0nMSSrNtbMpSExP1bez0YdwuQBQSw"
                 "ECFAAUAAEACAAAACFQMTsCuhQAAAAXAAAACQAAAAAAAAAAACAAAAAAAAAAaW5kZXgueG1sUEsFBgAAAAAB"
                 "AAEANwAAADsAAAAAAA==");
         },
         {"index.xml"},
         {CZipException::CauseEncrypted, {}}},
        // Encrypted, and declaring 7 MB from 20 bytes: the sizes are told first, whichever way it is read.
        {"EncryptedEntryDeclaringASizeItsDataCannotHave",
         [] {
             return FromBase64(
                 "UEsDBBQAAQAIAAAAIVAxOwK6FAAAABcAAAAJAAAAaW5kZXgueG1ss0nMSSrNtbMpSExP1bez0YdwuQBQSw"
                 "ECFAAUAAEACAAAACFQMTsCuhQAAAAXAG4ACQAAAAAAAAAAACAAAAAAAAAAaW5kZXgueG1sUEsFBgAAAAAB"
                 "AAEANwAAADsAAAAAAA==");
         },
         {"index.xml"},
         {CZipException::CauseCorruptArchive, {}}},
        // The local header names evilx.xml, the central directory index.xml.
        {"LocalNameDiffersFromCentralName",
         [] {
             return FromBase64(
                 "UEsDBBQAAAAIAAAAIVAxOwK6FAAAABcAAAAJAAAAZXZpbHgueG1ss0nMSSrNtbMpSExP1bez0YdwuQBQSw"
                 "ECFAAUAAAACAAAACFQMTsCuhQAAAAXAAAACQAAAAAAAAAAACAAAAAAAAAAaW5kZXgueG1sUEsFBgAAAAAB"
                 "AAEANwAAADsAAAAAAA==");
         },
         {"index.xml"},
         {CZipException::CauseCorruptArchive, {}}},
        {"UnicodeNameInTheCentralHeaderAlone",
         [] { return RawArchive({RenamedEntry(false, true)}); },
         {"a.txt"},
         {0, "a"}},
        {"UnicodeNameInTheLocalHeaderAlone",
         [] { return RawArchive({RenamedEntry(true, false)}); },
         {"a.txt"},
         {0, "a"}},
        {"UnicodeNameInBothHeaders",
         [] { return RawArchive({RenamedEntry(true, true)}); },
         {"index.xml"},
         {0, "a"}},
        // One deflated byte each cannot give 256 MiB.
        {"DeclaredSizesTheDataCannotHave",
         [] {
             std::vector<RawEntry> entries;
             for (const std::string& name : Numbered(200))
                 entries.push_back({name, "x", 8, 0, 256u << 20, {}, {}});
             return RawArchive(entries);
         },
         Numbered(200),
         {CZipException::CauseCorruptArchive, {}}},
    };
    return cases;
}

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

class ZipHostileTest : public ::testing::TestWithParam<HostileCase> {
protected:
    TempFolder m_folder;
};

TEST_P(ZipHostileTest, EveryEntryGivesOneAnswerWholeOrInPieces) {
    const HostileCase& c = GetParam();
    const CString path = m_folder.Path() + "/hostile.zip";
    WriteBytes(path, c.archive());
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path, CZipArchive::zipOpenReadOnly));
    EXPECT_EQ(EntryNames(archive), c.names);
    for (int i = 0; i < archive.GetEntryCount(); ++i) {
        EXPECT_EQ(ReadWholeAnswer(archive, i), c.answer) << i;
        EXPECT_EQ(ReadInSmallPieces(archive, i), c.answer) << i;
    }
    archive.Close();
}

INSTANTIATE_TEST_SUITE_P(Archives, ZipHostileTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// What the user reads when an encrypted entry is refused.
TEST(ZipHostileMessageTest, AnEncryptedEntryIsRefusedInGerman) {
    char message[512];
    ASSERT_TRUE(CZipException(CZipException::CauseEncrypted, "/alben/a.zip")
                    .GetErrorMessage(message, sizeof message));
    EXPECT_STREQ(
        message,
        "Eine Datei im Zip-Archiv „/alben/a.zip“ ist verschlüsselt; verschlüsselte Dateien werden nicht "
        "gelesen.");
}

} // namespace
