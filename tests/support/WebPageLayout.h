#pragma once
// The web page of a page's objects as a browser lays it out: every div's image at the absolute place the
// div gives it, stacked in the page's order over white, put together by ImageMagick.

#include "platform/base/String.h"

#include <QSize>
#include <string>
#include <vector>

// A div's image and its place in pixels.
struct PlacedImage {
    int top;
    int left;
    std::string source; // as the src attribute gives it, percent-encoded
};

// Every div's image in the order the page stacks them.
std::vector<PlacedImage> PlacedImages(const std::string& html);
// What a browser shows of the web page in folder, cut to size: its images at their places on white,
// written as a 24-bit bitmap (a path, or a name in folder). False when ImageMagick cannot make it.
bool ComposeWebPage(const CString& folder, const std::string& html, QSize size, const CString& bitmap);
