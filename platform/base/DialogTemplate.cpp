/*
 * Reads dialog templates stored as JSON resources into a DialogTemplate. LoadDialogTemplate finds
 * the RT_DIALOG resource by numeric id and hands its bytes to ParseDialogTemplate.
 * ParseDialogTemplate parses the document and walks it with small readers for numbers, texts,
 * style lists, rectangles, fonts and controls. Each reader returns false at the first key, type or
 * range it rejects. The caller's result is assigned only after the whole template has been read.
 */
#include "platform/base/DialogTemplate.h"

#include "platform/base/JsonTemplateReader.h"
#include "platform/base/Resource.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace {

// Far beyond any screen: a larger number in a template is a mistake, not a layout.
constexpr int kMaxCoordinate = 10000;
constexpr int kMaxDialogTemplateId = 0xFFFF;

// Accepts only JSON numbers that are whole and within low to high inclusive: 3.5, the string "3"
// and 10001 against kMaxCoordinate are all refused. out is written only on success.
bool ReadInt(const QJsonValue& value, int low, int high, int& out) {
    if (!value.isDouble()) {
        return false;
    }
    const double number = value.toDouble();
    if (number != std::floor(number) || number < low || number > high) {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool ReadText(const QJsonObject& object, const char* key, CString& out) {
    // A missing key is allowed and leaves out unchanged; a present key must hold a string.
    if (!object.contains(key)) {
        return true;
    }
    if (!object[key].isString()) {
        return false;
    }
    out = CString(object[key].toString().toStdString());
    return true;
}

// A style name: a capital letter, then capitals, digits and underscores.
bool IsStyleName(const QString& name) {
    // Compares characters with plain ASCII ranges, so WS_CHILD passes while ws_child, _X and
    // accented capitals fail.
    const auto capital = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    return !name.isEmpty() && capital(name.front()) &&
           std::all_of(name.begin() + 1, name.end(),
                       [&](QChar c) { return capital(c) || (c >= u'0' && c <= u'9') || c == u'_'; });
}

bool ReadStyles(const QJsonObject& object, const char* key, std::vector<CString>& out) {
    if (!object.contains(key)) {
        return true;
    }
    if (!object[key].isArray()) {
        return false;
    }
    // Names already appended stay in out when a later one fails; the partial template is then
    // discarded by ParseDialogTemplate.
    for (const QJsonValue& name : object[key].toArray()) {
        if (!name.isString() || !IsStyleName(name.toString())) {
            return false;
        }
        out.emplace_back(name.toString().toStdString());
    }
    return true;
}

bool ReadRect(const QJsonValue& value, CRect& out) {
    // toArray gives an empty array for a non-array value, so numbers can be built before the
    // isArray check.
    const QJsonArray numbers = value.toArray();
    int x = 0, y = 0, width = 0, height = 0;
    if (!value.isArray() || numbers.size() != 4 || !ReadInt(numbers[0], -kMaxCoordinate, kMaxCoordinate, x) ||
        !ReadInt(numbers[1], -kMaxCoordinate, kMaxCoordinate, y) ||
        !ReadInt(numbers[2], 0, kMaxCoordinate, width) || !ReadInt(numbers[3], 0, kMaxCoordinate, height)) {
        return false;
    }
    // The JSON holds x, y, width and height, while CRect takes edges: [10, 20, 100, 14] becomes
    // left 10, top 20, right 110, bottom 34.
    out = CRect(x, y, x + width, y + height);
    return true;
}

bool ReadControl(const QJsonValue& value, DialogControl& control) {
    const QJsonObject object = value.toObject();
    // Control ids run from -1 to 0xFFFF. class must be a non-empty string, text and style are
    // optional, and any other key rejects the control.
    if (!value.isObject() ||
        !JsonTemplateReader::HasOnlyKeys(object, {"class", "id", "rect", "text", "style"}) ||
        !object["class"].isString() || object["class"].toString().isEmpty() ||
        !ReadInt(object["id"], -1, kMaxDialogTemplateId, control.id) ||
        !ReadRect(object["rect"], control.rect) || !ReadText(object, "text", control.text) ||
        !ReadStyles(object, "style", control.style)) {
        return false;
    }
    control.className = CString(object["class"].toString().toStdString());
    return true;
}

bool ReadFont(const QJsonObject& object, DialogTemplate& dialog) {
    if (!object.contains("font")) {
        return true;
    }
    const QJsonArray font = object["font"].toArray();
    // font is [face, points] with a non-empty face and 1 to 72 points. A value that is not an
    // array yields an empty array and fails the size check.
    if (font.size() != 2 || !font[0].isString() || font[0].toString().isEmpty() ||
        !ReadInt(font[1], 1, 72, dialog.fontPoints)) {
        return false;
    }
    dialog.fontFace = CString(font[0].toString().toStdString());
    return true;
}

bool ReadTemplate(const QJsonObject& object, DialogTemplate& dialog) {
    int id = 0;
    const QJsonArray size = object["size"].toArray();
    // The dialog id must be 1 to 0xFFFF. id, size and controls are required, since a missing value
    // is neither a number nor an array.
    if (!JsonTemplateReader::HasOnlyKeys(object,
                                         {"id", "size", "caption", "style", "exStyle", "font", "controls"}) ||
        !ReadInt(object["id"], 1, kMaxDialogTemplateId, id) || size.size() != 2 ||
        !ReadInt(size[0], 0, kMaxCoordinate, dialog.size.cx) ||
        !ReadInt(size[1], 0, kMaxCoordinate, dialog.size.cy) ||
        !ReadText(object, "caption", dialog.caption) || !ReadStyles(object, "style", dialog.style) ||
        !ReadStyles(object, "exStyle", dialog.exStyle) || !ReadFont(object, dialog) ||
        !object["controls"].isArray()) {
        return false;
    }
    dialog.id = static_cast<UINT>(id);
    // One bad control fails the whole template.
    for (const QJsonValue& value : object["controls"].toArray()) {
        DialogControl control;
        if (!ReadControl(value, control)) {
            return false;
        }
        dialog.controls.push_back(std::move(control));
    }
    return true;
}

} // namespace

bool ParseDialogTemplate(const BYTE* data, DWORD size, DialogTemplate& result) {
    // fromRawData wraps the bytes without copying them, so a null pointer is refused first.
    if (!data) {
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &error);
    DialogTemplate dialog;
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        !ReadTemplate(document.object(), dialog)) {
        return false;
    }
    // The result is replaced only here, after every check has passed.
    result = std::move(dialog);
    return true;
}

bool LoadDialogTemplate(HINSTANCE module, UINT id, DialogTemplate& result) {
    // Resource ids are 16-bit: 0 and values above 0xFFFF are refused before the cast to WORD could
    // truncate them.
    if (id == 0 || id > 0xFFFF) {
        return false;
    }
    const HRSRC resource = FindResource(module, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_DIALOG);
    if (!resource) {
        return false;
    }
    // A null pointer from LockResource makes ParseDialogTemplate return false.
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    return ParseDialogTemplate(bytes, SizeofResource(module, resource), result);
}
