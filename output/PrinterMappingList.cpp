/*
 * Keeps a list of mappings, each pairing a paper index with a driver name and a template name, and
 * a separate list of synonym groups read from a text file; the object owns both and deletes
 * everything left in them when it is destroyed. Save rewrites the "Page Mapping" section with one
 * subsection per driver, whose value names are escaped template names and whose values are decimal
 * paper indices. Load reads that layout back through AddMapping and appends to whatever the list
 * already holds. Lookups ignore case.
 */
#include "output/PrinterMappingList.h"

#include "platform/base/Profile.h"
#include "platform/base/StdioFile.h"

#include <memory>
#include <optional>

namespace {

constexpr char kPageMappingSection[] = "Page Mapping";

// The driver name is escaped like a key part, so a name holding a separator stays one subsection.
CString DriverSection(const CString& driverName) {
    return CString(kPageMappingSection) + "\\" + EscapeProfileKeyPart(driverName);
}

// A stored paper index: a decimal number that fits 32 bits, nothing else.
std::optional<DWORD> ParsePaperIndex(const CString& text) {
    // At most 10 digits, and the value must be at most 0xFFFFFFFF: "4294967295" passes,
    // "4294967296" is refused. An empty text, a sign or a space also gives nothing.
    if (text.IsEmpty() || text.GetLength() > 10)
        return std::nullopt;
    unsigned long long value = 0;
    for (char ch : text.view()) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(ch - '0');
    }
    if (value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<DWORD>(value);
}

} // namespace

CPrinterMappingList::CPrinterMappingList() : CList(10), m_synonyms(10) {}

CPrinterMappingList::~CPrinterMappingList() {
    RemoveAll();
    while (!m_synonyms.IsEmpty())
        delete m_synonyms.RemoveHead();
}

_tPRINTER_MAPPING* CPrinterMappingList::FindMapping(LPCTSTR driverName, CString templateName) {
    for (POSITION pos = GetHeadPosition(); pos;) {
        // When two mappings match, the first one added is returned.
        _tPRINTER_MAPPING* mapping = GetNext(pos);
        if (mapping->driverName.CompareNoCase(driverName) == 0 &&
            mapping->templateName.CompareNoCase(templateName) == 0)
            return mapping;
    }
    return nullptr;
}

CStringList* CPrinterMappingList::FindSynonyms(CString name) {
    // Both the query and each stored synonym are trimmed, so " A4 " matches "a4". The group that
    // holds the first match is returned, and the list keeps ownership of it.
    name.Trim();
    for (POSITION pos = m_synonyms.GetHeadPosition(); pos;) {
        CStringList* group = m_synonyms.GetNext(pos);
        for (POSITION inner = group->GetHeadPosition(); inner;) {
            CString synonym = group->GetNext(inner);
            if (synonym.Trim().CompareNoCase(name) == 0)
                return group;
        }
    }
    return nullptr;
}

void CPrinterMappingList::RemoveMapping(_tPRINTER_MAPPING* mapping) {
    // A mapping that is not in this list is neither removed nor deleted.
    if (POSITION pos = Find(mapping)) {
        RemoveAt(pos);
        delete mapping;
    }
}

_tPRINTER_MAPPING* CPrinterMappingList::AddMapping(DWORD paperIndex, const CString& driverName,
                                                   const CString& templateName) {
    auto* mapping = new _tPRINTER_MAPPING{paperIndex, driverName, templateName};
    // Only the template name is trimmed. A duplicate driver and template pair is appended anyway,
    // and FindMapping then returns the older one.
    mapping->templateName.Trim();
    AddTail(mapping);
    return mapping;
}

void CPrinterMappingList::RemoveAll() {
    while (!IsEmpty())
        delete RemoveHead();
}

BOOL CPrinterMappingList::Save(LPCTSTR, LPCTSTR) {
    // The whole section is cleared first, so mappings removed since the last save disappear from
    // the store as well.
    DeleteProfileKey(kPageMappingSection);
    for (POSITION pos = GetHeadPosition(); pos;) {
        const _tPRINTER_MAPPING* mapping = GetNext(pos);
        CString index;
        index.Format("%u", mapping->paperIndex);
        // Template names are escaped like key parts, so that '/' and '%' come back as they were. A mapping
        // the store refuses (an empty name) is skipped; the others are still written.
        WriteProfileString(DriverSection(mapping->driverName), EscapeProfileKeyPart(mapping->templateName),
                           index);
    }
    return TRUE;
}

BOOL CPrinterMappingList::Load(LPCTSTR, LPCTSTR) {
    const std::vector<CString> drivers = GetProfileSubkeyNames(kPageMappingSection);
    // FALSE only when the section has neither subkeys nor values. Values stored directly in the
    // section are not read as mappings.
    if (drivers.empty() && GetProfileValueNames(kPageMappingSection).empty())
        return FALSE;
    for (const CString& part : drivers) {
        const CString driverName = UnescapeProfileKeyPart(part);
        // The raw subkey name is used to address the section; only the mapping gets the unescaped
        // driver name.
        const CString section = CString(kPageMappingSection) + "\\" + part;
        for (const CString& valueName : GetProfileValueNames(section)) {
            // A value that is not a valid paper index is skipped without stopping the load.
            if (const auto paperIndex = ParsePaperIndex(GetProfileString(section, valueName)))
                AddMapping(*paperIndex, driverName, UnescapeProfileKeyPart(valueName));
        }
    }
    return TRUE;
}

BOOL CPrinterMappingList::LoadSynonyms(const CString& path) {
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeText))
        return FALSE;
    CString line;
    while (file.ReadString(line)) {
        auto group = std::make_unique<CStringList>();
        int start = 0;
        // Only text that is followed by a ';' is taken. "A;B;C" gives the group A, B, and a line
        // with no ';' gives no group.
        for (int end = line.Find(';'); end >= 0; start = end + 1, end = line.Find(';', start)) {
            CString name = line.Mid(start, end - start);
            group->AddTail(name.Trim());
        }
        // Empty groups are dropped. Each kept group is owned by m_synonyms from here on.
        if (!group->IsEmpty())
            m_synonyms.AddTail(group.release());
    }
    return TRUE;
}
