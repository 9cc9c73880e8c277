/*
 * Tests CProject serialization in two forms. The normal form stores a photo path, template name,
 * stencil and mat paths with their relative flags, and adjustment settings; the edit form stores a
 * whole page with its text, picture and clipart objects. Bytes are compared against golden
 * sequences built from Str, Dword and the spelled-record helpers, then read back through
 * LoadProject and stored again to check they round-trip. The app's edit mode picks the form when
 * storing, the version string when loading. Further tests cover picture sharing and path lookup
 * across letter case and encodings, library lookups under the data folder, and refusal of cut or
 * malformed files without changes.
 */
#include "page/Project.h"

#include "image/PictureInfo.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawRect.h"
#include "page/DrawText.h"
#include "page/Template.h"
#include "platform/base/Archive.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/Profile.h"
#include "tests/page/PageFixture.h"
#include "tests/page/PageState.h"
#include "tests/page/PageTestSupport.h"
#include "tests/page/SpelledRecords.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/RunTool.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Runs Serialize over a loading archive on the bytes; archive and other exceptions pass to the
// caller, which Refusal relies on.
void LoadProject(CProject& project, const Bytes& bytes) {
    LoadFromBytes(bytes, [&](CArchive& ar) { project.Serialize(ar); });
}

// The file of a project that holds the page; the page stays the caller's.
Bytes StorePage(CTemplate* page) {
    CProject project;
    project.SetTemplate(page);
    return SerializedBytes(project);
}

// The page of a project file, null for none.
std::unique_ptr<CTemplate> LoadPage(const Bytes& bytes) {
    CProject project;
    LoadProject(project, bytes);
    // The loaded page is handed to the caller's unique_ptr, which deletes it; a normal-form file
    // gives null.
    return std::unique_ptr<CTemplate>(project.GetTemplate());
}

// A settings record stored with a normal-mode tag from "4" on: no path and no fill flag.
Bytes NormalSettings(DWORD brightness = 0x00000000, DWORD contrast = 0x3F800000, int rotation = 0) {
    // Brightness and contrast are stored as IEEE floats, so the defaults are 0.0 and 1.0
    // (0x3F800000), with rotation 0.
    return Joined({SettingsToRotation(brightness, contrast, rotation), SettingsFromCrop()});
}

// What a failed load threw: "base" for the plain exception, "archive <cause>", or "none".
std::string Refusal(CProject& project, const Bytes& bytes) {
    // MFC throws exceptions by pointer; each caught one is deleted and its kind returned as text,
    // so the tests compare plain strings.
    try {
        LoadProject(project, bytes);
    } catch (CArchiveException* e) {
        const std::string text = "archive " + std::to_string(e->m_cause);
        e->Delete();
        return text;
    } catch (CException* e) {
        // Compares the exact runtime class, so any subclass other than CArchiveException reads as
        // other rather than base.
        const bool base = e->GetRuntimeClass() == RUNTIME_CLASS(CException);
        e->Delete();
        return base ? "base" : "other";
    }
    return "none";
}

class ProjectTest : public PageFixture {
protected:
    ProjectTest() {
        EnsureGuiApplication();
        WriteProfileInt("Settings", "PrnTplInstallType", 0);
        WriteProfileString("Settings", "PrnTplDataPath", "\\Vorlagen");
        // Restart follows the profile writes, so the app is set up with these values for every
        // test.
        Restart();
    }

    CString Picture(const char* name, unsigned colour) {
        // Each picture is a 4 x 2 bitmap of one colour in the fotos folder under the fixture's
        // folder; the round-trip test checks that width after loading.
        const CString path = m_folder.Path() + "/fotos/" + name;
        WriteBmp(path, 4, 2, {colour});
        return path;
    }

    // A picture object of the file, placed on the page.
    static CDrawImage* AddPicture(CTemplate& page, const CRect& place, const CString& path) {
        // The page is set before the file, so SetImageFile can reuse a picture the page already
        // holds; the sharing tests depend on this order.
        auto* image = new CDrawImage(place);
        image->SetTemplate(&page);
        // A failed load is reported with its path, but the object is still inserted.
        EXPECT_TRUE(image->SetImageFile(path, TRUE)) << path.str();
        page.InsertObject(image, -1);
        return image;
    }
};

TEST_F(ProjectTest, NormalModeGoldenBytes) {
    m_app.SetEditMode(FALSE);
    CProject empty;
    empty.SetPicturePath("/fotos/urlaub.jpg");
    // In normal form, the version and photo path are followed by three empty strings (one zero
    // byte each) for template, stencil and mat, then the settings, then the stencil and mat
    // relative flags.
    EXPECT_EQ(SerializedBytes(empty), Joined({Str("4.1.a"), Str("/fotos/urlaub.jpg"), Bytes{0, 0, 0},
                                              NormalSettings(), Dword(0), Dword(0)}));

    CProject full;
    full.SetPicturePath("/fotos/Grüße.jpg");
    full.SetTemplateName("/karte.tpl");
    full.SetStencil("/herz.bmp", true);
    full.SetMat("/rahmen/gold.bmp", false);
    // Brightness 12 is written as the float 0x41400000; rotation 900 is written as it stands.
    full.GetAdjustments().brightness = 12;
    full.GetAdjustments().rotation = 900;
    // Umlauts are written in Windows-1252.
    EXPECT_EQ(SerializedBytes(full), Joined({Str("4.1.a"),
                                             Str("/fotos/Gr\xFC\xDF"
                                                 "e.jpg"),
                                             Str("/karte.tpl"), Str("/herz.bmp"), Str("/rahmen/gold.bmp"),
                                             NormalSettings(0x41400000, 0x3F800000, 900), // brightness 12.0
                                             Dword(1), Dword(0)}));

    CProject loaded;
    // The version string read first picks the normal form, and the app records it as the loaded
    // project version.
    LoadProject(loaded, SerializedBytes(full));
    EXPECT_EQ(loaded.GetVersion(), CString("4.1.a"));
    EXPECT_EQ(m_app.GetLoadedProjectVersion(), CString("4.1.a"));
    EXPECT_EQ(loaded.GetPicturePath(), CString("/fotos/Grüße.jpg"));
    EXPECT_EQ(loaded.GetTemplateName(), CString("/karte.tpl"));
    EXPECT_EQ(loaded.GetStencilPath(), CString("/herz.bmp"));
    EXPECT_EQ(loaded.GetMatPath(), CString("/rahmen/gold.bmp"));
    EXPECT_EQ(loaded.IsStencilRelative(), 1);
    EXPECT_EQ(loaded.IsMatRelative(), 0);
    EXPECT_TRUE(loaded.GetAdjustments().HasSameSettings(&full.GetAdjustments()));
    // A normal-form file carries no page, so none is made on load.
    EXPECT_EQ(loaded.GetTemplate(), nullptr);
}

TEST_F(ProjectTest, EditModeGoldenBytesAndRoundTrip) {
    m_app.SetEditMode(TRUE);
    CProject none;
    // An edit-mode project without a page writes only its version.
    EXPECT_EQ(SerializedBytes(none), Str("4.1.b"));

    CTemplate emptyPage;
    emptyPage.SetName("/karte.tpl");
    emptyPage.SetPageSize(CSize(2100, 2970));
    emptyPage.SetOrientation(1);
    const Bytes emptyStored = StorePage(&emptyPage);
    // An empty page is its name, width, height, orientation and an object count of 0.
    EXPECT_EQ(emptyStored,
              Joined({Str("4.1.b"), Str("/karte.tpl"), Dword(2100), Dword(2970), Dword(1), Dword(0)}));
    const std::unique_ptr<CTemplate> emptyCopy = LoadPage(emptyStored);
    ASSERT_NE(emptyCopy, nullptr);
    EXPECT_EQ(emptyCopy->GetName(), CString("/karte.tpl"));
    EXPECT_EQ(emptyCopy->GetPageSize(), CSize(2100, 2970));
    EXPECT_EQ(emptyCopy->GetOrientation(), 1);
    EXPECT_EQ(emptyCopy->GetObjectCount(), 0);

    CTemplate page;
    page.SetName("Urlaub");
    page.SetPageSize(CSize(1480, 1050));
    auto* text = Equipped(new CDrawText(CRect(10, 20, 300, 80), "Grüße"));
    LOGFONT font{};
    font.lfHeight = -12;
    font.lfWeight = FW_NORMAL;
    std::strcpy(font.lfFaceName, "Arial");
    text->SetLogFont(font);
    text->SetColor(0x0000FF);
    auto* image = Equipped(new CDrawImage(CRect(100, 100, 900, 700)));
    image->SetTemplate(&page);
    const CString picture = Picture("strand.bmp", 0x3366CC);
    ASSERT_TRUE(image->SetImageFile(picture, TRUE));
    // Brightness 20 is stored as the float 0x41A00000 in the settings below.
    image->brightness = 20;
    auto* clipart = Equipped(new CDrawClipart(CRect(5, 5, 50, 50)));
    clipart->SetRotation(450);
    // A frame of the template has no kind a reader knows: it is left out.
    for (CDrawObj* object :
         std::initializer_list<CDrawObj*>{text, new CDrawRect(CRect(1, 1, 2, 2)), image, clipart})
        page.InsertObject(object, -1);
    CProject project;
    project.SetTemplate(&page);
    const Bytes stored = SerializedBytes(project);
    EXPECT_EQ(stored, Joined({
                          Str("4.1.b"),  // version: the edit form
                          Str("Urlaub"), // page name
                          Dword(1480),   // page width
                          Dword(1050),   // page height
                          Dword(0),      // orientation
                          Dword(3),      // entries
                          Dword(0),      // kind: text
                          SpelledCommon(10, 20, 300, 80),
                          StoredLogFont(-12, FW_NORMAL, 0, Bytes{'A', 'r', 'i', 'a', 'l'}),
                          Str("Gr\xFC\xDF"
                              "e"),          // text in Windows-1252
                          Dword(0x0000FF),   // colour
                          Dword(kTextPlain), // effect
                          Dword(1),          // kind: picture
                          SpelledCommon(100, 100, 900, 700),
                          Word(kShapeRectangle),                         // shape
                          Dword(16),                                     // roundness x
                          Dword(16),                                     // roundness y
                          Dword(1),                                      // settings follow
                          Str(picture.str()),                            // file path: an edit tag
                          SettingsToRotation(0x41A00000, 0x3F800000, 0), // brightness 20.0
                          Dword(1),                                      // 1: fill flag clear
                          SettingsFromCrop(),
                          Dword(0), // no stencil
                          Dword(0), // no mat
                          Dword(2), // kind: clipart
                          SpelledCommon(5, 5, 50, 50),
                          Dword(450), // rotation
                          Dword(0),   // no entry
                      }));
    // Storing leaves the page with the project.
    EXPECT_EQ(project.GetTemplate(), &page);

    const std::unique_ptr<CTemplate> copy = LoadPage(stored);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(m_app.GetLoadedProjectVersion(), CString("4.1.b"));
    ASSERT_EQ(copy->GetObjectCount(), 3);
    auto* loadedText = DYNAMIC_DOWNCAST(CDrawText, copy->GetObjectAt(0));
    auto* loadedImage = DYNAMIC_DOWNCAST(CDrawImage, copy->GetObjectAt(1));
    auto* loadedClipart = DYNAMIC_DOWNCAST(CDrawClipart, copy->GetObjectAt(2));
    ASSERT_TRUE(loadedText && loadedImage && loadedClipart);
    // Loaded objects point back to the page that was read, not to the original one.
    EXPECT_EQ(loadedText->GetTemplate(), copy.get());
    EXPECT_EQ(loadedImage->GetTemplate(), copy.get());
    // The picture comes from its file again, with the stored settings.
    ASSERT_NE(loadedImage->GetOriginalDib(), nullptr);
    EXPECT_EQ(loadedImage->GetOriginalDib()->GetWidth(), 4);
    // The adjusted picture is rebuilt from the reloaded file and the stored settings.
    EXPECT_TRUE(loadedImage->HasValidAdjusted());
    EXPECT_EQ(loadedImage->brightness, 20);
    EXPECT_EQ(loadedClipart->GetRotation(), 450);
    // Storing the copy gives the original bytes, so nothing was lost or added on the way.
    EXPECT_EQ(StorePage(copy.get()), stored);
}

TEST_F(ProjectTest, APictureMissingWhenOpenedKeepsItsPathAndSettingsWhenSavedAgain) {
    m_app.SetEditMode(TRUE);
    const CString path = Picture("verschwunden.bmp", 0x3366CC);
    CTemplate page;
    AddPicture(page, CRect(100, 100, 900, 700), path)->brightness = 20;
    const Bytes stored = StorePage(&page);
    // The file is removed only after storing, so only the load meets it missing.
    ASSERT_TRUE(std::filesystem::remove(path.GetString()));

    const std::unique_ptr<CTemplate> copy = LoadPage(stored);
    ASSERT_NE(copy, nullptr);
    auto* missing = DYNAMIC_DOWNCAST(CDrawImage, copy->GetObjectAt(0));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetOriginalDib(), nullptr);
    // The object with no picture still writes its stored path and brightness, so the bytes match.
    EXPECT_EQ(StorePage(copy.get()), stored) << "the path and the settings are written as they were read";
}

// A picture's mat and stencil come back from their albums; a mat whose description is gone stays on the
// picture unloaded, and the page is stored again as it was read.
TEST_F(ProjectTest, MatAndStencilOfAPictureComeBackAndAMatWithoutItsDescriptionStaysUnloaded) {
    m_app.SetEditMode(TRUE);
    CTemplate page;
    CDrawImage* image = AddPicture(page, CRect(100, 100, 900, 700), Picture("wald.bmp", 0x336633));
    image->SetMat(OpenMat("Rahmen").release());
    image->SetStencil(GreenStepStencil().release());
    const Bytes stored = StorePage(&page);

    const std::unique_ptr<CTemplate> copy = LoadPage(stored);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(PageState(copy.get()), PageState(&page));

    // Removing the mat's description file leaves its bitmap; the mat is still attached but
    // unloaded, while the stencil loads as before.
    ASSERT_TRUE(std::filesystem::remove(Res("rahmen.frm").GetString()));
    const std::unique_ptr<CTemplate> opened = LoadPage(stored);
    ASSERT_NE(opened, nullptr);
    auto* picture = static_cast<CDrawImage*>(opened->GetObjectAt(0));
    ASSERT_NE(picture->GetMat(), nullptr);
    EXPECT_FALSE(picture->GetMat()->IsLoaded());
    ASSERT_NE(picture->GetStencil(), nullptr);
    EXPECT_TRUE(picture->GetStencil()->IsLoaded());
    // The unloaded mat is still written with its stored path, so the bytes match.
    EXPECT_EQ(StorePage(opened.get()), stored);
}

TEST_F(ProjectTest, PicturesOfOneFileShareTheirPictureAfterLoading) {
    m_app.SetEditMode(TRUE);
    const CString path = Picture("see.bmp", 0x00AA00);
    CTemplate page;
    for (int i = 0; i < 2; ++i)
        AddPicture(page, CRect(i * 100, 0, i * 100 + 90, 90), path);
    const std::unique_ptr<CTemplate> copy = LoadPage(StorePage(&page));
    auto* first = static_cast<CDrawImage*>(copy->GetObjectAt(0));
    auto* second = static_cast<CDrawImage*>(copy->GetObjectAt(1));
    ASSERT_NE(first->GetOriginalDib(), nullptr);
    // One picture object serves both objects on the same path.
    EXPECT_EQ(first->GetOriginalDib(), second->GetOriginalDib());
}

// Pictures over several files in turns come back each with its own file's picture, one picture shared by
// the objects on a file; the objects on a file that has gone keep its path without a picture.
TEST_F(ProjectTest, PicturesOverSeveralFilesComeBackEachWithItsFilesPicture) {
    m_app.SetEditMode(TRUE);
    const CString lake = Picture("see.bmp", 0x00AA00);
    const CString wood = Picture("wald.bmp", 0x336633);
    const CString gone = Picture("weg.bmp", 0x3366CC);
    // Files alternate, so each file's second object comes three places after its first.
    const CString shown[] = {lake, wood, gone, lake, wood, gone};
    CTemplate page;
    for (int i = 0; i < 6; ++i)
        AddPicture(page, CRect(i * 100, 0, i * 100 + 90, 90), shown[i]);
    const Bytes stored = StorePage(&page);
    ASSERT_TRUE(std::filesystem::remove(gone.GetString()));

    const std::unique_ptr<CTemplate> copy = LoadPage(stored);
    ASSERT_NE(copy, nullptr);
    auto original = [&](int i) { return static_cast<CDrawImage*>(copy->GetObjectAt(i))->GetOriginalDib(); };
    for (const int i : {0, 1}) {
        SCOPED_TRACE(i);
        ASSERT_NE(original(i), nullptr);
        // Objects three apart name the same file and share one picture object.
        EXPECT_EQ(original(i + 3), original(i));
        const std::unique_ptr<CPictureInfo> file(CDrawImage::LoadPictureFile(shown[i]));
        ASSERT_EQ(original(i)->GetLength(), file->GetLength());
        // The loaded picture must match a fresh load of its own file, byte for byte over its whole
        // length.
        EXPECT_EQ(std::memcmp(original(i)->GetHeader(), file->GetHeader(), file->GetLength()), 0);
    }
    EXPECT_NE(original(0), original(1));
    // Both objects on the removed file load with no picture.
    EXPECT_EQ(original(2), nullptr);
    EXPECT_EQ(original(5), nullptr);
    EXPECT_EQ(StorePage(copy.get()), stored) << "every path, the gone one too, is written as it was read";
}

// The objects of a page each with the picture of its own file, the same picture object for one file.
void ExpectPicturesOfFiles(CTemplate& page, const std::vector<CString>& files) {
    // An ASSERT failure returns from this helper only; the calling test goes on.
    ASSERT_EQ(page.GetObjectCount(), static_cast<int>(files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        const CPictureInfo* original =
            static_cast<CDrawImage*>(page.GetObjectAt(static_cast<int>(i)))->GetOriginalDib();
        ASSERT_NE(original, nullptr);
        const std::unique_ptr<CPictureInfo> file(CDrawImage::LoadPictureFile(files[i]));
        ASSERT_EQ(original->GetLength(), file->GetLength());
        EXPECT_EQ(std::memcmp(original->GetHeader(), file->GetHeader(), file->GetLength()), 0);
        for (size_t j = 0; j < i; ++j) {
            const CPictureInfo* earlier =
                static_cast<CDrawImage*>(page.GetObjectAt(static_cast<int>(j)))->GetOriginalDib();
            // Two objects share a picture exactly when their path strings are equal, letter case
            // counted.
            EXPECT_EQ(earlier == original, files[j] == files[i]) << j;
        }
    }
}

// Two files whose names differ only in letter case are two pictures: each object keeps its own file's
// picture and its path through opening, saving and opening again.
TEST_F(ProjectTest, FilesDifferingOnlyInCaseStayTwoPictures) {
    m_app.SetEditMode(TRUE);
    const std::vector<CString> files = {Picture("Bild1.bmp", 0xCC0000), Picture("bild1.bmp", 0x0000CC),
                                        Picture("Bild1.bmp", 0xCC0000)};
    CTemplate page;
    for (int i = 0; i < 3; ++i)
        AddPicture(page, CRect(i * 100, 0, i * 100 + 90, 90), files[static_cast<size_t>(i)]);
    ExpectPicturesOfFiles(page, files);
    const Bytes stored = StorePage(&page);
    // Every path appears verbatim in the stored bytes.
    for (const CString& path : files)
        EXPECT_NE(std::search(stored.begin(), stored.end(), path.view().begin(), path.view().end()),
                  stored.end())
            << path.str();

    const std::unique_ptr<CTemplate> opened = LoadPage(stored);
    ASSERT_NE(opened, nullptr);
    ExpectPicturesOfFiles(*opened, files);
    EXPECT_EQ(StorePage(opened.get()), stored) << "both paths as they were";
    // A second round trip keeps the pictures apart as well.
    const std::unique_ptr<CTemplate> again = LoadPage(StorePage(opened.get()));
    ASSERT_NE(again, nullptr);
    ExpectPicturesOfFiles(*again, files);
}

// Photos of one name from a folder whose name is no UTF-8 (Latin-1 from old media) and from its UTF-8 twin:
// each object keeps its own file's picture and its path, byte for byte, through saving and opening again,
// and the opened project is saved in the same bytes. A normal-mode project keeps its photo's path too.
TEST_F(ProjectTest, PathsThatAreNoUtf8KeepTheirBytes) {
    m_app.SetEditMode(TRUE);
    // One folder name holds the Latin-1 byte for ü, the other the UTF-8 pair for it, so the two
    // folders exist side by side.
    const std::vector<CString> files = {Picture("M\xFCll/bild.bmp", 0xCC0000),
                                        Picture("M\xC3\xBCll/bild.bmp", 0x0000CC)};
    CTemplate page;
    for (int i = 0; i < 2; ++i)
        AddPicture(page, CRect(i * 100, 0, i * 100 + 90, 90), files[static_cast<size_t>(i)]);
    const Bytes stored = StorePage(&page);

    const std::unique_ptr<CTemplate> opened = LoadPage(stored);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->GetObjectCount(), 2);
    // Paths are compared as raw bytes through str().
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<CDrawImage*>(opened->GetObjectAt(i))->GetFilePath().str(),
                  files[static_cast<size_t>(i)].str());
    ExpectPicturesOfFiles(*opened, files);
    EXPECT_EQ(StorePage(opened.get()), stored);

    m_app.SetEditMode(FALSE);
    // The normal form keeps the photo path's bytes as well.
    CProject normal;
    normal.SetPicturePath(files[0]);
    CProject reopened;
    LoadProject(reopened, SerializedBytes(normal));
    EXPECT_EQ(reopened.GetPicturePath().str(), files[0].str());
}

// A project of the Windows program names its file in another case than the disk: with no file of that
// exact name, it still finds the file, and an object set to the file shares that picture.
TEST_F(ProjectTest, AWindowsPathFindsItsFileWhenNoneHasItsExactName) {
    m_app.SetEditMode(TRUE);
    const CString file = Picture("Bild1.bmp", 0x00CC00);
    // No file has this exact name; it differs from fotos/Bild1.bmp only in case.
    const CString otherCase = m_folder.Path() + "/FOTOS/BILD1.BMP";
    CTemplate page;
    AddPicture(page, CRect(0, 0, 90, 90), otherCase);
    // The second object names the file exactly, yet it shares the first object's picture and takes
    // its path.
    AddPicture(page, CRect(100, 0, 190, 90), file);
    EXPECT_EQ(static_cast<CDrawImage*>(page.GetObjectAt(0))->GetFilePath(), otherCase);
    EXPECT_EQ(static_cast<CDrawImage*>(page.GetObjectAt(1))->GetFilePath(), otherCase)
        << "the second takes the path of the picture it shares";
    ExpectPicturesOfFiles(page, {file, file});

    CString windowsForm = otherCase;
    // This is the backslash form the Windows program writes; after storing and opening, it must
    // still find the file.
    windowsForm.Replace('/', '\\');
    static_cast<CDrawImage*>(page.GetObjectAt(0))->SetFilePath(windowsForm);
    const std::unique_ptr<CTemplate> opened = LoadPage(StorePage(&page));
    ASSERT_NE(opened, nullptr);
    ExpectPicturesOfFiles(*opened, {file, file});
}

TEST_F(ProjectTest, AnIndependentWriterAndReaderAgreeWithOurs) {
    m_app.SetEditMode(TRUE);
    // VC_SOURCE_DIR is the source tree holding the script, which can build a project file on its
    // own and parse one of ours.
    const std::string script = VC_SOURCE_DIR "/tests/page/tpl_stream.py";
    const CString built = m_folder.Path() + "/windows.qzp";
    // qzp-build writes a project file with the script's own writer, which our reader must then
    // read.
    ASSERT_EQ(RunTool("/usr/bin/python3 " + script + " qzp-build " + built.str()), 0);
    const std::string bytes = ReadFile(built);
    CProject project;
    LoadProject(project, Bytes(bytes.begin(), bytes.end()));
    const std::unique_ptr<CTemplate> page(project.GetTemplate());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), CString("Grüße"));
    EXPECT_EQ(page->GetPageSize(), CSize(1480, 1050));
    EXPECT_EQ(page->GetOrientation(), 1);
    ASSERT_EQ(page->GetObjectCount(), 3);
    auto* text = DYNAMIC_DOWNCAST(CDrawText, page->GetObjectAt(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), CString("Schöne Ferien"));
    EXPECT_STREQ(text->GetLogFont().lfFaceName, "Bücherschrift");
    EXPECT_EQ(text->GetColor(), RGB(255, 0, 0));
    EXPECT_NE(DYNAMIC_DOWNCAST(CDrawImage, page->GetObjectAt(1)), nullptr);
    auto* clipart = DYNAMIC_DOWNCAST(CDrawClipart, page->GetObjectAt(2));
    ASSERT_NE(clipart, nullptr);
    EXPECT_EQ(clipart->GetRotation(), 900);

    // Ours, read by the script.
    const Bytes ours = SerializedBytes(project);
    // Our stored bytes go through the script's parser, which prints one line per page and per
    // object.
    const CString written = m_folder.Path() + "/ours.qzp";
    WriteFile(written, std::string(ours.begin(), ours.end()));
    std::string parsed;
    ASSERT_EQ(RunTool("/usr/bin/python3 " + script + " qzp-parse " + written.str(), &parsed), 0) << parsed;
    EXPECT_EQ(
        parsed,
        "project 4.1.b page Grüße 1480 1050 orientation=1\n"
        "CDrawText 10 20 300 80 pen=0/0/000000 brush=0/0/00FF00 font=Bücherschrift/-12 text=Schöne Ferien "
        "colour=0000FF effect=1\n"
        "CDrawImage 100 100 900 700 pen=0/0/000000 brush=0/0/00FF00 shape=0 round=16,16\n"
        "CDrawClipart 5 5 50 50 pen=1/0/000000 brush=1/0/00FF00 rotation=900\n");
}

// version is the stored string, refusal the text Refusal should return, and editForm whether
// IsTemplateVersion takes the string as the edit form.
struct VersionCase {
    const char* version;
    const char* refusal;
    bool editForm;
};

TEST_F(ProjectTest, VersionsDecideTheFormAndRefuseBeforeReadingOn) {
    const Bytes normalRest = Joined({Str("/a.bmp"), Bytes{0, 0, 0}, NormalSettings(), Dword(0), Dword(0)});
    const Bytes editRest = Joined({Str("Seite"), Dword(1), Dword(2), Dword(0), Dword(0)});
    // Versions 3.0.a, 4 and the empty string are refused; 4.1 reads the normal form, while 4.2 and
    // 4.1.b read the edit form.
    const VersionCase cases[] = {
        {"3.0.a", "base", false}, {"4", "base", false},   {"", "base", false},
        {"4.2", "none", true},    {"4.1", "none", false}, {"4.1.b", "none", true},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(CProject::IsTemplateVersion(c.version), c.editForm);
        // A marker value shows whether a refused load left the app's loaded version alone.
        m_app.SetLoadedProjectVersion("vorher");
        CProject project;
        // A refused version is followed by nothing: an attempt to read on would end the stream.
        const Bytes bytes = std::string(c.refusal) == "base"
                                ? Str(c.version)
                                : Joined({Str(c.version), c.editForm ? editRest : normalRest});
        EXPECT_EQ(Refusal(project, bytes), c.refusal);
        // Takes ownership of any loaded page so each case frees it.
        const std::unique_ptr<CTemplate> page(project.GetTemplate());
        if (std::string(c.refusal) == "base") {
            EXPECT_EQ(m_app.GetLoadedProjectVersion(), CString("vorher"));
            continue;
        }
        EXPECT_EQ(project.GetVersion(), CString(c.version));
        EXPECT_EQ(m_app.GetLoadedProjectVersion(), CString(c.version));
        EXPECT_EQ(page != nullptr, c.editForm);
        // The edit form reads no photo path, while the normal form reads /a.bmp.
        EXPECT_EQ(project.GetPicturePath(), CString(c.editForm ? "" : "/a.bmp"));
    }
}

struct HostileCase {
    const char* name;
    Bytes bytes;
    // An empty refusal means any exception will do, as for the cut files.
    std::string refusal;
};

TEST_F(ProjectTest, HostileFilesAreRefusedAndChangeNothing) {
    m_app.SetEditMode(TRUE);
    CTemplate page;
    page.SetName("Seite");
    page.InsertObject(new CDrawText(CRect(1, 2, 3, 4), "Hallo"), -1);
    auto* image = new CDrawImage(CRect(5, 6, 7, 8));
    image->SetTemplate(&page);
    ASSERT_TRUE(image->SetImageFile(Picture("a.bmp", 0xFF0000), TRUE));
    page.InsertObject(image, -1);
    page.InsertObject(new CDrawClipart(CRect(9, 9, 19, 19)), -1);
    CProject source;
    source.SetTemplate(&page);
    const Bytes golden = SerializedBytes(source);
    // head is a valid edit-form start: version, name x, a 1 x 1 page and orientation 0; each case
    // follows it with a bad count or entry.
    const Bytes head = Joined({Str("4.1.b"), Str("x"), Dword(1), Dword(1), Dword(0)});
    // UnknownKind gives one entry of kind 7 with padding. HugeCount and HugeCountOfTexts claim far
    // more entries than follow and must end at end of file. WrongVersion swaps the 6 bytes of the
    // stored 4.1.b for 5.1.b. HugeString announces a string longer than the stream.
    std::vector<HostileCase> cases = {
        {"UnknownKind", Joined({head, Dword(1), Dword(7), Bytes(64, 0)}),
         "archive " + std::to_string(CArchiveException::generic)},
        {"HugeCount", Joined({head, Dword(0xFFFFFFFF)}),
         "archive " + std::to_string(CArchiveException::endOfFile)},
        {"HugeCountOfTexts",
         Joined({head, Dword(0x7FFFFFFF), Dword(0), SerializedBytes(*page.GetObjectAt(0))}),
         "archive " + std::to_string(CArchiveException::endOfFile)},
        {"WrongVersion", Joined({Str("5.1.b"), Bytes(golden.begin() + 6, golden.end())}), "base"},
        {"HugeString", Joined({Str("4.1.a"), Bytes{0xFF, 0xFF, 0xFF}, Dword(0x7FFFFFF0)}),
         "archive " + std::to_string(CArchiveException::endOfFile)},
    };
    // Cut at every byte.
    for (size_t size = 0; size < golden.size(); ++size)
        cases.push_back({"Cut", Bytes(golden.begin(), golden.begin() + static_cast<long>(size)), ""});
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bytes.size()));
        m_app.SetLoadedProjectVersion("vorher");
        // The project holds a page beforehand; a refused load must leave that page, the version
        // and the app's loaded version as they were.
        CTemplate held;
        CProject project;
        project.SetTemplate(&held);
        const std::string refusal = Refusal(project, c.bytes);
        if (c.refusal.empty())
            EXPECT_NE(refusal, "none");
        else
            EXPECT_EQ(refusal, c.refusal);
        EXPECT_EQ(project.GetTemplate(), &held);
        EXPECT_EQ(project.GetVersion(), CString("4.1.b"));
        EXPECT_EQ(m_app.GetLoadedProjectVersion(), CString("vorher"));
    }
}

TEST_F(ProjectTest, StoredPathsFromWindowsAreReadHere) {
    // Picture writes fotos/Ärger.bmp; the stored forms below name it with an upper-case folder or
    // with backslashes.
    const CString picture = Picture("Ärger.bmp", 0x123456);
    CString windowsForm = m_folder.Path() + "/FOTOS/Ärger.bmp";
    windowsForm.Replace('/', '\\');
    const struct {
        CString stored;
        CString local;
    } cases[] = {
        {"C:\\Eigene Bilder\\a.jpg", ""},
        {"Bilder/a.jpg", ""},
        {"", ""},
        {picture, picture},
        {m_folder.Path() + "/FOTOS/Ärger.bmp", picture},
        {windowsForm, picture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.str());
        EXPECT_EQ(CProject::LocalFilePath(c.stored), c.local);
    }
}

TEST_F(ProjectTest, AProjectOfTheWindowsProgramOpensWithItsLibrary) {
    // The library on disk in other letter case than the file names it.
    WriteBmp(DataDir() + "/schablonen/herz.bmp", 3, 3, {0x000000});
    WriteBmp(DataDir() + "/rahmen/gold.bmp", 3, 3, {0xFFFFFF});
    CTemplate tplPage;
    tplPage.SetPageSize(CSize(1000, 1500));
    tplPage.InsertObject(new CDrawRect(CRect(10, 10, 500, 500)), -1);
    const Bytes tpl = SerializedBytes(tplPage);
    WriteFile(DataDir() + "/vorlagen/karte.tpl", std::string(tpl.begin(), tpl.end()));
    // Two list lines name one template: the first in upper case, the second exactly as the project
    // does, and the second's last fields hold semicolons.
    WriteFile(DataDir() + "/vorlagen/TEMPL.DAT", "1;2;Postkarte;\\KARTE.tpl;f5;f6;Gro\xDF;f8;ganz\r\n"
                                                 "1;2;Postkarte;\\Karte.tpl;f5;f6;Gr\xFC\xDF"
                                                 "e;f8;Kommentar; mit ;Teilen\r\n");

    // A normal-form file from the Windows program: a drive-letter photo path in Windows-1252,
    // backslash library paths, contrast as the float 0x40E00000 and both relative flags set.
    const Bytes file = Joined({Str("4.1.a"),
                               Str("C:\\Eigene Bilder\\Gr\xFC\xDF"
                                   "e.jpg"),
                               Str("\\Karte.tpl"), Str("\\Herz.BMP"), Str("\\Gold.bmp"),
                               NormalSettings(0x00000000, 0x40E00000), // contrast 7.0
                               Dword(1), Dword(1)});
    CProject project;
    LoadProject(project, file);
    // The path is read with slashes, and its umlauts are converted from Windows-1252.
    EXPECT_EQ(project.GetPicturePath(), CString("C:/Eigene Bilder/Grüße.jpg"));
    // A drive-letter path names no file here.
    EXPECT_EQ(CProject::LocalFilePath(project.GetPicturePath()), CString());
    EXPECT_EQ(project.GetAdjustments().contrast, 7);

    // Each library entry is found in its folder under DataDir despite the difference in letter
    // case.
    const std::unique_ptr<CStencil> stencil(project.CreateStencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(m_manager->GetObjectFilePath(stencil.get()), DataDir() + "/schablonen/herz.bmp");
    const std::unique_ptr<CMat> mat(project.CreateMat());
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(m_manager->GetObjectFilePath(mat.get()), DataDir() + "/rahmen/gold.bmp");

    // LoadTemplates looks the name up in TEMPL.DAT, takes that line's fields and loads the page
    // from the template file.
    const std::unique_ptr<CTemplate> print(project.LoadTemplates());
    ASSERT_NE(print, nullptr);
    // The line whose fourth field differs only in letter case is not taken.
    EXPECT_EQ(print->GetTitle(), CString("Grüße"));
    EXPECT_EQ(print->GetName(), CString("\\Karte.tpl"));
    // Record fields count from 1, so field 3 is Postkarte.
    EXPECT_EQ(print->GetRecordText(3), CString("Postkarte"));
    EXPECT_EQ(print->GetRecordText(5), CString("f5"));
    EXPECT_EQ(print->GetRecordText(6), CString("f6"));
    EXPECT_EQ(print->GetRecordText(8), CString("f8"));
    // The comment is everything after the eighth separator, its semicolons kept.
    EXPECT_EQ(print->GetComment(), CString("Kommentar; mit ;Teilen"));
    EXPECT_EQ(print->GetPageSize(), CSize(1000, 1500));
    EXPECT_EQ(print->GetObjectCount(), 1);
}

struct TemplateLookupCase {
    const char* name;
    const char* templateName;
    const char* listLine; // null: no list file
    std::string templateBytes;
    bool found;
    // How many messages the app should show; of these cases, only the missing list gives one.
    size_t messages;
};

TEST_F(ProjectTest, PrintTemplatesThatCannotBeHadGiveNull) {
    CTemplate good;
    const Bytes goodBytes = SerializedBytes(good);
    const std::string valid(goodBytes.begin(), goodBytes.end());
    // Only Found yields a page; a fourth field that differs in case, no matching line, no list, no
    // template file, an unreadable or cut template and an empty name all give null.
    const TemplateLookupCase cases[] = {
        {"Found", "/a.tpl", "x;y;z;/a.tpl;;;T;;", valid, true, 0},
        {"NameInOtherCase", "/a.tpl", "x;y;z;/A.tpl;;;T;;", valid, false, 0},
        {"NoLine", "/a.tpl", "", valid, false, 0},
        {"NoList", "/a.tpl", nullptr, valid, false, 1},
        {"NoTemplateFile", "/b.tpl", "x;y;z;/b.tpl;;;T;;", valid, false, 0},
        {"OtherTag", "/a.tpl", "x;y;z;/a.tpl;;;T;;", std::string("\x03TPX"), false, 0},
        {"CutTemplate", "/a.tpl", "x;y;z;/a.tpl;;;T;;", std::string("\x03TPL\x01"), false, 0},
        {"EmptyName", "", "x;y;z;;;;T;;", valid, false, 0},
    };
    for (const TemplateLookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty template folder holding only a.tpl with that case's
        // bytes.
        std::filesystem::remove_all((DataDir() + "/Vorlagen").str());
        WriteFile(DataDir() + "/Vorlagen/a.tpl", c.templateBytes);
        if (c.listLine)
            WriteFile(DataDir() + "/Vorlagen/Templ.dat", std::string(c.listLine) + "\n");
        // Messages are cleared so the count covers this case alone.
        m_app.ClearMessages();
        CProject project;
        project.SetTemplateName(c.templateName);
        const std::unique_ptr<CTemplate> print(project.LoadTemplates());
        EXPECT_EQ(print != nullptr, c.found);
        EXPECT_EQ(m_app.Messages().size(), c.messages);
    }
}

TEST_F(ProjectTest, EntriesForEmptyOrMissingPathsAreNull) {
    CProject project;
    // A new project has no paths, so neither entry is made.
    EXPECT_EQ(project.CreateStencil(), nullptr);
    EXPECT_EQ(project.CreateMat(), nullptr);
    // A relative path to no file and a drive-letter path both give null as well.
    project.SetStencil("/fehlt.bmp", true);
    project.SetMat("C:\\Rahmen\\gold.bmp", false);
    EXPECT_EQ(project.CreateStencil(), nullptr);
    EXPECT_EQ(project.CreateMat(), nullptr);
    // With no page, the page size is 0 x 0.
    EXPECT_EQ(project.GetPageSize(), CSize(0, 0));
}

} // namespace
