// PDF files read back with poppler's own tools, as a person checks a print: page sizes, dark boxes and
// renderings of a page or of a window of it.

#include "tests/support/PdfProbe.h"

#include "tests/support/RunTool.h"

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Single quotes keep spaces in the path together on the shell command line that RunTool gets.
std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// One page rendered by pdftoppm, grey (one byte a pixel) or in colour (three); empty bytes on failure.
struct Rendered {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;
};

// The page rendered with pdftoppm's size options (a resolution, a window, a size to scale to).
Rendered RenderPage(const std::string& path, int page, const std::string& sizing, bool grey) {
    // The folder and the rendered file are removed when this returns, after the pixels are copied
    // out.
    QTemporaryDir folder;
    const std::string stem = folder.path().toStdString() + "/page";
    const std::string number = std::to_string(page);
    // -singlefile makes pdftoppm write stem.pgm or stem.ppm with no page suffix. For example, page
    // 3 at 72 dpi in grey runs "pdftoppm -gray -singlefile -r 72 -f 3 -l 3 'in.pdf' '<dir>/page'".
    if (RunTool(std::string("pdftoppm ") + (grey ? "-gray " : "") + "-singlefile " + sizing + " -f " +
                number + " -l " + number + " " + Quoted(path) + " " + Quoted(stem)) != 0)
        return {};
    std::ifstream file(stem + (grey ? ".pgm" : ".ppm"), std::ios::binary);
    std::string magic;
    Rendered rendered;
    int maximum = 0;
    // The netpbm header is read as whitespace-separated text: magic, width, height and maximum
    // value.
    file >> magic >> rendered.width >> rendered.height >> maximum;
    // This takes the single whitespace byte between the header and the binary pixels.
    file.get();
    // Only 8-bit binary grey (P5) or colour (P6) is accepted; anything else gives the empty
    // result.
    if (magic != (grey ? "P5" : "P6") || maximum != 255 || rendered.width <= 0 || rendered.height <= 0)
        return {};
    rendered.bytes.resize(static_cast<size_t>(rendered.width) * static_cast<size_t>(rendered.height) *
                          (grey ? 1u : 3u));
    file.read(reinterpret_cast<char*>(rendered.bytes.data()),
              static_cast<std::streamsize>(rendered.bytes.size()));
    if (!file)
        return {};
    return rendered;
}

std::string Resolution(int dpi) {
    return "-r " + std::to_string(dpi);
}

// The result is the union of 1 x 1 rectangles around each pixel below 128, shifted by origin into
// page pixels. It is an empty QRect when nothing is dark.
QRect DarkBoxOf(const Rendered& rendered, QPoint origin) {
    QRect box;
    for (int y = 0; y < rendered.height; ++y)
        for (int x = 0; x < rendered.width; ++x)
            if (rendered.bytes[static_cast<size_t>(y) * static_cast<size_t>(rendered.width) +
                               static_cast<size_t>(x)] < 128)
                box |= QRect(origin.x() + x, origin.y() + y, 1, 1);
    return box;
}

// Colour renders only: three bytes per pixel are packed as 0xRRGGBB, for example (10, 20, 30)
// becomes 0x0A141E. A failed render gives an empty raster.
PdfRaster RasterOf(const Rendered& rendered) {
    PdfRaster raster;
    if (rendered.bytes.empty())
        return raster;
    raster.width = rendered.width;
    raster.height = rendered.height;
    raster.pixels.resize(rendered.bytes.size() / 3);
    for (size_t index = 0; index < raster.pixels.size(); ++index)
        raster.pixels[index] = static_cast<unsigned>(rendered.bytes[3 * index]) << 16 |
                               static_cast<unsigned>(rendered.bytes[3 * index + 1]) << 8 |
                               rendered.bytes[3 * index + 2];
    return raster;
}

} // namespace

std::vector<QSizeF> PdfPageSizes(const std::string& path) {
    std::string output;
    // pdfinfo prints one "Page N size: W x H pts" line per page within pages 1 to 1000. Other
    // lines fail the three-field sscanf and are skipped, and a failed run gives no sizes.
    if (RunTool("pdfinfo -f 1 -l 1000 " + Quoted(path) + " 2>/dev/null", &output) != 0)
        return {};
    std::vector<QSizeF> sizes;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        int page = 0;
        double width = 0, height = 0;
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &page, &width, &height) == 3)
            sizes.emplace_back(width, height);
    }
    return sizes;
}

QRect PdfDarkBox(const std::string& path, int page, int dpi) {
    return DarkBoxOf(RenderPage(path, page, Resolution(dpi), true), QPoint(0, 0));
}

QRect PdfDarkBox(const std::string& path, int page, int dpi, const QRect& window) {
    // pdftoppm crops to the window, given in pixels at this resolution. The dark box is shifted
    // back by the window's corner so it is in whole-page pixels.
    const std::string crop = " -x " + std::to_string(window.x()) + " -y " + std::to_string(window.y()) +
                             " -W " + std::to_string(window.width()) + " -H " +
                             std::to_string(window.height());
    return DarkBoxOf(RenderPage(path, page, Resolution(dpi) + crop, true), window.topLeft());
}

PdfRaster PdfPageRaster(const std::string& path, int page, int dpi) {
    return RasterOf(RenderPage(path, page, Resolution(dpi), false));
}

PdfRaster PdfPageRaster(const std::string& path, int page, QSize size) {
    // The page is scaled to exactly this pixel size on both axes, whatever its shape.
    return RasterOf(RenderPage(path, page,
                               "-scale-to-x " + std::to_string(size.width()) + " -scale-to-y " +
                                   std::to_string(size.height()),
                               false));
}
