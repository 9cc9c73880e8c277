// The font dialog on a text object and the position dialog on page objects, offscreen with the
// program's resource module: scalable faces only, the three-character size, the colour picker's
// message, Cancel and OK; the decimal comma of the rotation both ways, a rotation an int holds, the range of
// the edges and sizes and the fields each kind allows.

#include "editing/FontPropertiesDlg.h"
#include "editing/ObjPositionDlg.h"
#include "page/DrawClipart.h"
#include "page/DrawRect.h"
#include "page/DrawText.h"
#include "platform/base/Resource.h"
#include "platform/gdi/GdiObjects.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/LibraryTestSupport.h"
#include "tests/support/UiTestSupport.h"

#include <QTimer>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Two clearly different colours, so a test can tell whether the object's colour changed and
// whether it was put back.
constexpr COLORREF kBlue = RGB(20, 40, 200);
constexpr COLORREF kRed = RGB(220, 10, 10);

// Control ids of the two dialogs' templates, as the tests use them.
constexpr int kText = 1001;
constexpr int kColorPicker = 1002;
constexpr int kBold = 1024;
constexpr int kFaceList = 1126;
constexpr int kSizeList = 1128;
constexpr int kShadowUpperLeft = 1136;
constexpr int kRotation = 1010;

class TextDialogsTest : public ProgramModulesTest {
protected:
    // The text object starts as Arial, height -24 (shown as size 24), weight 400, italic, blue,
    // effect 2; every test compares against these values.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(s_resources, nullptr);
        AfxSetResourceHandle(s_resources);
        LOGFONT font = m_text.GetLogFont();
        std::strcpy(font.lfFaceName, "Arial");
        font.lfHeight = -24;
        font.lfWeight = 400;
        font.lfItalic = TRUE;
        m_text.SetLogFont(font);
        m_text.SetColor(kBlue);
        // Effect 2 is the value the alignment test maps to button 1136, so the first test expects
        // 1136 to be checked.
        m_text.SetEffect(2);
    }
    void TearDown() override {
        AfxSetResourceHandle(nullptr);
        UiTest::TearDown();
    }

    // Runs the dialog modally; step runs inside its loop once it is open.
    static INT_PTR Run(CDialog& dialog, std::function<void()> step) {
        QTimer::singleShot(0, [step = std::move(step)] { step(); });
        return dialog.DoModal();
    }
    static CString Text(const CWnd& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    // The user empties the text field and types keys into it (setting a multi-line field's text is no
    // change of the user's).
    static void RetypeText(CDialog& dialog, std::initializer_list<Qt::Key> keys) {
        // Fails the test if the dialog never becomes active, since typing needs a real focus.
        ASSERT_TRUE(WaitUntilActive(&dialog));
        dialog.GetDlgItem(kText)->SetFocus();
        // End and then five Backspaces remove exactly "Hallo", the fixture's five-character text.
        TypeKey(&dialog, Qt::Key_End);
        for (int i = 0; i < 5; ++i)
            TypeKey(&dialog, Qt::Key_Backspace);
        for (const Qt::Key key : keys)
            TypeKey(&dialog, key);
    }
    static void Command(CWnd& dialog, int id, WORD code) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code), 0);
    }
    // A click into the field, its text taken away with Backspace and the keys of the new one typed:
    // digits, lowercase letters, the minus sign and the decimal comma.
    static void TypeInto(CDialog& dialog, int id, const std::string& typed) {
        // The field is cleared with as many Backspaces as its current length. Any character that
        // is not a digit, a lowercase letter or '-' is typed as Key_Comma.
        ASSERT_TRUE(WaitUntilActive(&dialog));
        CWnd* field = dialog.GetDlgItem(id);
        ClickAt(field, CPoint(5, 5));
        TypeKey(field, Qt::Key_End);
        for (int i = field->GetWindowTextLength(); i > 0; --i)
            TypeKey(field, Qt::Key_Backspace);
        for (const char c : typed) {
            if (c >= '0' && c <= '9')
                TypeKey(field, static_cast<Qt::Key>(Qt::Key_0 + (c - '0')));
            else if (c >= 'a' && c <= 'z')
                TypeKey(field, static_cast<Qt::Key>(Qt::Key_A + (c - 'a')));
            else
                TypeKey(field, c == '-' ? Qt::Key_Minus : Qt::Key_Comma);
        }
    }
    // A real click on the OK button, unlike a WM_COMMAND, goes through the button and the dialog's
    // validation.
    static void ClickOk(CDialog& dialog) { ClickAt(dialog.GetDlgItem(IDOK), CPoint(5, 5)); }

    FakeAppServices m_services;
    CDrawText m_text{CRect(100, 200, 900, 400), "Hallo"};
};

// Returning 0 stops the enumeration after the first match; the font type is written through the
// DWORD that found points at.
int RecordFontType(const LOGFONT*, const TEXTMETRIC*, DWORD fontType, LPARAM found) {
    *reinterpret_cast<DWORD*>(found) = fontType;
    return 0;
}

TEST_F(TextDialogsTest, FontDialogOpensOnTheObjectAndListsOnlyScalableFaces) {
    CFontPropertiesDlg dialog(m_text, nullptr);
    std::vector<std::string> faces;
    CString face, size, text;
    int sizes = 0;
    // These start opposite to the expected states, so a step that never ran fails the checks.
    UINT bold = 1, italic = 0, shadow = 0;
    Run(dialog, [&] {
        auto* list = static_cast<CComboBox*>(dialog.GetDlgItem(kFaceList));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString name;
            list->GetLBText(i, name);
            faces.push_back(name.str());
        }
        face = Text(dialog, kFaceList);
        size = Text(dialog, kSizeList);
        sizes = static_cast<CComboBox*>(dialog.GetDlgItem(kSizeList))->GetCount();
        text = Text(dialog, kText);
        bold = dialog.IsDlgButtonChecked(kBold);
        italic = dialog.IsDlgButtonChecked(1131);
        shadow = dialog.IsDlgButtonChecked(kShadowUpperLeft);
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(face, "Arial");
    EXPECT_EQ(size, "24");
    // The size list holds 18 entries.
    EXPECT_EQ(sizes, 18);
    EXPECT_EQ(text, "Hallo");
    EXPECT_EQ(bold, static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(italic, static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(shadow, static_cast<UINT>(BST_CHECKED));
    ASSERT_FALSE(faces.empty());
    // For each listed face, the screen DC must report TrueType; a face that is not found leaves
    // fontType at 0 and fails.
    const HDC screen = ::GetDC(nullptr);
    for (const std::string& name : faces) {
        DWORD fontType = 0;
        EnumFontFamilies(screen, name.c_str(), RecordFontType, reinterpret_cast<LPARAM>(&fontType));
        EXPECT_TRUE(fontType & TRUETYPE_FONTTYPE) << name;
    }
    ::ReleaseDC(nullptr, screen);
}

struct AlignmentCase {
    int alignment;
    int checked;
};

TEST_F(TextDialogsTest, FontDialogChecksTheAlignmentButtonAndTheFirstForUnknownValues) {
    // Effects 0 to 3 check buttons 1025, 1135, 1136 and 1026; the out-of-range values -1 and 7
    // fall back to 1025.
    for (const AlignmentCase c : {AlignmentCase{0, 1025}, AlignmentCase{1, 1135}, AlignmentCase{2, 1136},
                                  AlignmentCase{3, 1026}, AlignmentCase{-1, 1025}, AlignmentCase{7, 1025}}) {
        m_text.SetEffect(c.alignment);
        CFontPropertiesDlg dialog(m_text, nullptr);
        std::vector<int> checked;
        Run(dialog, [&] {
            // All checked buttons are collected, so the check also fails when more than one is
            // checked.
            for (const int id : {1025, 1135, 1136, 1026}) {
                if (dialog.IsDlgButtonChecked(id) == BST_CHECKED)
                    checked.push_back(id);
            }
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(checked, std::vector<int>{c.checked}) << c.alignment;
    }
}

TEST_F(TextDialogsTest, ATypedSizeSetsTheHeightAndTakesNoFourthCharacter) {
    CFontPropertiesDlg dialog(m_text, nullptr);
    LONG heightAfterTyping = 0;
    CString shown;
    const INT_PTR result = Run(dialog, [&] {
        ASSERT_TRUE(WaitUntilActive(&dialog));
        CWnd* sizeList = dialog.GetDlgItem(kSizeList);
        sizeList->SetFocus();
        dialog.SetDlgItemText(kSizeList, "");
        // The fourth key, 7, is refused, so the field shows "100"; the height is written into the
        // object while typing, before OK.
        for (const Qt::Key key : {Qt::Key_1, Qt::Key_0, Qt::Key_0, Qt::Key_7})
            TypeKey(&dialog, key);
        heightAfterTyping = m_text.GetLogFont().lfHeight;
        shown = Text(dialog, kSizeList);
        // Choosing entry 4 and sending CBN_SELCHANGE sets the height to -12, replacing the typed
        // -100.
        static_cast<CComboBox*>(sizeList)->SetCurSel(4);
        Command(dialog, kSizeList, CBN_SELCHANGE);
        Command(dialog, IDOK, BN_CLICKED);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown, "100");
    EXPECT_EQ(heightAfterTyping, -100);
    EXPECT_EQ(m_text.GetLogFont().lfHeight, -12);
}

TEST_F(TextDialogsTest, ChangesGoIntoTheObjectAndCancelPutsBackWhatTheDialogChanged) {
    const LOGFONT opening = m_text.GetLogFont();
    CFontPropertiesDlg dialog(m_text, nullptr);
    CString textMeanwhile;
    LONG weightMeanwhile = 0;
    COLORREF colourMeanwhile = 0;
    LRESULT colourAnswer = 0;
    int alignmentMeanwhile = 0;
    const INT_PTR result = Run(dialog, [&] {
        // RetypeText with no keys only empties the text field.
        RetypeText(dialog, {});
        ClickAt(dialog.GetDlgItem(kBold), CPoint(4, 4));
        ClickAt(dialog.GetDlgItem(1026), CPoint(4, 4));
        dynamic_cast<CColorPicker*>(dialog.GetDlgItem(kColorPicker))->SetColor(kRed);
        // The picker's message carries the colour in wParam and the control id in lParam; the
        // dialog answers it with 1.
        colourAnswer = dialog.SendMessage(CPN_SELENDOK, kRed, kColorPicker);
        textMeanwhile = m_text.GetText();
        weightMeanwhile = m_text.GetLogFont().lfWeight;
        colourMeanwhile = m_text.GetColor();
        alignmentMeanwhile = m_text.GetEffect();
        Command(dialog, IDCANCEL, BN_CLICKED);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(textMeanwhile, "");
    EXPECT_EQ(weightMeanwhile, 700);
    EXPECT_EQ(colourMeanwhile, kRed);
    EXPECT_EQ(colourAnswer, 1);
    EXPECT_EQ(alignmentMeanwhile, 3);
    EXPECT_EQ(m_text.GetText(), "Hallo");
    // The whole LOGFONT is compared byte for byte, so Cancel has to restore every field of it, not
    // only the weight.
    EXPECT_EQ(std::memcmp(&m_text.GetLogFont(), &opening, sizeof opening), 0);
    EXPECT_EQ(m_text.GetColor(), kBlue);
    EXPECT_EQ(m_text.GetEffect(), 2);
}

TEST_F(TextDialogsTest, OkKeepsTheChangesButWaitsWhileTheCustomColourDialogIsOpen) {
    CFontPropertiesDlg dialog(m_text, nullptr);
    bool openAfterFirstOk = false;
    const INT_PTR result = Run(dialog, [&] {
        RetypeText(dialog, {Qt::Key_N, Qt::Key_E, Qt::Key_U});
        // While the custom colour dialog counts as open, OK is ignored and the dialog stays
        // visible.
        dialog.SetCustomColorDialogOpen(TRUE);
        Command(dialog, IDOK, BN_CLICKED);
        openAfterFirstOk = dialog.IsWindowVisible() != FALSE;
        dialog.SetCustomColorDialogOpen(FALSE);
        Command(dialog, IDOK, BN_CLICKED);
    });
    EXPECT_TRUE(openAfterFirstOk);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_text.GetText(), "neu");
}

TEST_F(TextDialogsTest, PositionDialogShowsAndReadsTheRotationWithADecimalComma) {
    struct Case {
        const char* typed;
        double degrees;
    };
    // A decimal point is read like a comma, and "abc" reads as 0 degrees.
    for (const Case c : {Case{"12,5", 12.5}, Case{"12.5", 12.5}, Case{"-7,3", -7.3}, Case{"abc", 0.0}}) {
        CDrawClipart clipart(CRect(10, 20, 110, 70));
        // A rotation of 45 is shown as "4,5", so the object's value is in tenths of a degree.
        clipart.SetRotation(45);
        CObjPositionDlg dialog(clipart);
        CString shown;
        BOOL rotationEnabled = FALSE, widthEnabled = FALSE;
        const INT_PTR result = Run(dialog, [&] {
            shown = Text(dialog, kRotation);
            rotationEnabled = dialog.GetDlgItem(kRotation)->IsWindowEnabled();
            widthEnabled = dialog.GetDlgItem(1008)->IsWindowEnabled();
            dialog.SetDlgItemText(kRotation, c.typed);
            // Only X changes to 15; Y, width and height stay at 20, 100 and 50 from the rectangle
            // 10,20,110,70.
            dialog.SetDlgItemText(1114, "15");
            Command(dialog, IDOK, BN_CLICKED);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(shown, "4,5");
        EXPECT_TRUE(rotationEnabled);
        EXPECT_TRUE(widthEnabled);
        EXPECT_DOUBLE_EQ(dialog.GetRotation(), c.degrees) << c.typed;
        // The rotation is also compared in whole tenths, the unit the object stores.
        EXPECT_EQ(static_cast<int>(dialog.GetRotation() * 10), static_cast<int>(c.degrees * 10));
        EXPECT_EQ(dialog.GetX(), 15);
        EXPECT_EQ(dialog.GetY(), 20);
        EXPECT_EQ(dialog.GetWidth(), 100);
        EXPECT_EQ(dialog.GetHeight(), 50);
    }
}

// A rotation that is no finite number is none; one whose tenths an int could not hold is the turn that
// is left after its whole turns.
TEST_F(TextDialogsTest, PositionDialogReadsAnEndlessOrHugeRotationAsATurnAnIntHolds) {
    struct Case {
        const char* typed;
        double degrees;
    };
    // Traced: "inf", "-inf" and "nan" become 0; "1e300" becomes fmod(1e300, 360); "-123456789,5"
    // leaves -189.5 after 342935 whole turns; "99999999,5" is kept as typed.
    for (const Case c :
         {Case{"inf", 0.0}, Case{"-inf", 0.0}, Case{"nan", 0.0}, Case{"1e300", std::fmod(1e300, 360.0)},
          Case{"-123456789,5", -189.5}, Case{"99999999,5", 99999999.5}}) {
        CDrawClipart clipart(CRect(10, 20, 110, 70));
        CObjPositionDlg dialog(clipart);
        const INT_PTR result = Run(dialog, [&] {
            TypeInto(dialog, kRotation, c.typed);
            ClickOk(dialog);
        });
        EXPECT_EQ(result, IDOK) << c.typed;
        EXPECT_DOUBLE_EQ(dialog.GetRotation(), c.degrees) << c.typed;
    }
}

// Edges and sizes beyond a hundred metres either way are refused with the range and the dialog stays
// open; within it they are taken, the limits included.
TEST_F(TextDialogsTest, PositionDialogRefusesEdgesAndSizesBeyondAHundredMetres) {
    struct Case {
        int id;
        const char* beyond;
        int limit;
        int (CObjPositionDlg::*taken)() const;
    };
    // Beyond the range are 2000000000, -1000001, 1000001 and INT_MIN; each limit, -1000000 or
    // 1000000, is then typed and taken.
    for (const Case c : {Case{1114, "2000000000", -1000000, &CObjPositionDlg::GetX},
                         Case{1115, "-1000001", 1000000, &CObjPositionDlg::GetY},
                         Case{1008, "1000001", 1000000, &CObjPositionDlg::GetWidth},
                         Case{1009, "-2147483648", -1000000, &CObjPositionDlg::GetHeight}}) {
        CDrawClipart clipart(CRect(10, 20, 110, 70));
        CObjPositionDlg dialog(clipart);
        BOOL openAfterRefusal = FALSE;
        // The box count is taken first, so exactly one message box per case means the refusal
        // shows one and the limit shows none.
        const size_t boxes = m_messageBoxes.Boxes().size();
        const INT_PTR result = Run(dialog, [&] {
            TypeInto(dialog, c.id, c.beyond);
            ClickOk(dialog);
            openAfterRefusal = dialog.IsWindowVisible();
            TypeInto(dialog, c.id, std::to_string(c.limit));
            ClickOk(dialog);
        });
        EXPECT_TRUE(openAfterRefusal) << c.beyond;
        ASSERT_EQ(m_messageBoxes.Boxes().size(), boxes + 1) << c.beyond;
        EXPECT_EQ(m_messageBoxes.Boxes().back().text,
                  "Bitte geben Sie eine ganze Zahl zwischen -1000000 und 1000000 ein.");
        EXPECT_EQ(result, IDOK);
        // Each case names the getter for its field through a pointer to member, so one loop checks
        // X, Y, width and height.
        EXPECT_EQ((dialog.*c.taken)(), c.limit);
    }
}

TEST_F(TextDialogsTest, PositionDialogOffersTheFieldsEachKindAllows) {
    struct Case {
        const char* name;
        std::unique_ptr<CDrawObj> object;
        bool sized;
        bool rotated;
    };
    // Text allows neither size nor rotation, a rectangle allows size only, and clipart allows
    // both.
    Case cases[] = {{"text", std::make_unique<CDrawText>(CRect(0, 0, 10, 10), "x"), false, false},
                    {"rectangle", std::make_unique<CDrawRect>(CRect(0, 0, 10, 10)), true, false},
                    {"clipart", std::make_unique<CDrawClipart>(CRect(0, 0, 10, 10)), true, true}};
    for (Case& c : cases) {
        CObjPositionDlg dialog(*c.object);
        BOOL width = FALSE, height = FALSE, rotation = FALSE;
        const INT_PTR result = Run(dialog, [&] {
            width = dialog.GetDlgItem(1008)->IsWindowEnabled();
            height = dialog.GetDlgItem(1009)->IsWindowEnabled();
            rotation = dialog.GetDlgItem(kRotation)->IsWindowEnabled();
            Command(dialog, IDCANCEL, BN_CLICKED);
        });
        EXPECT_EQ(result, IDCANCEL) << c.name;
        EXPECT_EQ(width != FALSE, c.sized) << c.name;
        EXPECT_EQ(height != FALSE, c.sized) << c.name;
        EXPECT_EQ(rotation != FALSE, c.rotated) << c.name;
    }
}

} // namespace
