// An entry's thumbnail is inflated from the album straight into the picture's block, alone or in a block that
// the album's thumbnails share: the picture must be the one that the BMP file image in global memory gives,
// for every form of BMP file an album may hold.
#include "image/PictureInfo.h"
#include "image/SharedPictureBlock.h"
#include "library/DSObj.h"
#include "library/zip/ZipArchive.h"
#include "platform/base/GlobalMemory.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

void Put(std::string& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>(value >> (8 * i)));
}

// A BMP file: the 14-byte file header, whose bfOffBits leaves gap bytes before the rows, a
// BITMAPINFOHEADER, the colour table and the rows as given.
std::string BmpFile(int width, int height, int bitCount, std::uint32_t colorsUsed, const std::string& table,
                    int gap, const std::string& rows) {
    std::string info;
    Put(info, 40, 4);
    Put(info, static_cast<std::uint32_t>(width), 4);
    Put(info, static_cast<std::uint32_t>(height), 4);
    Put(info, 1, 2);
    Put(info, static_cast<std::uint32_t>(bitCount), 2);
    Put(info, 0, 4);                                       // BI_RGB
    Put(info, static_cast<std::uint32_t>(rows.size()), 4); // biSizeImage
    Put(info, 2835, 4);
    Put(info, 2835, 4);
    Put(info, colorsUsed, 4);
    Put(info, 0, 4);
    const std::uint32_t bitsOffset = static_cast<std::uint32_t>(14 + info.size() + table.size() + gap);
    std::string file = "BM";
    Put(file, static_cast<std::uint32_t>(bitsOffset + rows.size()), 4);
    Put(file, 0, 4);
    Put(file, bitsOffset, 4);
    return file + info + table + std::string(static_cast<size_t>(gap), '\x55') + rows;
}

struct ThumbnailCase {
    const char* name;
    std::string file;
};

std::vector<ThumbnailCase> Cases() {
    // Rows of 3 pixels of 24 bits: 9 bytes and 3 of padding each.
    const std::string rgbRows = std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90\0\0\0", 12) +
                                std::string("\xA0\xB0\xC0\xD0\xE0\xF0\x01\x02\x03\0\0\0", 12);
    // Two colours, rows of 5 pixels of 8 bits padded to 8 bytes.
    const std::string table("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);
    const std::string indexRows =
        std::string("\x00\x01\x01\x00\x01\0\0\0", 8) + std::string("\x01\x00\x00\x01\x00\0\0\0", 8);
    const std::string rgb = BmpFile(3, 2, 24, 0, "", 0, rgbRows);
    return {
        {"24 bits bottom-up", rgb},
        {"24 bits top-down", BmpFile(3, -2, 24, 0, "", 0, rgbRows)},
        {"24 bits, rows after a gap", BmpFile(3, 2, 24, 0, "", 6, rgbRows)},
        {"8 bits, short colour table, rows after a gap", BmpFile(5, 2, 8, 2, table, 2, indexRows)},
        {"rows cut short", rgb.substr(0, rgb.size() - 5)},
        {"file header alone", rgb.substr(0, 14)},
        {"shorter than a file header", rgb.substr(0, 13)},
    };
}

TEST(EntryThumbnailTest, TheThumbnailIsTheBmpFileImageInGlobalMemory) {
    TempFolder folder;
    const CString path = folder.Path() + "/album.zip";
    const std::vector<ThumbnailCase> cases = Cases();
    {
        CZipArchive archive;
        ASSERT_TRUE(archive.Open(path, CZipArchive::zipCreate));
        for (size_t i = 0; i < cases.size(); ++i) {
            const std::string& file = cases[i].file;
            UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, file.size()));
            {
                const CGlobalLock lock(block.get());
                std::memcpy(lock.Bytes(), file.data(), file.size());
            }
            const CString name = CString("bild") + std::to_string(i).c_str() + ".thumb.bmp";
            ASSERT_TRUE(archive.AddNewFileFromMemory(name, block.get(), static_cast<DWORD>(file.size())));
        }
        archive.Close();
    }
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(path, CZipArchive::zipOpenReadOnly));
    // Alone, each in a block of its own; as an album reads them, all in one shared block.
    for (const bool shared : {false, true}) {
        std::vector<CDSObj> entries(cases.size());
        std::size_t room = 0;
        for (size_t i = 0; i < cases.size(); ++i) {
            entries[i].SetThumbnailName(CString("bild") + std::to_string(i).c_str() + ".thumb.bmp");
            room += entries[i].GetThumbnailSliceBytes(archive);
        }
        CSharedPictureBlock block(shared ? room : 0);
        for (size_t i = 0; i < cases.size(); ++i) {
            const ThumbnailCase& c = cases[i];
            const std::string way = c.name + std::string(shared ? ", shared block" : ", own block");
            CDSObj& entry = entries[i];
            ASSERT_TRUE(shared ? entry.LoadThumbnailInto(archive, block) : entry.LoadThumbnail(archive))
                << way;
            const CPictureInfo* loaded = entry.GetThumbnail();
            ASSERT_NE(loaded, nullptr) << way;

            UniqueGlobal expectedBlock(GlobalAlloc(GMEM_MOVEABLE, c.file.size()));
            {
                const CGlobalLock lock(expectedBlock.get());
                std::memcpy(lock.Bytes(), c.file.data(), c.file.size());
            }
            CPictureInfo expected;
            EXPECT_EQ(loaded->IsValid(),
                      expected.FromBmpHGlobal(expectedBlock.get(), static_cast<DWORD>(c.file.size())))
                << way;
            ASSERT_EQ(loaded->GetLength(), expected.GetLength()) << way;
            if (expected.IsValid()) {
                EXPECT_EQ(std::memcmp(loaded->GetHeader(), expected.GetHeader(), expected.GetLength()), 0)
                    << way;
            }
        }
    }
    archive.Close();
}

} // namespace
