/*
 * Returns the presenter last passed to SetColorDialogPresenter or, while none or null is set, a
 * built-in one whose Choose always fails, as a cancelled chooser does.
 */
#include "platform/ui/ColorDialogPresenter.h"

namespace {

class CancellingColorDialogPresenter final : public IColorDialogPresenter {
public:
    BOOL Choose(CHOOSECOLOR&) override { return FALSE; }
};

IColorDialogPresenter* g_colorDialogPresenter = nullptr;

} // namespace

void SetColorDialogPresenter(IColorDialogPresenter* presenter) {
    g_colorDialogPresenter = presenter;
}

IColorDialogPresenter& GetColorDialogPresenter() {
    static CancellingColorDialogPresenter builtIn;
    return g_colorDialogPresenter ? *g_colorDialogPresenter : builtIn;
}
