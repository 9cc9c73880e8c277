// The folder watch: which changes reach the window, as how many messages, and which do not.

#include "platform/ui/FolderWatch.h"

#include "tests/platform/ui/LoggingWnd.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

// Starts a CFolderWatch on a temporary folder or one of its subfolders, changes the file system,
// and checks the WM_FOLDERCHANGED lines that the watching window logs. WatchingWnd turns each such
// message into a log line with its wParam and lParam. The tests expect wParam 1 after file
// changes, 0 after folder changes, and lParam echoing the value given to Start. WaitForMessages
// pumps events until the expected number of lines arrives or a deadline passes, then keeps pumping
// so that surplus messages would show. Each parameterised case prepares the folder before the
// watch starts and changes it afterwards, so only the changes count.
constexpr LPARAM kTreeItem = 0x5150;

class WatchingWnd : public LoggingWnd {
public:
    using LoggingWnd::LoggingWnd;

protected:
    // Handles WM_FOLDERCHANGED itself and logs it as "changed <wParam> <lParam>", which with the
    // window's "browser" name gives lines such as kFiles; every other message goes to the base
    // class.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_FOLDERCHANGED) {
            Log("changed " + std::to_string(wParam) + " " + std::to_string(lParam));
            return 0;
        }
        return LoggingWnd::WindowProc(message, wParam, lParam);
    }
};

// Creates the file, or truncates an existing one, and writes one character; the temporary stream
// closes at the end of the statement, so the write is finished before the function returns.
void TouchWatchedFile(const fs::path& file) {
    std::ofstream(file) << "x";
}

class FolderWatchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(m_window.CreatePopup(CRect(0, 0, 50, 50)));
        // Drops whatever creating the popup logged, so the tests compare only the watch's
        // messages.
        m_log.clear();
    }

    fs::path Folder() const { return fs::path(m_folder.Path().GetString()); }

    // Handles events until the log holds count lines (or a generous deadline passes), then a while
    // longer, so that a message too many would show.
    void WaitForMessages(std::size_t count) {
        QElapsedTimer clock;
        clock.start();
        // The 5000 ms deadline only bounds a wait for messages that never come, so the test fails
        // on its comparison instead of hanging.
        while (m_log.size() < count && clock.elapsed() < 5000)
            Pump();
        // The 300 ms after this point catch messages beyond count; with count 0 the first loop
        // exits at once and only this settling loop runs.
        const qint64 settled = clock.elapsed();
        while (clock.elapsed() < settled + 300)
            Pump();
    }

    static void Pump() {
        PumpMessages();
        // Sleeping 5 ms between pumps keeps both loops from spinning while they wait for the
        // watch's notifications.
        QThread::msleep(5);
    }

    TempFolder m_folder;
    MessageLog m_log;
    WatchingWnd m_window{&m_log, "browser"};
    // Destroyed before m_window, because members are destroyed in reverse order of declaration.
    CFolderWatch m_watch;
};

// One parameterised case: prepare runs before the watch starts (null for none), change runs after
// it, and expected lists the log lines in order.
struct ChangeCase {
    const char* name;
    std::function<void(const fs::path&)> prepare;
    std::function<void(const fs::path&)> change;
    std::vector<std::string> expected;
};

class FolderWatchChangeTest : public FolderWatchTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FolderWatchChangeTest, ReportsEachKindOnceForAQuickRunOfChanges) {
    const ChangeCase& c = GetParam();
    // Changes made here happen before Start, so they stay out of the log.
    if (c.prepare)
        c.prepare(Folder());
    ASSERT_TRUE(m_watch.Start(m_folder.Path(), m_window, kTreeItem));
    c.change(Folder());
    // An empty expected list waits for zero lines and then only the settling time, so any message
    // at all fails the comparison.
    WaitForMessages(c.expected.size());
    EXPECT_EQ(c.expected, m_log);
}

// With kTreeItem formatted in decimal, these are the exact lines WatchingWnd logs for a file
// change (wParam 1) and a folder change (wParam 0).
const std::string kFiles = "browser changed 1 " + std::to_string(kTreeItem);
const std::string kFolders = "browser changed 0 " + std::to_string(kTreeItem);

INSTANTIATE_TEST_SUITE_P(
    Changes, FolderWatchChangeTest,
    ::testing::Values(ChangeCase{"FilesCopiedIn",
                                 nullptr,
                                 [](const fs::path& f) {
                                     // Five files written in a quick run must still yield a single
                                     // kFiles line, since expected holds one entry.
                                     for (int i = 0; i < 5; ++i)
                                         TouchWatchedFile(f / ("Bild " + std::to_string(i) + ".jpg"));
                                 },
                                 {kFiles}},
                      ChangeCase{"FileDeleted",
                                 [](const fs::path& f) { TouchWatchedFile(f / "a.jpg"); },
                                 [](const fs::path& f) { fs::remove(f / "a.jpg"); },
                                 {kFiles}},
                      ChangeCase{"FileRenamed",
                                 [](const fs::path& f) { TouchWatchedFile(f / "a.jpg"); },
                                 [](const fs::path& f) { fs::rename(f / "a.jpg", f / "b.jpg"); },
                                 {kFiles}},
                      ChangeCase{"SubfolderMade",
                                 nullptr,
                                 [](const fs::path& f) { fs::create_directory(f / "Urlaub"); },
                                 {kFolders}},
                      ChangeCase{"SubfolderRemoved",
                                 [](const fs::path& f) { fs::create_directory(f / "Urlaub"); },
                                 [](const fs::path& f) { fs::remove(f / "Urlaub"); },
                                 {kFolders}},
                      ChangeCase{"FolderAndFileTogether",
                                 nullptr,
                                 [](const fs::path& f) {
                                     // A folder and a file made together give two lines, the
                                     // folder line first and the file line second.
                                     fs::create_directory(f / "Urlaub");
                                     TouchWatchedFile(f / "a.jpg");
                                 },
                                 {kFolders, kFiles}},
                      ChangeCase{"ChangeInsideASubfolderIsNotReported",
                                 [](const fs::path& f) { fs::create_directory(f / "Urlaub"); },
                                 [](const fs::path& f) { TouchWatchedFile(f / "Urlaub" / "a.jpg"); },
                                 {}},
                      ChangeCase{
                          "FileWrittenAfterItsCreationIsReportedAgain",
                          [](const fs::path& f) { TouchWatchedFile(f / "a.jpg"); },
                          [](const fs::path& f) { std::ofstream(f / "a.jpg", std::ios::app) << "more"; },
                          {kFiles}}),
    [](const auto& info) { return std::string(info.param.name); });

// Removing the watched folder itself is reported as a folder change, carrying the watch's lParam.
TEST_F(FolderWatchTest, TheWatchedFolderGoingReportsFolders) {
    const fs::path watched = Folder() / "Urlaub";
    fs::create_directory(watched);
    ASSERT_TRUE(m_watch.Start(CString(watched.c_str()), m_window, kTreeItem));
    fs::remove(watched);
    WaitForMessages(1);
    EXPECT_THAT(m_log, ElementsAre(kFolders));
}

TEST_F(FolderWatchTest, StoppedOrMovedWatchesReportNothingOfTheOldFolder) {
    const fs::path first = Folder() / "eins";
    const fs::path second = Folder() / "zwei";
    fs::create_directory(first);
    fs::create_directory(second);
    // Starting the same CFolderWatch a second time moves it: afterwards only the second folder
    // reports, with lParam 2, and the write into the first folder logs nothing.
    ASSERT_TRUE(m_watch.Start(CString(first.c_str()), m_window, 1));
    ASSERT_TRUE(m_watch.Start(CString(second.c_str()), m_window, 2));
    TouchWatchedFile(first / "a.jpg");
    TouchWatchedFile(second / "b.jpg");
    WaitForMessages(1);
    EXPECT_THAT(m_log, ElementsAre("browser changed 1 2"));

    m_log.clear();
    m_watch.Stop();
    EXPECT_FALSE(m_watch.IsWatching());
    TouchWatchedFile(second / "c.jpg");
    // After Stop, waiting for zero lines only pumps for the settling time, so a late message from
    // the stopped watch would still show up.
    WaitForMessages(0);
    EXPECT_THAT(m_log, IsEmpty());
}

TEST_F(FolderWatchTest, AFolderThatCannotBeWatchedIsRefused) {
    // Both a missing path and a path naming a file make Start fail and leave the watch idle.
    EXPECT_FALSE(m_watch.Start(m_folder.Path() + "/fehlt", m_window, kTreeItem));
    EXPECT_FALSE(m_watch.IsWatching());
    TouchWatchedFile(Folder() / "datei.txt");
    EXPECT_FALSE(m_watch.Start(m_folder.Path() + "/datei.txt", m_window, kTreeItem)) << "not a folder";
    EXPECT_FALSE(m_watch.IsWatching());
}

} // namespace
