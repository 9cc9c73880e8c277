#pragma once
// The program's German language modules for a helper program that shows the program's own windows:
// loaded from the program folder, installed as the resource and text modules of the stand-in services
// and as the resource handle, the given strings of the text module answered by the services; freed
// when this goes.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "tests/support/FakeAppServices.h"

#include <initializer_list>

class ProgramModules {
public:
    ProgramModules(FakeAppServices& services, const CString& programFolder,
                   std::initializer_list<UINT> strings);
    ~ProgramModules();
    ProgramModules(const ProgramModules&) = delete;
    ProgramModules& operator=(const ProgramModules&) = delete;

    bool Loaded() const { return m_resources && m_texts; }

private:
    HMODULE m_resources = nullptr;
    HMODULE m_texts = nullptr;
};
