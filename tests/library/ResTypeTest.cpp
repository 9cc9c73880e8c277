// The user's albums of a kind: names, the album list file, and create, rename, delete, duplicate, sort
// and reorder read back by a new manager.
#include "library/DSAlbum.h"
#include "library/PhotoAlbum.h"
#include "library/zip/ZipArchive.h"
#include "library/zip/ZipException.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/base/GlobalMemory.h"
#include "tests/library/LibraryFixture.h"
#include "tests/support/RunTool.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Fixture for one kind's album list. Its helpers look everything up through the current manager on
// each call, so after Restart() they see the reloaded state and not pointers from before it.
class ResTypeTest : public LibraryFixture {
protected:
    // The titles of the user albums in list order, joined by "|".
    std::string AlbumTitles() const {
        std::string titles;
        // The tests pass false to get the user albums and true to get the built-in ones.
        CTypedPtrList<CObList, CDSAlbum*>& albums = Pictures()->GetAlbumList(false);
        // GetNext returns the current album and advances pos, and the loop ends when pos becomes
        // nullptr. The separator goes only before the second and later titles, so "Urlaub" then
        // "Urlaub (2)" gives "Urlaub|Urlaub (2)", and an empty list gives "".
        for (POSITION pos = albums.GetHeadPosition(); pos != nullptr;)
            titles += (titles.empty() ? "" : "|") + albums.GetNext(pos)->GetTitle().str();
        return titles;
    }
    // The list file that names the kind's albums. Later tests read it, damage it or put a
    // directory in its place.
    CString ListFile() const { return PicturesFolder() + "/albums.dat"; }
    // The path is relative to the fixture's root folder, not to the kind's folder, so callers
    // write "/data/Bilder/album0.zip" for the pictures kind's first archive.
    bool Exists(const CString& relative) const {
        return std::filesystem::exists((m_folder.Path() + relative).str());
    }
};

// More releases than references never free a kind of the manager's list: the manager deletes it, once.
TEST_F(ResTypeTest, ReleasesLeaveAListedKindToTheManager) {
    CResType* kind = Pictures();
    ASSERT_NE(kind, nullptr);
    // AddRef hands back the kind itself, so it can be chained.
    EXPECT_EQ(kind->AddRef(), kind);
    kind->Release();
    // One more Release than AddRef. A listed kind must survive this, and the next two lines use it
    // to prove that.
    kind->Release();
    EXPECT_EQ(Pictures(), kind);
    EXPECT_EQ(kind->GetTypeId(), kResTypePictures) << "still alive";
    // Resetting the manager inside the test makes its single deletion of the kind happen here, so
    // a second free would show up under this test's name.
    m_manager.reset();
}

// A kind in no list goes with the release that finds no reference (the leak check sees it otherwise).
TEST(ResTypeRelease, AKindInNoListGoesWithItsLastRelease) {
    // This kind belongs to no manager, so nothing else will delete it.
    auto* kind = new CResType(kResTypePictures, "Bilder", 0);
    kind->AddRef();
    kind->Release();
    // The second Release finds no reference left and must delete the kind. The test never deletes
    // it, so a leak check reports it if this release does not.
    kind->Release();
}

TEST_F(ResTypeTest, AlbumFileNamesFillGaps) {
    struct Case {
        const char* name;
        std::vector<const char*> present;
        const char* expected;
    };
    // MakeAlbumFileName gives the lowest free number. With album1.zip present, album0 is free and
    // is chosen. "ALBUM0.ZIP" occupies number 0 in spite of its case, so album1 comes next.
    const Case cases[] = {
        {"Empty", {}, "/album0.zip"},
        {"TwoPresent", {"album0.zip", "album1.zip"}, "/album2.zip"},
        {"GapAtZero", {"album1.zip"}, "/album0.zip"},
        {"OtherCaseCounts", {"ALBUM0.ZIP"}, "/album1.zip"},
    };
    for (const Case& c : cases) {
        // Clears the folder so the files of one case do not count in the next.
        std::filesystem::remove_all(PicturesFolder().str());
        for (const char* file : c.present)
            WriteFile(PicturesFolder() + "/" + file, "x");
        EXPECT_EQ(m_manager->MakeAlbumFileName(Pictures()), c.expected) << c.name;
    }
}

TEST_F(ResTypeTest, TitlesAreUniqueIgnoringCaseAcrossBothLists) {
    ASSERT_NE(NewAlbum("Urlaub"), nullptr);
    ASSERT_NE(NewAlbum("Urlaub (2)"), nullptr);
    CResType* pictures = Pictures();
    EXPECT_EQ(pictures->MakeUniqueAlbumName("Sommer"), "Sommer");
    // "Urlaub" and "Urlaub (2)" are both taken, so the suffix counts on to 3.
    EXPECT_EQ(pictures->MakeUniqueAlbumName("Urlaub"), "Urlaub (3)");
    // The comparison ignores case, but the result keeps the case that was asked for.
    EXPECT_EQ(pictures->MakeUniqueAlbumName("URLAUB"), "URLAUB (3)");
    // A built-in album's title also makes a name taken, even though built-ins are not in the user
    // list.
    EXPECT_EQ(pictures->MakeUniqueAlbumName("kamera"), "kamera (2)") << "built-in titles count";
    // This title is rejected outright.
    EXPECT_FALSE(pictures->IsValidAlbumName("festplatte"));
    EXPECT_FALSE(m_manager->IsTitleUnused(pictures, "urlaub"));
    EXPECT_TRUE(m_manager->IsTitleUnused(pictures, "Winter"));
    // NewAlbum returns nullptr for a title that is already taken ignoring case. It does not rename
    // the new album.
    EXPECT_EQ(NewAlbum("URLAUB"), nullptr);
    EXPECT_EQ(NewAlbum("Scanner"), nullptr);
    // The rejected creations left nothing in the list.
    EXPECT_EQ(AlbumTitles(), "Urlaub|Urlaub (2)");
}

TEST_F(ResTypeTest, ChangesSurviveARestart) {
    CDSAlbum* summer = NewAlbum("Sommer");
    CDSAlbum* winter = NewAlbum("Winter");
    CDSAlbum* spring = NewAlbum("Frühling");
    ASSERT_TRUE(summer && winter && spring);
    ASSERT_TRUE(summer->AddObjects(NewPhoto("s.jpg", "Strand")));
    // Winter got album1.zip, so spring's album2.zip shows that numbers are handed out in creation
    // order.
    EXPECT_EQ(summer->GetPath(), "/album0.zip");
    EXPECT_EQ(spring->GetPath(), "/album2.zip");

    // The source title is found ignoring case, and renaming to the same title in another case is
    // allowed.
    EXPECT_TRUE(m_manager->RenameAlbum(Pictures(), "winter", "WINTER")) << "same title ignoring case";
    // Fails because the target title is already used.
    EXPECT_FALSE(m_manager->RenameAlbum(Pictures(), "Winter", "Sommer"));
    // Fails because no album has the source title.
    EXPECT_FALSE(m_manager->RenameAlbum(Pictures(), "Herbst", "Nebel"));
    ASSERT_TRUE(m_manager->RenameAlbum(Pictures(), "Winter", "Schnee"));
    ASSERT_TRUE(Pictures()->MoveAlbumToFront(spring));
    // The copy gets the next free number, album3. As the list check below shows, it keeps the
    // source's title "Sommer".
    CDSAlbum* copy = m_manager->DuplicateAlbumFile(summer);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPath(), "/album3.zip");
    EXPECT_EQ(copy->GetObjectCount(), 1) << "the copy is loaded";
    // Deleting removes the archive file as well as the list entry.
    ASSERT_TRUE(m_manager->DeleteAlbum(winter));
    EXPECT_FALSE(Exists("/data/Bilder/album1.zip"));
    EXPECT_EQ(AlbumTitles(), "Frühling|Sommer|Sommer");

    // A new manager reads the list file, so everything checked after this must have been written
    // to disk.
    Restart();
    EXPECT_EQ(AlbumTitles(), "Frühling|Sommer|Sommer");
    CDSAlbum* read = Pictures()->GetAlbumList(false).GetTail();
    EXPECT_EQ(read->GetPath(), "/album3.zip");
    // The test loads the album before it reads the album's objects.
    ASSERT_TRUE(m_manager->LoadAlbum(read));
    EXPECT_EQ(Titles(read), "Strand");
    // album1.zip was deleted, so that number is the lowest free one again.
    EXPECT_EQ(m_manager->MakeAlbumFileName(Pictures()), "/album1.zip") << "the deleted album's name is free";

    ASSERT_NE(NewAlbum("Nebel"), nullptr);
    ASSERT_TRUE(m_manager->RenameAlbum(Pictures(), "Nebel", "Dunst"));
    Restart();
    // Dunst was renamed after creation. Seeing it after the restart shows that the title was
    // stored, not only the list order.
    EXPECT_EQ(AlbumTitles(), "Frühling|Sommer|Sommer|Dunst") << "a renamed title is kept in the album";
}

TEST_F(ResTypeTest, SortAndReorder) {
    for (const char* title : {"beta", "Delta", "alpha", "Gamma"})
        ASSERT_NE(NewAlbum(title), nullptr);
    // The head is "beta", the first album created. Only its producer is changed.
    Pictures()->GetAlbumList(false).GetHead()->SetProducer("Z");
    // Key 2 with false sorts by title from Z to A, ignoring case.
    ASSERT_TRUE(Pictures()->SortAlbums(2, false));
    EXPECT_EQ(AlbumTitles(), "Gamma|Delta|beta|alpha") << "Z to A ignoring case";
    ASSERT_TRUE(Pictures()->SortAlbums(2, true));
    EXPECT_EQ(AlbumTitles(), "alpha|beta|Delta|Gamma");
    // Key 1 sorts by producer. "beta" (Z) goes last, and the other three share a producer and keep
    // their previous order alpha, Delta, Gamma.
    ASSERT_TRUE(Pictures()->SortAlbums(1, true));
    EXPECT_EQ(AlbumTitles(), "alpha|Delta|Gamma|beta") << "by producer: DS before Z";
    // An unknown key returns true and leaves the order as it was.
    ASSERT_TRUE(Pictures()->SortAlbums(7, true));
    EXPECT_EQ(AlbumTitles(), "alpha|Delta|Gamma|beta");

    CTypedPtrList<CObList, CDSAlbum*>& albums = Pictures()->GetAlbumList(false);
    // A snapshot of the list, to show below that refused moves write nothing.
    const std::string list = ReadFile(ListFile());
    EXPECT_FALSE(Pictures()->MoveAlbumUp(albums.GetHead()));
    EXPECT_FALSE(Pictures()->MoveAlbumToFront(albums.GetHead()));
    EXPECT_FALSE(Pictures()->MoveAlbumDown(albums.GetTail()));
    EXPECT_FALSE(Pictures()->MoveAlbumToBack(albums.GetTail()));
    CPhotoAlbum stranger;
    // An album that is not in the kind's list cannot be moved.
    EXPECT_FALSE(Pictures()->MoveAlbumUp(&stranger));
    EXPECT_EQ(ReadFile(ListFile()), list) << "nothing moved, nothing written";

    // The head "alpha" trades places with "Delta".
    ASSERT_TRUE(Pictures()->MoveAlbumDown(albums.GetHead()));
    EXPECT_EQ(AlbumTitles(), "Delta|alpha|Gamma|beta");
    ASSERT_TRUE(Pictures()->MoveAlbumUp(albums.GetTail()));
    EXPECT_EQ(AlbumTitles(), "Delta|alpha|beta|Gamma");
    ASSERT_TRUE(Pictures()->MoveAlbumToBack(albums.GetHead()));
    EXPECT_EQ(AlbumTitles(), "alpha|beta|Gamma|Delta");
    Restart();
    EXPECT_EQ(AlbumTitles(), "alpha|beta|Gamma|Delta");

    // The head of the user list and its tail (there is no other "second"), then the first and last
    // built-in albums.
    CDSAlbum* user = Pictures()->GetAlbumList(false).GetHead();
    CDSAlbum* second = Pictures()->GetAlbumList(false).GetTail();
    CDSAlbum* builtIn = Pictures()->GetAlbumList(true).GetHead();
    CDSAlbum* lastBuiltIn = Pictures()->GetAlbumList(true).GetTail();
    // User albums come before built-in ones whichever argument comes first.
    EXPECT_EQ(Pictures()->CompareAlbumOrder(user, builtIn), -1);
    EXPECT_EQ(Pictures()->CompareAlbumOrder(builtIn, user), 1);
    EXPECT_EQ(Pictures()->CompareAlbumOrder(user, second), -1);
    EXPECT_EQ(Pictures()->CompareAlbumOrder(second, user), 1);
    EXPECT_EQ(Pictures()->CompareAlbumOrder(builtIn, lastBuiltIn), -1);
    // An album compared with itself gives 1, not 0.
    EXPECT_EQ(Pictures()->CompareAlbumOrder(user, user), 1);
    EXPECT_TRUE(Pictures()->IsSecondaryAlbum(builtIn));
    EXPECT_FALSE(Pictures()->IsSecondaryAlbum(user));
}

TEST_F(ResTypeTest, AlbumsInUseAndBuiltInAlbumsAreNotDeleted) {
    CDSAlbum* album = NewAlbum("Sommer");
    ASSERT_TRUE(album->AddObjects(NewPhoto("s.jpg", "Strand")));
    // One object in use is enough to block deletion of the whole album.
    album->GetHeadObject()->SetInUse(true);
    EXPECT_FALSE(m_manager->DeleteAlbum(album));
    // The refusal is reported by exactly one message, and the archive stays on disk.
    ASSERT_EQ(m_app.Messages().size(), 1u);
    EXPECT_EQ(m_app.Messages()[0].text, "Album contains objects in use and cannot be deleted");
    EXPECT_TRUE(Exists("/data/Bilder/album0.zip"));
    // Cleared so that the delete by title below can go ahead.
    album->GetHeadObject()->SetInUse(false);

    // Built-in albums are never deleted.
    EXPECT_FALSE(Pictures()->DeleteAlbum(Pictures()->GetAlbumList(true).GetHead()));
    // A null album is treated as already gone, so this returns true.
    EXPECT_TRUE(Pictures()->DeleteAlbum(nullptr)) << "nothing counts as deleted";
    EXPECT_FALSE(Pictures()->DeleteAlbumByTitle("Herbst"));
    // The title lookup ignores case, and the archive file goes with the album.
    EXPECT_TRUE(Pictures()->DeleteAlbumByTitle("SOMMER"));
    EXPECT_FALSE(Exists("/data/Bilder/album0.zip"));
}

TEST_F(ResTypeTest, AlbumListNamesOnlyAlbumFilesOfTheKindsFolder) {
    ASSERT_NE(NewAlbum("Echt"), nullptr);
    // The bytes of a real album archive. Each victim below would load as an album if a list line
    // could reach it.
    const std::string index = ReadFile(PicturesFolder() + "/album0.zip");
    // Victims outside the folder and below it, each a readable album.
    for (const char* victim : {"/x", "/data/Bilder/sub/album0.zip", "/data/Bilder/album7.zip.bak"})
        WriteFile(m_folder.Path() + victim, index);
    CString list;
    // The lines escape the folder by "..", name an absolute path, point into a subfolder, use
    // another extension, have no path, name album0 with a backslash and capitals, and name an
    // archive that does not exist. Only the backslash line resolves, to Echt's album0.zip.
    list.Format("<?xml version=\"1.0\"?><ALBUMS>"
                "<ALBUM path=\"..\\..\\x\"/><ALBUM path=\"%s/x\"/><ALBUM path=\"\\sub\\album0.zip\"/>"
                "<ALBUM path=\"/album7.zip.bak\"/><ALBUM/><ALBUM path=\"\\album0.ZIP\"/>"
                "<ALBUM path=\"/album5.zip\"/></ALBUMS>",
                m_folder.Path());
    WriteFile(ListFile(), list.str());
    Restart();
    EXPECT_EQ(AlbumTitles(), "Echt")
        << "only the album file of the folder, written on Windows; a missing one drops";
    // Deleting Echt removes its archive but none of the victims, so no bad line was ever bound to
    // an album.
    ASSERT_TRUE(m_manager->DeleteAlbum(Pictures()->GetAlbumList(false).GetHead()));
    for (const char* victim : {"/x", "/data/Bilder/sub/album0.zip", "/data/Bilder/album7.zip.bak"})
        EXPECT_TRUE(Exists(victim)) << victim;
    // The rewritten list has none of the lines that named x.
    EXPECT_EQ(ReadFile(ListFile()).find("x\""), std::string::npos) << "the list is written without them";
}

TEST_F(ResTypeTest, ListFileFailuresAreReported) {
    // A directory at the list's path makes every attempt to replace the list fail.
    std::filesystem::create_directories(ListFile().str());
    EXPECT_EQ(NewAlbum("Sommer"), nullptr) << "the list cannot be replaced";
    // The archive is removed again when the list cannot name it, so no orphan is left behind.
    EXPECT_FALSE(Exists("/data/Bilder/album0.zip")) << "no album file that no list names";
    EXPECT_EQ(AlbumTitles(), "");
    // The directory is empty, so remove() deletes it.
    std::filesystem::remove(ListFile().str());

    // An XML list cut off in the middle of an attribute.
    WriteFile(ListFile(), "<ALBUMS><ALBUM path=");
    m_app.ClearMessages();
    Restart();
    EXPECT_EQ(AlbumTitles(), "");
    ASSERT_EQ(m_app.Messages().size(), 1u) << "a malformed list is reported in the program's own words";
    EXPECT_EQ(m_app.Messages()[0].text, "Liste von Bilder neu");
}

// Album archives that zip tools make of several parts, each in the library at a start: one made with
// "zip -s 64k" (its last part, which names the disk it is), one whose end record alone names another disk,
// and the first again where the list does not name it. Each is told once, by its archive's path and the zip
// layer's reason, and stays hidden; the other albums load, and the list keeps the hidden ones' lines.
TEST_F(ResTypeTest, AlbumArchivesOfSeveralPartsAreToldAndTheOthersLoad) {
    // The four albums get album0 to album3 in this order, so Geteilt is album1 and Zweite Platte
    // is album2.
    ASSERT_TRUE(NewAlbum("Anna") && NewAlbum("Geteilt") && NewAlbum("Zweite Platte") && NewAlbum("Cleo"));
    const CString split = PicturesFolder() + "/album1.zip";
    const CString otherDisk = PicturesFolder() + "/album2.zip";
    // No album has number 5. This archive is made by the zip tool below and is never listed.
    const CString unlisted = PicturesFolder() + "/album5.zip";

    // The parts: index.xml of the album and 220 kB that do not compress.
    const CString parts = m_folder.Path() + "/parts";
    std::filesystem::create_directories(parts.str());
    const std::string index = ReadFile(split);
    std::string noise(220 * 1024, '\0');
    // A fixed seed gives the same noise on every run.
    std::uint32_t state = 12345;
    for (char& byte : noise) {
        // A linear congruential step. Its top byte looks random enough that deflate cannot shrink
        // the 220 kB, so zip -s 64k has to write several parts.
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    WriteFile(parts + "/rauschen.bin", noise);
    {
        CZipArchive zip;
        ASSERT_TRUE(zip.Open(split, CZipArchive::zipOpenReadOnly));
        DWORD size = 0;
        // The index of the real album1, so that the split archive would be a valid album if it
        // were not split.
        const UniqueGlobal block(zip.ExtractToMemory(static_cast<WORD>(zip.FindFile("index.xml")), size));
        // The archive is closed before the assertion, so it is closed even when extraction failed.
        zip.Close();
        ASSERT_TRUE(block);
        WriteFile(parts + "/index.xml",
                  std::string(reinterpret_cast<const char*>(CGlobalLock(block.get()).Bytes()), size));
    }
    // zip -s writes the .z01 parts beside the archive, and the .zip is the last part, which names
    // its disk.
    for (const CString& archive : {split, unlisted}) {
        std::filesystem::remove(archive.str());
        std::string output;
        ASSERT_EQ(RunTool("cd " + ShellQuoted(parts.GetString()) + " && zip -q -s 64k " +
                              ShellQuoted(archive.GetString()) + " index.xml rauschen.bin",
                          &output),
                  0)
            << output;
        // A .z01 part proves that zip really split the archive.
        ASSERT_TRUE(std::filesystem::exists((archive.Left(archive.GetLength() - 4) + ".z01").str()));
    }
    // The end record of an album made here, with disk 1 for its own.
    std::string record = ReadFile(otherDisk);
    // The last end-of-central-directory signature in the file. In the zip format, the two bytes
    // after the signature give the number of this disk.
    const std::size_t end = record.rfind(std::string("PK\x05\x06", 4));
    ASSERT_NE(end, std::string::npos);
    // Sets this disk's number to 1 while every other record still says disk 0.
    record[end + 4] = 1;
    WriteFile(otherDisk, record);

    // With this format the shown text is exactly path|reason, which can be compared directly.
    m_app.SetString(62070, "%s|%s");
    m_app.ClearMessages();
    Restart();
    EXPECT_EQ(AlbumTitles(), "Anna|Cleo");
    std::vector<std::string> told;
    for (const FakeAppServices::ShownMessage& message : m_app.Messages())
        told.push_back(message.text.str());
    // One message for each unreadable archive, in the order split, otherDisk, unlisted.
    ASSERT_EQ(told.size(), 3u);
    const CString paths[] = {split, otherDisk, unlisted};
    for (std::size_t i = 0; i < told.size(); ++i) {
        char reason[512] = "";
        // The expected reason is built the same way the zip layer builds it for a missing volume
        // callback.
        CZipException(CZipException::CauseNoVolumeCallback, paths[i]).GetErrorMessage(reason, sizeof reason);
        EXPECT_EQ(told[i], paths[i].str() + "|" + reason);
        EXPECT_NE(told[i].find("auf mehrere Teile verteilt"), std::string::npos) << told[i];
    }
    const std::string list = ReadFile(ListFile());
    // Hidden albums keep their lines in the list. The unlisted split archive is not added.
    EXPECT_NE(list.find("album1.zip"), std::string::npos) << list;
    EXPECT_NE(list.find("album2.zip"), std::string::npos) << list;
    EXPECT_EQ(list.find("album5.zip"), std::string::npos) << "not taken in: " << list;
}

// Declared early because ListRewrite's function type names HiddenAlbumTest.
class HiddenAlbumTest;

struct ListRewrite {
    const char* name;
    // Rewrites the list through one change of the readable albums "Anna" and "Cleo".
    std::function<void(HiddenAlbumTest&, CResType*)> change;
};

// The using declaration makes NewAlbum public, so the lambdas in kListRewrites, which live outside
// the class, can call it.
class HiddenAlbumTest : public ResTypeTest, public testing::WithParamInterface<ListRewrite> {
public:
    using ResTypeTest::NewAlbum;
};

// "Bert" (album1.zip) cannot be read at one start: it is hidden then, but the list keeps naming it, so it
// is back at the next start that reads its archive.
TEST_P(HiddenAlbumTest, AnUnreadableAlbumKeepsItsLineThroughEveryRewrite) {
    ASSERT_TRUE(NewAlbum("Anna") && NewAlbum("Bert") && NewAlbum("Cleo"));
    const CString bert = PicturesFolder() + "/album1.zip";
    const std::string archive = ReadFile(bert);
    // Anything that is not a zip archive makes Bert unreadable at the next start.
    WriteFile(bert, "kein Album");
    Restart();
    ASSERT_EQ(AlbumTitles(), "Anna|Cleo");

    // Each change rewrites the list while Bert is hidden.
    GetParam().change(*this, Pictures());
    EXPECT_NE(ReadFile(ListFile()).find("album1.zip"), std::string::npos);
    // Putting the archive back must be enough for Bert to return. That only works if the list
    // still names album1.zip.
    WriteFile(bert, archive);
    Restart();
    EXPECT_NE(AlbumTitles().find("Bert"), std::string::npos) << AlbumTitles();
}

TEST_F(ResTypeTest, AHiddenAlbumWhoseArchiveIsGoneLeavesTheList) {
    ASSERT_TRUE(NewAlbum("Anna") && NewAlbum("Bert"));
    WriteFile(PicturesFolder() + "/album1.zip", "kein Album");
    Restart();
    // The archive disappears after the start that hid Bert, so the next rewrite has nothing left
    // to keep.
    std::filesystem::remove((PicturesFolder() + "/album1.zip").str());
    // Sorting is simply one change that rewrites the list.
    ASSERT_TRUE(Pictures()->SortAlbums(2, true));
    EXPECT_EQ(ReadFile(ListFile()).find("album1.zip"), std::string::npos);
}

// Each entry makes one kind of change that rewrites the list. "Delete" and "Move" look up the
// readable albums by title.
const ListRewrite kListRewrites[] = {
    {"Create", [](HiddenAlbumTest& test, CResType*) { ASSERT_NE(test.NewAlbum("Dora"), nullptr); }},
    {"Delete", [](HiddenAlbumTest&,
                  CResType* kind) { ASSERT_TRUE(kind->DeleteAlbum(kind->FindAlbumByTitle("Cleo"))); }},
    {"Sort", [](HiddenAlbumTest&, CResType* kind) { ASSERT_TRUE(kind->SortAlbums(2, false)); }},
    {"Move", [](HiddenAlbumTest&,
                CResType* kind) { ASSERT_TRUE(kind->MoveAlbumToBack(kind->FindAlbumByTitle("Anna"))); }},
};

// The name lambda makes each case's test name end in its entry name, such as Create or Move.
INSTANTIATE_TEST_SUITE_P(Rewrites, HiddenAlbumTest, testing::ValuesIn(kListRewrites),
                         [](const testing::TestParamInfo<ListRewrite>& info) { return info.param.name; });

struct ListDamage {
    const char* name;
    // Done to the list of the albums Dora (album10.zip), Cleo (album0), Anna (album1) and Bert (album2).
    std::function<void(const CString& list)> damage;
    // Whether the damage must produce one message and a ".damaged" copy. A missing list does
    // neither.
    bool reported;
};

// The damage lambdas call ReadFile and WriteFile through the class name without an object, so
// those helpers must be static. The using declarations make them public.
class DamagedListTest : public ResTypeTest, public testing::WithParamInterface<ListDamage> {
public:
    using ResTypeTest::ReadFile;
    using ResTypeTest::WriteFile;
};

// The albums come back from their archives, in album-number order, and the list is written anew; an
// archive whose index cannot be read stays where it is, unlisted. The next album gets a number of its
// own, and the start after it shows every album.
TEST_P(DamagedListTest, TheAlbumsComeBackFromTheirArchives) {
    // Eleven albums use album0 to album10, so Dora gets album10.zip.
    for (const char* title : {"Cleo", "Anna", "Bert", "3", "4", "5", "6", "7", "8", "9", "Dora"})
        ASSERT_NE(NewAlbum(title), nullptr);
    // Deleting these frees album3 to album9, so the survivors are album0, 1, 2 and 10.
    for (const char* title : {"3", "4", "5", "6", "7", "8", "9"})
        ASSERT_TRUE(Pictures()->DeleteAlbumByTitle(title));
    ASSERT_TRUE(Pictures()->MoveAlbumToFront(Pictures()->FindAlbumByTitle("Dora")));
    ASSERT_EQ(AlbumTitles(), "Dora|Cleo|Anna|Bert");
    // Fills a freed number with a file whose index cannot be read.
    WriteFile(PicturesFolder() + "/album3.zip", "kein Album");
    GetParam().damage(ListFile());
    const bool listThere = std::filesystem::exists(ListFile().str());
    // Saved so that the ".damaged" copy can be compared byte for byte. It is empty when the damage
    // removed the list.
    const std::string damaged = listThere ? ReadFile(ListFile()) : "";
    m_app.ClearMessages();

    Restart();
    // The albums are ordered by number, so album10 (Dora) comes after album2, not between album1
    // and album2 as text order would put it.
    EXPECT_EQ(AlbumTitles(), "Cleo|Anna|Bert|Dora");
    std::vector<CString> listed;
    ASSERT_TRUE(ReadAlbumList(ListFile(), "zip", listed));
    EXPECT_EQ(listed, (std::vector<CString>{"/album0.zip", "/album1.zip", "/album2.zip", "/album10.zip"}));
    // The unreadable archive is left untouched and unlisted.
    EXPECT_EQ(ReadFile(PicturesFolder() + "/album3.zip"), "kein Album");
    if (GetParam().reported) {
        ASSERT_EQ(m_app.Messages().size(), 1u);
        EXPECT_EQ(m_app.Messages()[0].text, "Liste von Bilder neu");
        EXPECT_EQ(ReadFile(ListFile() + ".damaged"), damaged) << "kept aside";
    } else {
        EXPECT_EQ(m_app.Messages().size(), 0u);
    }

    CDSAlbum* added = NewAlbum("Neu");
    ASSERT_NE(added, nullptr);
    // album3.zip is still on disk, so the next new album skips to album4.
    EXPECT_EQ(added->GetPath(), "/album4.zip");
    m_app.ClearMessages();
    Restart();
    EXPECT_EQ(AlbumTitles(), "Cleo|Anna|Bert|Dora|Neu");
    // The second start finds a sound list, so nothing is reported.
    EXPECT_EQ(m_app.Messages().size(), 0u);
}

const ListDamage kListDamages[] = {
    {"CutShort",
     [](const CString& list) {
         const std::string whole = DamagedListTest::ReadFile(list);
         // Drops the last five characters, which cuts off the closing tag.
         DamagedListTest::WriteFile(list, whole.substr(0, whole.size() - 5));
     },
     true},
    {"Empty", [](const CString& list) { DamagedListTest::WriteFile(list, ""); }, true},
    {"AnAlbumsIndexInItsPlace",
     [](const CString& list) {
         // Well-formed XML whose root is an album index, not an album list.
         DamagedListTest::WriteFile(list, "<?xml version=\"1.0\"?><ALBUM><PROPERTY title=\"Fremd\"/><OBJECTS>"
                                          "<OBJECT href=\"a.jpg.xml\"/></OBJECTS></ALBUM>");
     },
     true},
    {"Missing", [](const CString& list) { std::filesystem::remove(list.str()); }, false},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedListTest, testing::ValuesIn(kListDamages),
                         [](const testing::TestParamInfo<ListDamage>& info) { return info.param.name; });

// An album whose creation was cut short before the list named it, made again: both archives hold the
// title. The one taken back gets a title of its own, in its index too.
TEST_F(ResTypeTest, AnAlbumTakenBackKeepsTitlesUnique) {
    // The first Sommer takes album0.zip. Its bytes are kept as the archive of an interrupted
    // creation.
    ASSERT_NE(NewAlbum("Sommer"), nullptr);
    const std::string cutShort = ReadFile(PicturesFolder() + "/album0.zip");
    ASSERT_TRUE(Pictures()->DeleteAlbumByTitle("Sommer"));
    // Platz takes album0 and the new Sommer takes album1. Deleting Platz frees album0 for the old
    // archive.
    ASSERT_TRUE(NewAlbum("Platz") && NewAlbum("Sommer"));
    ASSERT_TRUE(Pictures()->DeleteAlbumByTitle("Platz"));
    WriteFile(PicturesFolder() + "/album0.zip", cutShort);

    Restart();
    // The listed Sommer keeps its title, and the archive taken back becomes "Sommer (2)".
    EXPECT_EQ(AlbumTitles(), "Sommer|Sommer (2)");
    Restart();
    // A second start gives the same titles, so the new title was written into that archive's index
    // and the list.
    EXPECT_EQ(AlbumTitles(), "Sommer|Sommer (2)");
    EXPECT_EQ(m_app.Messages().size(), 0u);
}

// The copies that killed writers left in the kinds' folders go at the start; a copy that a writer holds
// and files of other names stay.
TEST_F(ResTypeTest, TheStartRemovesTheCopiesOfKilledWriters) {
    ASSERT_TRUE(NewAlbum("Anna") && NewAlbum("Bert"));
    // The folder of another kind. Its leftovers are cleaned at the same start.
    const CString frames = DataDir() + "/Rahmen";
    // These go: a leading dot, the file's name, eight lower-case letters or digits, then
    // ".vcpart".
    const std::vector<CString> stale = {PicturesFolder() + "/.albums.dat.abcdefgh.vcpart",
                                        PicturesFolder() + "/.album0.zip.0a1b2c3d.vcpart",
                                        frames + "/.album7.zip.zzzzzzzz.vcpart"};
    // These stay: no random part, no leading dot, an upper-case random part, or an unrelated name.
    const std::vector<CString> kept = {
        PicturesFolder() + "/.album0.zip.vcpart", PicturesFolder() + "/album0.zip.abcdefgh.vcpart",
        PicturesFolder() + "/.album0.zip.ABCDEFGH.vcpart", PicturesFolder() + "/notizen.txt"};
    for (const CString& path : stale)
        WriteFile(path, "halb");
    for (const CString& path : kept)
        WriteFile(path, "fremd");
    CAtomicFileWriter writing;
    // An open writer owns a temporary copy of album1.zip that the start must leave alone.
    ASSERT_TRUE(writing.Open(PicturesFolder() + "/album1.zip"));

    Restart();
    for (const CString& path : stale)
        EXPECT_FALSE(std::filesystem::exists(path.str())) << path.str();
    for (const CString& path : kept)
        EXPECT_EQ(ReadFile(path), "fremd") << path.str();
    EXPECT_TRUE(std::filesystem::exists(writing.GetTempFilePath().str()));
    EXPECT_EQ(AlbumTitles(), "Anna|Bert");
    // Aborted only after the checks, so its copy lived through the restart.
    writing.Abort();
}

// The album is deleted, archive and all, although the list cannot be rewritten: the caller hears true and
// lets go of it, and the failed write is reported.
TEST_F(ResTypeTest, ADeleteWhoseListCannotBeWrittenStillCountsAsDone) {
    CDSAlbum* album = NewAlbum("Anna");
    ASSERT_TRUE(album && NewAlbum("Bert"));
    std::filesystem::remove(ListFile().str());
    // With a directory at the list's path, the rewrite after the delete fails.
    std::filesystem::create_directories(ListFile().str());
    m_app.ClearMessages();
    EXPECT_TRUE(m_manager->DeleteAlbum(album));
    // The album is already gone from memory and from disk, even though the list could not be
    // written.
    EXPECT_EQ(AlbumTitles(), "Bert");
    EXPECT_FALSE(Exists("/data/Bilder/album0.zip"));
    ASSERT_EQ(m_app.Messages().size(), 1u);
    // The report uses the string id the test expects.
    EXPECT_EQ(m_app.Messages()[0].stringId, 155u);
}

// A library from Windows or old media: archive names and list lines in any letter case. Each album stays
// in its place through a change and a restart; an archive whose name differs from a listed one only in
// case is another album, taken back at the end.
TEST_F(ResTypeTest, AlbumNamesInAnyLetterCaseKeepTheirPlaces) {
    for (const char* title : {"Anna", "Bert", "Cleo", "Dora", "Emil"})
        ASSERT_NE(NewAlbum(title), nullptr);
    // Emil's archive is kept. Deleting Emil frees number 4.
    const std::string emil = ReadFile(PicturesFolder() + "/album4.zip");
    ASSERT_TRUE(Pictures()->DeleteAlbumByTitle("Emil"));
    std::filesystem::rename((PicturesFolder() + "/album0.zip").str(),
                            (PicturesFolder() + "/ALBUM0.ZIP").str());
    std::filesystem::rename((PicturesFolder() + "/album2.zip").str(),
                            (PicturesFolder() + "/Album2.zip").str());
    // This name differs from the listed album3.zip (Dora) only in case, so it is a separate album
    // and is taken back.
    WriteFile(PicturesFolder() + "/Album3.zip", emil);
    // The lines name the archives in cases that differ from the files on disk. Album0.zip is found
    // as ALBUM0.ZIP.
    WriteFile(ListFile(), "<?xml version=\"1.0\"?><ALBUMS><ALBUM path=\"\\Album2.zip\"/>"
                          "<ALBUM path=\"\\album1.zip\"/><ALBUM path=\"\\Album0.zip\"/>"
                          "<ALBUM path=\"\\album3.zip\"/></ALBUMS>");
    const std::vector<CString> lines{"/Album2.zip", "/album1.zip", "/Album0.zip", "/album3.zip"};

    Restart();
    EXPECT_EQ(AlbumTitles(), "Cleo|Bert|Anna|Dora|Emil");
    std::vector<CString> listed;
    ASSERT_TRUE(ReadAlbumList(ListFile(), "zip", listed));
    std::vector<CString> expected = lines;
    expected.push_back("/Album3.zip");
    // The lines are rewritten exactly as they were read, and the taken-back archive is added last
    // under its own spelling.
    EXPECT_EQ(listed, expected) << "the lines as they were, the album taken back behind them";

    ASSERT_TRUE(Pictures()->MoveAlbumToBack(Pictures()->FindAlbumByTitle("Cleo")));
    Restart();
    EXPECT_EQ(AlbumTitles(), "Bert|Anna|Dora|Emil|Cleo");
    CDSAlbum* anna = Pictures()->FindAlbumByTitle("Anna");
    ASSERT_NE(anna, nullptr);
    // The full path uses the file's actual spelling on disk.
    EXPECT_EQ(Pictures()->GetAlbumFullPath(anna), PicturesFolder() + "/ALBUM0.ZIP");
    // Both album3 spellings exist, but number 4 has no file, so it is the lowest free one.
    EXPECT_EQ(m_manager->MakeAlbumFileName(Pictures()), "/album4.zip");
    EXPECT_EQ(m_app.Messages().size(), 0u);
}

// A library copied from Windows names its list and archives in capitals: changes rewrite those files
// where they are, and no file of another case appears beside them.
TEST_F(ResTypeTest, AWindowsLibraryIsRewrittenInPlace) {
    for (const char* title : {"Anna", "Bert"})
        ASSERT_NE(NewAlbum(title), nullptr);
    std::filesystem::rename((PicturesFolder() + "/album0.zip").str(),
                            (PicturesFolder() + "/ALBUM0.ZIP").str());
    std::filesystem::remove(ListFile().str());
    // The list exists only in capitals. It must still be found and rewritten under that name.
    WriteFile(PicturesFolder() + "/ALBUMS.DAT",
              "<?xml version=\"1.0\"?><ALBUMS><ALBUM path=\"\\ALBUM0.ZIP\"/>"
              "<ALBUM path=\"\\album1.zip\"/></ALBUMS>");

    Restart();
    ASSERT_EQ(AlbumTitles(), "Anna|Bert");
    ASSERT_TRUE(Pictures()->RenameAlbum("Anna", "Anja"));
    ASSERT_TRUE(Pictures()->MoveAlbumToBack(Pictures()->FindAlbumByTitle("Anja")));
    Restart();
    EXPECT_EQ(AlbumTitles(), "Bert|Anja");
    std::vector<CString> names;
    for (const auto& entry : std::filesystem::directory_iterator(PicturesFolder().str()))
        names.emplace_back(entry.path().filename().c_str());
    std::sort(names.begin(), names.end());
    // Exactly three files: the rewrites went into the capitalized files, with no lower-case twin
    // beside them.
    EXPECT_EQ(names, (std::vector<CString>{"ALBUM0.ZIP", "ALBUMS.DAT", "album1.zip"}));
    EXPECT_EQ(m_app.Messages().size(), 0u);
}

TEST_F(ResTypeTest, DuplicateNeverOverwritesAForeignFile) {
    CDSAlbum* album = NewAlbum("Sommer");
    // A file that is not an album already occupies the next number.
    WriteFile(PicturesFolder() + "/album1.zip", "fremd");
    CDSAlbum* copy = m_manager->DuplicateAlbumFile(album);
    ASSERT_NE(copy, nullptr);
    // The copy skips the taken number, and the foreign file keeps its content.
    EXPECT_EQ(copy->GetPath(), "/album2.zip");
    EXPECT_EQ(ReadFile(PicturesFolder() + "/album1.zip"), "fremd");
    // A null source gives no copy.
    EXPECT_EQ(m_manager->DuplicateAlbumFile(nullptr), nullptr);
}

} // namespace
