// What the object manager tells the windows that listen: every change of an album's entries or title
// after it is made, every new album once its kind lists it, every album that goes while it and its entries
// still exist, and nothing for a change that did not happen.
#include "library/AlbumListener.h"

#include "library/DSAlbum.h"
#include "tests/library/LibraryFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Notes each announcement with the album's title, whether its kind still lists it and its entries as they
// are during the call, plus what the test's probe reads then.
class RecordingListener final : public IAlbumListener {
public:
    // Each hook only records; the reason it was called is folded into the recorded text, with
    // Going split into "deleted" or "unloaded" by its flag.
    void OnAlbumChanged(CDSAlbum* album) override { Note("changed", album); }
    void OnAlbumGoing(CDSAlbum* album, bool deleted) override {
        Note(deleted ? "deleted" : "unloaded", album);
    }
    void OnAlbumCreated(CDSAlbum* album) override { Note("created", album); }

    // Announcements in the order heard, each as "<what> <title>[ (unlisted)]: <entries>[ /
    // <probe>]", which is the form every expected list is written in.
    std::vector<std::string> m_heard;
    std::function<std::string()> m_probe;
    // Must be set before the first announcement, because Note calls it unchecked; the fixture
    // points it at Titles.
    std::string (*m_titles)(const CDSAlbum*) = nullptr;

private:
    // Runs inside the manager's call, so whether the kind lists the album and which entries it
    // holds are read at that moment: "deleted Sommer (unlisted): Strand|Meer" shows the album
    // already unlisted but its entries not yet gone.
    void Note(const char* what, CDSAlbum* album) {
        CDSObjMgr* manager = GetDSObjMgr();
        CResType* kind = manager->GetResTypeOfAlbum(album);
        // No kind at all counts as unlisted as well.
        const bool listed = kind && kind->HasAlbum(album);
        std::string text = std::string(what) + " " + album->GetTitle().str() + (listed ? "" : " (unlisted)") +
                           ": " + m_titles(album);
        if (m_probe)
            text += " / " + m_probe();
        m_heard.push_back(text);
    }
};

class AlbumListenerTest : public LibraryFixture {
protected:
    // The listener is registered only after the album and its two photos exist, so their
    // announcements are not recorded and each case starts with m_heard empty.
    AlbumListenerTest() {
        m_listener.m_titles = &Titles;
        m_album = NewAlbum("Sommer");
        m_album->AddObjects(NewPhoto("s.jpg", "Strand", 1));
        m_album->AddObjects(NewPhoto("m.jpg", "Meer", 2));
        m_manager->AddAlbumListener(&m_listener);
    }
    // Unregisters before m_listener is destroyed, so the manager keeps no pointer to it; skipped
    // when there is no manager.
    ~AlbumListenerTest() override {
        if (m_manager)
            m_manager->RemoveAlbumListener(&m_listener);
    }

    CDSAlbum* m_album = nullptr;
    RecordingListener m_listener;
};

// Declared ahead because ListenerCase's function takes this class by reference.
class AlbumListenerCases;

struct ListenerCase {
    const char* name;
    std::function<void(AlbumListenerCases&, CDSAlbum*, RecordingListener&)> change;
    std::vector<std::string> heard;
};

// The using lines and Manager() make the fixture's protected members reachable from the case
// lambdas, which lie outside the class.
class AlbumListenerCases : public AlbumListenerTest, public testing::WithParamInterface<ListenerCase> {
public:
    using AlbumListenerTest::NewAlbum;
    using AlbumListenerTest::NewPhoto;
    CDSObjMgr& Manager() { return *m_manager; }
};

// The comparison is exact and in order, so a missing, extra or repeated announcement fails the
// case.
TEST_P(AlbumListenerCases, AreToldOnceTheChangeIsMadeAndBeforeAnythingIsFreed) {
    ASSERT_EQ(m_album->GetObjectCount(), 2);
    GetParam().change(*this, m_album, m_listener);
    EXPECT_EQ(m_listener.m_heard, GetParam().heard);
}

const ListenerCase kListenerCases[] = {
    {"Added",
     [](AlbumListenerCases& test, CDSAlbum* album, RecordingListener&) {
         album->AddObjects(test.NewPhoto("w.jpg", "Welle"));
     },
     {"changed Sommer: Strand|Meer|Welle"}},
    {"RemovedEntryStillReadableWhileTold",
     [](AlbumListenerCases&, CDSAlbum* album, RecordingListener& listener) {
         CDSObj* removed = album->GetHeadObject();
         // The probe runs during the announcement, so reading the removed entry's title then
         // checks that it has not yet been freed.
         listener.m_probe = [removed] { return "removed " + removed->GetTitle().str(); };
         album->RemoveObjects(removed);
     },
     {"changed Sommer: Meer / removed Strand"}},
    {"Sorted",
     [](AlbumListenerCases&, CDSAlbum* album, RecordingListener&) { album->Sort(1, true); },
     {"changed Sommer: Meer|Strand"}},
    {"Moved",
     [](AlbumListenerCases&, CDSAlbum* album, RecordingListener&) {
         // Moving the tail, Meer, to the front gives Meer|Strand, the same order as the ascending
         // title sort above.
         album->MoveObjectToFront(album->GetTailObject());
     },
     {"changed Sommer: Meer|Strand"}},
    {"EntryRenamed",
     [](AlbumListenerCases&, CDSAlbum* album, RecordingListener&) {
         CDSObj* entry = album->GetHeadObject();
         entry->SetTitle("Düne");
         entry->ExchangeXml(FALSE);
         album->SaveObjectInfo(entry);
     },
     {"changed Sommer: Düne|Meer"}},
    {"AlbumRenamed",
     [](AlbumListenerCases& test, CDSAlbum*, RecordingListener&) {
         test.Manager().RenameAlbum(test.Manager().GetResType(kResTypePictures), "Sommer", "Urlaub");
     },
     {"changed Urlaub: Strand|Meer"}},
    {"DeletedWithItsEntriesStillThere",
     [](AlbumListenerCases& test, CDSAlbum* album, RecordingListener&) { test.Manager().DeleteAlbum(album); },
     {"deleted Sommer (unlisted): Strand|Meer"}},
    {"UnloadedWhenSixAreLoaded",
     [](AlbumListenerCases& test, CDSAlbum* album, RecordingListener& listener) {
         // Reloading Sommer first makes it loaded before A to E; with them six albums are loaded
         // and the case expects one unload, Sommer's, with its entries still there.
         album->Unload();
         ASSERT_TRUE(test.Manager().LoadAlbum(album));
         std::vector<CDSAlbum*> others;
         for (const char* title : {"A", "B", "C", "D", "E"})
             others.push_back(test.NewAlbum(title));
         // Drops the five "created" announcements so that only what the reloads cause is compared.
         listener.m_heard.clear();
         for (CDSAlbum* other : others) {
             other->Unload();
             test.Manager().LoadAlbum(other);
         }
     },
     {"unloaded Sommer: Strand|Meer"}},
    {"Created",
     [](AlbumListenerCases& test, CDSAlbum*, RecordingListener&) { test.NewAlbum("Herbst"); },
     {"created Herbst: "}},
    {"Duplicated",
     [](AlbumListenerCases& test, CDSAlbum* album, RecordingListener&) {
         test.Manager().DuplicateAlbumFile(album);
     },
     {"created Sommer: Strand|Meer"}},
    {"RefusedCreationTellsNothing",
     [](AlbumListenerCases& test, CDSAlbum*, RecordingListener&) { test.NewAlbum("SOMMER"); },
     {}},
    {"RefusedDeleteTellsNothing",
     [](AlbumListenerCases& test, CDSAlbum* album, RecordingListener&) {
         // An entry in use makes the delete refused; the mark is cleared afterwards so the entry
         // is not left in use.
         album->GetHeadObject()->SetInUse(true);
         test.Manager().DeleteAlbum(album);
         album->GetHeadObject()->SetInUse(false);
     },
     {}},
    {"MoveThatChangesNothingTellsNothing",
     [](AlbumListenerCases&, CDSAlbum* album, RecordingListener&) {
         // The head is already in front, so nothing changes and nothing may be announced.
         album->MoveObjectToFront(album->GetHeadObject());
     },
     {}},
};

// Each case's name becomes its test name, so the names must be distinct and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Changes, AlbumListenerCases, testing::ValuesIn(kListenerCases),
                         [](const testing::TestParamInfo<ListenerCase>& info) { return info.param.name; });

TEST_F(AlbumListenerTest, AListenerThatLeavesIsToldNoMore) {
    m_manager->RemoveAlbumListener(&m_listener);
    m_album->Sort(1, true);
    EXPECT_TRUE(m_listener.m_heard.empty());
    m_manager->AddAlbumListener(&m_listener);
    // Adding the same listener twice must still give one announcement for the single Sort below.
    m_manager->AddAlbumListener(&m_listener);
    m_album->Sort(1, false);
    EXPECT_EQ(m_listener.m_heard.size(), 1u) << "registered once however often it asks";
}

} // namespace
