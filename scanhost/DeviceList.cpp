/*
 * Lists devices for the program. FindScanners copies the scanner library's device array.
 * FindCameras runs the camera library's autodetection and then appends one folder-backed entry for
 * each given folder.
 */
#include "scanhost/DeviceList.h"

#include <cstring>

std::vector<FoundDevice> FindScanners(const SaneLibrary& library) {
    const SANE_Device** devices = nullptr;
    std::vector<FoundDevice> found;
    // SANE_FALSE asks for remote devices as well as local ones. The returned array ends at a null
    // pointer, and each entry's strings are copied out.
    if (library.getDevices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
        return found;
    for (const SANE_Device** device = devices; *device; ++device)
        found.push_back({(*device)->name, (*device)->vendor, (*device)->model});
    return found;
}

std::vector<FoundDevice> FindCameras(const PhotoLibrary& library, const std::vector<std::string>& folders) {
    std::vector<FoundDevice> found;
    CameraAbilitiesList* abilities = SharedCameraAbilities(library);
    GPContext* context = library.contextNew();
    GPPortInfoList* ports = nullptr;
    CameraList* list = nullptr;
    // Each detected entry holds the model as its name and the port as its value. The folder
    // entries below are added even when detection fails or finds nothing.
    if (abilities && library.portsNew(&ports) >= GP_OK && library.portsLoad(ports) >= GP_OK &&
        library.listNew(&list) >= GP_OK &&
        library.abilitiesDetect(abilities, ports, list, context) >= GP_OK) {
        for (int i = 0, count = library.listCount(list); i < count; ++i) {
            const char* model = nullptr;
            const char* port = nullptr;
            // A bare "usb:" is the generic entry beside each camera's own port.
            if (library.listGetName(list, i, &model) >= GP_OK &&
                library.listGetValue(list, i, &port) >= GP_OK && model && port &&
                std::strcmp(port, "usb:") != 0)
                found.push_back({port, "", model});
        }
    }
    // The list, the ports and the context are released on every path.
    if (list)
        library.listFree(list);
    if (ports)
        library.portsFree(ports);
    library.contextUnref(context);
    for (const std::string& folder : folders)
        found.push_back({"disk:" + folder, "", "Directory Browse"});
    return found;
}
