// A run of mixed edits made as a user makes them, moves and the position dialog among them, with the
// project saved after each: every edit is one step, and Undo clicks give back, level by level, the very
// bytes saved before each step.
#include "albums/CategoryTile.h"
#include "page/DrawObj.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "platform/ui/Dialog.h"
#include "tests/albums/PageEditFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The objects that the run adds after the start page's four.
constexpr int kNewText = 4;

// Adds the single-selection, menu and tile helpers that the edit table below calls, and names each
// level's saved file.
class PageEditSequenceTest : public PageEditTest {
public:
    // The object alone selected, however the selection stood: a click toggles it.
    void SelectOnly(int index) {
        // Already alone: no click; selected among others: a first click takes it out and a second
        // selects it alone; not selected: one click.
        CDrawObj* object = Page()->GetObjectAt(index);
        if (object->IsSelected() && Page()->GetSelectedCount() == 1)
            return;
        if (object->IsSelected())
            ClickObject(index);
        ClickObject(index);
    }
    void MenuCommand(int index, UINT command) {
        SelectOnly(index);
        // Set before the right click, so the context menu closes with this command.
        m_menus.m_choice = command;
        Click(Centre(index), Qt::RightButton);
    }
    void TileOnto(int index, int category, const char* album, int tile) {
        SelectOnly(index);
        ShowAlbum(category, album);
        PressTile(category, tile);
    }
    CString Level(const char* kind, size_t step) const {
        // E.g. Level("step", 3) is "step3.qzp" in the test's folder.
        return Saved((std::string(kind) + std::to_string(step) + ".qzp").c_str());
    }
};

struct Edit {
    const char* name;
    std::function<void(PageEditSequenceTest&)> run;
};

// The edits run in this order, each on the page the edits before it left, e.g. DeleteText removes
// the text that NewText added at place kNewText.
const Edit kEdits[] = {
    {"FrameTileOnB", [](auto& t) { t.TileOnto(kPictureB, CCategWnd::kMats, "Rahmen", 1); }},
    {"StencilTileOnB", [](auto& t) { t.TileOnto(kPictureB, CCategWnd::kStencils, "Schablonen", 1); }},
    {"SwapFramedPictures", [](auto& t) { t.Drag(t.Centre(kPictureA), t.Centre(kPictureB)); }},
    {"CtrlDrop", [](auto& t) { t.Drag(t.Centre(kPictureB), t.Centre(kPictureA), Qt::ControlModifier); }},
    {"DeleteDialog",
     [](auto& t) {
         t.SelectOnly(kPictureA);
         // The handler is in place before Delete, so the delete question is confirmed with OK.
         NextDialog question(t.Window(), [](CDialog& dialog) { ClickCentre(dialog.GetDlgItem(IDOK)); });
         t.Key(Qt::Key_Delete);
         EXPECT_TRUE(question.Answered());
     }},
    {"PastePicture",
     [](auto& t) {
         t.SelectOnly(kPictureB);
         t.Key(Qt::Key_C, Qt::ControlModifier);
         t.SelectOnly(kPictureA);
         t.Key(Qt::Key_V, Qt::ControlModifier);
     }},
    {"Mirror",
     [](auto& t) {
         t.SelectOnly(kPictureA);
         t.ClickSkin(kMirrorButton);
     }},
    {"OriginalPicture",
     [](auto& t) {
         t.SelectOnly(kPictureB);
         // Queued before the click, the answer goes to the message box that the reset of B asks.
         t.App().QueueAnswers({IDYES});
         t.ClickSkin(kResetButton);
     }},
    {"KeepTheProportions", [](auto& t) { t.MenuCommand(kPictureB, kCmdFitKeep); }},
    {"FitToTheFrame", [](auto& t) { t.MenuCommand(kPictureB, kCmdFitStretch); }},
    {"NewText", [](auto& t) { t.AddText(t.EmptyPlace()); }},
    {"PlaceClipart",
     [](auto& t) {
         t.ShowAlbum(CCategWnd::kCliparts, "Cliparts");
         // The clipart tile is dropped at page point (300, 2400), turned into canvas coordinates.
         t.DragTile(CCategWnd::kCliparts, 0, t.Canvas()->PageToWindow(CPoint(300, 2400)));
     }},
    {"ClipartTile", [](auto& t) { t.TileOnto(kClipart, CCategWnd::kCliparts, "Cliparts", 1); }},
    {"PhotoTile", [](auto& t) { t.TileOnto(kPictureB, CCategWnd::kPhotos, "Urlaub", 2); }},
    {"FrameTileOnA", [](auto& t) { t.TileOnto(kPictureA, CCategWnd::kMats, "Rahmen", 1); }},
    {"RemoveFrame", [](auto& t) { t.MenuCommand(kPictureA, kCmdRemoveMat); }},
    {"RemoveStencil", [](auto& t) { t.MenuCommand(kPictureA, kCmdRemoveStencil); }},
    {"QuarterTurn",
     [](auto& t) {
         t.SelectOnly(kPictureB);
         t.ClickSkin(kRotateButton);
     }},
    {"FontWords",
     [](auto& t) {
         NextDialog font(t.Window(), [](CDialog& dialog) {
             // "welt" is added to the text's words in the font dialog that the double click below
             // opens.
             AppendTo(dialog.GetDlgItem(kFontWords), "welt");
             ClickCentre(dialog.GetDlgItem(IDOK));
         });
         DoubleClickAt(t.Canvas(), t.Centre(kHallo));
         PumpMessages();
         EXPECT_TRUE(font.Answered());
     }},
    {"DeleteText",
     [](auto& t) {
         t.SelectOnly(kNewText);
         t.App().QueueAnswers({IDYES});
         t.Key(Qt::Key_Delete);
     }},
    {"SwapAgain", [](auto& t) { t.Drag(t.Centre(kPictureB), t.Centre(kPictureA)); }},
    {"MoveText", [](auto& t) { t.Drag(t.Centre(kHallo), t.Centre(kHallo) + CSize(30, 20)); }},
    {"PositionDialogOnClipart",
     [](auto& t) {
         t.SelectOnly(kClipart);
         // The clipart is turned to 30 degrees and its left edge loses its last digit.
         t.PositionDialog(kClipart, [](CDialog& dialog) { PageEditTest::TurnAndShiftLeft(dialog, "30"); });
     }},
    {"ClipartToTheBack", [](auto& t) { t.MenuCommand(kClipart, kCmdSendToBack); }},
};

TEST_F(PageEditSequenceTest, EachUndoGivesBackTheBytesSavedBeforeItsStep) {
    // saved[k] holds the bytes saved after k edits; step0 is the start page.
    SaveAs(Level("step", 0));
    std::vector<std::vector<BYTE>> saved = {ReadAll(Level("step", 0))};
    ASSERT_FALSE(saved[0].empty());
    for (const Edit& edit : kEdits) {
        SCOPED_TRACE(edit.name);
        edit.run(*this);
        // After edit k the count must be k, which is saved.size() before the push, e.g. 1 after
        // the first edit.
        ASSERT_EQ(Window()->GetUndoCount(), static_cast<int>(saved.size())) << "one step: " << edit.name;
        SaveAs(Level("step", saved.size()));
        saved.push_back(ReadAll(Level("step", saved.size())));
        // Every edit must change the saved bytes, or its Undo could not be told apart.
        ASSERT_NE(saved.back(), saved[saved.size() - 2]) << "the saved page changed: " << edit.name;
    }
    // Undo runs from the last level down: with 24 edits, saved has 25 entries, and the first Undo
    // must give back saved[23].
    for (size_t step = saved.size() - 1; step > 0; --step) {
        SCOPED_TRACE(kEdits[step - 1].name);
        ClickUndo();
        // Undo levels are saved as "undo" files, so the "step" files they are compared with stay
        // as they were.
        SaveAs(Level("undo", step));
        EXPECT_EQ(ReadAll(Level("undo", step)), saved[step - 1]) << "the Undo of " << kEdits[step - 1].name;
    }
    // After one Undo per edit, no undo record is left.
    EXPECT_EQ(Window()->GetUndoCount(), 0);
}

} // namespace
