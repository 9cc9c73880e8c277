// The image names of the web pages and the files already standing at them.

#include "page/PreviewHtmlNames.h"

#include "library/Mat.h"
#include "page/DrawImage.h"
#include "page/HtmlText.h"
#include "page/Template.h"
#include "platform/base/Path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Our own pages are a few kilobytes; a larger file at the page's name is read no further, so its
// pictures count as the user's and are asked about.
constexpr std::streamsize kLargestEarlierPage = 1 << 20;

CString Numbered(const CString& base, int number, const char* extension) {
    CString name;
    name.Format("%s%d.%s", base.GetString(), number, extension);
    return name;
}

bool ExportsMat(const CDrawImage& picture) {
    const CMat* mat = picture.GetMat();
    return mat && mat->IsLoaded() && picture.HasValidAdjusted();
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

// Every src="..." value of the page at the path: the images an earlier page shows.
std::vector<std::string> ShownImages(const CString& htmlPath) {
    std::ifstream file(htmlPath.GetString(), std::ios::binary);
    std::string text(static_cast<std::size_t>(kLargestEarlierPage), '\0');
    file.read(text.data(), kLargestEarlierPage);
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (file.gcount() == kLargestEarlierPage)
        return {};
    const std::string lowered = Lowered(text);
    const std::string key = "src=\"";
    std::vector<std::string> shown;
    for (std::size_t at = lowered.find(key); at != std::string::npos; at = lowered.find(key, at + 1)) {
        const std::size_t begin = at + key.size();
        const std::size_t end = text.find('"', begin);
        if (end == std::string::npos)
            break;
        shown.push_back(text.substr(begin, end - begin));
    }
    return shown;
}

bool IsFile(const CString& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path.GetString(), error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

} // namespace

std::vector<WebPagePicture> WebPagePictures(CTemplate& page, const CString& htmlPath) {
    const CString base = PathWithoutExtension(htmlPath);
    std::vector<WebPagePicture> pictures;
    int counter = 1;
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;) {
        CDrawObj* object = page.GetObjectList().GetNext(pos);
        WebPagePicture picture;
        picture.object = object;
        if (CDrawObj::IsTextOrClipart(object)) {
            picture.gif = Numbered(base, counter++, "gif");
        } else if (CDrawObj::IsDrawImage(object)) {
            if (ExportsMat(*static_cast<CDrawImage*>(object)))
                picture.gif = Numbered(base, counter++, "gif");
            picture.jpeg = Numbered(base, counter++, "jpg");
        } else {
            continue;
        }
        pictures.push_back(picture);
    }
    return pictures;
}

CString WebPageSinglePicture(const CString& htmlPath) {
    return PathWithoutExtension(htmlPath) + ".jpg";
}

std::vector<CString> WebPagePhotos(CTemplate& page) {
    std::vector<CString> photos;
    for (POSITION pos = page.GetObjectList().GetHeadPosition(); pos;) {
        CDrawObj* object = page.GetObjectList().GetNext(pos);
        if (CDrawObj::IsDrawImage(object) && !static_cast<CDrawImage*>(object)->GetFilePath().IsEmpty())
            photos.push_back(static_cast<CDrawImage*>(object)->GetFilePath());
    }
    return photos;
}

WebPageClashes FindWebPageClashes(const CString& htmlPath, const WebPageFiles& files) {
    WebPageClashes clashes;
    // The page and its pictures are written at their names exactly; a file whose name differs in case
    // only is another file. The photos' paths are stored ones and may be in another case.
    const std::vector<std::string> shown = ShownImages(htmlPath);
    for (const CString& picture : files.pictures) {
        if (!IsFile(picture))
            continue;
        const CString name = FileNameOf(picture);
        for (const CString& photo : files.photos)
            if (clashes.photo.IsEmpty() && IsSameFile(picture, BackslashesToSlashes(photo)))
                clashes.photo = name;
        const bool earlierPages =
            std::find(shown.begin(), shown.end(), PercentEncoded(name).str()) != shown.end() ||
            std::find(shown.begin(), shown.end(), name.str()) != shown.end();
        if (!earlierPages)
            clashes.foreign.push_back(name);
    }
    return clashes;
}
