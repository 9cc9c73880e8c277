/*
 * Reads the module's sources and adds each one as an entry of the shared Entries map, throwing on
 * the first problem with a message that names the file. The four JSON readers share one template
 * that checks each file with its parser but stores the text unchanged. Bitmaps are read as BMP
 * files and stored from their header on, and cursors are copied as read.
 */
#include "image/PictureInfo.h"
#include "lang/langpack/ModuleEntries.h"
#include "platform/base/AcceleratorTemplate.h"
#include "platform/base/DialogTemplate.h"
#include "platform/base/MenuTemplate.h"
#include "platform/base/ToolBarTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <set>
#include <stdexcept>

namespace LangPack {
namespace {

[[noreturn]] void FailSourceFile(const QString& path, const QString& message) {
    throw std::runtime_error((path + ": " + message).toStdString());
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FailSourceFile(path, "cannot read");
    }
    return file.readAll();
}

// Names in a list file, one a line; blank lines and '#' comments skipped.
std::vector<QString> ReadNames(const QString& path) {
    // Names are looked up in upper case; a numbered bitmap is listed by its id in decimal.
    static const QRegularExpression kName("^([A-Z0-9_]*[A-Z_][A-Z0-9_]*|[1-9][0-9]{0,4})$");
    std::vector<QString> names;
    for (const QByteArray& raw : ReadAll(path).split('\n')) {
        const QString name = QString::fromUtf8(raw.trimmed());
        if (name.isEmpty() || name.startsWith('#')) {
            continue;
        }
        // A name is either upper-case letters, digits and underscores with at least one letter or
        // underscore, or a decimal from 1 to 99999 without a leading zero: "MAIN_WND" and "208"
        // pass, while "main" and "0208" fail.
        if (!kName.match(name).hasMatch()) {
            FailSourceFile(path, "bad bitmap name \"" + name + "\"");
        }
        names.push_back(name);
    }
    return names;
}

} // namespace

namespace {

// Every "*.json" template of the folder, checked by parse and stored under "<kind>/<id>".
template <typename Template>
void AddJsonTemplates(const QString& folder, const char* kind, bool (*parse)(const BYTE*, DWORD, Template&),
                      Entries& entries) {
    const QDir dir(folder);
    if (!dir.exists()) {
        FailSourceFile(folder, "no such folder");
    }
    // Only files are listed, sorted by name, so when two files declare one id the first is kept
    // and the second is reported.
    for (const QString& name : dir.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        const QByteArray json = ReadAll(path);
        Template parsed;
        if (!parse(reinterpret_cast<const BYTE*>(json.constData()), static_cast<DWORD>(json.size()),
                   parsed)) {
            FailSourceFile(path, QString("not a well-formed %1 template").arg(kind));
        }
        // The key comes from the parsed id, not the file name, so a template declaring id 270
        // becomes "dialog/270" whatever its file is called.
        const std::string key = std::string(kind) + "/" + std::to_string(parsed.id);
        if (!entries.emplace(key, std::vector<BYTE>(json.begin(), json.end())).second) {
            FailSourceFile(path, QString("%1 %2 given twice").arg(kind).arg(parsed.id));
        }
    }
}

} // namespace

void AddDialogTemplates(const QString& folder, Entries& entries) {
    AddJsonTemplates<DialogTemplate>(folder, "dialog", ParseDialogTemplate, entries);
}

void AddMenuTemplates(const QString& folder, Entries& entries) {
    AddJsonTemplates<MenuTemplate>(folder, "menu", ParseMenuTemplate, entries);
}

void AddToolBarTemplates(const QString& folder, Entries& entries) {
    AddJsonTemplates<ToolBarTemplate>(folder, "toolbar", ParseToolBarTemplate, entries);
}

void AddAcceleratorTemplates(const QString& folder, Entries& entries) {
    AddJsonTemplates<AcceleratorTemplate>(folder, "accelerator", ParseAcceleratorTemplate, entries);
}

void AddBitmaps(const QString& artFolder, const QString& requiredList, Entries& entries) {
    std::set<QString> drawn;
    for (const QString& name : ReadNames(artFolder + "/bitmaps.txt")) {
        const QString path = artFolder + "/" + name + ".bmp";
        CPictureInfo picture;
        if (!picture.ReadBmpFile(CString(path.toStdString()))) {
            FailSourceFile(path, "not a readable BMP file");
        }
        // The entry starts at the picture's header, which leaves out the BMP file header, and runs
        // for GetLength bytes.
        const BYTE* dib = reinterpret_cast<const BYTE*>(picture.GetHeader());
        if (!entries
                 .emplace("bitmap/" + name.toStdString(), std::vector<BYTE>(dib, dib + picture.GetLength()))
                 .second) {
            FailSourceFile(path, "bitmap " + name + " listed twice");
        }
        drawn.insert(name);
    }
    // The required list is checked only after every listed bitmap is read, so a missing required
    // name is reported against the required list rather than against a BMP file.
    for (const QString& name : ReadNames(requiredList)) {
        if (!drawn.count(name)) {
            FailSourceFile(requiredList, "bitmap " + name + " is not among the skin pictures");
        }
    }
}

void AddCursors(const QString& artFolder, Entries& entries) {
    const QString list = artFolder + "/cursors.txt";
    if (!QFileInfo::exists(list)) {
        return;
    }
    // Ids are digits only, so a '#' line fails here instead of being skipped. Leading zeros stay
    // in the key, which makes "01" and "1" separate entries.
    static const QRegularExpression kId("^[0-9]+$");
    for (const QByteArray& raw : ReadAll(list).split('\n')) {
        const QString id = QString::fromUtf8(raw.trimmed());
        if (id.isEmpty()) {
            continue;
        }
        if (!kId.match(id).hasMatch()) {
            FailSourceFile(list, "bad cursor id \"" + id + "\"");
        }
        const QByteArray bytes = ReadAll(artFolder + "/cursors/" + id + ".cur");
        // This assigns rather than emplaces, so an id listed twice is read twice and the later
        // bytes replace the earlier ones.
        entries["cursor/" + id.toStdString()] = std::vector<BYTE>(bytes.begin(), bytes.end());
    }
}

} // namespace LangPack
