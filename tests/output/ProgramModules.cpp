/*
 * Loads both German language modules from the program folder. Only when both load are they given
 * to the services, the listed strings copied out and the resource handle set; the destructor
 * undoes this.
 */
#include "tests/output/ProgramModules.h"

#include "platform/base/Module.h"
#include "platform/base/Resource.h"

ProgramModules::ProgramModules(FakeAppServices& services, const CString& programFolder,
                               std::initializer_list<UINT> strings)
    : m_resources(LoadLibrary(programFolder + "/qz_res.deu")),
      m_texts(LoadLibrary(programFolder + "/qz_txt.deu")) {
    if (!Loaded())
        return;
    services.SetResourceModule(m_resources);
    services.SetTextModule(m_texts);
    for (const UINT id : strings)
        services.SetString(id, LoadWholeString(m_texts, id, 256));
    AfxSetResourceHandle(m_resources);
}

ProgramModules::~ProgramModules() {
    AfxSetResourceHandle(nullptr);
    if (m_texts)
        FreeLibrary(m_texts);
    if (m_resources)
        FreeLibrary(m_resources);
}
