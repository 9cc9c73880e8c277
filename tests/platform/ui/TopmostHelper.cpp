// A topmost window under a window shown after it: topmost_helper shows a black topmost popup, then a
// white ordinary one over the same place, prints "ready X Y W H" with the place on the screen and waits
// without handling any message until its standard input gives a line or ends (the test's screenshot taken).

#include "platform/gdi/Dc.h"
#include "platform/ui/PaintDC.h"
#include "tests/support/UiTestSupport.h"

#include <iostream>
#include <string>

namespace {

class FilledWnd : public CWnd {
public:
    explicit FilledWnd(COLORREF colour) : m_colour(colour) {}

protected:
    void OnPaint() override {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, m_colour);
    }

private:
    COLORREF m_colour;
};

} // namespace

int main() {
    EnsureUiApplication();
    const CRect place(200, 150, 520, 390);
    FilledWnd topmost(RGB(0, 0, 0));
    FilledWnd later(RGB(255, 255, 255));
    if (!topmost.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, nullptr, "Oben", WS_POPUP, place, nullptr, 0) ||
        !later.CreateEx(0, nullptr, "Später", WS_POPUP, place, nullptr, 0))
        return 1;
    topmost.ShowWindow(SW_SHOW);
    topmost.UpdateWindow();
    later.ShowWindow(SW_SHOW);
    later.UpdateWindow();
    std::cout << "ready " << place.left << ' ' << place.top << ' ' << place.Width() << ' ' << place.Height()
              << std::endl;
    std::string shotTaken;
    std::getline(std::cin, shotTaken);
    return 0;
}
