// One running copy per library: a live holder keeps the lock however old it is; a dead one loses it; a
// lock that cannot be made is told apart from one that is held.

#include "platform/base/InstanceLock.h"

#include "tests/support/LockHolder.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

TEST(InstanceLockTest, SecondCopyIsRefusedWhileTheFirstHoldsTheLock) {
    TempFolder folder;
    const CString data = folder.Path() + "/data";
    CInstanceLock first;
    ASSERT_EQ(first.Acquire(data, "Vellumcraft"), InstanceLockResult::kTaken);
    EXPECT_TRUE(first.IsHeld());
    struct stat info {};
    ASSERT_EQ(stat(data.GetString(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "a folder made for the lock is the user's alone";

    CInstanceLock second;
    EXPECT_EQ(second.Acquire(data, "Vellumcraft"), InstanceLockResult::kHeldElsewhere);
    EXPECT_FALSE(second.IsHeld());
    {
        LockHolder other(data, "Vellumcraft");
        EXPECT_FALSE(other.Held());
    }
    CInstanceLock otherProgram;
    EXPECT_EQ(otherProgram.Acquire(data, "Anderes"), InstanceLockResult::kTaken);
}

TEST(InstanceLockTest, LockOfAKilledProcessDoesNotBlock) {
    TempFolder folder;
    LockHolder killed(folder.Path(), "Vellumcraft");
    ASSERT_TRUE(killed.Held());
    killed.Kill();
    CInstanceLock next;
    EXPECT_EQ(next.Acquire(folder.Path(), "Vellumcraft"), InstanceLockResult::kTaken);
}

TEST(InstanceLockTest, LongRunningHolderKeepsItsLock) {
    TempFolder folder;
    LockHolder running(folder.Path(), "Vellumcraft");
    ASSERT_TRUE(running.Held());
    const utimbuf anHourAgo{time(nullptr) - 3600, time(nullptr) - 3600};
    ASSERT_EQ(utime((folder.Path() + "/Vellumcraft.lock").GetString(), &anHourAgo), 0);
    CInstanceLock second;
    EXPECT_EQ(second.Acquire(folder.Path(), "Vellumcraft"), InstanceLockResult::kHeldElsewhere);
}

// A file where the folder should be: no copy runs, yet none can start.
TEST(InstanceLockTest, ALockThatCannotBeMadeIsNotTakenForARunningCopy) {
    TempFolder folder;
    std::ofstream((folder.Path() + "/Datei").str()) << "kein Ordner";
    CInstanceLock underAFile;
    EXPECT_EQ(underAFile.Acquire(folder.Path() + "/Datei/data", "Vellumcraft"), InstanceLockResult::kNotMade);
    EXPECT_FALSE(underAFile.IsHeld());
}

} // namespace
