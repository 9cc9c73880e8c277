// Edits of the page made as a user makes them, through the main window's canvas and buttons: each one
// followed by Undo gives back the page before in every field; a drag ended any way leaves nothing behind
// for the next drag; and every change of the page makes the close button ask before the work is lost.
#include "app/MainWnd.h"
#include "image/PictureInfo.h"
#include "library/Clipart.h"
#include "library/DSObjMgr.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawRect.h"
#include "page/DrawText.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "tests/app/FakeEffectsDialogs.h"
#include "tests/app/MainWndPageFixture.h"
#include "tests/page/PageState.h"
#include "tests/support/ChoosingMenuPresenter.h"
#include "tests/support/UiTestSupport.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Object places on the page built below.
constexpr int kPictureA = 0;
constexpr int kHallo = 1;
constexpr int kPictureB = 2;
constexpr int kClipart = 3;

// Skin points of the main window's buttons.
constexpr POINT kTextButton{625, 14};
constexpr POINT kEffectsZone{20, 153};
constexpr POINT kCloseButton{792, 14};

// A resource tile of the panel: a press on it hands the drag to the canvas, as the real tiles do.
class CStandInTile : public CWnd {
public:
    std::function<void()> m_startDrag;

protected:
    void OnLButtonDown(UINT, CPoint) override { m_startDrag(); }
};

// The helpers are public: the tables' edits call them.
class MainWndEditTest : public MainWndPageTest {
public:
    using MainWndPageTest::m_services;

    void SetUp() override {
        MainWndPageTest::SetUp();
        m_manager = std::make_unique<CDSObjMgr>(); // entries find their files through the manager
        WriteLibraryFiles();
        m_clipartEntry.SetFilePath(File("stern.bmp"));
        m_services.SetSavePrompt(FALSE, FALSE);
        m_window->SetTemplate(BuildPage());
        m_window->ClearUndo();
        m_window->SetModified(FALSE); // as just saved
        ASSERT_TRUE(m_tile.Create(nullptr, "Kachel", WS_CHILD | WS_VISIBLE, CRect(5, 5, 45, 45),
                                  m_window->GetCategWnd(), 1300));
        Canvas()->Redraw();
        PumpMessages();
    }
    void TearDown() override {
        MainWndPageTest::TearDown();
        m_manager.reset();
    }

    // "a.bmp Hallo b.bmp clip": a.bmp stretched, brightened, with mat and stencil; b.bmp keeping its
    // proportions, with a stencil of its own; the clipart turned by 45 degrees.
    CTemplate* BuildPage() {
        m_services.SetEditMode(TRUE);
        auto* page = new CTemplate;
        page->SetPageSize(CSize(2100, 2970));
        CDrawImage* a = Picture(page, "a.bmp", CRect(100, 100, 900, 900));
        a->SetStateFlag(false);
        a->brightness = 0.25f;
        a->SetMat(NewEntry<CMat>("rahmen.bmp"));
        a->SetStencil(NewEntry<CStencil>("maske.bmp"));
        auto* text = new CDrawText(CRect(100, 1000, 900, 1300), "Hallo");
        text->SetTemplate(page);
        page->InsertObject(text, -1);
        Picture(page, "b.bmp", CRect(1100, 100, 1900, 900))->SetStencil(NewEntry<CStencil>("stufe.bmp"));
        auto* clipart = new CDrawClipart(CRect(1100, 1000, 1600, 1500));
        clipart->SetClipart(NewEntry<CClipart>("stern.bmp"));
        clipart->SetRotation(450);
        clipart->UpdateRotated();
        page->InsertObject(clipart, -1);
        return page;
    }
    CDrawImage* Picture(CTemplate* page, const char* file, const CRect& frame) {
        auto* image = new CDrawImage(frame);
        image->SetTemplate(page);
        image->SetImageFile(File(file), TRUE);
        page->InsertObject(image, -1);
        return image;
    }
    template <class Entry>
    Entry* NewEntry(const char* file) const {
        auto* entry = new Entry;
        entry->SetFilePath(File(file));
        return entry;
    }
    void WriteLibraryFiles() {
        for (const char* name : {"rahmen.bmp", "rahmen.msk", "maske.bmp", "stufe.bmp", "stern.bmp"}) {
            const std::unique_ptr<CPictureInfo> picture(
                CPictureInfo::CreateFilled(CSize(8, 8), RGB(0, 0, 0), 24));
            ASSERT_TRUE(picture->WriteBmpFile(File(name)));
        }
        std::ofstream(File("rahmen.frm").str()) << "98\n98\n10\n21\n47\n47\nRahmen\n";
    }

    CPreviewWnd* Canvas() const { return static_cast<CPreviewWnd*>(m_window->GetPreviewWnd()); }
    CTemplate* Page() const { return m_window->GetTemplate(); }
    CPoint Centre(int index) const {
        return Canvas()->ObjectToWindow(Page()->GetObjectAt(index)->GetPosition()).CenterPoint();
    }
    // A point of the page where no object lies.
    CPoint EmptyPlace() const { return Canvas()->PageToWindow(CPoint(1800, 1700)); }

    void Click(int index, Qt::MouseButton button = Qt::LeftButton) {
        ClickAt(Canvas(), Centre(index), button);
        PumpMessages();
    }
    void Drag(CPoint from, CPoint to, Qt::KeyboardModifiers modifiers = {}) {
        PressAt(Canvas(), from, Qt::LeftButton, modifiers);
        MoveTo(Canvas(), to);
        ReleaseAt(Canvas(), to, Qt::LeftButton, modifiers);
        PumpMessages();
    }
    // The object is selected by a click, then its context menu gives the command.
    void ContextCommand(int index, UINT command) {
        Click(index);
        m_menus.m_choice = command;
        Click(index, Qt::RightButton);
    }
    void ClickSkin(POINT skinPoint) {
        CRect client;
        m_window->GetClientRect(&client);
        ClickAt(m_window, CMainWnd::SkinOrigin(client.Width(), client.Height()) + CPoint(skinPoint));
        PumpMessages();
    }
    // A key typed into the window that has the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        TypeKey(Canvas(), key, modifiers);
        PumpMessages();
    }
    // The text button, then a click where the text goes.
    void AddText() {
        ClickSkin(kTextButton);
        ClickAt(Canvas(), EmptyPlace());
        PumpMessages();
    }
    // The panel's tile is pressed and the drag let go over an empty place of the page.
    void DragTileToThePage() {
        PressAt(&m_tile, CPoint(5, 5));
        MoveTo(Canvas(), EmptyPlace());
        ReleaseAt(Canvas(), EmptyPlace());
        PumpMessages();
    }
    void AddClipart() {
        m_tile.m_startDrag = [this] { Canvas()->BeginPlaceObject(&m_clipartEntry); };
        DragTileToThePage();
    }
    void DropTemplate(CTemplate* selected) {
        m_selection.m_template.reset(selected);
        m_tile.m_startDrag = [this] { Canvas()->BeginCapture(kDragTemplate); };
        DragTileToThePage();
    }
    // Two frames, the first with the frame's own shape; with text, a content page that is taken as it is.
    CTemplate* TwoFrameTemplate(bool withText) const {
        auto* page = new CTemplate;
        page->SetPageSize(CSize(2100, 2970));
        if (withText) {
            for (const CRect& frame : {CRect(100, 100, 1000, 1000), CRect(1100, 100, 2000, 1000)}) {
                auto* image = new CDrawImage(frame);
                image->SetTemplate(page);
                page->InsertObject(image, -1);
            }
            auto* text = new CDrawText(CRect(100, 1800, 900, 2100), "Neu");
            text->SetTemplate(page);
            page->InsertObject(text, -1);
            return page;
        }
        page->InsertObject(new CDrawRect(CRect(100, 100, 1000, 1000)), -1);
        page->InsertObject(new CDrawRect(CRect(1100, 100, 2000, 1000)), -1);
        return page;
    }

    std::unique_ptr<CDSObjMgr> m_manager;
    FakePageDialogs m_pageDialogs;
    FakeEffectsDialogs m_effects;
    ChoosingMenuPresenter m_menus;
    CStandInTile m_tile;
    CClipart m_clipartEntry;
};

struct UndoEdit {
    const char* name;
    std::function<void(MainWndEditTest&)> edit;
    int records; // the records the edit pushes
};

std::ostream& operator<<(std::ostream& out, const UndoEdit& edit) {
    return out << edit.name;
}

const UndoEdit kUndoEdits[] = {
    {"DropATemplate", [](MainWndEditTest& t) { t.DropTemplate(t.TwoFrameTemplate(false)); }, 1},
    {"DeleteAPictureWithMatAndStencil",
     [](MainWndEditTest& t) { t.ContextCommand(kPictureA, kCmdDeleteSelected); }, 1},
    {"CutAPictureWithMatAndStencil", [](MainWndEditTest& t) { t.ContextCommand(kPictureA, kCmdCut); }, 1},
    {"DeleteATurnedClipart", [](MainWndEditTest& t) { t.ContextCommand(kClipart, kCmdDeleteSelected); }, 1},
    {"CutATurnedClipart", [](MainWndEditTest& t) { t.ContextCommand(kClipart, kCmdCut); }, 1},
    {"ClearAPictureWithTheDeleteKey",
     [](MainWndEditTest& t) {
         t.m_pageDialogs.m_deleteOptions.pictures = true;
         t.Click(kPictureA);
         t.Key(Qt::Key_Delete);
     },
     1},
    {"PasteAPictureIntoAFrameWithItsOwnStencil",
     [](MainWndEditTest& t) {
         t.Click(kPictureA);
         t.Key(Qt::Key_C, Qt::ControlModifier);
         t.Click(kPictureA);
         t.Click(kPictureB);
         t.Key(Qt::Key_V, Qt::ControlModifier);
     },
     1},
    {"CopyAPictureWithCtrl",
     [](MainWndEditTest& t) { t.Drag(t.Centre(kPictureA), t.Centre(kPictureB), Qt::ControlModifier); }, 1},
    {"SwapPicturesOfDifferentFit",
     [](MainWndEditTest& t) { t.Drag(t.Centre(kPictureA), t.Centre(kPictureB)); }, 1},
    {"LayerChangeThenANewText",
     [](MainWndEditTest& t) {
         t.ContextCommand(kHallo, kCmdBringToFront);
         t.AddText();
     },
     2},
    {"AddText", [](MainWndEditTest& t) { t.AddText(); }, 1},
    {"AddClipart", [](MainWndEditTest& t) { t.AddClipart(); }, 1},
    {"EffectsDialog",
     [](MainWndEditTest& t) {
         t.Click(kPictureA);
         t.m_effects.effects = [](CAdjustImage& picture, IEffectsDialogOwner&, EffectsDialogResult& result,
                                  CAdjustImage&) {
             picture.contrast = 2.0f;
             picture.mirror = 1;
             result.applied = TRUE;
             return IDOK;
         };
         t.ClickSkin(kEffectsZone);
     },
     1},
};

class MainWndEditUndoTest : public MainWndEditTest, public ::testing::WithParamInterface<UndoEdit> {};

TEST_P(MainWndEditUndoTest, UndoGivesBackThePageBefore) {
    const std::vector<std::string> before = PageState(Page());
    GetParam().edit(*this);
    ASSERT_NE(PageState(Page()), before) << "the edit changed the page";
    ASSERT_EQ(m_window->GetUndoCount(), GetParam().records);
    for (int i = 0; i < GetParam().records; ++i)
        m_window->OnUndo();
    EXPECT_EQ(PageState(Page()), before);
}

INSTANTIATE_TEST_SUITE_P(Edits, MainWndEditUndoTest, ::testing::ValuesIn(kUndoEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// How a drag ends before its button comes up.
struct DragEnd {
    const char* name;
    std::function<void(MainWndEditTest&, CPoint at)> end;
};

std::ostream& operator<<(std::ostream& out, const DragEnd& end) {
    return out << end.name;
}

const DragEnd kDragEnds[] = {
    {"RightClick", [](MainWndEditTest& t, CPoint at) { ClickAt(t.Canvas(), at, Qt::RightButton); }},
    {"AnotherWindowActive", [](MainWndEditTest&, CPoint) { ActivateAnotherWindow(); }},
    {"Escape", [](MainWndEditTest& t, CPoint) { t.Key(Qt::Key_Escape); }},
};

class MainWndDragEndTest : public MainWndEditTest, public ::testing::WithParamInterface<DragEnd> {
public:
    // Presses on the object, moves it and ends the drag the case's way; the left button then comes up.
    void CancelledDrag(int index) {
        const CPoint from = Centre(index);
        const CPoint to = from + CSize(15, 10);
        PressAt(Canvas(), from);
        MoveTo(Canvas(), to);
        PumpMessages();
        GetParam().end(*this, to);
        PumpMessages();
        ReleaseAt(Canvas(), to);
        PumpMessages();
        ASSERT_EQ(Canvas()->GetDragMode(), kDragNone);
    }
};

// The text of a dropped page is dragged; Undo takes that page away again; a drag of the text of the page
// before must move only that text.
TEST_P(MainWndDragEndTest, AfterTheUndoOfATemplateDropTheNextDragMovesOnlyItsObject) {
    DropTemplate(TwoFrameTemplate(true));
    ASSERT_EQ(static_cast<CDrawText*>(Page()->GetObjectAt(2))->GetText(), CString("Neu"));
    CancelledDrag(2);
    m_window->OnUndo();
    const std::vector<std::string> before = PageState(Page());
    const CRect hallo = Page()->GetObjectAt(kHallo)->GetPosition();
    Drag(Centre(kHallo), Centre(kHallo) + CSize(20, 0));
    EXPECT_GT(Page()->GetObjectAt(kHallo)->GetPosition().left, hallo.left);
    Page()->GetObjectAt(kHallo)->SetPosition(hallo);
    EXPECT_EQ(PageState(Page()), before) << "nothing else moved";
}

// A new clipart is dragged, then taken away by Undo; a drag of another object must not reach it.
TEST_P(MainWndDragEndTest, AfterTheUndoOfANewClipartTheNextDragMovesOnlyItsObject) {
    AddClipart();
    const int added = Page()->GetObjectCount() - 1;
    CancelledDrag(added);
    m_window->OnUndo();
    ASSERT_EQ(Page()->GetObjectCount(), added);
    const std::vector<std::string> before = PageState(Page());
    const CRect clipart = Page()->GetObjectAt(kClipart)->GetPosition();
    Drag(Centre(kClipart), Centre(kClipart) + CSize(0, 20));
    EXPECT_GT(Page()->GetObjectAt(kClipart)->GetPosition().top, clipart.top);
    Page()->GetObjectAt(kClipart)->SetPosition(clipart);
    EXPECT_EQ(PageState(Page()), before) << "nothing else moved";
}

INSTANTIATE_TEST_SUITE_P(Ends, MainWndDragEndTest, ::testing::ValuesIn(kDragEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// Every change of a saved page: the close button then asks whether to save.
const UndoEdit kChanges[] = {
    {"PlaceClipart", [](MainWndEditTest& t) { t.AddClipart(); }, 1},
    {"PlaceNewText", [](MainWndEditTest& t) { t.AddText(); }, 1},
    {"EditTheFont",
     [](MainWndEditTest& t) {
         t.m_pageDialogs.m_fontText = "Hallo Welt";
         t.ContextCommand(kHallo, kCmdFont);
     },
     1},
    {"MoveText", [](MainWndEditTest& t) { t.Drag(t.Centre(kHallo), t.Centre(kHallo) + CSize(20, 5)); }, 1},
    {"MoveClipart", [](MainWndEditTest& t) { t.Drag(t.Centre(kClipart), t.Centre(kClipart) + CSize(5, 20)); },
     1},
    {"PositionDialog",
     [](MainWndEditTest& t) {
         t.m_pageDialogs.m_position = {300, 200, 50, 60, 10.0};
         t.ContextCommand(kHallo, kCmdPosition);
     },
     1},
    {"Layer", [](MainWndEditTest& t) { t.ContextCommand(kHallo, kCmdSendToBack); }, 1},
    {"Delete", [](MainWndEditTest& t) { t.ContextCommand(kHallo, kCmdDeleteSelected); }, 1},
    {"Cut", [](MainWndEditTest& t) { t.ContextCommand(kClipart, kCmdCut); }, 1},
    {"DeleteKey",
     [](MainWndEditTest& t) {
         t.m_services.QueueAnswers({IDYES});
         t.Click(kHallo);
         t.Key(Qt::Key_Delete);
     },
     1},
    {"Paste",
     [](MainWndEditTest& t) {
         t.Click(kHallo);
         t.Key(Qt::Key_C, Qt::ControlModifier);
         t.Click(kHallo);
         t.Key(Qt::Key_V, Qt::ControlModifier);
     },
     1},
    {"RemoveMat", [](MainWndEditTest& t) { t.ContextCommand(kPictureA, kCmdRemoveMat); }, 1},
    {"RemoveStencil", [](MainWndEditTest& t) { t.ContextCommand(kPictureA, kCmdRemoveStencil); }, 1},
    {"FitToTheFrame", [](MainWndEditTest& t) { t.ContextCommand(kPictureB, kCmdFitStretch); }, 1},
    {"KeepTheProportions", [](MainWndEditTest& t) { t.ContextCommand(kPictureA, kCmdFitKeep); }, 1},
};

class MainWndCloseAfterChangeTest : public MainWndEditTest, public ::testing::WithParamInterface<UndoEdit> {};

TEST_P(MainWndCloseAfterChangeTest, TheCloseButtonAsksBeforeTheChangeIsLost) {
    m_services.SetString(215, "Änderungen speichern, bevor %s endet?");
    const std::vector<std::string> before = PageState(Page());
    GetParam().edit(*this);
    ASSERT_NE(PageState(Page()), before) << "the edit changed the page";
    EXPECT_EQ(m_window->GetUndoCount(), GetParam().records);
    m_services.ClearMessages();
    m_services.QueueAnswers({IDCANCEL});
    ClickSkin(kCloseButton);
    ASSERT_EQ(m_services.Messages().size(), 1u);
    EXPECT_EQ(m_services.Messages()[0].text, "Änderungen speichern, bevor Vellumcraft endet?");
    EXPECT_NE(Window(), nullptr) << "Cancel keeps the program";
}

INSTANTIATE_TEST_SUITE_P(Changes, MainWndCloseAfterChangeTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
