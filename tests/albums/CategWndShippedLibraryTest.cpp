// The panel over the library that ships with the program, as a new user meets it: template tiles that
// tell their layouts apart and draw their clipart, a card template on the page, and a mat tile that
// gives its mat as the page's selection says.

#include "albums/DSObjWnd.h"
#include "albums/TemplateWnd.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/Clipart.h"
#include "library/Mat.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "platform/base/WinStructs.h"
#include "platform/gdi/Dc.h"
#include "tests/albums/PanelFixture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Code = CCategWnd::Code;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kUpright = 1;

// The template groups in the order of the shipped list.
const std::vector<std::string> kGroups = {"Einzelbilder", "Collagen", "Karten"};

// A pixel of clipart: a clear colour, not the paper, the hatch or an outline.
bool IsColourful(COLORREF colour) {
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

bool AnyColourful(CWnd* window, const CRect& area) {
    window->UpdateWindow();
    CDC* dc = window->GetDC();
    bool found = false;
    for (int y = area.top; y < area.bottom && !found; ++y)
        for (int x = area.left; x < area.right && !found; ++x)
            found = IsColourful(dc->GetPixel(x, y));
    window->ReleaseDC(dc);
    return found;
}

std::vector<COLORREF> Pixels(CWnd* window) {
    window->UpdateWindow();
    CRect client;
    window->GetClientRect(&client);
    CDC* dc = window->GetDC();
    std::vector<COLORREF> pixels;
    for (int y = 0; y < client.Height(); ++y)
        for (int x = 0; x < client.Width(); ++x)
            pixels.push_back(dc->GetPixel(x, y));
    window->ReleaseDC(dc);
    return pixels;
}

// Where a tile draws a page object: the page fitted into the client and centred.
class TileGeometry {
public:
    explicit TileGeometry(CTemplateWnd* tile) {
        CRect client;
        tile->GetClientRect(&client);
        CSize page = tile->GetTemplate()->GetPageSize();
        if (tile->GetTemplate()->GetOrientation() != kUpright)
            std::swap(page.cx, page.cy);
        const auto width = static_cast<float>(client.Width()), height = static_cast<float>(client.Height());
        m_scale = std::min(width / static_cast<float>(page.cx), height / static_cast<float>(page.cy));
        m_origin = CPoint(static_cast<int>((width - static_cast<float>(page.cx) * m_scale) * 0.5f),
                          static_cast<int>((height - static_cast<float>(page.cy) * m_scale) * 0.5f));
    }
    CRect Place(const CRect& position) const {
        return {At(position.left, m_origin.x), At(position.top, m_origin.y), At(position.right, m_origin.x),
                At(position.bottom, m_origin.y)};
    }

private:
    int At(int value, int offset) const {
        return static_cast<int>(static_cast<float>(value) * m_scale) + offset;
    }
    float m_scale = 0;
    CPoint m_origin;
};

class ShippedLibraryPanelTest : public PanelTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PanelTest::SetUp());
        ASSERT_NO_FATAL_FAILURE(OpenShippedLibrary());
    }
    std::vector<CTemplateWnd*> TemplateTiles(size_t group) {
        ChooseCategory(1);
        ChooseAlbum(static_cast<int>(group));
        std::vector<CTemplateWnd*> tiles;
        for (CCategoryTile* tile : m_panel->GetTiles(Code::kTemplates))
            tiles.push_back(static_cast<CTemplateWnd*>(tile));
        return tiles;
    }
    static std::vector<CDrawClipart*> Cliparts(CTemplate* page) {
        std::vector<CDrawClipart*> cliparts;
        for (int i = 0; i < page->GetObjectCount(); ++i)
            if (auto* clipart = dynamic_cast<CDrawClipart*>(page->GetObjectAt(i)))
                cliparts.push_back(clipart);
        return cliparts;
    }
};

TEST_F(ShippedLibraryPanelTest, EveryTemplateTileShowsItsOwnFramesOutlined) {
    ASSERT_NE(CreatePanel(), nullptr);
    for (size_t group = 0; group < kGroups.size(); ++group) {
        SCOPED_TRACE(kGroups[group]);
        const std::vector<CTemplateWnd*> tiles = TemplateTiles(group);
        ASSERT_EQ(tiles.size(), 4u);
        std::vector<std::vector<COLORREF>> shown;
        for (CTemplateWnd* tile : tiles) {
            const CTemplate* page = tile->GetTemplate();
            SCOPED_TRACE(page->GetName().str());
            const TileGeometry geometry(tile);
            int frames = 0;
            for (int i = 0; i < page->GetObjectCount(); ++i) {
                CDrawObj* object = page->GetObjectAt(i);
                if (dynamic_cast<CDrawClipart*>(object))
                    continue;
                const CRect frame = geometry.Place(object->GetPosition());
                EXPECT_EQ(WindowPixel(tile, CPoint(frame.left, frame.CenterPoint().y)), kBlack)
                    << "the left edge of frame " << frames << " at " << frame.left;
                ++frames;
            }
            EXPECT_GT(frames, 0);
            shown.push_back(Pixels(tile));
        }
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_NE(shown[a], shown[b]) << "tiles " << a << " and " << b << " look the same";
    }
}

TEST_F(ShippedLibraryPanelTest, CardTilesDrawTheirClipartNotItsPlaceholder) {
    ASSERT_NE(CreatePanel(), nullptr);
    int cliparts = 0;
    for (CTemplateWnd* tile : TemplateTiles(2)) {
        SCOPED_TRACE(tile->GetTemplate()->GetName().str());
        const TileGeometry geometry(tile);
        for (CDrawClipart* clipart : Cliparts(tile->GetTemplate())) {
            ASSERT_NE(clipart->GetClipart(), nullptr);
            EXPECT_TRUE(clipart->GetClipart()->IsLoaded());
            const CRect drawn = geometry.Place(clipart->GetPosition());
            EXPECT_NE(WindowPixel(tile, drawn.TopLeft()), kBlack) << "the placeholder's outline";
            EXPECT_TRUE(AnyColourful(tile, drawn));
            ++cliparts;
        }
    }
    EXPECT_EQ(cliparts, 7);
}

TEST_F(ShippedLibraryPanelTest, ACardTemplateChosenShowsItsClipartOnThePage) {
    ASSERT_NE(CreatePanel(), nullptr);
    CPreviewWnd* canvas = CreateCanvas();
    ASSERT_NE(canvas, nullptr);
    const std::vector<CTemplateWnd*> cards = TemplateTiles(2);
    ASSERT_FALSE(cards.empty());
    ClickAt(cards[0], CPoint(10, 10));
    PumpMessages();
    ASSERT_NE(m_main.m_normalPage, nullptr);
    // A grey picture in the frames, so that colour on the page comes from the clipart; the main window
    // redraws its canvas after a new template.
    const std::unique_ptr<CPictureInfo> grey(CPictureInfo::CreateFilled(CSize(4, 3), RGB(128, 128, 128), 24));
    m_main.m_work = std::make_unique<CWorkBitmap>();
    m_main.m_work->SetAdjustedDib(grey.get());
    canvas->Redraw();
    const std::vector<CDrawClipart*> cliparts = Cliparts(m_main.m_normalPage.get());
    ASSERT_FALSE(cliparts.empty());
    for (CDrawClipart* clipart : cliparts) {
        const CRect drawn = canvas->ObjectToWindow(clipart->GetPosition());
        EXPECT_NE(WindowPixel(canvas, drawn.TopLeft()), kBlack) << "the placeholder's outline";
        EXPECT_TRUE(AnyColourful(canvas, drawn));
    }
}

// A mat tile clicked or dragged in edit mode, with nothing, a text or a picture selected.
class MatTileTest : public ShippedLibraryPanelTest {
protected:
    enum class Selected { kNothing, kText, kPicture };

    void MakePage() {
        m_main.m_modified = 0;
        m_main.m_undo.clear();
        m_app.SetEditMode(TRUE);
        m_main.m_page = std::make_unique<CTemplate>();
        m_main.m_page->SetPageSize(CSize(2100, 2970));
        m_main.m_page->SetOrientation(kUpright);
        m_picture = new CDrawImage(CRect(300, 400, 1800, 1600));
        m_picture->SetTemplate(m_main.m_page.get());
        ASSERT_TRUE(m_picture->SetImageFile(VC_PROGRAM_DIR "/library/Bilder/abendrot.jpg", TRUE));
        // Stretched, so that the mat lies on the object's own rectangle.
        m_picture->SetStateFlag(false);
        m_text = new CDrawText(CRect(300, 1800, 1800, 2200));
        m_text->SetTemplate(m_main.m_page.get());
        m_main.m_page->InsertObject(m_picture, -1);
        m_main.m_page->InsertObject(m_text, -1);
    }
    // A point in the middle of the mat's left border, where the picture shows without the mat.
    CPoint LeftBorder(const CMat& mat, CPreviewWnd* canvas) const {
        const CRect frame = canvas->ObjectToWindow(m_picture->GetPosition());
        return {frame.left + static_cast<int>(frame.Width() * mat.GetLeft() / 2), frame.CenterPoint().y};
    }
    // The colour of the mat's frame picture (24 or 32 bits) at a point given in fractions of its size.
    static COLORREF FramePictureAt(const CMat& mat, double x, double y) {
        const CPictureInfo& picture = *mat.GetImageDib();
        const BITMAPINFOHEADER* header = picture.GetHeader();
        const int width = header->biWidth, height = std::abs(static_cast<int>(header->biHeight));
        const int px = static_cast<int>(x * width), py = static_cast<int>(y * height);
        const int row = header->biHeight > 0 ? height - 1 - py : py;
        const BYTE* pixel =
            picture.GetBits() + DibRowBytes(width, header->biBitCount) * row + px * (header->biBitCount / 8);
        return RGB(pixel[2], pixel[1], pixel[0]);
    }
    static bool Near(COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) < 40 && std::abs(GetGValue(a) - GetGValue(b)) < 40 &&
               std::abs(GetBValue(a) - GetBValue(b)) < 40;
    }

    CDrawImage* m_picture = nullptr;
    CDrawText* m_text = nullptr;
};

TEST_F(MatTileTest, TheGoldFrameGoesWhereTheSelectionSays) {
    struct Case {
        const char* name;
        Selected selected;
        bool matGiven;
    };
    for (const Case test : {Case{"nothing selected: dragged onto the picture", Selected::kNothing, true},
                            Case{"a text selected: nothing changes", Selected::kText, false},
                            Case{"the picture selected: it gets the mat", Selected::kPicture, true}}) {
        SCOPED_TRACE(test.name);
        ASSERT_NO_FATAL_FAILURE(MakePage());
        ASSERT_NE(CreatePanel(), nullptr);
        CPreviewWnd* canvas = CreateCanvas();
        ASSERT_NE(canvas, nullptr);
        ChooseCategory(2);
        const std::vector<CCategoryTile*>& tiles = m_panel->GetTiles(Code::kMats);
        ASSERT_GE(tiles.size(), 2u);
        CCategoryTile* gold = tiles[1];
        ASSERT_EQ(static_cast<CDSObjWnd*>(gold)->GetObject()->GetTitle(), "Goldrahmen");
        m_text->SetSelected(test.selected == Selected::kText);
        m_picture->SetSelected(test.selected == Selected::kPicture);
        canvas->Redraw();
        const CRect frame = canvas->ObjectToWindow(m_picture->GetPosition());

        if (test.selected == Selected::kNothing) {
            PressAt(gold, CPoint(10, 10));
            EXPECT_EQ(canvas->GetDragMode(), kDragMat);
            MoveTo(canvas, frame.CenterPoint());
            ReleaseAt(canvas, frame.CenterPoint());
        } else {
            ClickAt(gold, CPoint(10, 10));
        }
        PumpMessages();

        EXPECT_EQ(m_main.m_page->GetObjectCount(), 2);
        EXPECT_EQ(m_main.m_page->GetObjectAt(0), m_picture);
        EXPECT_EQ(m_main.m_page->GetObjectAt(1), m_text);
        EXPECT_EQ(m_main.m_modified, test.matGiven ? 1 : 0);
        const CMat* mat = m_picture->GetMat();
        ASSERT_EQ(mat != nullptr, test.matGiven);
        if (mat) {
            ASSERT_TRUE(mat->IsLoaded());
            const CDSObj* entry = static_cast<CDSObjWnd*>(gold)->GetObject();
            EXPECT_EQ(mat->GetFilePath(), entry->GetFilePath());
            EXPECT_NE(static_cast<const CDSObj*>(mat), entry) << "the picture owns a copy";
            const COLORREF shown = WindowPixel(canvas, LeftBorder(*mat, canvas));
            const COLORREF wanted = FramePictureAt(*mat, mat->GetLeft() / 2, 0.5);
            EXPECT_TRUE(Near(shown, wanted)) << std::hex << shown << " where the frame has " << wanted;
        }
        TearDown();
        SetUp();
    }
}

} // namespace
