// What a web page would replace beside itself: the files at its pictures' names that are the user's,
// those an earlier page of the same name shows as its own, and the page's own photos.

#include "page/PreviewHtmlNames.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct ClashCase {
    const char* name;
    std::vector<std::string> files;  // written into the folder; a trailing '/' makes a folder
    const char* earlierPage;         // the HTML already at u.html, or null
    std::vector<std::string> photos; // the page's photos, in the folder
    std::string photo;
    std::vector<std::string> foreign;
};

class WebPageClashesTest : public ::testing::TestWithParam<ClashCase> {
protected:
    std::string At(const std::string& name) const { return m_folder.Path().GetString() + ("/" + name); }

    TempFolder m_folder;
};

TEST_P(WebPageClashesTest, FindsWhatThePageWouldReplace) {
    const ClashCase& c = GetParam();
    for (const std::string& file : c.files) {
        if (file.back() == '/')
            std::filesystem::create_directory(At(file));
        else
            std::ofstream(At(file)) << "Datei des Benutzers";
    }
    if (c.earlierPage)
        std::ofstream(At("u.html")) << c.earlierPage;
    WebPageFiles files;
    for (const char* picture : {"u1.jpg", "u2.gif", "u3.jpg", "Grüße4.jpg"})
        files.pictures.push_back(At(picture).c_str());
    for (const std::string& photo : c.photos)
        files.photos.push_back(At(photo).c_str());

    const WebPageClashes clashes = FindWebPageClashes(At("u.html").c_str(), files);
    EXPECT_EQ(c.photo, clashes.photo.str());
    std::vector<std::string> foreign;
    for (const CString& name : clashes.foreign)
        foreign.push_back(name.str());
    EXPECT_EQ(c.foreign, foreign);
}

const ClashCase kClashCases[] = {
    {"NothingThere", {"u5.jpg", "u.jpg"}, nullptr, {}, "", {}},
    {"TheUsersFiles",
     {"u1.jpg", "u3.jpg", "Grüße4.jpg"},
     nullptr,
     {},
     "",
     {"u1.jpg", "u3.jpg", "Grüße4.jpg"}},
    {"AnEarlierPagesOwnPictures",
     {"u1.jpg", "u2.gif", "u3.jpg", "Grüße4.jpg"},
     "<HTML><BODY><IMG SRC=\"u1.jpg\" ><div>\r\n<img src=\"Gr%C3%BC%C3%9Fe4.jpg\">\r\n</div></BODY></HTML>",
     {},
     "",
     {"u2.gif", "u3.jpg"}},
    // A page written by hand or on Windows names its pictures as they are.
    {"AnEarlierPageWithPlainNames", {"Grüße4.jpg"}, "<img src=\"Grüße4.jpg\">", {}, "", {}},
    // Another file with the page's name shows nothing of ours.
    {"AnEarlierFileThatIsNoPage", {"u1.jpg"}, "u1.jpg", {}, "", {"u1.jpg"}},
    // A file whose name differs only in case is another file, which the picture's writer leaves alone.
    {"AnotherLetterCase", {"U1.JPG", "U3.JPG", "u3.jpg"}, nullptr, {}, "", {"u3.jpg"}},
    // No picture takes the place of a folder: the export refuses it.
    {"AFolder", {"u1.jpg/"}, nullptr, {}, "", {}},
    {"ThePagesPhoto", {"u3.jpg", "a.bmp"}, "<img src=\"u3.jpg\">", {"a.bmp", "u3.jpg"}, "u3.jpg", {}},
    // A project from Windows names its photo in another case than the file on disk.
    {"ThePagesPhotoStoredInAnotherCase", {"u3.jpg"}, "<img src=\"u3.jpg\">", {"U3.JPG"}, "u3.jpg", {}},
};

INSTANTIATE_TEST_SUITE_P(Folders, WebPageClashesTest, ::testing::ValuesIn(kClashCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same photo under another path is still the photo.
TEST(WebPagePhotoTest, APhotoLinkedUnderThePicturesNameIsThePhoto) {
    TempFolder folder;
    const std::string photo = folder.Path().GetString() + std::string("/Foto.jpg");
    const std::string picture = folder.Path().GetString() + std::string("/u1.jpg");
    std::ofstream(photo) << "Foto";
    std::filesystem::create_hard_link(photo, picture);
    WebPageFiles files;
    files.pictures.push_back(picture.c_str());
    files.photos.push_back(photo.c_str());
    EXPECT_EQ("u1.jpg", FindWebPageClashes((folder.Path() + "/u.html"), files).photo.str());
}

} // namespace
