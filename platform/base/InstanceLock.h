#pragma once
// CInstanceLock: one running copy of the program per library. A lock file in the folder of the data it
// guards is held while the program runs, so two sessions of one user (whatever their runtime folders)
// never change the same albums at once. The lock of a process that no longer runs (killed, crashed) is
// taken over; a lock is never broken for its age, however long the first copy runs.

#include "platform/base/String.h"

enum class InstanceLockResult {
    kTaken,
    // A running process holds the lock.
    kHeldElsewhere,
    // The folder or the lock file cannot be made (no right to write, a file in the folder's place).
    kNotMade,
};

class CInstanceLock {
public:
    CInstanceLock() = default;
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    // Takes the lock "<folder>/<name>.lock"; a folder made for it is private to the user.
    InstanceLockResult Acquire(const CString& folder, const CString& name);
    bool IsHeld() const;

private:
    void Release();

    int m_descriptor = -1;
};
