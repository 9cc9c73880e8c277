/*
 * Lets the template readers fetch and check a resource. FindTemplate finds the bytes for an id,
 * and ReadObject parses them into the top-level object. HasOnlyKeys rejects unknown keys, while
 * ReadNumber and ReadFlag check single fields.
 */
#include "platform/base/JsonTemplateReader.h"

#include "platform/base/Resource.h"

#include <QByteArray>
#include <QJsonDocument>
#include <cmath>

namespace JsonTemplateReader {

bool ReadObject(const BYTE* data, DWORD size, QJsonObject& result) {
    if (!data)
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    result = document.object();
    return true;
}

bool ReadNumber(const QJsonValue& value, int maximum, int& result) {
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    // JSON numbers arrive as doubles. With a maximum of 255, the values 3.5, -1 and 300 fail and 7
    // gives 7. The range check comes before the cast, which keeps the cast inside int.
    if (number != std::floor(number) || number < 0 || number > maximum)
        return false;
    result = static_cast<int>(number);
    return true;
}

bool ReadFlag(const QJsonObject& object, const char* name, bool& result) {
    if (!object.contains(name))
        return true;
    if (!object[name].isBool())
        return false;
    result = object[name].toBool();
    return true;
}

bool HasOnlyKeys(const QJsonObject& object, std::initializer_list<const char*> known) {
    for (const QString& key : object.keys()) {
        bool found = false;
        for (const char* name : known)
            found = found || key == QLatin1String(name);
        if (!found)
            return false;
    }
    return true;
}

bool FindTemplate(HINSTANCE module, LPCTSTR type, UINT id, const BYTE*& data, DWORD& size) {
    // A resource id must fit in a WORD for MAKEINTRESOURCE, and 0 is no id, so 0 and 0x10000 both
    // fail.
    if (id == 0 || id > 0xFFFF)
        return false;
    const HRSRC resource = FindResource(module, MAKEINTRESOURCE(static_cast<WORD>(id)), type);
    if (!resource)
        return false;
    data = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    // size is written even when the lock yields no data.
    size = SizeofResource(module, resource);
    return data != nullptr;
}

} // namespace JsonTemplateReader
