#pragma once
// Another process that holds the program's instance lock in a folder, as a running first copy does,
// until it is released or killed.

#include "platform/base/String.h"

#include <sys/types.h>

class LockHolder {
public:
    // Forks a process that takes the lock "<folder>/<name>.lock" and waits; returns once it has tried.
    LockHolder(const CString& folder, const CString& name);
    // Lets the process end (when it still runs) and waits for it.
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Held() const { return m_held; }
    // Ends the process without letting it release the lock, as a crash does.
    void Kill();

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_held = false;
};
