// A job's progress shown while the thread is blocked in the job: blocking_paint_helper shows a window with
// a label and a progress bar (ShowWindow, then UpdateWindow), prints the screen rectangles of the two and
// the colours they paint with, then steps the bar ten times. After each step it changes the label,
// updates the window and prints "step N"; then it waits for a line on its standard input (the test's
// screenshot taken) without handling any message, as a job blocks the thread.

#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/Static.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/UiTestSupport.h"

#include <iostream>
#include <string>

namespace {

constexpr int kSteps = 10;

} // namespace

int main() {
    EnsureUiApplication();
    CWnd window;
    CStatic label;
    CProgressCtrl bar;
    if (!window.CreateEx(0, nullptr, "Fortschritt", WS_POPUP | WS_BORDER, CRect(200, 150, 620, 270), nullptr,
                         0) ||
        !label.Create("Seite wird vorbereitet", WS_CHILD | WS_VISIBLE, CRect(20, 20, 400, 44), &window) ||
        !bar.Create(WS_CHILD | WS_VISIBLE, CRect(20, 60, 400, 90), &window, 1))
        return 1;
    bar.SetRange32(0, kSteps);
    bar.SetStep(1);
    window.ShowWindow(SW_SHOW);
    window.UpdateWindow();
    PrintScreenPlace("label", label);
    PrintScreenPlace("bar", bar);
    PrintSystemColour("face", COLOR_BTNFACE);
    PrintSystemColour("fill", COLOR_HIGHLIGHT);
    for (int step = 1; step <= kSteps; ++step) {
        CString text;
        text.Format("Band %d von %d", step, kSteps);
        label.SetWindowText(text);
        bar.StepIt();
        window.UpdateWindow();
        std::cout << "step " << step << std::endl;
        std::string goOn;
        std::getline(std::cin, goOn);
    }
    window.DestroyWindow();
    return 0;
}
