/*
 * Checks the resource-module reader against a fixture module. Its entries are compared with what
 * Qt's own resource system reads, and found entries are checked to be one shared memory block
 * each, even when looked up from several threads. Modules are freed with entries partly inflated
 * or still being inflated ahead. The manifest is shown to change with each path, byte and flag.
 * Parameterised cases damage a copy of the fixture's bytes: damaged containers are refused by both
 * CResourceFile::FromBytes and LoadLibrary, while a damaged compressed stream that is resealed
 * loads but loses just that entry.
 */
#include "platform/base/ResourceFile.h"

#include "platform/base/Module.h"
#include "platform/base/RccFormat.h"
#include "platform/base/Resource.h"
#include "tests/support/TempFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QResource>
#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <thread>

namespace {

// Reads the whole file as raw bytes through stream-buffer iterators; a file that cannot be opened
// yields no bytes.
std::vector<BYTE> ReadBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::vector<BYTE>& ModuleBytes() {
    // A function-local static, read on the first call and shared by every test; the tests that
    // damage the bytes take a copy first.
    static const std::vector<BYTE> bytes = ReadBytes(VC_TEST_RESOURCE_MODULE);
    return bytes;
}

// Header fields of the container, big-endian: version at 4, then the tree, data and names offsets.
DWORD HeaderField(const std::vector<BYTE>& bytes, size_t offset) {
    // Puts four bytes together, most significant first: the bytes 00 00 01 2C at the offset give
    // 300. The offset plus three must lie inside the vector.
    return (DWORD{bytes[offset]} << 24) | (DWORD{bytes[offset + 1]} << 16) | (DWORD{bytes[offset + 2]} << 8) |
           bytes[offset + 3];
}
// The inverse of HeaderField: byte i takes bits 31-8i downward, so 300 is written as 00 00 01 2C.
void SetField(std::vector<BYTE>& bytes, size_t offset, DWORD value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<BYTE>(value >> (24 - 8 * i));
    }
}
// The names offset at 16 is never changed by any case here.
constexpr size_t kTreeField = 8, kDataField = 12;
// The root folder is node 0: name (4 bytes), flags (2), child count (4), first child (4).
constexpr size_t kRootChildCount = 6, kRootFirstChild = 10;

// The platform's LoadLibrary yields a module object whose resource table holds nine entries, one
// fewer than the ten container entries read below; the manifest is not counted as a resource.
TEST(ResourceFileTest, AnIntactModuleLoadsWithEveryEntry) {
    HMODULE module = LoadLibrary(VC_TEST_RESOURCE_MODULE);
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->Resources(), nullptr);
    EXPECT_EQ(module->Resources()->GetCount(), 9u); // six strings, one dialog, two bitmaps
    // A resource module exports nothing, so any symbol lookup gives null.
    EXPECT_EQ(GetProcAddress(module, "anything"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

// Our reader against Qt's own: the same files with the same contents.
TEST(ResourceFileTest, ReadsWhatQtsResourceSystemReads) {
    std::map<std::string, std::vector<BYTE>> ours;
    // ReadRccEntries decodes every entry into path → bytes, inflating the compressed ones.
    ASSERT_TRUE(ReadRccEntries(ModuleBytes().data(), ModuleBytes().size(), ours));

    // Qt maps the same file under the /fixture root, so its paths carry that prefix.
    ASSERT_TRUE(QResource::registerResource(VC_TEST_RESOURCE_MODULE, "/fixture"));
    std::map<std::string, std::vector<BYTE>> qts;
    for (QDirIterator it(":/fixture", QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray contents = file.readAll();
        // Strips the ":/fixture/" prefix so the keys match our reader's relative paths, such as
        // "bitmap/TINY24".
        qts[path.mid(QString(":/fixture/").size()).toStdString()] = {contents.begin(), contents.end()};
    }
    QResource::unregisterResource(VC_TEST_RESOURCE_MODULE, "/fixture");
    // Ten entries: the nine resources plus the manifest.
    EXPECT_EQ(ours.size(), 10u);
    EXPECT_EQ(ours, qts);
}

TEST(ResourceFileTest, TheManifestCountsTheEntriesAndCoversPathsAndStoredBytes) {
    // "einS" changes the case of one content byte. "ins" with the path "string/1E" moves the 'E'
    // from the contents into the path, so path followed by bytes still reads "string/1Eins"; the
    // manifest must still differ, so it has to keep path and bytes apart.
    const std::vector<BYTE> eins = {'E', 'i', 'n', 's'}, einS = {'E', 'i', 'n', 'S'}, ins = {'i', 'n', 's'};
    // The entry points into the vector's storage; every vector outlives the manifests built from
    // it. Only the record, its size and the compressed flag are set.
    const auto stored = [](const std::vector<BYTE>& record, bool compressed) {
        RccEntry entry;
        entry.record = record.data();
        entry.recordSize = record.size();
        entry.compressed = compressed;
        return entry;
    };
    const std::string manifest = MakeResourceManifest({{"string/1", stored(eins, false)}});
    EXPECT_EQ(manifest.substr(0, 10), "entries 1\n");
    // The manifest has the same length as the one-entry placeholder, so sealing can overwrite the
    // placeholder without moving any other byte of the module.
    EXPECT_EQ(manifest.size(), MakeResourceManifestPlaceholder(1).size()) << "sealed in place";

    const std::map<std::string, RccEntry> renamed = {{"string/2", stored(eins, false)}};
    const std::map<std::string, RccEntry> changed = {{"string/1", stored(einS, false)}};
    const std::map<std::string, RccEntry> moved = {{"string/1E", stored(ins, false)}};
    const std::map<std::string, RccEntry> compressed = {{"string/1", stored(eins, true)}};
    // Each map changes one thing against the original: the path, one content byte, the split
    // between path and contents, or the compressed flag.
    for (const auto& other : {renamed, changed, moved, compressed}) {
        EXPECT_NE(MakeResourceManifest(other), manifest);
    }
}

// The module is read once and its entries inflated as they are found: every entry, found twice or from
// several threads at once, is one block with the bytes Qt's reader gives (see above).
TEST(ResourceFileTest, EveryEntryFoundTwiceOrFromSeveralThreadsIsOneBlockWithItsBytes) {
    std::map<std::string, std::vector<BYTE>> plain;
    ASSERT_TRUE(ReadRccEntries(ModuleBytes().data(), ModuleBytes().size(), plain));
    // The manifest is not looked up as an entry, so it is left out of the expected set.
    plain.erase(kResourceManifestPath);
    // FromBytes gives null for a container it refuses.
    const std::unique_ptr<CResourceFile> module =
        CResourceFile::FromBytes(ModuleBytes().data(), ModuleBytes().size());
    ASSERT_NE(module, nullptr);

    constexpr size_t kThreads = 6;
    // One result vector per thread; each thread writes only its own, so the results need no lock.
    std::vector<std::vector<ResourceEntry*>> found(kThreads);
    // A spin barrier: each thread decrements the counter and then yields until all six have done
    // so, so the Find calls start together.
    std::atomic<size_t> waiting{kThreads};
    std::vector<std::thread> threads;
    for (size_t t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // All start together, each at another entry and twice round.
            for (--waiting; waiting > 0;) {
                std::this_thread::yield();
            }
            std::vector<ResourceEntry*>& mine = found[t];
            // Twice as many slots as entries: slots k and k + plain.size() both name entry k %
            // plain.size(), so each thread finds every entry twice.
            mine.assign(plain.size() * 2, nullptr);
            for (size_t i = 0; i < mine.size(); ++i) {
                // Thread t starts at slot t and wraps round. With 9 entries and 18 slots, thread 2
                // fills slots 2..17 and then 0 and 1, so the threads first ask for different
                // entries.
                const size_t k = (i + t) % mine.size();
                mine[k] = module->Find(std::next(plain.begin(), static_cast<long>(k % plain.size()))->first);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // k walks plain in the same map order the threads used, so found[t][k] belongs to this path.
    size_t k = 0;
    for (const auto& [path, contents] : plain) {
        ResourceEntry* entry = found[0][k];
        ASSERT_NE(entry, nullptr) << path;
        for (const std::vector<ResourceEntry*>& mine : found) {
            EXPECT_EQ(mine[k], entry) << path;
            EXPECT_EQ(mine[k + plain.size()], entry) << path;
        }
        // A lookup after all threads are done still returns the same pointer.
        EXPECT_EQ(module->Find(path), entry) << path;
        // The block's size must equal the inflated length exactly.
        ASSERT_EQ(GlobalSize(entry->data.get()), contents.size()) << path;
        const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(entry->data.get()));
        EXPECT_TRUE(std::equal(contents.begin(), contents.end(), bytes)) << path;
        ++k;
    }
}

// Freed with some entries inflated and the others never found, a module frees each block once (the leak
// and address checkers watch).
TEST(ResourceFileTest, AModuleFreedBeforeAllItsEntriesAreFoundLeavesNothing) {
    // The empty name frees a module with nothing found; "TINY24" inflates one bitmap before the
    // free.
    for (const char* asked : {"", "TINY24"}) {
        HMODULE module = LoadLibrary(VC_TEST_RESOURCE_MODULE);
        ASSERT_NE(module, nullptr);
        if (*asked) {
            const HRSRC resource = FindResource(module, asked, RT_BITMAP);
            ASSERT_NE(resource, nullptr);
            EXPECT_GT(SizeofResource(module, resource), 0u);
            // LoadResource followed by LockResource makes the bitmap's bytes exist before the
            // module is freed.
            EXPECT_NE(LockResource(LoadResource(module, resource)), nullptr);
        }
        EXPECT_TRUE(FreeLibrary(module));
    }
}

// Resources asked for ahead are inflated on the module's thread: found while that work runs or after it,
// each is the one block with its bytes; names the module lacks are passed over, and a module freed while
// the work runs waits for it (the address checker watches).
TEST(ResourceFileTest, ResourcesInflatedAheadAreTheBlocksFoundLater) {
    std::map<std::string, std::vector<BYTE>> plain;
    ASSERT_TRUE(ReadRccEntries(ModuleBytes().data(), ModuleBytes().size(), plain));
    // Besides real names, the list holds one the module lacks, one in lower case and one in "#"
    // numeric form; InflateResourcesAhead must take all of them.
    const LPCTSTR names[] = {"TINY8", "NOSUCH", "tiny24", "#1"};
    // Odd rounds free the module at once, while the work started ahead may still run; even rounds
    // first look the bitmaps up.
    for (int round = 0; round < 20; ++round) {
        HMODULE module = LoadLibrary(VC_TEST_RESOURCE_MODULE);
        ASSERT_NE(module, nullptr);
        InflateResourcesAhead(module, names, RT_BITMAP);
        if (round % 2 == 1) {
            EXPECT_TRUE(FreeLibrary(module));
            continue;
        }
        for (const char* name : {"TINY24", "TINY8"}) {
            const HRSRC resource = FindResource(module, name, RT_BITMAP);
            ASSERT_NE(resource, nullptr) << name;
            // Asking again gives the same handle.
            EXPECT_EQ(FindResource(module, name, RT_BITMAP), resource) << name;
            // The expected bytes come from the container path "bitmap/" plus the name.
            const std::vector<BYTE>& contents = plain.at(std::string("bitmap/") + name);
            ASSERT_EQ(SizeofResource(module, resource), contents.size()) << name;
            const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
            EXPECT_TRUE(std::equal(contents.begin(), contents.end(), bytes)) << name;
        }
        // A name the module lacks, even when asked for ahead, is still not found.
        EXPECT_EQ(FindResource(module, "NOSUCH", RT_BITMAP), nullptr);
        EXPECT_TRUE(FreeLibrary(module));
    }
}

TEST(ResourceFileTest, AContainerWithoutManifestIsReadButRefused) {
    const std::vector<BYTE> plain = ReadBytes(VC_TEST_PLAIN_RCC);
    std::map<std::string, std::vector<BYTE>> entries;
    EXPECT_TRUE(ReadRccEntries(plain.data(), plain.size(), entries));
    EXPECT_EQ(entries.count("bitmap/TINY24"), 1u);
    // The container reads fine, but with no manifest to check against it is refused as a module.
    EXPECT_EQ(CResourceFile::FromBytes(plain.data(), plain.size()), nullptr);
}

// name serves both as the test-name suffix and for PrintTo; damage changes a copy of the fixture's
// bytes.
struct DamageCase {
    const char* name;
    std::function<void(std::vector<BYTE>&)> damage;
};

// Lets gtest print the case by its name rather than by its bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

// Names are stored in UTF-16, big-endian: "TINY24" becomes "TINY25".
void RenameTiny24(std::vector<BYTE>& bytes) {
    // The UTF-16 big-endian bytes of "TINY24", a zero byte before each letter. at[11] is the low
    // byte of the last unit, the '4'. The length stays the same, so only the path changes, and
    // since the manifest covers paths the module must be refused.
    const std::vector<BYTE> name = {0, 'T', 0, 'I', 0, 'N', 0, 'Y', 0, '2', 0, '4'};
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    at[11] = '5';
}

class DamagedModuleTest : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedModuleTest, CountsAsMissing) {
    // A copy, so the shared fixture bytes stay intact.
    std::vector<BYTE> bytes = ModuleBytes();
    GetParam().damage(bytes);
    EXPECT_EQ(CResourceFile::FromBytes(bytes.data(), bytes.size()), nullptr);

    TempFolder folder;
    const CString path = folder.Path() + "/qz_res.deu";
    // The temporary stream is flushed and closed at the end of the statement, before LoadLibrary
    // opens the file.
    std::ofstream(path.GetString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A refused file gives null, not a module with entries missing.
    EXPECT_EQ(LoadLibrary(path), nullptr);
}

// The cases cut the file at several points (empty, four bytes, twelve header bytes, 20 bytes into
// the data, one byte short). They also set an unknown version in the last byte of the version
// field at 4, change one stored byte, rename an entry, point the tree past the end, give the root
// more children than there are nodes, make the root its own first child, or replace everything
// with text. Every one must be refused.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedModuleTest,
    testing::Values(DamageCase{"EmptyFile", [](auto& b) { b.clear(); }},
                    DamageCase{"SignatureOnly", [](auto& b) { b.resize(4); }},
                    DamageCase{"HeaderCutShort", [](auto& b) { b.resize(12); }},
                    DamageCase{"CutInTheData", [](auto& b) { b.resize(HeaderField(b, kDataField) + 20); }},
                    DamageCase{"LastByteMissing", [](auto& b) { b.pop_back(); }},
                    DamageCase{"UnknownVersion", [](auto& b) { b[7] = 9; }},
                    DamageCase{"ContentsByteChanged",
                               [](auto& b) { b[HeaderField(b, kDataField) + 6] ^= 0x01; }},
                    DamageCase{"BitmapRenamed", [](auto& b) { RenameTiny24(b); }},
                    DamageCase{"TreeOffsetBeyondTheEnd",
                               [](auto& b) { SetField(b, kTreeField, static_cast<DWORD>(b.size()) + 100); }},
                    DamageCase{"MoreChildrenThanNodes",
                               [](auto& b) {
                                   // The root is node 0, so it sits at the tree offset itself.
                                   const size_t root = HeaderField(b, kTreeField);
                                   // Adds 50 to the root's child count, so its child range runs
                                   // past the nodes the tree holds.
                                   SetField(b, root + kRootChildCount,
                                            HeaderField(b, root + kRootChildCount) + 50);
                               }},
                    DamageCase{"FolderContainsItself",
                               [](auto& b) { SetField(b, HeaderField(b, kTreeField) + kRootFirstChild, 0); }},
                    DamageCase{"PlainText",
                               [](auto& b) {
                                   const std::string text = "Das ist kein Modul.";
                                   // Replaces all the bytes, so not even the signature is left.
                                   b.assign(text.begin(), text.end());
                               }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

// A stream damaged after packing, in a module sealed anew over the damaged bytes: the module loads, for its
// stored bytes are what the manifest says, but the damaged entry is missing, each time it is asked for, while
// the others are found.
struct CrackedStreamCase {
    const char* name;
    // On the record of a compressed entry at that offset of the module's bytes, of that size.
    std::function<void(std::vector<BYTE>& bytes, size_t record, size_t recordSize)> damage;
};

void PrintTo(const CrackedStreamCase& c, std::ostream* os) {
    *os << c.name;
}

class CrackedStreamTest : public testing::TestWithParam<CrackedStreamCase> {};

TEST_P(CrackedStreamTest, TheEntryIsMissingAndTheOthersAreFound) {
    std::vector<BYTE> bytes = ModuleBytes();
    // ReadRccIndex lists the entries without inflating them; each record pointer points into
    // bytes.
    std::map<std::string, RccEntry> index;
    ASSERT_TRUE(ReadRccIndex(bytes.data(), bytes.size(), index));
    // compressed times storedSize is zero for stored entries, so the maximum is the largest
    // compressed entry. If none were compressed, the first entry would win, and the assertion
    // below catches that.
    const auto largest = std::max_element(index.begin(), index.end(), [](const auto& a, const auto& b) {
        return a.second.compressed * a.second.storedSize < b.second.compressed * b.second.storedSize;
    });
    ASSERT_TRUE(largest->second.compressed);
    const std::string damagedPath = largest->first;
    // In the fixture only the longer strings compress.
    ASSERT_EQ(damagedPath.rfind("string/", 0), 0u);
    // The string id follows the seven characters of "string/": "string/5" gives 5.
    const UINT damagedId = static_cast<UINT>(std::stoul(damagedPath.substr(7)));
    // The pointer is turned into an offset into bytes; the damage lambdas change bytes in place
    // and never resize the vector.
    GetParam().damage(bytes, static_cast<size_t>(largest->second.record - bytes.data()),
                      largest->second.recordSize);
    // Writes a new manifest over the damaged bytes, so the module passes its check and only
    // inflation can find the damage.
    ASSERT_TRUE(SealResourceModule(bytes));

    const std::unique_ptr<CResourceFile> module = CResourceFile::FromBytes(bytes.data(), bytes.size());
    ASSERT_NE(module, nullptr);
    // Asked twice: a failed inflation must give null again the second time.
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(module->Find(damagedPath), nullptr) << time;
    }
    for (const auto& [path, entry] : index) {
        // The manifest is not a findable entry, so it is skipped.
        if (path != damagedPath && path != kResourceManifestPath) {
            EXPECT_NE(module->Find(path), nullptr) << path;
        }
    }

    TempFolder folder;
    const CString path = folder.Path() + "/qz_res.deu";
    std::ofstream(path.GetString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    HMODULE loaded = LoadLibrary(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(FindResource(loaded, MAKEINTRESOURCE(static_cast<WORD>(damagedId)), RT_STRING), nullptr);
    // The buffer is filled first, to show that a failed LoadString leaves an empty string rather
    // than the old text.
    char text[64] = "unchanged";
    EXPECT_EQ(LoadString(loaded, damagedId, text, sizeof(text)), 0);
    EXPECT_STREQ(text, "");
    EXPECT_GT(LoadString(loaded, 1, text, sizeof(text)), 0);
    FreeLibrary(loaded);
}

// A compressed record: the u32 length, the u32 inflated length, the zlib stream ending in its Adler-32.
constexpr size_t kInflatedLengthAt = 4, kStreamAt = 8;

// Adds a signed change to a big-endian field: -4 on a stored 100 writes 96.
void AddToField(std::vector<BYTE>& bytes, size_t offset, int change) {
    SetField(bytes, offset, static_cast<DWORD>(static_cast<int>(HeaderField(bytes, offset)) + change));
}

// StreamByteChanged flips a bit midway through the zlib stream, at 8 plus half of the stream's n -
// 8 bytes. The two length cases move the inflated length at offset 4 by one either way.
// StreamCutShort lowers the record's length field by four. AdlerChecksumChanged flips the record's
// last byte, inside the Adler-32.
INSTANTIATE_TEST_SUITE_P(
    Cracks, CrackedStreamTest,
    testing::Values(
        CrackedStreamCase{
            "StreamByteChanged",
            [](auto& b, size_t at, size_t n) { b[at + kStreamAt + (n - kStreamAt) / 2] ^= 0x10; }},
        CrackedStreamCase{"InflatedLengthOneMore",
                          [](auto& b, size_t at, size_t) { AddToField(b, at + kInflatedLengthAt, 1); }},
        CrackedStreamCase{"InflatedLengthOneLess",
                          [](auto& b, size_t at, size_t) { AddToField(b, at + kInflatedLengthAt, -1); }},
        CrackedStreamCase{"StreamCutShort", [](auto& b, size_t at, size_t) { AddToField(b, at, -4); }},
        CrackedStreamCase{"AdlerChecksumChanged",
                          [](auto& b, size_t at, size_t n) { b[at + n - 1] ^= 0x01; }}),
    [](const testing::TestParamInfo<CrackedStreamCase>& info) { return std::string(info.param.name); });

} // namespace
