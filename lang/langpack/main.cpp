// langpack: turns the sources of a language module into a folder that rcc packs, fills in the manifest of
// the module rcc packed, and copies the splash and about pictures.
//
//   langpack module --out STAGE [--strings FILE] [--dialogs DIR] [--menus DIR] [--toolbars DIR]
//                   [--accelerators DIR] [--art DIR --required FILE]
//       writes STAGE/module.qrc, the resources under STAGE/files and a stand-in for their manifest
//   langpack seal --out MODULE
//       writes the manifest over the entries as rcc stored them into MODULE, in place
//   langpack picture --out FILE --from BMP --placeholder WIDTHxHEIGHT
//       copies the BMP file, or writes a plain picture of that size while there is none

#include "image/PictureInfo.h"
#include "lang/langpack/ModuleEntries.h"
#include "lang/langpack/ModuleStage.h"
#include "platform/base/ResourceFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>

namespace {

void PackModule(const QMap<QString, QString>& options) {
    LangPack::Entries entries;
    if (options.contains("--strings")) {
        LangPack::AddStringTable(options["--strings"], entries);
    }
    if (options.contains("--dialogs")) {
        LangPack::AddDialogTemplates(options["--dialogs"], entries);
    }
    if (options.contains("--menus")) {
        LangPack::AddMenuTemplates(options["--menus"], entries);
    }
    if (options.contains("--toolbars")) {
        LangPack::AddToolBarTemplates(options["--toolbars"], entries);
    }
    if (options.contains("--accelerators")) {
        LangPack::AddAcceleratorTemplates(options["--accelerators"], entries);
    }
    if (options.contains("--art")) {
        LangPack::AddBitmaps(options["--art"], options.value("--required"), entries);
        LangPack::AddCursors(options["--art"], entries);
    }
    LangPack::WriteModuleStage(options["--out"], entries);
}

// The manifest can only be made once rcc has compressed the entries: it covers them as stored.
void SealModule(const QMap<QString, QString>& options) {
    const QString path = options["--out"];
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    const QByteArray packed = file.readAll();
    file.close();
    std::vector<BYTE> bytes(packed.begin(), packed.end());
    if (!SealResourceModule(bytes)) {
        throw std::runtime_error(path.toStdString() + ": no module with a stand-in manifest");
    }
    LangPack::WriteFile(path, bytes);
}

// A plain 24-bit picture in the skin's dark slate, for as long as the skin draws no picture of its own.
CPictureInfo* PlaceholderPicture(const QString& size) {
    const QStringList parts = size.split('x');
    const int width = parts.size() == 2 ? parts[0].toInt() : 0;
    const int height = parts.size() == 2 ? parts[1].toInt() : 0;
    if (width <= 0 || height <= 0 || width > 4000 || height > 4000) {
        throw std::runtime_error("bad placeholder size " + size.toStdString());
    }
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biSizeImage = stride * static_cast<DWORD>(height);
    auto* picture = new CPictureInfo;
    BYTE* block = picture->Allocate(header.biSize + header.biSizeImage);
    std::memcpy(block, &header, sizeof(header));
    for (int y = 0; y < height; ++y) {
        BYTE* row = block + header.biSize + stride * static_cast<DWORD>(y);
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = 0x42; // blue, green, red
            row[x * 3 + 1] = 0x35;
            row[x * 3 + 2] = 0x2B;
        }
    }
    return picture;
}

void CopyPicture(const QMap<QString, QString>& options) {
    const QString from = options["--from"];
    CPictureInfo* picture = nullptr;
    if (QFileInfo::exists(from)) {
        picture = new CPictureInfo;
        if (!picture->ReadBmpFile(CString(from.toStdString()))) {
            picture->Release();
            throw std::runtime_error(from.toStdString() + ": not a readable BMP file");
        }
    } else {
        picture = PlaceholderPicture(options["--placeholder"]);
    }
    const BOOL saved = picture && picture->SaveFile(CString(options["--out"].toStdString()));
    if (picture) {
        picture->Release();
    }
    if (!saved) {
        throw std::runtime_error("cannot write " + options["--out"].toStdString());
    }
}

bool ParseOptions(const QStringList& arguments, QMap<QString, QString>& options) {
    for (qsizetype i = 2; i + 1 < arguments.size(); i += 2) {
        if (!arguments[i].startsWith("--")) {
            return false;
        }
        options[arguments[i]] = arguments[i + 1];
    }
    return arguments.size() % 2 == 0 && options.contains("--out");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QMap<QString, QString> options;
    const QString mode = arguments.value(1);
    if ((mode != "module" && mode != "seal" && mode != "picture") || !ParseOptions(arguments, options)) {
        std::fprintf(stderr, "usage: langpack module --out STAGE [--strings FILE] [--dialogs DIR] [--menus "
                             "DIR] [--toolbars DIR] "
                             "[--accelerators DIR] [--art DIR --required FILE]\n       langpack seal --out "
                             "MODULE\n       langpack picture --out FILE --from BMP --placeholder WxH\n");
        return 2;
    }
    try {
        if (mode == "module") {
            PackModule(options);
        } else if (mode == "seal") {
            SealModule(options);
        } else {
            CopyPicture(options);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "langpack: %s\n", error.what());
        return 1;
    }
    return 0;
}
