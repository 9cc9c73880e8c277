// The single-instance lock over QLockFile, telling a lock held by a running copy from one that cannot be
// made at all.

#include "platform/base/InstanceLock.h"

#include "platform/base/Path.h"

#include <QLockFile>
#include <sys/stat.h>

CInstanceLock::CInstanceLock() = default;

CInstanceLock::~CInstanceLock() = default;

InstanceLockResult CInstanceLock::Acquire(const CString& folder, const CString& name) {
    m_lock.reset();
    struct stat existing {};
    const bool made = stat(folder.GetString(), &existing) != 0;
    if (!MakeFolderPath(folder))
        return InstanceLockResult::kNotMade;
    if (made)
        chmod(folder.GetString(), S_IRWXU);
    auto lock = std::make_unique<QLockFile>(QString::fromUtf8((folder + "/" + name + ".lock").GetString()));
    // Only a dead owner makes a lock stale: the default age limit would let a second copy in after
    // the first had run for half a minute.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return lock->error() == QLockFile::LockFailedError ? InstanceLockResult::kHeldElsewhere
                                                           : InstanceLockResult::kNotMade;
    m_lock = std::move(lock);
    return InstanceLockResult::kTaken;
}

bool CInstanceLock::IsHeld() const {
    return m_lock && m_lock->isLocked();
}
