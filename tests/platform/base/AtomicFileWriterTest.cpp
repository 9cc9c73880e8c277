/*
 * Tests the atomic replacement of files: WriteFileAtomically for one-shot writes,
 * CAtomicFileWriter for writes made step by step and published by Commit, and
 * RemoveStaleReplacements / RemoveStaleReplacementsIn for clearing temporary copies left by
 * writers that were killed. Each test works in its own TempFolder from the fixture. After a write,
 * a failed write or an abandoned write, most tests compare m_folder.Names() with the expected
 * names, so that no temporary copy is left beside the target.
 */
#include "platform/base/AtomicFileWriter.h"

#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Binary mode keeps the bytes exactly as stored, so NUL and control bytes such as "\x05\x06"
// compare exactly.
std::string ReadAll(const CString& path) {
    std::ifstream file(path.GetString(), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void WriteAll(const CString& path, const std::string& content) {
    std::ofstream(path.GetString(), std::ios::binary) << content;
}

// The mask keeps the permission bits, including setuid, setgid and sticky, and drops the file-type
// bits, so a regular file with mode 0640 compares as 0640. The result of stat is not checked; the
// zeroed status makes a failed stat read as 0.
mode_t ModeOf(const CString& path) {
    struct stat status {};
    stat(path, &status);
    return status.st_mode & 07777;
}

class AtomicFileWriterTest : public testing::Test {
protected:
    CString PathOf(const char* name) const { return m_folder.Path() + "/" + name; }

    TempFolder m_folder;
};

// chmod runs after WriteAll, so the starting mode is 0640 whatever the umask is. The writer must
// carry that mode over to the replacement rather than create the file fresh.
TEST_F(AtomicFileWriterTest, ReplacesTheContentAndKeepsThePermissions) {
    const CString path = PathOf("albums.dat");
    WriteAll(path, "<ALBUMS>old</ALBUMS>");
    chmod(path, 0640);

    ASSERT_TRUE(WriteFileAtomically(path, "<ALBUMS/>", 9));
    EXPECT_EQ(ReadAll(path), "<ALBUMS/>");
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(m_folder.Names(), std::vector<CString>{"albums.dat"});
}

TEST_F(AtomicFileWriterTest, CreatesANewFileWithTheUsualPermissions) {
    // Under umask 022 a file created with 0666 gets 0666 & ~022 = 0644. A zero-length write must
    // still create the file.
    const mode_t previous = umask(022);
    const CString path = PathOf("Templ.dat");
    ASSERT_TRUE(WriteFileAtomically(path, "", 0));
    umask(previous);
    EXPECT_EQ(ReadAll(path), "");
    EXPECT_EQ(ModeOf(path), 0644u);
}

TEST_F(AtomicFileWriterTest, ReplacesTheFileBehindASymbolicLink) {
    WriteAll(PathOf("real.dat"), "old");
    // The link target is relative, so it resolves inside the temporary folder. The link must still
    // be a link afterwards, and the new content must land in real.dat.
    std::filesystem::create_symlink("real.dat", PathOf("link.dat").str());
    ASSERT_TRUE(WriteFileAtomically(PathOf("link.dat"), "new", 3));
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("link.dat").str()));
    EXPECT_EQ(ReadAll(PathOf("real.dat")), "new");
}

// A disk that fills up mid-write: the file-size limit makes write() fail as a full disk would.
TEST_F(AtomicFileWriterTest, FailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const CString path = PathOf("album1.zip");
    WriteAll(path, "the old album");

    // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the process.
    // 100000 bytes is far past the 4096-byte limit.
    signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::string big(100000, 'z');
    errno = 0;
    const BOOL written = WriteFileAtomically(path, big.data(), big.size());
    // errno is saved at once, because setrlimit on the next line may change it.
    const int error = errno;
    setrlimit(RLIMIT_FSIZE, &previous);

    EXPECT_FALSE(written);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadAll(path), "the old album");
    EXPECT_EQ(m_folder.Names(), std::vector<CString>{"album1.zip"});
}

TEST_F(AtomicFileWriterTest, ReportsTargetsThatCannotBeReplaced) {
    struct Case {
        const char* name;
        const char* target;
        int error;
    };
    std::filesystem::create_directory(PathOf("Fotos").str());
    // A missing parent folder gives ENOENT. An existing folder, named either plainly or with a
    // trailing slash, gives EISDIR. None of the three may leave a temporary copy, either in the
    // test folder or inside Fotos.
    for (const Case& c : {Case{"MissingFolder", "Neu/album.zip", ENOENT},
                          Case{"TargetIsAFolder", "Fotos", EISDIR}, Case{"NoFileName", "Fotos/", EISDIR}}) {
        errno = 0;
        EXPECT_FALSE(WriteFileAtomically(PathOf(c.target), "x", 1)) << c.name;
        EXPECT_EQ(errno, c.error) << c.name;
    }
    EXPECT_EQ(m_folder.Names(), std::vector<CString>{"Fotos"});
    EXPECT_TRUE(std::filesystem::is_empty(PathOf("Fotos").str()));
}

TEST_F(AtomicFileWriterTest, AbandonedReplacementLeavesTheOldFile) {
    const CString path = PathOf("index.xml");
    WriteAll(path, "old");
    {
        CAtomicFileWriter writer;
        ASSERT_TRUE(writer.Open(path));
        EXPECT_TRUE(writer.Write("half", 4));
        // While writing, the folder holds the target and one temporary copy. Leaving the scope
        // without Commit must remove the copy and leave "old" untouched.
        EXPECT_EQ(m_folder.Names().size(), 2u);
    }
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(m_folder.Names(), std::vector<CString>{"index.xml"});
}

TEST_F(AtomicFileWriterTest, WriterThroughItsDescriptorCommitsOnce) {
    const CString path = PathOf("album2.zip");
    CAtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(path));
    // Raw writes to the descriptor and calls to Write go to the same temporary copy, in order.
    // Once Commit has run, a second Commit and any further Write fail and leave the published file
    // as it was.
    ASSERT_EQ(write(writer.GetDescriptor(), "PK", 2), 2);
    EXPECT_TRUE(writer.Write("\x05\x06", 2));
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(ReadAll(path), "PK\x05\x06");
    EXPECT_FALSE(writer.Commit());
    EXPECT_FALSE(writer.Write("more", 4));
    EXPECT_EQ(ReadAll(path), "PK\x05\x06");
}

// A writer killed halfway leaves its copy; one that is still writing holds a lock on its own. Only the
// first goes, and nothing else that lies beside the file.
TEST_F(AtomicFileWriterTest, RemovesOnlyTheCopiesOfKilledWriters) {
    const CString path = PathOf("album.zip");
    WriteAll(path, "old");
    // A separate process holds the lock, and its exit releases it, as the death of a killed writer
    // would.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CAtomicFileWriter killed;
        _exit(killed.Open(path) && killed.Write("half", 4) ? 0 : 1); // no destructor, as after SIGKILL
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::vector<CString> withStale = m_folder.Names();
    ASSERT_EQ(withStale.size(), 2u);
    // The temporary form is a dot, the target name, a dot, eight lowercase letters or digits, then
    // ".vcpart".
    EXPECT_TRUE(std::regex_match(withStale[0].str(), std::regex(R"(\.album\.zip\.[a-z0-9]{8}\.vcpart)")))
        << withStale[0].str();

    CAtomicFileWriter writing;
    ASSERT_TRUE(writing.Open(path));
    ASSERT_TRUE(writing.Write("new", 3));
    // Each of these differs from the temporary form of album.zip in one way: another target, no
    // leading dot, another suffix, uppercase letters, or seven characters.
    const char* others[] = {".andere.zip.abcdefgh.vcpart", "album.zip.abcdefgh.vcpart", ".album.zip.notizen",
                            ".album.zip.ABCDEFGH.vcpart", ".album.zip.abcdefg.vcpart"};
    for (const char* name : others)
        WriteAll(PathOf(name), "x");
    std::vector<CString> kept = m_folder.Names();
    kept.erase(std::find(kept.begin(), kept.end(), withStale[0]));

    // The copy held by the live writer stays because its lock is held, so that writer's Commit
    // must still succeed.
    RemoveStaleReplacements(path);
    EXPECT_EQ(m_folder.Names(), kept);
    EXPECT_TRUE(writing.Commit());
    EXPECT_EQ(ReadAll(path), "new");
}

// In a whole folder the killed writers' copies of every file go: those of a name's temporary form whose
// lock is free. The copy that a writer holds stays, and so does every other name.
TEST_F(AtomicFileWriterTest, RemovesTheCopiesOfKilledWritersInAFolder) {
    // "..x.zzzzzzzz.vcpart" is the temporary form of a target named ".x", so it counts as stale.
    const char* stale[] = {".albums.dat.abcdefgh.vcpart", ".album0.zip.0a1b2c3d.vcpart",
                           "..x.zzzzzzzz.vcpart"};
    // These lack the random part, break its form, have an empty target name or carry no temporary
    // suffix, so they are kept.
    const char* others[] = {".album0.zip.vcpart",
                            "album0.zip.abcdefgh.vcpart",
                            ".album0.zip.ABCDEFGH.vcpart",
                            ".album0.zip.abcdefg.vcpart",
                            "..abcdefgh.vcpart",
                            ".abcdefgh.vcpart",
                            "albums.dat"};
    for (const char* name : stale)
        WriteAll(PathOf(name), "halb");
    for (const char* name : others)
        WriteAll(PathOf(name), "x");
    CAtomicFileWriter writing;
    ASSERT_TRUE(writing.Open(PathOf("album1.zip")));
    std::vector<CString> kept = m_folder.Names();
    for (const char* name : stale)
        kept.erase(std::find(kept.begin(), kept.end(), CString(name)));

    RemoveStaleReplacementsIn(m_folder.Path());
    EXPECT_EQ(m_folder.Names(), kept);
    // A folder that does not exist is handled without disturbing the writer that is still open.
    RemoveStaleReplacementsIn(m_folder.Path() + "/fehlt");
    EXPECT_TRUE(writing.Commit());
}

} // namespace
