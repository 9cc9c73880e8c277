// Albums against a temporary library: the archive, the index, adding, removing, ordering, and failures
// that must leave an album as it was.
#include "image/PictureInfo.h"
#include "library/AlbumArchive.h"
#include "library/DSAlbum.h"
#include "library/PhotoAlbum.h"
#include "platform/base/GlobalMemory.h"
#include "tests/library/LibraryFixture.h"
#include "tests/support/ZipEntryDamage.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

namespace {

class AlbumTest : public LibraryFixture {
protected:
    // The names in the album's archive.
    std::set<std::string> EntryNames(const CDSAlbum* album) {
        // Opens the archive read-only; when it cannot be opened, the empty set comes back, so a
        // missing archive compares like one with no entries at all.
        CZipArchive zip;
        std::set<std::string> names;
        if (!zip.Open(m_manager->GetAlbumPath(album), CZipArchive::zipOpenReadOnly))
            return names;
        // Walks every entry by its index, cast to WORD as GetEntryInfo takes it. The set drops
        // archive order and duplicates, so tests compare only which names exist.
        for (int i = 0; i < zip.GetEntryCount(); ++i) {
            CZipEntryHeader header;
            zip.GetEntryInfo(static_cast<WORD>(i), header);
            names.insert(header.GetFileName().str());
        }
        zip.Close();
        return names;
    }

    // Returns the marker texts "(no archive)" or "(no entry)" instead of failing, so an EXPECT on
    // the result shows which step went wrong.
    std::string EntryText(const CDSAlbum* album, const CString& name) {
        CAlbumArchive archive;
        if (!archive.OpenForReading(m_manager->GetAlbumPath(album)))
            return "(no archive)";
        DWORD size = 0;
        const UniqueGlobal block = archive.Extract(name, size);
        if (!block)
            return "(no entry)";
        // The lock is declared after the block and so is destroyed first: the bytes are unlocked
        // before the block is freed. Exactly size bytes are copied, so the text needs no
        // terminator.
        const CGlobalLock lock(block.get());
        return std::string(reinterpret_cast<const char*>(lock.Bytes()), size);
    }

    // The hrefs of the OBJECT lines in the archive's index.xml, in order, joined by "|".
    std::string IndexHrefs(const CDSAlbum* album) {
        const std::string index = EntryText(album, "index.xml");
        // Compiled once for every call. Only an href written straight after "<OBJECT " matches.
        // For two lines naming a.jpg(0).xml and b.jpg(0).xml the result is
        // "a.jpg(0).xml|b.jpg(0).xml".
        static const std::regex line(R"re(<OBJECT href="([^"]*)")re");
        std::string hrefs;
        for (auto it = std::sregex_iterator(index.begin(), index.end(), line); it != std::sregex_iterator();
             ++it)
            hrefs += (hrefs.empty() ? "" : "|") + (*it)[1].str();
        return hrefs;
    }

    // Puts text in the place of the album's index.xml.
    void ReplaceIndex(const CDSAlbum* album, const std::string& text) {
        // ASSERT_TRUE inside a void helper only returns from the helper, so the calling test goes
        // on after a failed open or replace.
        CAlbumArchive archive;
        ASSERT_TRUE(archive.OpenForUpdate(m_manager->GetAlbumPath(album)));
        // The block holds exactly the text's bytes, with no terminator; Replace gets the same
        // size.
        UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, text.size()));
        // The temporary CGlobalLock lives until the end of the full expression, so the copy
        // happens while the block is locked.
        std::memcpy(CGlobalLock(block.get()).Bytes(), text.data(), text.size());
        ASSERT_TRUE(archive.Replace("index.xml", block.get(), static_cast<DWORD>(text.size())));
        // Commit is what writes the replacement into the archive file; its result is not checked
        // here.
        archive.Commit();
    }

    // The first letter of each entry's thumbnail name and the red byte of its first pixel, which AlbumOf
    // makes the letter of the entry's title: "a=a|b=b" when every entry has its own picture.
    static std::string ThumbnailLetters(const CDSAlbum* album) {
        // An entry without a thumbnail contributes "-", so two entries where only the second has a
        // picture give "a=-|b=b".
        std::string letters;
        for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos != nullptr;) {
            const CDSObj* entry = album->GetObjectList().GetNext(pos);
            const CPictureInfo* thumbnail = entry->GetThumbnail();
            letters +=
                (letters.empty() ? "" : "|") + entry->GetThumbnailName().Left(1).str() + "=" +
                (thumbnail != nullptr ? std::string(1, static_cast<char>(thumbnail->GetBits()[2])) : "-");
        }
        return letters;
    }

    // The album of that title after a restart, loaded.
    CDSAlbum* Reloaded(const CString& title) {
        // Restart drops what the library holds in memory, so the album returned is read back from
        // disk. Callers check for null, which is what comes back when no album has that title.
        Restart();
        CDSAlbum* album = Pictures()->FindAlbumByTitle(title);
        if (album != nullptr) {
            EXPECT_TRUE(m_manager->LoadAlbum(album));
        }
        return album;
    }

    // Moves the entries titled a, b, c and d to the front in that order.
    static void BackToAlphabeticalOrder(CDSAlbum* album) {
        // Moving d, then c, b and a to the front leaves them as a|b|c|d at the head. For example
        // c|b|a|d becomes d|c|b|a, then c|d|b|a, then b|c|d|a, and finally a|b|c|d. Every move
        // also rewrites the stored index.
        for (const char letter : std::string("dcba")) {
            for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos != nullptr;) {
                CDSObj* entry = album->GetObjectList().GetNext(pos);
                if (entry->GetTitle() == CString(letter))
                    album->MoveObjectToFront(entry);
            }
        }
    }

    // An album with photos titled by the letters of titles, files "<letter>.jpg".
    CDSAlbum* AlbumOf(const std::string& titles) {
        // Every album made here is titled "Urlaub", which is why the tests reload that title. The
        // letter is also NewPhoto's third argument, which sets the red byte of the thumbnail (see
        // the shades test), so ThumbnailLetters can read the letter back.
        CDSAlbum* album = NewAlbum("Urlaub");
        for (const char letter : titles) {
            const CString name = CString(letter) + ".jpg";
            EXPECT_TRUE(album->AddObjects(NewPhoto(name, CString(letter), letter)));
        }
        return album;
    }
};

TEST_F(AlbumTest, NewAlbumIsAnArchiveWithAnIndexAndALineInTheList) {
    CDSAlbum* album = NewAlbum("Urlaub");
    ASSERT_NE(album, nullptr);
    // The first album of a fresh library gets the number 0 in its archive name, and a new archive
    // contains nothing but its index.
    EXPECT_EQ(album->GetPath(), "/album0.zip");
    EXPECT_EQ(album->GetProducer(), "DS");
    EXPECT_EQ(EntryNames(album), (std::set<std::string>{"index.xml"}));
    const std::string index = EntryText(album, "index.xml");
    EXPECT_NE(index.find("encoding=\"ISO-8859-2\""), std::string::npos) << index;
    EXPECT_NE(index.find(R"(Producer="DS" Title="Urlaub")"), std::string::npos) << index;

    // With FALSE the property values are stored into the index document, and SaveIndex then writes
    // it; the assertion message says this storing uses lower-case attribute names.
    album->ExchangeProperty(FALSE);
    ASSERT_TRUE(album->SaveIndex());
    EXPECT_NE(EntryText(album, "index.xml").find(R"(producer="DS" title="Urlaub")"), std::string::npos)
        << "storing the properties writes the lower-case names";

    // The title is searched in lower case while the album was made as "Urlaub".
    CDSAlbum* read = Reloaded("urlaub");
    ASSERT_NE(read, nullptr) << "the title is found whatever its case";
    EXPECT_EQ(read->GetTitle(), "Urlaub");
    EXPECT_EQ(read->GetProducer(), "DS");
    EXPECT_EQ(read->GetObjectCount(), 0);
}

TEST_F(AlbumTest, EntriesLoadBackInOrderWithThumbnailsAndDescriptions) {
    CDSAlbum* album = NewAlbum("Urlaub");
    CPhoto* beach = NewPhoto("strand.jpg", "Strand", 10);
    beach->SetDescription("Erster Tag\nam Meer");
    ASSERT_TRUE(album->AddObjects(beach));
    ASSERT_TRUE(album->AddObjects(NewPhoto("berg.jpg", "Berg", 20)));
    ASSERT_TRUE(album->AddObjects(NewPhoto("hafen.jpg", "Hafen", 30)));
    // Every photo gets a "(0)" counter even when no name clashes, plus one entry document and one
    // thumbnail entry.
    EXPECT_EQ(
        EntryNames(album),
        (std::set<std::string>{"index.xml", "strand.jpg(0).xml", "strand.jpg(0).thumb.bmp", "berg.jpg(0).xml",
                               "berg.jpg(0).thumb.bmp", "hafen.jpg(0).xml", "hafen.jpg(0).thumb.bmp"}));

    CDSAlbum* read = Reloaded("Urlaub");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Titles(read), "Strand|Berg|Hafen");
    auto* first = dynamic_cast<CPhoto*>(read->GetHeadObject());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDescription(), "Erster Tag\nam Meer");
    EXPECT_EQ(first->GetHref(), "strand.jpg(0).xml");
    // The photo was given a bare file name, so its path resolves inside the library's pictures
    // folder.
    EXPECT_EQ(m_manager->GetObjectFilePath(first), PicturesFolder() + "/strand.jpg");
    EXPECT_FALSE(first->HasThumbnail()) << "thumbnails load on demand";

    std::vector<CString> reported;
    // The lambda has no captures, so it converts to a plain function pointer; the vector travels
    // as the context pointer, and the names are reported in album order.
    read->LoadThumbnails(
        [](void* context, const CString& text) {
            static_cast<std::vector<CString>*>(context)->push_back(text);
        },
        &reported);
    EXPECT_EQ(reported, (std::vector<CString>{"strand.jpg(0).thumb.bmp", "berg.jpg(0).thumb.bmp",
                                              "hafen.jpg(0).thumb.bmp"}));
    // The shades 10, 20 and 30 are the third arguments given to NewPhoto in adding order.
    int shade = 10;
    for (POSITION pos = read->GetObjectList().GetHeadPosition(); pos != nullptr; shade += 10) {
        const CPictureInfo* thumbnail = read->GetObjectList().GetNext(pos)->GetThumbnail();
        ASSERT_NE(thumbnail, nullptr);
        ASSERT_EQ(thumbnail->GetWidth(), 5);
        EXPECT_EQ(thumbnail->GetBits()[2], shade) << "the red byte of the first pixel tells the photos apart";
    }
}

// Folders copied from old media carry Latin-1 names beside UTF-8 ones. An entry document holds its path in
// 8-bit characters, so both "Müll" folders read back as one text: after a restart each entry still names
// its own file, byte for byte, the relative one in the library's folder too. Twins of one name are told
// apart by the stored CRC; twins of the same bytes stay with the UTF-8 one, which shows the same photo.
TEST_F(AlbumTest, FileNamesThatAreNoUtf8FindTheirFilesAfterARestart) {
    // Each case builds its files in its own folder and its own album, titled by the case name, so
    // albums and files of earlier cases do not clash.
    struct Case {
        const char* name;
        const char* utf8Name;   // the file in "Müll" (UTF-8), its name as its bytes; none when null
        const char* latin1Name; // the file in "M\xFCll" (Latin-1); none when null
        const char* latin1Content;
        const char* found; // the folders of the files found after the restart, in adding order
    };
    const Case cases[] = {
        {"DifferentNames", "apfel.jpg", "orange.jpg", "orange", "utf8|latin1"},
        {"TwinsOfOtherBytes", "obst.jpg", "obst.jpg", "anders", "utf8|latin1"},
        {"TwinsOfTheSameBytes", "obst.jpg", "obst.jpg", "obst.jpg", "utf8|utf8"},
        {"OnlyUtf8", "obst.jpg", nullptr, nullptr, "utf8"},
        {"OnlyLatin1", nullptr, "obst.jpg", "obst.jpg", "latin1"},
    };
    for (const Case& c : cases) {
        const CString folder = m_folder.Path() + "/" + c.name;
        const CString utf8Folder = folder + "/M\xC3\xBCll";
        const CString latin1Folder = folder + "/M\xFCll";
        // A case without that file gets an empty path, and the comparisons below skip empty paths,
        // so an empty path can never count as a match.
        const CString utf8File = c.utf8Name != nullptr ? utf8Folder + "/" + c.utf8Name : CString();
        const CString latin1File = c.latin1Name != nullptr ? latin1Folder + "/" + c.latin1Name : CString();
        std::vector<CString> files;
        std::string titles;
        if (c.utf8Name != nullptr) {
            // The UTF-8 file's content is its own name. In TwinsOfTheSameBytes the Latin-1 file
            // gets the same bytes, while in TwinsOfOtherBytes it gets "anders".
            WriteFile(utf8File, c.utf8Name);
            files.push_back(utf8File);
            // The expected titles are the file names in adding order, followed by the last photo's
            // title.
            titles += std::string(c.utf8Name) + "|";
        }
        if (c.latin1Name != nullptr) {
            WriteFile(latin1File, c.latin1Content);
            files.push_back(latin1File);
            titles += std::string(c.latin1Name) + "|";
        }
        CDSAlbum* album = NewAlbum(c.name);
        ASSERT_NE(album, nullptr) << c.name;
        for (const CString& file : files) {
            auto* photo = new CPhoto;
            ASSERT_TRUE(photo->InitFromFile(file, "", nullptr)) << c.name;
            // The stored CRC is what tells two files of the same name apart after the restart.
            ASSERT_TRUE(m_manager->UpdateObjectCrc(photo)) << c.name;
            // A 5 by 3 filled thumbnail gives each entry a thumbnail to store.
            photo->SetThumbnail(CPictureInfo::CreateFilled(CSize(5, 3), RGB(1, 2, 3), 24));
            ASSERT_TRUE(album->AddObjects(photo)) << c.name;
        }
        // The last photo has a bare name, so it stands for a path relative to the pictures folder,
        // reported as "relative".
        ASSERT_TRUE(album->AddObjects(NewPhoto("B\xE4r.jpg", "Bär"))) << c.name;

        CDSAlbum* read = Reloaded(c.name);
        ASSERT_NE(read, nullptr) << c.name;
        std::string found;
        for (POSITION pos = read->GetObjectList().GetHeadPosition(); pos != nullptr;) {
            const CString path = m_manager->GetObjectFilePath(read->GetObjectList().GetNext(pos));
            found += found.empty() ? "" : "|";
            // A path matching neither file is appended as it is, so a failing case shows the path
            // that was actually found.
            if (!utf8File.IsEmpty() && path == utf8File)
                found += "utf8";
            else if (!latin1File.IsEmpty() && path == latin1File)
                found += "latin1";
            else
                found += path == PicturesFolder() + "/B\xE4r.jpg" ? "relative" : path.str();
        }
        // For TwinsOfTheSameBytes this expects "utf8|utf8|relative": both entries lead to the
        // UTF-8 file.
        EXPECT_EQ(found, std::string(c.found) + "|relative") << c.name;
        EXPECT_EQ(Titles(read), titles + "Bär") << c.name;
    }
}

// The index's order is the album's, whatever order the entries were added in and however the index is laid
// out; each entry gets its own thumbnail, and a removal takes out the OBJECT of its own entry.
TEST_F(AlbumTest, TheIndexOrderIsTheAlbumOrder) {
    struct Case {
        const char* name;
        const char* objects;
        std::string order;
    };
    // Each case lists the OBJECT lines put into the index and the titles expected after a reload.
    // An index without OBJECT lines loads no entries, even though their documents stay in the
    // archive.
    const Case cases[] = {
        {"Reversed",
         R"(<OBJECT href="d.jpg(0).xml"/><OBJECT href="c.jpg(0).xml"/><OBJECT href="b.jpg(0).xml"/>)"
         R"(<OBJECT href="a.jpg(0).xml"/>)",
         "d|c|b|a"},
        {"LaidOutWithTextAndComments",
         "\n  <OBJECT href=\"b.jpg(0).xml\"/>\n  <!-- zweites -->\n  <OBJECT href=\"a.jpg(0).xml\"/>\n  "
         "<?merk x?><OBJECT href=\"d.jpg(0).xml\"/>\n  <OBJECT href=\"c.jpg(0).xml\"/>\n",
         "b|a|d|c"},
        {"Empty", "", ""},
        {"TextOnly", "\n  \n", ""},
    };
    for (const Case& c : cases) {
        // Each case makes a fresh "Urlaub" album, then stores the case name as the index's title,
        // so Reloaded(c.name) finds this case's album and not an earlier one.
        CDSAlbum* album = AlbumOf("abcd");
        ReplaceIndex(album, std::string("<?xml version=\"1.0\"?><ALBUM><PROPERTY title=\"") + c.name +
                                "\"/><OBJECTS>" + c.objects + "</OBJECTS></ALBUM>");
        album = Reloaded(c.name);
        ASSERT_NE(album, nullptr) << c.name;
        EXPECT_EQ(Titles(album), c.order) << c.name;
        album->LoadThumbnails();
        std::string letters;
        // Builds the expected thumbnails from the order, for example "d|c|b|a" becomes
        // "d=d|c=c|b=b|a=a".
        for (const char letter : c.order) {
            if (letter != '|')
                letters += (letters.empty() ? "" : "|") + std::string{letter, '=', letter};
        }
        EXPECT_EQ(ThumbnailLetters(album), letters) << c.name;
        // Empty and TextOnly load no entries, so they have nothing to remove.
        if (album->GetObjectCount() < 2)
            continue;
        const CString removed = album->GetObjectAt(1)->GetTitle();
        ASSERT_TRUE(album->RemoveObjects(album->GetObjectAt(1))) << c.name;
        std::string rest = c.order;
        // With two or more entries the second title is followed by "|". For "b|a|d|c", removing a
        // erases "a|" and leaves "b|d|c".
        rest.erase(rest.find(removed.str() + "|"), 2);
        EXPECT_EQ(Titles(Reloaded(c.name)), rest) << c.name;
    }
}

TEST_F(AlbumTest, EntriesRemovedAndAddedAgainLoadInTheirNewPlaces) {
    CDSAlbum* album = AlbumOf("abcd");
    // Each removed entry is added again at the end: abcd becomes a|c|d|b, then c|d|b|a, then
    // c|b|a|d.
    for (const char letter : std::string("bad")) {
        CDSObj* entry = nullptr;
        for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos != nullptr && entry == nullptr;) {
            CDSObj* candidate = album->GetObjectList().GetNext(pos);
            if (candidate->GetTitle() == CString(letter))
                entry = candidate;
        }
        ASSERT_TRUE(album->RemoveObjects(entry)) << letter;
        const CString name = CString(letter) + ".jpg";
        ASSERT_TRUE(album->AddObjects(NewPhoto(name, CString(letter), letter))) << letter;
    }
    EXPECT_EQ(Titles(album), "c|b|a|d");
    album = Reloaded("Urlaub");
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(Titles(album), "c|b|a|d");
    album->LoadThumbnails();
    EXPECT_EQ(ThumbnailLetters(album), "c=c|b=b|a=a|d=d");
    // Nine entries means the index plus a document and a thumbnail for each of the four entries.
    EXPECT_EQ(EntryNames(album).size(), 9u) << "the index and two files an entry, none left behind";
}

TEST_F(AlbumTest, SameFileNameGetsNumberedNames) {
    CDSAlbum* album = NewAlbum("Urlaub");
    CPhoto* first = NewPhoto("a.jpg", "Eins");
    // The first photo keeps the names it was given, because nothing clashes with them yet.
    first->SetHref("a.jpg.xml");
    first->SetThumbnailName("a.jpg.thumb.bmp");
    CPhoto* second = NewPhoto("a.jpg", "Zwei");
    second->SetHref("A.JPG.xml");
    second->SetThumbnailName("a.jpg.thumb.bmp");
    ASSERT_TRUE(album->AddObjects(first));
    ASSERT_TRUE(album->AddObjects(second));
    // "A.JPG.xml" clashes with "a.jpg.xml" when case is ignored, so the second photo gets the
    // numbered lower-case name.
    EXPECT_EQ(second->GetHref(), "a.jpg(0).xml") << "names clash ignoring case; the counter starts at 0";
    EXPECT_EQ(second->GetThumbnailName(), "a.jpg(0).thumb.bmp");
    // This photo has no thumbnail name set; the expectation below shows one is made with the same
    // counter as its href.
    CPhoto* third = NewPhoto("a.jpg", "Drei");
    third->SetHref("a.jpg.xml");
    ASSERT_TRUE(album->AddObjects(third));
    EXPECT_EQ(third->GetHref(), "a.jpg(1).xml");
    EXPECT_EQ(third->GetThumbnailName(), "a.jpg(1).thumb.bmp") << "an empty thumbnail name is made too";
    // A second add of an object already in the album returns false.
    EXPECT_FALSE(album->AddObjects(third)) << "an entry of the album is not added twice";
    EXPECT_EQ(Titles(Reloaded("Urlaub")), "Eins|Zwei|Drei");
}

TEST_F(AlbumTest, RemovedEntryLeavesArchiveAndIndex) {
    CDSAlbum* album = AlbumOf("abc");
    ASSERT_TRUE(album->RemoveObjects(album->GetObjectAt(1)));
    EXPECT_EQ(Titles(album), "a|c");
    EXPECT_EQ(EntryNames(album), (std::set<std::string>{"index.xml", "a.jpg(0).xml", "a.jpg(0).thumb.bmp",
                                                        "c.jpg(0).xml", "c.jpg(0).thumb.bmp"}));
    CPhoto stranger;
    // An object that is not in the album is refused.
    EXPECT_FALSE(album->RemoveObjects(&stranger));
    EXPECT_EQ(Titles(Reloaded("Urlaub")), "a|c");
    // No messages after the reload: the index names no entry that is missing from the archive.
    EXPECT_TRUE(m_app.Messages().empty()) << "no OBJECT names a missing entry";
}

TEST_F(AlbumTest, MovesChangeTheStoredOrder) {
    struct Case {
        const char* name;
        // Each case calls one of the album's move methods through this member pointer.
        bool (CDSAlbum::*move)(CDSObj*);
        int index;
        bool moved;
        std::string order;
    };
    const Case cases[] = {
        {"FrontOfLast", &CDSAlbum::MoveObjectToFront, 3, true, "d|a|b|c"},
        {"FrontOfFirst", &CDSAlbum::MoveObjectToFront, 0, false, "a|b|c|d"},
        {"UpOfSecond", &CDSAlbum::MoveObjectUp, 1, true, "b|a|c|d"},
        {"UpOfFirst", &CDSAlbum::MoveObjectUp, 0, false, "a|b|c|d"},
        {"DownOfThird", &CDSAlbum::MoveObjectDown, 2, true, "a|b|d|c"},
        {"DownOfLast", &CDSAlbum::MoveObjectDown, 3, false, "a|b|c|d"},
        {"BackOfFirst", &CDSAlbum::MoveObjectToBack, 0, true, "b|c|d|a"},
        {"BackOfLast", &CDSAlbum::MoveObjectToBack, 3, false, "a|b|c|d"},
    };
    // A single album serves every case. After each case it is reloaded and then put back into
    // alphabetical order, and those moves are stored too.
    CDSAlbum* album = AlbumOf("abcd");
    const CString path = m_manager->GetAlbumPath(album);
    for (const Case& c : cases) {
        // The archive bytes from before the move, used to show that a refused move writes nothing.
        const std::string before = ReadFile(path);
        EXPECT_EQ((album->*c.move)(album->GetObjectAt(c.index)), c.moved) << c.name;
        EXPECT_EQ(Titles(album), c.order) << c.name;
        if (!c.moved) {
            EXPECT_EQ(ReadFile(path), before) << c.name << ": nothing written";
        }
        EXPECT_EQ(Titles(Reloaded("Urlaub")), c.order) << c.name;
        // The album is fetched again after the restart inside Reloaded, so the test works on what
        // the library holds now.
        album = Pictures()->FindAlbumByTitle("Urlaub");
        BackToAlphabeticalOrder(album); // for the next case
        ASSERT_EQ(Titles(album), "a|b|c|d");
    }
}

TEST_F(AlbumTest, SortByTitleIgnoresCaseAndEveryKeyRewritesTheIndex) {
    CDSAlbum* album = NewAlbum("Urlaub");
    for (const char* title : {"b", "C", "a", "D"})
        ASSERT_TRUE(album->AddObjects(NewPhoto(CString(title) + ".jpg", title)));
    // Key 1 sorts by title, ignoring case, so "b", "C", "a", "D" become a|b|C|D.
    album->Sort(1, true);
    EXPECT_EQ(Titles(album), "a|b|C|D");
    EXPECT_EQ(Titles(Reloaded("Urlaub")), "a|b|C|D");
    album = Pictures()->FindAlbumByTitle("Urlaub");
    album->Sort(1, false);
    EXPECT_EQ(Titles(album), "D|C|b|a");

    const CString path = m_manager->GetAlbumPath(album);
    // Moving the file's time an hour back makes the write done by the next Sort show up, however
    // coarse the file system's clock is.
    std::filesystem::last_write_time(path.str(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const auto earlier = std::filesystem::last_write_time(path.str());
    // Key 0 leaves the order as it is, yet the archive's time must still move forward.
    album->Sort(0, true);
    EXPECT_EQ(Titles(album), "D|C|b|a") << "key 0 keeps the order";
    EXPECT_GT(std::filesystem::last_write_time(path.str()), earlier) << "and still saves the index";
}

// Photos a.JPG (30 bytes, oldest), b.png (10 bytes, newest), c.bmp (file missing), d.jpg (20 bytes).
TEST_F(AlbumTest, PhotoAlbumsSortByTheirFiles) {
    struct Case {
        const char* name;
        int key;
        bool ascending;
        std::string order;
    };
    // Traces: extension gives .bmp before .jpg/.JPG before .png, with a and d keeping their order.
    // By size, c keeps its place at the third position, so 10, 20, c, 30 gives b|d|c|a. By time,
    // oldest first, gives a (3h), d (2h), c, b (1h). By description, d's empty text comes first.
    const Case cases[] = {
        {"ExtensionIgnoringCase", 2, true, "c|a|d|b"},
        {"SizeMissingFileStays", 3, true, "b|d|c|a"},
        {"SizeDescending", 3, false, "a|d|c|b"},
        {"TimeMissingFileStays", 4, true, "a|d|c|b"},
        {"Description", 5, true, "d|a|c|b"},
        {"DescriptionDescending", 5, false, "b|c|a|d"},
        {"UnknownKey", 6, true, "a|b|c|d"},
    };
    CDSAlbum* album = NewAlbum("Urlaub");
    const auto now = std::filesystem::file_time_type::clock::now();
    struct File {
        const char* title;
        const char* name;
        int size;
        int hoursAgo;
        const char* description;
    };
    for (const File& file : {File{"a", "a.JPG", 30, 3, "Berg"}, File{"b", "b.png", 10, 1, "hafen"},
                             File{"c", "c.bmp", 0, 0, "Bucht"}, File{"d", "d.jpg", 20, 2, ""}}) {
        CPhoto* photo = NewPhoto(file.name, file.title);
        photo->SetDescription(file.description);
        const CString path = PicturesFolder() + "/" + file.name;
        // Each file holds size bytes of 'x', and its time is set to that many hours before now.
        WriteFile(path, std::string(static_cast<size_t>(file.size), 'x'));
        std::filesystem::last_write_time(path.str(), now - std::chrono::hours(file.hoursAgo));
        ASSERT_TRUE(album->AddObjects(photo));
    }
    // c's file is deleted only after c was added, so the album keeps an entry whose file is
    // missing.
    std::filesystem::remove((PicturesFolder() + "/c.bmp").str());
    for (const Case& c : cases) {
        album->Sort(c.key, c.ascending);
        EXPECT_EQ(Titles(album), c.order) << c.name;
        EXPECT_EQ(Titles(Reloaded("Urlaub")), c.order) << c.name << ": stored";
        album = Pictures()->FindAlbumByTitle("Urlaub");
        // Sort itself stores the order, so the album is put back to a|b|c|d before the next key is
        // tried.
        BackToAlphabeticalOrder(album);
        ASSERT_EQ(Titles(album), "a|b|c|d");
    }
}

// The thumbnail of the second of ten entries is damaged in the archive: that entry shows no picture, and
// the entries after it still get theirs.
// The thumbnails of the second and fourth of ten entries are damaged in the archive: those entries show no
// picture, the entries after them still get theirs, and the reason is told once per load of the album.
TEST_F(AlbumTest, ADamagedThumbnailSpoilsOnlyItsOwnEntry) {
    CDSAlbum* album = AlbumOf("abcdefghij");
    const CString path = m_manager->GetAlbumPath(album);
    // The second entry's thumbnail is damaged with SpoilZipEntry, the fourth's with
    // SpoilZipEntryCrc, so both kinds of damage are covered.
    ASSERT_TRUE(SpoilZipEntry(path, album->GetObjectAt(1)->GetThumbnailName()));
    ASSERT_TRUE(SpoilZipEntryCrc(path, album->GetObjectAt(3)->GetThumbnailName()));
    // With this text for string 7261, the message is its two fields joined by "|"; the checks
    // below expect the archive path as the first field.
    m_app.SetString(7261, "%s|%s");
    album = Reloaded("Urlaub");
    ASSERT_NE(album, nullptr);
    // Messages from loading the album are cleared, so only those from loading thumbnails are
    // counted.
    m_app.ClearMessages();
    album->LoadThumbnails();
    // The second LoadThumbnails on the same load must not add a message; exactly one is expected.
    album->LoadThumbnails();
    std::string pictures;
    for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos != nullptr;)
        pictures += album->GetObjectList().GetNext(pos)->HasThumbnail() ? '1' : '0';
    // Zeros at the second and fourth places only: the entries after each damaged one still got
    // their pictures.
    EXPECT_EQ(pictures, "1010111111");
    ASSERT_EQ(m_app.Messages().size(), 1u);
    const std::string shown = m_app.Messages()[0].text.str();
    EXPECT_EQ(shown.rfind(path.str() + "|", 0), 0u) << shown;
    EXPECT_NE(shown.find("beschädigt"), std::string::npos) << "the first entry's reason: " << shown;

    // Unload followed by LoadAlbum counts as a new load, so the next LoadThumbnails reports the
    // damage again.
    album->Unload();
    ASSERT_TRUE(m_manager->LoadAlbum(album));
    album->LoadThumbnails();
    EXPECT_EQ(m_app.Messages().size(), 2u) << "a new load tells it again";
}

// Each way an entry's description can be spoilt: the album loads the other entries, once however often it
// is chosen, says once which entry it left out and why, and a sort keeps the line of the one left out.
TEST_F(AlbumTest, AnEntryThatCannotBeReadIsLeftOutAndKeptInTheIndex) {
    struct Case {
        const char* name;
        std::function<bool(const CString& archive, const CString& href)> damage;
        const char* reason; // in the message after the album and the href; "" for message 65509
    };
    const std::vector<Case> cases = {
        {"BadCrc", SpoilZipEntryCrc, "hat eine falsche Prüfsumme"},
        {"Encrypted", MarkZipEntryEncrypted, "ist verschlüsselt"},
        {"Missing",
         [](const CString& path, const CString& href) {
             CAlbumArchive archive;
             if (!archive.OpenForUpdate(path))
                 return false;
             // Removes the middle entry's document while its OBJECT line stays in the index.
             archive.Delete({href});
             archive.Commit();
             return true;
         },
         ""},
        {"UnreadableXml",
         [](const CString& path, const CString& href) {
             CAlbumArchive archive;
             // The text is cut off inside a tag, so it cannot be parsed as XML.
             const std::string text = "<OBJECT><PROPERTIES";
             UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, text.size()));
             std::memcpy(CGlobalLock(block.get()).Bytes(), text.data(), text.size());
             if (!archive.OpenForUpdate(path) ||
                 !archive.Replace(href, block.get(), static_cast<DWORD>(text.size())))
                 return false;
             archive.Commit();
             return true;
         },
         ""},
    };
    // With this text for string 7260, the message reads archive path, href and reason joined by
    // "|".
    m_app.SetString(7260, "%s|%s|%s");
    for (const Case& c : cases) {
        // Each case uses a fresh "Urlaub" album, and the album is deleted at the end of the case,
        // so the next FindAlbumByTitle finds that case's album.
        CDSAlbum* album = AlbumOf("abc");
        const CString archivePath = m_manager->GetAlbumPath(album);
        const CString href = album->GetObjectAt(1)->GetHref();
        // Taken before the damage; it is only shown in the failure message of the index check.
        const std::string allLines = IndexHrefs(album);
        ASSERT_TRUE(c.damage(archivePath, href)) << c.name;

        // The load is done by hand below instead of through Reloaded, so that both looks happen
        // after the same restart.
        Restart();
        m_app.ClearMessages();
        album = Pictures()->FindAlbumByTitle("Urlaub");
        ASSERT_NE(album, nullptr) << c.name;
        // Chosen twice in the category panel.
        for (int look = 0; look < 2; ++look) {
            // The album is loaded only when its index is not open, so the second look reuses the
            // first load.
            if (!album->IsIndexOpen())
                EXPECT_TRUE(m_manager->LoadAlbum(album)) << c.name;
            album->LoadThumbnails();
        }
        EXPECT_EQ(Titles(album), "a|c") << c.name;
        // An unparsable description also gets the XML layer's own parse report; one message names the album.
        std::vector<std::string> naming;
        // Keeps only the messages naming this album's archive; other reports, like the XML
        // parser's own, are not counted.
        for (const FakeAppServices::ShownMessage& message : m_app.Messages()) {
            if (message.text.Find(archivePath) >= 0)
                naming.push_back(message.text.str());
        }
        ASSERT_EQ(naming.size(), 1u) << c.name;
        const std::string& shown = naming[0];
        const std::string named = (archivePath + "|" + href).str();
        // An empty reason selects the two-field message, which must equal "path|href" exactly; the
        // other cases only need that prefix plus the reason.
        if (*c.reason == '\0') {
            EXPECT_EQ(shown, named) << c.name << ": message 65509";
        } else {
            EXPECT_EQ(shown.rfind(named + "|", 0), 0u) << c.name << ": " << shown;
            EXPECT_NE(shown.find(c.reason), std::string::npos) << c.name << ": " << shown;
        }

        // Sorting titles descending gives c|a; in the stored index the left-out line stays right
        // after a's line, the entry that came before it.
        album->Sort(1, false);
        EXPECT_EQ(Titles(album), "c|a") << c.name;
        const CString lineA = album->GetObjectAt(1)->GetHref();
        const CString lineC = album->GetObjectAt(0)->GetHref();
        EXPECT_EQ(IndexHrefs(album), (lineC + "|" + lineA + "|" + href).str())
            << c.name << ": the line left out follows the entry that preceded it (" << allLines << ")";
        EXPECT_EQ(Titles(Reloaded("Urlaub")), "c|a") << c.name;
        // The album is deleted so the next case's "Urlaub" is the only one left.
        ASSERT_TRUE(m_manager->DeleteAlbum(Pictures()->FindAlbumByTitle("Urlaub"))) << c.name;
    }
}

// Lines left out at the head and in the middle keep their places through moves and a removal.
TEST_F(AlbumTest, LinesOfEntriesLeftOutFollowTheirPredecessors) {
    CDSAlbum* album = AlbumOf("abcd");
    const CString path = m_manager->GetAlbumPath(album);
    std::vector<CString> hrefs;
    for (int i = 0; i < 4; ++i)
        hrefs.push_back(album->GetObjectAt(i)->GetHref());
    // The first and third entries are spoilt, so after the reload only b and d load; a's line sits
    // at the head with nothing before it, and c's line comes after b's.
    ASSERT_TRUE(SpoilZipEntryCrc(path, hrefs[0]));
    ASSERT_TRUE(SpoilZipEntryCrc(path, hrefs[2]));
    album = Reloaded("Urlaub");
    ASSERT_EQ(Titles(album), "b|d");
    // Maps entry numbers 0 to 3 to their original hrefs, joined by "|".
    const auto lines = [&](std::initializer_list<int> order) {
        std::string joined;
        for (const int i : order)
            joined += (joined.empty() ? "" : "|") + hrefs[static_cast<std::size_t>(i)].str();
        return joined;
    };

    // Moving d to the front puts its line before b's. a's line, which has no predecessor, stays
    // first, and c's line goes along with b: 0,3,1,2.
    ASSERT_TRUE(album->MoveObjectToFront(album->GetTailObject()));
    EXPECT_EQ(IndexHrefs(album), lines({0, 3, 1, 2}));
    ASSERT_TRUE(album->MoveObjectUp(album->GetTailObject()));
    EXPECT_EQ(IndexHrefs(album), lines({0, 1, 2, 3}));
    ASSERT_TRUE(album->MoveObjectDown(album->GetHeadObject()));
    EXPECT_EQ(IndexHrefs(album), lines({0, 3, 1, 2}));
    ASSERT_TRUE(album->MoveObjectToBack(album->GetHeadObject()));
    EXPECT_EQ(IndexHrefs(album), lines({0, 1, 2, 3}));
    // Removing b takes its line out, and c's line, which followed b, moves up to follow whatever
    // came before b; the sort of the lone d then stores 0,2,3.
    ASSERT_TRUE(album->RemoveObjects(album->GetHeadObject()));
    album->Sort(1, true);
    EXPECT_EQ(IndexHrefs(album), lines({0, 2, 3})) << "the line after a removed entry moves up with it";

    // A new photo of the first one's file does not take the name of its line.
    ASSERT_TRUE(album->AddObjects(NewPhoto("a.jpg", "e")));
    // "a.jpg(0).xml" is still named by a's left-out line, so the new photo of the same file gets
    // the counter 1.
    EXPECT_EQ(album->GetTailObject()->GetHref(), "a.jpg(1).xml");
    EXPECT_EQ(IndexHrefs(album), lines({0, 2, 3}) + "|a.jpg(1).xml");
    EXPECT_EQ(Titles(Reloaded("Urlaub")), "d|e");
}

TEST_F(AlbumTest, SavedInfoReplacesTheEntryDocument) {
    CDSAlbum* album = AlbumOf("ab");
    auto* photo = dynamic_cast<CPhoto*>(album->GetTailObject());
    photo->SetTitle("Neuer Titel");
    photo->SetDescription("zwei  Blanks");
    // FALSE stores the new title and description into the entry document, which SaveObjectInfo
    // then writes to the archive.
    photo->ExchangeXml(FALSE);
    ASSERT_TRUE(album->SaveObjectInfo(photo));
    CDSAlbum* read = Reloaded("Urlaub");
    EXPECT_EQ(Titles(read), "a|Neuer Titel");
    EXPECT_EQ(dynamic_cast<CPhoto*>(read->GetTailObject())->GetDescription(), "zwei  Blanks");

    const CString path = m_manager->GetAlbumPath(read);
    const std::string stored = ReadFile(path);
    // An href that no OBJECT line names makes SaveObjectInfo refuse, and the archive's bytes stay
    // the same.
    CPhoto stranger;
    stranger.SetHref("fremd.xml");
    EXPECT_FALSE(read->SaveObjectInfo(&stranger)) << "no OBJECT names it: not stored";
    EXPECT_EQ(ReadFile(path), stored) << "nothing written";
}

// An entry of the list whose href no line of the index names cannot be told apart from the entries of
// other names in the archive: neither its information nor its removal is stored, and nothing is written.
TEST_F(AlbumTest, AnEntryWithoutItsIndexLineIsNeitherSavedNorRemoved) {
    CDSAlbum* album = AlbumOf("ab");
    const CString path = m_manager->GetAlbumPath(album);
    const std::string stored = ReadFile(path);
    CDSObj* entry = album->GetTailObject();
    // The href is changed in memory only, so no line of the index names this entry any more.
    entry->SetHref("fremd.xml");
    entry->SetTitle("Neuer Titel");
    entry->ExchangeXml(FALSE);
    EXPECT_FALSE(album->SaveObjectInfo(entry));
    // The removal fails as well, leaving the entry in the list.
    EXPECT_FALSE(album->RemoveObjects(entry));
    EXPECT_EQ(album->GetObjectCount(), 2) << "the entry stays";
    EXPECT_EQ(ReadFile(path), stored) << "nothing written";
    EXPECT_EQ(Titles(Reloaded("Urlaub")), "a|b");
}

TEST_F(AlbumTest, FailedChangesLeaveTheAlbumAsItWas) {
    CDSAlbum* album = AlbumOf("ab");
    const CString path = m_manager->GetAlbumPath(album);
    const std::string intact = ReadFile(path);
    // A damaged archive makes every change fail when it opens.
    WriteFile(path, "PK\x03\x04 this is no longer an album");

    CPhoto* extra = NewPhoto("c.jpg", "c");
    EXPECT_FALSE(album->AddObjects(extra));
    // The add failed, so the photo was not taken into the album and the test deletes it itself.
    delete extra;
    EXPECT_FALSE(album->RemoveObjects(album->GetHeadObject()));
    // The failed move is undone in memory as well, which is why the order stays a|b.
    EXPECT_FALSE(album->MoveObjectToFront(album->GetTailObject()));
    EXPECT_EQ(Titles(album), "a|b") << "memory keeps the order the archive has";
    EXPECT_FALSE(album->SaveIndex());

    // Putting the intact bytes back lets SaveIndex succeed, which shows that the index in memory
    // was not changed by the failures.
    WriteFile(path, intact);
    ASSERT_TRUE(album->SaveIndex()) << "the index in memory is the one before the failures";
    EXPECT_EQ(Titles(Reloaded("Urlaub")), "a|b");
    // The reorder put back is told (the file error); neither an OBJECT without entry nor a lost one.
    EXPECT_EQ(m_app.MessageIds(), std::vector<UINT>{155});
}

TEST_F(AlbumTest, UniqueTitlesAndNeighbours) {
    CDSAlbum* album = AlbumOf("ab");
    album->GetTailObject()->SetTitle("a (2)");
    CString out;
    // A title no entry has comes back unchanged.
    album->MakeUniqueObjectName(out, "neu");
    EXPECT_EQ(out, "neu");
    // "a" and "a (2)" are both taken, so the first free number is 3.
    album->MakeUniqueObjectName(out, "a");
    EXPECT_EQ(out, "a (3)");
    album->MakeUniqueObjectName(out, "");
    EXPECT_EQ(out, " (2)") << "an empty title is never free";

    CDSObj* first = album->GetHeadObject();
    CDSObj* last = album->GetTailObject();
    CPhoto stranger;
    // Indexes below zero or at the count and beyond give null.
    EXPECT_EQ(album->GetObjectAt(-1), nullptr);
    EXPECT_EQ(album->GetObjectAt(2), nullptr);
    EXPECT_EQ(album->GetObjectAt(1), last);
    EXPECT_EQ(album->GetObjectIndex(&stranger), -1);
    EXPECT_EQ(album->GetObjectAfter(first), last);
    EXPECT_EQ(album->GetObjectAfter(last), nullptr);
    EXPECT_EQ(album->GetObjectBefore(first), nullptr);
    EXPECT_EQ(album->CompareObjectOrder(first, last), -1);
    EXPECT_EQ(album->CompareObjectOrder(last, first), 1);
    // An object that is not in the album compares as coming after any entry, and as equal to
    // itself.
    EXPECT_EQ(album->CompareObjectOrder(&stranger, first), 1);
    EXPECT_EQ(album->CompareObjectOrder(&stranger, &stranger), 0);
}

TEST_F(AlbumTest, PropertiesWithoutObjectsKeepTheCount) {
    CDSAlbum* album = NewAlbum("Leer");
    ReplaceIndex(album, R"(<?xml version="1.0"?><ALBUM><PROPERTY title="Nur Titel"/></ALBUM>)");

    // A separate CPhotoAlbum pointed at the same archive reads only the index's properties; it is
    // not registered in the library.
    CPhotoAlbum probe;
    probe.SetPath(album->GetPath());
    probe.SetProducer("alt");
    // The index has no OBJECTS element, so LoadProperties leaves the count it was given, 42,
    // untouched.
    int count = 42;
    ASSERT_TRUE(probe.LoadProperties(count));
    EXPECT_EQ(count, 42);
    EXPECT_EQ(probe.GetTitle(), "Nur Titel");
    // The producer set beforehand is overwritten with empty text, because the index's PROPERTY has
    // no producer attribute.
    EXPECT_EQ(probe.GetProducer(), "") << "missing attributes read as empty";
    EXPECT_FALSE(probe.IsIndexOpen()) << "reading the properties leaves the index alone";
}

} // namespace
