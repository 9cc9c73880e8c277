// The save-picture dialog, the effect list and a plain drop-down for clicks, keys and wheel turns from
// another process (real_input_x11.py). One line each on standard output:
//   editing_input_helper save WIDTH HEIGHT FOLDER: the main window's picture export of a grey picture in Qt's
//     own chooser. The places "sizemode", "percentfield", "widthfield", "widthspin", "heightfield",
//     "heightspin" and "namefield" once the dialog shows; "fields W H" on each change of the size fields;
//     "message TEXT" for each message box, which then shows; at the end "saved PATH", "failed" (the
//     writer refused) or "cancelled".
//   editing_input_helper effects: the effects dialog on a photo; the place "list" of the effect list,
//     "effect TEXT" on each change of the chosen effect, "droplist L T W H" while its list is open and
//     "droplist closed" once it closes; "done" when the dialog has ended.
//   editing_input_helper combo: a window with a drop-down of thirty lines; the place "list", "chosen TEXT"
//     and "droplist" as above.

#include "editing/EffectsComboBox.h"
#include "editing/EffectsDialogs.h"
#include "editing/EffectsDlg.h"
#include "image/ExtMgr.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "platform/base/LanguageModuleServices.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBoxPresenter.h"
#include "platform/ui/QtFileChooser.h"
#include "platform/ui/QtMessageBoxPresenter.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowRecord.h"
#include "tests/editing/EditingFixtures.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/UiTestSupport.h"
#include "tools/photoscene/PhotoScene.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr UINT kPictureTypes = 415;
constexpr int kSizeMode = 1146;
constexpr int kPercentField = 1144;
constexpr int kWidthField = 1147;
constexpr int kWidthSpin = 1148;
constexpr int kHeightField = 1149;
constexpr int kHeightSpin = 1150;
constexpr int kComboId = 40;
constexpr int kComboLines = 30;

// Message boxes show as the program shows them, and the script reads their text here.
class HelperServices final : public CLanguageModuleServices {
public:
    HelperServices(HMODULE text, HMODULE resources, HMODULE effects)
        : CLanguageModuleServices(text, resources), m_effects(effects) {}
    int MessageBoxText(const CString& text, UINT style, UINT helpId) override {
        std::cout << "message " << text.GetString() << std::endl;
        return AfxMessageBox(text, style, helpId);
    }
    int MessageBox(UINT stringId, UINT style, UINT helpId) override {
        return MessageBoxText(LoadString(stringId, 255), style, helpId);
    }
    HMODULE GetEffectsModule() override { return m_effects; }

private:
    HMODULE m_effects;
};

// Prints "NAME VALUE" whenever what the probe reads changes, polling while the helper runs.
class Watcher {
public:
    void Add(std::string name, std::function<std::string()> probe) {
        m_watched.push_back({std::move(name), std::move(probe), {}});
    }
    void Start() {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

private:
    struct Watched {
        std::string name;
        std::function<std::string()> probe;
        std::string last;
    };
    void Poll() {
        for (Watched& watched : m_watched) {
            const std::string now = watched.probe();
            if (now.empty() || now == watched.last)
                continue;
            watched.last = now;
            std::cout << watched.name << ' ' << now << std::endl;
        }
    }
    std::vector<Watched> m_watched;
    QTimer m_timer;
};

std::string ItemText(const CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text.str();
}

std::string Place(const CWnd& window) {
    CRect place;
    window.GetWindowRect(&place);
    std::ostringstream text;
    text << place.left << ' ' << place.top << ' ' << place.Width() << ' ' << place.Height();
    return text.str();
}

// The chosen line's text of a drop-down, and the place of its open list.
std::string ChosenText(CComboBox& combo) {
    const int chosen = combo.GetCurSel();
    if (chosen < 0)
        return {};
    CString text;
    combo.GetLBText(chosen, text);
    return text.str();
}
std::string OpenListPlace(CComboBox& combo) {
    CWnd* list = combo.GetDroppedState() ? CWnd::GetCapture() : nullptr;
    return list ? Place(*list) : "closed";
}

// The dialog's page: the window that holds the size fields.
CWnd* FindSavePage() {
    for (QWidget* widget : QApplication::allWidgets()) {
        const HWND window = WindowOfWidget(widget);
        if (CWnd* found = window ? CWnd::FromHandle(window) : nullptr;
            found && found->GetDlgItem(kPercentField))
            return found;
    }
    return nullptr;
}

void PrintNameField() {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* field = qobject_cast<QLineEdit*>(widget); field && field->objectName() == "fileNameEdit") {
            const QPoint corner = field->mapToGlobal(QPoint(0, 0));
            std::cout << "namefield " << corner.x() << ' ' << corner.y() << ' ' << field->width() << ' '
                      << field->height() << std::endl;
        }
    }
}

// As the main window exports its page: the dialog, the picture resampled to the size chosen and written by
// the plug-in of the name.
int RunSave(IAppServices& services, int width, int height, const CString& folder) {
    CExtMgr codecs(VC_PROGRAM_DIR);
    codecs.LoadPlugins();
    const std::vector<BYTE> dib = GreyPicture(width, height);
    CPictureInfo picture;
    if (!picture.SetExternalDib(dib.data(), dib.size()))
        return 1;
    SavePictureRequest request;
    request.filter = services.LoadString(kPictureTypes, 255);
    request.folder = folder;
    request.width = width;
    request.height = height;
    Watcher watcher;
    QTimer::singleShot(0, [&watcher] {
        CWnd* page = FindSavePage();
        if (!page)
            return;
        const struct {
            const char* name;
            int id;
        } places[] = {{"sizemode", kSizeMode},       {"percentfield", kPercentField},
                      {"widthfield", kWidthField},   {"widthspin", kWidthSpin},
                      {"heightfield", kHeightField}, {"heightspin", kHeightSpin}};
        for (const auto& place : places)
            PrintScreenPlace(place.name, *page->GetDlgItem(place.id));
        PrintNameField();
        watcher.Add("fields", [page] {
            if (!::IsWindow(page->m_hWnd))
                return std::string();
            return ItemText(*page, kWidthField) + " " + ItemText(*page, kHeightField);
        });
        watcher.Start();
    });
    CEffectsDialogs dialogs;
    SavePictureChoice choice;
    if (dialogs.RunSavePictureDialog(request, nullptr, choice) != IDOK) {
        std::cout << "cancelled" << std::endl;
        return 0;
    }
    std::unique_ptr<CPictureInfo> written;
    CPictureInfo* saved = &picture;
    if (choice.size.cx != width || choice.size.cy != height) {
        written.reset(picture.ResampledCopy(choice.size, choice.resampleMode));
        saved = written.get();
    }
    if (!saved || codecs.SaveFile(saved, choice.path, choice.bitsPerPixel, choice.preset) != 1) {
        std::cout << "failed" << std::endl;
        return 0;
    }
    std::cout << "saved " << choice.path.GetString() << std::endl;
    return 0;
}

int RunEffects() {
    const std::vector<BYTE> photo = MakePhotoScene(320, 214);
    CWorkBitmap picture;
    if (!picture.SetTo(static_cast<DWORD>(photo.size()), photo.data()))
        return 1;
    picture.Rebuild(true);
    NoEffectsOwner owner;
    CEffectsDlg dialog(&picture, nullptr, &owner);
    Watcher watcher;
    QTimer::singleShot(0, [&] {
        CEffectsComboBox* list = dialog.GetEffectList();
        if (!list)
            return;
        PrintScreenPlace("list", *list);
        watcher.Add("effect", [list] { return ChosenText(*list); });
        watcher.Add("droplist", [list] { return OpenListPlace(*list); });
        watcher.Start();
    });
    dialog.DoModal();
    std::cout << "done" << std::endl;
    return 0;
}

int RunCombo(CWinApp& application) {
    CWnd window;
    if (!window.CreateEx(0, nullptr, "Liste", WS_POPUP | WS_VISIBLE, 100, 100, 300, 300, nullptr, nullptr))
        return 1;
    CComboBox combo;
    // 150 high: the field and a list of some eight lines.
    if (!combo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                      CRect(10, 10, 160, 160), &window, kComboId))
        return 1;
    for (int line = 1; line <= kComboLines; ++line)
        combo.AddString(("Zeile " + std::to_string(line)).c_str());
    application.m_pMainWnd = &window;
    Watcher watcher;
    PrintScreenPlace("list", combo);
    watcher.Add("chosen", [&combo] { return ChosenText(combo); });
    watcher.Add("droplist", [&combo] { return OpenListPlace(combo); });
    watcher.Start();
    return application.Run();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    EnsureUiApplication();
    const HMODULE resources = LoadLibrary(VC_PROGRAM_DIR "/qz_res.deu");
    const HMODULE texts = LoadLibrary(VC_PROGRAM_DIR "/qz_txt.deu");
    const HMODULE effects = LoadLibrary(VC_PROGRAM_DIR "/libEffects.so");
    if (!resources || !texts || !effects)
        return 1;
    AfxSetResourceHandle(resources);
    HelperServices services(texts, resources, effects);
    SetAppServices(&services);
    CQtFileChooser chooser;
    SetFileChooser(&chooser);
    CQtMessageBoxPresenter boxes;
    SetMessageBoxPresenter(&boxes);
    CWinApp application("Vellumcraft");
    int result = 2;
    if (std::strcmp(argv[1], "save") == 0 && argc == 5)
        result = RunSave(services, std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    else if (std::strcmp(argv[1], "effects") == 0)
        result = RunEffects();
    else if (std::strcmp(argv[1], "combo") == 0)
        result = RunCombo(application);
    SetMessageBoxPresenter(nullptr);
    SetFileChooser(nullptr);
    SetAppServices(nullptr);
    FreeLibrary(effects);
    FreeLibrary(texts);
    FreeLibrary(resources);
    return result;
}
