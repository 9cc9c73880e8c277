// The single-instance lock: an advisory lock on an open lock file. The kernel drops it with the last
// descriptor of the process that holds it, so a killed copy never leaves a lock behind and nothing needs
// to tell a stale lock from a live one.

#include "platform/base/InstanceLock.h"

#include "platform/base/Path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CInstanceLock::~CInstanceLock() {
    Release();
}

void CInstanceLock::Release() {
    if (m_descriptor >= 0)
        close(m_descriptor);
    m_descriptor = -1;
}

InstanceLockResult CInstanceLock::Acquire(const CString& folder, const CString& name) {
    Release();
    struct stat existing {};
    const bool made = stat(folder.GetString(), &existing) != 0;
    if (!MakeFolderPath(folder))
        return InstanceLockResult::kNotMade;
    if (made)
        chmod(folder.GetString(), S_IRWXU);
    const CString path = folder + "/" + name + ".lock";
    const int descriptor = open(path.GetString(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return InstanceLockResult::kNotMade;
    // Not waiting, so never interrupted: a lock held elsewhere is told by EWOULDBLOCK.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(descriptor);
        return held ? InstanceLockResult::kHeldElsewhere : InstanceLockResult::kNotMade;
    }
    m_descriptor = descriptor;
    return InstanceLockResult::kTaken;
}

bool CInstanceLock::IsHeld() const {
    return m_descriptor >= 0;
}
