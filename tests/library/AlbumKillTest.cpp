// A process that changes the photo albums is killed at random points, again and again: at the next start
// the kind's folder holds no copy that a killed writer left, and every album archive in it is listed.
#include "library/DSAlbum.h"
#include "tests/library/LibraryFixture.h"
#include "tests/support/ReadyChild.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

constexpr int kKills = 15;
// The kills spread over the first rounds of changes, a round taking some tens of milliseconds.
constexpr int kLatestKillMilliseconds = 300;

class AlbumKillTest : public LibraryFixture {
protected:
    // A child that changes the library; it has read it once it is ready.
    pid_t StartChild() const { return StartReadyChild(VC_ALBUM_CHURN_CHILD, {m_folder.Path().GetString()}); }

    std::vector<CString> FolderNames() const {
        std::vector<CString> names;
        for (const auto& entry : std::filesystem::directory_iterator(PicturesFolder().str()))
            names.emplace_back(entry.path().filename().c_str());
        return names;
    }

    bool IsUserAlbum(const CString& path) const {
        CTypedPtrList<CObList, CDSAlbum*>& albums = Pictures()->GetAlbumList(false);
        for (POSITION pos = albums.GetHeadPosition(); pos != nullptr;) {
            if (albums.GetNext(pos)->GetPath() == path)
                return true;
        }
        return false;
    }

    // The album files of the folder that the user list or albums.dat do not hold, and the copies left
    // behind.
    std::string Unclean() const {
        std::string unclean;
        std::vector<CString> listed;
        ReadAlbumList(PicturesFolder() + "/albums.dat", "zip", listed);
        for (const CString& name : FolderNames()) {
            if (name.Right(7) == ".vcpart")
                unclean += " left " + name.str();
            if (!IsAlbumFileName("/" + name, "zip"))
                continue;
            if (!IsUserAlbum("/" + name))
                unclean += " unlisted " + name.str();
            if (std::find(listed.begin(), listed.end(), "/" + name) == listed.end())
                unclean += " not in albums.dat " + name.str();
        }
        return unclean;
    }
};

TEST_F(AlbumKillTest, TheNextStartFindsTheFolderCleanAndEveryAlbumListed) {
    ASSERT_NE(NewAlbum("Anfang"), nullptr);
    std::mt19937 random(20260512);
    std::uniform_int_distribution<int> killAt(0, kLatestKillMilliseconds);
    for (int round = 0; round < kKills; ++round) {
        const pid_t child = StartChild();
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(killAt(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status))
            << "round " << round << ": the child ended on its own with " << WEXITSTATUS(status);

        m_app.ClearMessages();
        Restart();
        EXPECT_EQ(Unclean(), "") << "round " << round;
        EXPECT_EQ(m_app.Messages().size(), 0u) << "round " << round;
    }
}

} // namespace
