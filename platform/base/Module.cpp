/*
 * Loads modules on Linux behind Windows-style calls. LoadLibrary looks for a bare name in the
 * program folder, resolves letter case, and then checks the file's first four bytes. A resource
 * file becomes a resource module, and anything else goes through dlopen into a
 * CSharedLibraryModule. Either way the caller gets a heap ModuleRecord whose FindExport serves
 * GetProcAddress. FreeLibrary deletes that record. GetProgramFolder comes from /proc/self/exe
 * unless a test override is set under its mutex.
 */
#include "platform/base/Module.h"

#include "platform/base/Path.h"
#include "platform/base/RccFormat.h"
#include "platform/base/ResourceFile.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <limits.h>
#include <mutex>
#include <stdlib.h>
#include <unistd.h>

namespace {

// Owns the dlopen handle and closes it when FreeLibrary deletes the record.
class CSharedLibraryModule final : public ModuleRecord {
public:
    CSharedLibraryModule(CString modulePath, void* library)
        : ModuleRecord(std::move(modulePath)), m_library(library) {}
    ~CSharedLibraryModule() override { dlclose(m_library); }

    void* FindExport(const char* name) const override { return dlsym(m_library, name); }

private:
    void* m_library;
};

std::mutex g_programFolderMutex;
CString g_programFolderOverride;

CString ExecutablePath() {
    char buffer[PATH_MAX];
    // readlink does not write a terminating NUL. A result that fills the whole buffer may be cut
    // short, so it is treated as a failure.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer));
    if (length <= 0 || static_cast<size_t>(length) >= sizeof(buffer)) {
        return {};
    }
    return CString(buffer, static_cast<int>(length));
}

CString ResolvedModulePath(const CString& path) {
    // With a null buffer, realpath allocates with malloc, which is why it is released with free.
    // If the path cannot be resolved, it is returned unchanged.
    char* resolved = realpath(path, nullptr);
    if (!resolved) {
        return path;
    }
    CString result(resolved);
    free(resolved);
    return result;
}

// A bare name is the file of that name in the program folder when there is one.
CString SearchPath(const CString& name) {
    // A name that contains any '/' is a path and is used as given.
    if (name.Find('/') >= 0) {
        return name;
    }
    const CString inProgramFolder = ResolvePathCase(GetProgramFolder() + "/" + name);
    // For example, "plugin.so" becomes "<program folder>/plugin.so" when that file exists.
    // Otherwise the bare name is left for dlopen's own search.
    return access(inProgramFolder, F_OK) == 0 ? inProgramFolder : name;
}

bool BeginsLikeResourceFile(const CString& path) {
    BYTE head[4] = {};
    std::ifstream file(path.GetString(), std::ios::binary);
    // A file that is missing, unreadable or shorter than four bytes yields false, and LoadLibrary
    // then tries dlopen.
    return file.read(reinterpret_cast<char*>(head), sizeof(head)) && HasRccSignature(head, sizeof(head));
}

} // namespace

HMODULE LoadLibrary(LPCTSTR path) {
    if (!path || !*path) {
        return nullptr;
    }
    const CString resolved = ResolvePathCase(SearchPath(path));
    if (BeginsLikeResourceFile(resolved)) {
        return LoadResourceModule(ResolvedModulePath(resolved));
    }
    // RTLD_NOW resolves every symbol at load time, so a missing symbol fails here rather than at a
    // later call. RTLD_LOCAL keeps the library's symbols out of the global lookup.
    void* library = dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        return nullptr;
    }
    // The caller owns the record and releases it through FreeLibrary.
    return new CSharedLibraryModule(ResolvedModulePath(resolved), library);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (!module || !name) {
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(module->FindExport(name));
}

BOOL FreeLibrary(HMODULE module) {
    if (!module) {
        return FALSE;
    }
    // Deleting the record runs its own destructor, which for a shared library closes the handle.
    delete module;
    return TRUE;
}

DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size) {
    if (!buffer || size == 0) {
        return 0;
    }
    // A null module means the running executable.
    const CString path = module ? module->path : ExecutablePath();
    if (path.IsEmpty()) {
        buffer[0] = '\0';
        return 0;
    }
    const DWORD length = static_cast<DWORD>(path.GetLength());
    const DWORD copied = std::min(length, size - 1);
    std::memcpy(buffer, path.GetString(), copied);
    buffer[copied] = '\0';
    // A truncated copy returns size. For example, a 10-character path with size 8 copies 7
    // characters plus a NUL and returns 8. A copy that fits returns its length without the NUL.
    return copied < length ? size : copied;
}

CString GetProgramFolder() {
    {
        std::lock_guard lock(g_programFolderMutex);
        if (!g_programFolderOverride.IsEmpty()) {
            return g_programFolderOverride;
        }
    }
    // The override is checked under the lock, but /proc is read after the lock is released. For
    // "/prog" the result is "/", and an empty executable path also gives "/".
    const CString executable = ExecutablePath();
    const int slash = executable.ReverseFind('/');
    return slash > 0 ? executable.Left(slash) : CString("/");
}

void SetProgramFolderForTesting(const CString& folder) {
    CString trimmed = folder;
    // Trailing slashes are stripped but a lone "/" is kept: "/tmp/x//" becomes "/tmp/x". An empty
    // folder clears the override.
    while (trimmed.GetLength() > 1 && trimmed[trimmed.GetLength() - 1] == '/') {
        trimmed = trimmed.Left(trimmed.GetLength() - 1);
    }
    std::lock_guard lock(g_programFolderMutex);
    g_programFolderOverride = trimmed;
}
