// The library that ships with the program, as the build drew it into the program folder: its archives
// against unzip and Python, its templates' bytes, a new user's first start and later starts, and a card
// printed with its clipart.
#include "image/ExtMgr.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/Clipart.h"
#include "library/DSAlbum.h"
#include "library/DSObjMgr.h"
#include "library/LibrarySetup.h"
#include "library/Mat.h"
#include "library/Photo.h"
#include "library/ResType.h"
#include "library/Stencil.h"
#include "output/PrintObjectRenderer.h"
#include "page/DrawClipart.h"
#include "page/DrawRect.h"
#include "page/Template.h"
#include "page/TemplateList.h"
#include "platform/base/Module.h"
#include "platform/base/Profile.h"
#include "platform/gdi/Dc.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/GuiApplication.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempFolder.h"

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The library as the build placed it in the program folder; every test here compares against it or
// loads from it.
const std::string kShipped = VC_PROGRAM_DIR "/library";

// Reads the whole file as bytes; a file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Every file below the folder by its relative path, with its bytes.
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // A missing folder gives an empty map instead of an exception from the iterator.
    if (!fs::exists(folder))
        return files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file())
            files[fs::relative(item.path(), folder).string()] = ReadBytes(item.path());
    }
    return files;
}

std::vector<fs::path> ShippedArchives() {
    std::vector<fs::path> archives;
    for (const auto& item : fs::recursive_directory_iterator(kShipped)) {
        if (item.path().extension() == ".zip")
            archives.push_back(item.path());
    }
    // Sorted so the archives are checked in the same order on every run.
    std::sort(archives.begin(), archives.end());
    return archives;
}

// The brightness (0..255) of a pixel of a DIB of 1, 4, 8, 24 or 32 bits, y from the top.
int Brightness(const CPictureInfo& picture, int x, int y) {
    const BITMAPINFOHEADER* header = picture.GetHeader();
    const int bits = header->biBitCount;
    const int height = std::abs(static_cast<int>(header->biHeight));
    // A positive biHeight stores rows bottom up, so with a height of 100, y 0 is row 99. A
    // negative biHeight stores them top down.
    const int row = header->biHeight > 0 ? height - 1 - y : y;
    const BYTE* line = picture.GetBits() + DibRowBytes(header->biWidth, bits) * row;
    // Pixels of 24 or 32 bits start with blue, green and red. Their mean is the brightness, and
    // the fourth byte of a 32-bit pixel is ignored.
    if (bits >= 24) {
        const BYTE* p = line + x * (bits / 8);
        return (p[0] + p[1] + p[2]) / 3;
    }
    // Below 24 bits, a pixel is a table index packed from the byte's high bits down. At 4 bits,
    // two pixels share a byte, so x 3 is the low nibble of byte 1 (shift (2 - 1 - 1) * 4 = 0).
    const int perByte = 8 / bits;
    const int index = (line[x / perByte] >> ((perByte - 1 - x % perByte) * bits)) & ((1 << bits) - 1);
    // The colour table follows the header at biSize; each entry has four bytes, with blue, green
    // and red first.
    const auto* table = reinterpret_cast<const BYTE*>(header) + header->biSize;
    return (table[4 * index] + table[4 * index + 1] + table[4 * index + 2]) / 3;
}

// The box of the mask's black pixels (the mat's opening): left, top, right and bottom borders in pixels.
struct Borders {
    int left, top, right, bottom;
};

// Starts from an empty box (left at width, right at -1) and widens it over every dark pixel. For a
// width of 10 with dark pixels from x 2 to x 7, the left border is 2 and the right is 10 - 1 - 7 =
// 2. A mask with no dark pixel gives width as both the left and the right border.
Borders OpeningBorders(const CPictureInfo& mask) {
    const int width = mask.GetWidth(), height = std::abs(mask.GetHeight());
    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (Brightness(mask, x, y) < 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    }
    return {left, top, width - 1 - right, height - 1 - bottom};
}

TEST(ShippedLibraryFiles, EveryArchivePassesUnzipAndItsIndexParsesInPython) {
    const std::vector<fs::path> archives = ShippedArchives();
    // The build ships five archives; an archive added or lost fails here first.
    ASSERT_EQ(archives.size(), 5u);
    for (const fs::path& archive : archives) {
        std::string output;
        // unzip -t checks each entry's data against its CRC, and its summary must report no
        // errors.
        EXPECT_EQ(RunTool("unzip -t '" + archive.string() + "'", &output), 0) << archive << output;
        EXPECT_NE(output.find("No errors detected"), std::string::npos) << output;
        // index.xml goes from the archive straight into Python. Python exits with 0 only when the
        // root is ALBUM and its OBJECTS element has at least one child; a missing OBJECTS raises
        // an error and so gives a non-zero exit as well.
        EXPECT_EQ(RunTool("unzip -p '" + archive.string() +
                          "' index.xml | /usr/bin/python3 -c 'import sys, xml.etree.ElementTree as E; "
                          "r = E.parse(sys.stdin.buffer).getroot(); "
                          "sys.exit(0 if r.tag == \"ALBUM\" and len(r.find(\"OBJECTS\")) > 0 else 1)'"),
                  0)
            << archive;
    }
}

TEST(ShippedLibraryFiles, AGeneratorRunWritesTheSameBytesAsTheBuild) {
    TempFolder folder;
    const std::string output = (folder.Path() + "/library").str();
    // Runs the generator into an empty temporary folder; the two trees must then match file for
    // file and byte for byte.
    ASSERT_EQ(RunTool("'" LIBGEN_PATH "' --out '" + output + "'"), 0);
    const auto again = Tree(output), built = Tree(kShipped);
    // Equal sizes, plus every built name found with equal bytes, mean neither tree has a file the
    // other lacks.
    ASSERT_EQ(again.size(), built.size());
    std::uintmax_t total = 0;
    for (const auto& [name, bytes] : built) {
        EXPECT_TRUE(again.count(name) && again.at(name) == bytes) << name;
        total += bytes.size();
    }
    // The shipped library as a whole must stay under 15 MiB.
    EXPECT_LT(total, 15u * 1024 * 1024);
}

// The stream's head: the tag "TPL", page width and height (4 bytes each, little-endian), then the
// stored text with its one-byte length, in Windows-1252 (0x96 the en dash, 0xD7 the multiplication sign,
// 0xFC u umlaut).
TEST(ShippedLibraryFiles, EachTemplateStoresItsNameAfterItsPageSize) {
    struct Case {
        const char* file;
        std::string name;
    };
    const Case cases[] = {
        {"a4_hoch_ein_bild.tpl", "A4 hoch \x96 ein Bild"},
        {"a4_quer_ein_bild.tpl", "A4 quer \x96 ein Bild"},
        {"10x15_randlos.tpl", "10 \xD7 15 cm randlos"},
        {"13x18_mit_rand.tpl", "13 \xD7 18 cm mit Rand"},
        {"a4_zwei_bilder.tpl", "A4 \x96 zwei Bilder"},
        {"a4_vier_bilder.tpl", "A4 \x96 vier Bilder"},
        {"a4_sechs_bilder.tpl", "A4 \x96 sechs Bilder"},
        {"a4_mosaik.tpl", "A4 \x96 Mosaik"},
        {"postkarte_a6.tpl", "Postkarte A6"},
        {"glueckwunschkarte_a5.tpl", "Gl\xFC"
                                     "ckwunschkarte A5"},
        {"einladung_a5_quer.tpl", "Einladung A5 quer"},
        {"weihnachtskarte_a6.tpl", "Weihnachtskarte A6"},
    };
    constexpr size_t kNameLength = 12; // tag (4 bytes), width and height
    for (const Case& test : cases) {
        const std::string bytes = ReadBytes(fs::path(kShipped) / "Vorlagen" / test.file);
        // The file must be long enough for the length byte and the whole name before either is
        // read.
        ASSERT_GT(bytes.size(), kNameLength + 1 + test.name.size()) << test.file;
        EXPECT_EQ(bytes.substr(0, 4), std::string("\x03TPL", 4)) << test.file;
        // The byte at offset 12 holds the name's length, and the name follows from offset 13.
        EXPECT_EQ(static_cast<unsigned char>(bytes[kNameLength]), test.name.size()) << test.file;
        EXPECT_EQ(bytes.substr(kNameLength + 1, test.name.size()), test.name) << test.file;
    }
}

class FirstStartTest : public testing::Test {
protected:
    // Points XDG_DATA_HOME and the profile at the temporary folder and the program folder at the
    // build's. Each test therefore starts as a new user with the shipped library installed.
    FirstStartTest() {
        if (const char* previous = getenv("XDG_DATA_HOME"))
            m_previousDataHome = previous;
        setenv("XDG_DATA_HOME", (m_folder.Path() + "/share").GetString(), 1);
        SetProfileFolderForTesting(m_folder.Path() + "/profile");
        SetProgramFolderForTesting(VC_PROGRAM_DIR);
        m_app.SetString(31443, "Bilder");
    }
    // Undoes the overrides. XDG_DATA_HOME gets its earlier value back, or is removed when it was
    // unset or empty before.
    ~FirstStartTest() override {
        SetProgramFolderForTesting("");
        SetProfileFolderForTesting("");
        if (m_previousDataHome.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", m_previousDataHome.c_str(), 1);
    }

    // Where the tests expect the per-user library data, below the temporary XDG_DATA_HOME.
    fs::path Data() const { return (m_folder.Path() + "/share/Vellumcraft").str(); }

    // Declared first, so its path exists before the constructor body uses it, and the folder is
    // removed only after the other members are gone.
    TempFolder m_folder;
    FakeAppServices m_app;
    std::string m_previousDataHome;
};

TEST_F(FirstStartTest, CopiesTheListsAndArchivesAndEveryEntryLoadsFromTheInstallFolder) {
    ASSERT_TRUE(PrepareLibrarySettings());
    // A first start stores Einzelbilder as the Template setting.
    EXPECT_EQ(GetProfileString("Settings", "Template", ""), "Einzelbilder");
    for (const char* file :
         {"Bilder/albums.dat", "Bilder/album0.zip", "Cliparts/albums.dat", "Cliparts/album0.zip",
          "Cliparts/album1.zip", "Rahmen/albums.dat", "Rahmen/album0.zip", "Schablonen/albums.dat",
          "Schablonen/album0.zip", "Vorlagen/Templ.dat"}) {
        // The lists and archives are copied unchanged, byte for byte.
        EXPECT_EQ(ReadBytes(Data() / file), ReadBytes(fs::path(kShipped) / file)) << file;
    }
    EXPECT_FALSE(fs::exists(Data() / "Bilder/abendrot.jpg"))
        << "the entries' files stay in the install folder";

    // The codec plugins from the program folder let the entries' pictures be decoded.
    CExtMgr codecs(VC_PROGRAM_DIR);
    codecs.LoadPlugins();
    CDSObjMgr manager;
    manager.LoadInstallSettings();
    struct Kind {
        int typeId;
        std::vector<std::pair<std::string, int>> albums;
    };
    // Each kind lists its albums in the order its album list holds them, each with its entry
    // count.
    for (const Kind& kind :
         {Kind{kResTypePictures, {{"Beispielbilder", 8}}},
          Kind{kResTypeClipart, {{"Verzierungen", 10}, {"Feste und Feiern", 10}}},
          Kind{kResTypeFrames, {{"Rahmen", 8}}}, Kind{kResTypeStencils, {{"Schablonen", 8}}}}) {
        CResType* type = manager.GetResType(kind.typeId);
        ASSERT_NE(type, nullptr);
        auto& albums = type->GetAlbumList(false);
        ASSERT_EQ(albums.GetCount(), static_cast<INT_PTR>(kind.albums.size()));
        POSITION pos = albums.GetHeadPosition();
        for (const auto& [title, count] : kind.albums) {
            CDSAlbum* album = albums.GetNext(pos);
            EXPECT_EQ(album->GetTitle().str(), title);
            ASSERT_TRUE(manager.LoadAlbum(album));
            ASSERT_EQ(album->GetObjectCount(), count) << title;
            for (int i = 0; i < count; ++i) {
                CDSObj* entry = album->GetObjectAt(i);
                const std::string path = manager.GetObjectFilePath(entry).str();
                // rfind at position 0 tests for a prefix, so each entry's file must lie in the
                // shipped library.
                EXPECT_EQ(path.rfind(kShipped + "/", 0), 0u) << path;
                EXPECT_TRUE(manager.VerifyObjectCrc(entry)) << path;
                ASSERT_TRUE(entry->LoadData()) << path;
                if (auto* photo = dynamic_cast<CPhoto*>(entry)) {
                    // LoadPicture returns a picture the caller releases. The deleter calls Release
                    // and skips a null result, so the assertion below can report a failed load.
                    std::unique_ptr<CPictureInfo, void (*)(CPictureInfo*)> picture(photo->LoadPicture(),
                                                                                   [](CPictureInfo* p) {
                                                                                       if (p)
                                                                                           p->Release();
                                                                                   });
                    ASSERT_NE(picture, nullptr) << path;
                    // The longest side must be 2400 pixels, whether the picture is upright or
                    // landscape.
                    EXPECT_EQ(std::max(picture->GetWidth(), std::abs(picture->GetHeight())), 2400);
                } else if (auto* clipart = dynamic_cast<CClipart*>(entry)) {
                    ASSERT_TRUE(clipart->IsLoaded()) << path;
                    const CPictureInfo& mask = *clipart->GetPicturePair().GetMask();
                    const int width = mask.GetWidth(), height = std::abs(mask.GetHeight());
                    EXPECT_GE(std::max(width, height), 300);
                    EXPECT_LE(std::max(width, height), 500);
                    // Mask brightness below 128 counts as transparent, as it does in
                    // OpeningBorders.
                    EXPECT_LT(Brightness(mask, 0, 0), 128) << path << ": the corner is transparent";
                    int opaque = 0;
                    // Samples every fourth pixel in each direction; at least one sample must be
                    // opaque.
                    for (int y = 0; y < height; y += 4)
                        for (int x = 0; x < width; x += 4)
                            opaque += Brightness(mask, x, y) >= 128;
                    EXPECT_GT(opaque, 0) << path;
                } else if (auto* mat = dynamic_cast<CMat*>(entry)) {
                    ASSERT_TRUE(mat->IsLoaded()) << path;
                    const CPictureInfo& mask = *mat->GetMaskDib();
                    const double width = mask.GetWidth(), height = std::abs(mask.GetHeight());
                    const Borders drawn = OpeningBorders(mask);
                    // The mat's borders are fractions of the mask size: a left of 0.1 on a
                    // 500-pixel mask must put the opening's first dark column within one pixel of
                    // 50.
                    EXPECT_NEAR(mat->GetLeft() * width, drawn.left, 1.0) << path;
                    EXPECT_NEAR(mat->GetTop() * height, drawn.top, 1.0) << path;
                    EXPECT_NEAR(mat->GetRight() * width, drawn.right, 1.0) << path;
                    EXPECT_NEAR(mat->GetBottom() * height, drawn.bottom, 1.0) << path;
                    EXPECT_GT(Brightness(*mat->GetImageDib(), static_cast<int>(width / 2),
                                         static_cast<int>(height / 2)),
                              250)
                        << path << ": white in the opening";
                    // A frame named ellipse exactly for the entries whose path contains ovales,
                    // and for no others.
                    EXPECT_EQ(mat->GetFrameName() == "ellipse", path.find("ovales") != std::string::npos);
                } else if (auto* stencil = dynamic_cast<CStencil*>(entry)) {
                    ASSERT_TRUE(stencil->IsLoaded()) << path;
                    const CPictureInfo& shape = *stencil->GetBitmap();
                    EXPECT_EQ(shape.GetWidth(), 1000);
                    // The stencil must be bright at (500, 375), where the picture shows through,
                    // and near black at its corner.
                    EXPECT_GT(Brightness(shape, 500, 375), 250)
                        << path << ": the picture shows in the middle";
                    EXPECT_LT(Brightness(shape, 0, 0), 5) << path;
                }
            }
        }
    }
}

TEST_F(FirstStartTest, EveryTemplateLoadsWithItsFramesOnItsPage) {
    ASSERT_TRUE(PrepareLibrarySettings());
    CExtMgr codecs(VC_PROGRAM_DIR);
    codecs.LoadPlugins();
    CDSObjMgr manager;
    manager.LoadInstallSettings();
    std::ifstream list(GetTemplateListPath().str());
    std::string line;
    std::vector<std::string> groups;
    int count = 0;
    while (std::getline(list, line)) {
        const std::vector<CString> fields = SplitTemplateListLine(CString(line.c_str()));
        // Every line has nine fields. Those used here are 0 the name, 1 the paper, 2 the
        // orientation, 3 the file, 4 the frame count, 5 which must read Vellumcraft, and 6 the
        // group.
        ASSERT_EQ(fields.size(), 9u) << line;
        // A group is recorded only when it differs from the line before, so each group must come
        // in one run. A group that came back later would be recorded twice and fail the comparison
        // at the end.
        if (groups.empty() || groups.back() != fields[6].str())
            groups.push_back(fields[6].str());
        EXPECT_EQ(fields[5], "Vellumcraft");
        // The file is looked up by its name with a leading backslash among the print templates,
        // and it must resolve into the shipped Vorlagen folder.
        const CString file =
            manager.FindResourceFile(manager.GetResType(kResTypePrintTemplates), "\\" + fields[3]);
        EXPECT_EQ(file.str().rfind(kShipped + "/Vorlagen/", 0), 0u) << file.str();
        CTemplate page;
        ASSERT_EQ(ReadTemplateFile(file, page), TemplateFileRead::kRead) << line;
        EXPECT_EQ(page.GetStoredText(), fields[0]) << "the name the print dialog shows";
        // Each of A4, A5 and A6 expects its own paper number; any other paper name expects 0.
        const short paper = fields[1] == "A4" ? 9 : fields[1] == "A5" ? 11 : fields[1] == "A6" ? 70 : 0;
        EXPECT_EQ(page.GetPaperNumber(), paper) << line;
        const bool landscape = fields[2] == "Querformat";
        EXPECT_EQ(page.GetOrientation(), landscape ? 2 : 1) << line;
        const CSize stored = page.GetPageSize();
        EXPECT_LT(stored.cx, stored.cy) << line << ": the upright size is stored";
        // The page size is stored upright, and a landscape page swaps width and height: a stored
        // 2100 by 2970 shows as 2970 by 2100. Every object must fit inside the page as shown and
        // have a positive width and height.
        const CRect shown(0, 0, landscape ? stored.cy : stored.cx, landscape ? stored.cx : stored.cy);
        int frames = 0;
        for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;) {
            CDrawObj* object = page.GetObjectList().GetNext(pos);
            const CRect position = object->GetPosition();
            EXPECT_TRUE(position.left >= 0 && position.top >= 0 && position.right <= shown.right &&
                        position.bottom <= shown.bottom && position.left < position.right &&
                        position.top < position.bottom)
                << line;
            // Every object is either clipart, which must come with its pictures loaded, or a
            // rectangle frame, which is counted.
            if (auto* clipart = dynamic_cast<CDrawClipart*>(object)) {
                ASSERT_NE(clipart->GetClipart(), nullptr);
                EXPECT_TRUE(clipart->GetClipart()->IsLoaded()) << line << ": read with its pictures";
            } else {
                ASSERT_NE(dynamic_cast<CDrawRect*>(object), nullptr);
                ++frames;
            }
        }
        // The frame count must equal field 4, compared as text.
        EXPECT_EQ(CString(std::to_string(frames).c_str()), fields[4]) << line;
        ++count;
    }
    // Twelve templates in three groups, in this order.
    EXPECT_EQ(count, 12);
    EXPECT_EQ(groups, (std::vector<std::string>{"Einzelbilder", "Collagen", "Karten"}));
}

// A pixel of clipart: a clear colour, not the paper, a hatch or an outline.
bool IsColourful(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    // A pixel counts when its channels spread more than 60 apart: (200, 100, 100) spreads 100 and
    // counts, while a grey such as (128, 128, 128) spreads 0.
    return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

TEST_F(FirstStartTest, ACardsClipartShowsOnItsEditPageAndInItsPrint) {
    EnsureGuiApplication();
    ASSERT_TRUE(PrepareLibrarySettings());
    CExtMgr codecs(VC_PROGRAM_DIR);
    codecs.LoadPlugins();
    CDSObjMgr manager;
    manager.LoadInstallSettings();
    CTemplate card;
    ASSERT_EQ(ReadTemplateFile((kShipped + "/Vorlagen/weihnachtskarte_a6.tpl").c_str(), card),
              TemplateFileRead::kRead);
    CWorkBitmap picture;
    // The card filled with a default CWorkBitmap; the returned page is owned here.
    const std::unique_ptr<CTemplate> page(card.FillWithPicture(&picture, nullptr, nullptr, true));

    // The A6 page at half a pixel a tenth of a millimetre.
    constexpr float kScale = 0.5f;
    // A6 is 105 by 148 mm, which is 1050 by 1480 tenths, so at kScale the sheet is 525 by 740
    // pixels.
    QImage sheet(525, 740, QImage::Format_RGB32);
    CDC dc;
    ASSERT_TRUE(dc.CreateImageDC(&sheet));
    PrintPageSources sources;
    sources.page = page.get();
    sources.canvasClient = CSize(525, 740);
    // Draws the card's objects onto the sheet through the image DC, which is deleted before the
    // pixels are read.
    ASSERT_TRUE(RenderTemplateObjects(&dc, sheet.width(), sheet.height(), 0, sources, nullptr));
    dc.DeleteDC();

    int cliparts = 0;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        const auto* clipart = dynamic_cast<CDrawClipart*>(page->GetObjectAt(i));
        if (!clipart)
            continue;
        ++cliparts;
        const CRect position = clipart->GetPosition();
        // Scales the clipart's page position to the sheet, so a left of 200 prints at x 100.
        const QRect printed(static_cast<int>(position.left * kScale), static_cast<int>(position.top * kScale),
                            static_cast<int>(position.Width() * kScale),
                            static_cast<int>(position.Height() * kScale));
        // The top-left corner of the box must stay paper white.
        EXPECT_EQ(sheet.pixel(printed.topLeft()), qRgb(255, 255, 255))
            << "clipart " << i << ": the corner is transparent, no placeholder's outline";
        bool colourful = false;
        // The scan stops at the first colourful pixel inside the box.
        for (int y = printed.top(); y <= printed.bottom() && !colourful; ++y)
            for (int x = printed.left(); x <= printed.right() && !colourful; ++x)
                colourful = IsColourful(sheet.pixel(x, y));
        EXPECT_TRUE(colourful) << "clipart " << i;
    }
    // The shipped Christmas card holds three cliparts.
    EXPECT_EQ(cliparts, 3);
}

TEST_F(FirstStartTest, ASecondStartChangesNothing) {
    ASSERT_TRUE(PrepareLibrarySettings());
    // Snapshots the library data and the profile after the first start; the second start must
    // leave both byte for byte as they were.
    const auto data = Tree(Data());
    const std::string profile = ReadBytes(GetProfileFilePath().str());
    ASSERT_TRUE(PrepareLibrarySettings());
    EXPECT_EQ(Tree(Data()), data);
    EXPECT_EQ(ReadBytes(GetProfileFilePath().str()), profile);
}

TEST_F(FirstStartTest, AUsersOwnListsStay) {
    // Set up before the first start: the user's own picture list, a lone frame archive with no
    // list, and the user's own template list.
    const std::string own = "<ALBUMS/>\n";
    fs::create_directories(Data() / "Bilder");
    std::ofstream(Data() / "Bilder/albums.dat", std::ios::binary) << own;
    // An archive of the user's where no list names it: the shipped list would name it, so the kind is
    // left alone.
    fs::create_directories(Data() / "Rahmen");
    std::ofstream(Data() / "Rahmen/album0.zip", std::ios::binary) << "mine";
    fs::create_directories(Data() / "Vorlagen");
    std::ofstream(Data() / "Vorlagen/Templ.dat", std::ios::binary) << "Meine;A4\n";
    ASSERT_TRUE(PrepareLibrarySettings());
    EXPECT_EQ(ReadBytes(Data() / "Bilder/albums.dat"), own);
    // With the user's list kept, the shipped picture archive is not copied either.
    EXPECT_FALSE(fs::exists(Data() / "Bilder/album0.zip"));
    EXPECT_EQ(ReadBytes(Data() / "Rahmen/album0.zip"), "mine");
    // The kind that holds only the user's archive gets no list.
    EXPECT_FALSE(fs::exists(Data() / "Rahmen/albums.dat"));
    EXPECT_EQ(ReadBytes(Data() / "Vorlagen/Templ.dat"), "Meine;A4\n");
    EXPECT_TRUE(fs::exists(Data() / "Cliparts/albums.dat")) << "other kinds get the shipped lists";
}

} // namespace
