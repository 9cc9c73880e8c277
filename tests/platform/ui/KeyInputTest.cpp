// Keys: WM_KEYDOWN/WM_KEYUP with virtual keys and the system's key data, WM_CHAR with the character,
// focus messages, pre-translation that takes a key before its characters are made, and keys that a
// program sends to an edit control as messages.

#include "platform/ui/CommandMap.h"
#include "platform/ui/Edit.h"
#include "tests/platform/ui/LoggingWnd.h"
#include "tests/support/UiTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Each handler logs its message under the window's name into the log shared by all three windows,
// so the order across windows shows up in one list.
class KeyWnd : public LoggingWnd {
public:
    using LoggingWnd::LoggingWnd;
    bool m_swallowEscape = false;

    BOOL PreTranslateMessage(MSG* message) override {
        // A nonzero result takes the Escape key down before it is dispatched or translated, so no
        // WM_KEYDOWN or WM_CHAR follows.
        return m_swallowEscape && message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE;
    }

protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override {
        // Bit 15 of flags is the key's transition state: 0 on key down, 1 on key up. GetKeyState
        // is negative while Shift is held down.
        Log("keydown " + std::to_string(key) + " repeat " + std::to_string(repeat) + " up " +
            std::to_string((flags >> 15) & 1) + " shift " + std::to_string(GetKeyState(VK_SHIFT) < 0));
    }
    void OnKeyUp(UINT key, UINT, UINT flags) override {
        Log("keyup " + std::to_string(key) + " up " + std::to_string((flags >> 15) & 1));
    }
    void OnChar(UINT ch, UINT, UINT) override { Log("char " + std::to_string(ch)); }
    void OnSetFocus(CWnd*) override { Log("setfocus"); }
    void OnKillFocus(CWnd* next) override { Log(std::string("killfocus to ") + (next ? "window" : "none")); }
};

class KeyInputTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The main window is 200 x 100. The two 50 x 50 children sit side by side, with first on
        // the left.
        ASSERT_TRUE(m_main.CreatePopup(CRect(0, 0, 200, 100)));
        ASSERT_TRUE(m_first.CreateChild(&m_main, CRect(0, 0, 50, 50), 1));
        ASSERT_TRUE(m_second.CreateChild(&m_main, CRect(60, 0, 110, 50), 2));
        ShowActive(&m_main);
        m_first.SetFocus();
        // Clearing the log drops the focus messages SetUp itself caused, so each test sees only
        // its own.
        m_log.clear();
    }

    MessageLog m_log;
    KeyWnd m_main{&m_log, "main"};
    KeyWnd m_first{&m_log, "first"};
    KeyWnd m_second{&m_log, "second"};
};

TEST_F(KeyInputTest, KeysReachTheFocusWithVirtualKeysAndCharacters) {
    // Keys are typed into the main window but reach first, because first has the focus.
    TypeKey(&m_main, Qt::Key_A, Qt::ShiftModifier);
    TypeKey(&m_main, Qt::Key_F5);
    TypeKey(&m_main, Qt::Key_Left);

    // The test driver presses Shift itself and types the letter as Qt's text gives it.
    EXPECT_THAT(m_log, ElementsAre("first keydown 16 repeat 1 up 0 shift 0",
                                   "first keydown 65 repeat 1 up 0 shift 1", "first char 97",
                                   "first keyup 65 up 1", "first keyup 16 up 1",
                                   "first keydown 116 repeat 1 up 0 shift 0", "first keyup 116 up 1",
                                   "first keydown 37 repeat 1 up 0 shift 0", "first keyup 37 up 1"));
}

TEST_F(KeyInputTest, AKeyTakenByPreTranslationMakesNoCharacter) {
    m_main.m_swallowEscape = true;
    TypeKey(&m_main, Qt::Key_Escape);
    // Only the key up survives; the swallowed key down never produced Escape's character 27.
    EXPECT_THAT(m_log, ElementsAre("first keyup 27 up 1"));
}

TEST_F(KeyInputTest, MovingTheFocusTellsBothWindows) {
    m_second.SetFocus();
    // The kill-focus message names second as the next window, so it logs "window" rather than
    // "none".
    EXPECT_THAT(m_log, ElementsAre("first killfocus to window", "second setfocus"));
    EXPECT_EQ(CWnd::GetFocus(), &m_second);
}

// A window the program draws itself takes the focus when clicked, as an editing surface does, so that
// the keys typed next reach it; a click on the window that has the focus changes nothing.
TEST_F(KeyInputTest, AClickedSurfaceTakesTheFocusAndTheKeysThatFollow) {
    // The first click moves the focus before the button messages arrive. The second click, on the
    // window that already has the focus, causes no focus messages. flags 1 is MK_LBUTTON, held
    // during the down message.
    ClickAt(&m_second, CPoint(10, 10));
    TypeKey(&m_main, Qt::Key_Delete);
    ClickAt(&m_second, CPoint(20, 10));
    TypeKey(&m_main, Qt::Key_Insert);

    EXPECT_EQ(CWnd::GetFocus(), &m_second);
    EXPECT_THAT(m_log,
                ElementsAre("first killfocus to window", "second setfocus", "second ldown 10,10 flags 1",
                            "second lup 10,10 flags 0", "second keydown 46 repeat 1 up 0 shift 0",
                            "second keyup 46 up 1", "second ldown 20,10 flags 1", "second lup 20,10 flags 0",
                            "second keydown 45 repeat 1 up 0 shift 0", "second keyup 45 up 1"));
}

struct SentKeyCase {
    const char* name;
    DWORD lines; // 0 or ES_MULTILINE
    // Selection offsets count bytes. "ü" takes bytes 11 and 12, so the one-line text is 18 bytes
    // long and offset 18 is its end.
    int selectionStart;
    int selectionEnd;
    UINT message;
    WPARAM key;
    const char* textAfter;
};

class SentKeyTest : public KeyInputTest, public ::testing::WithParamInterface<SentKeyCase> {};

// The edit control acts on a key message as on the key, whoever sends it; byte offsets select.
TEST_P(SentKeyTest, AnEditControlActsOnAKeySentAsAMessage) {
    const SentKeyCase& sent = GetParam();
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | sent.lines, CRect(0, 60, 190, 95), &m_main, 3));
    // In the two-line text, offset 6 sits before "\r\n", and deleting there removes both bytes.
    edit.SetWindowText(sent.lines ? "Herbst\r\nWinter" : "Herbst & Frühling");
    edit.SetSel(sent.selectionStart, sent.selectionEnd);

    // Each case sends exactly one message. A WM_KEYDOWN alone produces no WM_CHAR, which is why
    // 'A' and VK_BACK key downs leave the text unchanged.
    edit.SendMessage(sent.message, sent.key, 0);

    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, sent.textAfter);
}

// Each case's name field becomes the name of its instantiated test.
INSTANTIATE_TEST_SUITE_P(
    Keys, SentKeyTest,
    ::testing::Values(
        SentKeyCase{"DeleteTakesTheCharacterAfterTheCaret", 0, 2, 2, WM_KEYDOWN, VK_DELETE,
                    "Hebst & Frühling"},
        SentKeyCase{"DeleteTakesTheSelection", 0, 6, 8, WM_KEYDOWN, VK_DELETE, "Herbst Frühling"},
        SentKeyCase{"DeleteTakesAWholeUmlaut", 0, 11, 11, WM_KEYDOWN, VK_DELETE, "Herbst & Frhling"},
        SentKeyCase{"DeleteAtTheEndLeavesTheText", 0, 18, 18, WM_KEYDOWN, VK_DELETE, "Herbst & Frühling"},
        SentKeyCase{"DeleteJoinsTwoLines", ES_MULTILINE, 6, 6, WM_KEYDOWN, VK_DELETE, "HerbstWinter"},
        SentKeyCase{"ACharacterReplacesTheSelection", 0, 0, 6, WM_CHAR, 'W', "W & Frühling"},
        SentKeyCase{"AnUmlautCharacterIsTyped", 0, 0, 0, WM_CHAR, 0xD6, "ÖHerbst & Frühling"},
        SentKeyCase{"BackspaceCharacterTakesTheCharacterBefore", 0, 1, 1, WM_CHAR, VK_BACK,
                    "erbst & Frühling"},
        SentKeyCase{"ALetterKeyDownAloneTypesNothing", 0, 0, 0, WM_KEYDOWN, 'A', "Herbst & Frühling"},
        SentKeyCase{"BackspaceKeyDownAloneTakesNothing", 0, 1, 1, WM_KEYDOWN, VK_BACK, "Herbst & Frühling"}),
    [](const auto& info) { return std::string(info.param.name); });

// The command table of OnCommand overrides.
class CommandTarget {
public:
    // Records the handlers in the order they were called.
    std::vector<std::string> calls;
    void OnLoad() { calls.push_back("load"); }
    void OnEffect(UINT id) { calls.push_back("effect " + std::to_string(id)); }
};

TEST(CommandMapTest, TheFirstEntryMatchingIdAndCodeHandlesTheCommand) {
    // The first entry matches the single id 2047. The second covers a range that includes 2092 but
    // not 2095, and passes the id on to its handler.
    static const CommandEntry<CommandTarget> kCommands[] = {
        {2047, BN_CLICKED, &CommandTarget::OnLoad}, {2090, 2094, BN_CLICKED, &CommandTarget::OnEffect}};
    CommandTarget target;
    // As in WM_COMMAND, the low word carries the id and the high word the notification code. Both
    // must match an entry for the command to be handled.
    EXPECT_TRUE(DispatchCommand(target, kCommands, MAKEWPARAM(2047, BN_CLICKED)));
    EXPECT_TRUE(DispatchCommand(target, kCommands, MAKEWPARAM(2092, BN_CLICKED)));
    EXPECT_FALSE(DispatchCommand(target, kCommands, MAKEWPARAM(2047, BN_DOUBLECLICKED)));
    EXPECT_FALSE(DispatchCommand(target, kCommands, MAKEWPARAM(2095, BN_CLICKED)));
    EXPECT_THAT(target.calls, ElementsAre("load", "effect 2092"));
}

} // namespace
