/*
 * Wraps one camera reached through the PhotoLibrary function table. The constructor looks up the
 * model and the port, then sets up and initialises a camera, and keeps it only when every step
 * succeeds. ListPictures walks the folder tree depth first from the root and keeps the files the
 * camera reports with an image/ type. ReadPicture downloads one such path and copies its bytes
 * into an anonymous memory file whose descriptor the caller then owns. The context is created
 * whether or not the camera opens, the destructor ends and releases both, and the library
 * reference must outlive the object.
 */
#include "scanhost/CameraDevice.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Camera folders nest a few levels ("/DCIM/100CANON"); deeper ones are not walked.
constexpr int kMaxFolderDepth = 8;

// Folder and name of a "folder/name" path.
std::pair<std::string, std::string> Split(const std::string& path) {
    // For "/A/B/C.JPG" this gives "/A/B" and "C.JPG". A file at the root, "/C.JPG", gives "/" and
    // "C.JPG", and a path with no slash is taken as a file at the root.
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {"/", path};
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

std::string Join(const std::string& folder, const char* name) {
    // A slash is added only when the folder lacks one, so "/" and "DCIM" make "/DCIM" rather than
    // "//DCIM", and "/DCIM" and "100" make "/DCIM/100".
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The bytes into a new memory file, or -1.
int MemoryFileOf(const char* data, std::size_t size) {
    // MFD_CLOEXEC keeps the descriptor from passing to programs this process executes.
    const int file = memfd_create("camera-picture", MFD_CLOEXEC);
    if (file < 0)
        return -1;
    // write may take fewer bytes than asked, so it is repeated until all are in. A step of zero or
    // a failed step closes the file and reports -1. On success the file offset is left at its end.
    for (std::size_t written = 0; written < size;) {
        const ssize_t step = write(file, data + written, size - written);
        if (step <= 0) {
            close(file);
            return -1;
        }
        written += static_cast<std::size_t>(step);
    }
    return file;
}

} // namespace

CCameraDevice::CCameraDevice(const PhotoLibrary& library, const std::string& model, const std::string& port)
    : m_library(library), m_context(library.contextNew()) {
    // The abilities list is shared and is not freed here. The ports list is freed at the end on
    // every path.
    CameraAbilitiesList* abilitiesList = SharedCameraAbilities(library);
    GPPortInfoList* ports = nullptr;
    Camera* camera = nullptr;
    bool ready = abilitiesList && m_library.portsNew(&ports) >= GP_OK &&
                 m_library.portsLoad(ports) >= GP_OK && m_library.cameraNew(&camera) >= GP_OK;
    if (ready) {
        // A negative index means the model or the port is not in its list, which fails the open.
        const int modelIndex = m_library.abilitiesLookupModel(abilitiesList, model.c_str());
        const int portIndex = m_library.portsLookupPath(ports, port.c_str());
        CameraAbilities abilities{};
        GPPortInfo portInfo = nullptr;
        ready = modelIndex >= 0 && portIndex >= 0 &&
                m_library.abilitiesGet(abilitiesList, modelIndex, &abilities) >= GP_OK &&
                m_library.portsGetInfo(ports, portIndex, &portInfo) >= GP_OK &&
                m_library.cameraSetAbilities(camera, abilities) >= GP_OK &&
                m_library.cameraSetPortInfo(camera, portInfo) >= GP_OK &&
                m_library.cameraInit(camera, m_context) >= GP_OK;
    }
    // On any failure the half-made camera is released and m_camera stays null, so IsOpen is false,
    // ListPictures returns nothing and ReadPicture returns -1.
    if (ready)
        m_camera = camera;
    else if (camera)
        m_library.cameraUnref(camera);
    if (ports)
        m_library.portsFree(ports);
}

CCameraDevice::~CCameraDevice() {
    if (m_camera) {
        m_library.cameraExit(m_camera, m_context);
        m_library.cameraUnref(m_camera);
    }
    if (m_context)
        m_library.contextUnref(m_context);
}

void CCameraDevice::ListFolder(const std::string& folder, int depth,
                               std::vector<std::string>& pictures) const {
    CameraList* list = nullptr;
    if (m_library.listNew(&list) < GP_OK)
        return;
    // This folder's files are listed before its subfolders are walked, so each folder's pictures
    // come ahead of those of its subfolders.
    if (m_library.listFiles(m_camera, folder.c_str(), list, m_context) >= GP_OK) {
        for (int i = 0, count = m_library.listCount(list); i < count; ++i) {
            const char* name = nullptr;
            CameraFileInfo info{};
            if (m_library.listGetName(list, i, &name) < GP_OK || !name ||
                m_library.fileGetInfo(m_camera, folder.c_str(), name, &info, m_context) < GP_OK)
                continue;
            // A file is kept only when its info carries a type and that type begins with image/.
            // Untyped files are skipped.
            const bool typed = (info.file.fields & GP_FILE_INFO_TYPE) != 0;
            if (typed && std::string(info.file.type).compare(0, 6, "image/") == 0)
                pictures.push_back(Join(folder, name));
        }
    }
    // Recursion stops at kMaxFolderDepth, with the root counted as depth 0. Subfolder names are
    // copied into full paths before any of them is walked.
    if (depth < kMaxFolderDepth &&
        m_library.listFolders(m_camera, folder.c_str(), list, m_context) >= GP_OK) {
        std::vector<std::string> folders;
        for (int i = 0, count = m_library.listCount(list); i < count; ++i) {
            const char* name = nullptr;
            if (m_library.listGetName(list, i, &name) >= GP_OK && name)
                folders.push_back(Join(folder, name));
        }
        for (const std::string& subfolder : folders)
            ListFolder(subfolder, depth + 1, pictures);
    }
    m_library.listFree(list);
}

std::vector<std::string> CCameraDevice::ListPictures() const {
    std::vector<std::string> pictures;
    if (m_camera)
        ListFolder("/", 0, pictures);
    return pictures;
}

int CCameraDevice::ReadPicture(const std::string& picture, std::size_t& size) const {
    // size stays 0 on every failure path.
    size = 0;
    const auto [folder, name] = Split(picture);
    CameraFile* file = nullptr;
    if (!m_camera || m_library.fileNew(&file) < GP_OK)
        return -1;
    const char* data = nullptr;
    unsigned long length = 0;
    int memory = -1;
    // The data belongs to the camera file, which is released below, so the bytes are copied into
    // the memory file before that happens.
    if (m_library.fileGet(m_camera, folder.c_str(), name.c_str(), GP_FILE_TYPE_NORMAL, file, m_context) >=
            GP_OK &&
        m_library.fileGetData(file, &data, &length) >= GP_OK && data && length > 0) {
        memory = MemoryFileOf(data, length);
        if (memory >= 0)
            size = length;
    }
    m_library.fileUnref(file);
    return memory;
}
