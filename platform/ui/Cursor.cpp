/*
 * Gives out cursor handles that point at CursorRecord objects wrapping a QCursor. They come from
 * three sources: standard cursors by integer id, mapped to Qt shapes; cursor resources of a
 * module; and cursor files, decoded through the "cur" image reader. Standard and module cursors
 * are made on first request, kept in static tables and marked standard, so DestroyCursor refuses
 * them. File cursors belong to the caller until DestroyCursor deletes them. SetCursor and
 * GetCursor share g_current, the cursor last set, which DestroyCursor clears when it deletes that
 * cursor.
 */
#include "platform/ui/Cursor.h"

#include "platform/base/File.h"
#include "platform/base/Resource.h"
#include "platform/ui/KnownFormatImage.h"
#include "platform/ui/WindowInternals.h"

#include <QBuffer>
#include <QByteArray>
#include <QCursor>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <array>
#include <map>
#include <memory>

// What an HCURSOR points at; standard also makes CursorPicture return an empty image.
struct CursorRecord {
    QCursor cursor;
    bool standard = false; // shared, never destroyed
};

namespace {

struct StandardCursor {
    WORD id;
    Qt::CursorShape shape;
};
// LoadCursor matches a null-instance integer id against these; an id not listed gives no cursor.
constexpr std::array kStandardCursors{
    StandardCursor{32512, Qt::ArrowCursor},     StandardCursor{32513, Qt::IBeamCursor},
    StandardCursor{32514, Qt::WaitCursor},      StandardCursor{32515, Qt::CrossCursor},
    StandardCursor{32516, Qt::UpArrowCursor},   StandardCursor{32642, Qt::SizeFDiagCursor},
    StandardCursor{32643, Qt::SizeBDiagCursor}, StandardCursor{32644, Qt::SizeHorCursor},
    StandardCursor{32645, Qt::SizeVerCursor},   StandardCursor{32646, Qt::SizeAllCursor},
    StandardCursor{32648, Qt::ForbiddenCursor}, StandardCursor{32649, Qt::PointingHandCursor},
    StandardCursor{32650, Qt::BusyCursor},      StandardCursor{32651, Qt::WhatsThisCursor}};

HCURSOR g_current = nullptr;

// A cursor file is an icon directory of type 2 whose entries carry the hot spot where an icon keeps
// its planes and bit count.
constexpr int kDirectoryHeaderSize = 6;
constexpr int kDirectoryEntrySize = 16;
constexpr WORD kCursorResourceType = 2;
// Cursor files are tiny; anything larger is not one.
constexpr qint64 kMaxCursorFileSize = 1 << 20;

// Little-endian: bytes 0x10 then 0x01 give 0x0110, 272. The size check in CursorFromData keeps
// offsets up to 13 inside the 22-byte minimum.
WORD ReadWord(const QByteArray& data, int offset) {
    return static_cast<WORD>(static_cast<BYTE>(data[offset]) | (static_cast<BYTE>(data[offset + 1]) << 8));
}

// A cursor from the bytes of a cursor file; null when they are none.
std::unique_ptr<CursorRecord> CursorFromData(const QByteArray& data, bool shared) {
    // Refuses input before any decoding: fewer bytes than a header and one entry (22), more than 1
    // MiB, a nonzero first word, a type other than 2, or an empty directory.
    if (data.size() < kDirectoryHeaderSize + kDirectoryEntrySize || data.size() > kMaxCursorFileSize ||
        ReadWord(data, 0) != 0 || ReadWord(data, 2) != kCursorResourceType || ReadWord(data, 4) == 0)
        return nullptr;
    // Only the first entry's hot spot is read; it applies to whatever image the reader returns.
    const int hotX = ReadWord(data, kDirectoryHeaderSize + 4);
    const int hotY = ReadWord(data, kDirectoryHeaderSize + 6);
    QBuffer buffer;
    buffer.setData(data);
    const QImage image = ReadImageOfFormat(buffer, "cur");
    if (image.isNull())
        return nullptr;
    return std::unique_ptr<CursorRecord>(
        new CursorRecord{QCursor(QPixmap::fromImage(image), hotX, hotY), shared});
}

// A cursor resource of a module, made once and shared like the standard cursors.
HCURSOR LoadModuleCursor(HINSTANCE instance, LPCTSTR name) {
    HRSRC resource = FindResource(instance, name, RT_GROUP_CURSOR);
    if (!resource)
        return nullptr;
    // Keyed by resource handle. A failed load leaves a null record, so the next call for that
    // resource tries again.
    static std::map<HRSRC, std::unique_ptr<CursorRecord>> records;
    auto& record = records[resource];
    if (!record) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(instance, resource)));
        const DWORD size = SizeofResource(instance, resource);
        if (!bytes || size == 0)
            return nullptr;
        record = CursorFromData(QByteArray(bytes, static_cast<qsizetype>(size)), true);
    }
    return record.get();
}

} // namespace

HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name) {
    if (instance)
        return LoadModuleCursor(instance, name);
    if (!IS_INTRESOURCE(name))
        return nullptr;
    // One lazily made record per table entry, kept for the program's life, so repeated loads of
    // one id return the same handle.
    static std::array<std::unique_ptr<CursorRecord>, kStandardCursors.size()> records;
    const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    for (size_t i = 0; i < kStandardCursors.size(); ++i) {
        if (kStandardCursors[i].id != id)
            continue;
        if (!records[i])
            records[i].reset(new CursorRecord{QCursor(kStandardCursors[i].shape), true});
        return records[i].get();
    }
    return nullptr;
}

HCURSOR LoadCursorFromFile(LPCTSTR path) {
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxCursorFileSize)
        return nullptr;
    // The caller owns the record from here; DestroyCursor deletes it, since shared is false.
    return CursorFromData(file.readAll(), false).release();
}

BOOL DestroyCursor(HCURSOR cursor) {
    if (!cursor || cursor->standard)
        return FALSE;
    // Cleared first so GetCursor never returns the deleted record.
    if (g_current == cursor)
        g_current = nullptr;
    delete cursor;
    return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = g_current;
    g_current = cursor;
    ShowCursorShape(cursor ? &cursor->cursor : nullptr);
    return previous;
}

QImage CursorPicture(HCURSOR cursor) {
    if (!cursor || cursor->standard)
        return QImage();
    return cursor->cursor.pixmap().toImage();
}

HCURSOR GetCursor() {
    return g_current;
}
