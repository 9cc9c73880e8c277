#pragma once
// Entry points of a device library the host opens with dlopen at first use.

#include <dlfcn.h>

// Sets function to the module's symbol of that name; false when the module lacks it.
template <typename Function>
bool BindSymbol(void* module, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(module, name));
    return function != nullptr;
}
