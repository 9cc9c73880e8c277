/*
 * Writes the BMP and frame files that the page tests load, builds a stencil and a mat from them,
 * and measures a line's letter ink against a reference drawing.
 */
#include "tests/page/PageFixture.h"

#include "library/Mat.h"
#include "library/Stencil.h"
#include "tests/image/DibBuilder.h"

#include <algorithm>

void PageFixture::WriteBmp(const CString& path, int width, int height, const std::vector<unsigned>& pixels) {
    DibBuilder dib(width, height, 24);
    // A single value is repeated over all width x height pixels.
    dib.Pixels(pixels.size() == 1 ? std::vector<unsigned>(static_cast<size_t>(width * height), pixels[0])
                                  : pixels);
    const std::unique_ptr<CPictureInfo> picture(PictureOf(dib));
    // WriteBmpFile then replaces this empty file.
    WriteFile(path, ""); // makes the folders
    ASSERT_TRUE(picture->WriteBmpFile(path));
}

std::unique_ptr<CStencil> PageFixture::GreenStepStencil() {
    WriteBmp(Res("stufen.bmp"), 3, 1, {0x00FF00, 0x000000, 0x008000});
    auto stencil = std::make_unique<CStencil>();
    stencil->SetFilePath(Res("stufen.bmp"));
    stencil->LoadData();
    return stencil;
}

std::unique_ptr<CMat> PageFixture::OpenMat(const char* name, bool leftFractionOne) {
    WriteBmp(Res("rahmen.bmp"), 4, 4, {0xFFFFFF}); // white and a black mask: the mat leaves the page as it is
    WriteBmp(Res("rahmen.msk"), 4, 4, {0x000000});
    // left = c / (a + 2), top = (d - 1) / (b + 2), right = 1 - (e + 2) / a, bottom = 1 - (f + 2) / b.
    WriteFile(Res("rahmen.frm"),
              std::string(leftFractionOne ? "100\n100\n102\n1\n98\n98\n" : "100\n100\n0\n1\n98\n98\n") +
                  name + "\n");
    // With the values written above: left = 102 / 102 = 1 or 0 / 102 = 0, top = 0 / 102 = 0, and
    // right and bottom = 1 - 100 / 100 = 0.
    auto mat = std::make_unique<CMat>();
    mat->SetFilePath(Res("rahmen.bmp"));
    mat->LoadData();
    return mat;
}

namespace {

bool IsDark(QRgb pixel) {
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 100;
}

} // namespace

int PageFixture::LetterInk(const QImage& picture, const QImage& reference) {
    int top = -1;
    int bottom = -1;
    // Finds the first and last reference rows with any dark pixel; the break ends a row at its
    // first dark pixel.
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            if (IsDark(reference.pixel(x, y))) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    int ink = 0;
    // A blank reference keeps top at -1, so no rows are read and the result is 0; for letters in
    // rows 10 to 29 the end is 10 + 20 x 3 / 5 = 22, so rows 10 to 21 are counted.
    const int end = top < 0 ? top : top + (bottom - top + 1) * 3 / 5;
    for (int y = top; y < end && y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            ink += IsDark(picture.pixel(x, y)) ? 1 : 0;
    }
    return ink;
}
