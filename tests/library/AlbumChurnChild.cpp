// Changes the photo albums of a library as the album windows do, round after round, until it is killed:
// the kill test stops it at random points. Usage: album_churn_child FOLDER, where FOLDER holds the
// library's profile in "profile". Writes one byte to standard output once the library is read.
#include "image/PictureInfo.h"
#include "library/DSAlbum.h"
#include "library/DSObjMgr.h"
#include "library/Photo.h"
#include "library/ResType.h"
#include "platform/base/Profile.h"
#include "tests/support/FakeAppServices.h"

#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// At most this many albums at the end of a round: the oldest go.
constexpr int kMostAlbums = 4;

CPhoto* NewPhoto(const CString& folder, int round, int number) {
    const std::string name = "bild" + std::to_string(round) + "_" + std::to_string(number) + ".jpg";
    std::ofstream(folder.str() + "/" + name) << "picture " << name;
    auto* photo = new CPhoto;
    photo->SetFilePath(CString("/") + name.c_str());
    photo->SetRelative(true);
    photo->SetTitle(CString(name.c_str()));
    photo->SetThumbnail(CPictureInfo::CreateFilled(CSize(5, 3), RGB(round % 256, number, 200), 24));
    return photo;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const CString folder = argv[1];
    SetProfileFolderForTesting(folder + "/profile");
    FakeAppServices app;
    CDSObjMgr manager;
    manager.LoadInstallSettings();
    CResType* photos = manager.GetResType(kResTypePictures);
    if (!photos || write(STDOUT_FILENO, "!", 1) != 1)
        return 1;
    const CString pictures = manager.GetDataDir() + photos->GetSubDirectory();
    for (int round = 0;; ++round) {
        CDSAlbum* album = manager.CreateAlbum(photos, photos->MakeUniqueAlbumName("Runde"));
        if (!album)
            return 1;
        for (int number = 0; number < 3; ++number)
            album->AddObjects(NewPhoto(pictures, round, number));
        album->RemoveObjects(album->GetHeadObject());
        album->Sort(1, false);
        photos->MoveAlbumToFront(album);
        photos->SortAlbums(2, round % 2 == 0);
        manager.RenameAlbum(photos, album->GetTitle(), photos->MakeUniqueAlbumName("Fertig"));
        if (CDSAlbum* copy = manager.DuplicateAlbumFile(album)) {
            copy->SetTitle(photos->MakeUniqueAlbumName(album->GetTitle()));
            copy->ExchangeProperty(FALSE);
            copy->SaveIndex();
        }
        while (photos->GetAlbumList(false).GetCount() > kMostAlbums)
            manager.DeleteAlbum(photos->GetAlbumList(false).GetHead());
    }
}
