/*
 * Reads a menu from JSON text into a MenuTemplate: an object with exactly the keys "id" and
 * "items", where each item is a separator, a command with text and an id, or a popup with text and
 * its own items. Parsing is strict: an unknown key, a wrong type, an id that is not a whole number
 * up to 0xFFFF, or nesting past the depth limit rejects the whole menu. The result is assigned
 * only after every item has been read. LoadMenuTemplate finds the menu resource by id in a module
 * and passes its bytes to ParseMenuTemplate.
 */
#include "platform/base/MenuTemplate.h"

#include "platform/base/JsonTemplateReader.h"
#include "platform/base/Resource.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

constexpr int kMaxMenuCommandId = 0xFFFF;
// Deeper nesting than any menu has is a mistake, and it bounds the recursion.
constexpr int kMaxMenuDepth = 8;

// JSON numbers are doubles, so only whole values from 0 to 0xFFFF pass. For example, 12 is read as
// 12, while 12.5, -1 and 70000 are all rejected.
bool ReadId(const QJsonValue& value, UINT& out) {
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    if (number != std::floor(number) || number < 0 || number > kMaxMenuCommandId)
        return false;
    out = static_cast<UINT>(number);
    return true;
}

bool ReadItems(const QJsonValue& value, int depth, std::vector<MenuTemplateItem>& out);

// A separator must consist of the "separator" key alone. Any other item needs string text, and has
// either a "popup" list (with no "command" key) or a command id.
bool ReadItem(const QJsonValue& value, int depth, MenuTemplateItem& item) {
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    for (const QString& key : object.keys()) {
        if (key != "text" && key != "command" && key != "separator" && key != "popup" && key != "grayed" &&
            key != "checked")
            return false;
    }
    if (!JsonTemplateReader::ReadFlag(object, "separator", item.separator) ||
        !JsonTemplateReader::ReadFlag(object, "grayed", item.grayed) ||
        !JsonTemplateReader::ReadFlag(object, "checked", item.checked))
        return false;
    // This size check rejects a separator object that also carries text, a command or a flag key.
    if (item.separator)
        return object.size() == 1;
    if (!object["text"].isString())
        return false;
    item.text = CString(object["text"].toString().toStdString());
    item.isPopup = object.contains("popup");
    if (item.isPopup)
        return !object.contains("command") && ReadItems(object["popup"], depth + 1, item.popup);
    return ReadId(object["command"], item.command);
}

bool ReadItems(const QJsonValue& value, int depth, std::vector<MenuTemplateItem>& out) {
    // Top-level items are read at depth 0 and each popup adds one level. Depths 0 through 8 are
    // accepted, so a ninth nested popup fails the whole menu.
    if (!value.isArray() || depth > kMaxMenuDepth)
        return false;
    for (const QJsonValue& entry : value.toArray()) {
        MenuTemplateItem item;
        if (!ReadItem(entry, depth, item))
            return false;
        // Items are moved into out one at a time. On a failure the caller's MenuTemplate is left
        // unassigned, so a partly filled list never reaches result.
        out.push_back(std::move(item));
    }
    return true;
}

} // namespace

bool ParseMenuTemplate(const BYTE* data, DWORD size, MenuTemplate& result) {
    if (!data)
        return false;
    QJsonParseError error;
    // fromRawData does not copy, so data must stay valid until fromJson returns.
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    MenuTemplate menu;
    // size() == 2 together with both reads means no keys other than "id" and "items" are present.
    // A menu id of 0 is rejected.
    if (object.size() != 2 || !ReadId(object["id"], menu.id) || menu.id == 0 ||
        !ReadItems(object["items"], 0, menu.items))
        return false;
    result = std::move(menu);
    return true;
}

bool LoadMenuTemplate(HINSTANCE module, UINT id, MenuTemplate& result) {
    // Limiting the id to 1 through 0xFFFF keeps the WORD cast below from truncating it.
    if (id == 0 || id > kMaxMenuCommandId)
        return false;
    const HRSRC resource = FindResource(module, MAKEINTRESOURCE(static_cast<WORD>(id)), RT_MENU);
    if (!resource)
        return false;
    const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, resource)));
    return ParseMenuTemplate(bytes, SizeofResource(module, resource), result);
}
