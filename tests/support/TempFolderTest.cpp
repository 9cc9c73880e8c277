// A temporary folder goes with everything in it: at the end of its scope, and at the end of the test
// program when a suite kept it for the whole run.

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

void WriteFileIn(const TempFolder& folder) {
    fs::create_directories(fs::path(folder.Path().str()) / "inner");
    std::ofstream(fs::path(folder.Path().str()) / "inner" / "note.txt") << "bleibt nicht";
}

// Runs this program's test `name` (disabled, so only when asked) with `temp` as its temporary folder.
int RunOwnTest(const std::string& name, const std::string& temp) {
    const std::string program = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=TempFolderTest." + name;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {const_cast<char*>(program.c_str()), filter.data(), disabled.data(), nullptr};
    std::vector<std::string> settings = {"TMPDIR=" + temp};
    for (char** entry = environ; *entry; ++entry)
        if (std::string(*entry).rfind("TMPDIR=", 0) != 0)
            settings.emplace_back(*entry);
    std::vector<char*> environment;
    for (std::string& setting : settings)
        environment.push_back(setting.data());
    environment.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environment.data()) != 0)
        return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TempFolderTest, GoesWithEverythingInItAtTheEndOfItsScope) {
    std::string path;
    {
        const TempFolder folder;
        path = folder.Path().str();
        WriteFileIn(folder);
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST(TempFolderTest, DISABLED_KeptForTheWholeRun) {
    static const TempFolder kept;
    WriteFileIn(kept);
}

TEST(TempFolderTest, AFolderKeptForTheWholeRunGoesWhenTheProgramEnds) {
    const TempFolder temp;
    ASSERT_EQ(RunOwnTest("DISABLED_KeptForTheWholeRun", temp.Path().str()), 0);
    EXPECT_TRUE(fs::is_empty(temp.Path().str()));
}

} // namespace
