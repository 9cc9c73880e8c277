/*
 * Parses the string table line by line. Each line's UTF-8, id, escapes and printf conversions are
 * checked before the unescaped text is stored under "string/<id>". The first bad line throws with
 * the file name and line number.
 */
#include "lang/langpack/ModuleEntries.h"
#include "platform/base/TextEncoding.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace LangPack {
namespace {

[[noreturn]] void FailStringTableLine(const QString& path, int line, const QString& message) {
    throw std::runtime_error(QString("%1:%2: %3").arg(path).arg(line).arg(message).toStdString());
}

QByteArray Unescape(const QByteArray& text, const QString& path, int line) {
    QByteArray result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        // A backslash at the very end of the text sees '\0' and fails as an unknown escape.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (next) {
        case 'n':
            result += '\n';
            break;
        case 't':
            result += '\t';
            break;
        case '\\':
            result += '\\';
            break;
        default:
            FailStringTableLine(path, line, "unknown escape; use \\n, \\t or \\\\");
        }
        // Skips the escaped character, so a backslash followed by t yields one tab, and a doubled
        // backslash yields one backslash that is not read again.
        ++i;
    }
    return result;
}

// Texts are formatted by the program with "%s", "%d" and their kin; a stray '%' would eat an argument.
void CheckConversions(const QByteArray& text, const QString& path, int line) {
    static const QRegularExpression kConversion(
        R"(^%(%|[-+ #0]*[0-9]*(\.[0-9]+)?(hh|h|ll|l)?[diouxXcsfeEgGp]))");
    for (qsizetype i = text.indexOf('%'); i >= 0; i = text.indexOf('%', i + 1)) {
        const QRegularExpressionMatch match = kConversion.match(QString::fromUtf8(text.mid(i)));
        if (!match.hasMatch()) {
            FailStringTableLine(path, line, "malformed % conversion");
        }
        // Moves to the conversion's last character so the search resumes after it. In "%5.2f%%"
        // the first match is 5 long and the second is "%%", whose second '%' is not taken as a new
        // start.
        i += match.capturedLength() - 1;
    }
}

} // namespace

void AddStringTable(const QString& path, Entries& entries) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    static const QRegularExpression kLine(R"(^([0-9]+)\s*=\s*(.*?)\s*$)");
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        QByteArray line = file.readLine();
        if (line.endsWith('\n')) {
            line.chop(1);
        }
        if (line.trimmed().isEmpty() || line.trimmed().startsWith('#')) {
            continue;
        }
        if (!IsValidUtf8(std::string_view(line.constData(), static_cast<size_t>(line.size())))) {
            FailStringTableLine(path, lineNumber, "not UTF-8");
        }
        const QRegularExpressionMatch match = kLine.match(QString::fromUtf8(line));
        // A failed match, a number too large for toUInt and an id of 0 all give 0 here. The id is
        // stored in decimal, so "007 = x" is keyed "string/7" and clashes with "7 = y".
        const unsigned id = match.hasMatch() ? match.captured(1).toUInt() : 0;
        if (id == 0 || id > 0xFFFF) {
            FailStringTableLine(path, lineNumber, "expected \"id = text\" with an id from 1 to 65535");
        }
        const QByteArray text = Unescape(match.captured(2).toUtf8(), path, lineNumber);
        // The check comes after unescaping, so "5 =" with nothing after it fails here.
        if (text.isEmpty()) {
            FailStringTableLine(path, lineNumber, "empty text");
        }
        CheckConversions(text, path, lineNumber);
        if (!entries.emplace("string/" + std::to_string(id), std::vector<BYTE>(text.begin(), text.end()))
                 .second) {
            FailStringTableLine(path, lineNumber, QString("string %1 given twice").arg(id));
        }
    }
}

} // namespace LangPack
