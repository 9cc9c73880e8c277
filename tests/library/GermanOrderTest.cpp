// The sorts of albums and entries put texts in German dictionary order with letter case ignored: umlauts
// with their base letters, "ß" as "ss", capitals with small letters. What is stored is the order shown.
#include "library/DSAlbum.h"
#include "library/PhotoAlbum.h"
#include "tests/library/LibraryFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What a case sorts by.
enum class SortField { kEntryTitle, kExtension, kDescription, kAlbumTitle, kAlbumProducer };

// One parameter: which field is sorted, the values in the order they are created, and the expected
// ascending order.
struct OrderCase {
    const char* name;
    SortField field;
    // In the order they are made.
    std::vector<const char*> values;
    // Ascending, joined by "|"; descending is the reverse.
    const char* ascending;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

// Splits at each '|' and joins the parts in reverse, so "a|b|c" gives "c|b|a"; a string without a
// bar comes back as it is, and "" stays "".
std::string Reversed(const std::string& joined) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t bar = joined.find('|', start);
        parts.push_back(joined.substr(start, bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::string reversed;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        reversed += (reversed.empty() ? "" : "|") + *it;
    return reversed;
}

class GermanOrderTest : public LibraryFixture, public testing::WithParamInterface<OrderCase> {
protected:
    // Depends on the enum's order: the first three fields sort entries, and the last two sort
    // albums.
    bool SortsEntries() const { return GetParam().field <= SortField::kDescription; }

    void Make() {
        const OrderCase& c = GetParam();
        if (!SortsEntries()) {
            for (size_t i = 0; i < c.values.size(); ++i) {
                // When producers are sorted, the titles are "Album A", "Album B" and so on in
                // creation order, so the titles cannot hide a wrong producer order.
                const CString title = c.field == SortField::kAlbumTitle ? CString(c.values[i])
                                                                        : CString("Album ") + char('A' + i);
                CDSAlbum* album = NewAlbum(title);
                ASSERT_NE(album, nullptr);
                if (c.field == SortField::kAlbumProducer) {
                    album->SetProducer(c.values[i]);
                    // The producer goes through ExchangeProperty and SaveIndex so that the album
                    // read after a restart still has it.
                    album->ExchangeProperty(FALSE);
                    ASSERT_TRUE(album->SaveIndex());
                }
            }
            return;
        }
        CDSAlbum* album = NewAlbum("Urlaub");
        for (size_t i = 0; i < c.values.size(); ++i) {
            const CString value = c.values[i];
            const CString number(std::to_string(i).c_str());
            // For extensions the value becomes the file's extension and the index the title;
            // otherwise the value is the title, and for descriptions the index then replaces it
            // and the value becomes the description.
            CPhoto* photo = c.field == SortField::kExtension ? NewPhoto("bild" + number + "." + value, number)
                                                             : NewPhoto("bild" + number + ".jpg", value);
            if (c.field == SortField::kDescription) {
                photo->SetTitle(number);
                photo->SetDescription(value);
            }
            ASSERT_TRUE(album->AddObjects(photo));
        }
    }

    void Sort(bool ascending) {
        if (!SortsEntries()) {
            ASSERT_TRUE(
                Pictures()->SortAlbums(GetParam().field == SortField::kAlbumTitle ? 2 : 1, ascending));
            return;
        }
        const int key = GetParam().field == SortField::kEntryTitle  ? 1
                        : GetParam().field == SortField::kExtension ? 2
                                                                    : 5;
        Pictures()->FindAlbumByTitle("Urlaub")->Sort(key, ascending);
    }

    // The sorted field of the albums or entries in their order.
    std::string Shown() {
        std::string shown;
        auto add = [&shown](const CString& value) { shown += (shown.empty() ? "" : "|") + value.str(); };
        if (!SortsEntries()) {
            CTypedPtrList<CObList, CDSAlbum*>& albums = Pictures()->GetAlbumList(false);
            for (POSITION pos = albums.GetHeadPosition(); pos != nullptr;) {
                const CDSAlbum* album = albums.GetNext(pos);
                add(GetParam().field == SortField::kAlbumTitle ? album->GetTitle() : album->GetProducer());
            }
            return shown;
        }
        CDSAlbum* album = Pictures()->FindAlbumByTitle("Urlaub");
        // After a restart the album's index may be closed, so it is loaded before its entries are
        // read.
        if (!album->IsIndexOpen())
            m_manager->LoadAlbum(album);
        for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos != nullptr;) {
            const auto* photo = static_cast<const CPhoto*>(album->GetObjectList().GetNext(pos));
            switch (GetParam().field) {
            case SortField::kExtension: {
                const CString& path = photo->GetFilePath();
                // The text after the last dot; ReverseFind gives -1 when there is no dot, which
                // would yield the whole path.
                add(path.Mid(path.ReverseFind('.') + 1));
                break;
            }
            case SortField::kDescription:
                add(photo->GetDescription());
                break;
            default:
                add(photo->GetTitle());
                break;
            }
        }
        return shown;
    }
};

TEST_P(GermanOrderTest, SortsAsADictionaryAndStoresWhatItShows) {
    ASSERT_NO_FATAL_FAILURE(Make());
    const std::string ascending = GetParam().ascending;
    for (const bool up : {true, false}) {
        ASSERT_NO_FATAL_FAILURE(Sort(up));
        const std::string expected = up ? ascending : Reversed(ascending);
        EXPECT_EQ(Shown(), expected) << (up ? "ascending" : "descending");
        // The fixture restarts, and the order read again must be the one just shown, so the sort
        // must have been stored.
        Restart();
        EXPECT_EQ(Shown(), expected) << (up ? "ascending" : "descending") << ", stored";
    }
}

// "maß" reads as "mass", a prefix of "masse", so it comes before "Masse"; "Übersee" reads as
// "ubersee" and comes before "ufer" because b is less than f.
const OrderCase kOrderCases[] = {
    {"EntryTitles",
     SortField::kEntryTitle,
     {"Neues Foto", "Zoo", "Äpfel am Ölberg", "ufer", "Übersee", "Masse", "maß"},
     "Äpfel am Ölberg|maß|Masse|Neues Foto|Übersee|ufer|Zoo"},
    {"Extensions",
     SortField::kExtension,
     {"png", "Übr", "öko", "JPG", "zip", "äff", "Ost"},
     "äff|JPG|öko|Ost|png|Übr|zip"},
    {"Descriptions",
     SortField::kDescription,
     {"Strand", "Ölberg", "nord", "straße", "Ärmel", "Ufer", "über"},
     "Ärmel|nord|Ölberg|Strand|straße|über|Ufer"},
    {"AlbumTitles",
     SortField::kAlbumTitle,
     {"Neues Foto", "zoo", "Äpfel am Ölberg", "Übersee", "Maß", "ufer"},
     "Äpfel am Ölberg|Maß|Neues Foto|Übersee|ufer|zoo"},
    {"AlbumProducers",
     SortField::kAlbumProducer,
     {"Östermann", "Obst", "Ärzte", "Zander", "übel", "Strauß"},
     "Ärzte|Obst|Östermann|Strauß|übel|Zander"},
};

// Each instance takes its case's name, so a failing field is named in the output.
INSTANTIATE_TEST_SUITE_P(Fields, GermanOrderTest, testing::ValuesIn(kOrderCases),
                         [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

} // namespace
