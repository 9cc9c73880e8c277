/*
 * Maps the framework's resource calls onto the tree of files a language module holds. ResourcePath
 * turns a type and an id or name into a path such as "string/208", and FindResource asks the
 * module's Resources() for it. LoadResource, LockResource and SizeofResource then read the global
 * block held by the handle that FindResource returned. LoadString and LoadWholeString build on
 * that chain, and the default resource handle is kept in one atomic shared by all threads.
 */
#include "platform/base/Resource.h"

#include "platform/base/GlobalMemory.h"
#include "platform/base/Module.h"
#include "platform/base/ResourceFile.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

// Atomic, so a set on one thread and a get on another do not race.
std::atomic<HINSTANCE> g_resourceHandle{nullptr};

// The folder of a resource type in a module; empty for a type the modules do not hold.
std::string TypeFolder(LPCTSTR type) {
    if (!IS_INTRESOURCE(type)) {
        return {};
    }
    // Only these resource type ids have a folder. Any other type gives an empty path, so
    // FindResource answers null.
    switch (reinterpret_cast<std::uintptr_t>(type)) {
    case 2:
        return "bitmap";
    case 4:
        return "menu";
    case 5:
        return "dialog";
    case 6:
        return "string";
    case 9:
        return "accelerator";
    case 12:
        return "cursor";
    case 241:
        return "toolbar";
    default:
        return {};
    }
}

bool IsAllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The decimal form of an id given as digits; empty beyond 16 bits, where no id lies.
std::string IdKey(std::string_view digits) {
    unsigned long value = 0;
    for (char c : digits) {
        value = value * 10 + static_cast<unsigned long>(c - '0');
        // The check runs after each digit, so the value stops by 655359 and cannot overflow.
        // "#65536" gives empty, and "#0208" gives "208", the same key as id 208.
        if (value > 0xFFFF) {
            return {};
        }
    }
    return std::to_string(value);
}

// Ids are stored as decimal numbers, names in upper case. A name of digits alone names no resource, for
// names and ids are told apart: "#208" is id 208, "208" a name.
std::string ResourceKey(LPCTSTR name) {
    if (IS_INTRESOURCE(name)) {
        return std::to_string(reinterpret_cast<std::uintptr_t>(name));
    }
    std::string key(name);
    // "#208" becomes the key "208". A lone "#" fails the size test and is kept as a name.
    if (key.size() > 1 && key[0] == '#' && IsAllDigits(key.substr(1))) {
        return IdKey(std::string_view(key).substr(1));
    }
    if (IsAllDigits(key)) {
        return {};
    }
    // Only ASCII letters are upper-cased, so "main_wnd" becomes "MAIN_WND".
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return key;
}

// Where a resource lies in a module; empty for a name or type that names none.
std::string ResourcePath(LPCTSTR name, LPCTSTR type) {
    if (!name || !type) {
        return {};
    }
    const std::string folder = TypeFolder(type);
    const std::string key = ResourceKey(name);
    // For example, RT_STRING with id 208 gives "string/208".
    return folder.empty() || key.empty() ? std::string() : folder + "/" + key;
}

} // namespace

HRSRC FindResource(HMODULE module, LPCTSTR name, LPCTSTR type) {
    if (!module || !module->Resources()) {
        return nullptr;
    }
    const std::string path = ResourcePath(name, type);
    return path.empty() ? nullptr : module->Resources()->Find(path);
}

void InflateResourcesAhead(HMODULE module, std::span<const LPCTSTR> names, LPCTSTR type) {
    if (!module || !module->Resources()) {
        return;
    }
    std::vector<std::string> paths;
    for (LPCTSTR name : names) {
        if (std::string path = ResourcePath(name, type); !path.empty()) {
            paths.push_back(std::move(path));
        }
    }
    module->Resources()->InflateAhead(std::move(paths));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    return resource ? resource->data.get() : nullptr;
}

LPVOID LockResource(HGLOBAL data) {
    return GlobalLock(data);
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    return resource ? static_cast<DWORD>(GlobalSize(resource->data.get())) : 0;
}

BOOL FreeResource(HGLOBAL) {
    return FALSE;
}

int LoadString(HINSTANCE module, UINT id, LPTSTR buffer, int bufferMax) {
    if (!buffer || bufferMax <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    // MAKEINTRESOURCE takes a WORD, so a larger id would be cut to 16 bits and name another
    // string. It is refused instead.
    if (id > 0xFFFF) {
        return 0;
    }
    const HRSRC resource = FindResource(module, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_STRING);
    if (!resource) {
        return 0;
    }
    // The copy stops at bufferMax - 1 bytes, leaving room for the terminating zero.
    const size_t copied =
        std::min<size_t>(SizeofResource(module, resource), static_cast<size_t>(bufferMax) - 1);
    std::memcpy(buffer, LockResource(LoadResource(module, resource)), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}

CString LoadWholeString(HINSTANCE module, UINT id, int size) {
    // The text is whole once it leaves at least one byte of the n - 1 free. With size 10 and a
    // 9-byte text, the length is 9 and 10 < 10 fails, so n becomes 266 and 10 < 266 returns. With
    // n of 1, a missing string also takes one more round before it returns empty.
    for (int n = std::max(size, 1);; n += 256) {
        std::string buffer(static_cast<size_t>(n) + 1, '\0');
        const int length = LoadString(module, id, buffer.data(), n);
        if (length + 1 < n) {
            buffer.resize(static_cast<size_t>(length));
            return CString(std::move(buffer));
        }
    }
}

HINSTANCE AfxGetResourceHandle() {
    return g_resourceHandle.load();
}

void AfxSetResourceHandle(HINSTANCE module) {
    g_resourceHandle.store(module);
}
