/*
 * Loads the camera library once per process and binds each of its entry points into one static
 * table. LoadPhotoLibrary hands that table out, or null when the library cannot be opened or any
 * symbol is missing. SharedCameraAbilities builds on the table: at its first call it creates the
 * abilities list and loads it under a short-lived context, and every later call returns that same
 * list or null. Both results are kept in function-local statics, so the first call decides them
 * for the process.
 */
#include "scanhost/PhotoLibrary.h"

#include "scanhost/LibrarySymbol.h"

#include <dlfcn.h>

namespace {

// The && chain stops at the first missing symbol and leaves the later fields unset; such a table
// is never handed out, because the function then returns null.
PhotoLibrary* BindPhotoLibrary() {
    // The port functions come from the library's own dependency, which dlsym searches too.
    void* module = dlopen("libgphoto2.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return nullptr;
    // The table is static so the returned pointer stays valid after this call.
    static PhotoLibrary library;
    PhotoLibrary& l = library;
    const bool complete =
        BindSymbol(module, "gp_context_new", l.contextNew) &&
        BindSymbol(module, "gp_context_unref", l.contextUnref) &&
        BindSymbol(module, "gp_list_new", l.listNew) && BindSymbol(module, "gp_list_free", l.listFree) &&
        BindSymbol(module, "gp_list_count", l.listCount) &&
        BindSymbol(module, "gp_list_get_name", l.listGetName) &&
        BindSymbol(module, "gp_list_get_value", l.listGetValue) &&
        BindSymbol(module, "gp_abilities_list_new", l.abilitiesNew) &&
        BindSymbol(module, "gp_abilities_list_load", l.abilitiesLoad) &&
        BindSymbol(module, "gp_abilities_list_lookup_model", l.abilitiesLookupModel) &&
        BindSymbol(module, "gp_abilities_list_get_abilities", l.abilitiesGet) &&
        BindSymbol(module, "gp_abilities_list_free", l.abilitiesFree) &&
        BindSymbol(module, "gp_abilities_list_detect", l.abilitiesDetect) &&
        BindSymbol(module, "gp_port_info_list_new", l.portsNew) &&
        BindSymbol(module, "gp_port_info_list_load", l.portsLoad) &&
        BindSymbol(module, "gp_port_info_list_lookup_path", l.portsLookupPath) &&
        BindSymbol(module, "gp_port_info_list_get_info", l.portsGetInfo) &&
        BindSymbol(module, "gp_port_info_list_free", l.portsFree) &&
        BindSymbol(module, "gp_camera_new", l.cameraNew) &&
        BindSymbol(module, "gp_camera_set_abilities", l.cameraSetAbilities) &&
        BindSymbol(module, "gp_camera_set_port_info", l.cameraSetPortInfo) &&
        BindSymbol(module, "gp_camera_init", l.cameraInit) &&
        BindSymbol(module, "gp_camera_exit", l.cameraExit) &&
        BindSymbol(module, "gp_camera_unref", l.cameraUnref) &&
        BindSymbol(module, "gp_camera_folder_list_files", l.listFiles) &&
        BindSymbol(module, "gp_camera_folder_list_folders", l.listFolders) &&
        BindSymbol(module, "gp_camera_file_get_info", l.fileGetInfo) &&
        BindSymbol(module, "gp_camera_file_get", l.fileGet) && BindSymbol(module, "gp_file_new", l.fileNew) &&
        BindSymbol(module, "gp_file_unref", l.fileUnref) &&
        BindSymbol(module, "gp_file_get_data_and_size", l.fileGetData);
    // On a missing symbol the handle is closed, since nothing bound from it will be used.
    if (!complete) {
        dlclose(module);
        return nullptr;
    }
    // The library stays loaded: its camera drivers are loaded into the host for good.
    return &library;
}

} // namespace

const PhotoLibrary* LoadPhotoLibrary() {
    // The language initialises this once, even under threads. A failed load is not retried, so a
    // library installed later is only seen after the host restarts.
    static const PhotoLibrary* library = BindPhotoLibrary();
    return library;
}

CameraAbilitiesList* SharedCameraAbilities(const PhotoLibrary& library) {
    // The lambda runs only at the first call and captures that call's library; later calls passing
    // another library still get this list.
    static CameraAbilitiesList* const abilities = [&library]() -> CameraAbilitiesList* {
        CameraAbilitiesList* list = nullptr;
        if (library.abilitiesNew(&list) < GP_OK)
            return nullptr;
        // The context exists only for the load and is released right after it, whether or not the
        // load succeeded.
        GPContext* context = library.contextNew();
        const bool loaded = library.abilitiesLoad(list, context) >= GP_OK;
        library.contextUnref(context);
        // A failed load frees the list so no half-loaded list is kept; the null is then cached
        // like a success.
        if (!loaded) {
            library.abilitiesFree(list);
            return nullptr;
        }
        return list;
    }();
    return abilities;
}
