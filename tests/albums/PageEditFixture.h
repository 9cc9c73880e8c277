#pragma once
// The program's main window with its own category panel and the page canvas's own dialogs, over a
// temporary library of photos, frames, stencils and clipart, showing the edit-mode page "A Hallo B clip":
// picture A stretched, with frame and stencil; the text; picture B keeping its proportions, bare; the
// clipart turned by 45 degrees. Edits are made with clicks and keys where the system delivers them, and
// Undo is the panel's button.

#include "app/MainWnd.h"
#include "app/ProgramDialogs.h"
#include "platform/ui/WinApp.h"
#include "tests/albums/AlbumDlgKeys.h"
#include "tests/albums/PanelFixture.h"
#include "tests/support/ChoosingMenuPresenter.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QtCore/qnamespace.h>
#include <functional>
#include <string>
#include <vector>

class CDialog;
class CDrawImage;

// Places of the objects on the page.
constexpr int kPictureA = 0;
constexpr int kHallo = 1;
constexpr int kPictureB = 2;
constexpr int kClipart = 3;

// The main window's picture buttons, from the skin's origin, the font dialog's words and the position
// dialog's rotation and left edge.
constexpr POINT kTextButton{625, 14};
constexpr POINT kRotateButton{481, 14};
constexpr POINT kMirrorButton{511, 14};
constexpr POINT kResetButton{601, 14};
constexpr int kFontWords = 1001;
constexpr int kPositionRotation = 1010;
constexpr int kPositionLeft = 1114;

// The helpers are public: tables of edits call them.
class PageEditTest : public PanelTest {
public:
    void SetUp() override;
    void TearDown() override;

    // The library's albums: photos "Urlaub" (Bild1 to Bild3), frames "Rahmen" (Rahmen1 "Gold", Rahmen2
    // "ellipse"), stencils "Schablonen" (Maske1, Maske2) and clipart "Cliparts" (Stern1, Stern2).
    virtual void PrepareLibrary();
    // The page the window shows in edit mode once made: the start page.
    virtual void PreparePage();
    // The page "A Hallo B clip".
    void ShowStartPage();
    // The window takes the page, with no undo record and not modified.
    void ShowPage(CTemplate* page);
    // Files of the library's kinds.
    CString PhotoFile(int number) const;
    CString FramesFolder() const { return KindFolder(kResTypeFrames); }
    // A frame entry of the frames album ("Rahmen1", "Rahmen2") or a stencil entry ("Maske1", "Maske2"),
    // not loaded, as a page stores it.
    static CMat* FrameEntry(int number);
    static CStencil* StencilEntry(int number);

    // The application's services, for the answers of message boxes.
    FakeAppServices& App() { return m_app; }
    CMainWnd* Window() const;
    CPreviewWnd* Canvas() const;
    CTemplate* Page() const;
    CDrawImage* PictureAt(int index) const;
    // The object's middle in the canvas, and a place of the page where no object lies.
    CPoint Centre(int index) const;
    CPoint EmptyPlace() const;

    // Input at canvas points.
    void Click(CPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void ClickObject(int index, Qt::KeyboardModifiers modifiers = {});
    void Drag(CPoint from, CPoint to, Qt::KeyboardModifiers modifiers = {});
    // A key typed into the window with the focus.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // The main window clicked at a point of its skin (its buttons and knob lie there).
    void ClickSkin(POINT skinPoint);
    void ClickUndo();
    // The panel shows the category (a code of CCategWnd) with the album of that title; then tile i of it
    // is pressed (and released where it was pressed, or over the canvas point).
    void ShowAlbum(int code, const char* title);
    void PressTile(int code, int index);
    void DragTile(int code, int index, CPoint canvasPoint);

    // A plain click on the first object, Shift held for the others.
    void Select(const std::vector<int>& indices);
    // The text button, then a click where the text goes: the font dialog opens as the button goes down;
    // the button comes up, fill runs in the dialog (when given), then the dialog is confirmed.
    void AddText(CPoint at, const std::function<void(CDialog&)>& fill = {});
    // A right click on the object and "Position" chosen from its menu; fill runs in the position dialog,
    // then the dialog is confirmed.
    void PositionDialog(int index, const std::function<void(CDialog&)>& fill = {});
    // In the position dialog: the rotation typed anew as degrees, the left edge's last digit taken off.
    static void TurnAndShiftLeft(CDialog& dialog, const std::string& degrees);

    // A file of the test's folder; a project opened, or the page saved as a project, through the knob.
    CString Saved(const char* name) const { return m_folder.Path() + "/" + name; }
    void Open(const CString& path);
    void SaveAs(const CString& path);
    static std::vector<BYTE> ReadAll(const CString& path);

    // The window's pixels in a canvas rectangle match the page it draws into its bitmap.
    bool ShowsItsBitmap(const CRect& area) const;
    // Pixels of the page bitmap inside the rectangle, on the page, that are not white.
    int InkIn(const CRect& area) const;
    // The page bitmap's pixels, row by row, and how many of them in a canvas rectangle differ now.
    std::vector<COLORREF> PagePixels() const;
    int ChangedIn(const std::vector<COLORREF>& before, const CRect& area) const;

    CWinApp m_application{"Vellumcraft"};
    HWND m_window = nullptr;
    CProgramDialogs m_pageDialogs;
    ScriptedFileChooser m_chooser;
    // Menus close with the command chosen here.
    ChoosingMenuPresenter m_menus;
};
