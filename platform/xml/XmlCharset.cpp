/*
 * Decodes XML bytes into UTF-8 for the parser and encodes UTF-8 back into a document's charset,
 * using iconv for every charset other than UTF-8. DecodeXmlBytes leaves UTF-16, UTF-32 and
 * zero-led input undecoded for the parser, strips a UTF-8 byte-order mark, reads the encoding from
 * the XML declaration, and converts through a per-thread cached converter. Any byte the charset
 * cannot read becomes its Windows-1252 character. For writing, ToXmlText removes characters XML
 * does not allow, IsWritableCharset and CanEncode test a charset, and EncodeXmlText turns
 * characters the charset lacks into numeric character references.
 */
#include "platform/xml/XmlCharset.h"

#include "platform/base/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <memory>

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// The XML declaration comes first and is short; looking further would only read document content.
constexpr size_t kDeclarationSearchLength = 1024;

// Case is ignored, so "utf-8" and "Utf8" match, but other spellings of UTF-8 do not.
bool IsUtf8Name(const CString& charset) {
    return charset.CompareNoCase("UTF-8") == 0 || charset.CompareNoCase("UTF8") == 0;
}

// Charsets whose documents are not ASCII-compatible: the parser reads those bytes itself.
bool IsWideCharsetName(const CString& charset) {
    // Prefixes are matched on an upper-case copy, so "utf-16le" and "UCS-4BE" count as wide.
    CString upper = charset;
    upper.MakeUpper();
    return upper.Find("UTF-16") == 0 || upper.Find("UTF16") == 0 || upper.Find("UCS-2") == 0 ||
           upper.Find("UCS2") == 0 || upper.Find("UTF-32") == 0 || upper.Find("UTF32") == 0 ||
           upper.Find("UCS-4") == 0 || upper.Find("UCS4") == 0;
}

bool IsXmlBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool IsEncodingNameChar(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '.' ||
           ch == '_' || ch == '-';
}

// The encoding pseudo-attribute of the XML declaration (XML 1.0, production EncodingDecl), or "".
CString DeclaredEncoding(std::string_view text) {
    // The declaration must open the text and be followed by a blank. A leading space or
    // "<?xml-stylesheet" gives "".
    if (text.size() < 6 || !text.starts_with("<?xml") || !IsXmlBlank(text[5]))
        return {};
    const size_t end = text.substr(0, kDeclarationSearchLength).find("?>");
    if (end == std::string_view::npos)
        return {};
    // The declaration part starts at the blank after "<?xml", so any match of "encoding" lies at
    // index 1 or later and the byte before it exists.
    const std::string_view declaration = text.substr(5, end - 5);
    for (size_t at = declaration.find("encoding"); at != std::string_view::npos;
         at = declaration.find("encoding", at + 1)) {
        // The name must stand after a blank, so a longer word that ends in "encoding" is skipped.
        if (!IsXmlBlank(declaration[at - 1]))
            continue;
        size_t p = at + 8;
        while (p < declaration.size() && IsXmlBlank(declaration[p]))
            ++p;
        if (p >= declaration.size() || declaration[p] != '=')
            continue;
        ++p;
        while (p < declaration.size() && IsXmlBlank(declaration[p]))
            ++p;
        // Once "encoding =" is found, a missing quote ends the search with "" instead of looking
        // for another match.
        if (p >= declaration.size() || (declaration[p] != '"' && declaration[p] != '\''))
            return {};
        const size_t close = declaration.find(declaration[p], p + 1);
        if (close == std::string_view::npos)
            return {};
        const std::string_view name = declaration.substr(p + 1, close - p - 1);
        // For example, encoding='ISO-8859-1' gives "ISO-8859-1". An empty name, or one with a
        // space or colon, gives "".
        if (name.empty() || !std::all_of(name.begin(), name.end(), IsEncodingNameChar))
            return {};
        return CString(name);
    }
    return {};
}

class CIconv {
public:
    // iconv_open reports failure as (iconv_t)-1, which IsOpen tests.
    CIconv(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~CIconv() {
        if (IsOpen())
            iconv_close(m_handle);
    }
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;

    bool IsOpen() const { return m_handle != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return m_handle; }

private:
    iconv_t m_handle;
};

// The converter from charset to UTF-8 in its initial state, null where there is none. Each thread keeps the
// one it opened last: an album reads thousands of descriptions in one charset, and opening a converter
// costs more than converting one.
CIconv* ConverterToUtf8(const CString& charset) {
    // A converter that failed to open is kept as well. Later requests for the same unknown charset
    // return null without trying again, until another charset is asked for.
    thread_local CString openedFor;
    thread_local std::unique_ptr<CIconv> converter;
    if (!converter || openedFor != charset) {
        converter = std::make_unique<CIconv>("UTF-8", charset);
        openedFor = charset;
    }
    if (!converter->IsOpen())
        return nullptr;
    // Resets the shift state that an earlier conversion may have left behind.
    iconv(converter->Handle(), nullptr, nullptr, nullptr, nullptr);
    return converter.get();
}

// Converts to UTF-8; each byte the charset cannot read becomes the Windows-1252 character of that byte.
std::string ConvertWithFallback(CIconv& converter, std::string_view bytes) {
    std::string out;
    // Room for single-byte charsets whose bytes grow into two-byte UTF-8.
    out.reserve(bytes.size() + bytes.size() / 2);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char chunk[4096];
    while (inLeft > 0) {
        char* o = chunk;
        size_t outLeft = sizeof chunk;
        const size_t result = iconv(converter.Handle(), &in, &inLeft, &o, &outLeft);
        // errno is saved before append, which may change it.
        const int error = errno;
        out.append(chunk, static_cast<size_t>(o - chunk));
        // Success means all input was converted, so the loop ends.
        if (result != static_cast<size_t>(-1))
            break;
        // The chunk is full. The next pass goes on with the input that remains.
        if (error == E2BIG)
            continue;
        // EILSEQ, or EINVAL for a sequence cut short at the end.
        out += Windows1252ToUtf8(std::string_view(in, 1));
        ++in;
        --inLeft;
        // Clears any partial state the failed sequence left behind.
        iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

} // namespace

XmlDecodedText DecodeXmlBytes(std::string_view bytes) {
    // UTF-16 and UTF-32 byte-order marks, and a first character "<" encoded in more than one byte.
    if (bytes.starts_with("\xFE\xFF") || bytes.starts_with("\xFF\xFE") ||
        bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)) ||
        (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0')))
        return {};

    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
        // The mark decides the charset, whatever the declaration says.
        return {.decoded = true, .text = Utf8WithWindows1252Fallback(bytes), .charset = "UTF-8"};
    }
    const CString declared = DeclaredEncoding(bytes);
    // Without a declaration the text is taken as UTF-8. A declared UTF-8 name is kept in its own
    // spelling.
    if (declared.IsEmpty() || IsUtf8Name(declared)) {
        return {.decoded = true,
                .text = Utf8WithWindows1252Fallback(bytes),
                .charset = declared.IsEmpty() ? CString("UTF-8") : declared};
    }
    // A wide charset declared on ASCII-compatible bytes is not converted here.
    if (IsWideCharsetName(declared))
        return {};
    CIconv* converter = ConverterToUtf8(declared);
    if (!converter)
        return {};
    return {.decoded = true, .text = ConvertWithFallback(*converter, bytes), .charset = declared};
}

// Control bytes below 0x20 other than tab, LF and CR are dropped. For example, "a\x01b" becomes
// "ab".
std::string ToXmlText(std::string_view text) {
    const std::string utf8 = StoredTextToUtf8(text);
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(utf8[i]);
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r')
            continue;
        // U+FFFE and U+FFFF are not characters of XML either.
        if (byte == 0xEF && utf8.compare(i + 1, 2, "\xBF\xBE") == 0) {
            // Together with the loop's ++i, this skips all three bytes of the character.
            i += 2;
            continue;
        }
        if (byte == 0xEF && utf8.compare(i + 1, 2, "\xBF\xBF") == 0) {
            i += 2;
            continue;
        }
        out += utf8[i];
    }
    return out;
}

bool IsWritableCharset(const CString& charset) {
    if (charset.IsEmpty())
        return false;
    // The direction is UTF-8 to the charset, as in writing.
    const CIconv converter(charset, "UTF-8");
    return converter.IsOpen();
}

bool EncodeXmlText(std::string_view utf8, const CString& charset, std::string& out) {
    out.clear();
    if (IsUtf8Name(charset)) {
        // UTF-8 is copied without conversion.
        out = utf8;
        return true;
    }
    CIconv converter(charset, "UTF-8");
    if (!converter.IsOpen())
        return false;
    out.reserve(utf8.size());
    char* in = const_cast<char*>(utf8.data());
    const char* end = utf8.data() + utf8.size();
    char chunk[4096];
    while (in < end) {
        size_t inLeft = static_cast<size_t>(end - in);
        char* o = chunk;
        size_t outLeft = sizeof chunk;
        const size_t result = iconv(converter.Handle(), &in, &inLeft, &o, &outLeft);
        const int error = errno;
        out.append(chunk, static_cast<size_t>(o - chunk));
        // On success in has reached end, so the loop ends. E2BIG only means the chunk is full.
        if (result != static_cast<size_t>(-1) || error == E2BIG)
            continue;
        // EINVAL, a sequence cut short at the end, fails the whole encoding.
        if (error != EILSEQ)
            return false;
        // A character the charset lacks: a character reference, which the reader turns back into it.
        const auto* p = reinterpret_cast<const std::uint8_t*>(in);
        // The lead byte gives the sequence length. For example, "é" is C3 A9: length 2, cp = (0xC3
        // & 0x1F) << 6 | (0xA9 & 0x3F) = 0xE9, written as "&#233;".
        const int length = p[0] < 0xE0 ? 2 : p[0] < 0xF0 ? 3 : 4;
        // A lead byte below 0xC2, or a sequence running past end, is not a character that can be
        // referenced.
        if (p[0] < 0xC2 || end - in < length)
            return false;
        char32_t cp = p[0] & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (int i = 1; i < length; ++i)
            cp = (cp << 6) | (p[i] & 0x3F);
        out += "&#" + std::to_string(static_cast<unsigned long>(cp)) + ";";
        in += length;
        // Clears the state left by the failed character before going on.
        iconv(converter.Handle(), nullptr, nullptr, nullptr, nullptr);
    }
    char* o = chunk;
    size_t outLeft = sizeof chunk;
    // A call with no input writes any sequence the charset needs to return to its initial state.
    iconv(converter.Handle(), nullptr, nullptr, &o, &outLeft);
    out.append(chunk, static_cast<size_t>(o - chunk));
    return true;
}

bool CanEncode(std::string_view utf8, const CString& charset) {
    // ASCII-only text, UTF-8, and wide charsets give true without opening a converter.
    if (std::all_of(utf8.begin(), utf8.end(), [](char ch) { return static_cast<std::uint8_t>(ch) < 0x80; }) ||
        IsUtf8Name(charset) || IsWideCharsetName(charset))
        return true;
    CIconv converter(charset, "UTF-8");
    if (!converter.IsOpen())
        return false;
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    // Output is thrown away. Only whether every character converts counts, and any error other
    // than E2BIG gives false.
    char chunk[256];
    while (inLeft > 0) {
        char* o = chunk;
        size_t outLeft = sizeof chunk;
        if (iconv(converter.Handle(), &in, &inLeft, &o, &outLeft) == static_cast<size_t>(-1) &&
            errno != E2BIG)
            return false;
    }
    return true;
}
