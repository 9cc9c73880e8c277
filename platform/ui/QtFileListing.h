#pragma once
// The Qt chooser's file listing in German: dates with the month's German name, sizes with the German
// decimal comma, and for a file the mime database knows by its content alone (no pattern of its own),
// the name of the caller's type whose pattern names its extension ("Vellumcraft-Projekt" for a project
// of a program that is not installed).

#include "platform/ui/FileFilter.h"

#include <QIdentityProxyModel>
#include <QMimeDatabase>
#include <vector>

class CQtFileListing final : public QIdentityProxyModel {
public:
    // The columns of Qt's file system model.
    enum Column { kName, kSize, kType, kDate };

    CQtFileListing(std::vector<FileTypeFilter> types, QObject* parent);
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // The caller's type of a file that no pattern of the mime database names; null for others.
    const FileTypeFilter* CallersType(const QFileInfo& file) const;

    std::vector<FileTypeFilter> m_types;
    QMimeDatabase m_mimeTypes;
};
