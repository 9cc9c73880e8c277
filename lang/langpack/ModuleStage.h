#pragma once
// The folder that rcc packs into a language module, written by langpack and by the tests' copies of a
// module without some bitmaps. Each call throws std::runtime_error naming the file it could not write.

#include "platform/base/WinTypes.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <string>
#include <vector>

namespace LangPack {

using Entries = std::map<std::string, std::vector<BYTE>>;

// Writes the file, making its folder first.
void WriteFile(const QString& path, const QByteArray& contents);
void WriteFile(const QString& path, const std::vector<BYTE>& contents);

// The stage, made anew so that an entry removed from the sources leaves the module too: module.qrc, the
// entries under files/ and a stand-in for their manifest. The stand-in is stored as it stands, so that
// sealing the packed module can write the real manifest over it.
void WriteModuleStage(const QString& stage, const Entries& entries);

} // namespace LangPack
