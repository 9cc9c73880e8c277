// The test programs' main, as GoogleTest's own, except that a run whose every test was skipped (no private
// cupsd here, no screen of that size) ends with the code ctest counts as skipped: ctest runs a whole suite
// in one process, and a suite that only skipped must not count as passed. It ends as the program does,
// without the libraries' exit handlers, so the temporary folders a suite kept for its whole run are removed
// first.
#include "platform/base/EndProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    TempFolder::RemoveAllStillOpen();
    const testing::UnitTest& run = *testing::UnitTest::GetInstance();
    if (failed == 0 && run.test_to_run_count() > 0 && run.skipped_test_count() == run.test_to_run_count())
        EndProcess(VC_TEST_SKIPPED_CODE);
    EndProcess(failed);
}
