/*
 * Keeps the program's profile (sections, values, binary data) in one INI file through a single
 * QSettings object, guarded by one mutex that every call takes. A backslash-separated section
 * becomes nested groups, and each level and value name is matched without regard to case,
 * preferring the exact spelling. New names are written as given. Reads never create groups. Writes
 * go through ChangeStore, which syncs the file and, on the first failure, shows one message after
 * the lock is released. Text crosses into Qt through the StoredText conversions, and a file that
 * is not UTF-8 is rewritten from Windows-1252 before QSettings first reads it.
 */
#include "platform/base/Profile.h"

#include "platform/base/AppServices.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/base/TextEncoding.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

namespace {

// These two names form the folder and file name of the settings file under the configuration
// location (see FilePath).
constexpr char kOrganisation[] = "Morrowgate";
constexpr char kApplication[] = "Vellumcraft";
// "The settings cannot be stored in %s ..."
constexpr UINT kNotStoredId = 7033;

CString FromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return CString(std::string(utf8.constData(), static_cast<size_t>(utf8.size())));
}

// The settings file may come from elsewhere with bytes that are not UTF-8; QSettings would turn them
// into replacement characters and write those back. Such lines are rewritten from Windows-1252 first.
void RepairStoredText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    // A file that cannot be opened, such as one not yet created, and a file that is valid UTF-8
    // are both left untouched.
    const QByteArray bytes = file.readAll();
    file.close();
    if (IsValidUtf8(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())))) {
        return;
    }
    std::string repaired;
    // Each line is converted separately and rejoined with '\n'. Because split keeps an empty last
    // piece, a trailing newline survives.
    for (const QByteArray& line : bytes.split('\n')) {
        if (!repaired.empty()) {
            repaired += '\n';
        }
        repaired += StoredTextToUtf8(std::string_view(line.constData(), static_cast<size_t>(line.size())));
    }
    WriteFileAtomically(FromQString(path), repaired.data(), repaired.size());
}

// The one QSettings object of the process: QSettings objects do not coordinate their writes to one file.
class CProfileStore {
public:
    static CProfileStore& Instance() {
        // Function-local static initialisation is thread-safe, so the first callers on several
        // threads share one store.
        static CProfileStore store;
        return store;
    }

    std::mutex& Mutex() { return m_mutex; }

    // Valid while the mutex is held.
    QSettings& Settings() {
        const QString path = FilePath();
        // The object is recreated whenever it was dropped or the computed path changes. The repair
        // runs before the new QSettings reads the file.
        if (!m_settings || m_settings->fileName() != path) {
            m_settings.reset();
            RepairStoredText(path);
            m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        }
        return *m_settings;
    }

    QString FilePath() const {
        const QString folder = m_folderOverride.isEmpty()
                                   ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                   : m_folderOverride;
        return folder + '/' + kOrganisation + '/' + kApplication + ".conf";
    }

    // Also drops what is held in memory: the next call reads the file, and a failure is told anew.
    void SetFolder(const QString& folder) {
        m_settings.reset();
        m_folderOverride = folder;
        m_failureTold = false;
    }

    // After a write: whether it reached the file. The first failure of a run is told to the user, once:
    // text receives the message to show (empty when there is none to show).
    bool Stored(QSettings& settings, CString& text) {
        // sync writes pending changes to disk. Its status tells whether the write succeeded.
        settings.sync();
        if (settings.status() == QSettings::NoError)
            return true;
        if (!m_failureTold) {
            m_failureTold = true;
            text.Format(AppServices().LoadString(kNotStoredId), FromQString(settings.fileName()).GetString());
        }
        return false;
    }

private:
    std::mutex m_mutex;
    bool m_failureTold = false;
    std::unique_ptr<QSettings> m_settings;
    QString m_folderOverride;
};

// One key or value name as QSettings holds it: '/' would start a new level there.
QString EncodeLevel(std::string_view name) {
    QString level = StoredTextToQString(name);
    // '/' is escaped as "%2F" so that "A/B" stays one level. A backslash never reaches here,
    // because SplitSection splits on it.
    level.replace('/', QStringLiteral("%2F"));
    return level;
}

QStringList SplitSection(LPCTSTR section) {
    QStringList levels;
    // A null section splits into no levels, which is the root group.
    const std::string_view text(section ? section : "");
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\\', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        // Empty levels are skipped: "Window\\\\Pos\\" gives {"Window", "Pos"}.
        if (end > start) {
            levels.append(EncodeLevel(text.substr(start, end - start)));
        }
        start = end + 1;
    }
    return levels;
}

// The stored name among the candidates that equals the name, preferring the exact spelling.
std::optional<QString> FindName(const QStringList& candidates, const QString& name) {
    // The exact name wins. Otherwise the first case-insensitive match in the stored list order is
    // used.
    if (candidates.contains(name)) {
        return name;
    }
    for (const QString& candidate : candidates) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

QStringList ChildGroups(QSettings& settings, const QString& group) {
    // Each beginGroup is paired with endGroup so the settings are back at the top level for the
    // next lookup.
    settings.beginGroup(group);
    QStringList groups = settings.childGroups();
    settings.endGroup();
    return groups;
}

QStringList ChildKeys(QSettings& settings, const QString& group) {
    settings.beginGroup(group);
    QStringList keys = settings.childKeys();
    settings.endGroup();
    return keys;
}

// The group of a section as stored, levels that do not exist yet as given. nullopt when a level is
// missing and the caller wants only existing groups.
std::optional<QString> ResolveGroup(QSettings& settings, LPCTSTR section, bool mustExist) {
    QString group;
    bool exists = true;
    for (const QString& level : SplitSection(section)) {
        // After the first missing level, no later level is looked up, since none can exist below
        // it. Those levels keep the given spelling.
        std::optional<QString> stored = exists ? FindName(ChildGroups(settings, group), level) : std::nullopt;
        if (!stored) {
            if (mustExist) {
                return std::nullopt;
            }
            exists = false;
        }
        group += (group.isEmpty() ? QString() : QStringLiteral("/")) + stored.value_or(level);
    }
    return group;
}

QString KeyIn(const QString& group, const QString& name) {
    return group.isEmpty() ? name : group + '/' + name;
}

// The full key of a value as stored; the given spelling when it is new (or, for reading, nullopt).
std::optional<QString> ResolveKey(QSettings& settings, LPCTSTR section, LPCTSTR entry, bool mustExist) {
    // A null or empty entry names no value.
    if (!entry || !*entry) {
        return std::nullopt;
    }
    const std::optional<QString> group = ResolveGroup(settings, section, mustExist);
    if (!group) {
        return std::nullopt;
    }
    const QString name = EncodeLevel(entry);
    const std::optional<QString> stored = FindName(ChildKeys(settings, *group), name);
    if (!stored && mustExist) {
        return std::nullopt;
    }
    // An existing key keeps its stored spelling, so writing "Width" where "width" is stored
    // overwrites that value instead of adding a second one.
    return KeyIn(*group, stored.value_or(name));
}

std::optional<QVariant> ReadValue(LPCTSTR section, LPCTSTR entry) {
    CProfileStore& store = CProfileStore::Instance();
    std::lock_guard lock(store.Mutex());
    QSettings& settings = store.Settings();
    // Passing true for mustExist means reading never resolves to a group or key that is not
    // stored.
    const std::optional<QString> key = ResolveKey(settings, section, entry, true);
    if (!key) {
        return std::nullopt;
    }
    return settings.value(*key);
}

// Shown on the user-interface thread, outside the store's lock: the message box's loop may write too.
void TellNotStored(const CString& text) {
    if (text.IsEmpty()) {
        return;
    }
    QCoreApplication* application = QCoreApplication::instance();
    // With no application, or when already on its thread, the message is shown directly.
    if (!application || QThread::currentThread() == application->thread()) {
        AppServices().MessageBoxText(text, MB_ICONEXCLAMATION);
        return;
    }
    // The message is queued to the application's thread. text is captured by value because this
    // call returns before it is shown.
    QMetaObject::invokeMethod(
        application, [text] { AppServices().MessageBoxText(text, MB_ICONEXCLAMATION); },
        Qt::QueuedConnection);
}

// Runs a change of the store under its lock; false when the file was not written.
template <typename Change>
BOOL ChangeStore(Change change) {
    CProfileStore& store = CProfileStore::Instance();
    CString notStored;
    bool stored = false;
    {
        std::lock_guard lock(store.Mutex());
        QSettings& settings = store.Settings();
        // A change that returns false writes nothing and shows no message.
        if (!change(settings)) {
            return FALSE;
        }
        // Any message is collected under the lock but shown only after the lock is released.
        stored = store.Stored(settings, notStored);
    }
    TellNotStored(notStored);
    return stored ? TRUE : FALSE;
}

BOOL WriteValue(LPCTSTR section, LPCTSTR entry, const QVariant& value) {
    return ChangeStore([&](QSettings& settings) {
        const std::optional<QString> key = ResolveKey(settings, section, entry, false);
        if (!key) {
            return false;
        }
        settings.setValue(*key, value);
        return true;
    });
}

bool IsBinary(const QVariant& value) {
    // Binary values are told apart from text by being stored as a QByteArray.
    return value.typeId() == QMetaType::QByteArray;
}

std::vector<CString> ToNames(const QStringList& names) {
    std::vector<CString> result;
    for (const QString& name : names) {
        result.push_back(FromQString(name));
    }
    return result;
}

} // namespace

CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue) {
    const std::optional<QVariant> value = ReadValue(section, entry);
    // A missing value, binary data, or a value that does not convert to text all yield the
    // default.
    if (!value || IsBinary(*value) || !value->canConvert<QString>()) {
        return CString(defaultValue);
    }
    return FromQString(value->toString());
}

UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) {
    const std::optional<QVariant> value = ReadValue(section, entry);
    if (!value || IsBinary(*value)) {
        return static_cast<UINT>(defaultValue);
    }
    bool ok = false;
    // The value is read as trimmed decimal text, so " 42 " gives 42 and "12abc" gives the default.
    // A negative number wraps in the UINT cast, so -1 becomes 0xFFFFFFFF.
    const int number = value->toString().trimmed().toInt(&ok, 10);
    return static_cast<UINT>(ok ? number : defaultValue);
}

BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, BYTE** data, UINT* bytes) {
    if (!data || !bytes) {
        // Both outputs are cleared before the lookup, so a FALSE return leaves null and 0.
        return FALSE;
    }
    *data = nullptr;
    *bytes = 0;
    const std::optional<QVariant> value = ReadValue(section, entry);
    if (!value || !IsBinary(*value)) {
        return FALSE;
    }
    const QByteArray stored = value->toByteArray();
    *bytes = static_cast<UINT>(stored.size());
    *data = new BYTE[stored.isEmpty() ? 1 : static_cast<size_t>(stored.size())];
    std::copy(stored.begin(), stored.end(), *data);
    return TRUE;
}

BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) {
    // A null entry deletes the whole section, and a null value deletes just that entry.
    if (!entry) {
        return DeleteProfileKey(section);
    }
    if (!value) {
        return DeleteProfileValue(section, entry);
    }
    return WriteValue(section, entry, StoredTextToQString(value));
}

BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) {
    return WriteValue(section, entry, value);
}

BOOL WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* data, UINT bytes) {
    // Null data is accepted only with zero bytes, which stores an empty byte array.
    if (!data && bytes > 0) {
        return FALSE;
    }
    const QByteArray stored =
        bytes > 0 ? QByteArray(reinterpret_cast<const char*>(data), bytes) : QByteArray("");
    return WriteValue(section, entry, stored);
}

std::vector<CString> GetProfileSubkeyNames(LPCTSTR section) {
    CProfileStore& store = CProfileStore::Instance();
    std::lock_guard lock(store.Mutex());
    QSettings& settings = store.Settings();
    const std::optional<QString> group = ResolveGroup(settings, section, true);
    // Names come back as stored, with no '%' escapes decoded.
    return group ? ToNames(ChildGroups(settings, *group)) : std::vector<CString>();
}

std::vector<CString> GetProfileValueNames(LPCTSTR section) {
    CProfileStore& store = CProfileStore::Instance();
    std::lock_guard lock(store.Mutex());
    QSettings& settings = store.Settings();
    const std::optional<QString> group = ResolveGroup(settings, section, true);
    return group ? ToNames(ChildKeys(settings, *group)) : std::vector<CString>();
}

BOOL DeleteProfileKey(LPCTSTR section) {
    return ChangeStore([&](QSettings& settings) {
        const std::optional<QString> group = ResolveGroup(settings, section, true);
        // A section that resolves to the root is refused, so this never clears the whole file.
        if (!group || group->isEmpty()) {
            return false;
        }
        settings.remove(*group);
        return true;
    });
}

BOOL DeleteProfileValue(LPCTSTR section, LPCTSTR entry) {
    return ChangeStore([&](QSettings& settings) {
        const std::optional<QString> key = ResolveKey(settings, section, entry, true);
        if (!key) {
            return false;
        }
        settings.remove(*key);
        return true;
    });
}

// '%' is escaped too, so the escaping can be reversed: "50%/a" becomes "50%25%2Fa".
CString EscapeProfileKeyPart(const CString& name) {
    CString part;
    for (const char ch : name.view()) {
        switch (ch) {
        case '%':
            part += "%25";
            break;
        case '/':
            part += "%2F";
            break;
        case '\\':
            part += "%5C";
            break;
        default:
            part += ch;
        }
    }
    return part;
}

CString UnescapeProfileKeyPart(const CString& part) {
    auto decode = [](std::string_view code) -> char {
        const CString upper = CString(code).MakeUpper();
        // Codes are matched case-insensitively, so "%2f" decodes to '/'. Any other code, such as
        // "%41", or a '%' too near the end, is kept literally. Because a decoded NUL marks "no
        // match", no code decodes to NUL.
        return upper == "25" ? '%' : upper == "2F" ? '/' : upper == "5C" ? '\\' : '\0';
    };
    CString name;
    const std::string_view text = part.view();
    for (size_t i = 0; i < text.size(); ++i) {
        const char decoded = text[i] == '%' ? decode(text.substr(i + 1, 2)) : '\0';
        if (decoded != '\0') {
            name += decoded;
            i += 2;
        } else {
            name += text[i];
        }
    }
    return name;
}

CString GetProfileFilePath() {
    CProfileStore& store = CProfileStore::Instance();
    // The path is computed under the lock so that it agrees with any override set by
    // SetProfileFolderForTesting.
    std::lock_guard lock(store.Mutex());
    return FromQString(store.FilePath());
}

void SetProfileFolderForTesting(const CString& folder) {
    CProfileStore& store = CProfileStore::Instance();
    std::lock_guard lock(store.Mutex());
    // SetFolder drops the open settings, so the next access reads from the new folder.
    store.SetFolder(StoredTextToQString(folder.view()));
}
