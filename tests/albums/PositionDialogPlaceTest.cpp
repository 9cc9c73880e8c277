// The position dialog keeps an object on the page as a drag does, with its fields typed as a user types
// them: a text, a clipart turned by 45 degrees or a picture frame typed wholly beside the page (left,
// right, above, below) comes onto it, its turned bounds at the nearest edge; one typed larger than the
// page keeps its size and overlaps the page; one typed partly beside stays where it was typed. Its ink
// shows, a click reaches it, and the one Undo click gives back the bytes saved before.
#include "page/DrawObj.h"
#include "page/PreviewWnd.h"
#include "page/Template.h"
#include "platform/ui/Dialog.h"
#include "tests/albums/PageEditFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The position dialog's size fields (left and rotation are the fixture's).
constexpr int kPositionTop = 1115;
constexpr int kPositionWidth = 1008;
constexpr int kPositionHeight = 1009;
// The start page, standing, in tenths of a millimetre.
constexpr CSize kPageExtent(2100, 2970);

// The edge the turned bounds must reach when the object comes back onto the page.
enum class Edge { kNone, kLeft, kRight, kTop, kBottom, kTopLeft };

// What is typed into the dialog; fields left empty keep what the dialog shows.
struct Typed {
    const char* name;
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
    Edge edge;
};

std::ostream& operator<<(std::ostream& out, const Typed& row) {
    return out << row.name;
}

// Each kind of object, typed beside the page or partly beside it.
const Typed kMoves[] = {
    {"LeftOfThePage", -5000, {}, {}, {}, Edge::kLeft},
    {"RightOfThePage", 5000, {}, {}, {}, Edge::kRight},
    {"AboveThePage", {}, -5000, {}, {}, Edge::kTop},
    {"BelowThePage", {}, 6000, {}, {}, Edge::kBottom},
    // Partly beside the page it shows and is reached, as after a drag there (a text's words, fitted to
    // their font, reach further than this).
    {"PartlyBesideThePage", -40, {}, {}, {}, Edge::kNone},
};

// Sizes typed as well, for the kinds whose dialog takes one: a text's follows its words.
const Typed kSizes[] = {
    // A turn's corners round about the rectangle's centre, which rounds otherwise beside the page's
    // origin than on the page: turned by 45 degrees, this size came one unit past the edge.
    {"OddSizeLeftOfThePage", -5000, {}, 499, 495, Edge::kLeft},
    {"OddSizeAboveThePage", {}, -5000, 495, 499, Edge::kTop},
    // Typed beside the page: the object comes to the page's corner, whole size.
    {"LargerThanThePageBesideIt", 5000, 5000, 3000, 4000, Edge::kTopLeft},
    // Over the page already: nothing to bring back.
    {"LargerThanThePageOverIt", -300, -400, 3000, 4000, Edge::kNone},
};

const char* KindOf(int index) {
    if (index == kHallo)
        return "Text";
    return index == kClipart ? "Clipart" : "PictureFrame";
}

class PositionDialogPlaceTest : public PageEditTest,
                                public ::testing::WithParamInterface<std::tuple<Typed, int>> {
public:
    // Clicks into the field, takes its text away and types the number, a minus sign included.
    static void TypeNumber(CWnd* edit, int value) {
        ClickCentre(edit);
        TypeKey(edit, Qt::Key_End);
        for (int i = edit->GetWindowTextLength(); i > 0; --i)
            TypeKey(edit, Qt::Key_Backspace);
        for (const char c : std::to_string(value))
            TypeKey(edit, c == '-' ? Qt::Key_Minus : static_cast<Qt::Key>(Qt::Key_0 + (c - '0')));
        PumpMessages();
    }
    // Two canvas points where a click on the page reaches the object, far enough apart that the two
    // clicks are no double click.
    std::vector<CPoint> PointsReaching(const CDrawObj* object) const {
        const CRect page = Canvas()->GetPageRect();
        std::vector<CPoint> points;
        for (int y = page.top + 1; y < page.bottom - 1; y += 2) {
            for (int x = page.left + 1; x < page.right - 1; x += 2) {
                const CPoint at(x, y);
                if (Page()->HitTest(Canvas()->WindowToPage(at)) != object)
                    continue;
                if (points.empty() || std::abs(points.front().x - x) + std::abs(points.front().y - y) > 8)
                    points.push_back(at);
                if (points.size() == 2)
                    return points;
            }
        }
        return points;
    }
};

TEST_P(PositionDialogPlaceTest, AnObjectTypedBesideThePageComesOntoItAsAfterADrag) {
    const auto& [typed, index] = GetParam();
    CDrawObj* object = Page()->GetObjectAt(index);
    ClickObject(index);
    ASSERT_EQ(Page()->GetFirstSelected(), object);
    SaveAs(Saved("vorher.qzp"));
    const std::vector<COLORREF> before = PagePixels();

    const CRect shown = object->GetPosition();
    const CSize size(typed.width.value_or(shown.Width()), typed.height.value_or(shown.Height()));
    PositionDialog(index, [&typed = typed](CDialog& dialog) {
        if (typed.left)
            TypeNumber(dialog.GetDlgItem(kPositionLeft), *typed.left);
        if (typed.top)
            TypeNumber(dialog.GetDlgItem(kPositionTop), *typed.top);
        if (typed.width)
            TypeNumber(dialog.GetDlgItem(kPositionWidth), *typed.width);
        if (typed.height)
            TypeNumber(dialog.GetDlgItem(kPositionHeight), *typed.height);
    });

    ASSERT_EQ(Page()->GetObjectAt(index), object);
    const CRect position = object->GetPosition();
    const CRect bounds = object->GetRotatedBounds();
    const CRect pageRect(CPoint(0, 0), kPageExtent);
    EXPECT_EQ(position.Size(), size) << "the typed size stays";
    switch (typed.edge) {
    case Edge::kLeft:
        EXPECT_EQ(bounds.left, 0);
        EXPECT_EQ(position.top, shown.top);
        break;
    case Edge::kRight:
        EXPECT_EQ(bounds.right, kPageExtent.cx);
        EXPECT_EQ(position.top, shown.top);
        break;
    case Edge::kTop:
        EXPECT_EQ(bounds.top, 0);
        EXPECT_EQ(position.left, shown.left);
        break;
    case Edge::kBottom:
        EXPECT_EQ(bounds.bottom, kPageExtent.cy);
        EXPECT_EQ(position.left, shown.left);
        break;
    case Edge::kTopLeft:
        EXPECT_EQ(bounds.TopLeft(), CPoint(0, 0)) << "too large to fit, it starts at the page's corner";
        break;
    case Edge::kNone:
        EXPECT_EQ(position.left, typed.left.value_or(shown.left)) << "where it was typed";
        EXPECT_EQ(position.top, typed.top.value_or(shown.top)) << "where it was typed";
        break;
    }
    CRect overlap;
    EXPECT_TRUE(overlap.IntersectRect(bounds, pageRect)) << "it overlaps the page";
    if (size.cx > kPageExtent.cx && size.cy > kPageExtent.cy) {
        EXPECT_EQ(overlap, pageRect) << "larger than the page, it covers it whole";
    } else if (typed.edge != Edge::kNone) {
        EXPECT_EQ(overlap, bounds) << "brought back, it lies wholly on the page";
    }
    EXPECT_GT(ChangedIn(before, Canvas()->ObjectToWindow(bounds)), 0) << "its ink shows";
    EXPECT_EQ(Window()->GetUndoCount(), 1) << "one step";
    EXPECT_TRUE(Window()->IsModified());

    // The first click takes the selection off the object, the second gives it back: both reach it.
    const std::vector<CPoint> reaching = PointsReaching(object);
    ASSERT_EQ(reaching.size(), 2u) << "the object is reached on the page";
    Click(reaching[0]);
    EXPECT_FALSE(object->IsSelected()) << "a click reaches it";
    Click(reaching[1]);
    EXPECT_EQ(Page()->GetSelectedCount(), 1);
    EXPECT_EQ(Page()->GetFirstSelected(), object) << "a click reaches it";
    EXPECT_EQ(Window()->GetUndoCount(), 1) << "the clicks moved nothing";

    ClickUndo();
    EXPECT_EQ(object->GetPosition(), shown);
    EXPECT_EQ(Window()->GetUndoCount(), 0);
    SaveAs(Saved("nachher.qzp"));
    EXPECT_EQ(ReadAll(Saved("nachher.qzp")), ReadAll(Saved("vorher.qzp")));
}

std::string RowName(const ::testing::TestParamInfo<std::tuple<Typed, int>>& info) {
    return std::string(std::get<0>(info.param).name) + KindOf(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Moves, PositionDialogPlaceTest,
                         ::testing::Combine(::testing::ValuesIn(kMoves),
                                            ::testing::Values(kHallo, kClipart, kPictureA)),
                         RowName);
INSTANTIATE_TEST_SUITE_P(Sizes, PositionDialogPlaceTest,
                         ::testing::Combine(::testing::ValuesIn(kSizes),
                                            ::testing::Values(kClipart, kPictureA)),
                         RowName);

} // namespace
