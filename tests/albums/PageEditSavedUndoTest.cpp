// Every way that gives a frame another picture, made as a user makes it, is one step whose one Undo click
// gives back the very bytes saved before it: a copy into a frame whose photo file is missing (Ctrl-drop,
// Ctrl+V, Shift+Insert) keeps that frame's path and settings, as a swap and a tile do; one click of a
// photo, frame or stencil tile on several selected pictures is one step.
#include "albums/CategoryTile.h"
#include "image/PictureInfo.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawImage.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "tests/albums/PageEditFixture.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace {

class SavedPageTest : public PageEditTest {
public:
    // Picture A shows a photo of its own beside the library, "weg.bmp", brightened and zoomed, with frame
    // and stencil.
    void PreparePage() override {
        ShowStartPage();
        const std::unique_ptr<CPictureInfo> photo(
            CPictureInfo::CreateFilled(CSize(6, 4), RGB(0, 120, 0), 24));
        ASSERT_TRUE(photo->WriteBmpFile(GonePhoto()));
        CDrawImage* a = PictureAt(kPictureA);
        ASSERT_TRUE(a->SetImageFile(GonePhoto(), TRUE));
        a->zoom = 130;
        Window()->ClearUndo();
        Window()->SetModified(FALSE);
        Canvas()->Redraw();
        PumpMessages();
    }
    CString GonePhoto() const { return Saved("weg.bmp"); }
    // A's photo file deleted after the project was saved, and the project opened again: A keeps the path,
    // without a picture.
    void LoseThePhotoOfA() {
        SaveAs(Saved("mit-foto.qzp"));
        ASSERT_EQ(std::remove(GonePhoto().GetString()), 0);
        Open(Saved("mit-foto.qzp"));
        ASSERT_EQ(PictureAt(kPictureA)->GetFilePath(), GonePhoto());
        ASSERT_EQ(PictureAt(kPictureA)->GetOriginalDib(), nullptr) << "the file is gone";
        ASSERT_EQ(Window()->GetUndoCount(), 0);
    }
    // A photo tile of the holiday album pressed with pictures selected.
    void PhotoTile(int tile) {
        ShowAlbum(CCategWnd::kPhotos, "Urlaub");
        PressTile(CCategWnd::kPhotos, tile);
    }
    CString PhotoOf(int index) const { return PictureAt(index)->GetFilePath(); }
};

// An action on the page and what it must have done before its Undo.
struct SavedStep {
    const char* name;
    bool photoOfAMissing;
    std::function<void(SavedPageTest&)> act;
    std::function<void(SavedPageTest&)> check;
};

std::ostream& operator<<(std::ostream& out, const SavedStep& row) {
    return out << row.name;
}

// Pictures A and B selected and the third photo's tile pressed: both show that photo.
void PhotoTileOnAAndB(SavedPageTest& t) {
    t.Select({kPictureA, kPictureB});
    t.PhotoTile(2);
}
void BothShowTheThirdPhoto(SavedPageTest& t) {
    EXPECT_EQ(t.PhotoOf(kPictureA), t.PhotoFile(3));
    EXPECT_EQ(t.PhotoOf(kPictureB), t.PhotoFile(3));
}

const SavedStep kSavedSteps[] = {
    {"CtrlDropOntoAFrameWhosePhotoIsMissing", true,
     [](SavedPageTest& t) { t.Drag(t.Centre(kPictureB), t.Centre(kPictureA), Qt::ControlModifier); },
     [](SavedPageTest& t) { EXPECT_EQ(t.PhotoOf(kPictureA), t.PhotoFile(2)); }},
    {"CtrlVIntoAFrameWhosePhotoIsMissing", true,
     [](SavedPageTest& t) {
         t.ClickObject(kPictureB);
         t.Key(Qt::Key_C, Qt::ControlModifier);
         t.ClickObject(kPictureA);
         t.Key(Qt::Key_V, Qt::ControlModifier);
     },
     [](SavedPageTest& t) { EXPECT_EQ(t.PhotoOf(kPictureA), t.PhotoFile(2)); }},
    {"ShiftInsertIntoAFrameWhosePhotoIsMissing", true,
     [](SavedPageTest& t) {
         t.ClickObject(kPictureB);
         t.Key(Qt::Key_Insert, Qt::ControlModifier);
         t.ClickObject(kPictureA);
         t.Key(Qt::Key_Insert, Qt::ShiftModifier);
     },
     [](SavedPageTest& t) { EXPECT_EQ(t.PhotoOf(kPictureA), t.PhotoFile(2)); }},
    {"CtrlDropOfAFrameWhosePhotoIsMissing", true,
     [](SavedPageTest& t) { t.Drag(t.Centre(kPictureA), t.Centre(kPictureB), Qt::ControlModifier); },
     [](SavedPageTest& t) { EXPECT_EQ(t.PhotoOf(kPictureB), t.GonePhoto()); }},
    {"SwapWithAFrameWhosePhotoIsMissing", true,
     [](SavedPageTest& t) { t.Drag(t.Centre(kPictureB), t.Centre(kPictureA)); },
     [](SavedPageTest& t) { EXPECT_EQ(t.PhotoOf(kPictureB), t.GonePhoto()); }},
    {"PhotoTileDroppedOnAFrameWhosePhotoIsMissing", true,
     [](SavedPageTest& t) {
         t.ShowAlbum(CCategWnd::kPhotos, "Urlaub");
         t.DragTile(CCategWnd::kPhotos, 2, t.Centre(kPictureA));
     },
     [](SavedPageTest& t) { EXPECT_EQ(t.PhotoOf(kPictureA), t.PhotoFile(3)); }},
    {"PhotoTileOnTwoPicturesOneOfThemMissing", true, PhotoTileOnAAndB, BothShowTheThirdPhoto},
    {"PhotoTileOnTwoPictures", false, PhotoTileOnAAndB, BothShowTheThirdPhoto},
    // The text stops the photo there: the picture before it has it, the one after keeps its own.
    {"PhotoTileOnTwoPicturesAndTheTextBetween", false,
     [](SavedPageTest& t) {
         t.Select({kPictureA, kHallo, kPictureB});
         t.PhotoTile(2);
     },
     [](SavedPageTest& t) {
         EXPECT_EQ(t.PhotoOf(kPictureA), t.PhotoFile(3));
         EXPECT_EQ(t.PhotoOf(kPictureB), t.PhotoFile(2));
     }},
    {"PhotoTileOnOnePicture", false,
     [](SavedPageTest& t) {
         t.Select({kPictureB});
         t.PhotoTile(0);
     },
     [](SavedPageTest& t) { EXPECT_EQ(t.PhotoOf(kPictureB), t.PhotoFile(1)); }},
    {"FrameTileOnTwoPictures", false,
     [](SavedPageTest& t) {
         t.Select({kPictureA, kPictureB});
         t.ShowAlbum(CCategWnd::kMats, "Rahmen");
         t.PressTile(CCategWnd::kMats, 1);
     },
     [](SavedPageTest& t) {
         ASSERT_NE(t.PictureAt(kPictureB)->GetMat(), nullptr);
         EXPECT_EQ(t.PictureAt(kPictureB)->GetMat()->GetTitle(), CString("Rahmen2"));
     }},
    {"StencilTileOnTwoPictures", false,
     [](SavedPageTest& t) {
         t.Select({kPictureA, kPictureB});
         t.ShowAlbum(CCategWnd::kStencils, "Schablonen");
         t.PressTile(CCategWnd::kStencils, 1);
     },
     [](SavedPageTest& t) {
         ASSERT_NE(t.PictureAt(kPictureB)->GetStencil(), nullptr);
         EXPECT_EQ(t.PictureAt(kPictureB)->GetStencil()->GetTitle(), CString("Maske2"));
     }},
};

class SavedUndoTest : public SavedPageTest, public ::testing::WithParamInterface<SavedStep> {};

TEST_P(SavedUndoTest, OneUndoClickGivesBackTheBytesSavedBefore) {
    const SavedStep& step = GetParam();
    if (step.photoOfAMissing)
        ASSERT_NO_FATAL_FAILURE(LoseThePhotoOfA());
    SaveAs(Saved("vorher.qzp"));
    ASSERT_FALSE(Window()->IsModified());
    step.act(*this);
    step.check(*this);
    EXPECT_EQ(Window()->GetUndoCount(), 1) << "one step";
    EXPECT_TRUE(Window()->IsModified());
    ClickUndo();
    EXPECT_EQ(Window()->GetUndoCount(), 0);
    SaveAs(Saved("nachher.qzp"));
    EXPECT_EQ(ReadAll(Saved("nachher.qzp")), ReadAll(Saved("vorher.qzp")));
}

INSTANTIATE_TEST_SUITE_P(Steps, SavedUndoTest, ::testing::ValuesIn(kSavedSteps),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
