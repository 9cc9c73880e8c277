// Combo boxes: the notifications that choosing by mouse and keys sends, the item functions, owner
// drawing of the field and the items, the editor of CBS_DROPDOWN, and a subclass painting the face.

#include "platform/ui/ComboBox.h"

#include "platform/gdi/Dc.h"
#include "platform/ui/PaintDC.h"
#include "tests/platform/ui/LoggingWnd.h"
#include "tests/support/UiTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Child id given to every combo box in these tests; the owner's log never prints it, so one value
// serves them all.
constexpr UINT kComboId = 40;
// Colour that FaceCombo::OnPaint fills the whole client area with; the subclass test reads one
// pixel of the field to see it.
constexpr COLORREF kFace = RGB(239, 241, 211);

// Turns a CBN_ code into the short word the expected logs use; any other code is logged as its
// decimal number.
std::string CodeName(WORD code) {
    switch (code) {
    case CBN_SELCHANGE:
        return "selchange";
    case CBN_SETFOCUS:
        return "setfocus";
    case CBN_KILLFOCUS:
        return "killfocus";
    case CBN_EDITCHANGE:
        return "editchange";
    case CBN_DROPDOWN:
        return "dropdown";
    case CBN_CLOSEUP:
        return "closeup";
    default:
        return std::to_string(code);
    }
}

// Logs the combo box notifications and what the owner is asked to measure and draw.
class OwnerWnd : public LoggingWnd {
public:
    using LoggingWnd::LoggingWnd;
    // Box whose selection a selchange line reports; it must point at the live box before any
    // CBN_SELCHANGE arrives, because OnCommand reads its current selection.
    CComboBox* m_combo = nullptr;
    // Off by default, so the focus notifications that clicks and SetFocus bring stay out of the
    // expected logs; no test here turns it on.
    bool m_logFocus = false;

protected:
    // Returns TRUE for every command, logged or not, and never calls LoggingWnd::OnCommand, so
    // each notification appears in the log at most once.
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        // The notification code sits in the high word of wParam; the low word holds the control
        // id.
        const WORD code = HIWORD(static_cast<DWORD>(wParam));
        if ((code == CBN_SETFOCUS || code == CBN_KILLFOCUS) && !m_logFocus)
            return TRUE;
        // A selchange line carries the selection as it is when the notification arrives, e.g.
        // "selchange 1" after the second item is chosen.
        Log(CodeName(code) + (code == CBN_SELCHANGE ? " " + std::to_string(m_combo->GetCurSel()) : ""));
        return TRUE;
    }
    // itemID -1 asks for the closed field's height and any other value asks for an item's; 20 and
    // 17 let the tests tell the two apart in window heights and item rectangles.
    void OnMeasureItem(int, LPMEASUREITEMSTRUCT measure) override {
        Log("measure " + std::to_string(static_cast<int>(measure->itemID)));
        measure->itemHeight = static_cast<int>(measure->itemID) < 0 ? 20 : 17;
    }
    // Logs the item, whether it is the field (ODS_COMBOBOXEDIT), whether it is selected, and the
    // top and bottom of its rectangle, e.g. "draw 1 selected 18-35".
    void OnDrawItem(int, LPDRAWITEMSTRUCT draw) override {
        Log("draw " + std::to_string(static_cast<int>(draw->itemID)) +
            ((draw->itemState & ODS_COMBOBOXEDIT) ? " field" : "") +
            ((draw->itemState & ODS_SELECTED) ? " selected" : "") + " " + std::to_string(draw->rcItem.top) +
            "-" + std::to_string(draw->rcItem.bottom));
    }
};

// Paints the closed face itself and keeps the drawing of the items.
class FaceCombo : public CComboBox {
public:
    // Log that DrawItem writes to; it must be set before the list can draw.
    MessageLog* m_log = nullptr;

protected:
    // Fills field and button alike with kFace, so no part of the closed face keeps the box's own
    // look.
    void OnPaint() override {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, kFace);
    }
    // Reached because WM_DRAWITEM is reflected back to the box; the test shows this by the owner
    // logging no draw line.
    void DrawItem(LPDRAWITEMSTRUCT draw) override {
        m_log->push_back("combo draws " + std::to_string(static_cast<int>(draw->itemID)));
    }
    // 15 differs from the owner's 17, so GetItemHeight(0) shows which of the two measured.
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override { measure->itemHeight = 15; }
};

class ComboBoxTest : public UiTest {
protected:
    // The owner is shown active so that keys and clicks reach the children created in it.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(m_owner.CreatePopup(CRect(100, 100, 400, 400)));
        ShowActive(&m_owner);
    }
    // Creates the box as the owner's child with kComboId and adds the items in order, so that each
    // test logs only what its own actions cause.
    void Fill(CComboBox& combo, DWORD style, std::initializer_list<const char*> items) {
        // Set before Create, so that any notification during creation or adding finds the box.
        m_owner.m_combo = &combo;
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, CRect(10, 10, 160, 150),
                                 &m_owner, kComboId));
        for (const char* item : items)
            combo.AddString(item);
        // Lets the messages from creation and adding run before the log is cleared.
        PumpMessages();
        m_log.clear();
    }
    // The open list: it holds the pointer.
    static CWnd* List() { return CWnd::GetCapture(); }

    // Declared before m_owner, so the log exists when the owner is built with its address.
    MessageLog m_log;
    OwnerWnd m_owner{&m_log, "owner"};
};

TEST_F(ComboBoxTest, EachChoiceByMouseSendsOneSelectionChange) {
    CComboBox combo;
    Fill(combo, CBS_DROPDOWNLIST, {"Rot", "Grün", "Blau"});
    // Row height h, used to aim at the middle of the second row of the open list.
    const int itemHeight = combo.GetItemHeight(0);

    // The press opens the list; its release lies inside the field, and the test expects it to pick
    // nothing.
    PressAt(&combo, CPoint(5, 5));
    ASSERT_TRUE(combo.GetDroppedState());
    ReleaseAt(&combo, CPoint(5, 5));
    EXPECT_TRUE(combo.GetDroppedState()) << "the release of the opening press keeps the list open";
    CWnd* list = List();
    ASSERT_NE(list, nullptr);
    // 1 for the list's top frame, then one row, then half a row: with h = 16 this is 1 + 16 + 8 =
    // 25, inside the second row 17 to 32.
    ClickAt(list, CPoint(20, 1 + itemHeight + itemHeight / 2));
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 1);

    PressAt(&combo, CPoint(5, 5));
    ReleaseAt(&combo, CPoint(5, 5));
    // A click on the owner, far from the box, dismisses the list; only that click's release
    // reaches the owner's log.
    ClickAt(&m_owner, CPoint(250, 250));
    EXPECT_FALSE(combo.GetDroppedState()) << "a press outside closes without a choice";
    EXPECT_EQ(combo.GetCurSel(), 1);

    // The second opening sends no selchange because the selection stays 1; the outside press went
    // to the open list, which held the pointer.
    EXPECT_THAT(m_log, ElementsAre("owner dropdown", "owner closeup", "owner selchange 1", "owner dropdown",
                                   "owner closeup", "owner lup 250,250 flags 0"));
}

TEST_F(ComboBoxTest, KeysMoveTheSelectionAndNotifyOnlyChanges) {
    CComboBox combo;
    Fill(combo, CBS_DROPDOWNLIST, {"a", "b", "c"});
    combo.SetFocus();
    PumpMessages();
    // Each key with the selection expected after it. Down from no selection picks 0, and Down at
    // the end or Up at the start stays put. Inside the list opened by F4, Down moves nothing yet;
    // Return closes and picks 1, while Escape closes and keeps the selection.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int selection;
    } steps[] = {{Qt::Key_Down, {}, 0}, {Qt::Key_Down, {}, 1}, {Qt::Key_End, {}, 2},
                 {Qt::Key_Down, {}, 2}, {Qt::Key_Home, {}, 0}, {Qt::Key_Up, {}, 0},
                 {Qt::Key_F4, {}, 0},   {Qt::Key_Down, {}, 0}, {Qt::Key_Return, {}, 1},
                 {Qt::Key_F4, {}, 1},   {Qt::Key_Down, {}, 1}, {Qt::Key_Escape, {}, 1}};
    for (const auto& step : steps) {
        TypeKey(&combo, step.key, step.modifiers);
        EXPECT_EQ(combo.GetCurSel(), step.selection);
    }
    // Nine lines for twelve keys: moves that are blocked and Down inside an open list send
    // nothing, and Return's selchange follows its closeup.
    EXPECT_THAT(m_log, ElementsAre("owner selchange 0", "owner selchange 1", "owner selchange 2",
                                   "owner selchange 0", "owner dropdown", "owner closeup",
                                   "owner selchange 1", "owner dropdown", "owner closeup"));
}

TEST_F(ComboBoxTest, ItemsKeepTextAndDataAndAreFoundIgnoringCase) {
    CComboBox combo;
    Fill(combo, CBS_DROPDOWNLIST, {"Album", "Vorlage", "album"});
    // Inserting at 1 moves Vorlage to index 2 and the lower-case album to index 3.
    EXPECT_EQ(combo.InsertString(1, "Rahmen"), 1);
    EXPECT_EQ(combo.GetCount(), 4);
    EXPECT_EQ(combo.SetItemData(3, 77), CB_OKAY);
    EXPECT_EQ(combo.GetItemData(3), 77u);
    // Index 9 lies past the four items, so setting its data and reading its length fail with
    // CB_ERR.
    EXPECT_EQ(combo.SetItemData(9, 1), CB_ERR);
    CString text;
    combo.GetLBText(2, text);
    EXPECT_STREQ(text, "Vorlage");
    EXPECT_EQ(combo.GetLBTextLen(9), CB_ERR);

    // The search starts after the given index and ignores case. From -1 it finds 0, from 0 the
    // next match is 3, and from 3 it wraps round to 0; a prefix is no exact match.
    EXPECT_EQ(combo.FindStringExact(-1, "ALBUM"), 0);
    EXPECT_EQ(combo.FindStringExact(0, "ALBUM"), 3);
    EXPECT_EQ(combo.FindStringExact(3, "album"), 0) << "the search wraps round";
    EXPECT_EQ(combo.FindStringExact(-1, "Albu"), CB_ERR);

    EXPECT_EQ(combo.SetCurSel(2), 2);
    // Returns the count left, 3; deleting item 1 moves the selected Vorlage from 2 to 1, and the
    // field keeps its text.
    EXPECT_EQ(combo.DeleteString(1), 3);
    EXPECT_EQ(combo.GetCurSel(), 1) << "the selection follows its item";
    combo.GetWindowText(text);
    EXPECT_STREQ(text, "Vorlage");
    // An index out of range fails and also clears the selection.
    EXPECT_EQ(combo.SetCurSel(5), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), -1);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_THAT(m_log, IsEmpty()) << "changes by the program send nothing";
}

TEST_F(ComboBoxTest, TheOwnerMeasuresAndDrawsTheFieldAndTheItems) {
    // As a dialog template makes it: no object of its own, so the owner measures and draws.
    m_log.clear();
    // Made with the raw API, so the handle has no CComboBox of its own and the owner is asked to
    // measure and draw.
    const HWND handle = CreateWindowEx(
        0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
        10, 10, 150, 140, m_owner.m_hWnd, reinterpret_cast<HMENU>(std::uintptr_t{kComboId}), nullptr,
        nullptr);
    ASSERT_NE(handle, nullptr);
    CComboBox& combo = *static_cast<CComboBox*>(CWnd::FromHandle(handle));
    m_owner.m_combo = &combo;
    // Measuring happens during creation, before any string exists: first the field (-1), then item
    // 0.
    EXPECT_THAT(m_log, ElementsAre("owner measure -1", "owner measure 0"));
    CRect window;
    combo.GetWindowRect(&window);
    // 20 from OnMeasureItem plus 3 pixels of frame above and 3 below; the field's item rectangle
    // 3-23 sits inside that frame.
    EXPECT_EQ(window.Height(), 20 + 6) << "the field's measured height inside its frame";
    combo.AddString("eins");
    combo.AddString("zwei");
    combo.SetCurSel(1);
    m_log.clear();
    combo.UpdateWindow();
    // Only the field is drawn: it shows the selected item 1 with ODS_COMBOBOXEDIT.
    EXPECT_THAT(m_log, ElementsAre("owner draw 1 field 3-23"));

    m_log.clear();
    combo.ShowDropDown();
    CWnd* list = List();
    ASSERT_NE(list, nullptr);
    list->UpdateWindow();
    // 17-pixel rows below the list's 1-pixel top frame: item 0 spans 1-18, and item 1 spans 18-35
    // and is drawn selected.
    EXPECT_THAT(m_log, ElementsAre("owner dropdown", "owner draw 0 1-18", "owner draw 1 selected 18-35"));
    combo.ShowDropDown(FALSE);

    // Height -1 is the field's height: 30 plus the 6 pixels of frame gives 36.
    combo.SetItemHeight(-1, 30);
    combo.GetWindowRect(&window);
    EXPECT_EQ(window.Height(), 36);
}

TEST_F(ComboBoxTest, ASubclassDrawsItsItemsAndPaintsTheFace) {
    FaceCombo combo;
    combo.m_log = &m_log;
    m_owner.m_combo = &combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(10, 10, 160, 150), &m_owner, kComboId));
    combo.AddString("eins");
    // 15 comes from FaceCombo::MeasureItem, not from the owner's 17.
    EXPECT_EQ(combo.GetItemHeight(0), 15);
    EXPECT_EQ(WindowPixel(&combo, CPoint(30, 5)), kFace);
    m_log.clear();
    combo.ShowDropDown();
    List()->UpdateWindow();
    EXPECT_THAT(m_log, ElementsAre("owner dropdown", "combo draws 0")) << "reflected, not the owner's";
}

// Paints its face in the colour of the chosen item and, as the skinned boxes do, switches the box's
// drawing off after a choice in its list and on again when pressed.
class ChoiceFaceCombo : public CComboBox {
public:
    // OnPaint indexes this array by the selection, so it covers the two items the test adds.
    static constexpr COLORREF kColours[] = {RGB(200, 0, 0), RGB(0, 0, 200)};

protected:
    // With no selection the face is painted white.
    void OnPaint() override {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, GetCurSel() >= 0 ? kColours[GetCurSel()] : RGB(255, 255, 255));
    }
    // Turns drawing back on before the base opens the list.
    void OnLButtonDown(UINT flags, CPoint point) override {
        SendMessage(WM_SETREDRAW, TRUE);
        CComboBox::OnLButtonDown(flags, point);
    }
    // The open list's LBN_SELCHANGE passes through the box; drawing is switched off before the
    // base handles it.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (HIWORD(static_cast<DWORD>(wParam)) == LBN_SELCHANGE)
            SendMessage(WM_SETREDRAW, FALSE);
        return CComboBox::OnCommand(wParam, lParam);
    }
    // Items draw nothing; only the face is checked.
    void DrawItem(LPDRAWITEMSTRUCT) override {}
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override { measure->itemHeight = 15; }
};

// After the choice the box's drawing is off, yet its face must show the new item's colour.
TEST_F(ComboBoxTest, ABoxThatPaintsItsFaceShowsEachChoiceWithItsDrawingSwitchedOff) {
    ChoiceFaceCombo combo;
    m_owner.m_combo = &combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(10, 10, 160, 150), &m_owner, kComboId));
    combo.AddString("Helligkeit");
    combo.AddString("Kontrast");
    combo.SetCurSel(0);
    PumpMessages();
    EXPECT_EQ(WindowPixel(&combo, CPoint(30, 5)), ChoiceFaceCombo::kColours[0]);

    // The click opens the list, and its press turns drawing on again.
    ClickAt(&combo, CPoint(5, 5));
    CWnd* list = List();
    ASSERT_NE(list, nullptr);
    // 1 + 15 + 7 = 23 lies in the second 15-pixel row, 16 to 30, which is item 1.
    ClickAt(list, CPoint(20, 1 + 15 + 7));
    PumpMessages();

    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(WindowPixel(&combo, CPoint(30, 5)), ChoiceFaceCombo::kColours[1]);
}

TEST_F(ComboBoxTest, TheEditorOfADropDownReportsTypingWithinItsLimit) {
    CComboBox combo;
    Fill(combo, CBS_DROPDOWN, {"Hallo"});
    // A limit of 3 lets a, b and c in and refuses d, which sends no editchange.
    combo.LimitText(3);
    combo.SetFocus();
    PumpMessages();
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D})
        TypeKey(&combo, key);
    CString text;
    combo.GetWindowText(text);
    EXPECT_STREQ(text, "abc");
    EXPECT_THAT(m_log, ElementsAre("owner editchange", "owner editchange", "owner editchange"));
    m_log.clear();
    // Choosing item 0 copies its text into the editor and notifies nothing.
    combo.SetCurSel(0);
    combo.GetWindowText(text);
    EXPECT_STREQ(text, "Hallo");
    EXPECT_THAT(m_log, IsEmpty());
}

} // namespace
