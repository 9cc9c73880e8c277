/*
 * Implements CString's comparison, case mapping, slicing, editing, trimming, searching and buffer
 * access over its std::string of bytes. Case-insensitive comparison and case mapping follow Qt's
 * Unicode rules when the bytes are valid UTF-8 and fall back to ASCII-only handling otherwise.
 * Collation always goes through a German QCollator after StoredTextToQString has decoded the
 * bytes. Index arguments are clamped to the string rather than rejected, so an out-of-range
 * position shortens or empties the result instead of failing.
 */
#include "platform/base/String.h"

#include "platform/base/TextEncoding.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cctype>

namespace {

// The cast to unsigned char keeps bytes at 0x80 and above from reaching isspace as negative
// values, which it does not accept.
bool IsBlank(char ch) {
    return std::isspace(static_cast<unsigned char>(ch)) != 0;
}

// Folds any comparison result to -1, 0 or 1, so a std::string compare that returns 7 comes out as
// 1.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

// Unicode-aware case mapping for valid UTF-8; byte text that is not UTF-8 maps ASCII letters only.
template <typename UnicodeMap, typename AsciiMap>
std::string MapCase(const std::string& text, UnicodeMap unicodeMap, AsciiMap asciiMap) {
    // On this path bytes at 0x80 and above are kept unchanged, since on their own they name no
    // character.
    if (!IsValidUtf8(text)) {
        std::string out = text;
        for (char& ch : out) {
            if (static_cast<unsigned char>(ch) < 0x80)
                ch = static_cast<char>(asciiMap(static_cast<unsigned char>(ch)));
        }
        return out;
    }
    // The mapped text's byte length can differ from the input's, so the result is rebuilt from the
    // size of the returned array.
    const QByteArray mapped = unicodeMap(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    return std::string(mapped.constData(), static_cast<size_t>(mapped.size()));
}

// Each thread builds both collators on its first call and keeps them, so no QCollator is shared
// between threads and the locale setup is paid once per thread.
QCollator& GermanCollator(bool ignoreCase) {
    thread_local QCollator caseSensitive = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    thread_local QCollator caseInsensitive = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return ignoreCase ? caseInsensitive : caseSensitive;
}

// For example, -3 becomes 0, and 9 with length 5 becomes 5.
int ClampIndex(int index, int length) {
    return std::clamp(index, 0, length);
}

} // namespace

int CString::Compare(const char* other) const {
    return Sign(m_data.compare(other ? other : ""));
}

// The Unicode path needs both sides to be valid UTF-8. If either side is not, both are lowered
// byte by byte in ASCII only, so "Ä" and "ä" compare equal only when both strings are UTF-8.
int CString::CompareNoCase(const char* other) const {
    const std::string_view rhs(other ? other : "");
    if (IsValidUtf8(m_data) && IsValidUtf8(rhs))
        return Sign(StoredTextToQString(m_data).compare(StoredTextToQString(rhs), Qt::CaseInsensitive));
    std::string a = m_data, b(rhs);
    auto lower = [](std::string& s) {
        for (char& ch : s)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    };
    lower(a), lower(b);
    return Sign(a.compare(b));
}

// A null argument counts as the empty string, and bytes that are not valid UTF-8 are read as
// Windows-1252 by StoredTextToQString before collating.
int CString::Collate(const char* other) const {
    return Sign(
        GermanCollator(false).compare(StoredTextToQString(m_data), StoredTextToQString(other ? other : "")));
}

int CString::CollateNoCase(const char* other) const {
    return Sign(
        GermanCollator(true).compare(StoredTextToQString(m_data), StoredTextToQString(other ? other : "")));
}

CString CString::GetCaseFolded() const {
    // Plain ASCII, the common case of names, folds without a round trip through UTF-16.
    if (std::all_of(m_data.begin(), m_data.end(),
                    [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
        std::string folded = m_data;
        for (char& ch : folded)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return CString(std::move(folded));
    }
    return CString(MapCase(
        m_data, [](const QString& s) { return s.toCaseFolded().toUtf8(); }, ::tolower));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// For example, "abcde".Mid(3, 9) clamps n to 2 and gives "de", and Mid(-2, 2) starts at 0 and
// gives "ab".
CString CString::Mid(int first, int count) const {
    const int start = ClampIndex(first, GetLength());
    const int n = std::clamp(count, 0, GetLength() - start);
    return CString(m_data.substr(static_cast<size_t>(start), static_cast<size_t>(n)));
}

CString CString::Left(int count) const {
    return Mid(0, count);
}

// "abcde".Right(2) gives n = 2 and then Mid(3, 2), which is "de". Right(9) clamps n to 5 and
// returns the whole string.
CString CString::Right(int count) const {
    const int n = ClampIndex(count, GetLength());
    return Mid(GetLength() - n, n);
}

// When every byte is in the set, find_first_not_of returns npos and substr keeps the whole string.
// An empty or null set gives 0 on non-empty text and so an empty result.
CString CString::SpanIncluding(const char* set) const {
    const size_t end = m_data.find_first_not_of(set ? set : "");
    return CString(m_data.substr(0, end));
}

CString CString::SpanExcluding(const char* set) const {
    const size_t end = m_data.find_first_of(set ? set : "");
    return CString(m_data.substr(0, end));
}

CString& CString::MakeUpper() {
    m_data = MapCase(
        m_data, [](const QString& s) { return s.toUpper().toUtf8(); }, ::toupper);
    return *this;
}

CString& CString::MakeLower() {
    m_data = MapCase(
        m_data, [](const QString& s) { return s.toLower().toUtf8(); }, ::tolower);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_data.begin(), m_data.end());
    return *this;
}

int CString::Replace(char oldChar, char newChar) {
    int count = 0;
    for (char& ch : m_data) {
        if (ch == oldChar) {
            ch = newChar;
            ++count;
        }
    }
    return count;
}

// An empty pattern returns 0, because find would match it at every position and the loop would
// never advance. Matches are replaced left to right without overlap: replacing "aa" with "b" in
// "aaa" gives "ba" and count 1. m_data is rewritten only when something matched.
int CString::Replace(const char* oldText, const char* newText) {
    const std::string_view from(oldText ? oldText : "");
    const std::string_view to(newText ? newText : "");
    if (from.empty())
        return 0;
    int count = 0;
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = m_data.find(from, pos)) != std::string::npos; pos = hit + from.size()) {
        out.append(m_data, pos, hit - pos).append(to);
        ++count;
    }
    if (count > 0) {
        out.append(m_data, pos);
        m_data = std::move(out);
    }
    return count;
}

int CString::Remove(char ch) {
    const auto removed = std::erase(m_data, ch);
    return static_cast<int>(removed);
}

int CString::Insert(int index, char ch) {
    return Insert(index, std::string(1, ch).c_str());
}

// The index is clamped, so a negative one inserts at the front and one past the end appends. The
// return value is the new length.
int CString::Insert(int index, const char* text) {
    m_data.insert(static_cast<size_t>(ClampIndex(index, GetLength())), text ? text : "");
    return GetLength();
}

// An index outside the string or a count below 1 changes nothing. A count that runs past the end
// is cut off by std::string::erase, which erases to the end.
int CString::Delete(int index, int count) {
    if (index >= 0 && index < GetLength() && count > 0)
        m_data.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString& CString::TrimLeft() {
    const auto first = std::find_if_not(m_data.begin(), m_data.end(), IsBlank);
    m_data.erase(m_data.begin(), first);
    return *this;
}

CString& CString::TrimLeft(char ch) {
    return TrimLeft(std::string(1, ch).c_str());
}

// When every byte is in the set, find_first_not_of gives npos and min clamps it to the size, so
// everything is erased.
CString& CString::TrimLeft(const char* set) {
    m_data.erase(0, std::min(m_data.find_first_not_of(set ? set : ""), m_data.size()));
    return *this;
}

CString& CString::TrimRight() {
    // last.base() points just after the last non-blank byte, or at begin when all bytes are blank,
    // so an all-blank string is emptied.
    const auto last = std::find_if_not(m_data.rbegin(), m_data.rend(), IsBlank);
    m_data.erase(last.base(), m_data.end());
    return *this;
}

CString& CString::TrimRight(char ch) {
    return TrimRight(std::string(1, ch).c_str());
}

CString& CString::TrimRight(const char* set) {
    const size_t keep = m_data.find_last_not_of(set ? set : "");
    // npos means every byte is in the set, so erase(0) empties the string.
    m_data.erase(keep == std::string::npos ? 0 : keep + 1);
    return *this;
}

int CString::Find(char ch, int start) const {
    // A start equal to the length gives -1 here, while the text overload accepts it, so an empty
    // pattern can match at the end.
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t hit = m_data.find(ch, static_cast<size_t>(start));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::Find(const char* text, int start) const {
    if (start < 0 || start > GetLength())
        return -1;
    const size_t hit = m_data.find(text ? text : "", static_cast<size_t>(start));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(char ch) const {
    const size_t hit = m_data.rfind(ch);
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::FindOneOf(const char* set) const {
    const size_t hit = m_data.find_first_of(set ? set : "");
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

// Growing pads with zero bytes, and a smaller minLength never shrinks the string.
char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_data.resize(static_cast<size_t>(minLength));
    return m_data.data();
}

char* CString::GetBufferSetLength(int length) {
    m_data.resize(static_cast<size_t>(std::max(length, 0)));
    return m_data.data();
}

void CString::ReleaseBuffer(int newLength) {
    // strnlen stops at the first zero byte within the current size. For example, GetBuffer(10) on
    // "ab" followed by writing "hello" leaves length 5 after ReleaseBuffer(). The min means
    // ReleaseBuffer can only shorten the string.
    if (newLength < 0)
        newLength = static_cast<int>(strnlen(m_data.c_str(), m_data.size()));
    m_data.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}
