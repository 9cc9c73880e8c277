// The canvas's keys as a user reaches them: a click on an empty part of the page gives the canvas the
// focus, and the keys typed next delete, copy and paste what is selected.

#include "library/Clipart.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "tests/page/CanvasFixture.h"
#include "tests/support/UiTestSupport.h"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

// Pictures selects both pictures, OnePicture only the first, Text and Clipart their one object.
enum class Pick { Text, Clipart, Pictures, OnePicture };

// A key with its modifier keys, as TypeKey sends it to the canvas.
struct Keystroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// One row of the parameterised test: the starting selection, the keys typed and what must follow.
// The page starts with four objects, so objects is 4 when nothing is added and 5 after a clipart
// is pasted.
struct KeysCase {
    const char* name;
    Pick selected;
    std::vector<Keystroke> keys;
    std::vector<UINT> questions;   // message ids asked, each answered No
    bool deleteDialog;             // whether the delete dialog for pictures opened
    std::vector<std::string> undo; // the undo records pushed
    int objects;                   // on the page afterwards
};

class CanvasKeysTest : public CanvasFixture {
protected:
    // Puts two pictures, a text and a clipart on the page, four objects in all. The clipart's
    // bitmap is written before its entry points at it, and RedrawTemplate must succeed before any
    // case runs.
    void SetUp() override {
        CanvasFixture::SetUp();
        m_pictures[0] = Add(SolidPicture(CRect(0, 0, 1000, 1000), 0xFF0000));
        m_pictures[1] = Add(SolidPicture(CRect(1100, 0, 2100, 1000), 0x0000FF));
        m_text = Add(Text(CRect(200, 1500, 1200, 1900), "Hallo"));
        m_text->SetTemplate(m_host.m_page.get());
        WriteBmp(Res("stern.bmp"), 3, 2, {0x00FF00});
        m_clipart = Add(new CDrawClipart(CRect(500, 2000, 800, 2200)));
        auto* entry = new CClipart;
        entry->SetFilePath(Res("stern.bmp"));
        entry->SetTitle("Stern");
        m_clipart->SetClipart(entry);
        ASSERT_TRUE(m_canvas->RedrawTemplate());
    }

    // Every call sets all four objects' flags, so no selection from an earlier state is left over.
    void Select(Pick pick) {
        m_text->SetSelected(pick == Pick::Text);
        m_clipart->SetSelected(pick == Pick::Clipart);
        m_pictures[0]->SetSelected(pick == Pick::Pictures || pick == Pick::OnePicture);
        m_pictures[1]->SetSelected(pick == Pick::Pictures);
    }

    CDrawImage* m_pictures[2] = {};
    CDrawText* m_text = nullptr;
    CDrawClipart* m_clipart = nullptr;
};

class CanvasKeysCaseTest : public CanvasKeysTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(CanvasKeysCaseTest, KeysTypedAfterAClickOnThePageReachTheCanvas) {
    const KeysCase& c = GetParam();
    Select(c.selected);
    m_app.ClearMessages();
    // One No is queued for each expected question, so each message asked is answered.
    for (size_t i = 0; i < c.questions.size(); ++i)
        m_app.QueueAnswers({IDNO});
    // With Cancel the picture-delete case still ends with four objects; m_deleteStates shows
    // whether the dialog was opened at all.
    m_dialogs.m_deleteAnswer = IDCANCEL;
    m_dialogs.m_deleteStates.clear();

    // Below the clipart, where the page holds nothing.
    ClickAt(m_canvas, m_canvas->PageToWindow(CPoint(1500, 2600)));
    for (const Keystroke& stroke : c.keys)
        TypeKey(m_canvas, stroke.key, stroke.modifiers);
    // The click and keys are handled only once their queued messages are pumped, so the checks
    // must come after this.
    PumpMessages();

    // The click must have moved the focus to the canvas, or the keys would not have reached it.
    EXPECT_EQ(CWnd::GetFocus(), m_canvas);
    EXPECT_EQ(m_app.MessageIds(), c.questions);
    EXPECT_EQ(!m_dialogs.m_deleteStates.empty(), c.deleteDialog);
    EXPECT_EQ(m_host.UndoClasses(), c.undo);
    EXPECT_EQ(m_host.m_page->GetObjectCount(), c.objects);
}

// Delete without any modifier.
const Keystroke kDelete{Qt::Key_Delete, {}};
const std::vector<Keystroke> kCopyPaste{{Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier}};
// Ctrl+Insert and Shift+Insert are expected to copy and paste just as Ctrl+C and Ctrl+V do.
const std::vector<Keystroke> kInsertKeys{{Qt::Key_Insert, Qt::ControlModifier},
                                         {Qt::Key_Insert, Qt::ShiftModifier}};

// Copying and pasting a picture pushes CUndoCopy and leaves four objects; a clipart pushes
// CUndoCopyObj and adds a fifth. Each case's name field names its instantiated test.
INSTANTIATE_TEST_SUITE_P(
    Keys, CanvasKeysCaseTest,
    ::testing::Values(
        KeysCase{"DeleteWithATextAsks", Pick::Text, {kDelete}, {246}, false, {}, 4},
        KeysCase{"DeleteWithAClipartAsks", Pick::Clipart, {kDelete}, {246}, false, {}, 4},
        KeysCase{"DeleteWithOnlyPicturesOpensTheirDialog", Pick::Pictures, {kDelete}, {}, true, {}, 4},
        KeysCase{"CopyAndPasteOfAPicture", Pick::OnePicture, kCopyPaste, {}, false, {"CUndoCopy"}, 4},
        KeysCase{"CopyAndPasteOfAClipart", Pick::Clipart, kCopyPaste, {}, false, {"CUndoCopyObj"}, 5},
        KeysCase{"InsertKeysCopyAndPaste", Pick::Clipart, kInsertKeys, {}, false, {"CUndoCopyObj"}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
