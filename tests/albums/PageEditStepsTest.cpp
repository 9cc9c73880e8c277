// Edits made as a user makes them, through the main window, its canvas and the panel's tiles: a text or
// clipart moved beside the page comes back onto it, where it shows and a click reaches it; a clipart tile,
// the mirror and reset buttons and the picture menu's frame, stencil and fit commands are each a step that
// one Undo click takes back, and mark the project changed, as are a move and a position dialog that change
// a text or clipart; a font dialog that changes nothing leaves no step; typed words of a new text beside
// the page land on it; Escape ends a drag from any tile.
#include "albums/CategoryTile.h"
#include "library/Clipart.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "platform/ui/Dialog.h"
#include "tests/albums/PageEditFixture.h"
#include "tests/page/PageState.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// The reset's question.
constexpr UINT kResetQuestion = 213;
// The page's size, standing, and a row of it below every object.
constexpr CSize kPage(2100, 2970);
constexpr int kEmptyRow = 2300;

class PageStepTest : public PageEditTest {
public:
    // A right click on the object and the command chosen from its menu.
    void MenuCommand(int index, UINT command) {
        m_menus.m_choice = command;
        Click(Centre(index), Qt::RightButton);
    }
    // The rectangle, in page units, lies wholly on the page.
    static bool IsWhollyOnPage(const CRect& rect) {
        return rect.left >= 0 && rect.top >= 0 && rect.right <= kPage.cx && rect.bottom <= kPage.cy;
    }
    int WindowRowOf(int pageRow) const { return Canvas()->PageToWindow(CPoint(0, pageRow)).y; }
};

// Where a move grabs the object and lets it go, in canvas pixels: far enough that the object would end
// wholly beside the page. object is the object's rectangle in the canvas.
struct MoveAway {
    const char* name;
    std::function<std::pair<CPoint, CPoint>(const PageStepTest&, const CRect& object)> grabAndDrop;
};

std::ostream& operator<<(std::ostream& out, const MoveAway& row) {
    return out << row.name;
}

const MoveAway kMovesAway[] = {
    {"IntoTheLeftMargin",
     [](const PageStepTest& t, const CRect& object) {
         return std::pair(CPoint(object.right - 2, object.CenterPoint().y),
                          CPoint(t.Canvas()->GetPageRect().left - 4, t.WindowRowOf(kEmptyRow)));
     }},
    {"IntoTheRightMargin",
     [](const PageStepTest& t, const CRect& object) {
         return std::pair(CPoint(object.left + 2, object.CenterPoint().y),
                          CPoint(t.Canvas()->GetPageRect().right + 4, t.WindowRowOf(kEmptyRow)));
     }},
    {"PastTheCanvas",
     [](const PageStepTest& t, const CRect& object) {
         CRect client;
         t.Canvas()->GetClientRect(&client);
         return std::pair(CPoint(object.left + 2, object.CenterPoint().y),
                          CPoint(client.right + 40, t.WindowRowOf(kEmptyRow)));
     }},
    {"AboveTheCanvas",
     [](const PageStepTest&, const CRect& object) {
         return std::pair(CPoint(object.CenterPoint().x, object.bottom - 2),
                          CPoint(object.CenterPoint().x, -40));
     }},
};

class KeptOnPageTest : public PageStepTest,
                       public ::testing::WithParamInterface<std::tuple<MoveAway, int>> {};

TEST_P(KeptOnPageTest, AnObjectMovedBesideThePageComesBackWhereItShowsAndIsReached) {
    const auto& [move, index] = GetParam();
    CDrawObj* object = Page()->GetObjectAt(index);
    const std::vector<COLORREF> before = PagePixels();
    const auto [grab, drop] = move.grabAndDrop(*this, Canvas()->ObjectToWindow(object->GetPosition()));
    Drag(grab, drop);
    ASSERT_EQ(Page()->GetObjectAt(index), object);
    EXPECT_TRUE(IsWhollyOnPage(object->GetRotatedBounds())) << "the object lies wholly on the page";
    EXPECT_GT(ChangedIn(before, Canvas()->ObjectToWindow(object->GetRotatedBounds())), 0) << "its ink shows";
    EXPECT_TRUE(Window()->IsModified());

    // Picture B chosen first, so that the click on the object selects it rather than toggling it off.
    ClickObject(kPictureB);
    Click(Canvas()->ObjectToWindow(object->GetPosition()).CenterPoint());
    EXPECT_EQ(Page()->GetSelectedCount(), 1);
    EXPECT_EQ(Page()->GetFirstSelected(), object) << "a click reaches it";
}

INSTANTIATE_TEST_SUITE_P(Moves, KeptOnPageTest,
                         ::testing::Combine(::testing::ValuesIn(kMovesAway),
                                            ::testing::Values(kHallo, kClipart)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == kHallo ? "Text" : "Clipart");
                         });

// Changes of one selected object, each a step of its own: one record, the project marked changed, and one
// Undo click gives back the whole page before it.
struct Step {
    const char* name;
    int object;
    std::function<void(PageStepTest&)> change;
};

std::ostream& operator<<(std::ostream& out, const Step& row) {
    return out << row.name;
}

const Step kSteps[] = {
    {"ClipartTile", kClipart,
     [](PageStepTest& t) {
         t.ShowAlbum(CCategWnd::kCliparts, "Cliparts");
         t.PressTile(CCategWnd::kCliparts, 1);
         const auto* clipart = DYNAMIC_DOWNCAST(CDrawClipart, t.Page()->GetObjectAt(kClipart));
         EXPECT_EQ(clipart->GetClipart()->GetTitle(), CString("Stern2"));
     }},
    {"Mirror", kPictureB, [](PageStepTest& t) { t.ClickSkin(kMirrorButton); }},
    {"OriginalPicture", kPictureA,
     [](PageStepTest& t) {
         t.App().QueueAnswers({IDYES});
         t.ClickSkin(kResetButton);
         EXPECT_EQ(t.App().MessageIds(), std::vector<UINT>{kResetQuestion});
     }},
    {"RemoveFrame", kPictureA, [](PageStepTest& t) { t.MenuCommand(kPictureA, kCmdRemoveMat); }},
    {"RemoveStencil", kPictureA, [](PageStepTest& t) { t.MenuCommand(kPictureA, kCmdRemoveStencil); }},
    {"FitToTheFrame", kPictureB, [](PageStepTest& t) { t.MenuCommand(kPictureB, kCmdFitStretch); }},
    {"KeepTheProportions", kPictureA, [](PageStepTest& t) { t.MenuCommand(kPictureA, kCmdFitKeep); }},
};

class StepUndoTest : public PageStepTest, public ::testing::WithParamInterface<Step> {};

TEST_P(StepUndoTest, OneUndoClickGivesBackThePageBefore) {
    const Step& step = GetParam();
    ClickObject(step.object);
    const std::vector<std::string> before = PageState(Page());
    step.change(*this);
    EXPECT_NE(PageState(Page()), before) << "the page changed";
    EXPECT_EQ(Window()->GetUndoCount(), 1);
    EXPECT_TRUE(Window()->IsModified());
    ClickUndo();
    EXPECT_EQ(PageState(Page()), before);
    EXPECT_EQ(Window()->GetUndoCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepUndoTest, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// A text or clipart moved by the mouse, or placed and turned in the position dialog: a change is one step
// that marks the project changed, and one Undo click gives back the page and the saved project before it,
// a clipart's turned picture included; a move back to where it started or a dialog confirmed as it was is
// no step and leaves the project unchanged.
struct PlaceChange {
    const char* name;
    int object;
    std::function<void(PageStepTest&)> change;
    bool changes;
};

std::ostream& operator<<(std::ostream& out, const PlaceChange& row) {
    return out << row.name;
}

const PlaceChange kPlaceChanges[] = {
    {"DragText", kHallo, [](PageStepTest& t) { t.Drag(t.Centre(kHallo), t.Centre(kHallo) + CSize(30, 20)); },
     true},
    {"DragClipart", kClipart,
     [](PageStepTest& t) { t.Drag(t.Centre(kClipart), t.Centre(kClipart) + CSize(-25, 15)); }, true},
    {"DragTextThereAndBack", kHallo,
     [](PageStepTest& t) {
         PressAt(t.Canvas(), t.Centre(kHallo));
         MoveTo(t.Canvas(), t.Centre(kHallo) + CSize(30, 20));
         PumpMessages();
         MoveTo(t.Canvas(), t.Centre(kHallo));
         ReleaseAt(t.Canvas(), t.Centre(kHallo));
         PumpMessages();
     },
     false},
    {"PositionDialogTurnsAndMovesClipart", kClipart,
     [](PageStepTest& t) {
         t.PositionDialog(kClipart, [](CDialog& dialog) { PageEditTest::TurnAndShiftLeft(dialog, "30"); });
         EXPECT_EQ(t.Page()->GetObjectAt(kClipart)->GetRotation(), 300);
         EXPECT_EQ(t.Page()->GetObjectAt(kClipart)->GetPosition().left, 110) << "1100 without its last digit";
     },
     true},
    {"PositionDialogConfirmedAsItWas", kClipart, [](PageStepTest& t) { t.PositionDialog(kClipart); }, false},
};

class PlaceChangeTest : public PageStepTest, public ::testing::WithParamInterface<PlaceChange> {};

TEST_P(PlaceChangeTest, OnlyAChangeIsAStepThatOneUndoTakesBack) {
    const PlaceChange& c = GetParam();
    ClickObject(c.object);
    SaveAs(Saved("vorher.qzp"));
    ASSERT_FALSE(Window()->IsModified());
    const std::vector<std::string> before = PageState(Page());
    const std::vector<COLORREF> pixels = PagePixels();
    c.change(*this);
    EXPECT_EQ(PageState(Page()) != before, c.changes);
    EXPECT_EQ(Window()->GetUndoCount(), c.changes ? 1 : 0);
    EXPECT_EQ(Window()->IsModified(), c.changes ? TRUE : FALSE);
    ClickUndo();
    EXPECT_EQ(PageState(Page()), before);
    EXPECT_EQ(ChangedIn(pixels, Canvas()->GetPageRect()), 0) << "the page is drawn as before";
    SaveAs(Saved("nachher.qzp"));
    EXPECT_EQ(ReadAll(Saved("nachher.qzp")), ReadAll(Saved("vorher.qzp")));
}

INSTANTIATE_TEST_SUITE_P(Changes, PlaceChangeTest, ::testing::ValuesIn(kPlaceChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// The normal-mode page's menu: taking off the frame or the stencil and either fit is a step of its own,
// and the project saved after its Undo is the one saved before it.
class NormalPageStepTest : public PageStepTest, public ::testing::WithParamInterface<UINT> {
public:
    void PreparePage() override {
        m_app.SetEditMode(FALSE);
        ASSERT_TRUE(Window()->AddPicturesToPage(PhotoFile(1)));
        CMat* frame = FrameEntry(1);
        ASSERT_TRUE(frame->LoadData());
        Window()->SetMat(frame);
        CStencil* stencil = StencilEntry(1);
        ASSERT_TRUE(stencil->LoadData());
        Window()->SetStencil(stencil);
        Window()->ClearUndo();
        Window()->SetModified(FALSE);
        Canvas()->Redraw();
        PumpMessages();
    }
};

TEST_P(NormalPageStepTest, OneUndoClickGivesBackTheSavedProject) {
    SaveAs(Saved("vorher.qzp"));
    const bool flagClear = Window()->IsFlagClear() != FALSE;
    m_menus.m_choice = GetParam();
    Click(Canvas()->GetPageRect().CenterPoint(), Qt::RightButton);
    const bool changed = Window()->GetMat() == nullptr || Window()->GetNormalStencil() == nullptr ||
                         (Window()->IsFlagClear() != FALSE) != flagClear;
    // The page keeps its proportions from the start: keeping them again is no change.
    EXPECT_EQ(changed, GetParam() != kCmdFitStretch);
    EXPECT_EQ(Window()->GetUndoCount(), changed ? 1 : 0);
    EXPECT_EQ(Window()->IsModified(), changed ? TRUE : FALSE);
    ClickUndo();
    EXPECT_EQ(Window()->IsFlagClear() != FALSE, flagClear);
    SaveAs(Saved("nachher.qzp"));
    EXPECT_EQ(ReadAll(Saved("nachher.qzp")), ReadAll(Saved("vorher.qzp")));
    ASSERT_NE(Window()->GetMat(), nullptr);
    EXPECT_TRUE(Window()->GetMat()->IsLoaded());
    ASSERT_NE(Window()->GetNormalStencil(), nullptr);
    EXPECT_TRUE(Window()->GetNormalStencil()->IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(Commands, NormalPageStepTest,
                         ::testing::Values(kCmdRemoveMat, kCmdRemoveStencil, kCmdFitStretch, kCmdFitKeep),
                         [](const auto& info) {
                             switch (info.param) {
                             case kCmdRemoveMat:
                                 return std::string("RemoveFrame");
                             case kCmdRemoveStencil:
                                 return std::string("RemoveStencil");
                             case kCmdFitStretch:
                                 return std::string("KeepTheProportions");
                             default:
                                 return std::string("FitToTheFrames");
                             }
                         });

// The font dialog opened on a text by a double click: only a change is a step.
struct FontAnswer {
    const char* name;
    std::function<void(CDialog&)> answer;
    bool changes;
};

std::ostream& operator<<(std::ostream& out, const FontAnswer& row) {
    return out << row.name;
}

const FontAnswer kFontAnswers[] = {
    {"Cancelled", [](CDialog& dialog) { ClickCentre(dialog.GetDlgItem(IDCANCEL)); }, false},
    {"ConfirmedAsItWas", [](CDialog& dialog) { ClickCentre(dialog.GetDlgItem(IDOK)); }, false},
    {"WordsTyped",
     [](CDialog& dialog) {
         AppendTo(dialog.GetDlgItem(kFontWords), "welt");
         ClickCentre(dialog.GetDlgItem(IDOK));
     },
     true},
};

class FontDialogTest : public PageStepTest, public ::testing::WithParamInterface<FontAnswer> {};

TEST_P(FontDialogTest, OnlyAChangeLeavesAStep) {
    const FontAnswer& c = GetParam();
    const std::vector<std::string> before = PageState(Page());
    NextDialog font(Window(), [&](CDialog& dialog) { c.answer(dialog); });
    DoubleClickAt(Canvas(), Centre(kHallo));
    PumpMessages();
    ASSERT_TRUE(font.Answered());
    EXPECT_EQ(PageState(Page()) != before, c.changes);
    EXPECT_EQ(Window()->GetUndoCount(), c.changes ? 1 : 0);
    EXPECT_EQ(Window()->IsModified(), c.changes ? TRUE : FALSE);
    ClickUndo();
    EXPECT_EQ(PageState(Page()), before);
}

INSTANTIATE_TEST_SUITE_P(Answers, FontDialogTest, ::testing::ValuesIn(kFontAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// A new text placed beside the page keeps the words typed in its dialog wholly on the page.
class TypedTextTest : public PageStepTest, public ::testing::WithParamInterface<int> {};

TEST_P(TypedTextTest, TheTypedWordsLieWhollyOnThePage) {
    const CRect page = Canvas()->GetPageRect();
    const CPoint at(GetParam() < 0 ? page.left - 60 : page.right + 60, WindowRowOf(kEmptyRow));
    const std::vector<COLORREF> before = PagePixels();
    AddText(at, [](CDialog& dialog) { AppendTo(dialog.GetDlgItem(kFontWords), "draussenimgarten"); });
    ASSERT_EQ(Page()->GetObjectCount(), 5);
    const auto* text = DYNAMIC_DOWNCAST(CDrawText, Page()->GetObjectAt(4));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), CString("Ihr Textdraussenimgarten"));
    EXPECT_TRUE(IsWhollyOnPage(text->GetPosition())) << "the words lie wholly on the page";
    EXPECT_TRUE(ShowsItsBitmap(Canvas()->GetPageRect()));
    // Nothing of the words is drawn but inside their rectangle.
    CRect beside = Canvas()->ObjectToWindow(text->GetPosition());
    EXPECT_GT(ChangedIn(before, beside), 0) << "the words show";
    beside.InflateRect(4, 4);
    int outside = 0;
    for (const CRect& band : {CRect(page.left, beside.top, beside.left, beside.bottom),
                              CRect(beside.right, beside.top, page.right, beside.bottom)})
        outside += ChangedIn(before, band);
    EXPECT_EQ(outside, 0) << "no ink is left where the words stood before the dialog";
}

INSTANTIATE_TEST_SUITE_P(Sides, TypedTextTest, ::testing::Values(-1, 1),
                         [](const auto& info) { return std::string(info.param < 0 ? "Left" : "Right"); });

// Escape during a drag from any tile ends it, and letting the button go then changes nothing.
struct TileDrag {
    const char* name;
    int category;
    const char* album;
};

std::ostream& operator<<(std::ostream& out, const TileDrag& row) {
    return out << row.name;
}

const TileDrag kTileDrags[] = {
    {"Frame", CCategWnd::kMats, "Rahmen"},         {"Stencil", CCategWnd::kStencils, "Schablonen"},
    {"Photo", CCategWnd::kPhotos, "Urlaub"},       {"Clipart", CCategWnd::kCliparts, "Cliparts"},
    {"Template", CCategWnd::kTemplates, "Proben"},
};

class EscapeTileDragTest : public PageStepTest, public ::testing::WithParamInterface<TileDrag> {};

TEST_P(EscapeTileDragTest, EscapeEndsTheDragWithNothingChanged) {
    const TileDrag& c = GetParam();
    WriteTemplateFile("probe.tpl", kPage, 1);
    WriteTemplateList("Probe;A4;Hochformat;probe.tpl;1;Vellumcraft;Proben;210 × 297 mm;Eine leere Seite.\n");
    ShowAlbum(c.category, c.album);
    const std::vector<std::string> before = PageState(Page());
    PressAt(m_panel->GetTiles(c.category)[0], CPoint(10, 10));
    PumpMessages();
    MoveTo(Canvas(), Centre(kPictureB));
    PumpMessages();
    ASSERT_NE(Canvas()->GetDragMode(), kDragNone) << "the drag runs";
    Key(Qt::Key_Escape);
    EXPECT_EQ(Canvas()->GetDragMode(), kDragNone) << "Escape ended it";
    ReleaseAt(Canvas(), Centre(kPictureB));
    PumpMessages();
    EXPECT_EQ(PageState(Page()), before);
    EXPECT_EQ(Window()->GetUndoCount(), 0);
    EXPECT_FALSE(Window()->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Tiles, EscapeTileDragTest, ::testing::ValuesIn(kTileDrags),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
