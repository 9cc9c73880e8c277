// Every frame of every template that ships with the program, in its tile and on the page it makes, covers
// the share of its box that its shape and roundness in the file give: a rectangle all of it, an ellipse
// about pi / 4, a rounded rectangle all but its four corners, whose ellipse is the roundness at the scale
// it is shown at.
#include "albums/TemplateWnd.h"
#include "image/PictureInfo.h"
#include "page/DrawImage.h"
#include "page/DrawRect.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/ComboBox.h"
#include "tests/albums/PageEditFixture.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kPhotoRed = RGB(230, 20, 30);
constexpr COLORREF kOutline = RGB(0, 0, 0);

// What a shape should cover of its box (width x height pixels), and how far pixels may round it: half
// a pixel along the curved part of the outline, and a few for the box's own rounding.
struct Expected {
    double share = 1.0;
    double tolerance = 0.0;
};

Expected ExpectedShare(int shape, CPoint corner, int width, int height) {
    const double area = static_cast<double>(width) * height;
    constexpr double kQuarterPi = std::numbers::pi / 4.0;
    constexpr double kBoxRounding = 4.0;
    if (shape == kShapeEllipse) {
        const double perimeter = std::numbers::pi * (width + height) / 2.0;
        return {kQuarterPi, (perimeter / 2.0 + kBoxRounding) / area};
    }
    if (shape == kShapeRoundRectangle) {
        const double w = std::min(corner.x, width);
        const double h = std::min(corner.y, height);
        const double arcs = std::numbers::pi * (w + h) / 2.0;
        return {1.0 - (1.0 - kQuarterPi) * w * h / area, (arcs / 2.0 + kBoxRounding) / area};
    }
    return {1.0, kBoxRounding / area};
}

// The frame's box in a window at a scale, its page drawn from origin: each side truncated, as objects draw.
CRect ScaledBox(const CRect& position, float scale, CPoint origin) {
    CRect box(ScaleCoordinate(position.left, scale, origin.x), ScaleCoordinate(position.top, scale, origin.y),
              ScaleCoordinate(position.right, scale, origin.x),
              ScaleCoordinate(position.bottom, scale, origin.y));
    box.NormalizeRect();
    return box;
}

// The share of the box a tile's frame covers: all but what lies outside its closed black outline, found
// by filling from the box's corners through every pixel but the outline's.
double OutlinedShare(CDC& dc, const CRect& box) {
    const int width = box.Width();
    const int height = box.Height();
    std::vector<char> outside(static_cast<size_t>(width) * height, 0);
    std::deque<CPoint> open;
    auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        char& seen = outside[static_cast<size_t>(y) * width + x];
        if (seen || dc.GetPixel(box.left + x, box.top + y) == kOutline)
            return;
        seen = 1;
        open.emplace_back(x, y);
    };
    for (const CPoint corner :
         {CPoint(0, 0), CPoint(width - 1, 0), CPoint(0, height - 1), CPoint(width - 1, height - 1)})
        reach(corner.x, corner.y);
    while (!open.empty()) {
        const CPoint p = open.front();
        open.pop_front();
        reach(p.x + 1, p.y);
        reach(p.x - 1, p.y);
        reach(p.x, p.y + 1);
        reach(p.x, p.y - 1);
    }
    const auto left = std::count(outside.begin(), outside.end(), 1);
    return 1.0 - static_cast<double>(left) / static_cast<double>(outside.size());
}

// The share of the box a picture on the page covers: its pixels of the photo's colour.
double PictureShare(CDC& dc, const CRect& box) {
    long covered = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x)
            covered += dc.GetPixel(x, y) == kPhotoRed ? 1 : 0;
    }
    return static_cast<double>(covered) / (static_cast<double>(box.Width()) * box.Height());
}

std::string ShapeName(int shape) {
    return shape == kShapeEllipse ? "ellipse" : shape == kShapeRoundRectangle ? "rounded" : "rectangle";
}

// The library that ships with the program; the page one red photo filling its frame, whose copies fill
// every frame of a template let go over it.
class TemplateShapeTest : public PageEditTest {
public:
    void PrepareLibrary() override { OpenShippedLibrary(); }
    void PreparePage() override {
        const CString photo = m_folder.Path() + "/rot.bmp";
        const std::unique_ptr<CPictureInfo> red(CPictureInfo::CreateFilled(CSize(40, 30), kPhotoRed, 24));
        ASSERT_TRUE(red->WriteBmpFile(photo));
        auto* page = new CTemplate;
        page->SetPageSize(CSize(2100, 2970));
        page->SetOrientation(1);
        auto* picture = new CDrawImage(CRect(100, 100, 900, 900));
        picture->SetTemplate(page);
        ASSERT_TRUE(picture->SetImageFile(photo, TRUE));
        picture->SetStateFlag(false); // fills its frame
        page->InsertObject(picture, -1);
        ShowPage(page);
    }

    // Checks each frame of the tile's template as the tile shows it; the frames' lines for the report.
    void CheckTile(CTemplateWnd& tile, std::ostringstream& report) {
        const CTemplate& page = *tile.GetTemplate();
        CRect client;
        tile.GetClientRect(&client);
        CSize size = page.GetPageSize();
        if (page.GetOrientation() != 1)
            std::swap(size.cx, size.cy);
        const float scale = std::min(static_cast<float>(client.Width()) / static_cast<float>(size.cx),
                                     static_cast<float>(client.Height()) / static_cast<float>(size.cy));
        const CPoint paper(static_cast<int>((static_cast<float>(client.Width()) - size.cx * scale) * 0.5F),
                           static_cast<int>((static_cast<float>(client.Height()) - size.cy * scale) * 0.5F));
        tile.UpdateWindow();
        CDC* dc = tile.GetDC();
        ForEachFrame(page, scale, "tile", report, [&](int index) {
            const CRect box = ScaledBox(page.GetObjectAt(index)->GetPosition(), scale, paper);
            return std::make_pair(box, OutlinedShare(*dc, box));
        });
        tile.ReleaseDC(dc);
    }

    // Checks each frame of the template on the page it made.
    void CheckPage(const CTemplate& file, std::ostringstream& report) {
        CPreviewWnd* canvas = Canvas();
        CTemplate* page = Page();
        ASSERT_EQ(page->GetObjectCount(), file.GetObjectCount()) << file.GetName().str();
        ForEachFrame(file, canvas->GetScale(), "page", report, [&](int index) {
            const CRect box = canvas->ObjectToWindow(page->GetObjectAt(index)->GetPosition());
            return std::make_pair(box, PictureShare(*canvas->GetMemoryDC(), box));
        });
    }

    // Each frame of the file measured where it is shown at the scale (its box and the share covered),
    // against the share its shape and roundness give.
    static void ForEachFrame(const CTemplate& file, float scale, const char* where,
                             std::ostringstream& report,
                             const std::function<std::pair<CRect, double>(int index)>& measure) {
        for (int i = 0; i < file.GetObjectCount(); ++i) {
            auto* frame = DYNAMIC_DOWNCAST(CDrawRect, file.GetObjectAt(i));
            if (!frame || CDrawObj::IsDrawImage(frame))
                continue;
            const auto [box, share] = measure(i);
            const CPoint corner(static_cast<int>(static_cast<float>(frame->GetRoundness().x) * scale),
                                static_cast<int>(static_cast<float>(frame->GetRoundness().y) * scale));
            const Expected expected = ExpectedShare(frame->GetShape(), corner, box.Width(), box.Height());
            report << "  " << where << " frame " << i << " " << ShapeName(frame->GetShape()) << " "
                   << box.Width() << "x" << box.Height() << ": " << share << " (" << expected.share << ")\n";
            EXPECT_NEAR(share, expected.share, expected.tolerance)
                << file.GetName().str() << " " << where << ", frame " << i << ", "
                << ShapeName(frame->GetShape());
        }
    }
};

TEST_F(TemplateShapeTest, EveryShippedFrameCoversItsShapeInTheTileAndOnThePage) {
    std::ostringstream report;
    int templates = 0;
    ChooseCategory(CCategWnd::kTemplates - 1);
    const int groups = m_panel->GetAlbumCombo()->GetCount();
    ASSERT_GT(groups, 0);
    for (int group = 0; group < groups; ++group) {
        ChooseCategory(CCategWnd::kTemplates - 1);
        ChooseAlbum(group);
        PumpMessages();
        const auto& tiles = m_panel->GetTiles(CCategWnd::kTemplates);
        // The tiles as they are shown before any is pressed (a pressed one wears a red frame).
        for (CCategoryTile* tile : tiles) {
            auto* templateTile = static_cast<CTemplateWnd*>(tile);
            report << templateTile->GetTemplate()->GetName().str() << "\n";
            CheckTile(*templateTile, report);
        }
        for (size_t i = 0; i < tiles.size(); ++i) {
            const std::unique_ptr<CTemplate> file(
                static_cast<CTemplateWnd*>(m_panel->GetTiles(CCategWnd::kTemplates)[i])
                    ->GetTemplate()
                    ->Clone());
            CRect client;
            Canvas()->GetClientRect(&client);
            DragTile(CCategWnd::kTemplates, static_cast<int>(i), client.CenterPoint());
            report << file->GetName().str() << " on the page\n";
            CheckPage(*file, report);
            ++templates;
        }
    }
    EXPECT_GE(templates, 12);
    std::cout << report.str();
}

} // namespace
