// Pictures in slices of one shared block: each slice is the picture's own, the block lives while any
// slice or its maker holds it, and a picture frees, copies and gives up a slice as it does its own block.
#include "image/SharedPictureBlock.h"

#include "DibFixtures.h"
#include "image/PictureInfo.h"
#include "platform/base/HugePages.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

bool IsAligned(const BYTE* address) {
    return reinterpret_cast<std::uintptr_t>(address) % 16 == 0;
}

// Three rows of 24-bit pixels, bottom-up or top-down.
std::vector<BYTE> RgbFile(LONG height) {
    DibSpec layout;
    layout.width = 2;
    layout.height = height;
    for (int i = 0; i < 24; ++i)
        layout.bits.push_back(static_cast<BYTE>(i * 7 + 1));
    return BuildBmpFile(layout);
}

TEST(SharedPictureBlockTest, SlicesAreAlignedApartAndTakeTheRoomTheySay) {
    const std::vector<std::size_t> sizes = {0, 1, 15, 16, 17, 100};
    std::size_t room = 0;
    for (const std::size_t size : sizes)
        room += CSharedPictureBlock::SliceBytes(size);
    std::vector<BYTE*> slices;
    {
        CSharedPictureBlock block(room);
        for (const std::size_t size : sizes) {
            BYTE* slice = block.TakeSlice(size);
            ASSERT_NE(slice, nullptr) << size;
            EXPECT_TRUE(IsAligned(slice)) << size;
            // Lead and bytes are the slice's alone: the sanitizer reports a write outside the block.
            std::memset(slice - CSharedPictureBlock::kSliceLead, 0xAB,
                        CSharedPictureBlock::kSliceLead + size);
            EXPECT_TRUE(IsSharedPictureSlice(slice)) << size;
            if (!slices.empty())
                EXPECT_GE(slice - CSharedPictureBlock::kSliceLead, slices.back() + sizes[slices.size() - 1]);
            slices.push_back(slice);
        }
        EXPECT_EQ(block.TakeSlice(0), nullptr); // full
    }
    for (BYTE* slice : slices)
        FreePictureBlock(slice);
    CSharedPictureBlock none(0);
    EXPECT_EQ(none.TakeSlice(0), nullptr);
}

// A large block has its pages made ready by a helper while the slices are filled: what was written stays,
// whether the helper was behind or ahead of the filling, and a maker that ends at once does not wait for it.
TEST(SharedPictureBlockTest, ALargeBlockKeepsWhatItsSlicesGotWhileItsPagesAreMadeReady) {
    struct Case {
        const char* name;
        std::size_t bytes;
        std::size_t sliceBytes;
    };
    const Case cases[] = {
        {"SmallestPrepared", kHugePageBlockBytes, 64 * 1024},
        {"EndsInsideAHugePage", kHugePageBlockBytes + kHugePageBytes / 2 + 48, 100 * 1000},
    };
    for (const Case& c : cases) {
        std::vector<BYTE*> slices;
        {
            CSharedPictureBlock block(c.bytes);
            for (BYTE* slice; (slice = block.TakeSlice(c.sliceBytes)) != nullptr;)
                slices.push_back(slice);
            ASSERT_EQ(slices.size(), c.bytes / CSharedPictureBlock::SliceBytes(c.sliceBytes)) << c.name;
            // The last slices first: the helper, going from the start, meets bytes already written.
            for (std::size_t i = slices.size(); i-- > 0;)
                std::memset(slices[i], static_cast<int>(i % 251 + 1), c.sliceBytes);
        }
        for (std::size_t i = 0; i < slices.size(); ++i) {
            const std::vector<BYTE> expected(c.sliceBytes, static_cast<BYTE>(i % 251 + 1));
            EXPECT_EQ(std::memcmp(slices[i], expected.data(), c.sliceBytes), 0) << c.name << " slice " << i;
            FreePictureBlock(slices[i]);
        }
    }
    for (int i = 0; i < 3; ++i)
        CSharedPictureBlock unused(4 * kHugePageBlockBytes);
}

// Sizes whose room would wrap past the end of a size_t take all the room there is, which no block has.
TEST(SharedPictureBlockTest, RefusesSlicesWhoseRoomWouldWrap) {
    CSharedPictureBlock block(CSharedPictureBlock::SliceBytes(64));
    for (const std::size_t size : {SIZE_MAX - 15, SIZE_MAX - 30, SIZE_MAX}) {
        EXPECT_EQ(CSharedPictureBlock::SliceBytes(size), SIZE_MAX) << size;
        EXPECT_EQ(block.TakeSlice(size), nullptr) << size;
    }
    EXPECT_EQ(CSharedPictureBlock::SliceBytes(SIZE_MAX - 31), SIZE_MAX - 15);
    BYTE* slice = block.TakeSlice(64);
    EXPECT_NE(slice, nullptr);
    FreePictureBlock(slice);
}

// Whoever lets go last, the maker or a slice, the block goes then and not before.
TEST(SharedPictureBlockTest, TheBlockGoesWithItsLastHold) {
    struct Order {
        const char* name;
        bool makerFirst;
    };
    for (const Order order : {Order{"maker first", true}, Order{"slices first", false}}) {
        auto block = std::make_unique<CSharedPictureBlock>(CSharedPictureBlock::SliceBytes(8) * 2);
        BYTE* first = block->TakeSlice(8);
        BYTE* second = block->TakeSlice(8);
        ASSERT_TRUE(first && second) << order.name;
        if (order.makerFirst)
            block.reset();
        FreePictureBlock(first);
        EXPECT_TRUE(IsSharedPictureSlice(second)) << order.name;
        second[7] = 1; // still the slice's: the sanitizer reports a use after free
        FreePictureBlock(second);
        EXPECT_EQ(IsSharedPictureSlice(second), block != nullptr) << order.name;
        block.reset();
        EXPECT_FALSE(IsSharedPictureSlice(second)) << order.name;
    }
}

TEST(SharedPictureBlockTest, ABlockOfItsOwnIsNoSliceAndIsDeleted) {
    BYTE* own = new BYTE[32];
    EXPECT_FALSE(IsSharedPictureSlice(own));
    EXPECT_FALSE(IsSharedPictureSlice(nullptr));
    FreePictureBlock(own); // a leak or a mismatched free here fails the sanitizer
    FreePictureBlock(nullptr);
}

// A DIB in the program's form stays in its slice; any other is copied out and the slice freed, giving the
// picture that the file in a block of its own gives.
TEST(SharedPictureBlockTest, APictureTakesItsFileFromASliceAsFromABlock) {
    struct Case {
        const char* name;
        std::vector<BYTE> file;
        bool staysInSlice;
    };
    const std::vector<Case> cases = {
        {"24 bits bottom-up", RgbFile(3), true},
        {"24 bits top-down", RgbFile(-3), false},
    };
    for (const Case& c : cases) {
        BITMAPFILEHEADER header;
        std::memcpy(&header, c.file.data(), sizeof header);
        const std::size_t dibSize = c.file.size() - sizeof header;

        CPictureInfo expected;
        auto own = std::make_unique<BYTE[]>(dibSize);
        std::memcpy(own.get(), c.file.data() + sizeof header, dibSize);
        ASSERT_TRUE(expected.TakeBmpFileImage(header, std::move(own), dibSize)) << c.name;

        BYTE* slice = nullptr;
        auto picture = std::make_unique<CPictureInfo>();
        {
            CSharedPictureBlock block(CSharedPictureBlock::SliceBytes(dibSize));
            slice = block.TakeSlice(dibSize);
            ASSERT_NE(slice, nullptr) << c.name;
            std::memcpy(slice, c.file.data() + sizeof header, dibSize);
            ASSERT_TRUE(picture->TakeBmpFileSlice(header, slice, dibSize)) << c.name;
        }
        EXPECT_EQ(picture->GetHeader() == reinterpret_cast<BITMAPINFOHEADER*>(slice), c.staysInSlice)
            << c.name;
        EXPECT_EQ(IsSharedPictureSlice(slice), c.staysInSlice) << c.name;
        ASSERT_EQ(picture->GetLength(), expected.GetLength()) << c.name;
        EXPECT_EQ(std::memcmp(picture->GetHeader(), expected.GetHeader(), expected.GetLength()), 0) << c.name;

        // Given up, the picture's bytes come as a block of their own; the slice goes.
        const DWORD length = picture->GetLength();
        BYTE* detached = picture->Detach();
        EXPECT_FALSE(IsSharedPictureSlice(detached)) << c.name;
        EXPECT_FALSE(IsSharedPictureSlice(slice)) << c.name;
        EXPECT_EQ(std::memcmp(detached, expected.GetHeader(), length), 0) << c.name;
        delete[] detached;
    }
}

TEST(SharedPictureBlockTest, TheLastPictureInABlockFreesIt) {
    const std::vector<BYTE> file = RgbFile(3);
    BITMAPFILEHEADER header;
    std::memcpy(&header, file.data(), sizeof header);
    const std::size_t dibSize = file.size() - sizeof header;
    auto* picture = new CPictureInfo;
    BYTE* slice = nullptr;
    {
        CSharedPictureBlock block(CSharedPictureBlock::SliceBytes(dibSize));
        slice = block.TakeSlice(dibSize);
        ASSERT_NE(slice, nullptr);
        std::memcpy(slice, file.data() + sizeof header, dibSize);
        ASSERT_TRUE(picture->TakeBmpFileSlice(header, slice, dibSize));
    }
    EXPECT_TRUE(IsSharedPictureSlice(slice));
    picture->Release();
    EXPECT_FALSE(IsSharedPictureSlice(slice));
}

} // namespace
