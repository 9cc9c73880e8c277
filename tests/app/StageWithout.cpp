// Writes an rcc stage for a copy of a language module that lacks some bitmaps; sealing the packed copy
// fills in its manifest, so that the copy loads:
//     stage_without MODULE STAGE NAME...

#include "lang/langpack/ModuleStage.h"
#include "platform/base/RccFormat.h"
#include "platform/base/ResourceFile.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: stage_without MODULE STAGE NAME...\n");
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    LangPack::Entries entries;
    if (!ReadRccEntries(bytes.data(), bytes.size(), entries)) {
        std::fprintf(stderr, "%s is no language module\n", argv[1]);
        return 1;
    }
    entries.erase(kResourceManifestPath);
    for (int i = 3; i < argc; ++i) {
        if (entries.erase(std::string("bitmap/") + argv[i]) == 0) {
            std::fprintf(stderr, "%s has no bitmap %s\n", argv[1], argv[i]);
            return 1;
        }
    }
    try {
        LangPack::WriteModuleStage(QString::fromLocal8Bit(argv[2]), entries);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
