// The user's text on the canvas and in the page picture: an "&" is a character, drawn as typed, not a
// mnemonic prefix that hides itself and underlines the next character.

#include "image/PictureInfo.h"
#include "page/DrawText.h"
#include "platform/gdi/Dc.h"
#include "tests/page/CanvasFixture.h"
#include "tests/support/TempFolder.h"

#include <QImage>
#include <functional>
#include <memory>

namespace {

struct TextPath {
    const char* name;
    // The page with its one text object as this path draws it.
    std::function<QImage(CPreviewWnd&, const CString& folder)> draw;
};

QImage CanvasPixels(CPreviewWnd& canvas, const CString&) {
    CRect client;
    canvas.GetClientRect(&client);
    QImage pixels(client.Width(), client.Height(), QImage::Format_RGB32);
    for (int y = 0; y < client.Height(); ++y) {
        for (int x = 0; x < client.Width(); ++x) {
            const COLORREF colour = canvas.GetMemoryDC()->GetPixel(x, y);
            pixels.setPixel(x, y, qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        }
    }
    return pixels;
}

QImage PagePicture(CPreviewWnd& canvas, const CString& folder) {
    const std::unique_ptr<CPictureInfo> picture(canvas.RenderPagePicture());
    const CString path = folder + "/seite.bmp";
    if (!picture || !picture->WriteBmpFile(path))
        return {};
    return QImage(QString::fromUtf8(path.GetString()));
}

class CanvasTextTest : public CanvasFixture, public ::testing::WithParamInterface<TextPath> {
protected:
    QImage Drawn(const char* text) {
        m_host.m_page = A4Page();
        Add(Text(CRect(200, 200, 1900, 700), text))->SetTemplate(m_host.m_page.get());
        EXPECT_TRUE(m_canvas->RedrawTemplate());
        return GetParam().draw(*m_canvas, m_out.Path());
    }

    TempFolder m_out;
};

TEST_P(CanvasTextTest, AnAmpersandOfTheUsersTextIsDrawn) {
    // The reference shows what a prefix would leave: the ampersand gone, the blank after it kept.
    const QImage reference = Drawn("Anna  Tom");
    const QImage withAmpersand = Drawn("Anna & Tom");
    ASSERT_FALSE(reference.isNull());
    ASSERT_FALSE(withAmpersand.isNull());
    const int letters = LetterInk(reference, reference);
    ASSERT_GT(letters, 0);
    // An ampersand adds about a seventh to the ink of the seven letters.
    EXPECT_GT(LetterInk(withAmpersand, reference) - letters, letters / 20);
}

INSTANTIATE_TEST_SUITE_P(Paths, CanvasTextTest,
                         ::testing::Values(TextPath{"Canvas", CanvasPixels},
                                           TextPath{"PagePicture", PagePicture}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
