/*
 * Tests path helpers for libraries whose stored paths follow Windows habits: backslash conversion,
 * and matching each path component against the disk without regard to case. They also cover file
 * identity, the eight-bit byte forms a UTF-8 path may have been stored in, and folder creation
 * that reuses existing folders of another case. The fixture builds a small tree with mixed-case
 * names and one folder holding two names that differ only in case.
 */
#include "platform/base/Path.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Each backslash, doubled ones included, becomes one slash and nothing else changes. A null
// pointer gives an empty string.
TEST(PathTest, BackslashesBecomeSlashes) {
    struct Case {
        const char* stored;
        const char* expected;
    };
    for (const Case& c :
         {Case{"\\album1.zip", "/album1.zip"}, Case{"Daten\\Fotos\\Urlaub.jpg", "Daten/Fotos/Urlaub.jpg"},
          Case{"\\\\server\\HP LaserJet", "//server/HP LaserJet"}, Case{"a/b", "a/b"}, Case{"", ""}}) {
        EXPECT_EQ(BackslashesToSlashes(c.stored), c.expected) << c.stored;
    }
    EXPECT_EQ(BackslashesToSlashes(nullptr), "");
}

// A library folder made on Windows: stored paths name its files in other cases.
class ResolvePathCaseTest : public testing::Test {
protected:
    // Builds Library/Albums/Album1.zip, a non-ASCII name in Fotos, and Dup holding both a.txt and
    // A.txt under a temporary root.
    void SetUp() override {
        for (const char* folder : {"/Library", "/Library/Albums", "/Fotos", "/Dup"}) {
            std::filesystem::create_directory((m_root.Path() + folder).str());
        }
        for (const char* file :
             {"/Library/Albums/Album1.zip", "/Fotos/Urlaub Ä.jpg", "/Dup/a.txt", "/Dup/A.txt"}) {
            std::ofstream((m_root.Path() + file).GetString()) << "x";
        }
    }
    // Prefixes the fixture's root, so cases can be written as paths from it.
    CString Resolve(const char* relative) { return ResolvePathCase(m_root.Path() + relative); }

    TempFolder m_root;
};

// A reader finds every component in any case; a writer (ResolveFolderCase) the folders only, and keeps
// the file's name as written.
TEST_F(ResolvePathCaseTest, ResolvesEachComponentIgnoringCase) {
    struct Case {
        const char* name;
        const char* path;
        const char* resolved;
        const char* written;
    };
    // Each case gives the input, the fully resolved form and the folders-only form. After the
    // first component that does not exist, the rest stays as written. "." and ".." stay as
    // components and their neighbours are still matched. Doubled slashes collapse, while a
    // trailing slash stays. An exact name beats other cases; otherwise the bytewise first match
    // wins, so "A.TXT" in Dup gives "A.txt", since 'A' sorts before 'a'.
    const Case cases[] = {
        {"ExactPathUnchanged", "/Library/Albums/Album1.zip", "/Library/Albums/Album1.zip",
         "/Library/Albums/Album1.zip"},
        {"EveryComponentInOtherCase", "/LIBRARY/albums/album1.ZIP", "/Library/Albums/Album1.zip",
         "/Library/Albums/album1.ZIP"},
        {"UmlautsFoldToo", "/fotos/URLAUB ä.JPG", "/Fotos/Urlaub Ä.jpg", "/Fotos/URLAUB ä.JPG"},
        {"NewFileLandsInExistingFolder", "/library/albums/album2.zip", "/Library/Albums/album2.zip",
         "/Library/Albums/album2.zip"},
        {"MissingFolderKeepsTheRestAsWritten", "/library/Neu/Album1.zip", "/Library/Neu/Album1.zip",
         "/Library/Neu/Album1.zip"},
        {"DotComponentsStay", "/library/./albums/../ALBUMS/album1.zip",
         "/Library/./Albums/../Albums/Album1.zip", "/Library/./Albums/../Albums/album1.zip"},
        {"TrailingSlashKept", "/library/", "/Library/", "/Library/"},
        {"DoubledSlashesCollapse", "//library//albums", "/Library/Albums", "/Library/albums"},
        {"ExactNameWinsOverOtherCases", "/Dup/a.txt", "/Dup/a.txt", "/Dup/a.txt"},
        {"ByteWiseFirstOfSeveralCases", "/dup/A.TXT", "/Dup/A.txt", "/Dup/A.TXT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resolve(c.path), m_root.Path() + c.resolved) << c.name;
        EXPECT_EQ(ResolveFolderCase(m_root.Path() + c.path), m_root.Path() + c.written) << c.name;
    }
    // An empty path stays empty in both forms.
    EXPECT_EQ(ResolvePathCase(""), "");
    EXPECT_EQ(ResolveFolderCase(""), "");
}

// Names that differ only in case are two files; another name finds one file only where the file of that
// exact name does not exist.
TEST_F(ResolvePathCaseTest, SameFileOnlyForOnePathOrOneFileOnDisk) {
    // A hard link gives a second name for the same file on disk.
    std::filesystem::create_hard_link((m_root.Path() + "/Fotos/Urlaub Ä.jpg").str(),
                                      (m_root.Path() + "/Fotos/verknüpft.jpg").str());
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        bool same;
    };
    // Existing paths count as the same when they reach one file, by any case or by a link. A case
    // variant that names an existing sibling stays apart, as a.txt and A.txt do. Missing paths
    // match only when written identically.
    const Case cases[] = {
        {"OnePath", "/Dup/a.txt", "/Dup/a.txt", true},
        {"NamesDifferingInCaseOnly", "/Dup/a.txt", "/Dup/A.txt", false},
        {"WindowsFormOfAFileOfNoOtherCase", "/Library/Albums/Album1.zip", "/LIBRARY/ALBUMS/album1.zip", true},
        {"HardLink", "/Fotos/Urlaub Ä.jpg", "/Fotos/verknüpft.jpg", true},
        {"TwoMissingPaths", "/Dup/weg.txt", "/Dup/WEG.txt", false},
        {"OneMissingPathTwice", "/Dup/weg.txt", "/Dup/weg.txt", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSameFile(m_root.Path() + c.first, m_root.Path() + c.second), c.same) << c.name;
    }
    // A missing path and an empty path have no identity.
    EXPECT_FALSE(GetFileIdentity(m_root.Path() + "/Dup/weg.txt"));
    EXPECT_FALSE(GetFileIdentity(""));
}

TEST(PathTest, StoredEightBitFormsGiveTheBytesAPathWasStoredIn) {
    struct Case {
        const char* name;
        const char* read;
        const char* charset;
        std::vector<CString> forms;
    };
    // Each case gives a path as read, the document's charset and the expected byte forms. The list
    // is empty for plain ASCII or for characters no eight-bit form holds, and it has two entries
    // when the forms differ. A UTF-8 or unknown charset gives the Windows-1252 form alone.
    const Case cases[] = {
        {"Latin2AndWindows1252Agree", "/M\xC3\xBCll/orange.jpg", "ISO-8859-2", {"/M\xFCll/orange.jpg"}},
        // "ł" has a Latin-2 form only; "ã" a Windows-1252 one only (written as a character reference).
        {"Latin2Only",
         "/\xC5\x82\xC3\xB3"
         "d\xC5\xBA",
         "ISO-8859-2",
         {"/\xB3\xF3"
          "d\xBC"}},
        {"Windows1252Only", "/S\xC3\xA3o Paulo", "ISO-8859-2", {"/S\xE3o Paulo"}},
        {"Windows1252OfAWholePathWithUtf8Parts",
         "/j\xC3\x83\xC2\xBCrgen/M\xC3\xBCll",
         "ISO-8859-2",
         {"/j\xC3\xBCrgen/M\xFCll"}},
        {"TheyDiffer", "/\xC5\xA0\xC3\xA9", "ISO-8859-2", {"/\xA9\xE9", "/\x8A\xE9"}},
        {"AsciiHasNone", "/Bilder/a.jpg", "ISO-8859-2", {}},
        {"Utf8DocumentGivesWindows1252", "/M\xC3\xBCll", "UTF-8", {"/M\xFCll"}},
        {"UnknownCharsetGivesWindows1252", "/M\xC3\xBCll", "X-KEIN", {"/M\xFCll"}},
        {"NoFormForChinese", "/\xE4\xB8\xAD", "ISO-8859-2", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredEightBitForms(c.read, c.charset), c.forms) << c.name;
    }
}

TEST_F(ResolvePathCaseTest, ResolvesRelativePathsFromTheWorkingFolder) {
    const auto previous = std::filesystem::current_path();
    // Relative paths are resolved against the working folder and come back relative; the previous
    // folder is restored at the end.
    std::filesystem::current_path(m_root.Path().str());
    EXPECT_EQ(ResolvePathCase("library/ALBUMS/album1.zip"), "Library/Albums/Album1.zip");
    EXPECT_EQ(ResolvePathCase("fotos"), "Fotos");
    EXPECT_EQ(ResolveFolderCase("library/ALBUMS/album1.ZIP"), "Library/Albums/album1.ZIP");
    // A single relative component is the file name itself, so the folders-only form leaves it as
    // written.
    EXPECT_EQ(ResolveFolderCase("fotos"), "fotos") << "a bare name is a name in the working folder";
    std::filesystem::current_path(previous);
}

} // namespace

namespace {

TEST_F(ResolvePathCaseTest, MakeFolderPathCreatesMissingFoldersInTheCaseThatExists) {
    // The missing folders are made inside the existing Library, not in a new "library" folder
    // beside it.
    EXPECT_TRUE(MakeFolderPath(m_root.Path() + "/library/Neu/Tiefer"));
    EXPECT_TRUE(std::filesystem::is_directory((m_root.Path() + "/Library/Neu/Tiefer").str()))
        << "the existing folder of another case is used";
    EXPECT_FALSE(std::filesystem::exists((m_root.Path() + "/library").str()));
    EXPECT_TRUE(MakeFolderPath(m_root.Path() + "/Fotos")) << "an existing folder is fine";
    // Creation fails when a component is a file, and for an empty path.
    EXPECT_FALSE(MakeFolderPath(m_root.Path() + "/Fotos/Urlaub Ä.jpg/x")) << "a file is in the way";
    EXPECT_FALSE(MakeFolderPath(""));
}

} // namespace
