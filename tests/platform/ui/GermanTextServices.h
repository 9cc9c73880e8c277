// App services whose texts come from the shipped German text module, for window tests that show the
// program's own button and dialog texts.

#pragma once

#include "platform/base/AppServices.h"
#include "platform/base/Resource.h"

class GermanTexts final : public CDefaultAppServices {
public:
    explicit GermanTexts(HMODULE module) : m_module(module) {}
    CString LoadString(UINT stringId, int initialLength) override {
        return LoadWholeString(m_module, stringId, initialLength);
    }

private:
    HMODULE m_module;
};
