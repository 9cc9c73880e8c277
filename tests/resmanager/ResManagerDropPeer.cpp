// The resource manager receiving real drops under an X server. resource_manager_drop_peer shows the
// program's main window with its category panel over a library in a temporary folder whose photo kind
// holds the album "Urlaub", which the panel shows. Message boxes are real ones; each prints "message ID"
// (or "message TEXT") as it opens.
//
// It prints "main X Y" with the screen point of the main window's resource manager button and
// "archive PATH" with the album's file; each time the resource manager opens, "sheet WINDOW" with the
// sheet's X window. Lines on its standard input ask:
//   where   "point NAME X Y" for the tree's kind node ("kindnode"), album node ("albumnode") and a point of
//           its empty space ("treespace"), a point of the object view below its items ("view"), and in kind
//           mode the album's icon ("icon"), in album mode the first entry's icon ("entry"); then "end".
//   report  "status TEXT" of the status line, "items N" of the object view, "panel N TITLE" with the
//           panel's photo tiles and its album, "node TEXT" with the tree's selected node, "editing 1"
//           while the tree's label editor is open, else "editing 0"; then "end".
//   titles  "title TEXT" for each item of the object view; then "end".
//   details "name TEXT" with the entry name field of the details form when it shows, "box" while a
//           message box shows; then "end".
// When its standard input closes, it closes the resource manager and the main window and ends with 0
// (1 after ten minutes).

#include "albums/CategWnd.h"
#include "albums/InstallCategoryPanel.h"
#include "app/CategoryPanel.h"
#include "app/CategoryPanelHost.h"
#include "app/MainWnd.h"
#include "app/ResourceManagerSheet.h"
#include "app/Twain.h"
#include "library/DSAlbum.h"
#include "library/ResType.h"
#include "platform/base/LanguageModuleServices.h"
#include "platform/base/Resource.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/QtMessageBoxPresenter.h"
#include "platform/ui/Static.h"
#include "platform/ui/TimerTesting.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowRecord.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerDetailsView.h"
#include "resmanager/ResManagerPropertySheet.h"
#include "resmanager/ResManagerStatusBar.h"
#include "resmanager/ResManagerWnd.h"
#include "tests/support/LibraryTestSupport.h"

#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

constexpr UINT kResourceManagerButton = 2101;
constexpr int kSecondsAtMost = 600;
constexpr int kEntryNameField = 1360;

// The application object's services as far as the windows here use them: the language modules, and
// message boxes that the user sees.
class PeerServices final : public CLanguageModuleServices {
public:
    PeerServices(HMODULE resources, HMODULE texts) : CLanguageModuleServices(texts, resources) {}

    int MessageBox(UINT stringId, UINT style, UINT) override {
        std::cout << "message " << stringId << std::endl;
        return AfxMessageBox(LoadString(stringId, 0), style);
    }
    int MessageBoxText(const CString& text, UINT style, UINT) override {
        std::cout << "message " << text.str() << std::endl;
        return AfxMessageBox(text, style);
    }
};

void PrintPoint(const char* name, const CWnd* window, CPoint point) {
    window->ClientToScreen(&point);
    std::cout << "point " << name << ' ' << point.x << ' ' << point.y << '\n';
}

class DropPeer : public TempLibraryTest {
public:
    using TempLibraryTest::SetUpTestSuite;
    using TempLibraryTest::TearDownTestSuite;

    int Run() {
        SetUp();
        const int result = HasFatalFailure() ? 1 : Serve();
        TearDown();
        return result;
    }

private:
    void TestBody() override {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TempLibraryTest::SetUp());
        // People drag at their own pace: timers run on the clock.
        UseManualTimersForTesting(false);
        SetAppServices(&m_services);
        SetMessageBoxPresenter(&m_shownBoxes);
        OpenLibrary(VC_PROGRAM_DIR, {kLibraryPhotos,
                                     {"ClipartInstallType", "ClipartDataPath", "/Cliparts"},
                                     {"FrameInstallType", "FrameDataPath", "/Rahmen"},
                                     {"StencilInstallType", "StencilDataPath", "/Schablonen"},
                                     {"PrnTplInstallType", "PrnTplDataPath", "/Vorlagen"}});
        m_album = m_manager->CreateAlbum(m_manager->GetResType(kResTypePictures), "Urlaub");
        ASSERT_NE(m_album, nullptr);
        CTwain::HideLibrariesForTesting(true);
        InstallCategoryPanel();
        SetResourceManagerSheet(&m_sheetRunner);
        ASSERT_NO_FATAL_FAILURE(CreateMainWindow());
    }

    void TearDown() override {
        m_application.m_pMainWnd = nullptr;
        if (IsWindow(m_window))
            DestroyWindow(m_window);
        PumpMessages();
        SetResourceManagerSheet(nullptr);
        SetCategoryPanelFactory(nullptr);
        SetCategoryPanelHost(nullptr);
        CTwain::HideLibrariesForTesting(false);
        SetMessageBoxPresenter(&m_messageBoxes);
        SetAppServices(&m_app);
        TempLibraryTest::TearDown();
    }

    void CreateMainWindow() {
        auto* window = new CMainWnd;
        LPCTSTR windowClass = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
        ASSERT_TRUE(window->CreateEx(0, windowClass, "Vellumcraft", WS_POPUP | WS_CLIPCHILDREN | WS_SYSMENU,
                                     0, 0, 0, 0, nullptr, nullptr));
        CRect desktop;
        CWnd::GetDesktopWindow()->GetClientRect(&desktop);
        window->MoveWindow(&desktop, FALSE);
        m_window = window->GetSafeHwnd();
        m_application.m_pMainWnd = window;
        window->ShowWindow(SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(m_window)));
        m_panel = dynamic_cast<CCategWnd*>(window->GetCategoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_panel->SelectCategory(0);
        m_panel->OnSelChangeCategory();
        m_panel->GetAlbumCombo()->SetCurSel(m_panel->GetAlbumCombo()->FindStringExact(-1, "Urlaub"));
        m_panel->OnSelChangeAlbum();
    }

    int Serve() {
        CWnd* button = CWnd::FromHandle(m_window)->GetDlgItem(kResourceManagerButton);
        if (!button)
            return 1;
        CRect rect;
        button->GetClientRect(&rect);
        PrintPoint("button", button, rect.CenterPoint());
        std::cout << "archive " << m_manager->GetAlbumPath(m_album).str() << std::endl;

        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        std::string pending;
        QObject::connect(&input, &QSocketNotifier::activated, [&] {
            char bytes[256];
            const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
            if (count <= 0) {
                input.setEnabled(false);
                m_ending = true;
                return;
            }
            pending.append(bytes, static_cast<size_t>(count));
            for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
                Answer(pending.substr(0, end));
        });
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [this] { Watch(); });
        watch.start(100);
        QTimer::singleShot(kSecondsAtMost * 1000, [] { QCoreApplication::exit(1); });
        return QCoreApplication::exec();
    }

    // Notices the resource manager opening each time, and closes it when the input has ended.
    void Watch() {
        CResManagerPropertySheet* sheet = FindSheet();
        if (!sheet)
            m_sheetSeen = false;
        if (sheet && !m_sheetSeen) {
            m_sheetSeen = true;
            CTreeCtrl& tree = Tree();
            tree.Expand(tree.GetRootItem(), TVE_EXPAND);
            std::cout << "sheet " << WidgetOf(sheet->GetSafeHwnd())->window()->winId() << std::endl;
        }
        if (!m_ending)
            return;
        if (sheet)
            sheet->EndDialog(IDCANCEL);
        else
            QCoreApplication::exit(0);
    }

    static CResManagerPropertySheet* FindSheet() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* sheet =
                dynamic_cast<CResManagerPropertySheet*>(CWnd::FromHandlePermanent(WindowOfWidget(widget)));
            if (sheet && sheet->IsWindowVisible() && sheet->GetPage().GetFrame())
                return sheet;
        }
        return nullptr;
    }
    static CResManagerWnd* Frame() { return FindSheet()->GetPage().GetFrame(); }
    static CTreeCtrl& Tree() { return static_cast<CTreeView*>(Frame()->GetAlbumsView())->GetTreeCtrl(); }

    void Answer(const std::string& question) {
        if (!FindSheet()) {
            std::cout << "no sheet\nend" << std::endl;
            return;
        }
        if (question == "where")
            PrintPoints();
        else if (question == "report")
            PrintReport();
        else if (question == "titles")
            PrintTitles();
        else if (question == "details")
            PrintDetails();
        std::cout << "end" << std::endl;
    }

    void PrintPoints() {
        CTreeCtrl& tree = Tree();
        const HTREEITEM kind = tree.GetRootItem();
        CRect label;
        if (tree.GetItemRect(kind, &label, TRUE))
            PrintPoint("kindnode", &tree, label.CenterPoint());
        for (HTREEITEM node = tree.GetChildItem(kind); node; node = tree.GetNextSiblingItem(node)) {
            if (tree.GetItemText(node) == m_album->GetTitle() && tree.GetItemRect(node, &label, TRUE))
                PrintPoint("albumnode", &tree, label.CenterPoint());
        }
        CRect treeClient;
        tree.GetClientRect(&treeClient);
        PrintPoint("treespace", &tree, CPoint(treeClient.CenterPoint().x, treeClient.bottom - 12));
        CListCtrl& list = Frame()->GetObjectsView()->GetListCtrl();
        CRect client;
        list.GetClientRect(&client);
        PrintPoint("view", &list, CPoint(client.CenterPoint().x, client.bottom - 12));
        CRect icon;
        if (dynamic_cast<CDSAlbum*>(Frame()->GetObjectsView()->GetCurrentItem()) && list.GetItemCount() > 0 &&
            list.GetItemRect(0, &icon, LVIR_ICON))
            PrintPoint("entry", &list, icon.CenterPoint());
        if (!dynamic_cast<CResType*>(Frame()->GetObjectsView()->GetCurrentItem()))
            return;
        for (int item = 0; item < list.GetItemCount(); ++item) {
            if (list.GetItemData(item) == reinterpret_cast<DWORD_PTR>(m_album) &&
                list.GetItemRect(item, &icon, LVIR_ICON))
                PrintPoint("icon", &list, icon.CenterPoint());
        }
    }

    void PrintReport() {
        CString status;
        Frame()->GetStatusBar().GetTextControl()->GetWindowText(status);
        CString panelAlbum;
        CComboBox* albums = m_panel->GetAlbumCombo();
        if (albums->GetCurSel() >= 0)
            albums->GetLBText(albums->GetCurSel(), panelAlbum);
        std::cout << "status " << status.str() << '\n'
                  << "items " << Frame()->GetObjectsView()->GetListCtrl().GetItemCount() << '\n'
                  << "panel " << m_panel->GetTiles(CCategWnd::kPhotos).size() << ' ' << panelAlbum.str()
                  << '\n';
        CTreeCtrl& tree = Tree();
        const HTREEITEM node = tree.GetSelectedItem();
        std::cout << "node " << (node ? tree.GetItemText(node).str() : std::string()) << '\n'
                  << "editing " << (tree.GetEditControl() ? 1 : 0) << '\n';
    }

    static void PrintTitles() {
        CListCtrl& list = Frame()->GetObjectsView()->GetListCtrl();
        for (int item = 0; item < list.GetItemCount(); ++item)
            std::cout << "title " << list.GetItemText(item, 0).str() << '\n';
    }

    static void PrintDetails() {
        const auto* details = dynamic_cast<CResManagerDetailsView*>(Frame()->GetDetailsView());
        CDialog* form = details ? details->GetShownDialog() : nullptr;
        CWnd* name = form ? form->GetDlgItem(kEntryNameField) : nullptr;
        if (name && name->IsWindowVisible()) {
            CString text;
            name->GetWindowText(text);
            std::cout << "name " << text.str() << '\n';
        }
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(widget) && widget->isVisible())
                std::cout << "box\n";
        }
    }

    // The panel reaches the main window as the application's main window.
    CWinApp m_application{"Vellumcraft"};
    PeerServices m_services{s_resources, s_texts};
    CQtMessageBoxPresenter m_shownBoxes;
    CResManagerSheetRunner m_sheetRunner;
    CDSAlbum* m_album = nullptr;
    HWND m_window = nullptr;
    CCategWnd* m_panel = nullptr;
    bool m_sheetSeen = false;
    bool m_ending = false;
};

} // namespace

int main() {
    DropPeer::SetUpTestSuite();
    const int result = DropPeer().Run();
    DropPeer::TearDownTestSuite();
    return result;
}
