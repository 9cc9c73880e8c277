/*
 * Tests for the in-memory file: it grows by a step, fills gaps with zeros when written past its
 * end, and hands out room to write into directly. It also keeps a caller's attached block apart
 * from a block it owns and frees. Each test works only through the file's own calls and checks the
 * bytes with a full read-back from the start.
 */
#include "platform/base/MemFile.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Reads the whole file from the start into a string. This leaves the position at the end, so a
// later read there returns zero bytes.
std::string Contents(CMemFile& file) {
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Reports whether the call threw a pointer to a memory exception, and deletes the thrown object.
// Exceptions of any other type pass through.
bool ThrowsMemoryException(const auto& call) {
    try {
        call();
    } catch (CMemoryException* e) {
        e->Delete();
        return true;
    }
    return false;
}

TEST(MemFileTest, GrowsInStepsAndReadsBack) {
    CMemFile file(4096);
    std::string written;
    // The pieces take 20 + 270 + 3600 + 10000 = 13890 bytes, more than three steps of 4096, so the
    // buffer must grow several times.
    for (int i = 0; i < 3000; ++i) {
        const std::string piece = std::to_string(i) + ";";
        file.Write(piece.data(), static_cast<UINT>(piece.size()));
        written += piece;
    }
    EXPECT_EQ(file.GetLength(), written.size());
    EXPECT_EQ(Contents(file), written);
    char tail[4];
    EXPECT_EQ(file.Read(tail, sizeof tail), 0u);
}

TEST(MemFileTest, WritingPastTheEndFillsTheGapWithZeros) {
    CMemFile file;
    file.Write("ab", 2);
    // Seeking 3 past the end of a 2-byte file gives position 5. The next write then fills bytes 2
    // to 4 with zeros.
    EXPECT_EQ(file.Seek(3, CFile::current), 5u);
    file.Write("z", 1);
    EXPECT_EQ(Contents(file), std::string("ab\0\0\0z", 6));
    // Shrinking below the position pulls the position back to the new end. Growing again to 3 adds
    // zeros, not the old "b".
    file.SetLength(1);
    EXPECT_EQ(file.GetPosition(), 1u);
    file.SetLength(3);
    EXPECT_EQ(Contents(file), std::string("a\0\0", 3));
    // A negative absolute position is refused with a badSeek file exception.
    try {
        file.Seek(-1, CFile::begin);
        FAIL();
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::badSeek);
        e->Delete();
    }
}

TEST(MemFileTest, WritingInPlaceGrowsAndMovesAsAWrite) {
    CMemFile file(4096);
    file.Write("ab", 2);
    // WriteInPlace(n) returns room for n bytes at the position and advances it as a write would,
    // here from 2 to 5.
    std::memcpy(file.WriteInPlace(3), "cde", 3);
    EXPECT_EQ(file.GetPosition(), 5u);
    // Leaves a 2-byte gap, so the 10000-byte region starts at 7 and forces growth past the 4096
    // step. The gap must read as zeros.
    file.Seek(2, CFile::current);
    std::string big(10000, 'x');
    std::memcpy(file.WriteInPlace(static_cast<UINT>(big.size())), big.data(), big.size());
    // An in-place write inside existing data overwrites it and leaves the length unchanged.
    file.Seek(1, CFile::begin);
    std::memcpy(file.WriteInPlace(2), "BC", 2);
    EXPECT_EQ(file.GetLength(), 7u + big.size());
    EXPECT_EQ(Contents(file), std::string("aBCde\0\0", 7) + big);
}

TEST(MemFileTest, FixedAttachedBlockIsTheWholeFileAndCannotGrow) {
    BYTE block[4] = {'d', 'a', 't', 'a'};
    // With this constructor the block is the whole file: its length is the block size, and writes
    // go straight into the caller's array.
    CMemFile file(block, sizeof block);
    EXPECT_EQ(Contents(file), "data");
    file.SeekToBegin();
    file.Write("DA", 2);
    EXPECT_EQ(block[0], 'D');
    file.SeekToEnd();
    // The block cannot grow, so a write at the 4-byte end throws a memory exception.
    EXPECT_TRUE(ThrowsMemoryException([&] { file.Write("!", 1); }));
    // Detach returns the caller's pointer and leaves the file empty.
    EXPECT_EQ(file.Detach(), block);
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(MemFileTest, GrowableAttachedBlockIsCopiedNotReallocated) {
    // The caller's block may be memory that realloc must never see (a locked global block).
    BYTE block[8] = {};
    CMemFile file;
    // The last argument is a growth step, which makes the block growable. Its 8 bytes are room to
    // write, not contents.
    file.Attach(block, sizeof block, 16);
    EXPECT_EQ(file.GetLength(), 0u); // room to write, not contents
    file.Write("12345678", 8);
    EXPECT_EQ(std::memcmp(block, "12345678", 8), 0);
    // The ninth byte does not fit, so the file moves its data into a block of its own instead of
    // resizing the caller's. That is why the detached pointer differs.
    file.Write("9", 1);
    EXPECT_EQ(Contents(file), "123456789");
    BYTE* own = file.Detach();
    ASSERT_NE(own, block);
    EXPECT_EQ(std::memcmp(own, "123456789", 9), 0);
    std::free(own); // the detached block came from malloc
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(MemFileTest, CloseFreesOnlyItsOwnBlock) {
    BYTE block[2] = {'x', 'y'};
    CMemFile borrowed(block, sizeof block);
    // Closing a file over a borrowed block leaves the caller's bytes untouched and only empties
    // the file.
    borrowed.Close();
    EXPECT_EQ(block[0], 'x');
    EXPECT_EQ(borrowed.GetLength(), 0u);

    CMemFile own;
    own.Write("abc", 3);
    // Close frees the file's own block; the file starts empty and can be written again.
    own.Close();
    EXPECT_EQ(own.GetLength(), 0u);
    own.Write("d", 1); // usable again after Close
    EXPECT_EQ(Contents(own), "d");
}

} // namespace
