// The file browser as a user meets it: thumbnails that show each file's own picture, folder switches
// and closing during a run, views that make no thumbnail twice, the folder watch, the folder tree, the
// properties text and confirmation.

#include "albums/BrowseFileDlg.h"

#include "albums/BrowseFileSettingsDlg.h"
#include "image/ExtMgr.h"
#include "platform/base/Module.h"
#include "platform/base/Profile.h"
#include "platform/base/Resource.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/ui/TimerTesting.h"
#include "skin/ColorPicker.h"
#include "tests/support/FakeAppServices.h"
#include "tests/support/RunTool.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <QImage>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Drives the real browse dialog modally and checks it only through its controls, as a user would
// see them. The fixture swaps in a thumbnail maker that counts each path it is asked for and can
// hold or slow its callers. It writes solid-colour BMPs whose centre colour tells which file a
// thumbnail came from. Each test's script runs from a zero-delay timer inside the dialog's modal
// loop, and waits on the list, tree and text controls while pumping messages. The counts in g_made
// show whether a thumbnail was made more than once, and profile values and the last picture folder
// are checked for leaking past one dialog.
constexpr char kAllFiles[] = "Alle Dateien|*.*||";
constexpr char kPictures[] = "Bilder|*.bmp;*.jpg||";
constexpr int kThumbnailSide = 40;

// Guards g_made, which the counting maker updates on whatever thread the dialog calls it from
// while the test thread reads it.
std::mutex g_madeLock;
// Path to the number of calls for that path. It is cleared in SetUp, and also per case where a
// test runs several dialogs.
std::map<CString, int> g_made;
// Extra sleep after counting, in milliseconds, so that a run stays busy long enough for a folder
// switch or a close to land in the middle of it. SetUp sets it to 0.
std::atomic<int> g_thumbnailDelayMs{0};
// While set, each file taken waits before its thumbnail is made.
std::atomic<bool> g_hold{false};

// The program's thumbnail, counted per file.
CPictureInfo* CountingThumbnailMaker(const CString& path, const CSize& size, COLORREF background) {
    {
        // The count is taken before any holding or sleeping, so a call still in progress is
        // already counted. A test that waits for MadeCount() > 0 therefore knows that some call
        // has started.
        std::lock_guard lock(g_madeLock);
        ++g_made[path];
    }
    // Polls in 1 ms steps instead of blocking, so clearing g_hold from any thread releases every
    // held call within a millisecond or so.
    while (g_hold.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(g_thumbnailDelayMs.load()));
    // The real plugin maker makes the picture, so the thumbnail shows what the file actually
    // contains.
    return MakePluginThumbnail(path, size, background);
}

// Returns 0 for a path that was never asked for.
int MadeCountOf(const CString& path) {
    std::lock_guard lock(g_madeLock);
    const auto found = g_made.find(path);
    return found == g_made.end() ? 0 : found->second;
}

// Sums over all paths, so a path that was asked for twice counts twice.
int MadeCount() {
    std::lock_guard lock(g_madeLock);
    int count = 0;
    for (const auto& [path, made] : g_made)
        count += made;
    return count;
}

// A 24-bit BMP file of one colour.
void WriteSolidBmp(const CString& path, COLORREF colour, int width = 60, int height = 40) {
    // BMP rows are padded to a multiple of 4 bytes. Width 60 gives 180 bytes, which is already
    // aligned; width 30 gives 90, which is rounded up to 92.
    const int stride = (width * 3 + 3) & ~3;
    const int pixels = stride * height;
    // 54 bytes are the 14-byte file header plus the 40-byte info header. A 60 x 40 picture gives
    // 54 + 180 * 40 = 7254 bytes, the file size the properties test expects. Zero filling leaves
    // the compression field at none.
    std::vector<unsigned char> file(54 + static_cast<std::size_t>(pixels), 0);
    // Writes the low `bytes` bytes of value at offset `at`, least significant first, as BMP
    // headers store them.
    auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    };
    // BMP signature, then the total file size. The pixel data starts right after the 54 header
    // bytes.
    put(0, 0x4D42, 2);
    put(2, static_cast<std::uint32_t>(file.size()), 4);
    put(10, 54, 4);
    // Info header size, width, and a positive height (rows stored bottom-up), followed by one
    // plane and 24 bits per pixel.
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Each pixel is stored blue, green, red. Every pixel has the same colour, so the
            // bottom-up row order makes no difference here.
            const std::size_t at = 54 + static_cast<std::size_t>(y * stride + x * 3);
            file[at] = GetBValue(colour);
            file[at + 1] = GetGValue(colour);
            file[at + 2] = GetRValue(colour);
        }
    }
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // when the function returns.
    std::ofstream(path.GetString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// Gives each index its own colour, so a thumbnail's centre pixel identifies its file. 53 is odd,
// so the red part alone differs for any two indices below 256. For example, 0 gives RGB(0, 40,
// 80), 1 gives RGB(53, 137, 231) and 100 gives RGB(180, 12, 76).
COLORREF ColourOf(int index) {
    return RGB((index * 53) % 256, (index * 97 + 40) % 256, (index * 151 + 80) % 256);
}

// Base fixture: an isolated profile, the program's resource module and plugins, and the counting
// maker. Helpers reach controls of the dialog that Run is currently showing.
class BrowseFileDlgTest : public UiTest {
protected:
    // The thumbnail size is written to the profile before any dialog reads it, so every cell
    // starts at 40 x 40.
    void SetUp() override {
        UiTest::SetUp();
        SetProfileFolderForTesting(m_profile.Path());
        WriteProfileInt("Settings\\Thumbnails\\Browse", "thumbcx", kThumbnailSide);
        WriteProfileInt("Settings\\Thumbnails\\Browse", "thumbcy", kThumbnailSide);
        // The resource module is loaded from the program folder and made current, so the dialog's
        // resources come from it. If it is missing, SetUp stops before anything else runs.
        m_resources = LoadLibrary(VC_PROGRAM_DIR "/qz_res.deu");
        ASSERT_NE(nullptr, m_resources);
        m_previousResources = AfxGetResourceHandle();
        AfxSetResourceHandle(m_resources);
        m_services.SetResourceModule(m_resources);
        m_plugins = std::make_unique<CExtMgr>(VC_PROGRAM_DIR);
        m_plugins->LoadPlugins();
        // The globals outlive each fixture, so counts, delay and hold left behind by an earlier
        // test are reset here.
        g_made.clear();
        g_thumbnailDelayMs = 0;
        g_hold = false;
        // The counting maker is installed last, once the plugins it calls into are loaded.
        SetThumbnailMakerForTesting(CountingThumbnailMaker);
    }
    // Undoes SetUp in reverse order. The maker is removed before the plugins go, and the previous
    // resource handle is restored before the module is freed.
    void TearDown() override {
        SetThumbnailMakerForTesting(nullptr);
        m_plugins.reset();
        AfxSetResourceHandle(m_previousResources);
        FreeLibrary(m_resources);
        SetProfileFolderForTesting("");
        UiTest::TearDown();
    }

    // Runs the dialog; script runs once it shows and the first folder is open, and the dialog is
    // cancelled after it unless the script ends it itself.
    int Run(CBrowseFileDlg& dialog, const std::function<void()>& script, bool cancelAfter = true) {
        // Helpers such as List(), Text() and Click() use this pointer. It is valid only while this
        // run's dialog exists.
        m_dialog = &dialog;
        bool ran = false;
        // A zero-delay single shot fires only once DoModal's event loop is running, so the script
        // sees a dialog that is already shown. The timer is tied to m_receiver's object.
        QTimer::singleShot(0, m_receiver, [&] {
            ran = true;
            // Advances the test timers by 500 ms so that the dialog's delayed start work has run
            // before the script looks at it.
            AdvanceTimersForTesting(500);
            script();
            if (cancelAfter)
                dialog.EndDialog(IDCANCEL);
        });
        // Blocks until the script, the dialog itself, or the cancel after the script ends the
        // dialog.
        const int result = static_cast<int>(dialog.DoModal());
        // Destroying the context object cancels a single shot that has not fired yet, because Qt
        // drops timers whose context is gone. A script from this run can then never fire during
        // the next one.
        m_receiver.Reset();
        EXPECT_TRUE(ran) << "the dialog ended before it showed: " << result;
        return result;
    }

    // Owns the script's timer, so that a dialog that ends before it runs takes the script along.
    struct Receiver {
        // A fresh QObject for each run, which serves as the context for that run's timers.
        std::unique_ptr<QObject> object = std::make_unique<QObject>();
        // The implicit conversion lets the receiver be passed wherever QTimer::singleShot expects
        // a context object.
        operator QObject*() const { return object.get(); }
        void Reset() { object = std::make_unique<QObject>(); }
    };

    // Control 6004 is the file list and 1140 the folder tree. The casts are unchecked.
    CListCtrl& List() const { return *static_cast<CListCtrl*>(m_dialog->GetDlgItem(6004)); }
    CTreeCtrl& Tree() const { return *static_cast<CTreeCtrl*>(m_dialog->GetDlgItem(1140)); }
    CString Text(int id) const {
        CString text;
        m_dialog->GetDlgItemText(id, text);
        return text;
    }
    // SendMessage runs the handler synchronously, so its effects are visible when Click returns.
    // The button's own window handle goes in lParam, as a real click notification carries it.
    void Click(int id) const {
        m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                              reinterpret_cast<LPARAM>(m_dialog->GetDlgItem(id)->GetSafeHwnd()));
    }

    // At most 3000 rounds with a 5 ms sleep each, so at least 15 seconds. Messages are pumped
    // before every check, so the dialog can handle notifications and posted results meanwhile.
    // Returns false on timeout so callers can ASSERT on it.
    static bool WaitFor(const std::function<bool()>& done) {
        for (int round = 0; round < 3000; ++round) {
            PumpMessages();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // What the list shows, for failure messages.
    std::string Shown() const {
        // Produces text such as "shown: a.bmp=0 b.bmp=-1, made 2, folder <status text>", with each
        // item's image index and the status line of control 6018.
        std::string shown = "shown:";
        for (int i = 0; i < List().GetItemCount(); ++i)
            shown += " " + std::string(List().GetItemText(i, 0)) + "=" + std::to_string(ImageOf(i));
        return shown + ", made " + std::to_string(MadeCount()) + ", folder " + std::string(Text(6018));
    }
    std::vector<CString> Names() const {
        std::vector<CString> names;
        for (int i = 0; i < List().GetItemCount(); ++i)
            names.push_back(List().GetItemText(i, 0));
        return names;
    }
    // Reads only the image index of the item. AllHaveImages treats a negative index as "no
    // thumbnail yet".
    int ImageOf(int item) const {
        LVITEM lookup{};
        lookup.mask = LVIF_IMAGE;
        lookup.iItem = item;
        List().GetItem(&lookup);
        return lookup.iImage;
    }
    bool AllHaveImages() const {
        for (int i = 0; i < List().GetItemCount(); ++i)
            if (ImageOf(i) < 0)
                return false;
        return true;
    }
    // Takes the picture at the item's index in the list's normal image list. The list must be in a
    // view that uses that image list.
    QImage PictureOf(int item) const {
        const auto images = reinterpret_cast<HIMAGELIST>(List().SendMessage(LVM_GETIMAGELIST, LVSIL_NORMAL));
        return ImageListPicture(images, ImageOf(item));
    }
    // The colour in the middle of the item's picture; CLR_NONE when it has none.
    COLORREF CentreColour(int item) const {
        // An item with no picture yields CLR_NONE.
        const QImage picture = PictureOf(item);
        if (picture.isNull())
            return CLR_NONE;
        const QRgb pixel = picture.pixel(picture.width() / 2, picture.height() / 2);
        // Only fully opaque pixels count. A transparent pixel, such as the empty rows of a
        // thumbnail fitted into its cell, gives CLR_NONE rather than some colour.
        return qAlpha(pixel) == 255 ? RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)) : CLR_NONE;
    }
    // Compares the exact text of direct children only, and returns nullptr if none matches.
    HTREEITEM ChildNamed(HTREEITEM parent, const CString& name) const {
        for (HTREEITEM child = Tree().GetChildItem(parent); child; child = Tree().GetNextSiblingItem(child))
            if (Tree().GetItemText(child) == name)
                return child;
        return nullptr;
    }
    std::vector<CString> ChildNames(HTREEITEM parent) const {
        std::vector<CString> names;
        for (HTREEITEM child = Tree().GetChildItem(parent); child; child = Tree().GetNextSiblingItem(child))
            names.push_back(Tree().GetItemText(child));
        return names;
    }
    // Sets selected and focused together, as a click would. Earlier items keep their state, and
    // the dialog reacts through the list's change notifications.
    void SelectListItem(int item) const {
        List().SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }

    // Solid pictures "bild00.bmp"... of ColourOf(first + i) in folder.
    static void WritePictures(const CString& folder, const char* stem, int count, int first = 0) {
        // Names are stem plus a two-digit index starting at 00, and colours start at
        // ColourOf(first). For example, WritePictures(f, "b", 16, 100) writes b00.bmp to b15.bmp
        // in ColourOf(100) to ColourOf(115).
        for (int i = 0; i < count; ++i) {
            CString path;
            path.Format("%s/%s%02d.bmp", folder.GetString(), stem, i);
            WriteSolidBmp(path, ColourOf(first + i));
        }
    }

    // m_profile keeps profile writes away from the real profile. m_folder is the folder most
    // dialogs open first.
    TempFolder m_profile;
    TempFolder m_folder;
    HMODULE m_resources = nullptr;
    HINSTANCE m_previousResources = nullptr;
    std::unique_ptr<CExtMgr> m_plugins;
    FakeAppServices m_services;
    CBrowseFileDlg* m_dialog = nullptr;
    Receiver m_receiver;
};

// Four BMPs, a text file and a truncated JPEG. With kAllFiles all six files are candidates, but
// only files with a picture appear in thumbnail view.
TEST_F(BrowseFileDlgTest, EachThumbnailShowsItsOwnFileAndViewsMakeNoneTwice) {
    const CString folder = m_folder.Path();
    const std::map<CString, COLORREF> colours = {{"rot.bmp", RGB(220, 20, 30)},
                                                 {"gruen.bmp", RGB(20, 200, 40)},
                                                 {"blau.bmp", RGB(30, 40, 210)},
                                                 {"magenta.bmp", RGB(255, 0, 255)}};
    for (const auto& [name, colour] : colours)
        WriteSolidBmp(folder + "/" + name, colour);
    // A file that is not a picture: the maker is asked for it and produces nothing.
    std::ofstream((folder + "/notiz.txt").GetString()) << "kein Bild";
    // A real JPEG is made by the external tool, copied, and the copy is cut to a third of its size
    // so that it cannot be read. The intact original is removed, so only the broken copy is
    // listed.
    ASSERT_EQ(0,
              RunTool(InToolLocale("gm convert -size 64x48 xc:orange " + std::string(folder) + "/ganz.jpg")));
    std::filesystem::copy_file((folder + "/ganz.jpg").GetString(), (folder + "/kaputt.jpg").GetString());
    std::filesystem::resize_file((folder + "/kaputt.jpg").GetString(),
                                 std::filesystem::file_size((folder + "/ganz.jpg").GetString()) / 3);
    std::filesystem::remove((folder + "/ganz.jpg").GetString());

    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kAllFiles);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    Run(dialog, [&] {
        // Four items, because the text file and the broken JPEG have no thumbnail and so are not
        // listed in this view.
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 4 && AllHaveImages(); })) << Shown();
        for (int i = 0; i < 4; ++i) {
            const CString name = List().GetItemText(i, 0);
            // Each centre pixel must equal its own file's colour. A thumbnail placed on a
            // neighbour's item would fail this.
            EXPECT_EQ(colours.at(name), CentreColour(i)) << name.GetString();
            // 60 x 40 fitted into the 40 x 40 cell: the rows above and below show the list's background.
            EXPECT_EQ(0, qAlpha(PictureOf(i).pixel(kThumbnailSide / 2, 0))) << name.GetString();
        }
        EXPECT_EQ((std::vector<CString>{"blau.bmp", "gruen.bmp", "magenta.bmp", "rot.bmp"}), Names());
        const int made = MadeCount();
        // 6 is the four pictures plus notiz.txt and kaputt.jpg, each asked for exactly once.
        EXPECT_EQ(6, made);

        // 6010 switches the list to icons, which lists all six files whether or not a picture was
        // made.
        Click(6010);
        EXPECT_EQ((std::vector<CString>{"blau.bmp", "gruen.bmp", "kaputt.jpg", "magenta.bmp", "notiz.txt",
                                        "rot.bmp"}),
                  Names());
        // Back in thumbnails: the pictures made stay; the two files without one are tried again.
        Click(6009);
        // made + 2: only the two files that failed are asked for again. The four cached pictures
        // are reused.
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 4 && MadeCount() == made + 2; }))
            << Shown();
        EXPECT_TRUE(AllHaveImages());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(colours.at(List().GetItemText(i, 0)), CentreColour(i));
        // Every path that was asked for is checked: readable ones exactly once, the two unreadable
        // ones twice.
        for (const auto& [path, count] : g_made) {
            const bool unreadable = path.Find("kaputt") >= 0 || path.Find("notiz") >= 0;
            EXPECT_EQ(unreadable ? 2 : 1, count) << path.GetString();
        }
    });
}

// g_hold is set before the dialog opens, so every maker call stops right after being counted.
TEST_F(BrowseFileDlgTest, AViewSwitchDuringARunMakesEachThumbnailOnce) {
    constexpr int kFiles = 24;
    WritePictures(m_folder.Path(), "bild", kFiles);
    g_hold = true;
    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
    dialog.m_ofn.lpstrInitialDir = m_folder.Path().GetString();
    Run(dialog, [&] {
        // The cores hold their first files, unmade, when the view changes; they finish while it does.
        ASSERT_TRUE(WaitFor([] { return MadeCount() > 0; }));
        // Releases the held calls 200 ms later, meant to land after both view clicks. The jthread
        // joins when the script's lambda returns.
        const std::jthread release([] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            g_hold = false;
        });
        Click(6010);
        Click(6009);
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == kFiles && AllHaveImages(); })) << Shown();
        for (int i = 0; i < kFiles; ++i)
            EXPECT_EQ(ColourOf(i), CentreColour(i)) << i;
        // Exactly 24 calls: switching away and back did not hand out again any file already taken.
        EXPECT_EQ(kFiles, MadeCount());
        for (const auto& [path, count] : g_made)
            EXPECT_EQ(1, count) << path.GetString();
    });
}

TEST_F(BrowseFileDlgTest, APictureCopiedSlowlyIntoTheFolderShowsOnceItIsWhole) {
    TempFolder source;
    const std::string whole = (source.Path() + "/ganz.jpg").str();
    ASSERT_EQ(0, RunTool(InToolLocale("gm convert -size 64x48 xc:orange " + whole)));
    std::ifstream wholeFile(whole, std::ios::binary);
    // The whole JPEG is kept in memory so that it can be written in two halves.
    const std::string bytes((std::istreambuf_iterator<char>(wholeFile)), std::istreambuf_iterator<char>());
    WritePictures(m_folder.Path(), "bild", 1);
    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
    dialog.m_ofn.lpstrInitialDir = m_folder.Path().GetString();
    Run(dialog, [&] {
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 1 && AllHaveImages(); }));
        const CString copy = m_folder.Path() + "/langsam.jpg";
        {
            std::ofstream file(copy.GetString(), std::ios::binary);
            // Only the first half is written and flushed, so the folder watch sees a file with
            // incomplete content.
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
            file.flush();
            // The browser sees the half file meanwhile and finds no picture in it.
            ASSERT_TRUE(WaitFor([&] { return MadeCountOf(copy) > 0 && List().GetItemCount() == 1; }))
                << Shown();
            // Waits 600 ms while pumping messages, so the dialog handles its watch events for the
            // half file. The wait itself ends only when the time is up.
            const auto halfway = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
            WaitFor([&] { return std::chrono::steady_clock::now() >= halfway; });
            // The second half is written. The stream is closed at the end of the block, which
            // completes the file.
            file.write(bytes.data() + bytes.size() / 2,
                       static_cast<std::streamsize>(bytes.size() - bytes.size() / 2));
        }
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 2 && AllHaveImages(); })) << Shown();
        EXPECT_EQ((std::vector<CString>{"bild00.bmp", "langsam.jpg"}), Names());
        // Orange after JPEG compression. The ranges allow for rounding instead of demanding an
        // exact colour.
        const COLORREF centre = CentreColour(1);
        EXPECT_TRUE(GetRValue(centre) > 240 && GetGValue(centre) > 150 && GetGValue(centre) < 180 &&
                    GetBValue(centre) < 20)
            << std::hex << centre;
    });
}

// Sixteen files in each folder. The 5 ms delay keeps a run in progress across the rapid switches.
TEST_F(BrowseFileDlgTest, ThirtyFolderSwitchesDuringARunEndWithTheLastFolder) {
    const CString first = m_folder.Path() + "/erster";
    const CString second = m_folder.Path() + "/zweiter";
    std::filesystem::create_directory(first.GetString());
    std::filesystem::create_directory(second.GetString());
    WritePictures(first, "a", 16, 0);
    WritePictures(second, "b", 16, 100);
    g_thumbnailDelayMs = 5;

    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
    dialog.m_ofn.lpstrInitialDir = m_folder.Path().GetString();
    Run(dialog, [&] {
        // The start folder is m_folder itself. Its node is selected, and both subfolders are its
        // children once it is expanded.
        const HTREEITEM parent = Tree().GetSelectedItem();
        ASSERT_NE(nullptr, parent);
        Tree().Expand(parent, TVE_EXPAND);
        const HTREEITEM items[] = {ChildNamed(parent, "erster"), ChildNamed(parent, "zweiter")};
        ASSERT_TRUE(items[0] && items[1]);
        // Selections alternate starting with erster. The last one, at i = 29, selects items[1], so
        // zweiter ends up shown.
        for (int i = 0; i < 30; ++i) {
            Tree().SelectItem(items[i % 2]);
            // Messages are pumped after each selection, so every switch is handled while the
            // previous run is still making thumbnails.
            PumpMessages();
        }
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 16 && AllHaveImages(); })) << Shown();
        // Only the b files of zweiter, in order and with colours 100 + i. Nothing from erster may
        // remain or leak into this list.
        for (int i = 0; i < 16; ++i) {
            CString name;
            name.Format("b%02d.bmp", i);
            EXPECT_EQ(name, List().GetItemText(i, 0));
            EXPECT_EQ(ColourOf(100 + i), CentreColour(i)) << name.GetString();
        }
    });
}

TEST_F(BrowseFileDlgTest, ClosingDuringARunStopsTheWorkAtOnce) {
    WritePictures(m_folder.Path(), "bild", 80);
    g_thumbnailDelayMs = 500;
    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
    dialog.m_ofn.lpstrInitialDir = m_folder.Path().GetString();
    EXPECT_EQ(IDCANCEL, Run(dialog, [&] { ASSERT_TRUE(WaitFor([] { return MadeCount() > 0; })); }));
    const int made = MadeCount();
    EXPECT_LT(made, 80);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(made, MadeCount());
}

TEST_F(BrowseFileDlgTest, WatchAddsAndRemovesFilesAndSubfolders) {
    const CString folder = m_folder.Path();
    WritePictures(folder, "bild", 3);
    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    Run(dialog, [&] {
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 3 && AllHaveImages(); }));
        const CString status = Text(6018);
        // The status line is read once here. The test then expects it to stay unchanged while the
        // watch adds an item.
        EXPECT_EQ(CString("3 Objekte"), status);

        // A file written while the folder is shown appears as the fourth item, with its own
        // thumbnail.
        WriteSolidBmp(folder + "/neu.bmp", RGB(250, 200, 10));
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 4 && AllHaveImages(); })) << Shown();
        EXPECT_EQ(CString("neu.bmp"), List().GetItemText(3, 0));
        EXPECT_EQ(RGB(250, 200, 10), CentreColour(3));
        EXPECT_EQ(status, Text(6018));

        // After a removal the remaining items keep their own pictures. Item 1 now shows bild02, so
        // ColourOf(2).
        std::filesystem::remove((folder + "/bild01.bmp").GetString());
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 3; }));
        EXPECT_EQ((std::vector<CString>{"bild00.bmp", "bild02.bmp", "neu.bmp"}), Names());
        EXPECT_EQ(ColourOf(0), CentreColour(0));
        EXPECT_EQ(ColourOf(2), CentreColour(1));
        EXPECT_EQ(RGB(250, 200, 10), CentreColour(2));

        // Once the shown folder's node is expanded, a created subfolder appears as its child and a
        // removed one disappears. After that the node reports no children.
        const HTREEITEM shown = Tree().GetSelectedItem();
        Tree().Expand(shown, TVE_EXPAND);
        std::filesystem::create_directory((folder + "/Unterordner").GetString());
        ASSERT_TRUE(WaitFor([&] { return ChildNamed(shown, "Unterordner") != nullptr; }));
        std::filesystem::remove((folder + "/Unterordner").GetString());
        ASSERT_TRUE(WaitFor([&] { return ChildNamed(shown, "Unterordner") == nullptr; }));
        EXPECT_FALSE(Tree().ItemHasChildren(shown));
    });
}

// One way of writing a file anew while its folder is shown.
struct RewriteCase {
    const char* name;
    // Writes the new picture of the colour over the file at path.
    std::function<void(const CString& path, COLORREF colour)> rewrite;
    // The list shows icons while the file is written, thumbnails again afterwards.
    bool inIconsView;
};

// Runs the base fixture once for each entry in kRewriteCases.
class RewrittenFileTest : public BrowseFileDlgTest, public testing::WithParamInterface<RewriteCase> {};

// A picture written anew under its name while the folder is shown gets a thumbnail of what it shows now.
TEST_P(RewrittenFileTest, GetsANewThumbnail) {
    const RewriteCase& c = GetParam();
    WritePictures(m_folder.Path(), "bild", 3);
    const CString path = m_folder.Path() + "/bild01.bmp";
    constexpr COLORREF kNew = RGB(250, 200, 10);
    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
    dialog.m_ofn.lpstrInitialDir = m_folder.Path().GetString();
    Run(dialog, [&] {
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 3 && AllHaveImages(); })) << Shown();
        ASSERT_EQ(ColourOf(1), CentreColour(1));
        // The count before the rewrite. A larger count afterwards shows the file was made again
        // and not served from cache.
        const int made = MadeCountOf(path);
        // In the icons case the list leaves thumbnail view before the write and returns to it
        // afterwards.
        if (c.inIconsView)
            Click(6010);
        c.rewrite(path, kNew);
        if (c.inIconsView)
            Click(6009);
        // Waits until the centre shows the new colour. The neighbours keep their colours and the
        // order stays the same.
        ASSERT_TRUE(WaitFor([&] { return CentreColour(1) == kNew; })) << Shown();
        EXPECT_EQ((std::vector<CString>{"bild00.bmp", "bild01.bmp", "bild02.bmp"}), Names());
        EXPECT_EQ(ColourOf(0), CentreColour(0));
        EXPECT_EQ(ColourOf(2), CentreColour(2));
        EXPECT_GT(MadeCountOf(path), made);
    });
}

// Cases: same size, a 30 x 20 picture (different dimensions and file size), replacement by a
// rename, and a write while icons are shown.
const RewriteCase kRewriteCases[] = {
    {"InPlaceAtTheSameSize", [](const CString& path, COLORREF colour) { WriteSolidBmp(path, colour); },
     false},
    {"InPlaceAtAnotherSize",
     [](const CString& path, COLORREF colour) { WriteSolidBmp(path, colour, 30, 20); }, false},
    {"ReplacedByARename",
     [](const CString& path, COLORREF colour) {
         TempFolder elsewhere;
         const CString made = elsewhere.Path() + "/neu.bmp";
         WriteSolidBmp(made, colour);
         // The new file is copied next to the old one under a temporary name, and the rename then
         // puts it in place in one step.
         std::filesystem::copy_file(made.str(), (path + ".neu").str());
         std::filesystem::rename((path + ".neu").str(), path.str());
     },
     false},
    {"WhileTheListShowsIcons", [](const CString& path, COLORREF colour) { WriteSolidBmp(path, colour); },
     true},
};

// Each instance is named after its case's name.
INSTANTIATE_TEST_SUITE_P(Writes, RewrittenFileTest, testing::ValuesIn(kRewriteCases),
                         [](const testing::TestParamInfo<RewriteCase>& info) { return info.param.name; });

TEST_F(BrowseFileDlgTest, ChangeInAnUnselectedFolderChangesOnlyTheTree) {
    const CString other = m_folder.Path() + "/anderer";
    const CString shownFolder = m_folder.Path() + "/gezeigt";
    // Creating alt gives anderer a child, so its tree node can be expanded.
    std::filesystem::create_directories((other + "/alt").GetString());
    std::filesystem::create_directory(shownFolder.GetString());
    WritePictures(shownFolder, "bild", 2);
    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
    dialog.m_ofn.lpstrInitialDir = shownFolder.GetString();
    Run(dialog, [&] {
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 2 && AllHaveImages(); }));
        // anderer is a sibling of the shown folder, so it is looked up under the selected node's
        // parent.
        const HTREEITEM otherItem = ChildNamed(Tree().GetParentItem(Tree().GetSelectedItem()), "anderer");
        ASSERT_NE(nullptr, otherItem);
        Tree().Expand(otherItem, TVE_EXPAND);
        std::filesystem::create_directory((other + "/neu").GetString());
        WritePictures(other, "fremd", 2);
        // Calls the change handler directly with the unselected folder's tree item, once for
        // file-name changes and once for folder-name changes. Both calls are expected to return 0.
        EXPECT_EQ(0, dialog.OnDirectoryChanged(kFileNamesChanged, reinterpret_cast<LPARAM>(otherItem)));
        EXPECT_EQ(0, dialog.OnDirectoryChanged(kFolderNamesChanged, reinterpret_cast<LPARAM>(otherItem)));
        // The list still shows only the selected folder's files. The other folder's node gains neu
        // next to alt.
        EXPECT_EQ((std::vector<CString>{"bild00.bmp", "bild01.bmp"}), Names());
        EXPECT_EQ((std::vector<CString>{"alt", "neu"}), ChildNames(otherItem));
    });
}

TEST_F(BrowseFileDlgTest, TreeOpensANestedStartFolderInCollationOrder) {
    const CString nested = m_folder.Path() + "/Reisen/2024/Italien";
    std::filesystem::create_directories(nested.GetString());
    // Names that differ in case, in numbers and by an umlaut, to test the sort order of the tree.
    for (const char* name : {"Bild 10", "bild 1", "Bild 2", "Äpfel", "Zug"})
        std::filesystem::create_directory((m_folder.Path() + "/Reisen/2024/" + name).GetString());
    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
    dialog.m_ofn.lpstrInitialDir = nested.GetString();
    Run(dialog, [&] {
        const HTREEITEM selected = Tree().GetSelectedItem();
        ASSERT_NE(nullptr, selected);
        // The nested start folder is selected, and its parent is expanded to show it.
        EXPECT_EQ(CString("Italien"), Tree().GetItemText(selected));
        const HTREEITEM year = Tree().GetParentItem(selected);
        EXPECT_EQ(CString("2024"), Tree().GetItemText(year));
        EXPECT_TRUE(Tree().GetItemState(year, TVIS_EXPANDED) & TVIS_EXPANDED);
        // The expected order ignores case (bild 1 before Bild 2), compares numbers by value (2
        // before 10) and sorts Äpfel among the A names.
        EXPECT_EQ((std::vector<CString>{"Äpfel", "bild 1", "Bild 2", "Bild 10", "Italien", "Zug"}),
                  ChildNames(year));

        Tree().Expand(selected, TVE_EXPAND);
        // An empty leaf folder has no children after being expanded.
        EXPECT_FALSE(Tree().ItemHasChildren(selected));
    });
}

TEST_F(BrowseFileDlgTest, UnreadableFolderPutsTheSelectionBack) {
    const CString gone = m_folder.Path() + "/weg";
    std::filesystem::create_directory(gone.GetString());
    WritePictures(m_folder.Path(), "bild", 2);
    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
    dialog.m_ofn.lpstrInitialDir = m_folder.Path().GetString();
    Run(dialog, [&] {
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 2 && AllHaveImages(); })) << Shown();
        const HTREEITEM shown = Tree().GetSelectedItem();
        Tree().Expand(shown, TVE_EXPAND);
        const HTREEITEM goneItem = ChildNamed(shown, "weg");
        ASSERT_NE(nullptr, goneItem);
        // The folder is removed after its tree node exists, so selecting the node finds nothing to
        // read.
        std::filesystem::remove(gone.GetString());
        Tree().SelectItem(goneItem);
        // The selection returns to the folder that was shown, and the list keeps its two items and
        // their pictures.
        EXPECT_EQ(shown, Tree().GetSelectedItem());
        ASSERT_EQ(2, List().GetItemCount());
        EXPECT_EQ(ColourOf(0), CentreColour(0));
        EXPECT_EQ(ColourOf(1), CentreColour(1));
    });
}

TEST_F(BrowseFileDlgTest, SelectionChangesWithinATenthOfASecondUpdateThePropertiesOnce) {
    WritePictures(m_folder.Path(), "bild", 3);
    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
    dialog.m_ofn.lpstrInitialDir = m_folder.Path().GetString();
    Run(dialog, [&] {
        ASSERT_EQ(3, List().GetItemCount());
        // Three selections in quick succession, inside one 100 ms window.
        for (int item = 0; item < 3; ++item)
            SelectListItem(item);
        // At 99 ms the properties are still empty. One more millisecond shows the last selected
        // file. Its size is 7254 bytes, from 54 + 180 * 40.
        AdvanceTimersForTesting(99);
        EXPECT_EQ(CString(), Text(6005));
        AdvanceTimersForTesting(1);
        EXPECT_EQ(
            CString("Name: \t\tbild02.bmp\nBreite: \t\t60\nHöhe: \t\t40\nBPP: \t\t24\nDateigröße: \t7254\n"
                    "Kompression: \tNone"),
            Text(6005));
        // The status line and the file-name field (1141) are expected to describe bild02.bmp.
        EXPECT_EQ(CString("1 Objekte aus 3 ausgewählt"), Text(6018));
        EXPECT_EQ(CString("bild02.bmp"), Text(1141));
    });
}

TEST_F(BrowseFileDlgTest, ThePropertiesFollowTheirFileWhileOthersLeaveAndGoWithIt) {
    const CString folder = m_folder.Path();
    for (int i = 0; i < 3; ++i) {
        CString path;
        path.Format("%s/bild%02d.bmp", folder.GetString(), i);
        // Widths 60, 70 and 80, so the width line of the properties tells which file is described.
        WriteSolidBmp(path, ColourOf(i), 60 + 10 * i, 40);
    }
    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    Run(dialog, [&] {
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 3 && AllHaveImages(); }));
        SelectListItem(2);
        AdvanceTimersForTesting(100);
        const CString described = Text(6005);
        ASSERT_EQ(0, described.Find("Name: \t\tbild02.bmp\nBreite: \t\t80\n")) << described.GetString();
        // Removing the other files shrinks the list. After the 100 ms timer has run, the text
        // still describes bild02.bmp.
        for (const char* name : {"bild00.bmp", "bild01.bmp"}) {
            std::filesystem::remove((folder + "/" + name).GetString());
            const int left = List().GetItemCount() - 1;
            ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == left; }));
            AdvanceTimersForTesting(100);
            EXPECT_EQ(described, Text(6005)) << "after " << name;
        }
        // Once the described file itself is removed, the properties text must become empty.
        std::filesystem::remove((folder + "/bild02.bmp").GetString());
        ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 0; }));
        AdvanceTimersForTesting(100);
        EXPECT_EQ(CString(), Text(6005)) << "the file described is gone";
    });
}

TEST_F(BrowseFileDlgTest, OkTakesTypedNamesWithBlanksAndChosenNamesWhole) {
    const CString folder = m_folder.Path();
    WriteSolidBmp(folder + "/Sag \"Hallo\".bmp", RGB(1, 2, 3));
    {
        CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY, kPictures);
        dialog.m_ofn.lpstrInitialDir = folder.GetString();
        EXPECT_EQ(IDOK, Run(
                            dialog,
                            [&] {
                                // Two quoted names containing blanks, plus a trailing blank, typed
                                // into the name field. OK returns them as two paths in typed
                                // order, even though neither file exists.
                                dialog.SetDlgItemText(1141, "\"Urlaub am See.jpg\" \"b.jpg\" ");
                                Click(IDOK);
                            },
                            false));
        std::vector<CString> paths;
        for (POSITION pos = dialog.GetStartPosition(); pos;)
            paths.push_back(dialog.GetSelectedPaths(pos));
        EXPECT_EQ((std::vector<CString>{folder + "/Urlaub am See.jpg", folder + "/b.jpg"}), paths);
    }
    {
        // A name that contains quote characters, chosen from the list, is returned whole rather
        // than split at its quotes.
        CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
        dialog.m_ofn.lpstrInitialDir = folder.GetString();
        EXPECT_EQ(IDOK, Run(
                            dialog,
                            [&] {
                                ASSERT_EQ(1, List().GetItemCount());
                                SelectListItem(0);
                                Click(IDOK);
                            },
                            false));
        EXPECT_EQ(CString("Sag \"Hallo\".bmp"), dialog.GetFileName());
        EXPECT_EQ(folder + "/Sag \"Hallo\".bmp", dialog.FormatPath());
        // Confirming moves the last picture folder to the folder shown.
        EXPECT_EQ(folder, GetLastPictureFolder());
    }
}

// A name typed into the focused file-name field and Return: a name in the shown folder or a path from
// it, or a whole path anywhere, which names its folder as well. What is named need not exist: the caller
// finds out when it opens it.
TEST_F(BrowseFileDlgTest, ReturnInTheNameFieldTakesNamesAndWholePaths) {
    const CString shown = m_folder.Path();
    TempFolder elsewhere;
    const CString other = elsewhere.Path();
    // Both temporary folders lie in one.
    const CString both = CString(std::filesystem::path(other.str()).parent_path().string());
    WritePictures(shown, "bild", 1);
    std::filesystem::create_directory((shown + "/unter").str());
    WriteSolidBmp(shown + "/unter/tief.bmp", RGB(9, 9, 9));
    WriteSolidBmp(other + "/anders.bmp", RGB(7, 7, 7));
    struct Case {
        CString typed;
        std::vector<CString> paths;
        CString folder;
    };
    // Cases: a name in the shown folder, a path into its subfolder, a whole path elsewhere,
    // missing files in both places, a folder, and two quoted names from different folders.
    const std::vector<Case> cases = {
        {"bild00.bmp", {shown + "/bild00.bmp"}, shown},
        {"unter/tief.bmp", {shown + "/unter/tief.bmp"}, shown},
        {other + "/anders.bmp", {other + "/anders.bmp"}, other},
        {"fehlt.bmp", {shown + "/fehlt.bmp"}, shown},
        {other + "/fehlt.bmp", {other + "/fehlt.bmp"}, other},
        {other, {other}, both},
        {"\"" + other + "/anders.bmp\" \"bild00.bmp\" ",
         {other + "/anders.bmp", shown + "/bild00.bmp"},
         both},
    };
    for (const Case& test : cases) {
        // A fresh multi-select dialog for each case, always starting in the shown folder.
        CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY, kPictures);
        dialog.m_ofn.lpstrInitialDir = shown.GetString();
        EXPECT_EQ(IDOK, Run(
                            dialog,
                            [&] {
                                CWnd* field = dialog.GetDlgItem(1141);
                                // Clicks into the field first so that it has focus and the Return
                                // key goes to it.
                                ClickAt(field, CPoint(4, 4));
                                TypeText(field, test.typed.GetString());
                                TypeKey(field, Qt::Key_Return);
                                // A browser that Return did not end would wait for ever.
                                if (dialog.IsWindowVisible())
                                    dialog.EndDialog(IDCANCEL);
                            },
                            false))
            << test.typed;
        std::vector<CString> paths;
        for (POSITION pos = dialog.GetStartPosition(); pos;)
            paths.push_back(dialog.GetSelectedPaths(pos));
        EXPECT_EQ(test.paths, paths) << test.typed;
        // FormatPath gives the first chosen path.
        EXPECT_EQ(test.paths.front(), dialog.FormatPath()) << test.typed;
        EXPECT_EQ(test.folder, GetLastPictureFolder()) << test.typed;
    }
    // The last picture folder is global state, so it is cleared to keep later tests from starting
    // elsewhere.
    SetLastPictureFolder(CString());
}

// A name that is no UTF-8 (Latin-1 from old media) is listed with its picture and chosen by clicks on its
// item and on OK: the browser hands back the listed path byte for byte, the properties show its file.
TEST_F(BrowseFileDlgTest, ANameThatIsNoUtf8IsHandedBackByteForByte) {
    const CString folder = m_folder.Path();
    WriteSolidBmp(folder + "/b\xE4r.jpg", RGB(1, 2, 3));
    WriteSolidBmp(folder + "/b\xC3\xA4r.jpg", RGB(4, 5, 6));
    // Each round chooses one of the two files by comparing the listed text byte for byte with its
    // name.
    for (const CString name : {"b\xE4r.jpg", "b\xC3\xA4r.jpg"}) {
        CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
        dialog.m_ofn.lpstrInitialDir = folder.GetString();
        EXPECT_EQ(IDOK, Run(
                            dialog,
                            [&] {
                                ASSERT_EQ(2, List().GetItemCount());
                                ASSERT_TRUE(WaitFor([&] { return AllHaveImages(); })) << Shown();
                                int item = -1;
                                for (int i = 0; i < 2; ++i) {
                                    if (CString(List().GetItemText(i, 0)) == name)
                                        item = i;
                                }
                                ASSERT_GE(item, 0) << Shown();
                                CRect place;
                                // Clicks the centre of the item's bounds as a user would.
                                // Advancing 500 ms then lets the properties timer run.
                                List().GetItemRect(item, &place, LVIR_BOUNDS);
                                ClickAt(&List(), place.CenterPoint());
                                AdvanceTimersForTesting(500);
                                EXPECT_NE(Text(6005).Find("BPP"), -1) << "the properties of its file";
                                ClickAt(dialog.GetDlgItem(IDOK), CPoint(5, 5));
                            },
                            false));
        // The returned name must equal the listed bytes, with no conversion on the way.
        EXPECT_EQ(name, dialog.GetFileName());
        EXPECT_EQ(folder + "/" + name, dialog.FormatPath());
    }
    SetLastPictureFolder(CString());
}

TEST_F(BrowseFileDlgTest, OkWithoutANameDoesNothing) {
    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
    dialog.m_ofn.lpstrInitialDir = m_folder.Path().GetString();
    bool stillOpen = false;
    EXPECT_EQ(IDCANCEL, Run(dialog, [&] {
                  // With no name given, OK must leave the dialog open. Run cancels it after the
                  // script.
                  Click(IDOK);
                  stillOpen = dialog.IsWindowVisible() != FALSE;
              }));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(CString(), dialog.FormatPath());
}

TEST_F(BrowseFileDlgTest, SavingOverAnExistingFileAsksAndNoCancels) {
    WriteSolidBmp(m_folder.Path() + "/da.bmp", RGB(5, 5, 5));
    const CString before = m_profile.Path();
    // A known start value, so the test can see whether saving moved it.
    SetLastPictureFolder(before);
    for (const int answer : {IDNO, IDYES}) {
        // The fake services answer the overwrite question with the queued button. Old messages are
        // cleared so each round sees only its own.
        m_services.QueueAnswers({answer});
        m_services.ClearMessages();
        // FALSE makes a save dialog with default extension "bmp" that asks before overwriting.
        CBrowseFileDlg dialog(FALSE, "bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kPictures);
        dialog.m_ofn.lpstrInitialDir = m_folder.Path().GetString();
        EXPECT_EQ(answer == IDYES ? IDOK : IDCANCEL, Run(
                                                         dialog,
                                                         [&] {
                                                             dialog.SetDlgItemText(1141, "da.bmp");
                                                             Click(IDOK);
                                                         },
                                                         false));
        // Exactly one question, starting with the full path of the existing file and a newline.
        ASSERT_EQ(1u, m_services.Messages().size());
        EXPECT_EQ(0, m_services.Messages()[0].text.Find(m_folder.Path() + "/da.bmp\n"));
        EXPECT_EQ(answer == IDYES ? m_folder.Path() : before, GetLastPictureFolder())
            << "only a saved file moves the next browser's start folder";
    }
    SetLastPictureFolder(CString());
}

TEST_F(BrowseFileDlgTest, PatternTestLooksForTheExtensionInsideThePattern) {
    // Three filters: JPEG with two patterns, Alles with *.*, and Ohne with an empty pattern.
    CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "JPEG|*.jpg;*.jpeg|Alles|*.*|Ohne||");
    dialog.m_ofn.lpstrInitialDir = m_folder.Path().GetString();
    Run(dialog, [&] {
        struct Case {
            int filter;
            const char* path;
            bool passes;
        };
        // 1142 is the filter combo box. The selection change is sent as the combo itself would
        // send it, so the dialog takes up the new filter.
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(1142));
        // Cases: .JPG passes regardless of case, .png fails JPEG, ".jp" passes because it occurs
        // inside "*.jpg", a name without a dot fails, and png passes both *.* and the empty
        // pattern.
        for (const Case& test :
             {Case{0, "/b/Bild.JPG", true}, Case{0, "/b/Bild.png", false}, Case{0, "/b/Bild.jp", true},
              Case{0, "/b/ohnepunkt", false}, Case{1, "/b/Bild.png", true}, Case{2, "/b/Bild.png", true}}) {
            combo->SetCurSel(test.filter);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1142, CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
            EXPECT_EQ(test.passes, dialog.MatchesCurrentFilter(test.path)) << test.filter << " " << test.path;
        }
    });
}

// What the user does in the settings dialog the browser opens with its settings button.
struct SettingsCase {
    const char* name;
    int side;            // both size sliders; 0 leaves them
    int gap;             // both gap sliders; 0 leaves them
    COLORREF background; // CLR_NONE leaves the picker
    // The button clicked in the settings dialog, either IDOK or IDCANCEL.
    int button;
    // The expected side of the list's pictures afterwards.
    int shownSide;
    // The expected distance between the left edges of the first two items.
    int shownCell;
    // Whether the thumbnails are made again, which doubles the count from 3 to 6.
    bool remade;
};

TEST_F(BrowseFileDlgTest, SettingsButtonAppliesTheDialogsSettingsToTheOpenBrowserOnly) {
    // The expected cell is the side plus 35 when the gap sliders are left alone, and plus 50 when
    // they are set to 50. For example, size 64 gives 99.
    const SettingsCase cases[] = {
        {"new size remakes every thumbnail", 64, 0, CLR_NONE, IDOK, 64, 64 + 35, true},
        {"new gaps keep the thumbnails", 0, 50, CLR_NONE, IDOK, kThumbnailSide, kThumbnailSide + 50, false},
        {"largest size and gaps", 100, 50, CLR_NONE, IDOK, 100, 150, true},
        {"colours only", 0, 0, RGB(10, 20, 30), IDOK, kThumbnailSide, kThumbnailSide + 35, false},
        {"cancel changes nothing", 80, 50, RGB(10, 20, 30), IDCANCEL, kThumbnailSide, kThumbnailSide + 35,
         false},
    };
    WritePictures(m_folder.Path(), "bild", 3);
    for (const SettingsCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Counts are reset for each case, since all cases share the same three files.
        g_made.clear();
        CBrowseFileDlg dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kPictures);
        dialog.m_ofn.lpstrInitialDir = m_folder.Path().GetString();
        Run(dialog, [&] {
            ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 3 && AllHaveImages(); })) << Shown();
            const COLORREF background = List().GetBkColor();
            // Click(6008) blocks in the settings dialog's modal loop, so this nested timer fires
            // inside that loop and drives the settings dialog.
            QTimer::singleShot(0, m_receiver, [&] {
                CBrowseFileSettingsDlg* settings = nullptr;
                // Waits until the settings dialog is the active window before touching its
                // controls.
                ASSERT_TRUE(WaitFor([&] {
                    settings = dynamic_cast<CBrowseFileSettingsDlg*>(CWnd::GetActiveWindow());
                    return settings != nullptr;
                }));
                // A position of 0 leaves the slider untouched.
                auto slide = [&](int id, int position) {
                    if (position)
                        static_cast<CSliderCtrl*>(settings->GetDlgItem(id))->SetPos(position);
                };
                slide(6011, test.side);
                slide(6012, test.side);
                slide(6013, test.gap);
                slide(6014, test.gap);
                if (test.background != CLR_NONE) {
                    static_cast<CColorPicker*>(settings->GetDlgItem(1369))->SetColor(test.background);
                    // Sends the notification the picker sends after a choice (colour in wParam,
                    // control ID in lParam), so the settings dialog takes up the colour.
                    settings->SendMessage(CPN_SELENDOK, test.background, 1369);
                }
                ClickAt(settings->GetDlgItem(test.button), CPoint(5, 5));
            });
            Click(6008);
            ASSERT_TRUE(WaitFor([&] { return List().GetItemCount() == 3 && AllHaveImages(); })) << Shown();
            PumpMessages();
            // 3 from the first run plus 3 more when a new size makes every thumbnail again.
            // Otherwise the count stays at 3.
            EXPECT_EQ(test.remade ? 6 : 3, MadeCount());
            EXPECT_EQ(QSize(test.shownSide, test.shownSide), PictureOf(0).size());
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(ColourOf(i), CentreColour(i)) << i;
            CRect first;
            CRect second;
            List().GetItemRect(0, &first, LVIR_BOUNDS);
            List().GetItemRect(1, &second, LVIR_BOUNDS);
            // The cell spacing follows the side and the gaps together.
            EXPECT_EQ(test.shownCell, second.left - first.left);
            // Only OK with a chosen colour changes the background. Both the list background and
            // the text background must follow it.
            const COLORREF expected =
                test.button == IDOK && test.background != CLR_NONE ? test.background : background;
            EXPECT_EQ(expected, List().GetBkColor());
            EXPECT_EQ(expected, List().GetTextBkColor());
        });
        // Only the save button writes the profile: the next browser starts as before.
        EXPECT_EQ(kThumbnailSide, GetProfileInt("Settings\\Thumbnails\\Browse", "thumbcx", 0));
        // A new, unshown dialog still reads the original 40 x 40 thumbnail size.
        EXPECT_EQ(CSize(kThumbnailSide, kThumbnailSide), CBrowseFileDlg(TRUE).GetThumbnailSize());
    }
}

} // namespace
