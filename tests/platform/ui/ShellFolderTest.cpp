// The browser's shell namespace over a made-up home: the root's children, names, attributes, the order
// of names, parsing paths to item-id lists and folders that cannot be read.

#include "platform/ui/ShellFolder.h"

#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class ShellFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureUiApplication(); }

    void SetUp() override {
        m_root = m_folder.Path().GetString();
        // Bilder gets a subfolder (Urlaub) and Texte none, so the attribute test can tell
        // SFGAO_HASSUBFOLDER apart; USB-Stick lies under the media folder handed over as a volume
        // folder below.
        fs::create_directories(m_root / "home" / "Bilder" / "Urlaub");
        fs::create_directories(m_root / "home" / "Texte");
        fs::create_directories(m_root / "config");
        fs::create_directories(m_root / "media" / "USB-Stick");
        // The config names $HOME/Bilder as the pictures folder, which the root then lists as its
        // own "Bilder" child and which path parsing prefers over home for paths below it.
        std::ofstream(m_root / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                                                               "XDG_DESKTOP_DIR=\"$HOME\"\n";
        // Each variable goes through Save so that TearDown can put back what the process had
        // before the test.
        Save("HOME", (m_root / "home").string());
        Save("XDG_CONFIG_HOME", (m_root / "config").string());
        m_volumes = {CString((m_root / "media").c_str())};
        // A pointer to the member is handed over, so TearDown unregisters it with nullptr before
        // the fixture and its vector go away.
        SetShellVolumeFoldersForTesting(&m_volumes);
        // The desktop is fetched only after the environment and the volume list are in place.
        m_desktop = CShellFolder::GetDesktopFolder();
    }
    void TearDown() override {
        SetShellVolumeFoldersForTesting(nullptr);
        // An empty saved value stands for a variable that was absent, so it is unset rather than
        // set to an empty string.
        for (const auto& [name, value] : m_saved)
            value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    }

    void Save(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        m_saved.emplace_back(name, old ? old : "");
        setenv(name.c_str(), value.c_str(), 1);
    }
    CString Home() const { return CString((m_root / "home").c_str()); }
    // Parses an absolute path from the desktop into an id list, then binds that list to a folder
    // object; both steps are expected to give S_OK.
    std::shared_ptr<CShellFolder> Bind(const CString& path) const {
        CItemIdList absolute;
        EXPECT_EQ(S_OK, m_desktop->ParseDisplayName(path, absolute));
        std::shared_ptr<CShellFolder> folder;
        EXPECT_EQ(S_OK, m_desktop->BindToObject(absolute, folder));
        return folder;
    }
    // Enumerates the children matching flags, sorts them with the folder's own CompareIDs on
    // column 0, and returns their display names of the given kind, so each expectation lists names
    // in the folder's order.
    static std::vector<std::string> Names(const CShellFolder& folder, DWORD flags,
                                          DWORD kind = SHGDN_INFOLDER) {
        std::vector<CItemIdList> children;
        EXPECT_EQ(S_OK, folder.EnumObjects(flags, children));
        std::sort(children.begin(), children.end(), [&](const CItemIdList& a, const CItemIdList& b) {
            // CompareIDs carries its signed result in the low 16 bits: 0xFFFF becomes SHORT -1,
            // meaning a sorts before b, while 0 or 1 keeps the order.
            return static_cast<SHORT>(folder.CompareIDs(0, a, b) & 0xFFFF) < 0;
        });
        std::vector<std::string> names;
        for (const CItemIdList& child : children) {
            CString name;
            folder.GetDisplayNameOf(child, kind, name);
            names.emplace_back(name.GetString());
        }
        return names;
    }

    TempFolder m_folder;
    fs::path m_root;
    std::vector<CString> m_volumes;
    // Pairs of variable name and its value before the test, with an empty string when it was not
    // set.
    std::vector<std::pair<std::string, std::string>> m_saved;
    std::shared_ptr<CShellFolder> m_desktop;
};

TEST_F(ShellFolderTest, TheRootHoldsHomePicturesVolumesAndTheFileSystemInThatOrder) {
    CString name;
    EXPECT_EQ(S_OK, m_desktop->GetDisplayNameOf(CItemIdList(), SHGDN_NORMAL, name));
    EXPECT_EQ(CString("Desktop"), name);
    // Home first, then the configured pictures folder, then each volume, then the file system
    // root; the FORPARSING names below give the real path of each, with "/" for the file system.
    EXPECT_EQ((std::vector<std::string>{"Persönlicher Ordner", "Bilder", "USB-Stick", "Dateisystem"}),
              Names(*m_desktop, SHCONTF_FOLDERS));
    EXPECT_EQ((std::vector<std::string>{std::string(Home().GetString()),
                                        std::string(Home().GetString()) + "/Bilder",
                                        (m_root / "media" / "USB-Stick").string(), "/"}),
              Names(*m_desktop, SHCONTF_FOLDERS, SHGDN_FORPARSING));
    // The root holds only folders, so asking for non-folders yields nothing.
    EXPECT_TRUE(Names(*m_desktop, SHCONTF_NONFOLDERS).empty());
}

TEST_F(ShellFolderTest, NamesSortGermanCaseIgnoredWithNumbersByValue) {
    for (const char* name : {"Zebra.jpg", "Bild 10.jpg", "bild 2.jpg", "Äpfel.jpg", ".versteckt.jpg"})
        std::ofstream(m_root / "home" / name) << "x";
    // Ä sorts with A, "bild 2" comes before "Bild 10" because the numbers compare by value and
    // case is ignored, and the dot-prefixed file is left out of the list.
    EXPECT_EQ((std::vector<std::string>{"Äpfel.jpg", "bild 2.jpg", "Bild 10.jpg", "Zebra.jpg"}),
              Names(*Bind(Home()), SHCONTF_NONFOLDERS));
    EXPECT_EQ((std::vector<std::string>{"Bilder", "Texte"}), Names(*Bind(Home()), SHCONTF_FOLDERS));
}

TEST_F(ShellFolderTest, AttributesTellFoldersWithSubfoldersAndLinks) {
    // The link points at Texte, which has no subfolders, so it gains SFGAO_LINK but not
    // SFGAO_HASSUBFOLDER.
    fs::create_directory_symlink(m_root / "home" / "Texte", m_root / "home" / "Verweis");
    const auto home = Bind(Home());
    auto attributesOf = [&](const char* name) {
        ULONG attributes = 0;
        EXPECT_EQ(S_OK, home->GetAttributesOf(CItemIdList({name}), attributes));
        return attributes;
    };
    EXPECT_EQ(SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER,
              attributesOf("Bilder"));
    EXPECT_EQ(SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR, attributesOf("Texte"));
    EXPECT_EQ(SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_LINK, attributesOf("Verweis"));
    ULONG attributes = 0;
    EXPECT_EQ(kShellNotFound, home->GetAttributesOf(CItemIdList({"fehlt"}), attributes));
}

TEST_F(ShellFolderTest, PathsParseUnderTheRootChildWithTheLongestFolder) {
    struct Case {
        CString path;
        std::vector<CString> ids;
    };
    // Paths under the pictures folder start with the "pictures" id because that root child is the
    // longer folder that contains them; other paths under home start with "home", volumes get a
    // single "volume:" id carrying the full path, and anything else goes under "root" with ".."
    // already resolved.
    const std::vector<Case> cases = {
        {Home() + "/Bilder/Urlaub", {"pictures", "Urlaub"}},
        {Home() + "/Texte", {"home", "Texte"}},
        {Home(), {"home"}},
        {CString((m_root / "media" / "USB-Stick").c_str()),
         {CString("volume:") + (m_root / "media" / "USB-Stick").c_str()}},
        {"/usr/share/../bin", {"root", "usr", "bin"}},
    };
    for (const Case& c : cases) {
        CItemIdList absolute;
        EXPECT_EQ(S_OK, m_desktop->ParseDisplayName(c.path, absolute)) << c.path.GetString();
        EXPECT_EQ(CItemIdList(c.ids), absolute) << c.path.GetString();
        CString parsed;
        // Turning the ids back into a parsing name must give the normalised path, e.g.
        // "/usr/share/../bin" comes back as "/usr/bin" if that is what weakly_canonical yields.
        EXPECT_EQ(S_OK, m_desktop->GetDisplayNameOf(absolute, SHGDN_FORPARSING, parsed));
        EXPECT_EQ(std::string(fs::weakly_canonical(c.path.GetString())), std::string(parsed.GetString()));
    }
    CItemIdList absolute;
    EXPECT_EQ(kShellNotFound, m_desktop->ParseDisplayName(Home() + "/fehlt", absolute));
    // Only absolute paths parse; a relative one fails like a missing one.
    EXPECT_EQ(kShellNotFound, m_desktop->ParseDisplayName("relativ/pfad", absolute));
}

// A folder copied from old media is named in Latin-1 bytes ("M\xFCll") beside its UTF-8 twin "Müll": each
// path parses to its own folder's ids, byte for byte, and binds to the folder that lists its own file.
TEST_F(ShellFolderTest, PathsThatAreNoUtf8ParseToTheirOwnFolder) {
    const std::string latin1 = "M\xFCll", utf8 = "M\xC3\xBCll";
    for (const std::string& name : {latin1, utf8}) {
        fs::create_directories(m_root / "home" / name / "Urlaub");
        std::ofstream(m_root / "home" / name / (name + ".jpg")) << "x";
    }
    for (const std::string& name : {latin1, utf8}) {
        for (const CString& path :
             {Home() + "/" + name.c_str(), Home() + "/./" + name.c_str() + "/Urlaub/..//"}) {
            CItemIdList absolute;
            ASSERT_EQ(S_OK, m_desktop->ParseDisplayName(path, absolute)) << path.GetString();
            EXPECT_EQ(CItemIdList({"home", name.c_str()}), absolute) << path.GetString();
            CString parsed;
            EXPECT_EQ(S_OK, m_desktop->GetDisplayNameOf(absolute, SHGDN_FORPARSING, parsed));
            EXPECT_EQ(Home() + "/" + name.c_str(), parsed);
        }
        EXPECT_EQ(std::vector<std::string>{name + ".jpg"},
                  Names(*Bind(Home() + "/" + name.c_str()), SHCONTF_NONFOLDERS));
    }
    CItemIdList absolute;
    // The image file lies inside the folder, not in home itself, so this path names nothing.
    EXPECT_EQ(kShellNotFound, m_desktop->ParseDisplayName(Home() + "/M\xFCll.jpg", absolute));
}

TEST_F(ShellFolderTest, BoundFoldersKnowTheirListAndAVanishedOneCannotBeRead) {
    // The bound folder keeps the ids it was parsed to, and a file written after binding shows up,
    // so enumeration reads the disk at call time.
    const auto holiday = Bind(Home() + "/Bilder/Urlaub");
    EXPECT_EQ(CItemIdList({"pictures", "Urlaub"}), holiday->GetAbsoluteIdList());
    std::ofstream(m_root / "home" / "Bilder" / "Urlaub" / "Strand.jpg") << "x";
    EXPECT_EQ(std::vector<std::string>{"Strand.jpg"}, Names(*holiday, SHCONTF_NONFOLDERS));
    CString key;
    EXPECT_TRUE(holiday->GetIconKey(CItemIdList({"Strand.jpg"}), key));
    // The icon key for a .jpg item is its MIME type.
    EXPECT_EQ(CString("image/jpeg"), key);

    fs::remove_all(m_root / "home" / "Bilder" / "Urlaub");
    std::vector<CItemIdList> children;
    // Once the folder is gone, enumeration returns kShellCancelled instead of an empty list, and a
    // ".." id is not taken as a way back up.
    EXPECT_EQ(kShellCancelled, holiday->EnumObjects(SHCONTF_NONFOLDERS, children));
    std::shared_ptr<CShellFolder> folder;
    EXPECT_EQ(kShellNotFound, m_desktop->BindToObject(CItemIdList({"home", ".."}), folder));
}

} // namespace
