/*
 * Gives the main-window tests their shared helpers and fixture. CaptureMainWndState takes a
 * snapshot of everything a change can touch, and PrintTo prints it in googletest's failure output.
 * Small helpers read a path's file name or a file's bytes, and Describe renders a page's objects
 * as one line. MainWndPageTest::SetUp writes three small BMP files, creates the window and clears
 * the panel log. EditPage then builds a four-object page in edit mode, using Image for its
 * pictures, and hands it to the window.
 */
#include "tests/app/MainWndPageFixture.h"

#include "app/MainWnd.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "page/Template.h"
#include "tests/page/PageState.h"
#include "tests/support/ArchiveBytes.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace {

// Stored with the edit-mode tag, which carries the file path.
constexpr char kEditTag[] = "4.1.b";

// A null picture or header gives an empty vector. Otherwise GetLength bytes are copied starting at
// the header, so two captures compare byte for byte.
std::vector<BYTE> DibBytes(const CPictureInfo* picture) {
    if (!picture || !picture->GetHeader())
        return {};
    const auto* bytes = reinterpret_cast<const BYTE*>(picture->GetHeader());
    return {bytes, bytes + picture->GetLength()};
}

} // namespace

MainWndState CaptureMainWndState(const CMainWnd& window) {
    MainWndState state;
    state.editPage = PageState(window.GetTemplate());
    // Without a working bitmap the three byte fields stay empty, so two captures of a window
    // without one still compare equal.
    if (CWorkBitmap* work = window.GetWorkBitmap()) {
        state.workSettings = StoredBytes([&](CArchive& ar) { work->SerializeSettings(ar, kEditTag); });
        state.workOriginal = DibBytes(work->GetOriginalDib());
        state.workAdjusted = DibBytes(work->GetAdjustedDib());
    }
    state.undoCount = window.GetUndoCount();
    // Kept as a pointer, so equality means the very same newest record object, not merely an equal
    // one.
    state.newestUndo = window.GetLastUndo();
    state.modified = window.IsModified();
    state.albumPicture = window.IsAlbumPicture();
    return state;
}

// googletest finds this overload to print a MainWndState when an expectation on two states fails.
// The byte fields are shown as sizes only.
void PrintTo(const MainWndState& state, std::ostream* os) {
    *os << "{\n";
    for (const std::string& line : state.editPage)
        *os << "  " << line << "\n";
    *os << "  working picture: settings " << state.workSettings.size() << " bytes, pictures "
        << state.workOriginal.size() << "/" << state.workAdjusted.size() << " bytes\n  " << state.undoCount
        << " undo records, newest " << state.newestUndo << ", modified " << int(state.modified)
        << ", album picture " << int(state.albumPicture) << "\n}";
}

std::string NameOf(const CString& path) {
    // The +1 steps past the last slash, so "/tmp/x/a.bmp" gives "a.bmp".
    return path.Mid(path.ReverseFind('/') + 1).str();
}

std::string ReadAll(const CString& path) {
    std::ifstream in(path.str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Describe(const CTemplate* page) {
    if (!page)
        return "none";
    std::string out;
    for (int i = 0; i < page->GetObjectCount(); ++i) {
        CDrawObj* object = page->GetObjectAt(i);
        // A space goes before every entry but the first; EditPage's page reads "a.bmp Hallo b.bmp
        // clip".
        out += out.empty() ? "" : " ";
        if (auto* image = DYNAMIC_DOWNCAST(CDrawImage, object)) {
            out += image->GetOriginalDib() ? NameOf(image->GetFilePath()) : "empty";
            out += image->HasMat() ? "+mat" : "";
            out += image->HasStencil() ? "+stencil" : "";
        } else if (auto* text = DYNAMIC_DOWNCAST(CDrawText, object)) {
            out += text->GetText().str();
        } else {
            out += "clip";
        }
    }
    return out;
}

void MainWndPageTest::SetUp() {
    MainWndTest::SetUp();
    m_codecs.LoadPlugins();
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
        const std::unique_ptr<CPictureInfo> picture(
            CPictureInfo::CreateFilled(CSize(4, 3), RGB(name[0], 10, 20), 24));
        ASSERT_TRUE(picture->WriteBmpFile(File(name)));
    }
    m_window = CreateMainWnd();
    ASSERT_NE(m_window, nullptr);
    // Entries logged while the window was created are dropped, so tests see only their own.
    m_panelLog.clear();
}

CDrawImage* MainWndPageTest::Image(CTemplate* page, const char* file, int left) {
    // A square of 100 by 100 units at the given left edge, top 0.
    auto* image = new CDrawImage(CRect(left, 0, left + 100, 100));
    image->SetTemplate(page);
    // With a null file the frame stays without a picture, which Describe reports as "empty".
    if (file)
        image->SetImageFile(File(file), TRUE);
    return image;
}

CTemplate* MainWndPageTest::EditPage() {
    m_services.SetEditMode(TRUE);
    auto* page = new CTemplate;
    page->SetPageSize(CSize(2100, 2970));
    page->InsertObject(Image(page, "a.bmp", 0), -1);
    page->InsertObject(new CDrawText(CRect(0, 200, 100, 250), "Hallo"), -1);
    page->InsertObject(Image(page, "b.bmp", 200), -1);
    page->InsertObject(new CDrawClipart(CRect(300, 0, 350, 50)), -1);
    // The window takes the page; the returned pointer stays valid only while the window keeps it.
    m_window->SetTemplate(page);
    return page;
}
