#pragma once
// A menu presenter for window tests: the next menu shown is closed with the command the test chose (0,
// as Escape closes it, when none is chosen). It installs itself for its lifetime.

#include "platform/ui/MenuPresenter.h"

#include <utility>

class ChoosingMenuPresenter final : public IMenuPresenter {
public:
    ChoosingMenuPresenter() { SetMenuPresenter(this); }
    ~ChoosingMenuPresenter() override { SetMenuPresenter(nullptr); }
    ChoosingMenuPresenter(const ChoosingMenuPresenter&) = delete;
    ChoosingMenuPresenter& operator=(const ChoosingMenuPresenter&) = delete;

    UINT Track(HWND, CMenu&, POINT) override { return std::exchange(m_choice, 0); }

    UINT m_choice = 0;
};
