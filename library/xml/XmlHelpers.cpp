/*
 * Wraps creating, loading, saving and walking CXmlDocument objects in helpers that take and return
 * raw pointers. Loading reads a file or locks a global block and hands the bytes to
 * CXmlDocument::Load. When that fails, the message is built from the document's last
 * XmlParseError. Saving first asks the document for its whole text, then writes it to a file
 * atomically or copies it into a new global block. Inside, CXmlPtr holds each reference until
 * Detach passes it to the caller, so an early return releases the object.
 */
#include "library/xml/XmlHelpers.h"

#include "platform/base/AppServices.h"
#include "platform/base/AtomicFileWriter.h"
#include "platform/base/File.h"
#include "platform/base/FileApi.h"
#include "platform/base/FileException.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Path.h"
#include "platform/xml/XmlPtr.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace {

void ShowMessage(const CString& text) {
    AppServices().MessageBoxText(text, MB_OK, 0);
}

// The details of the document's last failure, after prefix (the path of a file, or nothing).
void ShowParseMessage(const CXmlDocument* document, const CString& prefix) {
    // The prefix goes first, so an empty prefix leaves the text starting with a space.
    const XmlParseError& error = document->GetError();
    CString text;
    text.Format("%s Error on line %d. Found %s while expecting %s\r\n", prefix, error.line, error.found,
                error.expected);
    ShowMessage(text);
}

// The names the memory loader gives the results it knows, before its detailed message.
const char* ResultName(HRESULT result) {
    // The cast to DWORD lets the unsigned constants match HRESULTs, which are negative as signed
    // values. An unknown result gives null, and the caller then shows only its detailed message.
    switch (static_cast<DWORD>(result)) {
    case 0x8007000E:
        return "E_OUTOFMEMORY";
    case 0x80004005:
        return "E_FAIL";
    case 0x8000FFFF:
        return "E_UNEXPECTED";
    case 0xC00CE558:
        return "0xc00ce558";
    case 0xC00CE500:
        return "0xc00ce500";
    default:
        return nullptr;
    }
}

// Allocation failure is kept apart from other read failures because LoadFile reports only the
// former and drops the latter silently.
enum class ReadResult { Read, Unreadable, NoMemory };

// The whole file, or as much of a larger one as makes the document object refuse it.
ReadResult ReadWholeFile(const CString& path, std::string& bytes) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return ReadResult::Unreadable;
    try {
        // The read is capped one byte past the document limit, so a file of any larger size yields
        // kMaxDocumentBytes + 1 bytes, which Load refuses, without reading it all.
        const ULONGLONG length = std::min<ULONGLONG>(file.GetLength(), CXmlDocument::kMaxDocumentBytes + 1);
        bytes.resize(static_cast<size_t>(length));
        size_t done = 0;
        while (done < bytes.size()) {
            const UINT read = file.Read(bytes.data() + done, static_cast<UINT>(bytes.size() - done));
            // A file shorter than its reported length ends the loop early, and the resize below
            // keeps only the bytes actually read.
            if (read == 0)
                break;
            done += read;
        }
        bytes.resize(done);
    } catch (const std::bad_alloc&) {
        return ReadResult::NoMemory;
    } catch (CException* e) {
        e->Delete();
        return ReadResult::Unreadable;
    }
    return ReadResult::Read;
}

// The text comes by value, so Trim does not touch the caller's string. For example, " TRUE " gives
// true, "0.0" gives false and "2" gives true, while "1x" fails because strtod stops before the x.
bool ParseBool(CString text, bool& value) {
    text.Trim();
    if (text.CompareNoCase("true") == 0 || text.CompareNoCase("false") == 0) {
        value = text.CompareNoCase("true") == 0;
        return true;
    }
    char* end = nullptr;
    // errno is cleared first so that a stale ERANGE from an earlier call is not taken as this
    // conversion's overflow.
    errno = 0;
    const double number = std::strtod(text, &end);
    if (text.IsEmpty() || end != text.GetString() + text.GetLength() || errno == ERANGE)
        return false;
    value = number != 0;
    return true;
}

} // namespace

bool XmlCheckAvailable() {
    // The probe document is released when the CXmlPtr leaves scope; only whether it could be
    // created matters.
    CXmlPtr<CXmlDocument> document(CXmlDocument::Create());
    if (!document) {
        ShowMessage("XML Libraries missing !");
        return false;
    }
    return true;
}

bool XmlCreateDocument(CXmlDocument** document) {
    if (document == nullptr)
        return false;
    *document = CXmlDocument::Create();
    // The caller owns the reference left in *document and gives it back with XmlRelease.
    return *document != nullptr;
}

bool XmlCreateDocumentWithRoot(CXmlDocument* document, const CString& rootTag) {
    if (document == nullptr)
        return false;
    CString text;
    // For example, "album" becomes "<album/>", which loads as a document whose root is an empty
    // album element.
    text.Format("<%s/>", rootTag);
    document->Load(text.GetString(), static_cast<size_t>(text.GetLength()));
    return true;
}

namespace {

// The parsed file, or null; with report, the failures of the document object are shown.
CXmlDocument* LoadFile(const CString& path, bool report) {
    // A missing file ends here with null and no message, before any document object is created.
    const CString onDisk = BackslashesToSlashes(path);
    CFileStatus status;
    if (!CFile::GetStatus(onDisk, status))
        return nullptr;
    CXmlPtr<CXmlDocument> document(CXmlDocument::Create());
    if (!document) {
        if (report)
            ShowMessage("CoCreateInstance Failed!");
        return nullptr;
    }
    std::string bytes;
    switch (ReadWholeFile(onDisk, bytes)) {
    case ReadResult::Read:
        break;
    case ReadResult::Unreadable:
        return nullptr;
    case ReadResult::NoMemory:
        if (report)
            ShowMessage("Couldn't open stream on URL!");
        return nullptr;
    }
    // Only S_OK counts as success. The message names the path as the caller gave it, not the
    // converted one.
    if (document->Load(bytes.data(), bytes.size()) != S_OK) {
        if (report)
            ShowParseMessage(document.Get(), path);
        return nullptr;
    }
    // Detach hands the single reference to the caller; on every earlier return the CXmlPtr
    // released it.
    return document.Detach();
}

} // namespace

CXmlDocument* XmlLoadFromFile(const CString& path) {
    return LoadFile(path, true);
}

CXmlDocument* XmlParseFile(const CString& path) {
    return LoadFile(path, false);
}

CXmlDocument* XmlLoadFromMemory(HGLOBAL block, DWORD size) {
    CXmlPtr<CXmlDocument> document(CXmlDocument::Create());
    if (!document) {
        ShowMessage("CoCreateInstance Failed!");
        return nullptr;
    }
    const CGlobalLock lock(block);
    // The lock keeps the block pinned for the whole parse. A size larger than the block is
    // refused, so that Load never reads past it.
    if (lock.Bytes() == nullptr || size > lock.Size()) {
        ShowMessage("Couldn't open stream on URL!");
        return nullptr;
    }
    const HRESULT result = document->Load(lock.Bytes(), size);
    if (result == S_OK)
        return document.Detach();
    // A known result is shown in a box of its own first, followed by the box with line, texts,
    // position and handle.
    if (const char* name = ResultName(result))
        ShowMessage(name);
    const XmlParseError& error = document->GetError();
    CString text;
    text.Format(
        "hResult = %x  Error on line %d. Found %s while expecting %s buf = %s ich = %d handle = %x \r\n",
        result, error.line, error.found, error.expected, error.sourceLine, error.position,
        reinterpret_cast<UINT_PTR>(block));
    ShowMessage(text);
    return nullptr;
}

bool XmlSaveToFile(CXmlDocument* document, const CString& path) {
    if (document == nullptr)
        return false;
    std::string bytes;
    // Serializing into memory first means a document that cannot be saved leaves the file on disk
    // untouched.
    if (document->Save(bytes) != S_OK) {
        ShowParseMessage(document, "");
        return false;
    }
    const CString onDisk = BackslashesToSlashes(path);
    // The file's attributes, such as read-only, are reset to normal before the atomic write
    // replaces it.
    if (GetFileAttributes(onDisk) != INVALID_FILE_ATTRIBUTES)
        SetFileAttributes(onDisk, FILE_ATTRIBUTE_NORMAL);
    return WriteFileAtomically(onDisk, bytes.data(), bytes.size());
}

HGLOBAL XmlSaveToMemory(CXmlDocument* document, DWORD& size) {
    if (document == nullptr)
        return nullptr;
    std::string bytes;
    if (document->Save(bytes) != S_OK) {
        ShowParseMessage(document, "");
        return nullptr;
    }
    // UniqueGlobal frees the block on either early return; release at the end passes ownership to
    // the caller.
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    const CGlobalLock lock(block.get());
    if (lock.Bytes() == nullptr) {
        ShowParseMessage(document, "");
        return nullptr;
    }
    std::memcpy(lock.Bytes(), bytes.data(), bytes.size());
    // size is written only on success, so a null return leaves the caller's value as it was.
    size = static_cast<DWORD>(bytes.size());
    return block.release();
}

// From here to XmlSetAttribute, each wrapper checks only its first argument for null and passes
// the call through otherwise.
CXmlElement* XmlGetRoot(CXmlDocument* document) {
    return document != nullptr ? document->GetRoot() : nullptr;
}

CXmlElement* XmlCreateElement(CXmlDocument* document, long type, const CString& tagName) {
    return document != nullptr ? document->CreateElement(type, tagName) : nullptr;
}

CXmlElementCollection* XmlGetChildren(CXmlElement* element) {
    return element != nullptr ? element->GetChildren() : nullptr;
}

long XmlGetLength(CXmlElementCollection* collection) {
    return collection != nullptr ? collection->GetLength() : 0;
}

CXmlElement* XmlGetItemByName(CXmlElementCollection* collection, const CString& tagName) {
    return collection != nullptr ? collection->ItemByName(tagName) : nullptr;
}

CXmlElement* XmlGetItemByIndex(CXmlElementCollection* collection, long index) {
    return collection != nullptr ? collection->ItemByIndex(index) : nullptr;
}

CXmlElement* XmlGetNextSibling(CXmlElement* element) {
    return element != nullptr ? element->GetNextSibling() : nullptr;
}

bool XmlAddChild(CXmlElement* parent, CXmlElement* child, long index) {
    return parent != nullptr && parent->AddChild(child, index);
}

bool XmlRemoveChild(CXmlElement* parent, CXmlElement* child) {
    return parent != nullptr && parent->RemoveChild(child);
}

bool XmlGetAttribute(CXmlElement* element, const CString& name, CString& value) {
    return element != nullptr && element->GetAttribute(name, value);
}

bool XmlGetAttributeBool(CXmlElement* element, const CString& name, bool& value) {
    CString text;
    // ParseBool writes value only on success, so a missing or unparseable attribute leaves the
    // caller's value unchanged.
    return XmlGetAttribute(element, name, text) && ParseBool(text, value);
}

bool XmlSetAttribute(CXmlElement* element, const CString& name, const CString& value) {
    return element != nullptr && element->SetAttribute(name, value);
}

bool XmlSetAttributeBool(CXmlElement* element, const CString& name, bool value) {
    return XmlSetAttribute(element, name, value ? "true" : "false");
}

CXmlElement* XmlFindChildByAttribute(CXmlElementCollection* collection, const CString& name,
                                     const CString& value) {
    // Each reassignment releases the previous item. Walking by sibling from index 0 visits every
    // element child in order.
    for (CXmlPtr<CXmlElement> item(XmlGetItemByIndex(collection, 0)); item;
         item = CXmlPtr<CXmlElement>(item->GetNextSibling())) {
        CString itemValue;
        // The attribute value is compared case-sensitively with CString ==.
        if (item->GetAttribute(name, itemValue) && itemValue == value)
            return item.Detach();
    }
    return nullptr;
}
