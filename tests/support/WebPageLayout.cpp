// The web page put together from its divs as a browser places them.

#include "tests/support/WebPageLayout.h"

#include "tests/support/RunTool.h"

#include <QUrl>
#include <cstdio>
#include <regex>

std::vector<PlacedImage> PlacedImages(const std::string& html) {
    std::vector<PlacedImage> images;
    const std::regex div("top:(-?[0-9]+); left:(-?[0-9]+);\">\r\n<img src=\"([^\"]+)\">");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), div); it != std::sregex_iterator(); ++it)
        images.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), (*it)[3]});
    return images;
}

bool ComposeWebPage(const CString& folder, const std::string& html, QSize size, const CString& bitmap) {
    std::string command = "cd " + ShellQuoted(folder) + " && /usr/bin/convert -size " +
                          std::to_string(size.width()) + "x" + std::to_string(size.height()) + " xc:white";
    for (const PlacedImage& image : PlacedImages(html)) {
        // A browser reads the source as a relative address: its escapes stand for the file name's bytes.
        const QByteArray file = QUrl::fromPercentEncoding(QByteArray::fromStdString(image.source)).toUtf8();
        // Signed offsets: a place before the page's edge is a negative one.
        char offset[32];
        std::snprintf(offset, sizeof offset, "%+d%+d", image.left, image.top);
        command += " " + ShellQuoted(file.constData()) + " -geometry " + offset + " -composite";
    }
    return RunTool(command + " -type TrueColor BMP3:" + ShellQuoted(bitmap)) == 0;
}
