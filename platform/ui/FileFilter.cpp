/*
 * Turns the caller's '|'-separated filter text into a NUL-separated list, reads that list back
 * into types with their patterns, and uses a type's first wildcard-free "*.ext" pattern both to
 * find the type a file name names and to complete a name typed without an extension.
 * FilterListFromText produces the form ReadFilterList reads, and TypeNamingFile and
 * WithDefaultExtension take its result. None of the functions keep state.
 */
#include "platform/ui/FileFilter.h"

#include <cctype>
#include <cstring>

namespace {

// The extension a pattern names outright ("*.jpg" -> "jpg"); empty for "*.*", "*.jp?" or "Bild*".
CString ConcreteExtension(const CString& pattern) {
    if (pattern.Left(2) != "*.")
        return {};
    const CString extension = pattern.Mid(2);
    // A further dot is refused as well, so "*.tar.gz" names no single extension.
    if (extension.IsEmpty() || extension.FindOneOf("*?[.") >= 0)
        return {};
    return extension;
}

} // namespace

const FileTypeFilter* TypeNamingFile(const std::vector<FileTypeFilter>& types, const CString& fileName) {
    // Only the text after the last dot is compared: "a.tar.gz" matches by "gz", and a name without
    // a dot matches no type.
    const int dot = fileName.ReverseFind('.');
    if (dot < 0)
        return nullptr;
    const CString extension = fileName.Mid(dot + 1);
    for (const FileTypeFilter& type : types) {
        for (const CString& pattern : type.patterns) {
            const CString named = ConcreteExtension(pattern);
            if (!named.IsEmpty() && named.CompareNoCase(extension) == 0)
                return &type;
        }
    }
    return nullptr;
}

std::vector<char> FilterListFromText(LPCTSTR text) {
    std::vector<char> list;
    // A null text gives a list of just the two NULs, which ReadFilterList reads as no types.
    for (const char* at = text ? text : ""; *at; ++at)
        list.push_back(*at == '|' ? '\0' : *at);
    list.push_back('\0');
    list.push_back('\0');
    return list;
}

std::vector<FileTypeFilter> ReadFilterList(LPCTSTR list) {
    std::vector<FileTypeFilter> types;
    if (!list)
        return types;
    for (const char* at = list; *at;) {
        // The patterns start past the text's NUL; finding the closing NUL there means a text
        // without patterns, which ends the walk.
        const char* patterns = at + std::strlen(at) + 1;
        if (!*patterns)
            break;
        FileTypeFilter type{.text = at, .patterns = {}};
        const CString joined(patterns);
        // The <= lets the piece after the last ';' (or the whole string without one) be read;
        // pieces left empty once trimmed, as from "*.jpg;;", are dropped.
        for (int start = 0; start <= joined.GetLength();) {
            int end = joined.Find(';', start);
            if (end < 0)
                end = joined.GetLength();
            CString pattern = joined.Mid(start, end - start);
            if (!pattern.Trim().IsEmpty())
                type.patterns.push_back(pattern);
            start = end + 1;
        }
        types.push_back(type);
        at = patterns + std::strlen(patterns) + 1;
    }
    return types;
}

CString WithDefaultExtension(const CString& path, const FileTypeFilter* type, LPCTSTR defaultExtension) {
    if (!defaultExtension)
        return path;
    // ReverseFind gives -1 without a '/', so the whole path is the name; a dot anywhere in the
    // name, even a leading one, counts as an extension already present.
    const CString name = path.Mid(path.ReverseFind('/') + 1);
    if (name.IsEmpty() || name.Find('.') >= 0)
        return path;
    CString extension =
        type && !type->patterns.empty() ? ConcreteExtension(type->patterns.front()) : CString();
    if (extension.IsEmpty())
        extension = CString(defaultExtension).TrimLeft('.');
    // "Reise" with type "*.qzp" becomes "Reise.qzp"; with type "*.*" and default ".jpg" it becomes
    // "Reise.jpg"; a default of only dots leaves it unchanged.
    return extension.IsEmpty() ? path : path + '.' + extension;
}

CString CaseInsensitivePattern(const CString& pattern) {
    CString result;
    for (int i = 0; i < pattern.GetLength(); ++i) {
        const auto ch = static_cast<unsigned char>(pattern[i]);
        if (!std::isalpha(ch)) {
            result += pattern[i];
            continue;
        }
        result += '[';
        result += static_cast<char>(std::tolower(ch));
        result += static_cast<char>(std::toupper(ch));
        result += ']';
    }
    return result;
}
