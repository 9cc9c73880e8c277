// The album: its list, its index in memory and the reading operations. The changing operations are in
// DSAlbumChanges.cpp.
#include "library/DSAlbum.h"

#include "image/SharedPictureBlock.h"
#include "library/AlbumArchive.h"
#include "library/DSObjMgr.h"
#include "library/xml/XmlHelpers.h"
#include "library/zip/ZipException.h"
#include "platform/base/AppServices.h"
#include "platform/base/Exception.h"
#include "platform/base/TextEncoding.h"

// Registers the class for creation by its run-time class information.
IMPLEMENT_DYNCREATE(CDSAlbum, CObject)

namespace {

// Resource ids of the three message formats: the first is formatted with the archive path and the
// href, the second also with the reason, the third with the archive path and the reason.
constexpr UINT kIdsAlbumEntryUnreadable = 65509;
constexpr UINT kIdsAlbumEntrySkipped = 7260;
constexpr UINT kIdsAlbumThumbnailsUnreadable = 7261;

// Shows that the entry of href in the album at archivePath could not be read.
void ReportUnreadableEntry(const CString& archivePath, const CString& href) {
    CString text;
    text.Format(AppServices().LoadString(kIdsAlbumEntryUnreadable, 255), archivePath, href);
    AppServices().MessageBoxText(text, MB_OK, 0);
}

// The exception's own text: the zip layer names its cause there (a damaged or encrypted entry).
CString ReasonOf(const CException& error) {
    // The buffer starts empty, so an exception that writes no text gives an empty reason, which
    // the callers take as "no reason known".
    char reason[512] = "";
    error.GetErrorMessage(reason, sizeof reason);
    return reason;
}

// Shows why the entry of href was skipped, in place of 65509 when the exception tells its reason.
void ReportSkippedEntry(const CString& archivePath, const CString& href, const CException& error) {
    const CString reason = ReasonOf(error);
    if (reason.IsEmpty()) {
        ReportUnreadableEntry(archivePath, href);
        return;
    }
    CString text;
    text.Format(AppServices().LoadString(kIdsAlbumEntrySkipped, 255), archivePath, href, reason);
    AppServices().MessageBoxText(text, MB_OK, 0);
}

// A damaged thumbnail leaves its entry without a picture; the entries after it still get theirs. The
// first reason is kept for the one message of the album.
void LoadEntryThumbnail(CDSObj& entry, CZipArchive& archive, CSharedPictureBlock& block,
                        CString& firstFault) {
    try {
        entry.LoadThumbnailInto(archive, block);
    } catch (CException* e) {
        if (firstFault.IsEmpty())
            firstFault = ReasonOf(*e);
        // Exceptions are caught by pointer and belong to the catcher, so each handler here deletes
        // the one it caught.
        e->Delete();
    }
}

// "<name>(0)<suffix>", "<name>(1)<suffix>" ... in the entries' form of names, the first that is not used.
template <typename Used>
CString NumberedName(const CString& name, const char* suffix, Used used) {
    CString numbered;
    // The loop ends only when used() rejects a candidate. For example, name "Photo" with suffix
    // ".xml" tries "Photo(0).xml", then "Photo(1).xml" if that one is taken, and so on.
    for (int counter = 0;; ++counter) {
        numbered.Format("%s(%d)%s", name, counter, suffix);
        // Candidates are converted to the entries' form before the check, so they compare like the
        // stored hrefs and archive names.
        numbered = StoredTextToUtf8(numbered.view());
        if (!used(numbered))
            return numbered;
    }
}

// Opens the album's archive for reading its names; one that cannot be read stays closed and names nothing.
void OpenForNames(CAlbumArchive& archive, const CString& path) {
    try {
        // The exception is swallowed, so the name checks still run against the entries and the
        // index lines.
        archive.OpenForReading(path);
    } catch (CException* e) {
        e->Delete();
    }
}

} // namespace

CDSAlbum::CDSAlbum() = default;

CDSAlbum::CDSAlbum(const CString& path) : m_strPath(path) {}

CDSAlbum::~CDSAlbum() {
    // The entries are cleared before the album itself is dropped from the manager, so the manager
    // forgets each entry first.
    ClearObjects();
    if (CDSObjMgr* manager = GetDSObjMgr())
        manager->ForgetAlbum(this);
}

CString CDSAlbum::GetArchivePath() const {
    CDSObjMgr* manager = GetDSObjMgr();
    // Without a manager the path is empty, so every open of the archive for this album fails.
    return manager != nullptr ? manager->GetAlbumPath(this) : CString();
}

bool CDSAlbum::ReadIndex(CZipArchive& zip, IndexDocument& index) {
    const int entry = zip.FindFile("index.xml");
    if (entry < 0)
        return false;
    DWORD size = 0;
    // The extracted block is freed on every return from this point.
    const UniqueGlobal block(zip.ExtractToMemory(static_cast<WORD>(entry), size));
    if (!block)
        return false;
    index.document = CXmlPtr<CXmlDocument>(XmlLoadFromMemory(block.get(), size));
    if (!index.document)
        return false;
    index.root = CXmlPtr<CXmlElement>(XmlGetRoot(index.document.Get()));
    if (!index.root)
        return false;
    // The properties are taken before the entries are looked at, so the album's fields change even
    // when the caller's load later fails.
    ReadProperties(index.root.Get());
    CXmlPtr<CXmlElementCollection> rootChildren(XmlGetChildren(index.root.Get()));
    CXmlPtr<CXmlElement> objects(XmlGetItemByName(rootChildren.Get(), "OBJECTS"));
    index.entries = CXmlPtr<CXmlElementCollection>(XmlGetChildren(objects.Get()));
    return true;
}

void CDSAlbum::ReadProperties(CXmlElement* root) {
    CXmlPtr<CXmlElementCollection> children(XmlGetChildren(root));
    CXmlPtr<CXmlElement> property(XmlGetItemByName(children.Get(), "PROPERTY"));
    if (!property)
        return;
    // The fields are emptied only when a PROPERTY element exists. An attribute that is missing
    // then leaves its field empty rather than keeping its old value.
    m_strProducer.Empty();
    m_strTitle.Empty();
    m_strDescription.Empty();
    XmlGetAttribute(property.Get(), "producer", m_strProducer);
    XmlGetAttribute(property.Get(), "title", m_strTitle);
    XmlGetAttribute(property.Get(), "description", m_strDescription);
}

std::unique_ptr<CDSObj> CDSAlbum::ReadEntry(CAlbumArchive& archive, const CString& archivePath,
                                            const CString& href) {
    DWORD size = 0;
    UniqueGlobal block;
    try {
        // A damaged or unreadable archive entry throws here; the zip layer's reason then goes into
        // the message.
        block = archive.Extract(href, size);
    } catch (CException* e) {
        ReportSkippedEntry(archivePath, href, *e);
        e->Delete();
        return nullptr;
    }
    std::unique_ptr<CDSObj> entry(NewObject());
    // The base class's NewObject returns null, so a plain CDSAlbum reports every entry as
    // unreadable and loads none.
    if (!entry || !block || !entry->ReadXml(block.get(), size)) {
        ReportUnreadableEntry(archivePath, href);
        return nullptr;
    }
    // The entry keeps the href exactly as the index line gave it, which FindObjectByHref later
    // matches exactly.
    entry->SetHref(href);
    return entry;
}

bool CDSAlbum::Load(AlbumProgressCallback callback, void* context) {
    const CString archivePath = GetArchivePath();
    // The entries join the list only when the whole album was read: a failed load leaves nothing that the
    // next one would list a second time.
    std::vector<std::unique_ptr<CDSObj>> entries;
    IndexDocument index;
    try {
        CAlbumArchive archive;
        if (!archive.OpenForReading(archivePath) || !ReadIndex(archive.Zip(), index))
            return false;
        for (CXmlPtr<CXmlElement> item(XmlGetItemByIndex(index.entries.Get(), 0)); item;
             item = CXmlPtr<CXmlElement>(XmlGetNextSibling(item.Get()))) {
            CString href;
            XmlGetAttribute(item.Get(), "href", href);
            // A skipped entry does not stop the load; the progress callback still runs once for
            // its line.
            if (std::unique_ptr<CDSObj> entry = ReadEntry(archive, archivePath, href))
                entries.push_back(std::move(entry));
            if (callback != nullptr)
                callback(context, "");
        }
    } catch (CException* e) {
        // Leaving the try block destroys the archive and the index, and the vector deletes the
        // entries read so far.
        e->Delete();
        return false;
    }
    // Ownership passes from the vector to the list only here, after every line was handled.
    for (std::unique_ptr<CDSObj>& entry : entries)
        m_objects.AddTail(entry.release());
    // The index is kept in memory for ExchangeObjects, SaveIndex and the name checks.
    m_pIndexDocument = std::move(index.document);
    m_pIndexRoot = std::move(index.root);
    // A new load may show the thumbnail message once again.
    m_bThumbnailFaultShown = false;
    return true;
}

bool CDSAlbum::LoadProperties(int& count) {
    CString refusal;
    return LoadProperties(count, refusal);
}

bool CDSAlbum::LoadProperties(int& count, CString& refusal) {
    // Emptied first, so every failure other than the volume refusal leaves refusal empty.
    refusal.Empty();
    try {
        CAlbumArchive archive;
        if (!archive.OpenForReading(GetArchivePath()))
            return false;
        IndexDocument index;
        if (!ReadIndex(archive.Zip(), index))
            return false;
        // The count is left as the caller set it when the index has no OBJECTS.
        if (index.entries)
            count = static_cast<int>(XmlGetLength(index.entries.Get()));
        return true;
    } catch (CException* e) {
        const auto* zip = dynamic_cast<const CZipException*>(e);
        // Only a CZipException with this cause fills refusal; any other exception just gives
        // false.
        if (zip != nullptr && zip->m_iCause == CZipException::CauseNoVolumeCallback)
            refusal = ReasonOf(*e);
        e->Delete();
        return false;
    }
}

void CDSAlbum::LoadThumbnails(AlbumProgressCallback callback, void* context) {
    CString firstFault;
    try {
        CAlbumArchive archive;
        // Returning here also skips the thumbnail message, so an archive that will not open shows
        // nothing.
        if (!archive.OpenForReading(GetArchivePath()))
            return;
        // The missing thumbnails share one block.
        std::size_t bytes = 0;
        // The shared block is sized from every entry's slice, including entries that already have
        // a thumbnail, before any picture is read.
        for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;)
            bytes += m_objects.GetNext(pos)->GetThumbnailSliceBytes(archive.Zip());
        CSharedPictureBlock block(bytes);
        for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
            CDSObj* entry = m_objects.GetNext(pos);
            // The callback runs for every entry, also for those whose thumbnail was already there.
            if (!entry->HasThumbnail())
                LoadEntryThumbnail(*entry, archive.Zip(), block, firstFault);
            if (callback != nullptr)
                callback(context, entry->GetThumbnailName());
        }
    } catch (CException* e) {
        // A fault outside the per-entry loading, such as one from opening the archive or making
        // the block, is kept only if no entry failed before it.
        if (firstFault.IsEmpty())
            firstFault = ReasonOf(*e);
        e->Delete();
    }
    ReportThumbnailFault(firstFault);
}

void CDSAlbum::ReportThumbnailFault(const CString& reason) {
    // Every look at a loaded album asks again for the thumbnails it lacks: one message per load is enough.
    if (reason.IsEmpty() || m_bThumbnailFaultShown)
        return;
    // The flag is set before the box is shown; Load clears it again.
    m_bThumbnailFaultShown = true;
    CString text;
    text.Format(AppServices().LoadString(kIdsAlbumThumbnailsUnreadable, 255), GetArchivePath(), reason);
    AppServices().MessageBoxText(text, MB_OK, 0);
}

void CDSAlbum::Unload() {
    ClearObjects();
    // The root is released before the document it belongs to; afterwards IsIndexOpen is false.
    m_pIndexRoot.Reset();
    m_pIndexDocument.Reset();
}

bool CDSAlbum::ClearObjects() {
    CDSObjMgr* manager = GetDSObjMgr();
    // Each entry leaves the list before it is deleted, and the manager forgets it first, so no
    // list holds a freed pointer.
    while (!m_objects.IsEmpty()) {
        CDSObj* entry = m_objects.RemoveHead();
        if (manager != nullptr)
            manager->ForgetObject(entry);
        delete entry;
    }
    return true;
}

void CDSAlbum::CreateIndex() {
    // The old index is dropped even when creation fails, which leaves the album with no open
    // index.
    m_pIndexRoot.Reset();
    m_pIndexDocument.Reset();
    CXmlDocument* created = nullptr;
    if (!XmlCreateDocument(&created))
        return;
    CXmlPtr<CXmlDocument> document(created);
    XmlCreateDocumentWithRoot(document.Get(), "ALBUM");
    document->SetCharset("ISO-8859-2");
    CXmlPtr<CXmlElement> root(XmlGetRoot(document.Get()));
    CXmlPtr<CXmlElement> property(XmlCreateElement(document.Get(), kXmlElementType, "PROPERTY"));
    CXmlPtr<CXmlElement> objects(XmlCreateElement(document.Get(), kXmlElementType, "OBJECTS"));
    // A new index spells these two with capitals; every reader matches names ignoring case.
    XmlSetAttribute(property.Get(), "Producer", m_strProducer);
    XmlSetAttribute(property.Get(), "Title", m_strTitle);
    XmlSetAttribute(property.Get(), "description", m_strDescription);
    XmlAddChild(root.Get(), property.Get(), 0);
    XmlAddChild(root.Get(), objects.Get(), 0);
    m_pIndexDocument = std::move(document);
    m_pIndexRoot = std::move(root);
}

void CDSAlbum::ExchangeProperty(BOOL load) {
    CXmlPtr<CXmlElementCollection> children(XmlGetChildren(m_pIndexRoot.Get()));
    CXmlPtr<CXmlElement> property(XmlGetItemByName(children.Get(), "PROPERTY"));
    if (!property)
        return;
    if (load) {
        // Loading goes through ReadProperties, which finds PROPERTY again and empties the three
        // fields before reading them.
        ReadProperties(m_pIndexRoot.Get());
        return;
    }
    // Storing writes the lowercase attribute names that ReadProperties reads.
    XmlSetAttribute(property.Get(), "producer", m_strProducer);
    XmlSetAttribute(property.Get(), "title", m_strTitle);
    XmlSetAttribute(property.Get(), "description", m_strDescription);
}

CDSObj* CDSAlbum::FindObjectByHref(const CString& href) const {
    // The href is converted to the entries' form and then compared exactly, with letter case
    // counting, unlike IsHrefUsed.
    const CString name = StoredTextToUtf8(href.view());
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        CDSObj* entry = m_objects.GetNext(pos);
        if (entry->GetHref() == name)
            return entry;
    }
    return nullptr;
}

std::map<const CDSObj*, std::vector<CXmlPtr<CXmlElement>>>
CDSAlbum::UnreadLinesByPredecessor(CXmlElement* objects) const {
    std::map<const CDSObj*, std::vector<CXmlPtr<CXmlElement>>> unread;
    CXmlPtr<CXmlElementCollection> items(XmlGetChildren(objects));
    const CDSObj* previous = nullptr;
    CXmlPtr<CXmlElement> item(XmlGetItemByIndex(items.Get(), 0));
    while (item) {
        // The next sibling is fetched before the item is moved into the map, so the walk can go
        // on.
        CXmlPtr<CXmlElement> next(XmlGetNextSibling(item.Get()));
        CString href;
        XmlGetAttribute(item.Get(), "href", href);
        // Worked example: for the lines A, X, B, Y, Z, where only A and B are in the list, the
        // result is {A: [X], B: [Y, Z]}. A line U that comes before A would go under null.
        if (const CDSObj* entry = FindObjectByHref(href))
            previous = entry;
        else
            unread[previous].push_back(std::move(item));
        item = std::move(next);
    }
    return unread;
}

void CDSAlbum::ExchangeObjects(BOOL load) {
    // Nothing is done when loading or when no index is open.
    if (load || !m_pIndexRoot)
        return;
    CXmlPtr<CXmlElement> old(GetObjectsElement());
    // The lines of entries that could not be read stay in the index, each behind the entry that preceded
    // it (at the head when none did): the album must not lose them because one load could not read them.
    auto unread = UnreadLinesByPredecessor(old.Get());
    // The old OBJECTS element is removed only after its unread lines were taken. Each of those
    // lines is held by a CXmlPtr, so it survives the removal and can be moved to the new element.
    if (old)
        XmlRemoveChild(m_pIndexRoot.Get(), old.Get());
    CXmlPtr<CXmlElement> objects(XmlCreateElement(m_pIndexDocument.Get(), kXmlElementType, "OBJECTS"));
    XmlAddChild(m_pIndexRoot.Get(), objects.Get(), 0);
    const auto addUnreadAfter = [&](const CDSObj* entry) {
        // operator[] gives an empty vector for an entry with no unread lines after it.
        for (const CXmlPtr<CXmlElement>& line : unread[entry])
            XmlAddChild(objects.Get(), line.Get(), -1);
    };
    addUnreadAfter(nullptr);
    // Continuing the example, if the list is now B, A, the new OBJECTS reads B, Y, Z, A, X: each
    // unread line follows the entry it followed before.
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        const CDSObj* entry = m_objects.GetNext(pos);
        CXmlPtr<CXmlElement> item(XmlCreateElement(m_pIndexDocument.Get(), kXmlElementType, "OBJECT"));
        XmlSetAttribute(item.Get(), "href", entry->GetHref());
        XmlAddChild(objects.Get(), item.Get(), -1);
        addUnreadAfter(entry);
    }
}

CXmlElement* CDSAlbum::GetObjectsElement() const {
    CXmlPtr<CXmlElementCollection> children(XmlGetChildren(m_pIndexRoot.Get()));
    // The caller takes the returned reference, as the CXmlPtr wrappers at the call sites do.
    return XmlGetItemByName(children.Get(), "OBJECTS");
}

void CDSAlbum::Sort(const int& key, const bool& ascending) {
    ExchangeSort(ascending, [key](const CDSObj* a, const CDSObj* b) {
        // Any key other than 1 compares all entries as equal, so nothing moves, but the index is
        // still rewritten.
        return key == 1 ? a->GetTitle().CollateNoCase(b->GetTitle()) : 0;
    });
}

CDSObj* CDSAlbum::NewObject() {
    return nullptr;
}

void CDSAlbum::SwapSlots(POSITION a, POSITION b) {
    // Only the pointers change places; both positions stay valid, which keeps ExchangeSort's
    // iterators usable.
    CDSObj* first = m_objects.GetAt(a);
    m_objects.SetAt(a, m_objects.GetAt(b));
    m_objects.SetAt(b, first);
}

CDSObj* CDSAlbum::GetObjectAt(int index) const {
    // FindIndex gives null for any index outside the list, negative ones included.
    const POSITION pos = m_objects.FindIndex(index);
    return pos != nullptr ? m_objects.GetAt(pos) : nullptr;
}

CDSObj* CDSAlbum::GetFirstObject(POSITION& pos) const {
    pos = m_objects.GetHeadPosition();
    // GetNext returns the head and moves pos on to the second entry, or to null for a list of one.
    return pos != nullptr ? m_objects.GetNext(pos) : nullptr;
}

CDSObj* CDSAlbum::GetNextObject(POSITION& pos) const {
    return pos != nullptr ? m_objects.GetNext(pos) : nullptr;
}

CDSObj* CDSAlbum::GetHeadObject() const {
    return m_objects.IsEmpty() ? nullptr : m_objects.GetHead();
}

CDSObj* CDSAlbum::GetTailObject() const {
    return m_objects.IsEmpty() ? nullptr : m_objects.GetTail();
}

POSITION CDSAlbum::FindObject(CDSObj* entry) const {
    return m_objects.Find(entry);
}

int CDSAlbum::GetObjectIndex(CDSObj* entry) const {
    int index = 0;
    // A linear walk; -1 when the entry is not in the list.
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr; ++index) {
        if (m_objects.GetNext(pos) == entry)
            return index;
    }
    return -1;
}

CDSObj* CDSAlbum::GetObjectAfter(CDSObj* entry) const {
    POSITION pos = FindObject(entry);
    if (pos == nullptr)
        return nullptr;
    // GetNext steps past the entry itself; pos is then its successor, or null at the tail.
    m_objects.GetNext(pos);
    return pos != nullptr ? m_objects.GetAt(pos) : nullptr;
}

CDSObj* CDSAlbum::GetObjectBefore(CDSObj* entry) const {
    POSITION pos = FindObject(entry);
    if (pos == nullptr)
        return nullptr;
    // GetPrev steps back past the entry; pos is then its predecessor, or null at the head.
    m_objects.GetPrev(pos);
    return pos != nullptr ? m_objects.GetAt(pos) : nullptr;
}

int CDSAlbum::CompareObjectOrder(CDSObj* a, CDSObj* b) const {
    const POSITION posA = FindObject(a);
    if (posA == nullptr)
        return FindObject(b) != nullptr ? 1 : 0;
    // The search for b starts after a's position. For the list A, B, C: (A, C) gives -1, (C, A)
    // gives 1, and (A, A) gives 1.
    return m_objects.Find(b, posA) != nullptr ? -1 : 1;
}

bool CDSAlbum::HasRelativeObjects() {
    // If that load fails, the list stays as it was, and an empty list answers false.
    if (!IsIndexOpen()) {
        if (CDSObjMgr* manager = GetDSObjMgr())
            manager->LoadAlbum(this);
    }
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        if (m_objects.GetNext(pos)->IsRelative())
            return true;
    }
    return false;
}

bool CDSAlbum::IsDeletable() const {
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        if (m_objects.GetNext(pos)->IsInUse())
            return false;
    }
    return true;
}

CDSObj* CDSAlbum::FindObjectByName(const CString& /*name*/) const {
    // Gives null for every name.
    return nullptr;
}

bool CDSAlbum::IsHrefUsed(const CString& href, const CZipArchive& archive) const {
    const CString name = StoredTextToUtf8(href.view());
    // A closed archive holds no names, so only the list and the index lines are checked then.
    if (archive.FindFile(name) >= 0)
        return true;
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        if (m_objects.GetNext(pos)->GetHref().CompareNoCase(name) == 0)
            return true;
    }
    // The line of an entry that could not be read keeps its name: a new entry under it would take over
    // its description, and both lines would list the new one.
    CXmlPtr<CXmlElement> objects(GetObjectsElement());
    CXmlPtr<CXmlElementCollection> items(XmlGetChildren(objects.Get()));
    for (CXmlPtr<CXmlElement> item(XmlGetItemByIndex(items.Get(), 0)); item;
         item = CXmlPtr<CXmlElement>(XmlGetNextSibling(item.Get()))) {
        CString line;
        // Each line's href is converted to the entries' form before the case-blind compare.
        if (XmlGetAttribute(item.Get(), "href", line) &&
            CString(StoredTextToUtf8(line.view())).CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

bool CDSAlbum::IsThumbnailNameUsed(const CString& name, const CZipArchive& archive) const {
    const CString held = StoredTextToUtf8(name.view());
    if (archive.FindFile(held) >= 0)
        return true;
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        // Thumbnail names are compared case-blind, like hrefs; the index lines are not consulted
        // here.
        if (m_objects.GetNext(pos)->GetThumbnailName().CompareNoCase(held) == 0)
            return true;
    }
    return false;
}

bool CDSAlbum::IsTitleUsed(const CString& title) const {
    for (POSITION pos = m_objects.GetHeadPosition(); pos != nullptr;) {
        // Titles are compared exactly, with letter case counting.
        if (m_objects.GetNext(pos)->GetTitle() == title)
            return true;
    }
    return false;
}

void CDSAlbum::MakeUniqueObjectName(CString& out, const CString& name) const {
    out = name;
    // The counter starts at 2. For example, if "Trip" and "Trip (2)" are both taken, the result is
    // "Trip (3)". An empty name is never kept and becomes " (2)" unless that is taken too.
    for (int counter = 2; out.IsEmpty() || IsTitleUsed(out); ++counter)
        out.Format("%s (%d)", name, counter);
}

void CDSAlbum::MakeXmlName(CString& out, const CString& name, const CZipArchive& archive) const {
    out =
        NumberedName(name, ".xml", [&](const CString& candidate) { return IsHrefUsed(candidate, archive); });
}

void CDSAlbum::MakeThumbnailName(CString& out, const CString& name, const CZipArchive& archive) const {
    out = NumberedName(name, ".thumb.bmp",
                       [&](const CString& candidate) { return IsThumbnailNameUsed(candidate, archive); });
}

void CDSAlbum::MakeXmlName(CString& out, const CString& name) const {
    CAlbumArchive archive;
    // If opening fails, only the list and the index lines can mark a name as taken.
    OpenForNames(archive, GetArchivePath());
    MakeXmlName(out, name, archive.Zip());
}

void CDSAlbum::MakeThumbnailName(CString& out, const CString& name) const {
    CAlbumArchive archive;
    OpenForNames(archive, GetArchivePath());
    MakeThumbnailName(out, name, archive.Zip());
}
