/*
 * Wraps Qt's file system model in an identity proxy that changes display texts only. Sizes take
 * the default locale's form and dates a fixed day-month-year format. A file whose name no mime
 * glob matches shows the caller's type text. Other roles and columns, folders' sizes, and any
 * source that is not a QFileSystemModel pass through unchanged.
 */
#include "platform/ui/QtFileListing.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

// A modification time as "12. Dez. 2026 10:00".
constexpr auto kDateFormat = "d. MMM yyyy HH:mm";

// The type's text as a reader names it: "Vellumcraft-Projekt (*.qzp)" without its patterns.
QString TypeText(const FileTypeFilter& type) {
    QString text = QString::fromUtf8(type.text.GetString()).trimmed();
    // Only a trailing parenthesis is cut, at its last " (", so "Project (*.qzp)" becomes
    // "Project", while "Project" alone stays whole.
    if (text.endsWith(QLatin1Char(')'))) {
        const qsizetype open = text.lastIndexOf(QLatin1String(" ("));
        if (open > 0)
            text.truncate(open);
    }
    return text;
}

} // namespace

CQtFileListing::CQtFileListing(std::vector<FileTypeFilter> types, QObject* parent)
    : QIdentityProxyModel(parent), m_types(std::move(types)) {}

QVariant CQtFileListing::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    const QFileInfo file = files->fileInfo(mapToSource(index));
    switch (index.column()) {
    case kSize:
        return file.isDir() ? QIdentityProxyModel::data(index, role)
                            : QLocale().formattedDataSize(file.size());
    case kType:
        if (const FileTypeFilter* type = CallersType(file))
            return TypeText(*type);
        return QIdentityProxyModel::data(index, role);
    case kDate:
        return QLocale().toString(file.lastModified(), QString::fromLatin1(kDateFormat));
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

const FileTypeFilter* CQtFileListing::CallersType(const QFileInfo& file) const {
    // Folders and names the mime database recognises keep Qt's own type; only the rest are looked
    // up among the caller's patterns.
    if (file.isDir() || !m_mimeTypes.mimeTypesForFileName(file.fileName()).isEmpty())
        return nullptr;
    return TypeNamingFile(m_types, CString(file.fileName().toUtf8().toStdString()));
}
