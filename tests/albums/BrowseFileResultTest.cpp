// The browser's result: the file dialog's accessors over a folder and whole names, and the split of
// typed file-name text.

#include "albums/BrowseFileResult.h"

#include <gtest/gtest.h>

namespace {

// Builds a result in the order the tests rely on: the folder first, then the whole names, which
// are moved in.
CBrowseFileResult Result(const CString& folder, std::vector<CString> names) {
    CBrowseFileResult result;
    result.SetFolder(folder);
    result.SetNames(std::move(names));
    return result;
}

// Walks the result's POSITION iterator until GetNextPath leaves it null. The same multiSelect flag
// goes to every GetNextPath call, so one test can compare the walk with and without multi-select.
std::vector<CString> AllPaths(const CBrowseFileResult& result, bool multiSelect) {
    std::vector<CString> paths;
    for (POSITION pos = result.GetStartPosition(); pos;)
        paths.push_back(result.GetNextPath(pos, multiSelect));
    return paths;
}

TEST(BrowseFileResultTest, OneChosenFileGivesItsPathNameTitleAndExtension) {
    const CBrowseFileResult result = Result("/home/anna/Bilder", {"a.jpg"});
    EXPECT_EQ(CString("/home/anna/Bilder/a.jpg"), result.FormatPath());
    EXPECT_EQ(CString("a.jpg"), result.GetFileName());
    EXPECT_EQ(CString("a"), result.GetFileTitle());
    EXPECT_EQ(CString("jpg"), result.GetFileExt());
}

// The split happens only at the last dot. So "urlaub.2024.png" keeps its inner dot in the title, a
// name with no dot has an empty extension, and a leading dot leaves the title empty.
TEST(BrowseFileResultTest, TitleAndExtensionSplitAtTheLastDot) {
    struct Case {
        const char* name;
        const char* title;
        const char* extension;
    };
    for (const Case& test : {Case{"urlaub.2024.png", "urlaub.2024", "png"}, Case{"ohne", "ohne", ""},
                             Case{".versteckt", "", "versteckt"}}) {
        const CBrowseFileResult result = Result("/b", {test.name});
        EXPECT_EQ(CString(test.title), result.GetFileTitle()) << test.name;
        EXPECT_EQ(CString(test.extension), result.GetFileExt()) << test.name;
    }
}

// FormatPath needs both a folder and at least one name; either one alone gives an empty path. With
// neither, the walk never starts because the start position is null.
TEST(BrowseFileResultTest, NothingChosenGivesNoPath) {
    EXPECT_EQ(CString(), Result("/b", {}).FormatPath());
    EXPECT_EQ(CString(), Result("", {"a.jpg"}).FormatPath());
    EXPECT_EQ(nullptr, Result("", {}).GetStartPosition());
}

TEST(BrowseFileResultTest, SeveralFilesAreWalkedInOrder) {
    const CBrowseFileResult result = Result("/home/anna/Bilder", {"a.jpg", "b.jpg"});
    EXPECT_EQ((std::vector<CString>{"/home/anna/Bilder/a.jpg", "/home/anna/Bilder/b.jpg"}),
              AllPaths(result, true));
}

// The joining slash is added only when the folder does not already end in one, so "/" and "a.jpg"
// give "/a.jpg" and not "//a.jpg".
TEST(BrowseFileResultTest, FolderEndingInSlashGetsNoSecondOne) {
    const CBrowseFileResult result = Result("/", {"a.jpg", "b.jpg"});
    EXPECT_EQ(CString("/a.jpg"), result.FormatPath());
    EXPECT_EQ((std::vector<CString>{"/a.jpg", "/b.jpg"}), AllPaths(result, true));
}

// With multi-select and no names, the walk yields the folder itself, exactly once.
TEST(BrowseFileResultTest, MultiSelectWithoutNamesGivesTheFolder) {
    EXPECT_EQ((std::vector<CString>{"/home/anna"}), AllPaths(Result("/home/anna", {}), true));
}

TEST(BrowseFileResultTest, WithoutMultiSelectTheWalkGivesTheChosenPathOnce) {
    EXPECT_EQ((std::vector<CString>{"/home/anna/a.jpg"}), AllPaths(Result("/home/anna", {"a.jpg"}), false));
}

// Text without quotes is one name, blanks included. Quoted names are split one per pair of quotes,
// and a trailing blank is dropped. An empty pair of quotes gives no name at all.
TEST(BrowseFileResultTest, TypedTextSplitsAtQuotesAndKeepsBlanksInNames) {
    struct Case {
        const char* text;
        std::vector<CString> names;
    };
    const std::vector<Case> cases = {
        {"a.jpg", {"a.jpg"}},
        {"mein bild.jpg", {"mein bild.jpg"}},
        {"\"a.jpg\" \"b.jpg\" ", {"a.jpg", "b.jpg"}},
        {"\"Urlaub am See.jpg\" \"Berg 2.png\"", {"Urlaub am See.jpg", "Berg 2.png"}},
        {"\"a.jpg\"", {"a.jpg"}},
        {"\"\" ", {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.names, SplitTypedFileNames(test.text)) << test.text;
}

// Every case starts from the folder /home/anna. Relative names stay relative to it. Absolute paths
// move the folder to their deepest common directory, compared by whole components, so "/srv/f" and
// "/srv/fx" meet at "/srv". A relative name is first resolved against the starting folder, so one
// mixed with "/srv/b.jpg" meets it only at the root.
TEST(BrowseFileResultTest, TypedWholePathsNameTheFolderThatHoldsThemAll) {
    struct Case {
        std::vector<CString> typed;
        const char* folder;
        std::vector<CString> names;
    };
    const std::vector<Case> cases = {
        {{"a.jpg"}, "/home/anna", {"a.jpg"}},
        {{"Urlaub/a.jpg"}, "/home/anna", {"Urlaub/a.jpg"}},
        {{"/srv/f/a.jpg"}, "/srv/f", {"a.jpg"}},
        {{"/a.jpg"}, "/", {"a.jpg"}},
        {{"/srv/f/a.jpg", "/srv/f/b.jpg"}, "/srv/f", {"a.jpg", "b.jpg"}},
        {{"/srv/f/a.jpg", "/srv/fx/b.jpg"}, "/srv", {"f/a.jpg", "fx/b.jpg"}},
        {{"a.jpg", "/home/anna/b.jpg"}, "/home/anna", {"a.jpg", "b.jpg"}},
        {{"a.jpg", "/srv/b.jpg"}, "/", {"home/anna/a.jpg", "srv/b.jpg"}},
    };
    for (const Case& test : cases) {
        CBrowseFileResult result;
        result.SetFolder("/home/anna");
        result.SetTypedNames(test.typed);
        // The last typed name identifies the case in failure messages.
        EXPECT_EQ(CString(test.folder), result.GetFolder()) << test.typed.back();
        EXPECT_EQ(test.names, result.GetNames()) << test.typed.back();
    }
}

// This is the reverse of SplitTypedFileNames. A single name stays unquoted even with blanks.
// Several names are each quoted and followed by a blank, which is the form the split reads back.
TEST(BrowseFileResultTest, ChosenNamesAreQuotedOnlyWhenSeveral) {
    EXPECT_EQ(CString("a b.jpg"), JoinChosenFileNames({"a b.jpg"}));
    EXPECT_EQ(CString("\"a.jpg\" \"b.jpg\" "), JoinChosenFileNames({"a.jpg", "b.jpg"}));
}

} // namespace
