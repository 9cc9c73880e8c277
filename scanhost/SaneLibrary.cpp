/*
 * Opens the scanner library once and binds its entry points into a static table. On the way it
 * records whether the library was missing, incomplete or loaded, and which file the loader
 * actually picked. LoadSaneLibrary caches the result. GetSaneLibraryStatus forces that load first,
 * so its status and path are never read before the attempt.
 */
#include "scanhost/SaneLibrary.h"

#include "scanhost/LibrarySymbol.h"

#include <dlfcn.h>
#include <link.h>

namespace {

constexpr char kLibraryName[] = "libsane.so.1";

// Stays kMissing when dlopen fails, because BindSaneLibrary returns before touching it.
ScannerLibraryStatus g_status = ScannerLibraryStatus::kMissing;
std::string g_path;

SaneLibrary* BindSaneLibrary() {
    void* module = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return nullptr;
    const link_map* map = nullptr;
    // The link map gives the resolved file; when dlinfo fails or has no name, the soname itself is
    // reported. The path is kept even if binding fails afterwards.
    g_path = dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name ? map->l_name : kLibraryName;
    static SaneLibrary library;
    const bool complete =
        BindSymbol(module, "sane_init", library.init) && BindSymbol(module, "sane_exit", library.exit) &&
        BindSymbol(module, "sane_get_devices", library.getDevices) &&
        BindSymbol(module, "sane_open", library.open) && BindSymbol(module, "sane_close", library.close) &&
        BindSymbol(module, "sane_get_option_descriptor", library.getOptionDescriptor) &&
        BindSymbol(module, "sane_control_option", library.controlOption) &&
        BindSymbol(module, "sane_get_parameters", library.getParameters) &&
        BindSymbol(module, "sane_start", library.start) && BindSymbol(module, "sane_read", library.read) &&
        BindSymbol(module, "sane_cancel", library.cancel);
    if (!complete) {
        dlclose(module);
        g_status = ScannerLibraryStatus::kIncomplete;
        return nullptr;
    }
    g_status = ScannerLibraryStatus::kLoaded;
    // The library stays loaded: its backends keep state for the whole host.
    return &library;
}

} // namespace

const SaneLibrary* LoadSaneLibrary() {
    static const SaneLibrary* library = BindSaneLibrary();
    return library;
}

ScannerLibraryStatus GetSaneLibraryStatus(std::string* path) {
    // Called only so that the first load fills the globals below.
    LoadSaneLibrary();
    if (path)
        *path = g_path;
    return g_status;
}
