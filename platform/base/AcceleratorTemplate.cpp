/*
 * Builds an accelerator table from a JSON template stored as an RT_ACCELERATOR resource.
 * LoadAcceleratorTemplate finds the resource's bytes and hands them to ParseAcceleratorTemplate.
 * That function accepts only an object with the keys id and keys, a nonzero id no larger than
 * 0xFFFF, and at most 256 entries. Each entry goes through ReadEntry, which allows only key,
 * command, ctrl, shift and alt, turns the key name into a virtual key with ReadKey and reads the
 * three modifier flags. Any bad value rejects the whole template.
 */
#include "platform/base/AcceleratorTemplate.h"

#include "platform/base/JsonTemplateReader.h"
#include "platform/base/Resource.h"

#include <QJsonArray>
#include <cstring>

namespace {

constexpr int kMaxAcceleratorId = 0xFFFF;
constexpr int kMaxKeys = 256;
constexpr WORD kFirstFunctionKey = 0x70; // F1

struct NamedKey {
    const char* name;
    WORD virtualKey;
};

// Virtual key codes of the keys a template may name.
constexpr NamedKey kNamedKeys[] = {
    {"Back", 0x08},  {"Tab", 0x09},   {"Return", 0x0D}, {"Escape", 0x1B}, {"Space", 0x20},
    {"Prior", 0x21}, {"Next", 0x22},  {"End", 0x23},    {"Home", 0x24},   {"Left", 0x25},
    {"Up", 0x26},    {"Right", 0x27}, {"Down", 0x28},   {"Insert", 0x2D}, {"Delete", 0x2E},
};

// Tries three forms in turn: a single letter or digit, F1 to F12, and then the named keys. The
// first form that matches sets virtualKey; if none matches it is left untouched and false is
// returned.
bool ReadKey(const QString& name, WORD& virtualKey) {
    // Letters and digits are their own virtual keys.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
        virtualKey = static_cast<WORD>(name[0].unicode());
        return true;
    }
    // The number must parse, lie in 1 to 12 and have no leading zero, so "F01" and "F13" are
    // refused; "F5" gives 0x70 + 5 - 1 = 0x74.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        bool number = false;
        const int function = name.mid(1).toInt(&number);
        if (number && function >= 1 && function <= 12 && !name.mid(1).startsWith('0')) {
            virtualKey = static_cast<WORD>(kFirstFunctionKey + function - 1);
            return true;
        }
    }
    for (const NamedKey& key : kNamedKeys) {
        if (name == QLatin1String(key.name)) {
            virtualKey = key.virtualKey;
            return true;
        }
    }
    return false;
}

bool ReadEntry(const QJsonValue& value, AcceleratorKey& entry) {
    using namespace JsonTemplateReader;
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    int command = 0;
    // Any key outside the five listed, a non-string key, an unknown key name, a command that
    // ReadNumber refuses against the 0xFFFF limit, or command 0 fails the entry before any flag is
    // read.
    if (!HasOnlyKeys(object, {"key", "command", "ctrl", "shift", "alt"}) || !object["key"].isString() ||
        !ReadKey(object["key"].toString(), entry.virtualKey) ||
        !ReadNumber(object["command"], kMaxAcceleratorId, command) || command == 0)
        return false;
    entry.command = static_cast<WORD>(command);
    // The entry fails as soon as one ReadFlag call fails, and the later flags are then not read.
    return ReadFlag(object, "ctrl", entry.control) && ReadFlag(object, "shift", entry.shift) &&
           ReadFlag(object, "alt", entry.alt);
}

} // namespace

bool ParseAcceleratorTemplate(const BYTE* data, DWORD size, AcceleratorTemplate& result) {
    using namespace JsonTemplateReader;
    QJsonObject object;
    if (!ReadObject(data, size, object) || !HasOnlyKeys(object, {"id", "keys"}))
        return false;
    // The table is filled locally and moved into result only after every entry has passed, so a
    // rejected template leaves result as it was.
    AcceleratorTemplate table;
    int id = 0;
    if (!ReadNumber(object["id"], kMaxAcceleratorId, id) || id == 0 || !object["keys"].isArray())
        return false;
    table.id = static_cast<UINT>(id);
    const QJsonArray keys = object["keys"].toArray();
    // The count is checked before any entry is parsed.
    if (keys.size() > kMaxKeys)
        return false;
    for (const QJsonValue& value : keys) {
        AcceleratorKey entry;
        if (!ReadEntry(value, entry))
            return false;
        table.keys.push_back(entry);
    }
    result = std::move(table);
    return true;
}

bool LoadAcceleratorTemplate(HINSTANCE module, UINT id, AcceleratorTemplate& result) {
    const BYTE* data = nullptr;
    DWORD size = 0;
    return JsonTemplateReader::FindTemplate(module, RT_ACCELERATOR, id, data, size) &&
           ParseAcceleratorTemplate(data, size, result);
}
