// The colour picker and its popup: the cell that keys and the pointer lead to, the messages the parent
// receives, the colour dialog of the custom box, the popup's place on the screen, and the swatches'
// pixels.

#include "skin/ColorPicker.h"

#include "platform/gdi/SystemColors.h"
#include "platform/ui/SystemMetrics.h"
#include "skin/ColorButton.h"
#include "tests/platform/ui/ScriptedColorDialogPresenter.h"
#include "tests/skin/SkinOwnerWnd.h"
#include "tests/skin/SkinTestWindow.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Control ID of every picker that Build makes; Message appends it, so each expected notification
// names this ID.
constexpr UINT kPickerId = 2101;
// Most cancel paths are expected to restore exactly this colour, both in GetColor and in the face
// pixel at (10, 10).
constexpr COLORREF kInitial = RGB(255, 0, 0); // cell 16
// Index of the final grid cell, because cells are numbered from zero; the key table's wrap cases
// start or end here.
constexpr int kLast = CColorPopup::kColorCount - 1;

// Builds the exact line SkinOwnerWnd is expected to log for a picker notification: the message
// number in decimal, the colour through SkinOwnerWnd::Hex, then the picker's ID. ElementsAre
// compares whole strings, so this format must match the owner's character for character.
std::string Message(UINT message, COLORREF color) {
    return "owner " + std::to_string(message) + " " + SkinOwnerWnd::Hex(color) + " id " +
           std::to_string(kPickerId);
}

// Each test gets an owner window that logs the picker's notifications and a scripted colour dialog
// on which custom-box tests queue a result before they open the popup.
class ColorPickerTest : public SkinTest {
protected:
    void SetUp() override {
        SkinTest::SetUp();
        // Strings 297 and 298 are registered in the test services before any picker exists, so
        // every popup built later can find them.
        m_services.SetString(297, "Standard");
        m_services.SetString(298, "Weitere Farben...");
        // The owner covers the parent's 400 by 300 client area, and each picker is created as its
        // child, so picker notifications reach the owner's log.
        ASSERT_TRUE(m_owner.CreateChild(&m_parent, CRect(0, 0, 400, 300), kOwnerId));
        // Discards the setup messages, so a test's first TakeLog holds only what that test caused.
        TakeLog();
    }

    // A picker at (10, 10) of the owner with the colour; captions null leave their boxes out.
    void Build(CColorPicker& picker, COLORREF color = kInitial) {
        // The 70 by 20 rectangle comes back unchanged in the first test; narrower or taller
        // requests are resized by the picker, as the 36 by 20 case shows.
        ASSERT_TRUE(picker.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 80, 30), &m_owner,
                                  kPickerId));
        // The colour is set after creation. CLR_DEFAULT makes the default box the chosen cell, and
        // a colour missing from the table makes the custom box chosen.
        picker.SetColor(color);
    }

    // Clicks the picker; the open popup (it holds the capture), or null.
    CColorPopup* Open(CColorPicker& picker) {
        // A click at (5, 5) inside the picker opens the popup instead of producing a plain button
        // click.
        ClickAt(&picker, CPoint(5, 5));
        // Pumping lets the dropdown finish and take the capture before the capture is queried.
        PumpMessages();
        // The popup is reached through the capture, not through a member; dynamic_cast yields null
        // when nothing holds the capture or another window does, and each caller checks this with
        // ASSERT_NE.
        return dynamic_cast<CColorPopup*>(CWnd::GetCapture());
    }

    // Maps a cell index, or one of the kDefaultBox and kCustomBox sentinels, to a point in the
    // popup's client area that both painting and hit-testing attribute to that cell.
    static CPoint CenterOf(const CColorPopup* popup, int cell) {
        // The pointer's boxes lie a margin inside the painted ones; their middles are in both.
        if (cell == CColorPopup::kDefaultBox)
            return popup->GetDefaultBoxRect().CenterPoint();
        if (cell == CColorPopup::kCustomBox)
            return popup->GetCustomBoxRect().CenterPoint();
        return popup->GetCellRect(cell).CenterPoint();
    }

    // Moving the pointer onto a cell makes it current. ColorPopupKeyTest uses this to set its
    // start cell, and the browsing test expects one CPN_SELCHANGE per move.
    void MoveToCell(CColorPopup* popup, int cell) {
        MoveTo(popup, CenterOf(popup, cell));
        PumpMessages();
    }

    // Custom-box tests queue a colour or a cancel here; afterwards the test reads the recorded
    // CHOOSECOLOR requests back.
    ScriptedColorDialogPresenter m_colorDialog;
    // Logs into the fixture's m_log, which TakeLog drains.
    SkinOwnerWnd m_owner{&m_log};
};

TEST_F(ColorPickerTest, TakesItsSizeFromTheArrowAndShowsItsColour) {
    CColorPicker picker;
    Build(picker);
    CRect rect;
    picker.GetWindowRect(&rect);
    m_owner.ScreenToClient(&rect);
    // Arrow: the larger of the thumb sizes and five edges, 16; height arrow + two edges.
    EXPECT_EQ(CRect(10, 10, 80, 30), rect);
    // The arrow is 16 pixels square and sits 2 pixels in from the right, top and bottom of the 70
    // by 20 window: 70 - 2 = 68 on the right, 68 - 16 = 52 on the left, and y runs from 2 to 18.
    EXPECT_EQ(CRect(52, 2, 68, 18), picker.GetArrowRect());
    // The client point (10, 10) lies in the swatch left of the arrow, so it shows the colour
    // itself.
    EXPECT_EQ(kInitial, WindowPixel(&picker, CPoint(10, 10)));
    // The top-left client pixel belongs to the sunken edge and is drawn in the shadow colour.
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), WindowPixel(&picker, CPoint(0, 0))); // sunken edge

    // A 10 by 50 request is overridden: the width grows to 36 and the height becomes 20, the same
    // height as the first picker, so the height does not come from the request.
    CColorPicker narrow;
    ASSERT_TRUE(
        narrow.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 40, 20, 90), &m_owner, 2102));
    narrow.GetWindowRect(&rect);
    EXPECT_EQ(CSize(36, 20), rect.Size());
}

TEST_F(ColorPickerTest, SubclassingMakesTheButtonOwnerDrawnAndSizesIt) {
    CButton plain;
    ASSERT_TRUE(plain.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 50), &m_owner, kPickerId));
    // Detaching first leaves the handle attached to only one object before the picker subclasses
    // it.
    const HWND window = plain.Detach();
    CColorPicker picker;
    ASSERT_TRUE(picker.SubclassWindow(window));
    // The low four bits of the button style hold the button type; they must read BS_OWNERDRAW even
    // though the button was created without it.
    EXPECT_EQ(static_cast<UINT>(BS_OWNERDRAW), picker.GetButtonStyle() & 0xF);
    CRect rect;
    picker.GetWindowRect(&rect);
    // The 80 by 40 request becomes 80 by 20: the width is kept and the height is set as for a
    // created picker.
    EXPECT_EQ(CSize(80, 20), rect.Size());
}

TEST_F(ColorPickerTest, ClickOpensThePopupUnderThePickerInsteadOfAClick) {
    CColorPicker picker;
    Build(picker);
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(picker.IsActive());
    CRect pickerRect;
    CRect popupRect;
    picker.GetWindowRect(&pickerRect);
    popup->GetWindowRect(&popupRect);
    // In screen coordinates the popup's top-left corner touches the picker's bottom-left corner.
    EXPECT_EQ(CPoint(pickerRect.left, pickerRect.bottom), popupRect.TopLeft());
    // kColumns cells of 18 pixels each, plus a 2-pixel margin on both sides;
    // WithoutBoxesThePopupIsJustTheGrid shows the first cell at (2, 2).
    EXPECT_EQ(CColorPopup::kColumns * 18 + 4, popupRect.Width());
    // No BN_CLICKED reaches the owner: the picker handled it.
    EXPECT_THAT(TakeLog(), ElementsAre(Message(CPN_DROPDOWN, kInitial)));
    // Opening marks the table cell that holds the picker's colour as chosen; this is separate from
    // the current cell, which the pointer and the keys move.
    EXPECT_EQ(16, popup->GetChosenCell());
    // Escape closes the popup, and the picker then reports itself inactive.
    TypeKey(popup, Qt::Key_Escape);
    PumpMessages();
    EXPECT_FALSE(picker.IsActive());
}

TEST_F(ColorPickerTest, EscapeAfterBrowsingReportsEachCellThenRestoresTheColour) {
    CColorPicker picker;
    Build(picker);
    // With track selection on, each cell the pointer enters is applied to the picker at once,
    // which is what the GetColor check after the third move relies on.
    picker.SetTrackSelection(TRUE);
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    // Drops the CPN_DROPDOWN from opening, so only the browsing and closing messages remain.
    TakeLog();
    MoveToCell(popup, 0);
    MoveToCell(popup, 1);
    MoveToCell(popup, 9);
    EXPECT_EQ(CColorPopup::GetColor(9), picker.GetColor()); // tracking
    TypeKey(popup, Qt::Key_Escape);
    PumpMessages();
    // Each visited cell gives one CPN_SELCHANGE with its own colour. CPN_CLOSEUP and
    // CPN_SELENDCANCEL then both carry the restored initial colour, not the last colour browsed.
    EXPECT_THAT(TakeLog(), ElementsAre(Message(CPN_SELCHANGE, CColorPopup::GetColor(0)),
                                       Message(CPN_SELCHANGE, CColorPopup::GetColor(1)),
                                       Message(CPN_SELCHANGE, CColorPopup::GetColor(9)),
                                       Message(CPN_CLOSEUP, kInitial), Message(CPN_SELENDCANCEL, kInitial)));
    EXPECT_EQ(kInitial, picker.GetColor());
    EXPECT_EQ(kInitial, WindowPixel(&picker, CPoint(10, 10)));
    // Closing must release the capture the popup held.
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

TEST_F(ColorPickerTest, ReleaseOnACellAcceptsItsColour) {
    CColorPicker picker;
    Build(picker);
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    TakeLog();
    // Makes cell 13 current before the click, so press and release both land on the same cell.
    MoveToCell(popup, 13);
    ClickAt(popup, CenterOf(popup, 13));
    PumpMessages();
    // Cell 13 is expected to hold pure blue; the messages and the face must all show that colour.
    const COLORREF blue = RGB(0, 0, 255);
    // Without track selection the move still reports CPN_SELCHANGE, and the release adds
    // CPN_CLOSEUP and CPN_SELENDOK with the accepted colour.
    EXPECT_THAT(TakeLog(), ElementsAre(Message(CPN_SELCHANGE, blue), Message(CPN_CLOSEUP, blue),
                                       Message(CPN_SELENDOK, blue)));
    EXPECT_EQ(blue, picker.GetColor());
    EXPECT_EQ(blue, WindowPixel(&picker, CPoint(10, 10)));
}

TEST_F(ColorPickerTest, ReleaseOutsideThePopupCancelsAfterVisitingCells) {
    CColorPicker picker;
    Build(picker);
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    // Cell 5 is current before the outside click, yet the cancel still restores the initial colour
    // rather than cell 5's colour.
    MoveToCell(popup, 5);
    TakeLog();
    // The popup holds the capture: a click on the window beside it reaches the popup.
    ClickAt(&m_parent, CPoint(300, 250));
    PumpMessages();
    // No CPN_SELCHANGE appears here, because the log was drained after the move.
    EXPECT_THAT(TakeLog(), ElementsAre(Message(CPN_CLOSEUP, kInitial), Message(CPN_SELENDCANCEL, kInitial)));
    EXPECT_EQ(kInitial, picker.GetColor());
}

TEST_F(ColorPickerTest, LosingTheApplicationsActivationCancels) {
    CColorPicker picker;
    Build(picker);
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    MoveToCell(popup, 5);
    TakeLog();
    // WM_ACTIVATEAPP with wParam FALSE signals that the application is being deactivated; the
    // popup treats it as a cancel.
    popup->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    PumpMessages();
    EXPECT_THAT(TakeLog(), ElementsAre(Message(CPN_CLOSEUP, kInitial), Message(CPN_SELENDCANCEL, kInitial)));
    EXPECT_FALSE(picker.IsActive());
}

TEST_F(ColorPickerTest, APointRightOfTheLastColumnSelectsNoCell) {
    CColorPicker picker;
    Build(picker);
    // A default caption wider than the grid widens the popup beyond the eighth column.
    picker.SetDefaultText("Die Farbe, die das Programm von sich aus nimmt");
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    CRect client;
    popup->GetClientRect(&client);
    // Cell 7 ends the first row of the eight-column grid.
    const CRect lastInRow = popup->GetCellRect(7);
    // Requires at least one cell width, 18 pixels, of empty client area right of the grid;
    // otherwise the loop below would probe nothing.
    ASSERT_GT(client.right, lastInRow.right + 18);
    // Makes cell 3 current, so the test can later confirm it stayed current.
    MoveToCell(popup, 3);
    TakeLog();
    // Steps half a cell at a time along the first row's centre line, from one pixel past the grid
    // to two pixels short of the client edge. No step may map to a cell, for example by wrapping
    // to cell 8.
    for (int x = lastInRow.right + 1; x < client.right - 2; x += 9)
        MoveTo(popup, CPoint(x, lastInRow.CenterPoint().y));
    PumpMessages();
    // None of those moves may produce a CPN_SELCHANGE.
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(3, popup->GetCurrentCell());
    TypeKey(popup, Qt::Key_Escape);
}

TEST_F(ColorPickerTest, DefaultBoxReportsTheDefaultColour) {
    CColorPicker picker;
    // With CLR_DEFAULT as the picker's colour, opening makes the default box the chosen cell.
    Build(picker, CLR_DEFAULT);
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CColorPopup::kDefaultBox, popup->GetChosenCell());
    TakeLog();
    MoveToCell(popup, CColorPopup::kDefaultBox);
    // Return accepts the current cell, just as a release does.
    TypeKey(popup, Qt::Key_Return);
    PumpMessages();
    // All three messages carry CLR_DEFAULT itself, not a colour resolved from it.
    EXPECT_THAT(TakeLog(), ElementsAre(Message(CPN_SELCHANGE, CLR_DEFAULT), Message(CPN_CLOSEUP, CLR_DEFAULT),
                                       Message(CPN_SELENDOK, CLR_DEFAULT)));
    // The default colour shows as the face colour.
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), WindowPixel(&picker, CPoint(10, 10)));
}

TEST_F(ColorPickerTest, CustomBoxOpensTheColourDialogAndTellsTheOwner) {
    CColorPicker picker;
    Build(picker);
    const COLORREF chosen = RGB(12, 34, 56);
    // Queued before the popup opens, so activating the custom box receives this colour from the
    // dialog.
    m_colorDialog.QueueColor(chosen);
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    TakeLog();
    MoveToCell(popup, CColorPopup::kCustomBox);
    // Space activates the current box, just as Return does.
    TypeKey(popup, Qt::Key_Space);
    PumpMessages();
    // The CPN_SELCHANGE for the custom box carries the still-current kInitial. The dialog opens
    // and closes before the popup sends CPN_CLOSEUP and CPN_SELENDOK, which carry the dialog's
    // result.
    EXPECT_THAT(TakeLog(), ElementsAre(Message(CPN_SELCHANGE, kInitial), "owner colordialog open",
                                       "owner colordialog closed", Message(CPN_CLOSEUP, chosen),
                                       Message(CPN_SELENDOK, chosen)));
    // Exactly one dialog request is made per activation.
    ASSERT_EQ(1u, m_colorDialog.Requests().size());
    const CHOOSECOLOR& request = m_colorDialog.Requests().front();
    // The dialog is seeded with the picker's current colour, which CC_RGBINIT tells it to use.
    EXPECT_EQ(kInitial, request.rgbResult);
    // The flags are compared whole, so any extra flag fails the test.
    EXPECT_EQ(CC_FULLOPEN | CC_ANYCOLOR | CC_RGBINIT, request.Flags);
    EXPECT_EQ(chosen, picker.GetColor());
}

TEST_F(ColorPickerTest, CancellingTheColourDialogEndsAsACancel) {
    CColorPicker picker;
    Build(picker);
    // A queued cancel makes the dialog report that no colour was chosen.
    m_colorDialog.QueueCancel();
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    MoveToCell(popup, CColorPopup::kCustomBox);
    TakeLog();
    TypeKey(popup, Qt::Key_Return);
    PumpMessages();
    // The dialog's cancel becomes CPN_CLOSEUP and CPN_SELENDCANCEL with the initial colour. No
    // CPN_SELCHANGE appears, because the log was drained after the move.
    EXPECT_THAT(TakeLog(), ElementsAre("owner colordialog open", "owner colordialog closed",
                                       Message(CPN_CLOSEUP, kInitial), Message(CPN_SELENDCANCEL, kInitial)));
    EXPECT_EQ(kInitial, picker.GetColor());
}

// A colour dialog during which the application loses its activation.
class DeactivatingColorDialog final : public IColorDialogPresenter {
public:
    // Registers itself as the presenter when constructed, replacing whatever presenter was there;
    // the destructor sets it back to null.
    explicit DeactivatingColorDialog(CWnd* popup) : m_popup(popup) { SetColorDialogPresenter(this); }
    ~DeactivatingColorDialog() override { SetColorDialogPresenter(nullptr); }
    // Sends the application deactivation to the popup while the dialog is still running, then
    // reports success with RGB(1, 1, 1).
    BOOL Choose(CHOOSECOLOR& request) override {
        m_popup->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
        request.rgbResult = RGB(1, 1, 1);
        return TRUE;
    }

private:
    // Not owned; the popup must outlive this object's use.
    CWnd* m_popup;
};

TEST_F(ColorPickerTest, LosingTheActivationWhileTheColourDialogRunsEndsTheChoiceOnce) {
    CColorPicker picker;
    Build(picker);
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    // Installed after Open, so the popup already exists to receive the message.
    DeactivatingColorDialog dialog(popup);
    MoveToCell(popup, CColorPopup::kCustomBox);
    TakeLog();
    TypeKey(popup, Qt::Key_Return);
    PumpMessages();
    // Exactly one CPN_CLOSEUP and CPN_SELENDOK pair is expected: the deactivation inside the
    // dialog must not end the choice a second time, and the dialog's result wins.
    EXPECT_THAT(TakeLog(),
                ElementsAre("owner colordialog open", "owner colordialog closed",
                            Message(CPN_CLOSEUP, RGB(1, 1, 1)), Message(CPN_SELENDOK, RGB(1, 1, 1))));
}

TEST_F(ColorPickerTest, AColourOutsideTheTableMarksTheCustomBoxAsChosen) {
    CColorPicker picker;
    // RGB(1, 2, 3) is not in the table, so no grid cell can be chosen.
    Build(picker, RGB(1, 2, 3));
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CColorPopup::kCustomBox, popup->GetChosenCell());
    // Chosen and not current: the custom box is filled with the light colour.
    const CRect box = popup->GetCustomBoxRect();
    // The probe lies three pixels inside the custom box's bottom-left corner, within its fill.
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), WindowPixel(popup, CPoint(box.left + 3, box.bottom - 3)));
    // Escape releases the popup's capture before the picker is destroyed.
    TypeKey(popup, Qt::Key_Escape);
}

TEST_F(ColorPickerTest, CellsShowTheirColoursAndTheChosenCellIsHighlighted) {
    CColorPicker picker;
    Build(picker);
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    for (int cell = 0; cell < CColorPopup::kColorCount; ++cell) {
        // The centre of each cell shows that cell's table colour.
        EXPECT_EQ(CColorPopup::GetColor(cell), WindowPixel(popup, CenterOf(popup, cell))) << cell;
        const CRect rect = popup->GetCellRect(cell);
        // The pixel one step inside each cell's top-left corner shows the cell's ground: the
        // highlight colour for chosen cell 16 and the face colour for every other cell.
        const COLORREF ground = cell == 16 ? GetSysColor(COLOR_3DHILIGHT) : GetSysColor(COLOR_3DFACE);
        EXPECT_EQ(ground, WindowPixel(popup, CPoint(rect.left + 1, rect.top + 1))) << cell;
    }
    TypeKey(popup, Qt::Key_Escape);
}

TEST_F(ColorPickerTest, EachCellsToolTipIsItsColoursName) {
    // Only these two IDs get names here; the test expects them on the first and the last tool.
    m_services.SetString(320, "Schwarz");
    m_services.SetString(357, "Weiß");
    CColorPicker picker;
    Build(picker);
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    // One tool per grid cell, none for the two boxes.
    EXPECT_EQ(CColorPopup::kColorCount, popup->GetToolTip().GetToolCount());
    CString name;
    // Tool IDs start at 1: ID 1 is the first cell, and ID kColorCount is the last.
    popup->GetToolTip().GetText(name, popup, 1);
    EXPECT_EQ(CString("Schwarz"), name);
    popup->GetToolTip().GetText(name, popup, CColorPopup::kColorCount);
    EXPECT_EQ(CString("Weiß"), name);
    TypeKey(popup, Qt::Key_Escape);
}

TEST_F(ColorPickerTest, APopupThatWouldLeaveTheScreenOpensAbovethePicker) {
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Puts the parent in the bottom 60 rows of the screen, so a popup opened below the picker
    // would run past SM_CYSCREEN.
    m_parent.MoveWindow(0, screenHeight - 60, 400, 60);
    CColorPicker picker;
    Build(picker);
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    CRect pickerRect;
    CRect popupRect;
    picker.GetWindowRect(&pickerRect);
    popup->GetWindowRect(&popupRect);
    // The popup's bottom edge touches the picker's top edge, and the left edges stay aligned.
    EXPECT_EQ(pickerRect.top, popupRect.bottom);
    EXPECT_EQ(pickerRect.left, popupRect.left);
    TypeKey(popup, Qt::Key_Escape);
}

// Keys: the popup's captions, the cell the pointer makes current first (-1: none), the key, the cell
// that becomes current.
struct KeyCase {
    // Used both as the test name suffix and as the printed value.
    const char* name;
    // False clears the default caption to null, which removes the box from the popup.
    bool defaultBox;
    // False clears the custom caption to null, which removes the box from the popup.
    bool customBox;
    // Cell index, D or C; -1 means the pointer never enters the popup.
    int start;
    Qt::Key key;
    // Cell index, D or C, expected as the current cell after the key.
    int expected;
};

// Lets gtest print a failing case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.name;
}

// Short aliases keep each table row on one line.
constexpr int D = CColorPopup::kDefaultBox;
constexpr int C = CColorPopup::kCustomBox;

// With both boxes the order runs D, cells 0 to kLast, C, then back to D. Up and Down move by one
// row of eight, so 12 goes to 4 or 20; a move off the grid's first or last row goes to the box on
// that side, or wraps to the far end when that box is absent.
const KeyCase kKeyCases[] = {
    {"NoBoxesRightWrapsLastToFirst", false, false, kLast, Qt::Key_Right, 0},
    {"NoBoxesDownFromLastRowToFirst", false, false, 35, Qt::Key_Down, 0},
    {"NoBoxesUpFromFirstRowToLast", false, false, 2, Qt::Key_Up, kLast},
    {"NoBoxesLeftFromFirstToLast", false, false, 0, Qt::Key_Left, kLast},
    {"NoneRightGoesToFirst", true, true, -1, Qt::Key_Right, 0},
    {"RightWrapsToNextRow", true, true, 7, Qt::Key_Right, 8},
    {"LeftWrapsToPreviousRow", true, true, 8, Qt::Key_Left, 7},
    {"UpKeepsColumn", true, true, 12, Qt::Key_Up, 4},
    {"DownKeepsColumn", true, true, 12, Qt::Key_Down, 20},
    {"UpFromFirstRowToDefault", true, true, 3, Qt::Key_Up, D},
    {"LeftFromFirstToDefault", true, true, 0, Qt::Key_Left, D},
    {"DownFromLastRowToCustom", true, true, 36, Qt::Key_Down, C},
    {"RightFromLastToCustom", true, true, kLast, Qt::Key_Right, C},
    {"DefaultDownToFirst", true, true, D, Qt::Key_Down, 0},
    {"DefaultRightToFirst", true, true, D, Qt::Key_Right, 0},
    {"DefaultUpToCustom", true, true, D, Qt::Key_Up, C},
    {"DefaultLeftToCustom", true, true, D, Qt::Key_Left, C},
    {"CustomDownToDefault", true, true, C, Qt::Key_Down, D},
    {"CustomRightToDefault", true, true, C, Qt::Key_Right, D},
    {"CustomUpToLast", true, true, C, Qt::Key_Up, kLast},
    {"CustomLeftToLast", true, true, C, Qt::Key_Left, kLast},
    {"OnlyCustomDownToFirst", false, true, C, Qt::Key_Down, 0},
    {"OnlyCustomUpFromFirstRow", false, true, 5, Qt::Key_Up, C},
    {"OnlyDefaultUpToLast", true, false, D, Qt::Key_Up, kLast},
    {"OnlyDefaultDownFromLastRow", true, false, 33, Qt::Key_Down, D},
};

class ColorPopupKeyTest : public ColorPickerTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ColorPopupKeyTest, MovesTheCurrentCell) {
    const KeyCase& c = GetParam();
    CColorPicker picker;
    Build(picker);
    // Captions are cleared before Open, because the popup takes its layout from the picker when it
    // opens.
    if (!c.defaultBox)
        picker.SetDefaultText(nullptr);
    if (!c.customBox)
        picker.SetCustomText(nullptr);
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    if (c.start != -1)
        MoveToCell(popup, c.start);
    // Confirms the starting state; -1 also checks that opening leaves no current cell.
    ASSERT_EQ(c.start, popup->GetCurrentCell());
    TypeKey(popup, c.key);
    PumpMessages();
    EXPECT_EQ(c.expected, popup->GetCurrentCell());
    // Closing and pumping releases the capture before the picker goes out of scope.
    TypeKey(popup, Qt::Key_Escape);
    PumpMessages();
}

// The name generator gives each instance its case's name.
INSTANTIATE_TEST_SUITE_P(Keys, ColorPopupKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorPickerTest, WithoutBoxesThePopupIsJustTheGrid) {
    CColorPicker picker;
    Build(picker);
    // A null default caption and an empty custom caption both leave their boxes out, as the
    // grid-only size below shows.
    picker.SetDefaultText(nullptr);
    picker.SetCustomText("");
    CColorPopup* popup = Open(picker);
    ASSERT_NE(popup, nullptr);
    CRect client;
    popup->GetClientRect(&client);
    // Eight columns by five rows of 18 pixels, plus a 2-pixel margin on each side: 148 by 94.
    EXPECT_EQ(CSize(8 * 18 + 4, 5 * 18 + 4), client.Size());
    // With no default box above it, the grid starts right at the margin.
    EXPECT_EQ(CPoint(2, 2), popup->GetCellRect(0).TopLeft());
    TypeKey(popup, Qt::Key_Escape);
}

// The swatch button's two-pixel frame, raised and pushed.
TEST_F(ColorPickerTest, ColorButtonDrawsItsColourInARaisedOrSunkenFrame) {
    CColorButton button;
    ASSERT_TRUE(
        button.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 50, 40), &m_owner, 2103));
    // A colour that no frame line uses, so a probe that finds it must be in the swatch.
    const COLORREF probe = RGB(10, 200, 30);
    button.SetColor(probe);
    // Forces a repaint, so the pixel reads see the new colour.
    button.Invalidate();
    struct Expect {
        CPoint at;
        COLORREF raised;
        COLORREF pushed;
    };
    // The button is 40 by 30, so x = 39 and y = 29 are its last column and row. The outer ring is
    // white on the top and left and black on the right and bottom; the inner ring is light grey
    // against dark grey. Pushing swaps each pair.
    const Expect expected[] = {
        {{20, 15}, probe, probe},
        {{0, 5}, RGB(255, 255, 255), RGB(0, 0, 0)},
        {{1, 5}, RGB(223, 223, 223), RGB(128, 128, 128)},
        {{39, 5}, RGB(0, 0, 0), RGB(255, 255, 255)},
        {{38, 5}, RGB(128, 128, 128), RGB(223, 223, 223)},
        {{5, 29}, RGB(0, 0, 0), RGB(255, 255, 255)},
        {{5, 0}, RGB(255, 255, 255), RGB(0, 0, 0)},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(e.raised, WindowPixel(&button, e.at)) << e.at.x << "," << e.at.y;
    // After SetState(TRUE) the frame colours swap, while the swatch keeps the probe colour.
    button.SetState(TRUE);
    for (const Expect& e : expected)
        EXPECT_EQ(e.pushed, WindowPixel(&button, e.at)) << e.at.x << "," << e.at.y;
}

} // namespace
