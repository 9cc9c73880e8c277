// Every writer of the layer creates or replaces the file of the name it is given: a folder may be
// found in another letter case (a stored path from Windows), a file name never is, so that a new name
// beside a file of the user's that differs only in case never replaces that file.
#include "platform/base/AtomicFileWriter.h"
#include "platform/base/File.h"
#include "platform/base/FileApi.h"
#include "platform/base/Path.h"
#include "tests/platform/base/FileFixtures.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct Writer {
    const char* name;
    // Puts "new" at path; false when the writer refuses.
    std::function<bool(const CString& path, const CString& source)> write;
    // Whether the writer replaces a file that is there (a rename refuses to).
    bool replaces;
};

bool WriteThroughCreateFile(const CString& path) {
    const HANDLE file =
        CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL wrote = WriteFile(file, "new", 3, &written, nullptr);
    CloseHandle(file);
    return wrote && written == 3;
}

bool WriteThroughCFile(const CString& path) {
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite))
        return false;
    file.Write("new", 3);
    return true;
}

const Writer kWriters[] = {
    {"AtomicFileWriter",
     [](const CString& path, const CString&) { return WriteFileAtomically(path, "new", 3) != FALSE; }, true},
    {"CFileCreate", [](const CString& path, const CString&) { return WriteThroughCFile(path); }, true},
    {"CreateFileAlways", [](const CString& path, const CString&) { return WriteThroughCreateFile(path); },
     true},
    {"CopyFile",
     [](const CString& path, const CString& source) { return CopyFile(source, path, FALSE) != FALSE; }, true},
    {"MoveFile", [](const CString& path, const CString& source) { return MoveFile(source, path) != FALSE; },
     false},
};

struct WriterNameCase {
    const char* name;
    // Files with "old" in them before the write; the folder "Bilder" always exists.
    std::vector<const char*> before;
    // The path written, below the test's folder; resolved as a caller resolves a stored path when asked.
    const char* written;
    bool resolvedByCaller;
    // The file that holds "new" afterwards, when the writer replaces or the name is free.
    const char* holdsNew;
    std::vector<CString> namesAfter;
};

const WriterNameCase kCases[] = {
    {"ExactNameIsReplaced",
     {"Bilder/Seite.htm"},
     "Bilder/Seite.htm",
     false,
     "Bilder/Seite.htm",
     {"Seite.htm"}},
    {"NameOfAnotherCaseMakesItsOwnFile",
     {"Bilder/Seite.htm"},
     "Bilder/seite.htm",
     false,
     "Bilder/seite.htm",
     {"Seite.htm", "seite.htm"}},
    {"FolderOfAnotherCaseIsUsed",
     {"Bilder/Bild1.jpg"},
     "BILDER/bild1.jpg",
     false,
     "Bilder/bild1.jpg",
     {"Bild1.jpg", "bild1.jpg"}},
    {"StoredPathResolvedByTheCallerIsReplaced",
     {"Bilder/Bild1.jpg"},
     "BILDER/BILD1.JPG",
     true,
     "Bilder/Bild1.jpg",
     {"Bild1.jpg"}},
};

TEST(WriterNameCaseTest, WritersKeepTheNameAndFindFoldersInAnyCase) {
    for (const Writer& writer : kWriters) {
        for (const WriterNameCase& c : kCases) {
            SCOPED_TRACE(std::string(writer.name) + " " + c.name);
            TempFolder folder;
            std::filesystem::create_directory((folder.Path() + "/Bilder").str());
            std::filesystem::create_directory((folder.Path() + "/Quelle").str());
            for (const char* file : c.before)
                WriteBytes(InFolder(folder, file), "old");
            const CString source = WriteBytes(InFolder(folder, "Quelle/neu"), "new").c_str();
            const CString asWritten = folder.Path() + "/" + c.written;
            const CString path = c.resolvedByCaller ? ResolvePathCase(asWritten) : asWritten;
            const bool existed = std::filesystem::exists(ResolveFolderCase(path).str());

            const bool wrote = writer.write(path, source);

            if (existed && !writer.replaces) {
                EXPECT_FALSE(wrote);
                EXPECT_EQ(ReadBytes(InFolder(folder, c.holdsNew)), "old");
                continue;
            }
            EXPECT_TRUE(wrote);
            EXPECT_EQ(ReadBytes(InFolder(folder, c.holdsNew)), "new");
            std::vector<CString> names;
            for (const auto& entry : std::filesystem::directory_iterator((folder.Path() + "/Bilder").str()))
                names.emplace_back(entry.path().filename().c_str());
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, c.namesAfter);
            for (const char* file : c.before)
                if (CString(file) != c.holdsNew)
                    EXPECT_EQ(ReadBytes(InFolder(folder, file)), "old") << file;
        }
    }
}

// Deleting takes the file of the name given, in a folder found in any case; a file whose name differs only
// in case is the user's other file and stays.
TEST(WriterNameCaseTest, DeletingTakesOnlyTheFileOfTheExactName) {
    struct Deletion {
        const char* path;
        bool deletes;
    };
    const Deletion deletions[] = {
        {"Bilder/Seite.htm", true}, {"BILDER/Seite.htm", true}, {"Bilder/seite.htm", false}};
    const std::pair<const char*, std::function<bool(const CString&)>> deleters[] = {
        {"DeleteFile", [](const CString& path) { return DeleteFile(path) != FALSE; }},
        {"CFile::Remove",
         [](const CString& path) {
             try {
                 CFile::Remove(path);
                 return true;
             } catch (CFileException* e) {
                 e->Delete();
                 return false;
             }
         }},
    };
    for (const auto& [name, remove] : deleters) {
        for (const Deletion& d : deletions) {
            SCOPED_TRACE(std::string(name) + " " + d.path);
            TempFolder folder;
            std::filesystem::create_directory((folder.Path() + "/Bilder").str());
            WriteBytes(InFolder(folder, "Bilder/Seite.htm"), "old");

            EXPECT_EQ(remove(folder.Path() + "/" + d.path), d.deletes);
            EXPECT_EQ(std::filesystem::exists(InFolder(folder, "Bilder/Seite.htm")), !d.deletes);
        }
    }
}

// A file that is there is opened in the case it has, whatever case the path names it in: readers and
// writers that change a file in place find what the stored path means.
TEST(WriterNameCaseTest, OpeningAnExistingFileFindsItInAnyCase) {
    TempFolder folder;
    std::filesystem::create_directory((folder.Path() + "/Bilder").str());
    const std::string stored = WriteBytes(InFolder(folder, "Bilder/Bild1.jpg"), "old");
    const CString other = folder.Path() + "/BILDER/BILD1.JPG";
    CFile read;
    ASSERT_TRUE(read.Open(other, CFile::modeRead));
    EXPECT_EQ(read.GetFilePath(), stored.c_str());
    const HANDLE existing = CreateFile(other, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(existing, INVALID_HANDLE_VALUE);
    CloseHandle(existing);
    EXPECT_EQ(folder.Names(), std::vector<CString>{"Bilder"});
}

} // namespace
