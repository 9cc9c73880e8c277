// Tree controls: the notifications that expansion, selection, deletion, label edits, clicks, keys and
// drags give the parent and their order; hit tests over the parts of a row; item fields, walks, sorting
// and scrolling; the colours the parent sets through custom draw, read from the pixels.

#include "platform/ui/TreeCtrl.h"

#include "platform/base/Module.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ScrollBar.h"
#include "tests/platform/ui/LoggingWnd.h"
#include "tests/support/UiTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Colours that TreeOwner::CustomDraw gives the item carrying kCustomData;
// CustomDrawColoursTheTextOfTheItemsTheParentChooses reads them back from the screen.
constexpr COLORREF kCustomText = RGB(255, 0, 0);
constexpr COLORREF kCustomBackground = RGB(0, 0, 255);
// Item data that marks the item to recolour; the custom draw test sets it on the root only, so
// every other row keeps the system colours.
constexpr LPARAM kCustomData = 42;

// Parent of the tree under test: it logs each tree notification as one line in the shared
// MessageLog and answers those that take a reply from the m_*Answer fields, so a test sets an
// answer, acts on the tree and compares the log line by line.
class TreeOwner : public LoggingWnd {
public:
    using LoggingWnd::LoggingWnd;
    // Read by Name, ChildrenShown and the handlers, so it must point at the tree before the tree
    // sends its first notification; SetUp sets it before any tree is made.
    CTreeCtrl* m_tree = nullptr;
    // Reply to TVN_ITEMEXPANDING: nonzero refuses the expansion or collapse, as the "refused"
    // cases check.
    LRESULT m_expandingAnswer = 0;
    // Reply to TVN_SELCHANGING: nonzero keeps the old selection.
    LRESULT m_selChangingAnswer = 0;
    // Reply to TVN_BEGINLABELEDIT: nonzero stops the edit before an editor opens.
    LRESULT m_beginAnswer = 0;
    // Reply to TVN_ENDLABELEDIT: TRUE takes the typed label, FALSE keeps the old one; starting at
    // TRUE keeps edits unless a case says otherwise.
    LRESULT m_endAnswer = TRUE;
    // Inserts this child under an item without children while it is being expanded.
    const char* m_fillOnExpand = nullptr;
    // Takes the child count back while an item without children is being expanded.
    bool m_clearChildrenOnExpand = false;

protected:
    // Every handled code returns TRUE with *result holding the reply. The log lines built here are
    // the exact strings the tests compare, so a change of wording must be matched in every
    // expected log.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        const auto* header = reinterpret_cast<LPNMHDR>(lParam);
        // Both casts view the same buffer; the NMTREEVIEW view is read only under codes whose
        // notification carries that structure.
        const auto* tree = reinterpret_cast<LPNMTREEVIEW>(lParam);
        *result = 0;
        // The zero set just before is the reply for every handled code that sets no other, meaning
        // allow or go on.
        switch (header->code) {
        case TVN_ITEMEXPANDING:
            return Expanding(*tree, result);
        case TVN_ITEMEXPANDED:
            // Logged after the change, so ChildrenShown tells whether the first child now follows
            // as the next visible row; action is the TVE_ code, 1 for a collapse and 2 for an
            // expansion, e.g. "expanded Urlaub 2 shown".
            Log("expanded " + Name(tree->itemNew.hItem) + " " + std::to_string(tree->action) + " " +
                ChildrenShown(tree->itemNew.hItem));
            return TRUE;
        case TVN_SELCHANGING:
        case TVN_SELCHANGED:
            // One line for both codes with the old and new items and the action: 0 for a change by
            // the program, 1 by the mouse, 2 by the keyboard, as the expected logs show. Only
            // TVN_SELCHANGING takes m_selChangingAnswer.
            Log(std::string(header->code == TVN_SELCHANGING ? "selchanging " : "selchanged ") +
                Name(tree->itemOld.hItem) + ">" + Name(tree->itemNew.hItem) + " by " +
                std::to_string(tree->action));
            *result = header->code == TVN_SELCHANGING ? m_selChangingAnswer : 0;
            return TRUE;
        case TVN_DELETEITEM:
            // The old item's lParam is the data given at insertion, so the tests tell items apart
            // by number, e.g. "delete Familie data 6".
            Log("delete " + Name(tree->itemOld.hItem) + " data " + std::to_string(tree->itemOld.lParam));
            return TRUE;
        case TVN_BEGINDRAG:
        case TVN_BEGINRDRAG:
            // The two drag codes differ only by the button; with TVS_DISABLEDRAGDROP neither
            // arrives, as DragsRightClicksAndDoubleClicksReachTheParent checks.
            Log(std::string(header->code == TVN_BEGINDRAG ? "begindrag " : "beginrdrag ") +
                Name(tree->itemNew.hItem));
            return TRUE;
        case TVN_KEYDOWN:
            // wVKey is the virtual key code, e.g. 113 for F2 and 38 for Up; it is logged before
            // any selection or expansion the key causes.
            Log("keydown " + std::to_string(reinterpret_cast<LPNMTVKEYDOWN>(lParam)->wVKey));
            return TRUE;
        case TVN_BEGINLABELEDIT:
        case TVN_ENDLABELEDIT:
            // Both label-edit codes carry an NMTVDISPINFO rather than an NMTREEVIEW.
            return LabelEdit(*reinterpret_cast<LPNMTVDISPINFO>(lParam), result);
        case NM_CLICK:
        case NM_RCLICK:
        case NM_DBLCLK:
            // Only the kind of click is logged; its place in the log shows that it comes after the
            // selection or expansion the click caused.
            Log(header->code == NM_CLICK ? "click" : header->code == NM_RCLICK ? "rclick" : "dblclk");
            return TRUE;
        case NM_CUSTOMDRAW:
            // The structure is passed writable because CustomDraw sets the item's colours in it.
            return CustomDraw(*reinterpret_cast<LPNMTVCUSTOMDRAW>(lParam), result);
        default:
            // Codes not listed are neither logged nor answered.
            return FALSE;
        }
    }

private:
    // Reads the current label through the tree, so an item renamed by an edit logs its new text; a
    // null handle, such as the old item of a first selection, logs "(none)".
    std::string Name(HTREEITEM item) const {
        return item ? std::string(m_tree->GetItemText(item).GetString()) : "(none)";
    }
    // Whether the first child shows as the row after its parent.
    std::string ChildrenShown(HTREEITEM item) const {
        // For a closed item the next visible row is a sibling or a later row, so comparing it with
        // the first child tells whether the children are on screen; an item without children is
        // "hidden" either way.
        const HTREEITEM child = m_tree->GetChildItem(item);
        return child && m_tree->GetNextVisibleItem(item) == child ? "shown" : "hidden";
    }
    // Runs before the tree changes the item: the log records the state before, then the hooks may
    // add a child or clear the child count before the tree decides whether there is anything to
    // open.
    BOOL Expanding(const NMTREEVIEW& tree, LRESULT* result) {
        Log("expanding " + Name(tree.itemNew.hItem) + " " + std::to_string(tree.action) + " " +
            ChildrenShown(tree.itemNew.hItem));
        // Adds the child only when the item has none yet, so expanding again adds no duplicate.
        if (m_fillOnExpand && !m_tree->GetChildItem(tree.itemNew.hItem))
            m_tree->InsertItem(m_fillOnExpand, tree.itemNew.hItem);
        if (m_clearChildrenOnExpand) {
            // Zero-initialised, so cChildren is 0 and SetItem tells the tree the item has no
            // children.
            TVITEM item{};
            item.mask = TVIF_CHILDREN | TVIF_HANDLE;
            item.hItem = tree.itemNew.hItem;
            m_tree->SetItem(&item);
        }
        *result = m_expandingAnswer;
        return TRUE;
    }
    BOOL LabelEdit(const NMTVDISPINFO& edit, LRESULT* result) {
        // One handler serves both codes; only the reply field taken differs.
        const bool begin = edit.hdr.code == TVN_BEGINLABELEDIT;
        // pszText is the label at the start and the typed text at the end; a cancelled edit gives
        // null, logged as "(none)", e.g. "end Urlaub (none)" after Escape.
        Log(std::string(begin ? "begin " : "end ") + Name(edit.item.hItem) + " " +
            (edit.item.pszText ? edit.item.pszText : "(none)"));
        *result = begin ? m_beginAnswer : m_endAnswer;
        return TRUE;
    }
    BOOL CustomDraw(NMTVCUSTOMDRAW& draw, LRESULT* result) {
        // Without CDRF_NOTIFYITEMDRAW at the prepaint stage the tree sends no item stage, and no
        // colour could change.
        if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
            *result = CDRF_NOTIFYITEMDRAW;
        } else if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT && draw.nmcd.lItemlParam == kCustomData) {
            // dwItemSpec carries the item handle; with kCustomData only on the root, the item
            // painted here must be the root.
            EXPECT_EQ(reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec), m_tree->GetRootItem());
            // clrTextBk fills the label's background, which the test probes with PaddingPoint
            // beside the glyphs; CDRF_NEWFONT, set next, makes the tree use both colours.
            draw.clrText = kCustomText;
            draw.clrTextBk = kCustomBackground;
            *result = CDRF_NEWFONT;
        }
        // Other stages keep the zero reply, so the tree draws those items in its own colours.
        return TRUE;
    }
};

// A picture list of one 16 x 16 green square.
void MakeIcons(CImageList* icons) {
    // 16 x 16 pictures in 24-bit colour with room for one; the 0 expected from Add below is the
    // index of the single picture.
    ASSERT_TRUE(icons->Create(16, 16, ILC_COLOR24, 1, 1));
    CBitmap green;
    // 16 * 16 * 3 bytes, one 24-bit pixel each, all zero: the bitmap starts black and is painted
    // green through the memory DC.
    const std::vector<BYTE> bits(16 * 16 * 3, 0);
    ASSERT_TRUE(green.CreateBitmap(16, 16, 1, 24, bits.data()));
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // The bitmap is selected only while painting and the previous one put back before it goes into
    // the image list.
    CBitmap* previous = memory.SelectObject(&green);
    memory.FillSolidRect(0, 0, 16, 16, RGB(0, 160, 0));
    memory.SelectObject(previous);
    // CLR_NONE adds the picture without a mask, so the whole square draws green.
    ASSERT_EQ(icons->Add(&green, CLR_NONE), 0);
}

// Each channel within 48 of the other colour's.
bool Near(COLORREF color, COLORREF other) {
    // Allows for smoothed glyph edges: RGB(220, 30, 10) is near RGB(255, 0, 0), RGB(160, 0, 0) is
    // not, being 95 off in red.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 48; };
    return close(GetRValue(color), GetRValue(other)) && close(GetGValue(color), GetGValue(other)) &&
           close(GetBValue(color), GetBValue(other));
}

// A handle that names no item.
HTREEITEM Stale(HTREEITEM item) {
    // The result is passed where InsertItem and SortChildrenCB are expected to refuse the handle.
    return reinterpret_cast<HTREEITEM>(reinterpret_cast<std::uintptr_t>(item) + 1);
}

// MakeTree's default style: buttons, lines including those at the root, editable labels and a
// selection shown without focus.
constexpr DWORD kFolderStyle =
    TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS;

// SetUp gives each test a shown, active owner popup and the green picture list; MakeTree builds
// the same seven items, and tests looping over cases destroy the tree after each so the next
// MakeTree starts afresh.
class TreeCtrlTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Set before any tree exists, since TreeOwner reads m_tree in every notification.
        m_owner.m_tree = &m_tree;
        ASSERT_TRUE(m_owner.CreatePopup(CRect(100, 100, 400, 400)));
        // Shown and active so that clicks, keys and focus reach the tree.
        ShowActive(&m_owner);
        MakeIcons(&m_icons);
    }
    // Bilder (data 1) > Urlaub (2) > Strand (3) > Düne (4); Urlaub > Berge (5); Bilder > Familie (6);
    // Bilder > Leer (7). Bilder is open; rows are 18 pixels high with the pictures.
    void MakeTree(DWORD style = kFolderStyle) {
        // A 250 x 200 area at (10, 10) in the owner; the row, width and hit-test numbers below
        // rely on this size.
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 260, 210), &m_owner, 7));
        // Insert gives every item image 0, so each row shows the green square and each label
        // starts one pixel after a 16-pixel picture column.
        m_tree.SetImageList(&m_icons, TVSIL_NORMAL);
        // Data numbers follow insertion order, 1 to 7, and the delete logs rely on them.
        m_root = Insert("Bilder", 1, TVI_ROOT);
        m_holiday = Insert("Urlaub", 2, m_root);
        m_beach = Insert("Strand", 3, m_holiday);
        m_dune = Insert("Düne", 4, m_beach);
        m_mountains = Insert("Berge", 5, m_holiday);
        m_family = Insert("Familie", 6, m_root);
        m_empty = Insert("Leer", 7, m_root);
        // Only Bilder opens, so the rows shown are Bilder, Urlaub, Familie and Leer at y = 0, 18,
        // 36 and 54; Urlaub stays closed.
        ASSERT_TRUE(m_tree.Expand(m_root, TVE_EXPAND));
        // Drops the expansion notifications so each test's log starts empty.
        m_log.clear();
    }
    HTREEITEM Insert(const char* text, LPARAM data, HTREEITEM parent) {
        // Image, selected image and state 0; TVI_LAST keeps siblings in insertion order.
        const HTREEITEM item =
            m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM, text, 0, 0, 0, 0, data, parent, TVI_LAST);
        // A failed insert is reported with its text and the null handle is returned.
        EXPECT_NE(item, nullptr) << text;
        return item;
    }
    // The centre of the label rectangle, where a click selects the item.
    CPoint LabelPoint(HTREEITEM item) const {
        CRect label;
        EXPECT_TRUE(m_tree.GetItemRect(item, &label, TRUE));
        return label.CenterPoint();
    }
    // Inside the label left of its text, off the focus frame.
    CPoint PaddingPoint(HTREEITEM item) const {
        CRect label;
        EXPECT_TRUE(m_tree.GetItemRect(item, &label, TRUE));
        // One pixel in from the label's left edge is background, not glyph, so its colour is the
        // label's background, e.g. the highlight when selected.
        return CPoint(label.left + 1, label.CenterPoint().y);
    }
    // The centre of the button column left of the item's picture.
    CPoint ButtonPoint(HTREEITEM item) const {
        CRect label;
        EXPECT_TRUE(m_tree.GetItemRect(item, &label, TRUE));
        // 17 back to the picture column's left edge, then 10 more to the middle of the button
        // column before it: for Urlaub, label 55 gives x = 28, which the hit tests call
        // TVHT_ONITEMBUTTON.
        return CPoint(label.left - 17 - 10, label.CenterPoint().y);
    }
    std::vector<std::string> Children(HTREEITEM parent) const {
        std::vector<std::string> names;
        // Siblings in display order, which the sort and insert tests compare.
        for (HTREEITEM item = m_tree.GetChildItem(parent); item; item = m_tree.GetNextSiblingItem(item))
            names.emplace_back(m_tree.GetItemText(item).GetString());
        return names;
    }

    // Declared before m_owner, which is built with a pointer to it; each line the owner logs
    // starts with "owner ".
    MessageLog m_log;
    TreeOwner m_owner{&m_log, "owner"};
    // Reused across cases: each MakeTree creates its window again after a DestroyWindow.
    CTreeCtrl m_tree;
    // Filled once in SetUp and given to every tree MakeTree builds.
    CImageList m_icons;

public:
    // Public so that tables of cases can name them.
    HTREEITEM m_root = nullptr;
    // Each handle is set by MakeTree; case tables name them through member pointers such as
    // &TreeCtrlTest::m_family before the tree exists.
    HTREEITEM m_holiday = nullptr;
    HTREEITEM m_beach = nullptr;
    HTREEITEM m_dune = nullptr;
    HTREEITEM m_mountains = nullptr;
    HTREEITEM m_family = nullptr;
    HTREEITEM m_empty = nullptr;
};

TEST_F(TreeCtrlTest, ExpandingIsAnnouncedBeforeTheChildrenShowAndMayBeRefused) {
    struct Case {
        const char* name;
        bool clickButton; // else Expand with the code
        UINT code;
        // answer is the owner's reply to TVN_ITEMEXPANDING; result is what Expand returns and is
        // not checked for clicks.
        LRESULT answer;
        BOOL result;
        bool expanded;
        std::vector<std::string> log;
    };
    // Each case starts from a fresh tree with Urlaub closed, so each log begins "expanding Urlaub
    // 2 hidden": TVE_TOGGLE on a closed item is reported as an expansion, action 2.
    const Case cases[] = {
        {"expand",
         false,
         TVE_EXPAND,
         0,
         TRUE,
         true,
         {"owner expanding Urlaub 2 hidden", "owner expanded Urlaub 2 shown"}},
        {"refused", false, TVE_EXPAND, TRUE, FALSE, false, {"owner expanding Urlaub 2 hidden"}},
        {"toggle opens",
         false,
         TVE_TOGGLE,
         0,
         TRUE,
         true,
         {"owner expanding Urlaub 2 hidden", "owner expanded Urlaub 2 shown"}},
        {"a click on the button",
         true,
         0,
         0,
         TRUE,
         true,
         {"owner expanding Urlaub 2 hidden", "owner expanded Urlaub 2 shown", "owner click"}},
        {"a refused click on the button",
         true,
         0,
         TRUE,
         TRUE,
         false,
         {"owner expanding Urlaub 2 hidden", "owner click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTree();
        m_owner.m_expandingAnswer = c.answer;
        // A click on the button logs "click" after the expansion lines, and a refused expansion
        // leaves only the click.
        if (c.clickButton)
            ClickAt(&m_tree, ButtonPoint(m_holiday));
        else
            EXPECT_EQ(m_tree.Expand(m_holiday, c.code), c.result);
        // The state bit and the rows must agree: Strand follows Urlaub only when Urlaub opened.
        EXPECT_EQ(m_tree.GetItemState(m_holiday, TVIS_EXPANDED) != 0, c.expanded);
        EXPECT_EQ(m_tree.GetNextVisibleItem(m_holiday) == m_beach, c.expanded);
        EXPECT_THAT(m_log, ElementsAreArray(c.log));
        EXPECT_EQ(m_tree.GetSelectedItem(), nullptr) << "a button click selects nothing";
        // Destroys the tree and resets the answer so the next case's MakeTree starts anew.
        m_tree.DestroyWindow();
        m_owner.m_expandingAnswer = 0;
    }
}

TEST_F(TreeCtrlTest, CollapsingAnnouncesItselfAndTakesTheSelectionOutOfTheClosedItems) {
    MakeTree();
    // Düne must be shown to be selected, so its closed parents Urlaub and Strand open first.
    ASSERT_TRUE(m_tree.SelectItem(m_dune));
    EXPECT_EQ(m_tree.GetItemState(m_holiday, TVIS_EXPANDED), TVIS_EXPANDED) << "selecting opens the parents";
    m_log.clear();
    // Urlaub is open, so the toggle collapses (action 1); the selection moves up to Urlaub with
    // action 0 between the expanding and expanded lines.
    EXPECT_TRUE(m_tree.Expand(m_holiday, TVE_TOGGLE));
    EXPECT_THAT(m_log, ElementsAre("owner expanding Urlaub 1 shown", "owner selchanging Düne>Urlaub by 0",
                                   "owner selchanged Düne>Urlaub by 0", "owner expanded Urlaub 1 hidden"));
    // Familie has no children, so there is nothing to open.
    EXPECT_FALSE(m_tree.Expand(m_family, TVE_EXPAND)) << "no children, no expansion";
    EXPECT_TRUE(m_tree.Expand(m_family, TVE_COLLAPSE)) << "already closed";
    // Neither call on Familie added a notification to the four above.
    EXPECT_EQ(m_log.size(), 4u);
}

TEST_F(TreeCtrlTest, DeletingAnItemReportsEveryDescendantBeforeIt) {
    struct Case {
        const char* name;
        // Read from the fixture once MakeTree has set it; nullptr means TVI_ROOT.
        HTREEITEM TreeCtrlTest::*item;
        std::vector<std::string> log;
        // Items left of seven, e.g. 7 - 4 = 3 once Urlaub and its three descendants go.
        UINT count;
    };
    // Depth first, children before their parent: Düne, Strand, Berge, then Urlaub.
    const Case cases[] = {
        {"a leaf", &TreeCtrlTest::m_family, {"owner delete Familie data 6"}, 6},
        {"a subtree",
         &TreeCtrlTest::m_holiday,
         {"owner delete Düne data 4", "owner delete Strand data 3", "owner delete Berge data 5",
          "owner delete Urlaub data 2"},
         3},
        {"every item",
         nullptr,
         {"owner delete Düne data 4", "owner delete Strand data 3", "owner delete Berge data 5",
          "owner delete Urlaub data 2", "owner delete Familie data 6", "owner delete Leer data 7",
          "owner delete Bilder data 1"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTree();
        const HTREEITEM item = c.item ? this->*c.item : TVI_ROOT;
        EXPECT_TRUE(m_tree.DeleteItem(item));
        EXPECT_THAT(m_log, ElementsAreArray(c.log));
        EXPECT_EQ(m_tree.GetCount(), c.count);
        EXPECT_EQ(m_tree.GetItemText(item), "") << "the handle is gone";
        // After deleting TVI_ROOT, m_root's handle is the one tried again, since it went with the
        // rest.
        EXPECT_FALSE(m_tree.DeleteItem(c.item ? item : m_root)) << "a stale handle is refused";
        m_tree.DestroyWindow();
    }
}

TEST_F(TreeCtrlTest, DeletingTheSelectedItemSelectsItsNeighbourAndDestroyingReportsTheRest) {
    MakeTree();
    ASSERT_TRUE(m_tree.SelectItem(m_dune));
    m_log.clear();
    // Deletes the subtree holding the selection: the four deletions are reported first, then
    // Urlaub's next sibling Familie is selected with action 0 and an old item of "(none)".
    EXPECT_TRUE(m_tree.DeleteItem(m_holiday));
    EXPECT_EQ(m_tree.GetSelectedItem(), m_family);
    EXPECT_THAT(m_log,
                ElementsAre("owner delete Düne data 4", "owner delete Strand data 3",
                            "owner delete Berge data 5", "owner delete Urlaub data 2",
                            "owner selchanging (none)>Familie by 0", "owner selchanged (none)>Familie by 0"));
    m_log.clear();
    // Destroying the window deletes the remaining items with the same notification, children
    // before their parent.
    m_tree.DestroyWindow();
    EXPECT_THAT(m_log, ElementsAre("owner delete Familie data 6", "owner delete Leer data 7",
                                   "owner delete Bilder data 1"));
}

TEST_F(TreeCtrlTest, ClicksAndKeysSelectWithTheirActionCodes) {
    MakeTree();
    // Opens Urlaub so that Strand and Berge are rows the keys can reach.
    m_tree.Expand(m_holiday, TVE_EXPAND);
    m_log.clear();
    struct Step {
        const char* name;
        std::function<void()> input;
        HTREEITEM TreeCtrlTest::*selected;
        std::vector<std::string> log;
    };
    // Builds a step that types one key at the tree; modifiers default to none.
    const auto key = [this](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        return [this, k, modifiers] { TypeKey(&m_tree, k, modifiers); };
    };
    // Steps run in order on one tree, each from the selection the step before left, e.g. Up from
    // Familie reaches Berge, the row above it. Logged key codes: 38 Up, 36 Home, 40 Down, 39
    // Right, 109 keypad minus, 37 Left, 35 End.
    const Step steps[] = {
        {"click on a label",
         [this] { ClickAt(&m_tree, LabelPoint(m_family)); },
         &TreeCtrlTest::m_family,
         {"owner selchanging (none)>Familie by 1", "owner selchanged (none)>Familie by 1", "owner click"}},
        {"Up",
         key(Qt::Key_Up),
         &TreeCtrlTest::m_mountains,
         {"owner keydown 38", "owner selchanging Familie>Berge by 2", "owner selchanged Familie>Berge by 2"}},
        {"Home",
         key(Qt::Key_Home),
         &TreeCtrlTest::m_root,
         {"owner keydown 36", "owner selchanging Berge>Bilder by 2", "owner selchanged Berge>Bilder by 2"}},
        {"Home again changes nothing", key(Qt::Key_Home), &TreeCtrlTest::m_root, {"owner keydown 36"}},
        {"Down",
         key(Qt::Key_Down),
         &TreeCtrlTest::m_holiday,
         {"owner keydown 40", "owner selchanging Bilder>Urlaub by 2", "owner selchanged Bilder>Urlaub by 2"}},
        {"Right goes to the first child of an open item",
         key(Qt::Key_Right),
         &TreeCtrlTest::m_beach,
         {"owner keydown 39", "owner selchanging Urlaub>Strand by 2", "owner selchanged Urlaub>Strand by 2"}},
        {"Right opens a closed item",
         key(Qt::Key_Right),
         &TreeCtrlTest::m_beach,
         {"owner keydown 39", "owner expanding Strand 2 hidden", "owner expanded Strand 2 shown"}},
        {"keypad minus closes",
         key(Qt::Key_Minus, Qt::KeypadModifier),
         &TreeCtrlTest::m_beach,
         {"owner keydown 109", "owner expanding Strand 1 shown", "owner expanded Strand 1 hidden"}},
        {"Left goes to the parent of a closed item",
         key(Qt::Key_Left),
         &TreeCtrlTest::m_holiday,
         {"owner keydown 37", "owner selchanging Strand>Urlaub by 2", "owner selchanged Strand>Urlaub by 2"}},
        {"End",
         key(Qt::Key_End),
         &TreeCtrlTest::m_empty,
         {"owner keydown 35", "owner selchanging Urlaub>Leer by 2", "owner selchanged Urlaub>Leer by 2"}},
        {"SelectItem",
         [this] { m_tree.SelectItem(m_dune); },
         &TreeCtrlTest::m_dune,
         {"owner selchanging Leer>Düne by 0", "owner expanding Strand 2 hidden",
          "owner expanded Strand 2 shown", "owner selchanged Leer>Düne by 0"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        m_log.clear();
        step.input();
        // The selected item and its TVIS_SELECTED bit must agree after every step.
        EXPECT_EQ(m_tree.GetSelectedItem(), this->*step.selected);
        EXPECT_EQ(m_tree.GetItemState(this->*step.selected, TVIS_SELECTED), TVIS_SELECTED);
        EXPECT_THAT(m_log, ElementsAreArray(step.log));
    }
}

TEST_F(TreeCtrlTest, ARefusedSelectionChangeKeepsTheOldOne) {
    MakeTree();
    m_tree.SelectItem(m_family);
    m_owner.m_selChangingAnswer = TRUE;
    m_log.clear();
    // A mouse selection, action 1, refused by the owner; the click is still reported.
    ClickAt(&m_tree, LabelPoint(m_root));
    EXPECT_EQ(m_tree.GetSelectedItem(), m_family);
    EXPECT_EQ(m_tree.GetItemState(m_root, TVIS_SELECTED), 0u);
    EXPECT_THAT(m_log, ElementsAre("owner selchanging Familie>Bilder by 1", "owner click"));
}

TEST_F(TreeCtrlTest, HitTestsNameThePartOfTheRowUnderThePoint) {
    MakeTree();
    // Rows of 18 pixels; Bilder's column starts at 19 (lines at the root), its children's at 38; the
    // pictures are 16 wide and the label starts one pixel after.
    CRect label;
    // label keeps Urlaub's label rectangle from here on; the cases also use its left edge, 55, on
    // Bilder's row, where x = 58 lands on Bilder's label.
    ASSERT_TRUE(m_tree.GetItemRect(m_holiday, &label, TRUE));
    // 38 + 16 + 1 = 55; Bilder's label starts at 19 + 16 + 1 = 36.
    EXPECT_EQ(label.left, 38 + 16 + 1);
    EXPECT_EQ(label.top, 18);
    EXPECT_EQ(label.bottom, 36);
    CRect row;
    ASSERT_TRUE(m_tree.GetItemRect(m_holiday, &row, FALSE));
    // The whole row spans the 250-pixel width over Urlaub's row from y = 18.
    EXPECT_EQ(row, CRect(0, 18, 250, 36));
    EXPECT_FALSE(m_tree.GetItemRect(m_beach, &row, FALSE)) << "inside a closed item";

    struct Case {
        CPoint point;
        HTREEITEM TreeCtrlTest::*item;
        UINT flags;
    };
    // y is each row's middle: 9 for Bilder, 27 for Urlaub, 45 for Familie. Left of an item's
    // button column is its indent; points off the client area give no item and the side they
    // missed, both flags for the lower right.
    const Case cases[] = {
        {CPoint(9, 9), &TreeCtrlTest::m_root, TVHT_ONITEMBUTTON},
        {CPoint(25, 9), &TreeCtrlTest::m_root, TVHT_ONITEMICON},
        {CPoint(label.left + 3, 9), &TreeCtrlTest::m_root, TVHT_ONITEMLABEL},
        {CPoint(240, 9), &TreeCtrlTest::m_root, TVHT_ONITEMRIGHT},
        {CPoint(5, 27), &TreeCtrlTest::m_holiday, TVHT_ONITEMINDENT},
        {CPoint(28, 27), &TreeCtrlTest::m_holiday, TVHT_ONITEMBUTTON},
        {CPoint(45, 27), &TreeCtrlTest::m_holiday, TVHT_ONITEMICON},
        {CPoint(label.left + 2, 27), &TreeCtrlTest::m_holiday, TVHT_ONITEMLABEL},
        {CPoint(28, 45), &TreeCtrlTest::m_family, TVHT_ONITEMINDENT}, // no children: no button
        {CPoint(50, 150), nullptr, TVHT_NOWHERE},
        {CPoint(-5, 10), nullptr, TVHT_TOLEFT},
        {CPoint(10, -5), nullptr, TVHT_ABOVE},
        {CPoint(300, 500), nullptr, TVHT_TORIGHT | TVHT_BELOW},
    };
    for (const Case& c : cases) {
        UINT flags = 0;
        const HTREEITEM expected = c.item ? this->*c.item : nullptr;
        // The point is printed with any failure.
        EXPECT_EQ(m_tree.HitTest(c.point, &flags), expected) << c.point.x << "," << c.point.y;
        EXPECT_EQ(flags, c.flags) << c.point.x << "," << c.point.y;
    }
}

TEST_F(TreeCtrlTest, AChildCountGivenLaterShowsTheButtonAndTheParentFillsTheItemAsItOpens) {
    MakeTree();
    // Leer is a child of Bilder like Urlaub, so its button column is at x = 28 and its row's
    // middle at y = 63.
    const CPoint button = ButtonPoint(m_empty);
    // The top left corner of the button's box, off the dotted lines.
    const CPoint corner(button.x - 4, button.y - 4);
    UINT flags = 0;
    EXPECT_EQ(m_tree.HitTest(button, &flags), m_empty);
    EXPECT_EQ(flags, TVHT_ONITEMINDENT);
    // Without children no button is drawn, so the corner shows the window colour.
    EXPECT_EQ(WindowPixel(&m_tree, corner), GetSysColor(COLOR_WINDOW));
    EXPECT_FALSE(m_tree.ItemHasChildren(m_empty));

    TVITEM item{};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = m_empty;
    // A child count of 1 with no child inserted is enough for the tree to draw a button and report
    // the point as on it.
    item.cChildren = 1;
    ASSERT_TRUE(m_tree.SetItem(&item));
    EXPECT_TRUE(m_tree.ItemHasChildren(m_empty));
    EXPECT_EQ(m_tree.HitTest(button, &flags), m_empty);
    EXPECT_EQ(flags, TVHT_ONITEMBUTTON);
    // The button's box is drawn in COLOR_3DSHADOW at that corner.
    EXPECT_EQ(WindowPixel(&m_tree, corner), GetSysColor(COLOR_3DSHADOW));

    m_owner.m_fillOnExpand = "Neu";
    // The click expands Leer; the owner inserts "Neu" during TVN_ITEMEXPANDING, so it is the next
    // row once expansion ends.
    ClickAt(&m_tree, button);
    const HTREEITEM added = m_tree.GetChildItem(m_empty);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(m_tree.GetNextVisibleItem(m_empty), added);
    EXPECT_THAT(m_log,
                ElementsAre("owner expanding Leer 2 hidden", "owner expanded Leer 2 shown", "owner click"));

    m_owner.m_fillOnExpand = nullptr;
    // Stops the owner filling again, then removes the child and sets the count back to 0.
    EXPECT_TRUE(m_tree.DeleteItem(added));
    item.cChildren = 0;
    ASSERT_TRUE(m_tree.SetItem(&item));
    EXPECT_EQ(m_tree.GetItemState(m_empty, TVIS_EXPANDED), 0u) << "the last child took the expansion along";
    EXPECT_EQ(WindowPixel(&m_tree, corner), GetSysColor(COLOR_WINDOW));

    item.cChildren = 1;
    ASSERT_TRUE(m_tree.SetItem(&item));
    // The owner now clears the child count during TVN_ITEMEXPANDING, so the tree finds nothing to
    // open.
    m_owner.m_clearChildrenOnExpand = true;
    m_log.clear();
    // Expand returns FALSE and no TVN_ITEMEXPANDED follows.
    EXPECT_FALSE(m_tree.Expand(m_empty, TVE_EXPAND));
    EXPECT_EQ(m_tree.GetItemState(m_empty, TVIS_EXPANDED), 0u) << "no children found: the item stays closed";
    EXPECT_THAT(m_log, ElementsAre("owner expanding Leer 2 hidden"));
    EXPECT_EQ(WindowPixel(&m_tree, corner), GetSysColor(COLOR_WINDOW));
}

TEST_F(TreeCtrlTest, StateImagesAndOverlaysShowBesideAndOverThePicture) {
    // Pictures 16 wide: 0 green, 1 magenta (transparent) on the left and red on the right, 2 blue.
    CBitmap strip;
    // A 48 x 16 strip: three pictures of 16 across, black until painted.
    const std::vector<BYTE> bits(48 * 16 * 3, 0);
    ASSERT_TRUE(strip.CreateBitmap(48, 16, 1, 24, bits.data()));
    {
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap* previous = memory.SelectObject(&strip);
        memory.FillSolidRect(0, 0, 16, 16, RGB(0, 160, 0));
        memory.FillSolidRect(16, 0, 8, 16, RGB(255, 0, 255));
        memory.FillSolidRect(24, 0, 8, 16, RGB(255, 0, 0));
        memory.FillSolidRect(32, 0, 16, 16, RGB(0, 0, 255));
        memory.SelectObject(previous);
    }
    CImageList pictures;
    ASSERT_TRUE(pictures.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1));
    // Magenta is the mask colour, so the left half of picture 1 is transparent.
    ASSERT_EQ(pictures.Add(&strip, RGB(255, 0, 255)), 0);
    // Makes picture 1 overlay 1.
    ASSERT_TRUE(pictures.SetOverlayImage(1, 1));
    // Without TVS_LINESATROOT the root item has no indent, so its state picture starts at x = 0.
    ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 100), &m_owner, 7));
    m_tree.SetImageList(&pictures, TVSIL_NORMAL);
    // The same list as state pictures; none was set before, so the previous list returned is null.
    EXPECT_EQ(m_tree.SetImageList(&pictures, TVSIL_STATE), nullptr);
    EXPECT_EQ(m_tree.GetImageList(TVSIL_STATE), &pictures);
    // State picture 2 draws blue at x 0 to 15; picture 0 at 16 to 31 with overlay 1 over it, whose
    // transparent left half lets the green through and whose right half covers 24 to 31 in red.
    const HTREEITEM item = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_STATE, "Ordner", 0, 0,
                                             INDEXTOSTATEIMAGEMASK(2) | INDEXTOOVERLAYMASK(1),
                                             TVIS_STATEIMAGEMASK | TVIS_OVERLAYMASK, 0, TVI_ROOT, TVI_LAST);
    ASSERT_NE(item, nullptr);
    // The state picture at 0, the picture at 16, the label one pixel after.
    struct Case {
        CPoint point;
        UINT flags;
        COLORREF color;
    };
    const Case cases[] = {
        {CPoint(4, 9), TVHT_ONITEMSTATEICON, RGB(0, 0, 255)},
        {CPoint(18, 9), TVHT_ONITEMICON, RGB(0, 160, 0)},
        {CPoint(28, 9), TVHT_ONITEMICON, RGB(255, 0, 0)},
    };
    for (const Case& c : cases) {
        UINT flags = 0;
        EXPECT_EQ(m_tree.HitTest(c.point, &flags), item) << c.point.x;
        EXPECT_EQ(flags, c.flags) << c.point.x;
        EXPECT_EQ(WindowPixel(&m_tree, c.point), c.color) << c.point.x;
    }
    CRect label;
    ASSERT_TRUE(m_tree.GetItemRect(item, &label, TRUE));
    // 16 + 16 + 1: after the state picture and the picture.
    EXPECT_EQ(label.left, 33);
}

TEST_F(TreeCtrlTest, ThePartingParentHearsOfEveryItem) {
    MakeTree();
    // Destroying the owner destroys its child tree, which reports each item while the owner still
    // gets notifications.
    m_owner.DestroyWindow();
    EXPECT_THAT(m_log, testing::Contains("owner delete Bilder data 1"));
    // rfind from position 0 matches only lines starting with the prefix; all seven items must be
    // reported.
    EXPECT_EQ(std::count_if(m_log.begin(), m_log.end(),
                            [](const std::string& line) { return line.rfind("owner delete ", 0) == 0; }),
              7);
}

TEST_F(TreeCtrlTest, LabelEditsAreRefusedCancelledOrKept) {
    struct Case {
        const char* name;
        Qt::Key key; // Key_unknown: the focus moves away
        LRESULT endAnswer;
        const char* label;
        const char* endLine;
    };
    const Case cases[] = {
        {"Return keeps", Qt::Key_Return, TRUE, "Ferien", "owner end Urlaub Ferien"},
        {"the focus leaving keeps", Qt::Key_unknown, TRUE, "Ferien", "owner end Urlaub Ferien"},
        {"the parent refuses the new label", Qt::Key_Return, FALSE, "Urlaub", "owner end Urlaub Ferien"},
        {"Escape cancels without a text", Qt::Key_Escape, TRUE, "Urlaub", "owner end Urlaub (none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeTree();
        m_tree.SelectItem(m_holiday);
        m_tree.SetFocus();
        m_log.clear();
        // The reply to TVN_ENDLABELEDIT decides whether "Ferien" replaces "Urlaub".
        m_owner.m_endAnswer = c.endAnswer;
        // F2 opens an editor on the selected item because kFolderStyle has TVS_EDITLABELS; its
        // keydown, 113, is logged before the begin line.
        TypeKey(&m_tree, Qt::Key_F2);
        CEdit* editor = m_tree.GetEditControl();
        ASSERT_NE(editor, nullptr);
        CString shown;
        editor->GetWindowText(shown);
        // The editor opens holding the current label.
        EXPECT_STREQ(shown, "Urlaub");
        editor->SetWindowText("Ferien");
        // Moving the focus to the owner ends the edit as Return does, keeping the typed text.
        if (c.key == Qt::Key_unknown)
            m_owner.SetFocus();
        else
            TypeKey(editor, c.key);
        // Lets the end notification and the editor's removal run before the checks.
        PumpMessages();
        EXPECT_EQ(m_tree.GetEditControl(), nullptr);
        // Escape reports a null text and keeps the label; a refused end reports the text and keeps
        // the label too.
        EXPECT_STREQ(m_tree.GetItemText(m_holiday), c.label);
        EXPECT_THAT(m_log, ElementsAre("owner keydown 113", "owner begin Urlaub Urlaub", c.endLine));
        m_tree.DestroyWindow();
    }
}

TEST_F(TreeCtrlTest, ARefusedLabelEditOpensNoEditorAndF2NeedsTheStyle) {
    MakeTree();
    m_owner.m_beginAnswer = TRUE;
    // The owner's TRUE to TVN_BEGINLABELEDIT cancels, so no editor comes back; the item is still
    // selected first, with action 0, before the begin line.
    EXPECT_EQ(m_tree.EditLabel(m_family), nullptr);
    EXPECT_EQ(m_tree.GetEditControl(), nullptr);
    EXPECT_EQ(m_tree.GetSelectedItem(), m_family) << "editing selects";
    EXPECT_THAT(m_log, ElementsAre("owner selchanging (none)>Familie by 0",
                                   "owner selchanged (none)>Familie by 0", "owner begin Familie Familie"));
    m_tree.DestroyWindow();

    // Without TVS_EDITLABELS, F2 is reported as a key and opens nothing.
    MakeTree(TVS_HASBUTTONS);
    m_tree.SelectItem(m_root);
    m_tree.SetFocus();
    m_log.clear();
    TypeKey(&m_tree, Qt::Key_F2);
    EXPECT_EQ(m_tree.GetEditControl(), nullptr);
    EXPECT_THAT(m_log, ElementsAre("owner keydown 113"));
}

// A field beside the tree stands next in the tab order, where Qt puts the keyboard when the focused
// editor goes without anyone taking it.
TEST_F(TreeCtrlTest, TheTreeKeepsTheKeyboardWhenItsLabelEditEndsUnlessTheUserWentElsewhere) {
    // The ways the edit ends: a key in the editor, a click in the neighbouring field, or a round
    // trip to another active window.
    enum class End { Return, Escape, ClickInField, OtherWindowActive };
    struct Case {
        const char* name;
        bool byF2; // else opened by the program, as a new item's rename is
        End end;
        // Whether the tree holds the keyboard focus after the edit; otherwise the field must.
        bool treeKeeps;
    };
    const Case cases[] = {
        {"F2 then Return", true, End::Return, true},
        {"F2 then Escape", true, End::Escape, true},
        {"opened by the program then Return", false, End::Return, true},
        {"opened by the program then Escape", false, End::Escape, true},
        {"a click in the field beside", true, End::ClickInField, false},
        {"another window activated, then this one again", true, End::OtherWindowActive, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEdit field;
        // Below the tree, which ends at y = 210, so the click at (5, 5) lands in the field.
        ASSERT_TRUE(field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, CRect(10, 220, 200, 244),
                                 &m_owner, 8));
        MakeTree();
        m_tree.SelectItem(m_holiday);
        m_tree.SetFocus();
        if (c.byF2)
            TypeKey(&m_tree, Qt::Key_F2);
        else
            m_tree.EditLabel(m_holiday);
        CEdit* editor = m_tree.GetEditControl();
        ASSERT_NE(editor, nullptr);
        // The editor must hold the focus before it ends, so the case shows where the focus goes
        // from it.
        ASSERT_EQ(CWnd::GetFocus(), editor);
        editor->SetWindowText("Ferien");
        switch (c.end) {
        case End::Return:
        case End::Escape:
            TypeKey(editor, c.end == End::Return ? Qt::Key_Return : Qt::Key_Escape);
            break;
        case End::ClickInField:
            ClickAt(&field, CPoint(5, 5));
            break;
        case End::OtherWindowActive: {
            // A separate top-level popup at x = 500, made active to take the activation from the
            // owner.
            CWnd other;
            ASSERT_TRUE(other.CreateEx(0, nullptr, "Anderes Programm", WS_POPUP | WS_VISIBLE, 500, 0, 200,
                                       100, nullptr, nullptr));
            ShowActive(&other);
            PumpMessages();
            EXPECT_EQ(m_tree.GetEditControl(), nullptr) << "the edit ends as the window goes inactive";
            // The owner becomes active again and the focus must return to the tree, since the
            // editor is gone.
            ShowActive(&m_owner);
            other.DestroyWindow();
            break;
        }
        }
        PumpMessages();
        EXPECT_EQ(m_tree.GetEditControl(), nullptr);
        EXPECT_EQ(CWnd::GetFocus(), c.treeKeeps ? static_cast<CWnd*>(&m_tree) : &field);
        // Down from closed Urlaub reaches Familie, proving keys reach the tree and no leftover
        // editor.
        if (c.treeKeeps) {
            TypeKey(&m_tree, Qt::Key_Down);
            EXPECT_EQ(m_tree.GetSelectedItem(), m_family) << "Down acts on the tree";
        }
        m_tree.DestroyWindow();
        field.DestroyWindow();
    }
}

TEST_F(TreeCtrlTest, AnEditEndsWhenItsLabelHidesOrScrollsAway) {
    MakeTree();
    // Two passes on one tree: first Urlaub collapses around the edited Strand, then Strand is
    // scrolled out of the rows shown.
    for (const bool collapse : {true, false}) {
        SCOPED_TRACE(collapse ? "collapse" : "scroll");
        // Strand sits in closed Urlaub; the collapse below logs "expanding Urlaub 1 shown", so
        // opening the editor made Strand visible.
        CEdit* editor = m_tree.EditLabel(m_beach);
        ASSERT_NE(editor, nullptr);
        editor->SetWindowText(collapse ? "Meer" : "Küste");
        m_log.clear();
        if (collapse) {
            m_tree.Expand(m_holiday, TVE_COLLAPSE);
        } else {
            // Twenty children under Familie give 25 rows for 11 shown, so scrolling to the bottom
            // moves Strand off the top.
            for (int i = 0; i < 20; ++i)
                m_tree.InsertItem("Ordner", m_family);
            m_tree.Expand(m_family, TVE_EXPAND);
            // Drops the expansion lines so the end notification comes first.
            m_log.clear();
            m_tree.SendMessage(WM_VSCROLL, SB_BOTTOM);
        }
        // Either way the edit ends keeping the typed text; the scroll pass's end line names the
        // label Meer left by the first pass.
        EXPECT_EQ(m_tree.GetEditControl(), nullptr);
        EXPECT_STREQ(m_tree.GetItemText(m_beach), collapse ? "Meer" : "Küste");
        EXPECT_EQ(m_log.front(), collapse ? "owner expanding Urlaub 1 shown" : "owner end Meer Küste");
        // Back to the top so the next pass starts with Strand's rows in view.
        m_tree.SendMessage(WM_VSCROLL, SB_TOP);
    }
}

TEST_F(TreeCtrlTest, CustomDrawColoursTheTextOfTheItemsTheParentChooses) {
    MakeTree(TVS_HASBUTTONS | TVS_LINESATROOT);
    // Only the root carries kCustomData, so only Bilder's label is recoloured; the pump lets the
    // repaint through custom draw happen.
    m_tree.SetItemData(m_root, kCustomData);
    PumpMessages();
    // Counts the pixels of an item's label close to a colour: the glyphs' edges are smoothed.
    const auto count = [this](HTREEITEM item, COLORREF color) {
        CRect label;
        EXPECT_TRUE(m_tree.GetItemRect(item, &label, TRUE));
        // Paints any pending area before reading, so the pixels are those custom draw chose.
        m_tree.UpdateWindow();
        CDC* dc = m_tree.GetDC();
        int found = 0;
        for (int y = label.top; y < label.bottom; ++y) {
            for (int x = label.left; x < label.right; ++x) {
                // The bool adds 0 or 1.
                found += Near(dc->GetPixel(x, y), color);
            }
        }
        m_tree.ReleaseDC(dc);
        return found;
    };
    // More than 5 near-red pixels and none near the window text colour in Bilder's label; Familie
    // shows the reverse.
    EXPECT_GT(count(m_root, kCustomText), 5);
    EXPECT_EQ(count(m_root, GetSysColor(COLOR_WINDOWTEXT)), 0);
    EXPECT_EQ(WindowPixel(&m_tree, PaddingPoint(m_root)), kCustomBackground);
    EXPECT_EQ(count(m_family, kCustomText), 0);
    EXPECT_GT(count(m_family, GetSysColor(COLOR_WINDOWTEXT)), 5);
}

TEST_F(TreeCtrlTest, HighlightsShowTheSelectionWhileFocusedOrAlwaysAndTheDropTargetAboveIt) {
    // The same checks without and with TVS_SHOWSELALWAYS; only the last, with the focus gone,
    // differs.
    for (const DWORD style : {DWORD{TVS_HASBUTTONS}, TVS_HASBUTTONS | TVS_SHOWSELALWAYS}) {
        MakeTree(style);
        // The click selects Familie and gives the tree the focus.
        ClickAt(&m_tree, LabelPoint(m_family));
        const CPoint probe = PaddingPoint(m_family);
        EXPECT_EQ(WindowPixel(&m_tree, probe), GetSysColor(COLOR_HIGHLIGHT));
        // The drop target is marked without changing the selection.
        EXPECT_TRUE(m_tree.SelectDropTarget(m_holiday));
        EXPECT_EQ(m_tree.GetDropHilightItem(), m_holiday);
        EXPECT_EQ(m_tree.GetItemState(m_holiday, TVIS_DROPHILITED), TVIS_DROPHILITED);
        EXPECT_EQ(WindowPixel(&m_tree, PaddingPoint(m_holiday)), GetSysColor(COLOR_HIGHLIGHT));
        EXPECT_EQ(WindowPixel(&m_tree, probe), GetSysColor(COLOR_3DFACE))
            << "the drop target takes the highlight, the selection shows in the face colour";
        // Clearing the state bit ends the drop highlight, so no item is drop target afterwards.
        EXPECT_TRUE(m_tree.SetItemState(m_holiday, 0, TVIS_DROPHILITED));
        EXPECT_EQ(m_tree.GetDropHilightItem(), nullptr);
        // Takes the focus from the tree: with TVS_SHOWSELALWAYS the selection keeps the highlight,
        // without it Familie's background turns to the window colour.
        m_owner.SetFocus();
        EXPECT_EQ(WindowPixel(&m_tree, probe),
                  GetSysColor(style & TVS_SHOWSELALWAYS ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        m_tree.DestroyWindow();
    }
}

TEST_F(TreeCtrlTest, ItemsKeepTheirFieldsAndTheWalkFollowsTheTree) {
    MakeTree();
    // With Urlaub open, Strand and Berge are rows; Strand stays closed, so Düne stays hidden.
    m_tree.Expand(m_holiday, TVE_EXPAND);
    struct Case {
        HTREEITEM TreeCtrlTest::*from;
        UINT code;
        HTREEITEM TreeCtrlTest::*to;
    };
    // Walks from the given item, or from none for codes about the whole tree: e.g. the next
    // visible row after Berge is Familie, and the last visible is Leer.
    const Case cases[] = {
        {nullptr, TVGN_ROOT, &TreeCtrlTest::m_root},
        {&TreeCtrlTest::m_root, TVGN_CHILD, &TreeCtrlTest::m_holiday},
        {&TreeCtrlTest::m_holiday, TVGN_NEXT, &TreeCtrlTest::m_family},
        {&TreeCtrlTest::m_family, TVGN_PREVIOUS, &TreeCtrlTest::m_holiday},
        {&TreeCtrlTest::m_holiday, TVGN_PREVIOUS, nullptr},
        {&TreeCtrlTest::m_mountains, TVGN_PARENT, &TreeCtrlTest::m_holiday},
        {&TreeCtrlTest::m_root, TVGN_PARENT, nullptr},
        {&TreeCtrlTest::m_mountains, TVGN_NEXTVISIBLE, &TreeCtrlTest::m_family},
        {&TreeCtrlTest::m_beach, TVGN_NEXTVISIBLE, &TreeCtrlTest::m_mountains}, // Strand is closed
        {&TreeCtrlTest::m_family, TVGN_PREVIOUSVISIBLE, &TreeCtrlTest::m_mountains},
        {&TreeCtrlTest::m_dune, TVGN_NEXTVISIBLE, nullptr},
        {nullptr, TVGN_FIRSTVISIBLE, &TreeCtrlTest::m_root},
        {nullptr, TVGN_LASTVISIBLE, &TreeCtrlTest::m_empty},
    };
    for (const Case& c : cases) {
        const HTREEITEM from = c.from ? this->*c.from : nullptr;
        const HTREEITEM to = c.to ? this->*c.to : nullptr;
        EXPECT_EQ(m_tree.GetNextItem(from, c.code), to) << "code " << c.code;
    }
    EXPECT_EQ(m_tree.GetParentItem(m_holiday), m_root);
    EXPECT_EQ(m_tree.GetPrevSiblingItem(m_empty), m_family);

    // Strand's data from MakeTree.
    EXPECT_EQ(m_tree.GetItemData(m_beach), 3u);
    EXPECT_TRUE(m_tree.SetItemData(m_beach, 30));
    EXPECT_EQ(m_tree.GetItemData(m_beach), 30u);
    EXPECT_TRUE(m_tree.SetItemText(m_beach, "Meer"));
    EXPECT_STREQ(m_tree.GetItemText(m_beach), "Meer");
    // Image 3 and selected image 4 are stored as given and read back as a pair.
    EXPECT_TRUE(m_tree.SetItemImage(m_beach, 3, 4));
    int image = 0;
    int selected = 0;
    EXPECT_TRUE(m_tree.GetItemImage(m_beach, image, selected));
    EXPECT_EQ(std::pair(image, selected), std::pair(3, 4));
    // The overlay index has its own bits in the state; setting it leaves expanded and selected
    // clear.
    EXPECT_TRUE(m_tree.SetItemState(m_beach, INDEXTOOVERLAYMASK(2), TVIS_OVERLAYMASK));
    EXPECT_EQ(m_tree.GetItemState(m_beach, TVIS_OVERLAYMASK), INDEXTOOVERLAYMASK(2));
    EXPECT_EQ(m_tree.GetItemState(m_beach, TVIS_EXPANDED | TVIS_SELECTED), 0u);

    // TVI_FIRST puts "Anfang" before Urlaub; inserting after Urlaub puts "Danach" between Urlaub
    // and Familie.
    const HTREEITEM first = m_tree.InsertItem("Anfang", m_root, TVI_FIRST);
    const HTREEITEM after = m_tree.InsertItem("Danach", m_root, m_holiday);
    // The item to insert after must be a child of the given parent; Düne is Strand's child.
    EXPECT_EQ(m_tree.InsertItem("Falsch", m_root, m_dune), nullptr) << "after an item of another parent";
    EXPECT_EQ(m_tree.InsertItem("Falsch", Stale(first)), nullptr);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(after, nullptr);
    EXPECT_THAT(Children(m_root), ElementsAre("Anfang", "Urlaub", "Danach", "Familie", "Leer"));
    // Seven plus the two inserted; the refused inserts add nothing.
    EXPECT_EQ(m_tree.GetCount(), 9u);
    // Only whole rows count: 200 / 18 is 11 with 2 pixels left.
    EXPECT_EQ(m_tree.GetVisibleCount(), 11u) << "200 pixels of 18-pixel rows";
}

// Gets two items' data and TVSORTCB's lParamSort; a positive result places the first after the
// second, so second minus first sorts by data descending, e.g. Urlaub 2 against Familie 6 gives 4,
// putting Familie first.
int TreeItemsByDataDescending(LPARAM first, LPARAM second, LPARAM sortData) {
    EXPECT_EQ(sortData, 77);
    return static_cast<int>(second - first);
}

TEST_F(TreeCtrlTest, SortingOrdersChildrenByTheCallbackOrByLabel) {
    MakeTree();
    // Parent, callback and the 77 the callback expects.
    TVSORTCB sort{m_root, TreeItemsByDataDescending, 77};
    ASSERT_TRUE(m_tree.SortChildrenCB(&sort));
    // Data 7, 6 and 2.
    EXPECT_THAT(Children(m_root), ElementsAre("Leer", "Familie", "Urlaub"));
    EXPECT_THAT(Children(m_holiday), ElementsAre("Strand", "Berge")) << "grandchildren stay";
    EXPECT_EQ(m_tree.GetChildItem(m_holiday), m_beach) << "handles stay";

    // By label: Familie, Leer, Urlaub.
    ASSERT_TRUE(m_tree.SortChildren(m_root));
    EXPECT_THAT(Children(m_root), ElementsAre("Familie", "Leer", "Urlaub"));
    // TVI_SORT places each new item among the sorted siblings; "album" lands before "Familie", so
    // the label order ignores case.
    m_tree.InsertItem("album", m_root, TVI_SORT);
    m_tree.InsertItem("Zoo", m_root, TVI_SORT);
    m_tree.InsertItem("Mitte", m_root, TVI_SORT);
    EXPECT_THAT(Children(m_root), ElementsAre("album", "Familie", "Leer", "Mitte", "Urlaub", "Zoo"));
    // TRUE sorts every level below the root as well, putting Berge before Strand.
    ASSERT_TRUE(m_tree.SortChildren(TVI_ROOT, TRUE));
    EXPECT_THAT(Children(m_holiday), ElementsAre("Berge", "Strand")) << "recursive";
    // With a parent that names no item, the callback sort fails.
    sort.hParent = Stale(m_dune);
    EXPECT_FALSE(m_tree.SortChildrenCB(&sort));
}

TEST_F(TreeCtrlTest, TheFirstRowShownFollowsEnsureVisibleKeysWheelAndScrollRequests) {
    // 90 pixels high, no pictures, 30 root items below.
    ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 90), &m_owner, 7));
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 30; ++i)
        items.push_back(m_tree.InsertItem(("Ordner " + std::to_string(i)).c_str()));
    // Five rows of 18 pixels.
    ASSERT_EQ(m_tree.GetVisibleCount(), 5u);
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), items[0]);
    // Item 20 comes into view as the last of five rows, so the first becomes 20 - 4 = 16.
    EXPECT_TRUE(m_tree.EnsureVisible(items[20]));
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), items[16]);
    EXPECT_EQ(m_tree.HitTest(CPoint(30, 80)), items[20]) << "the last row shown";
    // Item 10 lies above the rows shown, so it becomes the first.
    EXPECT_TRUE(m_tree.EnsureVisible(items[10]));
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), items[10]);

    struct Step {
        const char* name;
        std::function<void()> input;
        int first;
    };
    // From item 10 first: a wheel notch moves three rows (10 to 13 and back), a line one, a page
    // five (11 to 6); thumb 40 stops at 30 - 5 = 25; End selects item 29; one Page Up selects item
    // 25 at the top, the next item 21.
    const Step steps[] = {
        {"wheel down",
         [this] { m_tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA))); }, 13},
        {"wheel up", [this] { m_tree.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA)); }, 10},
        {"line down", [this] { m_tree.SendMessage(WM_VSCROLL, SB_LINEDOWN); }, 11},
        {"page up", [this] { m_tree.SendMessage(WM_VSCROLL, SB_PAGEUP); }, 6},
        {"thumb", [this] { m_tree.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40)); }, 25},
        {"top", [this] { m_tree.SendMessage(WM_VSCROLL, SB_TOP); }, 0},
        {"End selects and shows the last", [this] { TypeKey(&m_tree, Qt::Key_End); }, 25},
        {"Page Up", [this] { TypeKey(&m_tree, Qt::Key_PageUp); }, 25},
        {"Page Up again", [this] { TypeKey(&m_tree, Qt::Key_PageUp); }, 21},
        {"SelectSetFirstVisible", [this, &items] { m_tree.SelectSetFirstVisible(items[3]); }, 3},
        {"an item inserted above keeps the first shown",
         [this] { m_tree.InsertItem("Neu", TVI_ROOT, TVI_FIRST); }, 3},
        {"the first shown deleted: its next sibling takes its place",
         [this, &items] { m_tree.DeleteItem(items[3]); }, 4},
    };
    // The key steps need the tree focused.
    m_tree.SetFocus();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.input();
        EXPECT_EQ(m_tree.GetFirstVisibleItem(), items[static_cast<size_t>(step.first)]);
    }
    // Still item 21 from the second Page Up, after SelectSetFirstVisible, the insert and the
    // delete.
    EXPECT_EQ(m_tree.GetSelectedItem(), items[21]);
    // The bar shows the rows: "Neu", items 0 to 2, then items 4 to 29 from row 4 on.
    PumpMessages();
    SCROLLINFO bar{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(m_tree.GetScrollInfo(SB_VERT, &bar));
    // 30 rows, 0 to 29: "Neu" and the 29 items left; a page of 5; the first row shown, item 4, is
    // row 4.
    EXPECT_EQ(bar.nMax, 29);
    EXPECT_EQ(bar.nPage, 5u);
    EXPECT_EQ(bar.nPos, 4);
    // Deleting TVI_ROOT removes every item, leaving no first row.
    m_tree.DeleteItem(TVI_ROOT);
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), nullptr);
}

TEST_F(TreeCtrlTest, DragsRightClicksAndDoubleClicksReachTheParent) {
    for (const DWORD style : {kFolderStyle, kFolderStyle | TVS_DISABLEDRAGDROP}) {
        MakeTree(style);
        // Each button is pressed on Familie's label, moved a little, then 30 pixels, and released
        // there.
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            const CPoint start = LabelPoint(m_family);
            // Only the left button changes the selection, by mouse (action 1); each release is
            // reported as "click" or "rclick" after any drag line.
            PressAt(&m_tree, start, button);
            MoveTo(&m_tree, start + CPoint(2, 1));
            MoveTo(&m_tree, start + CPoint(30, 0));
            ReleaseAt(&m_tree, start + CPoint(30, 0), button);
        }
        const std::vector<std::string> drags = {"owner begindrag Familie", "owner beginrdrag Familie"};
        std::vector<std::string> expected = {"owner selchanging (none)>Familie by 1",
                                             "owner selchanged (none)>Familie by 1"};
        // With TVS_DISABLEDRAGDROP both drag lines drop out and only the selection and the clicks
        // remain.
        if (!(style & TVS_DISABLEDRAGDROP))
            expected.push_back(drags[0]);
        expected.push_back("owner click");
        if (!(style & TVS_DISABLEDRAGDROP))
            expected.push_back(drags[1]);
        expected.push_back("owner rclick");
        EXPECT_THAT(m_log, ElementsAreArray(expected));
        m_log.clear();
        // A double click on the label of closed Urlaub.
        DoubleClickAt(&m_tree, LabelPoint(m_holiday));
        EXPECT_EQ(m_tree.GetItemState(m_holiday, TVIS_EXPANDED), TVIS_EXPANDED) << "a double click opens";
        m_tree.DestroyWindow();
    }
}

// Dialog built from template 547 of the loaded module; DoDataExchange attaches the template's tree
// to m_tree.
class TreeDialog : public CDialog {
public:
    explicit TreeDialog(CWnd* parent) : CDialog(547, parent) {}
    CTreeCtrl m_tree;

protected:
    // Attaches the control with id 1001 in the template to m_tree, so m_tree acts on the tree the
    // template made.
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, 1001, m_tree); }
};

TEST_F(TreeCtrlTest, ADialogTemplateMakesTheTreeWithItsStyles) {
    // VC_UI_TEST_MODULE names the module holding the dialog template.
    const HMODULE module = LoadLibrary(VC_UI_TEST_MODULE);
    ASSERT_NE(module, nullptr);
    // Makes the framework look up the template in that module.
    AfxSetResourceHandle(module);
    {
        TreeDialog dialog(&m_owner);
        ASSERT_TRUE(dialog.Create(547, &m_owner));
        // All six styles, including TVS_DISABLEDRAGDROP which kFolderStyle lacks, must come from
        // the template.
        EXPECT_EQ(dialog.m_tree.GetStyle() & (TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                              TVS_EDITLABELS | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS),
                  TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_DISABLEDRAGDROP |
                      TVS_SHOWSELALWAYS);
        const HTREEITEM item = dialog.m_tree.InsertItem("Ordner");
        // The dialog's tree starts empty, so the first item inserted is its root.
        EXPECT_EQ(dialog.m_tree.GetRootItem(), item);
        // Destroyed inside the block so the dialog is gone before the module is freed.
        dialog.DestroyWindow();
    }
    // Resets the resource handle before the module it pointed at is freed.
    AfxSetResourceHandle(nullptr);
    FreeLibrary(module);
}

} // namespace
