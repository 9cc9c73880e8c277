// Header words, folded header lines, quoted-printable text and the date, as a mail carries them.

#include "output/MailEncoding.h"

#include "library/Base64.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace mail {
namespace {

constexpr char kSpecials[] = "()<>[]:;@\\,.\"";
constexpr char kHexDigits[] = "0123456789ABCDEF";
// An encoded word may be 75 characters long; "=?UTF-8?B?" and "?=" take 12 of them, and 60 Base64
// characters carry 45 bytes.
constexpr int kBytesPerEncodedWord = 45;
// The width a folded header line keeps to where its words allow (RFC 5322 §2.1.1).
constexpr int kFoldWidth = 78;
// Quoted-printable lines are at most 76 characters, the soft break's "=" included.
constexpr int kQuotedPrintableLine = 76;

bool IsPlainAscii(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80 || byte < 0x20 || byte == 0x7F)
            return false;
    }
    return true;
}

// The length of the UTF-8 sequence that starts with lead (1 for a stray byte).
int SequenceLength(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

// The text as well-formed UTF-8: each maximal part of an ill-formed sequence becomes one U+FFFD
// (Unicode §3.9, Table 3-7), as mail programs decode it. A text cut inside a character so ends in
// U+FFFD instead of reaching for bytes beyond its end.
std::string WellFormedUtf8(const std::string& bytes) {
    constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        // The sequence's length and the range of its second byte.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        std::size_t good = 1;
        for (; good < length && at + good < bytes.size(); ++good) {
            const auto next = static_cast<unsigned char>(bytes[at + good]);
            if (next < (good == 1 ? low : 0x80) || next > (good == 1 ? high : 0xBF))
                break;
        }
        if (good == length)
            text.append(bytes, at, length);
        else
            text += kReplacement;
        at += good;
    }
    return text;
}

// Encoded words in UTF-8 of at most 75 characters each, folded apart.
CString EncodedWords(const CString& text) {
    CString words;
    const std::string bytes = WellFormedUtf8(text.str());
    std::size_t start = 0;
    while (start < bytes.size()) {
        // A word never splits a character.
        std::size_t end = start;
        while (end < bytes.size()) {
            const auto length =
                static_cast<std::size_t>(SequenceLength(static_cast<unsigned char>(bytes[end])));
            if (end + length - start > static_cast<std::size_t>(kBytesPerEncodedWord))
                break;
            end += length;
        }
        if (!words.IsEmpty())
            words += "\r\n ";
        words += "=?UTF-8?B?" + Base64Text(reinterpret_cast<const BYTE*>(bytes.data()) + start, end - start) +
                 "?=";
        start = end;
    }
    return words;
}

// The longest run of characters without a blank.
int LongestWord(const CString& text) {
    int longest = 0;
    for (int i = 0, run = 0; i < text.GetLength(); ++i) {
        run = text[i] == ' ' ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

// One line folded before blanks: each piece as long as kFoldWidth allows, or one word when the word is
// longer. No fold before earliest, and none where a line would end in a blank.
std::string FoldedAtBlanks(const std::string& line, std::size_t earliest) {
    std::string folded;
    std::size_t start = 0;
    while (line.size() - start > static_cast<std::size_t>(kFoldWidth)) {
        std::size_t at = std::string::npos;
        for (std::size_t i = std::max(start + 1, earliest); i < line.size(); ++i) {
            if (line[i] != ' ' || line[i - 1] == ' ')
                continue;
            if (i - start > static_cast<std::size_t>(kFoldWidth) && at != std::string::npos)
                break;
            at = i;
            if (i - start > static_cast<std::size_t>(kFoldWidth))
                break;
        }
        if (at == std::string::npos)
            break;
        folded += line.substr(start, at - start) + "\r\n";
        start = at;
    }
    return folded + line.substr(start);
}

CString Quoted(const CString& text) {
    CString quoted = "\"";
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == '"' || text[i] == '\\')
            quoted += '\\';
        quoted += text[i];
    }
    return quoted + "\"";
}

// The text of a name the user typed as a quoted string ("Müller, Anna" with its quotes), without the
// quotes and their backslash escapes (RFC 5322 §3.2.4); any other name as it is.
CString Unquoted(const CString& name) {
    const int last = name.GetLength() - 1;
    if (last < 1 || name[0] != '"' || name[last] != '"')
        return name;
    CString text;
    for (int i = 1; i < last; ++i) {
        if (name[i] == '\\' && i + 1 < last)
            ++i;
        text += name[i];
    }
    return text;
}

} // namespace

CString OneLine(const CString& text) {
    CString line = text;
    line.Replace('\r', ' ');
    line.Replace('\n', ' ');
    return line;
}

CString Printable(const CString& text) {
    CString shown;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        shown += ch < 0x20 || ch == 0x7F ? '?' : static_cast<char>(ch);
    }
    return shown;
}

CString EncodeDisplayName(const CString& name) {
    CString typed = OneLine(name);
    typed.Trim();
    const CString text = Unquoted(typed);
    // A word longer than a folded line cannot be folded; encoded words can.
    if (!IsPlainAscii(text) || LongestWord(text) >= kFoldWidth)
        return EncodedWords(text);
    const bool typedQuoted = text != typed;
    return typedQuoted || text.FindOneOf(kSpecials) >= 0 ? Quoted(text) : text;
}

CString FormatMailbox(const CString& name, const CString& address) {
    const CString display = EncodeDisplayName(name);
    return display.IsEmpty() ? "<" + address + ">" : display + " <" + address + ">";
}

CString HeaderLine(const char* field, const CString& text) {
    const CString value = OneLine(text);
    if (IsPlainAscii(value)) {
        const CString line = FoldedLine(CString(field) + ": " + value);
        if (FitsLineLimit(line))
            return line;
    }
    return CString(field) + ": " + EncodedWords(value);
}

CString AddressLine(const char* field, const std::vector<CString>& mailboxes) {
    CString line = CString(field) + ": ";
    for (std::size_t i = 0; i < mailboxes.size(); ++i)
        line += (i ? ", " : "") + mailboxes[i];
    return FoldedLine(line);
}

CString FoldedLine(const CString& line) {
    const std::string& text = line.str();
    std::string folded;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string physical = text.substr(start, end - start);
        if (start > 0)
            folded += "\r\n";
        // The first line keeps its field name and first word together.
        const std::size_t colon = start == 0 ? physical.find(':') : std::string::npos;
        folded += physical.size() <= static_cast<std::size_t>(kMaxLineLength)
                      ? physical
                      : FoldedAtBlanks(physical, colon == std::string::npos ? 1 : colon + 2);
        start = end + 2;
    }
    return CString(folded);
}

bool FitsLineLimit(const CString& lines) {
    const std::string& text = lines.str();
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        if (end - start > static_cast<std::size_t>(kMaxLineLength))
            return false;
        start = end + 2;
    }
    return true;
}

CString FileNameParameter(const char* parameter, const CString& fileName) {
    const CString name = OneLine(fileName);
    if (!IsPlainAscii(name)) {
        CString encoded = CString(parameter) + "*=UTF-8''";
        for (int i = 0; i < name.GetLength(); ++i) {
            const auto byte = static_cast<unsigned char>(name[i]);
            if (std::isalnum(byte) || std::strchr("!#$&+-.^_`|~", byte)) {
                encoded += static_cast<char>(byte);
            } else {
                encoded += '%';
                encoded += kHexDigits[byte >> 4];
                encoded += kHexDigits[byte & 15];
            }
        }
        return encoded;
    }
    if (name.FindOneOf(" ()<>[]:;@\\,\"/?=") >= 0)
        return CString(parameter) + "=" + Quoted(name);
    return CString(parameter) + "=" + name;
}

bool NeedsQuotedPrintable(const CString& text) {
    int lineLength = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80)
            return true;
        lineLength = byte == '\n' ? 0 : lineLength + 1;
        if (lineLength > kMaxLineLength + 1)
            return true;
    }
    return false;
}

CString EncodeQuotedPrintable(const CString& text) {
    std::string encoded;
    std::string line;
    auto flushLine = [&](bool hardBreak) {
        // A blank at the end of a line would be lost on the way.
        if (hardBreak && !line.empty() && (line.back() == ' ' || line.back() == '\t')) {
            const auto byte = static_cast<unsigned char>(line.back());
            line.pop_back();
            line += '=';
            line += kHexDigits[byte >> 4];
            line += kHexDigits[byte & 15];
        }
        encoded += line;
        encoded += hardBreak ? "\r\n" : "=\r\n";
        line.clear();
    };
    const std::string& bytes = text.str();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            flushLine(true);
            ++i;
            continue;
        }
        std::string piece;
        if ((byte >= 33 && byte <= 126 && byte != '=') || byte == ' ' || byte == '\t') {
            piece = static_cast<char>(byte);
        } else {
            piece = {'=', kHexDigits[byte >> 4], kHexDigits[byte & 15]};
        }
        if (line.size() + piece.size() > static_cast<std::size_t>(kQuotedPrintableLine - 1))
            flushLine(false);
        line += piece;
    }
    if (!line.empty())
        flushLine(true);
    return CString(encoded);
}

CString FormatDate(std::time_t time) {
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&time, &local);
    const long offsetMinutes = local.tm_gmtoff / 60;
    const long absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    CString date;
    date.Format("%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[local.tm_wday], local.tm_mday,
                kMonths[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                offsetMinutes < 0 ? '-' : '+', absolute / 60, absolute % 60);
    return date;
}

} // namespace mail
