/*
 * Menus are tracked by a presenter that can be replaced. While none is set, a built-in one returns
 * 0 from Track.
 */
#include "platform/ui/MenuPresenter.h"

namespace {

class CancellingMenuPresenter final : public IMenuPresenter {
public:
    UINT Track(HWND, CMenu&, POINT) override { return 0; }
};

IMenuPresenter* g_menuPresenter = nullptr;

} // namespace

void SetMenuPresenter(IMenuPresenter* presenter) {
    g_menuPresenter = presenter;
}

IMenuPresenter& GetMenuPresenter() {
    static CancellingMenuPresenter builtIn;
    return g_menuPresenter ? *g_menuPresenter : builtIn;
}
