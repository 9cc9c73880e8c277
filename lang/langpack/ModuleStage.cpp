/*
 * Writes the folder that rcc packs. Each entry becomes a file under files/ named by its key and is
 * listed in module.qrc with that key as its alias, followed by the manifest file sized by the
 * entry count.
 */
#include "lang/langpack/ModuleStage.h"

#include "platform/base/ResourceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace LangPack {

void WriteFile(const QString& path, const QByteArray& contents) {
    // Slashes in a key make subfolders, so "string/208" is written to files/string/208 after its
    // folder is made.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A short write fails too, so a partly written file does not pass.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

void WriteFile(const QString& path, const std::vector<BYTE>& contents) {
    WriteFile(path, QByteArray(reinterpret_cast<const char*>(contents.data()),
                               static_cast<qsizetype>(contents.size())));
}

void WriteModuleStage(const QString& stage, const Entries& entries) {
    QDir(stage).removeRecursively();
    QByteArray qrc = "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const auto& [path, contents] : entries) {
        WriteFile(stage + "/files/" + QString::fromStdString(path), contents);
        qrc += "<file alias=\"" + QByteArray::fromStdString(path) + "\">files/" +
               QByteArray::fromStdString(path) + "</file>\n";
    }
    WriteFile(stage + "/files/" + kResourceManifestPath,
              QByteArray::fromStdString(MakeResourceManifestPlaceholder(entries.size())));
    // The manifest is stored with no compression, so its bytes lie in the packed module as
    // written.
    qrc += QByteArray("<file alias=\"") + kResourceManifestPath + "\" compression-algorithm=\"none\">files/" +
           kResourceManifestPath + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    WriteFile(stage + "/module.qrc", qrc);
}

} // namespace LangPack
