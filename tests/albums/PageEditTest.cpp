// Edits of the page made as a user makes them, through the main window, its canvas and the panel's
// tiles: each does what the user pointed at, and each Undo click gives back the page before it in every
// field. A move cancelled on the way moves nothing, then or at the next click; the delete dialog takes
// off what its ticked boxes name; a frame or stencil from a tile is undone like one dropped on the page; a
// new text lands on the page; a pasted picture brings its own fill; a quarter turn is a step of its own.
#include "albums/CategoryTile.h"
#include "image/PictureInfo.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "platform/ui/Dialog.h"
#include "tests/albums/PageEditFixture.h"
#include "tests/page/PageState.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The delete dialog's boxes.
constexpr UINT kStencilBox = 1104;
constexpr UINT kMatBox = 1105;

// The file's name without folder and extension.
std::string Title(const CString& path) {
    const std::string full = path.str();
    const std::string name = full.substr(full.rfind('/') + 1);
    return name.substr(0, name.rfind('.'));
}

// The pictures of the page in order, each with its frame and stencil: "Bild1+Rahmen1+Maske1 Bild2".
std::string Pictures(const CTemplate* page) {
    std::string out;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const auto* image = DYNAMIC_DOWNCAST(CDrawImage, page->GetObjectAt(i));
        if (!image)
            continue;
        out += (out.empty() ? "" : " ") + Title(image->GetFilePath());
        out += image->GetMat() ? "+" + Title(image->GetMat()->GetFilePath()) : "";
        out += image->GetStencil() ? "+" + Title(image->GetStencil()->GetFilePath()) : "";
    }
    return out;
}

// A photo whose file name differs from picture A's only in letter case is another file: its tile dropped
// on picture B gives B that file's own picture, and A keeps its own.
class CaseTwinTest : public PageEditTest {
public:
    void PrepareLibrary() override {
        PageEditTest::PrepareLibrary();
        // The album's writer put its "bild1.bmp" into "Bild1.bmp", the file of that name in another case;
        // the file system renames the twin into place.
        ASSERT_NE(MakeAlbum(kResTypePictures, "Zwillinge", 1, "bild"), nullptr);
        const CString folder = KindFolder(kResTypePictures);
        const std::unique_ptr<CPictureInfo> blue(CPictureInfo::CreateFilled(CSize(4, 3), RGB(0, 0, 200), 24));
        ASSERT_TRUE(blue->WriteBmpFile(folder + "/zwilling.bmp"));
        std::filesystem::rename((folder + "/zwilling.bmp").str(), (folder + "/bild1.bmp").str());
    }
};

TEST_F(CaseTwinTest, APhotoTileOfTheOtherCaseGivesItsOwnPicture) {
    ShowAlbum(CCategWnd::kPhotos, "Zwillinge");
    DragTile(CCategWnd::kPhotos, 0, Centre(kPictureB));
    const CDrawImage* a = PictureAt(kPictureA);
    const CDrawImage* b = PictureAt(kPictureB);
    EXPECT_EQ(a->GetFilePath(), PhotoFile(1));
    EXPECT_EQ(b->GetFilePath(), KindFolder(kResTypePictures) + "/bild1.bmp");
    ASSERT_NE(a->GetOriginalDib(), nullptr);
    ASSERT_NE(b->GetOriginalDib(), nullptr);
    EXPECT_NE(a->GetOriginalDib(), b->GetOriginalDib());
    EXPECT_EQ(a->GetOriginalDib()->GetBits()[2], 1) << "A's red";
    EXPECT_EQ(b->GetOriginalDib()->GetBits()[0], 200) << "B's own blue";
}

class PageEditUndoTest : public PageEditTest {
public:
    // The object's outline on the canvas, where it stands and moved by offset, with a margin.
    CRect OutlineArea(int index, CSize offset) const {
        CRect shown = Canvas()->ObjectToWindow(Page()->GetObjectAt(index)->GetRotatedBounds());
        CRect moved = shown;
        moved.OffsetRect(offset);
        shown.UnionRect(CRect(shown), moved);
        shown.InflateRect(3, 3);
        return shown;
    }
};

// How a move ends before its button comes up: the canvas then holds the focus and the capture.
struct CancelWay {
    const char* name;
    std::function<void(PageEditUndoTest&, CPoint at)> cancel;
};

std::ostream& operator<<(std::ostream& out, const CancelWay& row) {
    return out << row.name;
}

const CancelWay kCancelWays[] = {
    {"Escape", [](PageEditUndoTest& t, CPoint) { t.Key(Qt::Key_Escape); }},
    {"RightClick", [](PageEditUndoTest& t, CPoint at) { t.Click(at, Qt::RightButton); }},
    // The main window stops being the active one: the mode held in it is over.
    {"AnotherWindowActive", [](PageEditUndoTest&, CPoint) { ActivateAnotherWindow(); }},
};

class CancelledMoveTest : public PageEditUndoTest,
                          public ::testing::WithParamInterface<std::tuple<CancelWay, int>> {};

TEST_P(CancelledMoveTest, NeitherTheCancelNorTheNextClickMovesTheObject) {
    const auto& [way, index] = GetParam();
    const std::vector<std::string> before = PageState(Page());
    const CPoint from = Centre(index);
    const CSize offset(30, 20);
    const CRect outline = OutlineArea(index, offset);
    PressAt(Canvas(), from);
    MoveTo(Canvas(), from + offset);
    PumpMessages();
    ASSERT_EQ(Canvas()->GetDragMode(), kDragMove);
    ASSERT_FALSE(ShowsItsBitmap(outline)) << "the moving outline is shown";

    way.cancel(*this, from + offset);
    ReleaseAt(Canvas(), from + offset);
    PumpMessages();
    EXPECT_EQ(Canvas()->GetDragMode(), kDragNone);
    EXPECT_TRUE(ShowsItsBitmap(outline)) << "no outline is left on the screen";
    EXPECT_EQ(PageState(Page()), before) << "the cancel moved nothing";

    ClickObject(index);
    EXPECT_EQ(PageState(Page()), before) << "the next plain click moved nothing";
    EXPECT_FALSE(Window()->IsModified());
    EXPECT_EQ(Window()->GetUndoCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, CancelledMoveTest,
                         ::testing::Combine(::testing::ValuesIn(kCancelWays),
                                            ::testing::Values(kHallo, kClipart)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == kHallo ? "Text" : "Clipart");
                         });

// Picture A carries frame and stencil, B neither. Delete opens the dialog, whose boxes start ticked for
// what all the selected pictures carry and indeterminate for what some carry; a click clears a ticked or
// indeterminate box and ticks a clear one. Ticked takes off, clear and indeterminate keep.
struct DeleteCase {
    const char* name;
    std::vector<int> selected;
    std::vector<UINT> boxClicks;
    int stencilOption; // the boxes on OK: 1 ticked, 0 clear, 2 indeterminate
    int matOption;
    const char* pictures; // after OK
};

std::ostream& operator<<(std::ostream& out, const DeleteCase& row) {
    return out << row.name;
}

const DeleteCase kDeleteCases[] = {
    {"StencilTickedMatTicked", {kPictureA}, {}, 1, 1, "Bild1 Bild2"},
    {"StencilClearMatTicked", {kPictureA}, {kStencilBox}, 0, 1, "Bild1+Maske1 Bild2"},
    {"StencilTickedMatClear", {kPictureA}, {kMatBox}, 1, 0, "Bild1+Rahmen1 Bild2"},
    {"StencilClearMatClear", {kPictureA}, {kStencilBox, kMatBox}, 0, 0, "Bild1+Rahmen1+Maske1 Bild2"},
    {"StencilIndeterminateMatIndeterminate", {kPictureA, kPictureB}, {}, 2, 2, "Bild1+Rahmen1+Maske1 Bild2"},
    {"StencilIndeterminateMatTicked", {kPictureA, kPictureB}, {kMatBox, kMatBox}, 2, 1, "Bild1+Maske1 Bild2"},
    {"StencilTickedMatIndeterminate",
     {kPictureA, kPictureB},
     {kStencilBox, kStencilBox},
     1,
     2,
     "Bild1+Rahmen1 Bild2"},
    {"StencilClearMatIndeterminate",
     {kPictureA, kPictureB},
     {kStencilBox},
     0,
     2,
     "Bild1+Rahmen1+Maske1 Bild2"},
};

class DeleteDialogTest : public PageEditUndoTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteDialogTest, TicksTakeOffAndUndoPutsBack) {
    const DeleteCase& c = GetParam();
    const std::vector<std::string> before = PageState(Page());
    Select(c.selected);
    int stencilBox = -1;
    int matBox = -1;
    NextDialog question(Window(), [&](CDialog& dialog) {
        for (UINT box : c.boxClicks) {
            ClickCentre(dialog.GetDlgItem(static_cast<int>(box)));
            PumpMessages();
        }
        stencilBox = static_cast<int>(dialog.IsDlgButtonChecked(kStencilBox));
        matBox = static_cast<int>(dialog.IsDlgButtonChecked(kMatBox));
        ClickCentre(dialog.GetDlgItem(IDOK));
    });
    Key(Qt::Key_Delete);
    ASSERT_TRUE(question.Answered());
    EXPECT_EQ(stencilBox, c.stencilOption);
    EXPECT_EQ(matBox, c.matOption);
    EXPECT_EQ(Pictures(Page()), c.pictures);

    const bool changed = PageState(Page()) != before;
    EXPECT_EQ(Window()->GetUndoCount(), changed ? 1 : 0) << "one record, or none for no change";
    ClickUndo();
    EXPECT_EQ(PageState(Page()), before);
}

INSTANTIATE_TEST_SUITE_P(Options, DeleteDialogTest, ::testing::ValuesIn(kDeleteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A frame or stencil tile pressed with pictures selected gives them its item; with none selected its drag
// lets it go on the picture under the pointer; with a text selected first nothing happens.
struct TileCase {
    const char* name;
    int category;
    const char* album;
    int tile;
    std::function<void(PageEditUndoTest&)> choose;
    bool dragToB; // else the tile is pressed and let go where it lies
    const char* pictures;
};

std::ostream& operator<<(std::ostream& out, const TileCase& row) {
    return out << row.name;
}

const TileCase kTileCases[] = {
    {"FrameOnABarePicture", CCategWnd::kMats, "Rahmen", 0, [](PageEditUndoTest& t) { t.Select({kPictureB}); },
     false, "Bild1+Rahmen1+Maske1 Bild2+Rahmen1"},
    {"AnotherFrameInPlaceOfOne", CCategWnd::kMats, "Rahmen", 1,
     [](PageEditUndoTest& t) { t.Select({kPictureA}); }, false, "Bild1+Rahmen2+Maske1 Bild2"},
    {"FrameOnTwoPictures", CCategWnd::kMats, "Rahmen", 1,
     [](PageEditUndoTest& t) {
         t.Select({kPictureA, kPictureB});
     },
     false, "Bild1+Rahmen2+Maske1 Bild2+Rahmen2"},
    {"StencilOnABarePicture", CCategWnd::kStencils, "Schablonen", 1,
     [](PageEditUndoTest& t) { t.Select({kPictureB}); }, false, "Bild1+Rahmen1+Maske1 Bild2+Maske2"},
    {"AnotherStencilInPlaceOfOne", CCategWnd::kStencils, "Schablonen", 1,
     [](PageEditUndoTest& t) { t.Select({kPictureA}); }, false, "Bild1+Rahmen1+Maske2 Bild2"},
    {"FrameDraggedWithNothingSelected", CCategWnd::kMats, "Rahmen", 0, [](PageEditUndoTest&) {}, true,
     "Bild1+Rahmen1+Maske1 Bild2+Rahmen1"},
    {"FrameDraggedWithAPictureSelectedGoesToIt", CCategWnd::kMats, "Rahmen", 1,
     [](PageEditUndoTest& t) { t.Select({kPictureA}); }, true, "Bild1+Rahmen2+Maske1 Bild2"},
    {"StencilWithATextSelected", CCategWnd::kStencils, "Schablonen", 1,
     [](PageEditUndoTest& t) {
         t.Select({kHallo, kPictureB});
     },
     false, "Bild1+Rahmen1+Maske1 Bild2"},
};

class TileUndoTest : public PageEditUndoTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileUndoTest, OneUndoTakesTheTilesItemBack) {
    const TileCase& c = GetParam();
    ShowAlbum(c.category, c.album);
    const std::vector<std::string> before = PageState(Page());
    c.choose(*this);
    if (c.dragToB)
        DragTile(c.category, c.tile, Centre(kPictureB));
    else
        PressTile(c.category, c.tile);
    EXPECT_EQ(Pictures(Page()), c.pictures);
    const bool changed = PageState(Page()) != before;
    EXPECT_EQ(Window()->GetUndoCount(), changed ? 1 : 0);
    EXPECT_EQ(Window()->IsModified(), changed ? TRUE : FALSE);
    ClickUndo();
    EXPECT_EQ(PageState(Page()), before);
}

INSTANTIATE_TEST_SUITE_P(Tiles, TileUndoTest, ::testing::ValuesIn(kTileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The Undo after a frame tile takes the frame, not the text added before it.
TEST_F(PageEditUndoTest, UndoAfterAFrameTileKeepsTheTextAddedBefore) {
    AddText(EmptyPlace());
    const std::vector<std::string> withText = PageState(Page());
    ASSERT_EQ(Window()->GetUndoCount(), 1);
    ShowAlbum(CCategWnd::kMats, "Rahmen");
    Select({kPictureB});
    PressTile(CCategWnd::kMats, 0);
    ASSERT_NE(PageState(Page()), withText);
    ClickUndo();
    EXPECT_EQ(PageState(Page()), withText);
    EXPECT_EQ(Window()->GetUndoCount(), 1);
}

// A text placed beside the page lands on it, wholly, where it shows and a click reaches it.
struct TextPlace {
    const char* name;
    std::function<CPoint(const CRect& pageRect)> click;
};

std::ostream& operator<<(std::ostream& out, const TextPlace& row) {
    return out << row.name;
}

// Rows of the page where no object lies, beside the clipart's foot and lower.
const TextPlace kTextPlaces[] = {
    {"LeftOfThePage", [](const CRect& r) { return CPoint(r.left - 60, r.top + 234); }},
    {"RightOfThePage", [](const CRect& r) { return CPoint(r.right + 60, r.top + 234); }},
    {"OnThePage", [](const CRect& r) { return CPoint(r.left + 20, r.top + 300); }},
};

class NewTextTest : public PageEditUndoTest, public ::testing::WithParamInterface<TextPlace> {};

TEST_P(NewTextTest, LandsOnThePageWhereItShowsAndIsReached) {
    const std::vector<std::string> before = PageState(Page());
    const CPoint at = GetParam().click(Canvas()->GetPageRect());
    AddText(at);
    ASSERT_EQ(Page()->GetObjectCount(), 5);
    const int index = 4;
    const CRect position = Page()->GetObjectAt(index)->GetPosition();
    const CPoint clicked = Canvas()->WindowToPage(at);
    const bool onThePage = Canvas()->GetPageRect().PtInRect(at);
    EXPECT_GE(position.left, 0);
    EXPECT_GE(position.top, 0);
    EXPECT_LE(position.right, 2100);
    EXPECT_LE(position.bottom, 2970);
    if (onThePage) {
        EXPECT_EQ(position.TopLeft(), clicked) << "where the click was";
    }
    EXPECT_GT(InkIn(Canvas()->ObjectToWindow(position)), 0) << "the text shows";
    ClickObject(index);
    EXPECT_EQ(Page()->GetFirstSelected(), Page()->GetObjectAt(index)) << "a click reaches it";
    EXPECT_EQ(Window()->GetUndoCount(), 1);
    ClickUndo();
    EXPECT_EQ(PageState(Page()), before);
}

INSTANTIATE_TEST_SUITE_P(Places, NewTextTest, ::testing::ValuesIn(kTextPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture pasted into a frame brings its fill as a Ctrl-drop of it does: A fills its frame, B keeps its
// proportions.
struct PasteCase {
    const char* name;
    int source;
    int target;
};

std::ostream& operator<<(std::ostream& out, const PasteCase& row) {
    return out << row.name;
}

const PasteCase kPasteCases[] = {
    {"FillingIntoKeeping", kPictureA, kPictureB},
    {"KeepingIntoFilling", kPictureB, kPictureA},
};

class PasteFillTest : public PageEditUndoTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteFillTest, APastedPictureBringsItsFillAsACtrlDropDoes) {
    const PasteCase& c = GetParam();
    const std::vector<std::string> before = PageState(Page());
    const bool sourceKeeps = PictureAt(c.source)->IsStateFlagClear();
    ASSERT_NE(sourceKeeps, PictureAt(c.target)->IsStateFlagClear());
    ClickObject(c.source);
    Key(Qt::Key_C, Qt::ControlModifier);
    ClickObject(c.target);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(PictureAt(c.target)->IsStateFlagClear(), sourceKeeps);
    const std::vector<std::string> pasted = PageState(Page());
    ASSERT_EQ(Window()->GetUndoCount(), 1);
    ClickUndo();
    ASSERT_EQ(PageState(Page()), before);

    Drag(Centre(c.source), Centre(c.target), Qt::ControlModifier);
    EXPECT_EQ(PageState(Page()), pasted);
    ClickUndo();
    EXPECT_EQ(PageState(Page()), before);
}

INSTANTIATE_TEST_SUITE_P(Directions, PasteFillTest, ::testing::ValuesIn(kPasteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A quarter turn, a stencil and a frame from their tiles: three steps, each taken back by one Undo click.
TEST_F(PageEditUndoTest, ATurnAStencilAndAFrameComeOffOneUndoClickEach) {
    Select({kPictureB});
    std::vector<std::vector<std::string>> states = {PageState(Page())};
    ClickSkin(kRotateButton);
    EXPECT_EQ(PictureAt(kPictureB)->rotation, 900);
    states.push_back(PageState(Page()));
    ShowAlbum(CCategWnd::kStencils, "Schablonen");
    PressTile(CCategWnd::kStencils, 0);
    states.push_back(PageState(Page()));
    ShowAlbum(CCategWnd::kMats, "Rahmen");
    PressTile(CCategWnd::kMats, 0);
    states.push_back(PageState(Page()));
    EXPECT_EQ(Pictures(Page()), "Bild1+Rahmen1+Maske1 Bild2+Rahmen1+Maske1");
    for (size_t i = 1; i < states.size(); ++i)
        ASSERT_NE(states[i], states[i - 1]) << "step " << i << " changed the page";
    ASSERT_EQ(Window()->GetUndoCount(), 3);
    for (size_t step = states.size() - 1; step > 0; --step) {
        ClickUndo();
        EXPECT_EQ(PageState(Page()), states[step - 1]) << "the Undo of step " << step;
    }
    EXPECT_EQ(Window()->GetUndoCount(), 0);
}

} // namespace
