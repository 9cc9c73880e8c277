/*
 * Builds the edit-mode main window over a temporary library and a four-object start page, then
 * drives it only through real input: canvas clicks, drags and keys, skin clicks, panel tiles and
 * scripted dialogs, menus and file choosers. SetUp installs the test hooks before the window is
 * created and TearDown clears them after it is destroyed. Every input helper ends by pumping
 * messages, so a check that follows sees the finished effect. The pixel helpers read the canvas's
 * memory bitmap, clipped to its page rectangle, and ReadAll returns a saved project's bytes for
 * comparison.
 */
#include "tests/albums/PageEditFixture.h"

#include "albums/CategoryTile.h"
#include "albums/InstallCategoryPanel.h"
#include "app/Twain.h"
#include "image/PictureInfo.h"
#include "library/Clipart.h"
#include "library/Mat.h"
#include "library/Stencil.h"
#include "page/DrawClipart.h"
#include "page/DrawImage.h"
#include "page/DrawText.h"
#include "page/PageDialogs.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace {

// The main window's knob, where its zones meet their labels, from the skin's origin; the save menu's
// project command.
constexpr POINT kLoadZone{102, 16};
constexpr POINT kSaveZone{77, 26};
constexpr UINT kSaveProjectCommand = 32791;

// The page's size, standing, in tenths of a millimetre.
constexpr CSize kA4(2100, 2970);
constexpr int kUpright = 1;

// A frame's description: the frame picture's size, the opening's corners in it and the frame's name;
// the opening takes the frame but a tenth on each side.
void WriteFrameDescription(const CString& path, const char* name) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // function returns: six number lines, then the name.
    std::ofstream(path.str()) << "100\n100\n10\n11\n88\n88\n" << name << "\n";
}

// Returns a new entry: the title also gives its relative file path, e.g. "Rahmen1" becomes
// "/Rahmen1.bmp", and no picture is loaded from it.
template <class Entry>
Entry* LibraryEntry(const char* title) {
    auto* entry = new Entry;
    entry->SetTitle(title);
    entry->SetRelative(true);
    entry->SetFilePath(CString("/") + title + ".bmp");
    return entry;
}

} // namespace

void PageEditTest::SetUp() {
    // The base fixture comes first, and a fatal failure there stops SetUp before any hook is
    // installed.
    ASSERT_NO_FATAL_FAILURE(PanelTest::SetUp());
    // The delete question and a new text's words.
    UseTexts({246u, 299u});
    // A page with text or clipart is given up for a dropped template without asking.
    m_app.SetSavePrompt(FALSE, FALSE);
    // These hooks are all set before the window is created below, and TearDown clears them only
    // after the window is gone.
    CTwain::HideLibrariesForTesting(true);
    InstallCategoryPanel();
    SetPageDialogs(&m_pageDialogs);
    ASSERT_NO_FATAL_FAILURE(PrepareLibrary());

    ASSERT_NO_FATAL_FAILURE(CreateProgramMainWindow(m_application, &m_window));
    // The cast gives null if the window's panel is not a CCategWnd, and the assertion then fails
    // SetUp.
    m_panel = dynamic_cast<CCategWnd*>(Window()->GetCategoryPanel());
    ASSERT_NE(m_panel, nullptr);
    // Edit mode is on before PreparePage runs, so every prepared page is shown for editing.
    m_app.SetEditMode(TRUE);
    ASSERT_NO_FATAL_FAILURE(PreparePage());
}

void PageEditTest::PrepareLibrary() {
    // Each album gets the given count of files named from the base name, e.g. "Bild" with 3 gives
    // Bild1 to Bild3.
    ASSERT_NE(MakeAlbum(kResTypePictures, "Urlaub", 3, "Bild"), nullptr);
    ASSERT_NE(MakeAlbum(kResTypeFrames, "Rahmen", 2, "Rahmen"), nullptr);
    ASSERT_NE(MakeAlbum(kResTypeStencils, "Schablonen", 2, "Maske"), nullptr);
    ASSERT_NE(MakeAlbum(kResTypeClipart, "Cliparts", 2, "Stern"), nullptr);
    // Each frame also needs a mask and a description beside its picture, e.g. number 2 writes
    // FramesFolder() + "/Rahmen2.msk" and "/Rahmen2.frm".
    for (int number : {1, 2}) {
        const CString base = FramesFolder() + "/Rahmen" + CString(std::to_string(number).c_str());
        // The 4 by 3 black picture is freed by the unique_ptr once written.
        std::unique_ptr<CPictureInfo> mask(CPictureInfo::CreateFilled(CSize(4, 3), RGB(0, 0, 0), 24));
        ASSERT_TRUE(mask->WriteBmpFile(base + ".msk"));
        WriteFrameDescription(base + ".frm", number == 1 ? "Gold" : "ellipse");
    }
}

void PageEditTest::PreparePage() {
    ShowStartPage();
}

void PageEditTest::TearDown() {
    // TearDown runs SetUp backwards: the window first, then the hooks, the libraries shown again,
    // the base fixture last.
    DestroyProgramMainWindow(m_application, m_window);
    m_panel = nullptr;
    SetPageDialogs(nullptr);
    SetCategoryPanelFactory(nullptr);
    SetCategoryPanelHost(nullptr);
    CTwain::HideLibrariesForTesting(false);
    PanelTest::TearDown();
}

CString PageEditTest::PhotoFile(int number) const {
    // Matches the names MakeAlbum gave, e.g. PhotoFile(3) is the pictures folder plus
    // "/Bild3.bmp".
    return KindFolder(kResTypePictures) + "/Bild" + CString(std::to_string(number).c_str()) + ".bmp";
}

CMat* PageEditTest::FrameEntry(int number) {
    // Any number but 1 gives Rahmen2.
    return LibraryEntry<CMat>(number == 1 ? "Rahmen1" : "Rahmen2");
}

CStencil* PageEditTest::StencilEntry(int number) {
    return LibraryEntry<CStencil>(number == 1 ? "Maske1" : "Maske2");
}

void PageEditTest::ShowStartPage() {
    // Objects are inserted in the order kPictureA, kHallo, kPictureB and kClipart give their
    // places, 0 to 3.
    auto* page = new CTemplate;
    page->SetPageSize(kA4);
    page->SetOrientation(kUpright);
    auto picture = [&](int number, const CRect& frame) {
        auto* image = new CDrawImage(frame);
        image->SetTemplate(page);
        image->SetImageFile(PhotoFile(number), TRUE);
        page->InsertObject(image, -1);
        return image;
    };
    CDrawImage* a = picture(1, CRect(100, 100, 900, 900));
    a->SetStateFlag(false);
    a->brightness = 0.25F;
    a->SetMat(FrameEntry(1));
    a->SetStencil(StencilEntry(1));
    auto* text = new CDrawText(CRect(100, 1000, 900, 1300), "Hallo");
    text->SetTemplate(page);
    page->InsertObject(text, -1);
    picture(2, CRect(1100, 100, 1900, 900));
    auto* clipart = new CDrawClipart(CRect(1100, 1000, 1600, 1500));
    clipart->SetClipart(LibraryEntry<CClipart>("Stern1"));
    // 450 gives the 45-degree turn of the start page, and UpdateRotated follows the new rotation.
    clipart->SetRotation(450);
    clipart->UpdateRotated();
    page->InsertObject(clipart, -1);

    ShowPage(page);
}

void PageEditTest::ShowPage(CTemplate* page) {
    CMainWnd* window = Window();
    window->SetTemplate(page);
    // The new page is the baseline: no undo record, not modified, and the bitmap redrawn before
    // any check reads it.
    window->ClearUndo();
    window->SetModified(FALSE);
    Canvas()->Redraw();
    PumpMessages();
}

CMainWnd* PageEditTest::Window() const {
    // Gives null once the handle is no longer a window, e.g. after TearDown; Canvas and Page
    // dereference the result unchecked.
    return IsWindow(m_window) ? static_cast<CMainWnd*>(CWnd::FromHandlePermanent(m_window)) : nullptr;
}

CPreviewWnd* PageEditTest::Canvas() const {
    return static_cast<CPreviewWnd*>(Window()->GetPreviewWnd());
}

CTemplate* PageEditTest::Page() const {
    return Window()->GetTemplate();
}

CDrawImage* PageEditTest::PictureAt(int index) const {
    // Null when the object at that place is not an image, e.g. PictureAt(kHallo).
    return DYNAMIC_DOWNCAST(CDrawImage, Page()->GetObjectAt(index));
}

CPoint PageEditTest::Centre(int index) const {
    // The object's page position is turned into canvas coordinates before its middle is taken.
    return Canvas()->ObjectToWindow(Page()->GetObjectAt(index)->GetPosition()).CenterPoint();
}

CPoint PageEditTest::EmptyPlace() const {
    // Page point (1800, 1700) lies below B (up to 900) and beyond the clipart's box, which ends at
    // 1600 on both axes even turned by 45 degrees.
    return Canvas()->PageToWindow(CPoint(1800, 1700));
}

void PageEditTest::Click(CPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    ClickAt(Canvas(), at, button, modifiers);
    PumpMessages();
}

void PageEditTest::ClickObject(int index, Qt::KeyboardModifiers modifiers) {
    Click(Centre(index), Qt::LeftButton, modifiers);
}

void PageEditTest::Drag(CPoint from, CPoint to, Qt::KeyboardModifiers modifiers) {
    // One move between press and release; the modifiers go with the press and the release only.
    PressAt(Canvas(), from, Qt::LeftButton, modifiers);
    MoveTo(Canvas(), to);
    ReleaseAt(Canvas(), to, Qt::LeftButton, modifiers);
    PumpMessages();
}

void PageEditTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    TypeKey(Canvas(), key, modifiers);
    PumpMessages();
}

void PageEditTest::ClickSkin(POINT skinPoint) {
    CRect client;
    Window()->GetClientRect(&client);
    // Skin points are offsets from the origin that CMainWnd computes from the client size, so the
    // click follows the layout at any window size.
    ClickAt(Window(), CMainWnd::SkinOrigin(client.Width(), client.Height()) + CPoint(skinPoint));
    PumpMessages();
}

void PageEditTest::ClickUndo() {
    // (7, 7) is a point inside the Undo button.
    ClickAt(m_panel->GetDlgItem(static_cast<int>(CCategWnd::kUndoId)), CPoint(7, 7));
    PumpMessages();
}

void PageEditTest::ShowAlbum(int code, const char* title) {
    // Categories are chosen by code minus one, e.g. code 1 picks the first; the album by its exact
    // title.
    ChooseCategory(code - 1);
    ChooseAlbum(m_panel->GetAlbumCombo()->FindStringExact(-1, title));
    PumpMessages();
}

void PageEditTest::PressTile(int code, int index) {
    ClickTile(code, index);
}

void PageEditTest::DragTile(int code, int index, CPoint canvasPoint) {
    // The tile is pressed at its own (10, 10), then moved and released over the canvas, which
    // makes a drop; the index is not range-checked.
    PressAt(m_panel->GetTiles(code)[static_cast<size_t>(index)], CPoint(10, 10));
    MoveTo(Canvas(), canvasPoint);
    ReleaseAt(Canvas(), canvasPoint);
    PumpMessages();
}

bool PageEditTest::ShowsItsBitmap(const CRect& area) const {
    CPreviewWnd* canvas = Canvas();
    // Pending painting is finished first; the scan stops at the first differing pixel, and an
    // empty area gives true.
    canvas->UpdateWindow();
    CDC* shown = canvas->GetDC();
    CDC* bitmap = canvas->GetMemoryDC();
    bool same = true;
    for (int y = area.top; y < area.bottom && same; ++y) {
        for (int x = area.left; x < area.right && same; ++x)
            same = shown->GetPixel(x, y) == bitmap->GetPixel(x, y);
    }
    canvas->ReleaseDC(shown);
    return same;
}

void PageEditTest::Select(const std::vector<int>& indices) {
    // The first click carries no modifiers, each later one Shift; an empty list clicks nothing.
    Qt::KeyboardModifiers modifiers;
    for (int index : indices) {
        ClickObject(index, modifiers);
        modifiers = Qt::ShiftModifier;
    }
}

void PageEditTest::PositionDialog(int index, const std::function<void(CDialog&)>& fill) {
    // The handler runs while the position dialog is open; the menu choice is set before the right
    // click so its menu closes with Position.
    NextDialog position(Window(), [&](CDialog& dialog) {
        if (fill)
            fill(dialog);
        ClickCentre(dialog.GetDlgItem(IDOK));
    });
    m_menus.m_choice = kCmdPosition;
    Click(Centre(index), Qt::RightButton);
    EXPECT_TRUE(position.Answered());
}

void PageEditTest::TurnAndShiftLeft(CDialog& dialog, const std::string& degrees) {
    Retype(dialog.GetDlgItem(kPositionRotation), degrees);
    CWnd* left = dialog.GetDlgItem(kPositionLeft);
    ClickCentre(left);
    // End then Backspace removes the left edge's last digit, e.g. 110 becomes 11.
    TypeKey(left, Qt::Key_End);
    TypeKey(left, Qt::Key_Backspace);
}

void PageEditTest::AddText(CPoint at, const std::function<void(CDialog&)>& fill) {
    NextDialog font(Window(), [&](CDialog& dialog) {
        // The mouse is released from inside the handler, while the font dialog is open, at the
        // point where it went down.
        ReleaseAt(Canvas(), at);
        PumpMessages();
        if (fill)
            fill(dialog);
        ClickCentre(dialog.GetDlgItem(IDOK));
    });
    ClickSkin(kTextButton);
    PressAt(Canvas(), at);
    PumpMessages();
    EXPECT_TRUE(font.Answered());
}

int PageEditTest::InkIn(const CRect& area) const {
    CRect onPage;
    // Only the part on the page counts, and an area wholly off the page gives 0.
    onPage.IntersectRect(area, Canvas()->GetPageRect());
    int ink = 0;
    for (int y = onPage.top; y < onPage.bottom; ++y) {
        for (int x = onPage.left; x < onPage.right; ++x)
            ink += Canvas()->GetMemoryDC()->GetPixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
    }
    return ink;
}

std::vector<COLORREF> PageEditTest::PagePixels() const {
    // Pixels go row by row, so pixel (x, y) lands at (y - top) * width + (x - left).
    const CRect page = Canvas()->GetPageRect();
    std::vector<COLORREF> pixels;
    for (int y = page.top; y < page.bottom; ++y) {
        for (int x = page.left; x < page.right; ++x)
            pixels.push_back(Canvas()->GetMemoryDC()->GetPixel(x, y));
    }
    return pixels;
}

int PageEditTest::ChangedIn(const std::vector<COLORREF>& before, const CRect& area) const {
    const CRect page = Canvas()->GetPageRect();
    CRect onPage;
    onPage.IntersectRect(area, page);
    int changed = 0;
    for (int y = onPage.top; y < onPage.bottom; ++y) {
        for (int x = onPage.left; x < onPage.right; ++x) {
            // E.g. a page rectangle at left 10, top 20, 500 wide puts (15, 22) at 2 * 500 + 5 =
            // 1005; places past the end of before count as unchanged.
            const size_t at = static_cast<size_t>((y - page.top) * page.Width() + (x - page.left));
            changed += at < before.size() && before[at] != Canvas()->GetMemoryDC()->GetPixel(x, y) ? 1 : 0;
        }
    }
    return changed;
}

void PageEditTest::Open(const CString& path) {
    // The chooser is given its answer before the knob is clicked, so the file dialog the click
    // opens takes it.
    m_chooser.Pick({path});
    ClickSkin(kLoadZone);
}

void PageEditTest::SaveAs(const CString& path) {
    // The menu choice and the chooser's answer are both set before the click opens the save menu
    // and then its file dialog.
    m_menus.m_choice = kSaveProjectCommand;
    m_chooser.Pick({path});
    ClickSkin(kSaveZone);
}

std::vector<BYTE> PageEditTest::ReadAll(const CString& path) {
    // A file that cannot be opened gives an empty vector.
    std::ifstream in(path.str(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
