// Repaints under a whole-ink watch, and the walk over the shown windows.

#include "tests/support/TextSweep.h"

#include "platform/gdi/DcTextInk.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ComboBoxState.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowInternals.h"

#include <QWidget>
#include <sstream>

// Depth-first, each parent before its children; a hidden window is skipped together with its whole
// subtree.
void CollectShown(HWND window, std::vector<HWND>& shown) {
    for (HWND child : ChildWindowsOf(window, false)) {
        if (!WidgetOf(child)->isVisible())
            continue;
        shown.push_back(child);
        CollectShown(child, shown);
    }
}

std::string Describe(HWND window) {
    std::ostringstream text;
    text << window->windowClass->name.GetString() << " " << static_cast<int>(window->id) << " \""
         << window->text.GetString() << "\"";
    return text.str();
}

// The watch lives only through this synchronous repaint, so it sees just this window's ink;
// RDW_NOCHILDREN keeps children out, as the sweep repaints them as entries of their own.
std::string CutTexts(HWND window, const std::string& described) {
    std::ostringstream cuts;
    const TextInkWatch watch([&](const TextInk& ink) {
        if (const int cut = ink.PixelsCut())
            cuts << described << ": \"" << ink.text.toStdString() << "\" " << cut << " glyph pixels cut\n";
    });
    CWnd::FromHandle(window)->RedrawWindow(nullptr, nullptr,
                                           RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_NOCHILDREN);
    return cuts.str();
}

// Opens the drop-down, sweeps its list under "<described> open", then closes it again; a combo
// without a list yields one line of its own.
std::string CutTextsOfOpenList(HWND combo, const std::string& described) {
    CWnd* window = CWnd::FromHandle(combo);
    window->SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
    const HWND list = ComboStateOf(combo).list;
    std::string cuts = list ? CutTexts(list, described + " open") : described + ": no list opens\n";
    window->SendMessage(CB_SHOWDROPDOWN, FALSE, 0);
    return cuts;
}

// The root comes first, then its shown descendants; an empty result means no text lost pixels.
std::string CutTextsOfShownWindows(HWND root) {
    std::vector<HWND> shown{root};
    CollectShown(root, shown);
    std::string cuts;
    for (HWND window : shown)
        cuts += CutTexts(window, Describe(window));
    return cuts;
}
