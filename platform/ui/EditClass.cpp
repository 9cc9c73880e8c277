// The edit window class over Qt's editors: QLineEdit for one line, QPlainTextEdit for ES_MULTILINE
// (whose text uses "\r\n" line breaks outside, as the system's does). The editor holds the text.

#include "platform/gdi/QtInterop.h"
#include "platform/ui/ControlClasses.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowInternals.h"
#include "platform/ui/WindowWidget.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QValidator>
#include <algorithm>
#include <cstring>

namespace {

// Per-window state of an edit, made on first use. The limit is read only by EditValidator, which
// only the single-line editor installs.
struct EditState final : WindowClassData {
    UINT limit = 0;           // characters; 0 is no limit
    // Only the multi-line textChanged handler reads this flag; a single-line setText still sends
    // EN_CHANGE.
    bool settingText = false; // WM_SETTEXT of a multi-line editor sends no EN_CHANGE
};

// Made lazily on first call; whatever classData holds is cast, so it must be an EditState or
// absent.
EditState& EditStateOf(HWND window) {
    if (!window->classData)
        window->classData = std::make_unique<EditState>();
    return static_cast<EditState&>(*window->classData);
}

// Refuses typing beyond the limit of characters and, with ES_NUMBER, anything but digits.
class EditValidator final : public QValidator {
public:
    EditValidator(QObject* parent, HWND window) : QValidator(parent), m_window(window) {}
    // Qt passes the whole text as it would be after the edit. Characters count as code points:
    // with limit 3, "abcd" is 4, so the parent gets EN_MAXTEXT and the edit is refused.
    State validate(QString& input, int&) const override {
        // The style is read live, so a later change of ES_NUMBER applies from the next edit.
        if ((m_window->style & ES_NUMBER) &&
            std::any_of(input.begin(), input.end(), [](QChar c) { return !c.isDigit(); }))
            return Invalid;
        const UINT limit = EditStateOf(m_window).limit;
        if (limit && static_cast<UINT>(input.toUcs4().size()) > limit) {
            SendToWindow(m_window->parent, WM_COMMAND,
                         MAKEWPARAM(static_cast<WORD>(m_window->id), EN_MAXTEXT),
                         reinterpret_cast<LPARAM>(m_window));
            return Invalid;
        }
        return Acceptable;
    }

private:
    HWND m_window;
};

// Each returns null for the other kind; callers treat a null line edit as multi-line.
QLineEdit* LineEditOf(HWND window) {
    return dynamic_cast<QLineEdit*>(WidgetOf(window));
}

QPlainTextEdit* TextEditOf(HWND window) {
    return dynamic_cast<QPlainTextEdit*>(WidgetOf(window));
}

QString EditTextOf(HWND window) {
    if (QLineEdit* line = LineEditOf(window))
        return line->text();
    return TextEditOf(window)->toPlainText();
}

// The form callers see: multi-line "a\nb" becomes "a\r\nb", 4 bytes of UTF-8.
CString ExternalText(HWND window) {
    QString text = EditTextOf(window);
    if (TextEditOf(window))
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return CString(text.toStdString());
}

// Converts a UTF-16 index into a count of UTF-8 bytes: in "éa", index 1 is 2 bytes.
int BytesBefore(const QString& text, int index) {
    return static_cast<int>(text.left(index).toUtf8().size());
}

// Steps over whole code points, so a surrogate pair is never split; a byte count inside a
// character rounds up past it: in "aéb", byte 2 gives index 2. Multi-line text is in its "\n" form
// here, so a break is one byte.
int IndexAtByte(const QString& text, int bytes) {
    int index = 0;
    int counted = 0;
    while (index < text.size() && counted < bytes) {
        const int step = text.at(index).isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
        counted += static_cast<int>(text.mid(index, step).toUtf8().size());
        index += step;
    }
    return index;
}

void NotifyEditParent(HWND window, WORD code) {
    if (IsLiveWindow(window->parent))
        SendToWindow(window->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(window->id), code),
                     reinterpret_cast<LPARAM>(window));
}

// Multi-line text arrives with "\r\n" breaks and is stored with "\n"; the flag keeps the
// multi-line textChanged handler silent.
void SetText(HWND window, const QString& text) {
    EditState& state = EditStateOf(window);
    state.settingText = true;
    if (QLineEdit* line = LineEditOf(window)) {
        line->setText(text);
    } else {
        QString plain = text;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        TextEditOf(window)->setPlainText(plain);
    }
    state.settingText = false;
}

// A negative start clears the selection; otherwise byte offsets become indexes, a negative end
// meaning the text's length: in "héllo", (1, 3) gives indexes 1 and 2 and selects "é".
void Select(HWND window, int start, int end) {
    const QString text = EditTextOf(window);
    if (start < 0) {
        if (QLineEdit* line = LineEditOf(window))
            line->deselect();
        else
            TextEditOf(window)->moveCursor(QTextCursor::End);
        return;
    }
    start = IndexAtByte(text, start);
    end = end < 0 ? static_cast<int>(text.size()) : IndexAtByte(text, end);
    if (QLineEdit* line = LineEditOf(window)) {
        line->setSelection(start, end - start);
        return;
    }
    QPlainTextEdit* editor = TextEditOf(window);
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

// With nothing selected a line edit gives its caret for both ends. Exact byte offsets go through
// non-zero addresses; the return packs both capped at 0xFFFF, so 70000 and 70010 return as 0xFFFF
// twice.
LRESULT GetSelection(HWND window, WPARAM startOut, LPARAM endOut) {
    const QString text = EditTextOf(window);
    int start = 0;
    int end = 0;
    if (QLineEdit* line = LineEditOf(window)) {
        start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        end = line->hasSelectedText() ? line->selectionEnd() : start;
    } else {
        const QTextCursor cursor = TextEditOf(window)->textCursor();
        start = cursor.selectionStart();
        end = cursor.selectionEnd();
    }
    const auto first = static_cast<DWORD>(BytesBefore(text, start));
    const auto last = static_cast<DWORD>(BytesBefore(text, end));
    if (startOut)
        *reinterpret_cast<DWORD*>(startOut) = first;
    if (endOut)
        *reinterpret_cast<DWORD*>(endOut) = last;
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min<DWORD>(first, 0xFFFF)),
                                         static_cast<WORD>(std::min<DWORD>(last, 0xFFFF))));
}

LRESULT EditWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        SetText(window, QString::fromUtf8(reinterpret_cast<LPCTSTR>(lParam)));
        return TRUE;
    // The editor holds the text, so the external text is put in window->text for DefWindowProc to
    // copy into the caller's buffer; no buffer or size gives 0.
    case WM_GETTEXT: {
        const CString text = ExternalText(window);
        if (!wParam || !lParam)
            return 0;
        window->text = text;
        return DefWindowProc(window, message, wParam, lParam);
    }
    case WM_GETTEXTLENGTH:
        // Bytes of the external text, so each multi-line break counts as 2.
        return ExternalText(window).GetLength();
    case WM_SETFONT:
        // The Qt font is set on the editor before the default handling also sees the message.
        WidgetOf(window)->setFont(FontToQFont(reinterpret_cast<HFONT>(wParam)));
        return DefWindowProc(window, message, wParam, lParam);
    case WM_LBUTTONDOWN: {
        // The editor selects by dragging: it keeps the pointer until the button is up.
        SetCapture(window);
        return DefWindowProc(window, message, wParam, lParam);
    }
    case WM_LBUTTONUP: {
        const LRESULT result = DefWindowProc(window, message, wParam, lParam);
        if (GetCapture() == window)
            ReleaseCapture();
        return result;
    }
    case WM_SETFOCUS:
        // Focus changes are only reported to the parent; these messages do not reach
        // DefWindowProc.
        NotifyEditParent(window, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyEditParent(window, EN_KILLFOCUS);
        return 0;
    case EM_SETSEL:
        // wParam goes through LONG so that -1 passed as WPARAM arrives as -1 and clears the
        // selection.
        Select(window, static_cast<int>(static_cast<LONG>(wParam)), static_cast<int>(lParam));
        return 0;
    case EM_GETSEL:
        return GetSelection(window, wParam, lParam);
    case EM_REPLACESEL: {
        const QString text = QString::fromUtf8(reinterpret_cast<LPCTSTR>(lParam));
        if (QLineEdit* line = LineEditOf(window))
            line->insert(text);
        else
            TextEditOf(window)->insertPlainText(text);
        return 0;
    }
    case EM_SETLIMITTEXT:
        // Only stored here; the validator reads it on the next edit.
        EditStateOf(window).limit = static_cast<UINT>(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return EditStateOf(window).limit;
    case EM_SETREADONLY:
        if (QLineEdit* line = LineEditOf(window))
            line->setReadOnly(wParam != 0);
        else
            TextEditOf(window)->setReadOnly(wParam != 0);
        // The style bit is kept in step with the editor so code that tests ES_READONLY sees the
        // change.
        window->style = wParam ? (window->style | ES_READONLY) : (window->style & ~ES_READONLY);
        return TRUE;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

template <typename Editor>
WindowWidget<Editor>* MakeEditor(QWidget* parent, Qt::WindowFlags flags) {
    auto* widget = new WindowWidget<Editor>(parent, flags);
    widget->setFocusPolicy(Qt::StrongFocus);
    return widget;
}

WindowHost* MakeEditWidget(const CREATESTRUCT& create, QWidget* parent, Qt::WindowFlags flags) {
    const auto style = static_cast<DWORD>(create.style);
    // Either WS_BORDER or WS_EX_CLIENTEDGE gives a frame; a null window name gives empty text.
    const bool framed = (style & WS_BORDER) || (create.dwExStyle & WS_EX_CLIENTEDGE);
    const QString text = QString::fromUtf8(create.lpszName ? create.lpszName : "");
    if (style & ES_MULTILINE) {
        auto* editor = MakeEditor<QPlainTextEdit>(parent, flags);
        // The creation text is set before the textChanged connection, so it sends no EN_CHANGE.
        editor->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        editor->setReadOnly(style & ES_READONLY);
        if (!framed)
            editor->setFrameShape(QFrame::NoFrame);
        const HWND window = editor->Handle();
        // EN_CHANGE goes out only while the captured window is live and in the Alive phase.
        QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [window] {
            if (IsLiveWindow(window) && window->phase == WindowRecord::Phase::Alive &&
                !EditStateOf(window).settingText)
                NotifyEditParent(window, EN_CHANGE);
        });
        return editor;
    }
    auto* editor = MakeEditor<QLineEdit>(parent, flags);
    editor->setText(text);
    editor->setFrame(framed);
    editor->setReadOnly(style & ES_READONLY);
    if (style & ES_PASSWORD)
        editor->setEchoMode(QLineEdit::Password);
    if (style & ES_CENTER)
        editor->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    else if (style & ES_RIGHT)
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const HWND window = editor->Handle();
    editor->setValidator(new EditValidator(editor, window));
    QObject::connect(editor, &QLineEdit::textChanged, editor, [window] {
        if (IsLiveWindow(window) && window->phase == WindowRecord::Phase::Alive)
            NotifyEditParent(window, EN_CHANGE);
    });
    return editor;
}

CWnd* MakeEditWrapper() {
    return new CEdit;
}

} // namespace

const WindowClass kEditClass{.name = WC_EDIT,
                             .style = CS_DBLCLKS,
                             .standardCursor = IDC_IBEAM,
                             .proc = EditWindowProc,
                             .makeWidget = MakeEditWidget,
                             .makeWrapper = MakeEditWrapper,
                             .nativeWidget = true};
