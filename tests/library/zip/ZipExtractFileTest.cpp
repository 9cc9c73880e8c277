/*
 * Extracts single entries from archives written on the spot into a target folder inside a
 * temporary folder. It checks the written content, the modification time, the read-only and folder
 * attributes, and that names which would leave the target folder are refused. Names can leave
 * through "..", absolute or drive paths, or symbolic links placed inside the target. A sibling
 * folder serves as the outside, so any escape shows up as a file there.
 */
#include "library/zip/ZipArchive.h"
#include "tests/library/zip/ZipTestTools.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An archive with one entry of exactly that name (no drive or slash taken off).
CString ArchiveWithEntry(const CString& folder, const char* name, std::string_view bytes,
                         DWORD attributes = 0x20) {
    const CString path = folder + "/archive.zip";
    CZipArchive archive;
    archive.Open(path, CZipArchive::zipCreate);
    CZipEntryHeader header;
    header.SetFileName(name);
    // The attributes are DOS-style bits: 0x20 is an ordinary file, 0x21 adds read-only, and 0x10
    // marks a folder.
    header.m_externalAttributes = attributes;
    // This time is read back as st_mtime after extraction.
    header.SetTime(1700000000);
    archive.BeginNewEntry(header);
    archive.WriteNewEntry(bytes.data(), static_cast<DWORD>(bytes.size()));
    archive.FinishNewEntry();
    archive.Close();
    return path;
}

class ZipExtractFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_target = m_folder.Path() + "/ziel";
        m_outside = m_folder.Path() + "/outside";
        ASSERT_EQ(mkdir(m_target, 0755), 0);
        ASSERT_EQ(mkdir(m_outside, 0755), 0);
    }

    TempFolder m_folder;
    CString m_target;
    CString m_outside;
};

TEST_F(ZipExtractFileTest, WritesTheEntryBelowTheFolderWithItsTime) {
    const CString path = ArchiveWithEntry(m_folder.Path(), "Fotos/Urlaub/a.xml", TextBytes(3000));
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path, CZipArchive::zipOpenReadOnly));
    EXPECT_FALSE(archive.ExtractFile(0, m_target, 0));
    ASSERT_TRUE(archive.ExtractFile(0, m_target + "/", 1000));
    const CString written = m_target + "/Fotos/Urlaub/a.xml";
    EXPECT_EQ(ReadBytes(written), TextBytes(3000));
    struct stat status {};
    ASSERT_EQ(stat(written, &status), 0);
    EXPECT_EQ(status.st_mtime, 1700000000);
    // Without the read-only bit, the written file stays writable by its owner.
    EXPECT_NE(status.st_mode & S_IWUSR, 0u);
}

TEST_F(ZipExtractFileTest, KeepsReadOnlyAndFolderAttributes) {
    {
        const CString path = ArchiveWithEntry(m_folder.Path(), "schreibgeschützt.txt", "x", 0x21);
        CZipArchive archive;
        ASSERT_TRUE(archive.Open(path, CZipArchive::zipOpenReadOnly));
        ASSERT_TRUE(archive.ExtractFile(0, m_target));
        struct stat status {};
        ASSERT_EQ(stat(m_target + "/schreibgeschützt.txt", &status), 0);
        // The read-only bit 0x21 leaves no write permission for anyone.
        EXPECT_EQ(status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH), 0u);
    }
    const CString path = ArchiveWithEntry(m_folder.Path(), "Ordner/Unterordner", "", 0x10);
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path, CZipArchive::zipOpenReadOnly));
    ASSERT_TRUE(archive.ExtractFile(0, m_target));
    struct stat status {};
    ASSERT_EQ(stat(m_target + "/Ordner/Unterordner", &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
}

TEST_F(ZipExtractFileTest, RefusesNamesThatLeaveTheFolder) {
    // Both links lie inside the target but point into the outside folder, so a path check on the
    // names alone would let them through.
    ASSERT_EQ(symlink(m_outside, m_target + "/link"), 0);
    ASSERT_EQ(symlink(m_outside + "/file.txt", m_target + "/filelink.txt"), 0);
    const std::string names[] = {
        "../outside/dotdot.txt",
        "a/../../outside/dotdot.txt",
        (m_outside + "/absolute.txt").str(),
        "C:/drive.txt",
        "c:drive.txt",
        "..",
        "link/through-link.txt",
        // Folders that do not exist yet behind the link: none may be made outside.
        "link/neu/tief.txt",
        "link/neuer Ordner/",
        "filelink.txt",
        "a/b/../../../outside/deep.txt",
    };
    for (const std::string& name : names) {
        // Each name gets its own archive at the same path, replacing the one before.
        const CString path = ArchiveWithEntry(m_folder.Path(), name.c_str(), "böse");
        CZipArchive archive;
        ASSERT_TRUE(archive.Open(path, CZipArchive::zipOpenReadOnly));
        EXPECT_FALSE(archive.ExtractFile(0, m_target)) << name;
    }
    // No refused name may leave anything outside, not even an empty folder.
    EXPECT_EQ(FolderNames(m_outside), std::vector<CString>{});
    // The target holds only the two links the test made itself.
    EXPECT_EQ(FolderNames(m_target), (std::vector<CString>{"filelink.txt", "link"}));
}

} // namespace
