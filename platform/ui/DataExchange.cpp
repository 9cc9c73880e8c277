/*
 * Implements dialog data exchange. Each DDX function finds its control through PrepareCtrl, which
 * records it as the last control. It then either writes the member into the control or, when
 * saving, reads the control back. Numbers are parsed as long long and range-checked before
 * narrowing to the member's type; DDV functions check a value already read. Any failure shows a
 * message box, then Fail focuses the last control and throws Failure. UpdateData catches it, so
 * the remaining exchanges of DoDataExchange are skipped.
 */
#include "platform/ui/DataExchange.h"

#include "platform/base/TextEncoding.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/MessageBoxPresenter.h"
#include "platform/ui/WindowRecord.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The messages shown for refused input; the last two are printf formats filled by CheckRange and
// DDV_MaxChars.
constexpr LPCTSTR kNotAnInteger = "Bitte geben Sie eine ganze Zahl ein.";
constexpr LPCTSTR kNotAPositiveInteger = "Bitte geben Sie eine positive ganze Zahl ein.";
constexpr LPCTSTR kOutsideRange = "Bitte geben Sie eine ganze Zahl zwischen %lld und %lld ein.";
constexpr LPCTSTR kTooManyCharacters = "Bitte geben Sie nicht mehr als %d Zeichen ein.";

// The number in the text, spaces around it allowed; false for anything else or beyond the range.
bool ParseNumber(const CString& text, long long low, long long high, long long* value) {
    // Trimmed first: strtoll skips leading spaces but stops at trailing ones, which would fail the
    // end check.
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(trimmed.GetString(), &end, 10);
    // end must reach the terminator, so "12a" fails. ERANGE catches values beyond long long, and
    // low and high catch those beyond the member's type, e.g. 4294967296 for a UINT.
    if (errno == ERANGE || !end || *end != '\0' || parsed < low || parsed > high)
        return false;
    *value = parsed;
    return true;
}

template <typename T>
void ExchangeNumber(CDataExchange* exchange, int id, T& value, long long low, long long high,
                    LPCTSTR complaint, const char* format) {
    // On loading, format prints value into the edit. On saving, text that does not parse shows
    // complaint and Fail throws, so value only ever receives a parsed number within low to high.
    const HWND control = exchange->PrepareEditCtrl(id);
    CWnd* edit = CWnd::FromHandle(control);
    if (!exchange->m_bSaveAndValidate) {
        CString text;
        text.Format(format, value);
        edit->SetWindowText(text);
        return;
    }
    CString text;
    edit->GetWindowText(text);
    long long parsed = 0;
    if (!ParseNumber(text, low, high, &parsed)) {
        AfxMessageBox(complaint, MB_ICONEXCLAMATION);
        exchange->Fail();
    }
    value = static_cast<T>(parsed);
}

// The buttons of the radio group that starts at first, in order.
std::vector<CWnd*> RadioGroup(CWnd* first) {
    // Walks the following siblings until one with WS_GROUP starts the next group. Other controls
    // inside the group are skipped, so indexes count radio buttons only.
    std::vector<CWnd*> group;
    for (CWnd* button = first; button; button = button->GetWindow(GW_HWNDNEXT)) {
        if (button != first && (button->GetStyle() & WS_GROUP))
            break;
        const DWORD type = button->GetStyle() & BS_TYPEMASK;
        if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
            group.push_back(button);
    }
    return group;
}

// On saving, refuses a number outside low to high with a message.
void CheckRange(CDataExchange* exchange, long long value, long long low, long long high) {
    // long long holds every int and UINT, so both DDV_MinMax functions compare without wrapping.
    if (!exchange->m_bSaveAndValidate || (value >= low && value <= high))
        return;
    CString complaint;
    complaint.Format(kOutsideRange, low, high);
    AfxMessageBox(complaint, MB_ICONEXCLAMATION);
    exchange->Fail();
}

// The characters the user typed: the code points of the text (a stored byte that is not UTF-8 is one).
int CharacterCount(const CString& text) {
    const std::string utf8 = StoredTextToUtf8(text.view());
    // Counts the bytes that do not continue a UTF-8 sequence: "ä" is the two bytes 0xC3 0xA4 and
    // counts once.
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

} // namespace

HWND CDataExchange::PrepareCtrl(int id) {
    CWnd* control = m_pDlgWnd->GetDlgItem(id);
    if (!control)
        Fail();
    // A missing control makes Fail throw before control is used; m_lastControl is what Fail
    // focuses and DDV_MaxChars limits.
    m_lastControl = control->m_hWnd;
    return m_lastControl;
}

void CDataExchange::Fail() {
    // Focus moves only when saving; on loading, the exception alone ends the exchange.
    if (m_bSaveAndValidate && IsWindow(m_lastControl))
        SetFocus(m_lastControl);
    throw Failure{};
}

void DDX_Text(CDataExchange* exchange, int id, CString& value) {
    CWnd* control = CWnd::FromHandle(exchange->PrepareEditCtrl(id));
    if (exchange->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

void DDX_Text(CDataExchange* exchange, int id, int& value) {
    ExchangeNumber(exchange, id, value, INT_MIN, INT_MAX, kNotAnInteger, "%d");
}

void DDX_Text(CDataExchange* exchange, int id, UINT& value) {
    ExchangeNumber(exchange, id, value, 0, UINT_MAX, kNotAPositiveInteger, "%u");
}

void DDX_Text(CDataExchange* exchange, int id, long& value) {
    // long is 32-bit in the framework's files and registry: keep its range.
    ExchangeNumber(exchange, id, value, INT_MIN, INT_MAX, kNotAnInteger, "%ld");
}

void DDX_Check(CDataExchange* exchange, int id, int& value) {
    CWnd* control = CWnd::FromHandle(exchange->PrepareCtrl(id));
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(control->SendMessage(BM_GETCHECK));
    else
        control->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
}

void DDX_Radio(CDataExchange* exchange, int id, int& value) {
    CWnd* first = CWnd::FromHandle(exchange->PrepareCtrl(id));
    const std::vector<CWnd*> group = RadioGroup(first);
    if (exchange->m_bSaveAndValidate) {
        value = -1;
        // Each checked button overwrites value, so with several checked the last one wins; with
        // none, value stays -1.
        for (size_t i = 0; i < group.size(); ++i) {
            if (group[i]->SendMessage(BM_GETCHECK) == BST_CHECKED)
                value = static_cast<int>(i);
        }
        return;
    }
    // Every other button is unchecked; a value of -1 or one past the group unchecks them all.
    for (size_t i = 0; i < group.size(); ++i)
        group[i]->SendMessage(BM_SETCHECK, static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    // A control already attached is left as it is, so repeated UpdateData calls do not subclass it
    // twice.
    if (control.m_hWnd)
        return;
    if (!control.SubclassWindow(exchange->PrepareCtrl(id)))
        exchange->Fail();
}

void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT low, UINT high) {
    CheckRange(exchange, value, low, high);
}

void DDV_MaxChars(CDataExchange* exchange, const CString& value, int maxChars) {
    const HWND control = exchange->LastControl();
    if (!exchange->m_bSaveAndValidate) {
        // A combo box takes CB_LIMITTEXT, any other control EM_LIMITTEXT. IsWindow is checked
        // before the class of the handle is read.
        const bool isCombo = IsWindow(control) && control->windowClass == &kComboBoxClass;
        SendMessage(control, isCombo ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
        return;
    }
    if (CharacterCount(value) <= maxChars)
        return;
    CString complaint;
    complaint.Format(kTooManyCharacters, maxChars);
    AfxMessageBox(complaint, MB_ICONEXCLAMATION);
    exchange->Fail();
}

void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum) {
    CheckRange(exchange, value, minimum, maximum);
}
