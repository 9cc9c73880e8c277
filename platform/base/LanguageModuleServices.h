#pragma once
// The application services of a process that loads the program's language modules itself (a gallery
// tool, a window test, a test's helper program): strings from the text module, bitmaps and dialog
// templates from the resource module. The caller loads the modules and frees them after the services.

#include "platform/base/AppServices.h"
#include "platform/base/Resource.h"

class CLanguageModuleServices : public CDefaultAppServices {
public:
    explicit CLanguageModuleServices(HMODULE text, HMODULE resources = nullptr)
        : m_text(text), m_resources(resources) {}
    CString LoadString(UINT stringId, int initialLength) override {
        return LoadWholeString(m_text, stringId, initialLength);
    }
    HMODULE GetTextModule() override { return m_text; }
    HMODULE GetResourceModule() override { return m_resources; }

private:
    HMODULE m_text;
    HMODULE m_resources;
};
