/*
 * Helpers shared by the zip tests: they move whole files to and from byte strings, quote paths for
 * shell commands, build the memory blocks that CZipArchive takes in, read entries back, and make
 * test data. Entries are read back in two ways: through ExtractToMemory, or through OpenEntry,
 * ReadEntry and CloseEntry. The helpers keep no state of their own. The archive passed in must
 * already be open.
 */
#include "tests/library/zip/ZipTestTools.h"

#include "platform/base/GlobalMemory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <zlib.h>

std::string Quoted(const CString& path) {
    std::string quoted = "'";
    // Each single quote becomes '\'' (close the quote, an escaped quote, reopen), so a path a'b
    // reads 'a'\''b' and the shell sees one word.
    for (const char ch : path.str())
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

std::string ReadBytes(const CString& path) {
    std::ifstream in(path.str(), std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("cannot read " + path.str());
    // The file is opened at its end, so tellg gives its length; the read then starts again from 0.
    std::string bytes(static_cast<size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::vector<CString> FolderNames(const CString& folder) {
    std::vector<CString> names;
    // The iterator gives names in no set order and throws if the folder cannot be read. Sorting
    // makes the lists comparable.
    for (const auto& entry : std::filesystem::directory_iterator(folder.str()))
        names.push_back(CString(entry.path().filename().string()));
    std::sort(names.begin(), names.end());
    return names;
}

void WriteBytes(const CString& path, std::string_view bytes) {
    std::ofstream out(path.str(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The check comes after the write, so a file that could not be opened and a write that failed
    // both throw.
    if (!out)
        throw std::runtime_error("cannot write " + path.str());
}

UniqueGlobal MakeBlock(std::string_view bytes) {
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    // A moveable block has no fixed address, so the bytes are copied in through a lock on it.
    const CGlobalLock lock(block.get());
    std::copy(bytes.begin(), bytes.end(), lock.Bytes());
    return block;
}

bool AddBytes(CZipArchive& archive, const char* name, std::string_view bytes) {
    // The block is owned here and released when this returns.
    const UniqueGlobal block = MakeBlock(bytes);
    return archive.AddNewFileFromMemory(name, block.get(), static_cast<DWORD>(bytes.size()));
}

std::string Extract(CZipArchive& archive, int index) {
    DWORD size = 0;
    // The index is narrowed to WORD. ExtractToMemory fills size, which alone bounds the string,
    // and a null block throws.
    const UniqueGlobal block(archive.ExtractToMemory(static_cast<WORD>(index), size));
    if (!block)
        throw std::runtime_error("entry cannot be opened");
    const CGlobalLock lock(block.get());
    return std::string(reinterpret_cast<const char*>(lock.Bytes()), size);
}

std::string ReadInPieces(CZipArchive& archive, int index, size_t pieceSize) {
    if (!archive.OpenEntry(static_cast<WORD>(index)))
        throw std::runtime_error("entry cannot be opened");
    std::string read;
    std::string piece(pieceSize, '\0');
    // Reading goes on until ReadEntry returns 0. Only got bytes of each piece are appended, since
    // the last piece is usually short.
    for (DWORD got; (got = archive.ReadEntry(piece.data(), static_cast<DWORD>(piece.size()))) > 0;)
        read.append(piece, 0, got);
    archive.CloseEntry();
    return read;
}

std::vector<std::string> EntryNames(const CZipArchive& archive) {
    std::vector<std::string> names;
    CZipEntryHeader header;
    for (int i = 0; i < archive.GetEntryCount(); ++i) {
        archive.GetEntryInfo(static_cast<WORD>(i), header);
        names.push_back(header.GetFileName().str());
    }
    return names;
}

std::string UnicodePathField(std::string_view utf8, unsigned long nameCrc) {
    std::string field = "up";
    // The data size counts one version byte, four checksum bytes and the name. A 6-byte name gives
    // 11, written low byte first as 0x0B 0x00; version 1 and the checksum, also low byte first,
    // follow.
    const size_t size = 5 + utf8.size();
    field += static_cast<char>(size & 0xFF);
    field += static_cast<char>(size >> 8);
    field += '\x01';
    for (int shift = 0; shift < 32; shift += 8)
        field += static_cast<char>((nameCrc >> shift) & 0xFF);
    return field += utf8;
}

unsigned long CrcOf(std::string_view bytes) {
    // crc32 from a start value of 0 is the checksum zip stores for these bytes.
    return crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
}

std::string NoiseBytes(size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& ch : bytes) {
        // Every 'P' is drawn again, so no "PK" signature appears in the data. The fixed seed gives
        // the same bytes on every run.
        do
            ch = static_cast<char>(generator());
        while (ch == 'P');
    }
    return bytes;
}

std::string TextBytes(size_t size) {
    std::string text;
    // Numbered lines repeat until there are at least size bytes, then the text is cut to exactly
    // size, possibly mid-line. A size of 0 gives an empty string.
    for (int i = 0; text.size() < size; ++i)
        text += "<OBJECT href=\"Urlaub(" + std::to_string(i) + ").xml\" title=\"Strand am Abend\"/>\n";
    text.resize(size);
    return text;
}
