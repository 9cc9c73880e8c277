// Photos whose file names are Latin-1 bytes (a copy from old media: "b\xE4r.bmp") added to an album the way
// the album dialog and the resource manager add them, with a new start of the library between the steps:
// each photo keeps its own picture, title and place, each shows once, and every other entry of the archive
// keeps its bytes.
#include "image/ExtMgr.h"
#include "image/PictureInfo.h"
#include "library/DSAlbum.h"
#include "library/zip/ZipArchive.h"
#include "tests/library/LibraryFixture.h"
#include "tests/support/ZipEntryDamage.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// A photo file: where it lies under the test's folder, the side of its square picture, which tells the
// pictures apart, and the title it is given when added.
struct PhotoFile {
    const char* path;
    int side;
    const char* title;
};

const PhotoFile kOther{"Fotos/anderes.bmp", 2, "Anderes"};
const PhotoFile kLatin1{"Fotos/b\xE4r.bmp", 3, "Neues Foto"};
const PhotoFile kLatin1Elsewhere{"Alt2/b\xE4r.bmp", 4, "Neues Foto"};
const PhotoFile kUtf8Twin{"Fotos/b\xC3\xA4r.bmp", 5, "Bär"};
const PhotoFile kAnton{"Fotos/anton.bmp", 6, "Affe"};

enum class ThenTheUser { Nothing, Title, Remove, SortByTitle, MoveToFront };

struct NameRow {
    const char* name;
    // Added in the first session, after which the library starts again.
    std::vector<PhotoFile> first;
    // The index in first of the entry whose description is then spoilt, so that it is left out; -1 for none.
    int leftOut;
    // Added in the second session, then what the user does there with the first of them.
    std::vector<PhotoFile> second;
    ThenTheUser then;
    // After one more start: the album's photos in order, each as "<picture side>=<title>".
    const char* shown;
};

class AlbumEightBitNamesTest : public LibraryFixture {
protected:
    AlbumEightBitNamesTest() : m_extensions(VC_LIBRARY_TEST_CODEC_DIR) {
        m_extensions.LoadPlugins();
        m_app.SetString(7260, "%s|%s|%s");
        for (const PhotoFile& file : {kOther, kLatin1, kLatin1Elsewhere, kUtf8Twin, kAnton}) {
            std::filesystem::create_directories(std::filesystem::path(PathOf(file).str()).parent_path());
            const std::unique_ptr<CPictureInfo> picture(
                CPictureInfo::CreateFilled(CSize(file.side, file.side), RGB(10 * file.side, 20, 30), 24));
            EXPECT_TRUE(picture->SaveFile(PathOf(file))) << file.path;
        }
    }

    CString PathOf(const PhotoFile& file) const { return m_folder.Path() + "/" + file.path; }

    // Added as the album dialog adds a chosen file.
    CDSObj* Add(CDSAlbum* album, const PhotoFile& file) {
        CDSObj* photo = m_manager->NewObjectOfKind(Pictures(), true, true, PathOf(file));
        if (photo == nullptr)
            return nullptr;
        photo->SetTitle(file.title);
        if (album->AddObjects(photo))
            return photo;
        delete photo;
        return nullptr;
    }

    CDSAlbum* Started(const char* title) {
        Restart();
        CDSAlbum* album = Pictures()->FindAlbumByTitle(title);
        if (album != nullptr) {
            EXPECT_TRUE(m_manager->LoadAlbum(album)) << title;
        }
        return album;
    }

    // Each entry of the archive by its stored name, in archive order: its CRC-32 and stored bytes.
    std::vector<std::pair<std::string, std::string>> StoredEntries(const CDSAlbum* album) {
        const CString path = m_manager->GetAlbumPath(album);
        const std::string file = ReadFile(path);
        std::vector<std::pair<std::string, std::string>> entries;
        CZipArchive zip;
        if (!zip.Open(path, CZipArchive::zipOpenReadOnly))
            return entries;
        for (int i = 0; i < zip.GetEntryCount(); ++i) {
            CZipEntryHeader header;
            zip.GetEntryInfo(static_cast<WORD>(i), header);
            const std::size_t local = header.m_localHeaderOffset;
            const auto le16 = [&](std::size_t at) {
                return static_cast<std::size_t>(static_cast<unsigned char>(file[at])) |
                       static_cast<std::size_t>(static_cast<unsigned char>(file[at + 1])) << 8;
            };
            const std::size_t data = local + 30 + le16(local + 26) + le16(local + 28);
            entries.emplace_back(header.GetStoredName(), std::to_string(header.m_crc32) + ":" +
                                                             file.substr(data, header.m_compressedSize));
        }
        zip.Close();
        return entries;
    }

    // The bytes under which the archive stores the entry of that name.
    CString StoredNameOf(const CDSAlbum* album, const CString& name) {
        CZipArchive zip;
        if (!zip.Open(m_manager->GetAlbumPath(album), CZipArchive::zipOpenReadOnly))
            return CString();
        const int index = zip.FindFile(name);
        CZipEntryHeader header;
        if (index >= 0)
            zip.GetEntryInfo(static_cast<WORD>(index), header);
        zip.Close();
        return index >= 0 ? CString(header.GetStoredName()) : CString();
    }

    // The hrefs of the OBJECT lines of the archive's index, joined by "|".
    std::string IndexHrefs(const CDSAlbum* album) {
        CZipArchive zip;
        std::string hrefs;
        if (!zip.Open(m_manager->GetAlbumPath(album), CZipArchive::zipOpenReadOnly))
            return "(no archive)";
        const int index = zip.FindFile("index.xml");
        DWORD size = 0;
        const UniqueGlobal block(index >= 0 ? zip.ExtractToMemory(static_cast<WORD>(index), size) : nullptr);
        zip.Close();
        if (!block)
            return "(no index)";
        const std::string text(reinterpret_cast<const char*>(CGlobalLock(block.get()).Bytes()), size);
        static const std::regex line(R"re(<OBJECT href="([^"]*)")re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator();
             ++it)
            hrefs += (hrefs.empty() ? "" : "|") + (*it)[1].str();
        return hrefs;
    }

    // "<picture side>=<title>" of each entry in album order, the side read from its thumbnail in the archive
    // and again from its file, "?" when they differ.
    std::string Shown(CDSAlbum* album) {
        album->LoadThumbnails();
        std::string shown;
        for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos != nullptr;) {
            const CDSObj* entry = album->GetObjectList().GetNext(pos);
            const CPictureInfo* thumbnail = entry->GetThumbnail();
            const std::unique_ptr<CPictureInfo> picture(entry->LoadPicture());
            const int side = thumbnail != nullptr ? thumbnail->GetWidth() : 0;
            const bool same = picture != nullptr && picture->GetWidth() == side;
            shown += (shown.empty() ? "" : "|") + (same ? std::to_string(side) : "?" + std::to_string(side)) +
                     "=" + entry->GetTitle().str();
        }
        return shown;
    }

    CExtMgr m_extensions;
};

TEST_F(AlbumEightBitNamesTest, EachPhotoKeepsItsPictureTitleAndPlaceAcrossRestarts) {
    const std::vector<NameRow> rows = {
        {"LatinOneAddedThenTitled", {kOther}, -1, {kLatin1}, ThenTheUser::Title, "2=Anderes|3=Bärenfoto"},
        {"LatinOneAddedThenRemoved", {kOther}, -1, {kLatin1}, ThenTheUser::Remove, "2=Anderes"},
        {"LatinOneAddedWithAnotherThenSorted",
         {kOther},
         -1,
         {kLatin1, kAnton},
         ThenTheUser::SortByTitle,
         "6=Affe|2=Anderes|3=Neues Foto"},
        {"LatinOneAddedThenMoved",
         {kOther},
         -1,
         {kLatin1},
         ThenTheUser::MoveToFront,
         "3=Neues Foto|2=Anderes"},
        {"TwoFoldersOfTheSameLatinOneName",
         {kOther, kLatin1},
         -1,
         {kLatin1Elsewhere},
         ThenTheUser::Nothing,
         "2=Anderes|3=Neues Foto|4=Neues Foto"},
        {"LatinOneBesideItsUtf8Twin",
         {kOther, kUtf8Twin},
         -1,
         {kLatin1},
         ThenTheUser::Nothing,
         "2=Anderes|5=Bär|3=Neues Foto"},
        {"Utf8BesideItsLatinOneTwin",
         {kOther, kLatin1},
         -1,
         {kUtf8Twin},
         ThenTheUser::Nothing,
         "2=Anderes|3=Neues Foto|5=Bär"},
        {"BesideALeftOutEntryOfTheSameName",
         {kOther, kLatin1},
         1,
         {kLatin1Elsewhere},
         ThenTheUser::Nothing,
         "2=Anderes|4=Neues Foto"},
    };
    for (const NameRow& row : rows) {
        SCOPED_TRACE(row.name);
        CDSAlbum* album = NewAlbum(row.name);
        ASSERT_NE(album, nullptr);
        std::vector<CString> firstHrefs;
        for (const PhotoFile& file : row.first) {
            const CDSObj* added = Add(album, file);
            ASSERT_NE(added, nullptr) << file.path;
            firstHrefs.push_back(added->GetHref());
        }
        if (row.leftOut >= 0) {
            ASSERT_TRUE(SpoilZipEntryCrc(m_manager->GetAlbumPath(album),
                                         StoredNameOf(album, firstHrefs[row.leftOut])));
        }
        const auto before = StoredEntries(album);
        const std::string linesBefore = IndexHrefs(album);

        album = Started(row.name);
        ASSERT_NE(album, nullptr);
        m_app.ClearMessages();
        std::vector<CDSObj*> added;
        for (const PhotoFile& file : row.second) {
            added.push_back(Add(album, file));
            ASSERT_NE(added.back(), nullptr) << file.path;
        }
        CDSObj* photo = added.front();
        switch (row.then) {
        case ThenTheUser::Nothing:
            break;
        case ThenTheUser::Title:
            photo->SetTitle("Bärenfoto");
            photo->ExchangeXml(FALSE);
            EXPECT_TRUE(album->SaveObjectInfo(photo));
            break;
        case ThenTheUser::Remove:
            EXPECT_TRUE(album->RemoveObjects(photo));
            break;
        case ThenTheUser::SortByTitle:
            album->Sort(1, true);
            break;
        case ThenTheUser::MoveToFront:
            EXPECT_TRUE(album->MoveObjectToFront(photo));
            break;
        }
        EXPECT_TRUE(m_app.Messages().empty()) << m_app.Messages().front().text.str();

        album = Started(row.name);
        ASSERT_NE(album, nullptr);
        EXPECT_EQ(Shown(album), row.shown);

        // Every entry of the first session stays as it was, the index aside; no name is stored twice.
        const auto after = StoredEntries(album);
        std::map<std::string, std::string> stored;
        for (const auto& [name, bytes] : after)
            EXPECT_TRUE(stored.emplace(CString(name).GetCaseFolded().str(), bytes).second) << name;
        for (const auto& [name, bytes] : before) {
            if (name == "index.xml")
                continue;
            const auto kept = stored.find(CString(name).GetCaseFolded().str());
            ASSERT_NE(kept, stored.end()) << name;
            EXPECT_EQ(kept->second, bytes) << name;
        }
        const std::size_t entries = static_cast<std::size_t>(album->GetObjectCount()) + (row.leftOut >= 0);
        EXPECT_EQ(after.size(), 1 + 2 * entries) << "the index, and a document and a thumbnail an entry";

        // The index lists each entry once, the one left out in its place.
        const std::string lines = IndexHrefs(album);
        std::map<std::string, int> listed;
        for (std::size_t start = 0; start <= lines.size();) {
            const std::size_t end = std::min(lines.find('|', start), lines.size());
            EXPECT_EQ(++listed[CString(lines.substr(start, end - start)).GetCaseFolded().str()], 1) << lines;
            start = end + 1;
        }
        EXPECT_EQ(listed.size(), entries) << lines;
        if (row.leftOut >= 0) {
            EXPECT_EQ(lines.rfind(linesBefore, 0), 0u) << lines << " after " << linesBefore;
        }
        ASSERT_TRUE(m_manager->DeleteAlbum(album));
    }
}

// The new entry's names are stored in the bytes that the zip layer gives the text, as before.
TEST_F(AlbumEightBitNamesTest, NamesAreStoredAsTheZipLayerStoresTheirText) {
    CDSAlbum* album = NewAlbum("Urlaub");
    CDSObj* photo = Add(album, kLatin1);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->GetHref(), "b\xC3\xA4r.bmp.xml");
    EXPECT_EQ(photo->GetThumbnailName(), "b\xC3\xA4r.bmp.thumb.bmp");
    std::set<std::string> names;
    for (const auto& [name, bytes] : StoredEntries(album))
        names.insert(name);
    EXPECT_EQ(names, (std::set<std::string>{"index.xml", "b\x84r.bmp.xml", "b\x84r.bmp.thumb.bmp"}))
        << "code page 850, as every zip tool reads them";
}

} // namespace
