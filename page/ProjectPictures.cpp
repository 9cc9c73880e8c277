#include "page/ProjectPictures.h"

#include "image/PictureInfo.h"
#include "page/DrawImage.h"
#include "platform/base/Parallel.h"
#include "platform/base/Path.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

// The index of the first object on each file, in page order: the rule of IsSameFile, each file looked up
// once.
std::vector<std::size_t> FirstOnEachFile(const std::vector<PendingPicture>& pending) {
    std::vector<std::optional<FileIdentity>> identities;
    identities.reserve(pending.size());
    for (const PendingPicture& picture : pending)
        identities.push_back(GetFileIdentity(picture.path));
    std::vector<std::size_t> firsts;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const bool seen = std::any_of(firsts.begin(), firsts.end(), [&](std::size_t first) {
            return pending[first].path == pending[i].path ||
                   (identities[i] && identities[first] == identities[i]);
        });
        if (!seen)
            firsts.push_back(i);
    }
    return firsts;
}

// What SetImageFile does for the first object on a file, with the file already decoded.
void TakeDecoded(CDrawImage& image, const CString& path, const OwnedPicture& picture) {
    image.SetFilePath(path);
    if (!picture)
        return;
    image.SetOriginalPicture(picture.get(), FALSE);
    image.RebuildAdjusted(TRUE);
}

} // namespace

void LoadPendingPictures(const std::vector<PendingPicture>& pending) {
    const std::vector<std::size_t> firsts = FirstOnEachFile(pending);
    // The codecs keep no state between calls, so the files can be decoded at once; the objects, whose
    // pictures share reference counts, are then set up on this thread alone.
    std::vector<OwnedPicture> decoded(firsts.size());
    ParallelFor(static_cast<std::int64_t>(firsts.size()), 1, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t k = begin; k < end; ++k) {
            const auto file = static_cast<std::size_t>(k);
            decoded[file].reset(CDrawImage::LoadPictureFile(pending[firsts[file]].path));
        }
    });
    std::size_t file = 0;
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (file < firsts.size() && firsts[file] == i)
            TakeDecoded(*pending[i].image, pending[i].path, decoded[file++]);
        else
            pending[i].image->SetImageFile(pending[i].path, TRUE);
    }
}
