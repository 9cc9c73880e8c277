/*
 * Runs the lock holder in a forked child and keeps it in step with two pipes. The child writes 'y'
 * or 'n' on ready to say whether it took the lock. It then blocks on release until the parent's
 * write end closes (in the destructor) or it is killed (Kill).
 */
#include "tests/support/LockHolder.h"

#include "platform/base/InstanceLock.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

LockHolder::LockHolder(const CString& folder, const CString& name) {
    int ready[2] = {-1, -1};
    int release[2] = {-1, -1};
    // If either pipe fails, the object keeps m_pid -1 and Held() stays false.
    if (pipe(ready) != 0 || pipe(release) != 0)
        return;
    m_pid = fork();
    if (m_pid == 0) {
        // Only the parent's end may keep the release pipe open, so that closing it ends the wait.
        close(release[1]);
        close(ready[0]);
        CInstanceLock lock;
        const char answer = lock.Acquire(folder, name) == InstanceLockResult::kTaken ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        char ignored;
        (void)!read(release[0], &ignored, 1);
        // _exit leaves without running the test process's inherited exit handlers or flushing its
        // copied stdio buffers.
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    m_release = release[1];
    char answer = 0;
    // This blocks until the child answers. If the child ends first, or the fork failed and no
    // write end remains, the read returns 0 and Held() is false.
    m_held = read(ready[0], &answer, 1) == 1 && answer == 'y';
    close(ready[0]);
}

LockHolder::~LockHolder() {
    // Closing the only write end makes the child's blocking read return, so it exits and waitpid
    // can reap it.
    if (m_release >= 0)
        close(m_release);
    if (m_pid > 0)
        waitpid(m_pid, nullptr, 0);
}

void LockHolder::Kill() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
    // Reset so the destructor does not wait for a process that is already reaped.
    m_pid = -1;
}
