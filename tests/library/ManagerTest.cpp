// The resource object manager: settings and kinds, path resolution by install type, entries made from
// files, the caches of albums and entries, checksums and file information.
#include "image/ExtMgr.h"
#include "image/PictureInfo.h"
#include "library/DSAlbum.h"
#include "library/PhotoAlbum.h"
#include "library/zip/Crc32Static.h"
#include "platform/base/ClipboardFormat.h"
#include "platform/base/Module.h"
#include "platform/base/Path.h"
#include "platform/base/Profile.h"
#include "tests/library/LibraryFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// Adds a helper for real BMP files, which the loaded plug-ins can read for sizes, thumbnails and
// pictures.
class ManagerTest : public LibraryFixture {
protected:
    // A BMP file of the size at path.
    static void WriteBmp(const CString& path, const CSize& size) {
        std::filesystem::create_directories(std::filesystem::path(path.str()).parent_path());
        // Only the size matters to the tests. The ASSERT below returns from this helper only, not
        // from the calling test.
        std::unique_ptr<CPictureInfo> picture(CPictureInfo::CreateFilled(size, RGB(10, 20, 30), 24));
        ASSERT_TRUE(picture->SaveFile(path));
    }
};

// Checks the kinds read from the fixture's profile, then rewrites the profile and restarts to see
// the manager pick up the changes.
TEST_F(ManagerTest, KindsComeFromTheSettings) {
    ASSERT_NE(Pictures(), nullptr);
    EXPECT_EQ(Pictures()->GetName(), "Bilder") << "an empty name takes string 31443";
    EXPECT_EQ(Pictures()->GetSubDirectory(), "/Bilder") << "the stored backslash is read as a slash";
    EXPECT_EQ(Pictures()->GetInstallType(), 0);
    EXPECT_EQ(Pictures()->GetAlbumExtension(), "zip");
    EXPECT_TRUE(m_manager->UsesInstallDirectory()) << "the other kinds look in both folders";
    EXPECT_EQ(m_manager->GetTransitionFormat(), RegisterClipboardFormat("transition"));
    EXPECT_EQ(m_manager->GetResType(kResTypePrintTemplates), nullptr);

    // Passing true selects the built-in albums, whose titles come from the numbered texts the
    // fixture registered.
    CTypedPtrList<CObList, CDSAlbum*>& builtIn = Pictures()->GetAlbumList(true);
    std::string titles;
    for (POSITION pos = builtIn.GetHeadPosition(); pos != nullptr;)
        titles += builtIn.GetNext(pos)->GetTitle().str() + "|";
    EXPECT_EQ(titles, "Festplatte|Scanner|Kamera|Zuletzt verwendet|");

    // These settings take effect only at the Restart below, because the manager reads the profile
    // when it loads. Print templates get install type 1, a name and a sub-folder, and web
    // templates get type 2 and an archive name.
    WriteProfileString("Settings", "PhotoName", "Fotos");
    WriteProfileInt("Settings", "PrnTplInstallType", 1);
    WriteProfileString("Settings", "Vorlagen", "Druckvorlagen");
    WriteProfileString("Settings", "PrnTplDataPath", "\\Vorlagen");
    WriteProfileInt("Settings", "WebTplInstallType", 2);
    WriteProfileString("Settings", "archive", "web.wtz");
    Restart();
    EXPECT_EQ(Pictures()->GetName(), "Fotos");
    const CResType* templates = m_manager->GetResType(kResTypePrintTemplates);
    ASSERT_NE(templates, nullptr);
    EXPECT_EQ(templates->GetName(), "Druckvorlagen");
    EXPECT_EQ(templates->GetSubDirectory(), "/Vorlagen");
    // Print templates have no album extension, unlike the pictures kind's "zip".
    EXPECT_EQ(templates->GetAlbumExtension(), "");
    EXPECT_EQ(m_manager->GetWebTemplateInstallType(), 2);
    EXPECT_EQ(m_manager->GetWebTemplateArchive(), "web.wtz");

    // Once the pictures kind is gone, no numbered bitmap path can be made, so the result is empty.
    DeleteProfileValue("Settings", "PictureInstallType");
    Restart();
    EXPECT_EQ(Pictures(), nullptr) << "without an install type the kind is absent";
    EXPECT_EQ(m_manager->MakeNumberedBitmapPath(), "");
}

// Walks every kind the fixture configures and checks its built-in albums, and that entries made
// through it map back to it.
TEST_F(ManagerTest, EveryKindHasItsBuiltInAlbumsAndClasses) {
    struct Case {
        const char* name;
        int typeId;
        std::string builtIn;
    };
    const Case cases[] = {
        {"Pictures", kResTypePictures, "Festplatte|Scanner|Kamera|Zuletzt verwendet|"},
        {"Clipart", kResTypeClipart, "Festplatte|Zuletzt verwendet|"},
        {"Frames", kResTypeFrames, "Zuletzt verwendet|"},
        {"Stencils", kResTypeStencils, "Zuletzt verwendet|"},
    };
    std::string order;
    // The type ids are joined digit by digit, so the list order can be compared as one string.
    for (POSITION pos = m_manager->GetResTypeList().GetHeadPosition(); pos != nullptr;)
        order += std::to_string(m_manager->GetResTypeList().GetNext(pos)->GetTypeId());
    EXPECT_EQ(order, "0321") << "pictures, clipart, frames, stencils";
    for (const Case& c : cases) {
        CResType* kind = m_manager->GetResType(c.typeId);
        ASSERT_NE(kind, nullptr) << c.name;
        std::string titles;
        for (POSITION pos = kind->GetAlbumList(true).GetHeadPosition(); pos != nullptr;) {
            CDSAlbum* album = kind->GetAlbumList(true).GetNext(pos);
            titles += album->GetTitle().str() + "|";
            EXPECT_EQ(m_manager->GetResTypeOfAlbum(album), kind) << c.name;
        }
        EXPECT_EQ(titles, c.builtIn) << c.name;
        // An album made by the kind makes an entry of the kind's class, and the manager maps that
        // entry back to the kind.
        std::unique_ptr<CDSAlbum> album(kind->NewAlbum());
        std::unique_ptr<CDSObj> entry(album->NewObject());
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(m_manager->GetResTypeOfObject(entry.get()), kind) << c.name;
        std::unique_ptr<CDSObj> empty(m_manager->NewEntryOfKind(kind));
        // Only pictures give no empty entry. For the other kinds, the empty entry has the same
        // class as the album-made one.
        EXPECT_EQ(empty != nullptr, c.typeId != kResTypePictures) << c.name;
        if (empty) {
            EXPECT_EQ(empty->GetRuntimeClass(), entry->GetRuntimeClass()) << c.name;
        }
    }
    EXPECT_EQ(m_manager->GetResTypeOfAlbum(nullptr), nullptr);
    EXPECT_EQ(m_manager->GetResTypeOfObject(nullptr), nullptr);

    // A stencil of the data folder stays relative, and is found in the install folder once it lives there.
    CResType* stencils = m_manager->GetResType(kResTypeStencils);
    // The stencil file lies in the data folder, so NewObjectOfKind cuts the kind's folder off and
    // stores "/Herz.bmp" as relative.
    WriteFile(DataDir() + "/Schablonen/Herz.bmp", "s");
    std::unique_ptr<CDSObj> stencil(
        m_manager->NewObjectOfKind(stencils, false, false, DataDir() + "/Schablonen/Herz.bmp"));
    ASSERT_TRUE(stencil->IsRelative());
    EXPECT_EQ(stencil->GetFilePath(), "/Herz.bmp");
    EXPECT_EQ(m_manager->GetObjectFilePath(stencil.get()), DataDir() + "/Schablonen/Herz.bmp");
    // Stencils have install type 2, so once the data copy is gone the same relative path resolves
    // in the install folder.
    std::filesystem::remove((DataDir() + "/Schablonen/Herz.bmp").str());
    EXPECT_EQ(m_manager->GetObjectFilePath(stencil.get()), InstallDir() + "/Schablonen/Herz.bmp");
}

// The entry "/img/a.jpg" of the pictures kind ("/Bilder") by install type, with the file in the data
// folder or not.
TEST_F(ManagerTest, EntryPathsFollowTheInstallType) {
    // One row per install type and file placement. Type 2 tries the data folder first and falls
    // back to the install folder, and type 3 resolves to nothing.
    struct Case {
        const char* name;
        int installType;
        bool inData;
        CString expected; // below the temporary folder; "" for none
    };
    const Case cases[] = {
        {"DataFolder", 0, false, "/data/Bilder/img/a.jpg"},
        {"DataFolderWithFile", 0, true, "/data/Bilder/img/a.jpg"},
        {"InstallFolder", 1, true, "/install/Bilder/img/a.jpg"},
        {"EitherWithFileInData", 2, true, "/data/Bilder/img/a.jpg"},
        {"EitherWithoutFileInData", 2, false, "/install/Bilder/img/a.jpg"},
        {"UnknownInstallType", 3, true, ""},
    };
    for (const Case& c : cases) {
        // Each round starts without the file, so its presence depends only on inData.
        std::filesystem::remove_all((PicturesFolder() + "/img").str());
        if (c.inData)
            WriteFile(PicturesFolder() + "/img/a.jpg", "a");
        // The manager reads the install type only when it loads, hence the Restart after each
        // write.
        WriteProfileInt("Settings", "PictureInstallType", c.installType);
        Restart();
        CPhoto photo;
        photo.SetRelative(true);
        photo.SetFilePath("/img/a.jpg");
        // Rows hold paths below the temporary folder. An empty row means the expected result is an
        // empty CString.
        const CString expected = c.expected.IsEmpty() ? CString() : m_folder.Path() + c.expected;
        EXPECT_EQ(m_manager->GetObjectFilePath(&photo), expected) << c.name;
        // With true, a backslash path resolves like the entry's path. With false, it comes back
        // exactly as given.
        EXPECT_EQ(m_manager->GetResourceFilePath(Pictures(), "\\img\\a.jpg", true), expected) << c.name;
        EXPECT_EQ(m_manager->GetResourceFilePath(Pictures(), "\\img\\a.jpg", false), "\\img\\a.jpg")
            << c.name;
    }

    CPhoto absolute;
    absolute.SetFilePath(m_folder.Path() + "/elsewhere/b.jpg");
    EXPECT_EQ(m_manager->GetObjectFilePath(&absolute), m_folder.Path() + "/elsewhere/b.jpg")
        << "a path that is not relative is taken as it is";
    EXPECT_EQ(m_manager->GetObjectFilePath(nullptr), "");
}

TEST_F(ManagerTest, RelativeDataPathHangsBelowTheProgramFolder) {
    // The program folder is replaced, so a data path that starts with a separator hangs below it.
    // Example: "/P" plus "\\Data" gives "/P/Data", and the install data folder is "/I" plus the
    // same "/Data".
    SetProgramFolderForTesting(m_folder.Path() + "/P");
    WriteProfileString("Settings", "DataPath", "\\Data");
    WriteProfileString("Settings", "InstallPath", m_folder.Path() + "/I");
    Restart();
    EXPECT_EQ(m_manager->GetDataDir(), m_folder.Path() + "/P/Data");
    EXPECT_EQ(m_manager->GetInstallDataDir(), m_folder.Path() + "/I/Data");
    CPhoto photo;
    photo.SetRelative(true);
    photo.SetFilePath("\\img\\a.jpg");
    EXPECT_EQ(m_manager->GetObjectFilePath(&photo), m_folder.Path() + "/P/Data/Bilder/img/a.jpg")
        << "plain concatenation of the stored parts";
    // Resetting the program folder keeps later tests from seeing it.
    SetProgramFolderForTesting("");
}

// The stored path differs from the file on disk only in letter case and separators, yet the lookup
// returns the real name on disk.
TEST_F(ManagerTest, FilesMadeOnWindowsAreFoundWhateverTheirCase) {
    WriteFile(PicturesFolder() + "/Urlaub/Strand.JPG", "x");
    CPhoto photo;
    photo.SetRelative(true);
    photo.SetFilePath("\\URLAUB\\strand.jpg");
    EXPECT_EQ(m_manager->GetObjectFilePath(&photo), PicturesFolder() + "/Urlaub/Strand.JPG");
    EXPECT_EQ(photo.GetFilePath(), "\\URLAUB\\strand.jpg") << "the stored path keeps its case";
}

TEST_F(ManagerTest, ResourceFilesAreLookedUpBelowEitherFolder) {
    // Print templates get install type 2 here, so lookups try the data folder first and then the
    // install folder.
    WriteProfileInt("Settings", "PrnTplInstallType", 2);
    WriteProfileString("Settings", "PrnTplDataPath", "/Vorlagen");
    Restart();
    const CResType* templates = m_manager->GetResType(kResTypePrintTemplates);
    WriteFile(InstallDir() + "/Vorlagen/karte.tpl", "i");
    EXPECT_EQ(m_manager->FindResourceFile(templates, "karte.tpl"), InstallDir() + "/Vorlagen/karte.tpl");
    // The data copy differs in case from the requested name and is still found ahead of the
    // install copy.
    WriteFile(DataDir() + "/Vorlagen/KARTE.tpl", "d");
    EXPECT_EQ(m_manager->FindResourceFile(templates, "karte.tpl"), DataDir() + "/Vorlagen/KARTE.tpl")
        << "the data folder wins";
    EXPECT_EQ(m_manager->FindResourceFile(templates, "fehlt.tpl"), "");
    const CString existing = InstallDir() + "/Vorlagen/karte.tpl";
    EXPECT_EQ(m_manager->FindResourceFile(templates, existing), existing) << "an existing path stays";

    // With type 1 only the install folder is searched, and a name that starts with a separator is
    // not doubled.
    WriteProfileInt("Settings", "PrnTplInstallType", 1);
    Restart();
    EXPECT_EQ(m_manager->FindResourceFile(m_manager->GetResType(kResTypePrintTemplates), "\\karte.tpl"),
              InstallDir() + "/Vorlagen/karte.tpl")
        << "one separator between folder, sub-folder and name";
}

TEST_F(ManagerTest, NewEntriesFromFilesAreStoredRelativeInsideTheKindsFolder) {
    // The plug-ins come from the test codec folder. Without them, no thumbnail could be made and
    // no picture read.
    CExtMgr extensions(VC_LIBRARY_TEST_CODEC_DIR);
    extensions.LoadPlugins();
    WriteBmp(PicturesFolder() + "/Urlaub/Strand.bmp", CSize(7, 5));
    WriteBmp(m_folder.Path() + "/Bilder-alt/x.bmp", CSize(3, 3));
    struct Case {
        const char* name;
        CString path;
        bool relative;
        CString stored;
    };
    // A path counts as inside the kind's folder regardless of case and after ".." steps are
    // resolved. A folder that only starts with the same letters, such as BilderAlt, stays outside
    // and is kept absolute.
    const Case cases[] = {
        {"InsideInAnyCase", DataDir() + "/BILDER/Urlaub/Strand.bmp", true, "/Urlaub/Strand.bmp"},
        {"InsideWithSteps", PicturesFolder() + "/x/../Urlaub/Strand.bmp", true, "/Urlaub/Strand.bmp"},
        {"Outside", m_folder.Path() + "/Bilder-alt/x.bmp", false, m_folder.Path() + "/Bilder-alt/x.bmp"},
        {"SameBeginningIsNotInside", DataDir() + "/BilderAlt/x.bmp", false, DataDir() + "/BilderAlt/x.bmp"},
    };
    for (const Case& c : cases) {
        // With both flags false the entry is neither album-owned nor given a thumbnail. The call
        // below passes both as true and gets both.
        std::unique_ptr<CDSObj> entry(m_manager->NewObjectOfKind(Pictures(), false, false, c.path));
        ASSERT_NE(dynamic_cast<CPhoto*>(entry.get()), nullptr) << c.name;
        EXPECT_EQ(entry->IsRelative(), c.relative) << c.name;
        EXPECT_EQ(entry->GetFilePath(), c.stored) << c.name;
        EXPECT_FALSE(entry->IsAlbumOwned()) << c.name;
        EXPECT_FALSE(entry->HasThumbnail()) << c.name;
    }

    // The entry is raw here and is deleted by hand after the checks.
    CDSObj* entry =
        m_manager->NewObjectOfKind(Pictures(), true, true, PicturesFolder() + "/Urlaub/Strand.bmp");
    EXPECT_TRUE(entry->IsAlbumOwned());
    // The href and thumbnail names are the file name with fixed suffixes appended.
    EXPECT_EQ(entry->GetHref(), "Strand.bmp.xml");
    EXPECT_EQ(entry->GetThumbnailName(), "Strand.bmp.thumb.bmp");
    ASSERT_TRUE(entry->HasThumbnail()) << "made by the plug-in";
    EXPECT_EQ(entry->GetThumbnail()->GetWidth(), 7);
    DWORD crc = 0;
    // An independent CRC-32 of the file must match the checksum stored in the entry.
    ASSERT_EQ(CCrc32Static::FileCrcByReadFile(PicturesFolder() + "/Urlaub/Strand.bmp", crc), 0u);
    EXPECT_EQ(entry->GetCrc(), crc);
    EXPECT_TRUE(m_manager->VerifyObjectCrc(entry));
    EXPECT_TRUE(m_manager->DeleteObject(entry)) << "album-owned: left alone";
    delete entry;

    // A null kind, a text file and pictures that no plug-in can open all give nullptr rather than
    // an empty entry.
    EXPECT_EQ(m_manager->NewObjectOfKind(nullptr, false, false, "x"), nullptr);
    std::ofstream((PicturesFolder() + "/Urlaub/notiz.txt").str()) << "kein Bild";
    EXPECT_EQ(m_manager->NewObjectOfKind(Pictures(), true, true, PicturesFolder() + "/Urlaub/notiz.txt"),
              nullptr)
        << "no plug-in opens text";
    // A picture's name on a file that holds none: the entry would be an empty one.
    const struct {
        const char* name;
        std::string bytes;
    } damaged[] = {{"Empty", ""}, {"Text", "kein Bild"}, {"CutHeader", std::string("BM\x36\x00\x00", 5)}};
    // Each damaged file gets a picture's extension, so only its contents can make the load fail.
    for (const auto& c : damaged) {
        const CString path = PicturesFolder() + "/Urlaub/" + c.name + ".bmp";
        std::ofstream(path.str(), std::ios::binary) << c.bytes;
        EXPECT_EQ(m_manager->NewObjectOfKind(Pictures(), true, true, path), nullptr) << c.name;
    }
    EXPECT_EQ(m_manager->NewEntryOfKind(Pictures()), nullptr) << "photos are made from files only";
}

// Two files with the same name in different folders go into one album. The second gets "(0)"
// before its suffixes, so their index and thumbnail files do not collide.
TEST_F(ManagerTest, TwoEntriesOfOneFileNameGetNumberedNamesInAnAlbum) {
    CExtMgr extensions(VC_LIBRARY_TEST_CODEC_DIR);
    extensions.LoadPlugins();
    WriteBmp(PicturesFolder() + "/a/Bild.bmp", CSize(2, 2));
    WriteBmp(PicturesFolder() + "/b/Bild.bmp", CSize(3, 3));
    CDSAlbum* album = NewAlbum("Urlaub");
    CDSObj* first = m_manager->NewObjectOfKind(Pictures(), true, true, PicturesFolder() + "/a/Bild.bmp");
    CDSObj* second = m_manager->NewObjectOfKind(Pictures(), true, true, PicturesFolder() + "/b/Bild.bmp");
    ASSERT_TRUE(album->AddObjects(first));
    ASSERT_TRUE(album->AddObjects(second));
    EXPECT_EQ(first->GetHref(), "Bild.bmp.xml");
    EXPECT_EQ(second->GetHref(), "Bild.bmp(0).xml");
    EXPECT_EQ(second->GetThumbnailName(), "Bild.bmp(0).thumb.bmp");

    // After the Restart the album is read back from disk, and the second entry's thumbnail must be
    // the 3-pixel one stored under the numbered name.
    Restart();
    album = Pictures()->FindAlbumByTitle("Urlaub");
    ASSERT_TRUE(m_manager->LoadAlbum(album));
    album->LoadThumbnails();
    ASSERT_EQ(album->GetObjectCount(), 2);
    EXPECT_EQ(album->GetTailObject()->GetThumbnail()->GetWidth(), 3);
    std::unique_ptr<CPictureInfo> picture(album->GetTailObject()->LoadPicture());
    ASSERT_NE(picture, nullptr) << "photos load through the plug-in manager";
    EXPECT_EQ(picture->GetWidth(), 3);
}

TEST_F(ManagerTest, PhotoPicturesNeedBothManagersAndAFile) {
    // The file is overwritten with a real 4-by-4 BMP after NewPhoto writes its placeholder bytes.
    auto photo = std::unique_ptr<CDSObj>(NewPhoto("masked.bmp", "m"));
    WriteBmp(PicturesFolder() + "/masked.bmp", CSize(4, 4));
    EXPECT_EQ(photo->LoadPicture(), nullptr) << "no plug-in manager";
    {
        // A picture loads only while a plug-in manager exists. The scope ends it before the photo
        // is destroyed.
        CExtMgr extensions(VC_LIBRARY_TEST_CODEC_DIR);
        extensions.LoadPlugins();
        std::unique_ptr<CPictureInfo> picture(photo->LoadPicture());
        ASSERT_NE(picture, nullptr) << "the mask the plug-in hands back is freed";
        EXPECT_EQ(picture->GetWidth(), 4);
        // With the plug-ins still loaded, a path to a missing file gives no picture.
        photo->SetFilePath("/fehlt.bmp");
        EXPECT_EQ(photo->LoadPicture(), nullptr);
    }
}

TEST_F(ManagerTest, ChecksumsAndFileInformation) {
    WriteBmp(PicturesFolder() + "/p.bmp", CSize(6, 4));
    CPhoto photo;
    photo.SetRelative(true);
    photo.SetFilePath("/p.bmp");
    // A new photo's checksum is 0, so verifying it against the real file fails until
    // UpdateObjectCrc stores the file's CRC.
    EXPECT_FALSE(m_manager->VerifyObjectCrc(&photo)) << "stored 0";
    ASSERT_TRUE(m_manager->UpdateObjectCrc(&photo));
    EXPECT_TRUE(m_manager->VerifyObjectCrc(&photo));

    ASSERT_TRUE(m_manager->ReadImageInfo(&photo, false));
    EXPECT_EQ(photo.GetSize(), CSize(6, 4));
    EXPECT_EQ(photo.GetBitsPerPixel(), 24);
    EXPECT_EQ(photo.GetFileSize(),
              static_cast<int>(std::filesystem::file_size((PicturesFolder() + "/p.bmp").str())));

    // Rewriting the file at a new size changes its CRC. The stored size stays until ReadImageInfo
    // is forced with true.
    WriteBmp(PicturesFolder() + "/p.bmp", CSize(9, 9));
    EXPECT_FALSE(m_manager->VerifyObjectCrc(&photo)) << "the file changed";
    ASSERT_TRUE(m_manager->ReadImageInfo(&photo, false));
    EXPECT_EQ(photo.GetSize(), CSize(6, 4)) << "known information is kept unless forced";
    ASSERT_TRUE(m_manager->ReadImageInfo(&photo, true));
    EXPECT_EQ(photo.GetSize(), CSize(9, 9));

    // Once the file is gone every call fails, and the checksum from before is kept.
    const DWORD before = photo.GetCrc();
    std::filesystem::remove((PicturesFolder() + "/p.bmp").str());
    EXPECT_FALSE(m_manager->UpdateObjectCrc(&photo));
    EXPECT_EQ(photo.GetCrc(), before) << "an unreadable file keeps the old checksum";
    EXPECT_FALSE(m_manager->VerifyObjectCrc(&photo));
    EXPECT_FALSE(m_manager->ReadImageInfo(&photo, true));
    EXPECT_FALSE(m_manager->ReadImageInfo(nullptr, false));
    EXPECT_FALSE(m_manager->VerifyObjectCrc(nullptr));
}

// Eight albums with one photo each are saved. The Restart unloads them all, and the old pointers
// belonged to the destroyed manager, so every album is looked up again by title.
TEST_F(ManagerTest, AlbumCacheKeepsTheLastFiveAndWhatIsInUse) {
    std::vector<CDSAlbum*> albums;
    for (int i = 0; i < 8; ++i) {
        CString title;
        title.Format("Album %d", i);
        CDSAlbum* album = NewAlbum(title);
        ASSERT_TRUE(album->AddObjects(NewPhoto("p.jpg", title)));
        albums.push_back(album);
    }
    Restart();
    albums.clear();
    for (int i = 0; i < 8; ++i) {
        CString title;
        title.Format("Album %d", i);
        albums.push_back(Pictures()->FindAlbumByTitle(title));
    }
    // The last character of each title is its number, so the loaded list reads as a string of
    // digits.
    const auto loaded = [this] {
        std::string order;
        for (POSITION pos = m_manager->GetLoadedAlbumList().GetHeadPosition(); pos != nullptr;)
            order += m_manager->GetLoadedAlbumList().GetNext(pos)->GetTitle().Right(1).str();
        return order;
    };
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(m_manager->LoadAlbum(albums[i]));
    EXPECT_EQ(loaded(), "01234");
    // A cache holds at most five albums. Loading one that is already listed neither moves it nor
    // reads its entries again.
    ASSERT_TRUE(m_manager->LoadAlbum(albums[2]));
    EXPECT_EQ(loaded(), "01234") << "loading a listed album again does not reorder";
    EXPECT_EQ(albums[2]->GetObjectCount(), 1) << "nor lists its entries twice";
    ASSERT_TRUE(m_manager->LoadAlbum(albums[5]));
    EXPECT_EQ(loaded(), "12345") << "the sixth unloads the oldest";
    EXPECT_FALSE(albums[0]->IsIndexOpen());
    EXPECT_EQ(albums[0]->GetObjectCount(), 0);

    // These pin albums 1, 2 and 3: the current photo album, an album with an entry in use, and the
    // album a panel shows. The panel's address is only a key.
    m_manager->SetCurrentPhotoAlbum(albums[1]);
    albums[2]->GetHeadObject()->SetInUse(true);
    const int panel = 0;
    m_manager->SetShownAlbum(&panel, albums[3]);
    // Loading 6 makes six albums. The oldest unpinned one is 4 (1, 2 and 3 are pinned), so
    // "123456" drops to "12356".
    ASSERT_TRUE(m_manager->LoadAlbum(albums[6]));
    EXPECT_EQ(loaded(), "12356") << "the current album, one in use and the shown one stay";
    EXPECT_TRUE(albums[1]->IsIndexOpen());
    EXPECT_TRUE(albums[2]->IsIndexOpen());
    EXPECT_TRUE(albums[3]->IsIndexOpen());

    // The current album's path goes into the profile under PhotoAlbum.
    ASSERT_TRUE(m_manager->SaveCurrentPhotoAlbum());
    EXPECT_EQ(GetProfileString("Settings", "PhotoAlbum", ""), albums[1]->GetPath());
    albums[2]->GetHeadObject()->SetInUse(false);
    // Album 2's entry is released first. Deleting album 1 takes it out of the list and clears the
    // current album.
    EXPECT_TRUE(m_manager->DeleteAlbum(albums[1]));
    EXPECT_EQ(m_manager->GetCurrentPhotoAlbum(), nullptr) << "a deleted album leaves the manager";
    EXPECT_EQ(loaded(), "2356");

    // Nothing is shown any more, so album 3 loses its pin while album 2 keeps one. Loading 7 makes
    // five albums with no eviction. Loading 0 makes six and drops 3, the oldest unpinned album,
    // giving "25670".
    m_manager->SetShownAlbum(&panel, nullptr);
    albums[2]->GetHeadObject()->SetInUse(true);
    ASSERT_TRUE(m_manager->LoadAlbum(albums[7]));
    ASSERT_TRUE(m_manager->LoadAlbum(albums[0]));
    EXPECT_EQ(loaded(), "25670") << "an album no window shows any more can go";
    // The flag is cleared so no entry is left in use when the fixture tears down.
    albums[2]->GetHeadObject()->SetInUse(false);
}

// The entry cache holds twenty entries, and this album has twenty-one.
TEST_F(ManagerTest, EntryCacheKeepsTheLastTwentyAlbumEntries) {
    CDSAlbum* album = NewAlbum("Viele");
    for (int i = 0; i < 21; ++i) {
        CString name;
        name.Format("p%d.jpg", i);
        ASSERT_TRUE(album->AddObjects(NewPhoto(name, name)));
    }
    for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos != nullptr;)
        ASSERT_TRUE(m_manager->LoadObject(album->GetObjectList().GetNext(pos)));
    EXPECT_EQ(m_manager->GetLoadedObjectList().GetCount(), 20);
    // Loading all twenty-one evicts the first, so the second entry of the album heads the list.
    EXPECT_EQ(m_manager->GetLoadedObjectList().GetHead(), album->GetObjectAt(1));
    CPhoto loose;
    loose.SetAlbumOwned(false);
    ASSERT_TRUE(m_manager->LoadObject(&loose));
    EXPECT_EQ(m_manager->GetLoadedObjectList().GetCount(), 20) << "only entries of albums are kept";
    // Unloading the album removes all its entries from the cache.
    album->Unload();
    EXPECT_TRUE(m_manager->GetLoadedObjectList().IsEmpty())
        << "an album takes its entries out when it unloads";
}

TEST_F(ManagerTest, NumberedBitmapsTakeTheFirstFreeNumber) {
    WriteFile(PicturesFolder() + "/0.bmp", "x");
    WriteFile(PicturesFolder() + "/2.bmp", "x");
    // With 0.bmp and 2.bmp present, the first free number is 1. That file is created empty at
    // once, so the next call skips it and takes 3.
    EXPECT_EQ(m_manager->MakeNumberedBitmapPath(), PicturesFolder() + "/1.bmp");
    EXPECT_TRUE(std::filesystem::exists((PicturesFolder() + "/1.bmp").str())) << "made at once, empty";
    EXPECT_EQ(std::filesystem::file_size((PicturesFolder() + "/1.bmp").str()), 0u);
    EXPECT_EQ(m_manager->MakeNumberedBitmapPath(), PicturesFolder() + "/3.bmp");
    EXPECT_EQ(ReadFile(PicturesFolder() + "/2.bmp"), "x");

    // Even after the whole pictures folder is removed, the call still succeeds: it recreates the
    // folder and starts again at 0.
    std::filesystem::remove_all(PicturesFolder().str());
    EXPECT_EQ(m_manager->MakeNumberedBitmapPath(), PicturesFolder() + "/0.bmp") << "the folder is made";
}

TEST_F(ManagerTest, ChoicesAndFilters) {
    // Captions for the sort choices come from these numbered texts.
    m_app.SetString(65400, "Eigene Reihenfolge");
    m_app.SetString(65401, "Nach Hersteller");
    m_app.SetString(65402, "Nach Titel");
    m_app.SetString(65512, "Album eigene");
    m_app.SetString(65513, "Album Titel");
    std::vector<ItemChoice> choices;
    // Each call appends to the same vector. The kind adds three choices, a built-in album adds
    // two, and nullptr adds none.
    m_manager->GetItemChoices(Pictures(), choices);
    m_manager->GetItemChoices(Pictures()->GetAlbumList(true).GetHead(), choices);
    m_manager->GetItemChoices(nullptr, choices);
    std::string listed;
    for (const ItemChoice& choice : choices)
        listed += std::to_string(choice.id) + "=" + choice.caption.str() + "|";
    EXPECT_EQ(listed, "2=Nach Titel|1=Nach Hersteller|0=Eigene Reihenfolge|1=Album Titel|0=Album eigene|");

    // The filter stays empty without a plug-in manager. Once the plug-ins load, it equals the open
    // filter they build.
    EXPECT_EQ(m_manager->GetFileFilter(Pictures(), false), "") << "no plug-in manager";
    CExtMgr extensions(VC_LIBRARY_TEST_CODEC_DIR);
    extensions.LoadPlugins();
    EXPECT_EQ(m_manager->GetFileFilter(Pictures(), false), extensions.BuildOpenFilter(false));
    // The text files kind has a fixed filter, while a kind with an unrecognised id gets an empty
    // one.
    CResType text(kResTypeTextFiles, "Text", 0);
    EXPECT_EQ(m_manager->GetFileFilter(&text, false), "text files (*.txt)|*.txt||");
    CResType other(7, "", 0);
    EXPECT_EQ(m_manager->GetFileFilter(&other, false), "");
    EXPECT_EQ(m_manager->GetDefaultObject(Pictures()), nullptr);
}

} // namespace
