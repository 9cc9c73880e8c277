// A page that names a frame whose files the library lacks, read from a project, from a template tile or
// from the clipboard, is saved naming the frame still: the saved project holds the bytes read, whatever
// is installed, and shows the frame once its files are there. The stored records are spelled out from
// their layouts here.
#include "library/Mat.h"
#include "page/DrawImage.h"
#include "page/Template.h"
#include "tests/albums/PageEditFixture.h"
#include "tests/page/SpelledRecords.h"
#include "tests/support/ArchiveBytes.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>

namespace {

constexpr CRect kFirstFrame(100, 100, 900, 900);
constexpr CRect kSecondFrame(1100, 100, 1900, 900);

void WriteAll(const CString& path, const Bytes& bytes) {
    std::ofstream(path.str(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The frame the library lacks, stored relative to the frames' folder.
Bytes MissingFrame() {
    return Joined({Dword(1), EntryRecord(Str("Rahmen9"), true, "/Rahmen9.bmp")});
}

// A picture object's record as an edit-mode page stores it: the rectangle part, the settings with the
// file path and the fill flag clear, no stencil, then the frame part given.
Bytes PictureRecord(const CRect& frame, const CString& photo, const Bytes& framePart) {
    return Joined({
        SpelledCommon(frame.left, frame.top, frame.right, frame.bottom),
        Word(kShapeRectangle), // shape
        Dword(16),             // roundness x
        Dword(16),             // roundness y
        Dword(1),              // settings follow
        Str(photo.str()),      // file path
        SettingsToRotation(0x00000000, 0x3F800000, 0),
        Dword(1), // 1: fill flag clear
        SettingsFromCrop(),
        Dword(0), // no stencil
        framePart,
    });
}

// An edit-mode project of an upright A4 page of pictures.
Bytes Project(const char* name, std::initializer_list<Bytes> pictures) {
    Bytes bytes = Joined({Str("4.1.b"), Str(name), Dword(2100), Dword(2970), Dword(1),
                          Dword(static_cast<DWORD>(pictures.size()))});
    for (const Bytes& picture : pictures)
        bytes = Joined({bytes, Dword(1), picture});
    return bytes;
}

// A template stream of one picture object: the tag, the page, its text, the orientation and paper, then
// the object list with the picture's class named on its first occurrence.
Bytes TemplateFile(const Bytes& picture) {
    const std::string className = "CDrawImage";
    return Joined({Str("TPL"), Dword(2100), Dword(2970), Str("Rahmenseite"), Dword(1), Word(9), Word(1),
                   Word(0xFFFF), Word(0), Word(static_cast<WORD>(className.size())),
                   Bytes(className.begin(), className.end()), picture});
}

class PageStoreTest : public PageEditTest {
public:
    // The missing frame's files put in place, copied from the album's first frame.
    void InstallFrame() {
        for (const char* extension : {".bmp", ".msk", ".frm"})
            std::filesystem::copy_file((FramesFolder() + "/Rahmen1" + extension).str(),
                                       (FramesFolder() + "/Rahmen9" + extension).str());
    }
    const CMat* FrameOf(int index) const {
        const CDrawImage* picture = PictureAt(index);
        return picture ? picture->GetMat() : nullptr;
    }
};

struct StoreCase {
    const char* name;
    bool installed; // the frame's files are there from the start
    std::function<void(PageStoreTest&)> read;
    std::function<Bytes(PageStoreTest&)> expected;
};

std::ostream& operator<<(std::ostream& out, const StoreCase& row) {
    return out << row.name;
}

const StoreCase kStoreCases[] = {
    {"ProjectWithoutTheFrame", false, [](PageStoreTest& t) { t.Open(t.Saved("seite.qzp")); },
     [](PageStoreTest& t) { return t.ReadAll(t.Saved("seite.qzp")); }},
    {"ProjectWithTheFrame", true, [](PageStoreTest& t) { t.Open(t.Saved("seite.qzp")); },
     [](PageStoreTest& t) { return t.ReadAll(t.Saved("seite.qzp")); }},
    // The first picture copied and pasted into the second frame: it keeps its place, all else is the copy.
    {"ClipboardWithoutTheFrame", false,
     [](PageStoreTest& t) {
         t.Open(t.Saved("seite.qzp"));
         t.ClickObject(0);
         t.Key(Qt::Key_C, Qt::ControlModifier);
         t.ClickObject(1);
         t.Key(Qt::Key_V, Qt::ControlModifier);
     },
     [](PageStoreTest& t) {
         return Project("Seite", {PictureRecord(kFirstFrame, t.PhotoFile(1), MissingFrame()),
                                  PictureRecord(kSecondFrame, t.PhotoFile(1), MissingFrame())});
     }},
    // The template's tile let go over the page, which then is the template's.
    {"TemplateWithoutTheFrame", false,
     [](PageStoreTest& t) {
         t.ShowAlbum(CCategWnd::kTemplates, "Proben");
         t.DragTile(CCategWnd::kTemplates, 0, t.EmptyPlace());
     },
     [](PageStoreTest& t) {
         return Project("rahmenseite.tpl", {PictureRecord(kFirstFrame, t.PhotoFile(1), MissingFrame())});
     }},
};

class PageStoreCaseTest : public PageStoreTest, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(PageStoreCaseTest, TheSavedPageNamesTheFrameAsRead) {
    const StoreCase& c = GetParam();
    WriteAll(Saved("seite.qzp"), Project("Seite", {PictureRecord(kFirstFrame, PhotoFile(1), MissingFrame()),
                                                   PictureRecord(kSecondFrame, PhotoFile(2), Dword(0))}));
    WriteAll(KindFolder(kResTypePrintTemplates) + "/rahmenseite.tpl",
             TemplateFile(PictureRecord(kFirstFrame, PhotoFile(1), MissingFrame())));
    WriteTemplateList("Rahmenseite;A4;Hochformat;rahmenseite.tpl;1;Vellumcraft;Proben;210 × 297 mm;Eine "
                      "Seite mit Rahmen.\n");
    if (c.installed)
        InstallFrame();

    c.read(*this);
    ASSERT_NE(FrameOf(0), nullptr) << "the frame is named";
    EXPECT_EQ(FrameOf(0)->GetFilePath(), CString("/Rahmen9.bmp"));
    EXPECT_EQ(FrameOf(0)->IsLoaded(), c.installed);
    SaveAs(Saved("neu.qzp"));
    EXPECT_EQ(ReadAll(Saved("neu.qzp")), c.expected(*this));

    // Once the frame's files are there, the saved page shows it.
    if (!c.installed)
        InstallFrame();
    Open(Saved("neu.qzp"));
    ASSERT_NE(FrameOf(0), nullptr);
    EXPECT_TRUE(FrameOf(0)->IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(Reads, PageStoreCaseTest, ::testing::ValuesIn(kStoreCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
