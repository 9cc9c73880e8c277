// Page pictures and the HTML export: the files and their order, the positions in the HTML (also of a page
// shown across), turned clipart whole on the web page, the page put together from them by ImageMagick, names
// that need encoding read back by Python's HTML parser, tidy's verdict, the GIFs' transparency as ImageMagick
// sees it, a failure midway, and temporary bitmaps that never stay, also after message 165.

#include "image/ExtMgr.h"
#include "image/ImageGIF.h"
#include "image/PictureInfo.h"
#include "library/Clipart.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "platform/base/Arrays.h"
#include "tests/image/DibFixtures.h"
#include "tests/page/CanvasFixture.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WebPageLayout.h"

#include <QDir>
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <optional>
#include <regex>

using ::testing::ElementsAre;

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const CStringArray& files) {
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        names.emplace_back(fs::path(files[i].GetString()).filename().string());
    return names;
}

// The (top, left) of every div in order.
std::vector<std::pair<int, int>> Places(const std::string& html) {
    std::vector<std::pair<int, int>> places;
    const std::regex div("top:(-?[0-9]+); left:(-?[0-9]+);");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), div); it != std::sregex_iterator(); ++it)
        places.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
    return places;
}

// TMPDIR set to a folder for the object's lifetime.
class ScopedTmpdir {
public:
    explicit ScopedTmpdir(const CString& folder) {
        if (const char* previous = std::getenv("TMPDIR"))
            m_previous = previous;
        setenv("TMPDIR", folder.GetString(), 1);
    }
    ~ScopedTmpdir() {
        if (m_previous)
            setenv("TMPDIR", m_previous->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    ScopedTmpdir(const ScopedTmpdir&) = delete;
    ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;

private:
    std::optional<std::string> m_previous;
};

// The program's codecs and a folder for the web pages.
class WebExportFixture : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        m_codecs2.LoadPlugins();
    }

    // A loaded 10 x 10 mat of name, brown in its left column and white elsewhere, covering the page in its
    // left column and the white columns given; frame: the frame's text (size and opening).
    std::unique_ptr<CMat> LoadedMat(const char* name, std::initializer_list<size_t> whiteColumns,
                                    const char* frame) {
        std::vector<unsigned> picture(100, 0xFFFFFF);
        std::vector<unsigned> mask(100, 0x000000);
        for (size_t y = 0; y < 10; ++y) {
            picture[y * 10] = 0x804020;
            mask[y * 10] = 0xFFFFFF;
            for (size_t x : whiteColumns)
                mask[y * 10 + x] = 0xFFFFFF;
        }
        const std::string base = Res(name).GetString();
        WriteBmp((base + ".bmp").c_str(), 10, 10, picture);
        WriteBmp((base + ".msk").c_str(), 10, 10, mask);
        WriteFile((base + ".frm").c_str(), frame);
        auto mat = std::make_unique<CMat>();
        mat->SetFilePath((base + ".bmp").c_str());
        mat->LoadData();
        return mat;
    }

    CString Out(const char* name) const { return m_out.Path() + "/" + name; }

    // 10 x 10 pixels: a red left half, white right half, opaque but for the right column.
    CDrawClipart* HalfWhiteClipart(const CRect& frame) {
        std::vector<unsigned> picture(100);
        std::vector<unsigned> mask(100);
        for (size_t i = 0; i < 100; ++i) {
            picture[i] = i % 10 < 5 ? 0xD02020 : 0xFFFFFF;
            mask[i] = i % 10 < 9 ? 0xFFFFFF : 0x000000;
        }
        WriteBmp(Res("halb.bmp"), 10, 10, picture);
        WriteBmp(Res("halb.msk"), 10, 10, mask);
        auto* clipart = new CClipart;
        clipart->SetFilePath(Res("halb.bmp"));
        auto* object = new CDrawClipart(frame);
        object->SetClipart(clipart);
        return object;
    }

    // The page picture and the web page at its width put together as a browser does, both in the output
    // folder: their mean difference (of 255) inside box (page picture pixels), each 4 x 4 pixels averaged
    // as the eye averages the GIF's dithering; the web page's HTML in html.
    double WebPageDifferenceInside(const CRect& box, std::string& html) {
        constexpr double kFailed = 255;
        const OwnedPicture page(m_canvas->RenderPagePicture());
        CStringArray files;
        if (!page || !page->WriteBmpFile(Out("seite.bmp")) ||
            !m_canvas->ExportHtml(Out("web.htm"), files, page->GetWidth(), 0xFFFFFF)) {
            ADD_FAILURE() << "no page picture or web page";
            return kFailed;
        }
        html = ReadFile(Out("web.htm"));
        if (!ComposeWebPage(m_out.Path(), html, QSize(page->GetWidth(), page->GetHeight()), "zusammen.bmp")) {
            ADD_FAILURE() << "ImageMagick put nothing together";
            return kFailed;
        }
        const std::string crop = " -crop " + std::to_string(box.Width()) + "x" +
                                 std::to_string(box.Height()) + "+" + std::to_string(box.left) + "+" +
                                 std::to_string(box.top) + " +repage -scale 25% ";
        std::string difference;
        RunTool("cd " + ShellQuoted(m_out.Path()) + " && /usr/bin/convert zusammen.bmp" + crop +
                    "a.bmp && /usr/bin/convert seite.bmp" + crop +
                    "b.bmp && /usr/bin/compare -metric MAE a.bmp b.bmp null: 2>&1",
                &difference);
        const std::size_t open = difference.find('(');
        if (open == std::string::npos) {
            ADD_FAILURE() << difference;
            return kFailed;
        }
        return std::stod(difference.substr(open + 1)) * 255;
    }

    CExtMgr m_codecs2{VC_PROGRAM_DIR};
    TempFolder m_out;
};

class CanvasExportTest : public WebExportFixture {
protected:
    void SetUp() override {
        WebExportFixture::SetUp();
        m_text = Add(Text(CRect(200, 150, 1200, 450), "Hallo"));
        m_text->SetTemplate(m_host.m_page.get());
        m_picture = Add(SolidPicture(CRect(300, 600, 1800, 1800), 0x3366CC, 4, 3));
        m_picture->SetStateFlag(false);
        // Its left tenth a brown border.
        m_picture->SetMat(LoadedMat("rand", {}, "100\n100\n10\n1\n98\n98\nRand\n").release());
        ASSERT_TRUE(m_canvas->RedrawTemplate());
    }

    CDrawText* m_text = nullptr;
    CDrawImage* m_picture = nullptr;
};

TEST_F(CanvasExportTest, ObjectsBecomeFilesInLayerOrderAtTheirPageCoordinates) {
    CStringArray files;
    ASSERT_TRUE(m_canvas->ExportHtml(Out("page.htm"), files, 2100, 0xFFFFFF));
    EXPECT_THAT(Names(files), ElementsAre("page1.gif", "page3.jpg", "page2.gif"));
    const std::string html = ReadFile(Out("page.htm"));
    EXPECT_EQ(html.rfind("<HTML><HEAD><TITLE>Name</TITLE></HEAD><BODY BGCOLOR=#FFFFFF>", 0), 0U);
    EXPECT_NE(html.find("</A></BODY></HTML>"), std::string::npos);
    // Width 2100 across a 2100 page: scale 1, so the divs stand at page coordinates; the mat's opening
    // begins 10 / 102 of the frame's 1500 to the right.
    EXPECT_THAT(Places(html), ElementsAre(std::pair{150, 200}, std::pair{600, 447}, std::pair{600, 300}));
    for (INT_PTR i = 0; i < files.GetSize(); ++i)
        EXPECT_TRUE(fs::is_regular_file(files[i].GetString())) << files[i].GetString();

    const int tidy = RunTool("tidy -q -e " + ShellQuoted(Out("page.htm")) + " 2>/dev/null");
    EXPECT_GE(tidy, 0);
    EXPECT_LT(tidy, 2) << "warnings only";
}

// A page shown across is as wide as its longer side: the width asked for is that side's, so at that
// width every object stands at its page coordinates.
TEST_F(CanvasExportTest, APageShownAcrossTakesTheWidthAcross) {
    m_host.m_page->SetOrientation(0);
    ASSERT_TRUE(m_canvas->RedrawTemplate());
    CStringArray files;
    ASSERT_TRUE(m_canvas->ExportHtml(Out("page.htm"), files, 2970, 0xFFFFFF));
    EXPECT_THAT(Places(ReadFile(Out("page.htm"))),
                ElementsAre(std::pair{150, 200}, std::pair{600, 447}, std::pair{600, 300}));
}

// A browser stacks the images at their places on the background; ImageMagick does the same, and the result
// is the page picture but for the JPEG's and the GIFs' losses.
TEST_F(CanvasExportTest, TheImagesAtTheirPlacesMakeThePagePicture) {
    const OwnedPicture page(m_canvas->RenderPagePicture());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->WriteBmpFile(Out("seite.bmp")));
    CStringArray files;
    ASSERT_TRUE(m_canvas->ExportHtml(Out("page.htm"), files, page->GetWidth(), 0xFFFFFF));
    const std::string html = ReadFile(Out("page.htm"));
    ASSERT_EQ(PlacedImages(html).size(), 3U);
    ASSERT_TRUE(
        ComposeWebPage(m_out.Path(), html, QSize(page->GetWidth(), page->GetHeight()), "zusammen.bmp"));
    // Pixels that differ by more than the GIF colour cube's dithering (a fifth), of all the page's: the
    // edges may lie a pixel or two apart, as the page picture rounds its scale down.
    std::string differing;
    RunTool("/usr/bin/compare -metric AE -fuzz 20% " + ShellQuoted(Out("zusammen.bmp")) + " " +
                ShellQuoted(Out("seite.bmp")) + " null: 2>&1",
            &differing);
    ASSERT_FALSE(differing.empty());
    const double pixels = double(page->GetWidth()) * page->GetHeight();
    EXPECT_LT(std::stod(differing), pixels / 100) << differing << " of " << pixels;
    // The picture's blue fills its place in both.
    std::string mean;
    ASSERT_EQ(RunTool("/usr/bin/convert " + ShellQuoted(Out("zusammen.bmp")) +
                          " -crop 300x300+200+250 -format "
                          "'%[fx:mean.b*255]' info:",
                      &mean),
              0);
    EXPECT_NEAR(std::stod(mean), 0xCC, 8) << "the mat's opening shows the picture";
}

// A turned clipart draws beyond its box, in its turned bounds: its GIF covers them and its div stands at
// their corner, so the web page shows all of it as the page does; unturned, or turned by whole turns, it
// keeps its box. At the page picture's width the scale is a third.
TEST_F(CanvasExportTest, AClipartsGifCoversAllItDraws) {
    struct TurnCase {
        const char* name;
        int rotation;
        CRect gif; // its place and size on the web page
    };
    const TurnCase cases[] = {
        {"Unturned", 0, CRect(200, 700, 500, 800)},
        {"WholeTurn", 3600, CRect(200, 700, 500, 800)},
        {"QuarterTurn", 900, CRect(300, 600, 400, 900)},
        // The turned corners (586, 2346), (736, 2604), (1514, 2154), (1364, 1896).
        {"ThirtyDegrees", 300, CRect(195, 632, 504, 868)},
    };
    CDrawClipart* clipart = Add(HalfWhiteClipart(CRect(600, 2100, 1500, 2400)));
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        clipart->SetRotation(c.rotation);
        clipart->UpdateRotated();
        ASSERT_TRUE(m_canvas->RedrawTemplate());
        std::string html;
        EXPECT_LE(WebPageDifferenceInside(c.gif, html), 8.0) << "the clipart as the page shows it";
        // The page's last object: its div is the last one.
        const std::vector<PlacedImage> placed = PlacedImages(html);
        ASSERT_FALSE(placed.empty());
        EXPECT_EQ(placed.back().left, c.gif.left);
        EXPECT_EQ(placed.back().top, c.gif.top);
        std::string size;
        ASSERT_EQ(
            RunTool("/usr/bin/identify -format '%w %h' " + ShellQuoted(Out(placed.back().source.c_str())),
                    &size),
            0);
        EXPECT_EQ(size, std::to_string(c.gif.Width()) + " " + std::to_string(c.gif.Height()));
    }
}

// The transparent entry is one the colour cube does not use, so it marks only what the objects leave bare.
TEST_F(CanvasExportTest, GifsAreTransparentExactlyAtTheKeyEntry) {
    CStringArray files;
    ASSERT_TRUE(m_canvas->ExportHtml(Out("seite.htm"), files, 700, 0xFFFFFF));
    for (const char* name : {"seite1.gif", "seite2.gif"}) {
        CImageGIF gif;
        ASSERT_TRUE(gif.Read(Out(name))) << name;
        const int transparent = gif.GetTransparentIndex();
        EXPECT_GE(transparent, 6 * 8 * 5) << name;
        std::string alpha;
        ASSERT_EQ(
            RunTool("/usr/bin/convert " + ShellQuoted(Out(name)) + " -alpha extract -depth 8 gray:-", &alpha),
            0);
        ASSERT_EQ(alpha.size(), static_cast<size_t>(gif.GetWidth() * gif.GetHeight())) << name;
        int mismatches = 0;
        int clear = 0;
        for (int y = 0; y < gif.GetHeight(); ++y)
            for (int x = 0; x < gif.GetWidth(); ++x) {
                // ImageMagick's rows run from the top; the image's from the bottom.
                const bool seeThrough = alpha[static_cast<size_t>(y * gif.GetWidth() + x)] == 0;
                const bool background = gif.GetPixelIndex(x, gif.GetHeight() - 1 - y) == transparent;
                mismatches += seeThrough != background;
                clear += seeThrough;
            }
        EXPECT_EQ(mismatches, 0) << name;
        EXPECT_GT(clear, 0) << name;
    }
}

TEST_F(CanvasExportTest, NamesThatNeedEncodingReadBackToTheirFiles) {
    const CString folder = Out("Mappe.alt");
    QDir().mkpath(folder.GetString());
    struct NameCase {
        const char* page;
        const char* firstImage;
    };
    const NameCase cases[] = {{"seite", "seite1.gif"}, {"Fotos \"Ä & <b>\".htm", "Fotos \"Ä & <b>\"1.gif"}};
    for (const NameCase& c : cases) {
        CStringArray files;
        const CString page = folder + "/" + c.page;
        ASSERT_TRUE(m_canvas->ExportHtml(page, files, 700, 0xFFFFFF)) << c.page;
        EXPECT_EQ(Names(files)[0], c.firstImage) << "a dot in the folder's name is no extension";
        const std::string sources =
            ToolOutput("/usr/bin/python3 " VC_SOURCE_DIR "/tests/page/html_sources.py " + ShellQuoted(page));
        EXPECT_EQ(sources, std::string(c.firstImage) + " exists\n" + Names(files)[1] + " exists\n" +
                               Names(files)[2] + " exists\n")
            << c.page;
    }
}

// A picture that cannot be written midway (a folder stands at its name): message 155 once, no file listed
// and none left, not even a temporary one.
TEST_F(CanvasExportTest, AFailureMidwayLeavesNoFileAndSaysSo) {
    fs::create_directory(Out("page3.jpg").GetString());
    m_app.ClearMessages();
    CStringArray files;
    EXPECT_FALSE(m_canvas->ExportHtml(Out("page.htm"), files, 2100, 0xFFFFFF));
    EXPECT_EQ(files.GetSize(), 0);
    EXPECT_THAT(m_app.MessageIds(), ElementsAre(155U));
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(m_out.Path().GetString()))
        entries.push_back(entry.path().filename().string());
    EXPECT_THAT(entries, ElementsAre("page3.jpg")) << "the blocking folder alone";
}

TEST_F(CanvasExportTest, PagePicturesAndTheirTemporaryBitmaps) {
    CPictureInfo* picture = m_canvas->RenderPagePicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 700);
    EXPECT_EQ(picture->GetHeight(), 990);
    picture->Release();
    picture = m_canvas->RenderPagePictureScaled(50);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 350) << "2100 / 3 x 50 / 100";
    EXPECT_EQ(picture->GetHeight(), 495);
    picture->Release();

    TempFolder temporary;
    CStringArray files;
    {
        const ScopedTmpdir tmpdir(temporary.Path());
        EXPECT_TRUE(m_canvas->SavePageImageAs(Out("seite.bmp")));
        EXPECT_TRUE(m_canvas->SavePageImageScaled(Out("klein.bmp"), 20));
        EXPECT_TRUE(m_canvas->ExportHtmlImage(Out("ganz.htm"), files));
        CStringArray objectFiles;
        EXPECT_TRUE(m_canvas->ExportHtml(Out("page.htm"), objectFiles, 2100, 0xFFFFFF));
        EXPECT_FALSE(m_canvas->SavePageImageAs(Out("kein/Ordner/seite.bmp")));
    }
    EXPECT_TRUE(fs::is_empty(temporary.Path().GetString())) << "no temporary bitmap stays";
    EXPECT_THAT(Names(files), ElementsAre("ganz.jpg"));
    EXPECT_NE(ReadFile(Out("ganz.htm")).find("<IMG SRC=\"ganz.jpg\" >"), std::string::npos);
    CPictureInfo small;
    ASSERT_TRUE(small.ReadBmpFile(Out("klein.bmp")));
    EXPECT_EQ(small.GetWidth(), 140);
}

// A page picture has the page's shape as the canvas shows it: shown across, the fixed size, the scaled
// size and the web page's single picture are all exchanged, and a page of another shape than A4 fills the
// fixed sizes along one side only, so that the photo keeps its place and nothing is squeezed.
TEST_F(CanvasExportTest, PagePicturesHaveTheShapeOfThePageShown) {
    struct ShapeCase {
        const char* name;
        CSize pageSize;
        int orientation;
        CSize picture;
        CSize scaled;
        CSize web;
    };
    const ShapeCase cases[] = {
        {"Standing", {2100, 2970}, 1, {700, 990}, {350, 495}, {420, 594}},
        {"ShownAcross", {2100, 2970}, 0, {990, 700}, {495, 350}, {594, 420}},
        {"TwoByThree", {2000, 3000}, 1, {660, 990}, {333, 500}, {396, 594}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.m_page->SetPageSize(c.pageSize);
        m_host.m_page->SetOrientation(c.orientation);
        ASSERT_TRUE(m_canvas->RedrawTemplate());
        const CRect shown = m_canvas->GetPageRect();
        const OwnedPicture picture(m_canvas->RenderPagePicture());
        const OwnedPicture scaled(m_canvas->RenderPagePictureScaled(50));
        ASSERT_TRUE(picture && scaled);
        EXPECT_EQ(CSize(picture->GetWidth(), picture->GetHeight()), c.picture);
        EXPECT_EQ(CSize(scaled->GetWidth(), scaled->GetHeight()), c.scaled);
        EXPECT_NEAR(picture->GetHeight() * shown.Width() / double(picture->GetWidth()), shown.Height(), 1.0)
            << "the page's shape at the canvas's size";
        // The middle of the photo's opening, where the canvas shows the photo, shows it in the picture too.
        const CPoint middle = Centre(m_picture);
        const CPoint there((middle.x - shown.left) * picture->GetWidth() / shown.Width(),
                           (middle.y - shown.top) * picture->GetHeight() / shown.Height());
        EXPECT_EQ(PixelAt(reinterpret_cast<const BYTE*>(picture->GetHeader()), there.x, there.y), 0x3366CCU);

        CStringArray files;
        ASSERT_TRUE(m_canvas->ExportHtmlImage(Out("ganz.htm"), files));
        std::string size;
        ASSERT_EQ(RunTool("/usr/bin/identify -format '%w %h' " + ShellQuoted(Out("ganz.jpg")), &size), 0);
        EXPECT_EQ(size, std::to_string(c.web.cx) + " " + std::to_string(c.web.cy)) << "the web page's JPEG";
    }
}

// A temporary bitmap that no codec reads back: message 165, nothing saved (no HTML page either), and the
// bitmap is gone.
TEST_F(CanvasExportTest, APagePictureThatCannotBeCachedGivesMessage165AndLeavesNoFile) {
    TempFolder temporary;
    TempFolder noPlugins;
    {
        const ScopedTmpdir tmpdir(temporary.Path());
        const CExtMgr withoutCodecs(noPlugins.Path()); // the current manager while it lives
        m_app.ClearMessages();
        EXPECT_FALSE(m_canvas->SavePageImageAs(Out("seite.jpg")));
        EXPECT_FALSE(m_canvas->SavePageImageScaled(Out("klein.jpg"), 20));
        CStringArray files;
        EXPECT_FALSE(m_canvas->ExportHtmlImage(Out("ganz.htm"), files));
        EXPECT_EQ(files.GetSize(), 0);
    }
    EXPECT_THAT(m_app.MessageIds(), ElementsAre(165U, 165U, 165U));
    EXPECT_TRUE(fs::is_empty(temporary.Path().GetString())) << "no temporary bitmap stays";
    EXPECT_TRUE(fs::is_empty(m_out.Path().GetString())) << "nothing saved";
}

// What lies over a photo, of the colours that the page's white background has or comes near.
struct OverPhotoCase {
    const char* name;
    enum Kind { kText, kClipart, kMat } kind;
    COLORREF colour; // of the text
};

class WebPageOverPhotoTest : public WebExportFixture, public ::testing::WithParamInterface<OverPhotoCase> {};

// The web page put together as a browser does matches the page picture inside the object's box: what
// the object draws in the background's colour stays, and only what it leaves bare shows what lies below.
TEST_P(WebPageOverPhotoTest, ShowsTheObjectAsThePageDoes) {
    const OverPhotoCase& c = GetParam();
    CDrawImage* photo = Add(SolidPicture(CRect(0, 0, 2100, 2970), 0x3366CC, 4, 3));
    photo->SetStateFlag(false);
    const CRect box(300, 300, 1800, 1200);
    if (c.kind == OverPhotoCase::kText) {
        CDrawText* text = Add(Text(box, "Hallo"));
        LOGFONT font = text->GetLogFont();
        font.lfHeight = -200;
        font.lfWeight = 700;
        text->SetLogFont(font);
        text->SetColor(c.colour);
        text->SetTemplate(m_host.m_page.get());
    } else if (c.kind == OverPhotoCase::kClipart) {
        Add(HalfWhiteClipart(box));
    } else {
        CDrawImage* framed = Add(SolidPicture(box, 0x20A040, 4, 3));
        framed->SetStateFlag(false);
        // Its three right columns white, the opening between them and the brown left one.
        framed->SetMat(LoadedMat("weiss", {7, 8, 9}, "100\n100\n10\n1\n70\n98\nWeiss\n").release());
    }
    ASSERT_TRUE(m_canvas->RedrawTemplate());
    // The box at the page picture's scale of a third.
    std::string html;
    EXPECT_LE(WebPageDifferenceInside(CRect(box.left / 3, box.top / 3, box.left / 3 + box.Width() / 3,
                                            box.top / 3 + box.Height() / 3),
                                      html),
              8.0);
}

INSTANTIATE_TEST_SUITE_P(
    Objects, WebPageOverPhotoTest,
    ::testing::Values(OverPhotoCase{"WhiteText", OverPhotoCase::kText, RGB(255, 255, 255)},
                      OverPhotoCase{"NearWhiteText", OverPhotoCase::kText, RGB(250, 252, 248)},
                      OverPhotoCase{"BlackText", OverPhotoCase::kText, RGB(0, 0, 0)},
                      OverPhotoCase{"ColouredText", OverPhotoCase::kText, RGB(230, 120, 20)},
                      OverPhotoCase{"ClipartWithWhiteParts", OverPhotoCase::kClipart, 0},
                      OverPhotoCase{"MatWithWhiteParts", OverPhotoCase::kMat, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The picture or the page of "save as web page" cannot be written (a folder stands where it goes): the
// user is told (155) and no page is left that would point at nothing.
TEST_F(CanvasExportTest, AWebPageThatCannotBeWrittenSaysSo) {
    for (const char* blocked : {"ganz.jpg", "ganz.htm"}) {
        SCOPED_TRACE(blocked);
        fs::create_directory(Out(blocked).GetString());
        m_app.ClearMessages();
        CStringArray files;
        EXPECT_FALSE(m_canvas->ExportHtmlImage(Out("ganz.htm"), files));
        EXPECT_EQ(files.GetSize(), 0);
        EXPECT_THAT(m_app.MessageIds(), ElementsAre(155U));
        EXPECT_FALSE(fs::is_regular_file(Out("ganz.htm").GetString()));
        fs::remove_all(Out(blocked).GetString());
    }
}

} // namespace
