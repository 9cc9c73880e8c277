// Stand-ins for the page canvas's host interfaces.

#include "tests/page/FakeCanvasHost.h"

#include "page/DrawText.h"

std::vector<std::string> FakeMainWnd::UndoClasses() const {
    std::vector<std::string> names;
    // The names follow the order in which AddUndo received the records.
    for (const auto& record : m_undo)
        names.emplace_back(record->GetRuntimeClass()->m_lpszClassName);
    return names;
}

int FakePageDialogs::RunFontProperties(CDrawText* text, CWnd*) {
    ++m_fontDialogs;
    // An empty m_fontText leaves the text as it was; the dialog always answers 1.
    if (!m_fontText.IsEmpty())
        text->SetText(m_fontText);
    return 1;
}
