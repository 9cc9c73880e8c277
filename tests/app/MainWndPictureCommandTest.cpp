// The picture commands on the real main window: the editing dialogs through a fake that records each
// run and presses the owner's steps, the merge's file through the scripted chooser. What each command
// pushes, marks and redraws, the steps and their limits, and the undo of the adjustment and placement
// records in both modes.
#include "app/EffectsDialogs.h"
#include "app/MainWnd.h"
#include "app/VellumcraftApp.h"
#include "image/PictureInfo.h"
#include "image/WorkBitmap.h"
#include "library/DSObjMgr.h"
#include "page/DrawImage.h"
#include "page/EffOb.h"
#include "page/PreviewWnd.h"
#include "page/ShiftZoomOb.h"
#include "page/Template.h"
#include "page/UndoLayers.h"
#include "platform/base/MessageBeep.h"
#include "platform/base/Profile.h"
#include "platform/gdi/Dc.h"
#include "skin/KnobBitmapButton.h"
#include "skin/TwoColorsBitmapButton.h"
#include "tests/app/FakeEffectsDialogs.h"
#include "tests/app/MainWndPageFixture.h"
#include "tests/support/ScriptedFileChooser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

// The value of Win32's BN_DOUBLECLICKED. Sent with command 2082, it opens the colour chooser
// instead of switching the mode.
constexpr WORD kDoubleClick = 5;

// SetMessageBeepHandler takes a plain function pointer, so the beeps gather in this global. SetUp
// clears it, and the zoom test clears it again for each case.
std::vector<UINT> g_commandBeeps;
void RecordCommandBeep(UINT type) {
    g_commandBeeps.push_back(type);
}

// A pixel that no longer holds this colour after a command counts as redrawn.
constexpr COLORREF kMarker = RGB(1, 2, 3);

// The red byte of the picture's first pixel (the pictures are filled with one colour).
int FirstRed(const CPictureInfo* picture) {
    // 24-bit pixels are stored blue, green, red, so byte 2 is the first pixel's red. For a.bmp
    // that is 'a', 97.
    return picture->GetBits()[2];
}

class MainWndPictureTest : public MainWndPageTest {
protected:
    void SetUp() override {
        // The base setup comes first: it creates the window and the temporary folder that the
        // profile settings below point at.
        MainWndPageTest::SetUp();
        // Merged pictures go to the data folder's "Bilder".
        WriteProfileString("Settings", "DataPath", m_files.Path());
        WriteProfileInt("Settings", "PictureInstallType", 0);
        WriteProfileString("Settings", "PictureDataPath", "\\Bilder");
        m_manager = std::make_unique<CDSObjMgr>();
        m_manager->LoadInstallSettings();
        // The previous handler is kept and put back in TearDown, so the recording handler does not
        // outlive the test.
        m_previousBeep = SetMessageBeepHandler(&RecordCommandBeep);
        g_commandBeeps.clear();
    }
    void TearDown() override {
        SetMessageBeepHandler(m_previousBeep);
        MainWndPageTest::TearDown();
        // The manager is released only after the base fixture's teardown, so it exists as long as
        // the window does.
        m_manager.reset();
    }

    void Command(UINT id, WORD code = BN_CLICKED) {
        // The command id goes in the low word and the notification code in the high word. Pumping
        // afterwards lets anything the command posted run before the checks.
        m_window->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), code), 0);
        PumpMessages();
    }
    // Normal mode with a.bmp, brightness 25.
    CWorkBitmap* NormalPage() {
        m_services.SetEditMode(FALSE);
        EXPECT_TRUE(m_window->AddPicturesToPage(File("a.bmp")));
        // A nonzero brightness makes the picture count as adjusted, which the reset command needs
        // before it asks its question.
        m_window->GetWorkBitmap()->brightness = 0.25f;
        return m_window->GetWorkBitmap();
    }
    // Edit mode with the page "a.bmp Hallo b.bmp clip", a.bmp selected with brightness 25.
    CDrawImage* EditPicture() {
        CTemplate* page = EditPage();
        auto* image = static_cast<CDrawImage*>(page->GetObjectAt(0));
        // Selecting it makes it the target of the picture commands; with two selected they refuse
        // with message 172.
        image->SetSelected(TRUE);
        image->brightness = 0.25f;
        return image;
    }
    CPreviewWnd* Canvas() const { return static_cast<CPreviewWnd*>(m_window->GetPreviewWnd()); }
    CAdjustImage* Current() {
        // Looked up on every call because commands such as merge and reset can put a different
        // working picture or file in place.
        return m_services.IsEditMode() ? static_cast<CDrawImage*>(m_window->GetTemplate()->GetObjectAt(0))
                                       : static_cast<CAdjustImage*>(m_window->GetWorkBitmap());
    }

    // Markers in the canvas's picture: one in the first object's area (the middle of the window in
    // normal mode), one in a corner outside it. What a command redrew: "page" when both are gone,
    // "area" when only the inner one is, "none" when both stay.
    void PlaceMarkers() {
        CTemplate* page = m_services.IsEditMode() ? m_window->GetTemplate() : nullptr;
        CRect client;
        Canvas()->GetClientRect(&client);
        // In edit mode the inner marker sits at the centre of the first object as the canvas shows
        // it, so a redraw of that object's area clears it.
        m_inner = page ? Canvas()->ObjectToWindow(page->GetObjectAt(0)->GetPosition()).CenterPoint()
                       : client.CenterPoint();
        // Two pixels in from the bottom-right corner, outside the first object's area.
        m_outer = CPoint(client.right - 2, client.bottom - 2);
        Canvas()->GetMemoryDC()->SetPixel(m_inner, kMarker);
        Canvas()->GetMemoryDC()->SetPixel(m_outer, kMarker);
    }
    std::string Redrawn() const {
        const bool inner = Canvas()->GetMemoryDC()->GetPixel(m_inner) != kMarker;
        const bool outer = Canvas()->GetMemoryDC()->GetPixel(m_outer) != kMarker;
        // The outer marker is checked first: a whole-page redraw clears both markers, so "page"
        // wins over "area".
        return outer ? "page" : inner ? "area" : "none";
    }
    // The newest record's class, or "none" when the list kept its length.
    std::string NewRecord(int countBefore) const {
        // Only the count is compared, so a command that removed one record and pushed another
        // would also read as "none".
        if (m_window->GetUndoCount() == countBefore)
            return "none";
        return m_window->GetLastUndo()->GetRuntimeClass()->m_lpszClassName;
    }
    std::vector<std::string> PictureFolder() const {
        std::vector<std::string> names;
        // The folder exists only once a merge has written into it; before that the list is empty.
        if (fs::exists(File("Bilder").str()))
            for (const auto& entry : fs::directory_iterator(File("Bilder").str()))
                names.push_back(entry.path().filename().string());
        return names;
    }

    // Created in SetUp after the profile settings are written, so it reads a data path inside the
    // temporary folder.
    std::unique_ptr<CDSObjMgr> m_manager;
    // Stands in for the editing dialogs: each run is logged in runs, and the lambdas the tests set
    // press the owner's steps.
    FakeEffectsDialogs m_dialogs;
    ScriptedFileChooser m_chooser;
    MessageBeepHandler m_previousBeep = nullptr;
    CPoint m_inner;
    CPoint m_outer;
};

struct CommandCase {
    const char* name;
    bool editMode;
    UINT command;
    WORD code;
    const char* record;
    const char* redraw;
};

// Each case runs on a fresh page in its mode with one placeholder record on the undo list. record
// names what the command pushed, and redraw names what PlaceMarkers detects afterwards.
const CommandCase kCommandCases[] = {
    {"EffectsNormal", false, 1014, BN_CLICKED, "CEffOb", "page"},
    // The script mirrors only a picture it does not write itself: the edit-mode picture stays as it was.
    {"EffectsEditChangingNothing", true, 1014, BN_CLICKED, "none", "page"},
    {"TwoColoursModeNormal", false, 2082, BN_CLICKED, "CEffOb", "page"},
    {"GreyEdit", true, 2083, BN_CLICKED, "CEffOb", "page"},
    {"TrueColoursNormal", false, 2085, BN_CLICKED, "CEffOb", "page"},
    {"ChooseColoursNormal", false, 2082, kDoubleClick, "none", "page"},
    {"ChooseColoursEdit", true, 2082, kDoubleClick, "none", "page"},
    {"MirrorNormal", false, 2086, BN_CLICKED, "CEffOb", "page"},
    {"MirrorEdit", true, 2086, BN_CLICKED, "CEffOb", "area"},
    {"QuarterTurnNormal", false, 2087, BN_CLICKED, "CShiftZoomOb", "page"},
    {"QuarterTurnEdit", true, 2087, BN_CLICKED, "CShiftZoomOb", "area"},
    {"MovePadNormal", false, 2088, BN_CLICKED, "CShiftZoomOb", "page"},
    {"MovePadEdit", true, 2088, BN_CLICKED, "CShiftZoomOb", "area"},
    {"ResetNormal", false, 2089, BN_CLICKED, "CEffOb", "page"},
    {"ResetEdit", true, 2089, BN_CLICKED, "CEffOb", "page"},
    {"BrightnessNormal", false, 2090, BN_CLICKED, "CEffOb", "page"},
    {"GammaEdit", true, 2094, BN_CLICKED, "CEffOb", "page"},
    {"MergeNormal", false, 2095, BN_CLICKED, "CUndoNormal", "page"},
    {"MergeEdit", true, 2095, BN_CLICKED, "CUndoObject", "page"},
};

TEST_F(MainWndPictureTest, EachCommandPushesItsRecordMarksTheProjectAndRedraws) {
    // The effects dialog asks for a mirror and confirms, so the effects command has a change to
    // record.
    m_dialogs.effects = [](CAdjustImage&, IEffectsDialogOwner&, EffectsDialogResult& result, CAdjustImage&) {
        result.mirror = TRUE;
        return IDOK;
    };
    m_dialogs.colourAnswer = IDOK;
    m_dialogs.chosenColours[0] = RGB(9, 9, 9);
    // The pad takes one step right before OK, giving the pad command a change to record.
    m_dialogs.movePad = [](IMovePadOwner& owner) {
        owner.IncreasePictureOffsetX();
        return IDOK;
    };
    // The panel moves its value to 80, so the panel commands have a change to record.
    m_dialogs.toolPanel = [](IToolPanelOwner& owner) {
        owner.SetAdjustmentValue(80);
        return IDOK;
    };
    for (const CommandCase& c : kCommandCases) {
        SCOPED_TRACE(c.name);
        if (c.editMode)
            EditPicture();
        else
            NormalPage();
        m_window->ClearUndo();
        // The placeholder makes the count start at 1: a command that pushes ends at 2, and one
        // that pushes nothing stays at 1.
        m_window->AddUndo(new CUndoLayers(0, 0));
        m_window->SetModified(FALSE);
        m_services.ClearMessages();
        // Command 2089 shows message 213 and waits for an answer, so Yes is queued first. That
        // message is also the only one this case may show.
        if (c.command == 2089)
            m_services.QueueAnswers({IDYES});
        // Command 2095 asks the chooser for a file; b.bmp is the picture merged in.
        if (c.command == 2095)
            m_chooser.Pick({File("b.bmp")});
        PlaceMarkers();
        Command(c.command, c.code);
        EXPECT_EQ(NewRecord(1), c.record);
        // Every case, including those that push no record, must mark the project modified.
        EXPECT_TRUE(m_window->IsModified());
        EXPECT_EQ(Redrawn(), c.redraw);
        EXPECT_EQ(m_window->GetUndoCount(), std::string(c.record) == "none" ? 1 : 2);
        EXPECT_EQ(m_services.MessageIds(), c.command == 2089 ? std::vector<UINT>{213} : std::vector<UINT>{});
    }
}

TEST_F(MainWndPictureTest, WithoutAPictureNothingRunsAndNothingIsPushed) {
    m_services.SetEditMode(FALSE);
    // No picture is loaded in normal mode. Each command, and the double-click on 2082 after it,
    // must therefore return without opening a dialog or the chooser.
    for (UINT id : {1014u, 2082u, 2086u, 2087u, 2088u, 2089u, 2090u, 2095u}) {
        SCOPED_TRACE(id);
        Command(id);
        Command(2082, kDoubleClick);
    }
    EXPECT_THAT(m_dialogs.runs, IsEmpty());
    EXPECT_EQ(m_window->GetUndoCount(), 0);
    EXPECT_FALSE(m_window->IsModified());
    EXPECT_THAT(m_chooser.Requests(), IsEmpty());
    // Two pictures selected: message 172, nothing else.
    CTemplate* page = EditPage();
    page->GetObjectAt(0)->SetSelected(TRUE);
    page->GetObjectAt(2)->SetSelected(TRUE);
    Command(2088);
    EXPECT_EQ(m_services.MessageIds(), std::vector<UINT>{172});
    EXPECT_EQ(m_window->GetUndoCount(), 0);
}

TEST_F(MainWndPictureTest, ColourModesSetTheModeAndUndoBringsBackTheSettings) {
    for (bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edit" : "normal");
        CAdjustImage* picture = edit ? static_cast<CAdjustImage*>(EditPicture()) : NormalPage();
        m_window->ClearUndo();
        // Ids 2082 to 2085 set colourMode 0 to 3, one record each; for example, 2084 gives mode 2.
        for (UINT id = 2082; id <= 2085; ++id) {
            Command(id);
            EXPECT_EQ(picture->colourMode, static_cast<int>(id - 2082));
        }
        auto* record = static_cast<CEffOb*>(m_window->GetLastUndo());
        // The record's index says where its picture lives: -1 for the working picture, 0 for the
        // first page object.
        EXPECT_EQ(record->GetObjectIndex(), edit ? 0 : -1);
        // The newest record was pushed by 2085 and holds the mode before it, 2.
        EXPECT_EQ(record->GetSnapshot()->colourMode, 2);
        // Each undo puts back the mode from before its command, newest first. The last undo gives
        // 3, the mode the picture had before 2082.
        for (int expected : {2, 1, 0, 3}) {
            m_window->OnUndo();
            EXPECT_EQ(picture->colourMode, expected);
        }
        EXPECT_EQ(m_window->GetUndoCount(), 0);
        // The snapshots carry the other settings too, so the brightness of 0.25 survives all four
        // undos.
        EXPECT_FLOAT_EQ(picture->brightness, 0.25f);
    }
}

// Each turn and the mirror are undone in both modes.
TEST_F(MainWndPictureTest, FourQuarterTurnsComeBackToZeroAndEachTurnIsUndone) {
    for (bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edit" : "normal");
        CAdjustImage* picture = edit ? static_cast<CAdjustImage*>(EditPicture()) : NormalPage();
        m_window->ClearUndo();
        std::vector<int> rotations;
        for (int turn = 0; turn < 4; ++turn) {
            // Rotation counts tenths of a degree: each turn adds 900, and the fourth wraps 3600 to
            // 0.
            Command(2087);
            rotations.push_back(picture->rotation);
        }
        EXPECT_THAT(rotations, ElementsAre(900, 1800, 2700, 0));
        Command(2086);
        EXPECT_EQ(picture->mirror, 1);
        // Four turns and the mirror, one record each.
        EXPECT_EQ(m_window->GetUndoCount(), 5);
        m_window->OnUndo();
        EXPECT_EQ(picture->mirror, 0);
        EXPECT_EQ(picture->rotation, 0);
        m_window->OnUndo();
        // The mirror's record went first; the next undo takes back the fourth turn, from 0 to
        // 2700.
        EXPECT_EQ(picture->rotation, 2700);
    }
}

// Expected values after a single step. A right turn from 0 wraps to 3600 - 30 = 3570.
struct StepCase {
    const char* name;
    // The pad step under test, called through the owner interface the dialog fake receives.
    void (IMovePadOwner::*step)();
    int shiftX;
    int shiftY;
    int zoom;
    int rotation;
};

// Steps of 5 (zoom), 7 (shift) and 30 (rotation) from shift 0, zoom 100, rotation 0.
const StepCase kStepCases[] = {
    {"Left", &IMovePadOwner::DecreasePictureOffsetX, -7, 0, 100, 0},
    {"Right", &IMovePadOwner::IncreasePictureOffsetX, 7, 0, 100, 0},
    {"Up", &IMovePadOwner::DecreasePictureOffsetY, 0, -7, 100, 0},
    {"Down", &IMovePadOwner::IncreasePictureOffsetY, 0, 7, 100, 0},
    {"ZoomIn", &IMovePadOwner::IncreasePictureZoom, 0, 0, 105, 0},
    {"ZoomOut", &IMovePadOwner::DecreasePictureZoom, 0, 0, 95, 0},
    {"TurnLeft", &IMovePadOwner::IncreasePictureRotation, 0, 0, 100, 30},
    {"TurnRight", &IMovePadOwner::DecreasePictureRotation, 0, 0, 100, 3570},
};

TEST_F(MainWndPictureTest, ThePadsStepsMoveByTheProgramsStepsAndItsCancelUndoesThemAll) {
    CVellumcraftApp app; // the step sizes are the program's
    // The application object must exist while the steps run, and SetAppServices gives it the
    // fixture's services.
    SetAppServices(&m_services);
    app.SetZoomStep(5);
    app.SetShiftStep(7);
    app.SetRotateStep(30);
    for (bool edit : {false, true}) {
        for (const StepCase& c : kStepCases) {
            SCOPED_TRACE(std::string(c.name) + (edit ? " edit" : " normal"));
            CAdjustImage* picture = edit ? static_cast<CAdjustImage*>(EditPicture()) : NormalPage();
            m_window->ClearUndo();
            m_window->SetModified(FALSE);
            m_dialogs.runs.clear();
            // Runs in place of the pad. It checks one step, takes a second, then cancels through
            // the owner, which must take back both steps.
            m_dialogs.movePad = [&](IMovePadOwner& owner) {
                (owner.*c.step)();
                EXPECT_EQ(picture->shiftX, c.shiftX);
                EXPECT_EQ(picture->shiftY, c.shiftY);
                EXPECT_EQ(picture->zoom, c.zoom);
                EXPECT_EQ(picture->rotation, c.rotation);
                EXPECT_TRUE(m_window->IsModified());
                // The one record is the pad's own, pushed when it opened; the cancel removes it,
                // leaving the count at 0 below.
                EXPECT_EQ(m_window->GetUndoCount(), 1); // the steps push nothing
                (owner.*c.step)();
                owner.OnUndo(); // the pad's cancel
                return IDCANCEL;
            };
            Command(2088);
            // The fake logs the zoom, shift and rotation steps the pad was opened with, in that
            // order.
            EXPECT_THAT(m_dialogs.runs, ElementsAre("pad 5 7 30"));
            EXPECT_EQ(picture->shiftX, 0);
            EXPECT_EQ(picture->shiftY, 0);
            EXPECT_EQ(picture->zoom, 100);
            EXPECT_EQ(picture->rotation, 0);
            EXPECT_EQ(m_window->GetUndoCount(), 0);
        }
    }
    // None of these steps reaches a limit, so no beep may sound.
    EXPECT_THAT(g_commandBeeps, IsEmpty());
}

TEST_F(MainWndPictureTest, ZoomingBelowOneBeepsKeepsTheZoomAndStillRedraws) {
    CVellumcraftApp app;
    SetAppServices(&m_services);
    // From zoom 1, each of these steps would take the zoom to 0 or below.
    for (int step : {1, 5, 1000}) {
        SCOPED_TRACE(step);
        app.SetZoomStep(step);
        CWorkBitmap* picture = NormalPage();
        // Set straight on the picture, so no record exists before the step and the count stays 0.
        picture->zoom = 1;
        m_window->ClearUndo();
        m_window->SetModified(FALSE);
        g_commandBeeps.clear();
        PlaceMarkers();
        m_window->DecreasePictureZoom();
        EXPECT_EQ(picture->zoom, 1);
        // A refused step beeps once, with type 0xFFFFFFFF, and changes no setting.
        EXPECT_THAT(g_commandBeeps, ElementsAre(0xFFFFFFFFu));
        // The whole canvas is still redrawn even though nothing changed.
        EXPECT_EQ(Redrawn(), "page");
        EXPECT_FALSE(m_window->IsModified());
        EXPECT_EQ(m_window->GetUndoCount(), 0);
    }
}

TEST_F(MainWndPictureTest, StepsOnAnEmptyFrameShow214AndChangeNothing) {
    CTemplate* page = EditPage();
    // A frame without a file: the step is refused with message 214, and its shift stays 0.
    auto* empty = Image(page, nullptr, 400);
    page->InsertObject(empty, -1);
    empty->SetSelected(TRUE);
    m_window->IncreasePictureOffsetX();
    EXPECT_EQ(m_services.MessageIds(), std::vector<UINT>{214});
    EXPECT_EQ(empty->shiftX, 0);
    EXPECT_FALSE(m_window->IsModified());
}

TEST_F(MainWndPictureTest, AdjustmentPanelStartsAtThePercentAndItsCancelRestoresTheOpeningSettingsExactly) {
    for (bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edit" : "normal");
        CAdjustImage* picture = edit ? static_cast<CAdjustImage*>(EditPicture()) : NormalPage();
        picture->SetAdjustPercent(kAdjustContrast, 70);
        // Between two of the panel's steps: only the opening settings themselves bring it back.
        picture->gamma = 1.2345f;
        m_window->ClearUndo();
        m_dialogs.runs.clear();
        m_dialogs.toolPanel = [&](IToolPanelOwner& owner) {
            owner.SetAdjustmentValue(10);
            // Each value the panel sets reaches the picture at once, before OK or cancel.
            EXPECT_EQ(picture->GetAdjustPercent(kAdjustContrast), 10);
            owner.SetAdjustmentValue(90);
            return IDCANCEL;
        };
        // Command 2092 opens the panel at the contrast percent, as the logged run "panel 70"
        // shows.
        Command(2092);
        EXPECT_THAT(m_dialogs.runs, ElementsAre("panel 70"));
        EXPECT_EQ(picture->GetAdjustPercent(kAdjustContrast), 70);
        EXPECT_EQ(picture->gamma, 1.2345f);
        // Even a cancelled panel leaves one CEffOb record. Undoing it changes nothing more, since
        // the opening settings are already back.
        EXPECT_EQ(NewRecord(0), "CEffOb");
        m_window->OnUndo();
        EXPECT_EQ(picture->GetAdjustPercent(kAdjustContrast), 70);
        EXPECT_EQ(picture->gamma, 1.2345f);
        EXPECT_FLOAT_EQ(picture->brightness, 0.25f);
        EXPECT_EQ(m_window->GetUndoCount(), 0);
    }
}

namespace {

// A picture larger than the canvas shows it, its pixels all different, written as a BMP file.
CString WriteLargePicture(const CString& path) {
    constexpr CSize kLarge(1600, 1200);
    OwnedPicture picture(CPictureInfo::CreateFilled(kLarge, RGB(0, 0, 0), 24));
    BYTE* bits = picture->GetBits();
    // BMP rows are padded to a multiple of 4 bytes; 1600 pixels of 3 bytes give 4800, already a
    // multiple.
    const int stride = (kLarge.cx * 3 + 3) / 4 * 4;
    for (int y = 0; y < kLarge.cy; ++y)
        for (int x = 0; x < kLarge.cx; ++x) {
            BYTE* pixel = bits + y * stride + x * 3;
            // The casts keep only the low byte, so the values wrap at 256 across the picture.
            pixel[0] = static_cast<BYTE>(x * 7);
            pixel[1] = static_cast<BYTE>(y * 5);
            pixel[2] = static_cast<BYTE>((x + y) / 13);
        }
    EXPECT_TRUE(picture->WriteBmpFile(path));
    return path;
}

std::vector<BYTE> DibBytes(const CPictureInfo* picture) {
    // Copies GetLength bytes from the header on, for a byte-by-byte comparison of two pictures.
    const auto* bytes = reinterpret_cast<const BYTE*>(picture->GetHeader());
    return {bytes, bytes + picture->GetLength()};
}

} // namespace

// While the panel is open, each value renders the picture at about the size the canvas shows it; OK with
// a change renders the full picture once; closing without a change puts back what the page showed.
TEST_F(MainWndPictureTest, AdjustmentPanelPreviewsAtTheCanvasSizeAndRendersTheFullPictureOnlyOnAChange) {
    m_services.SetEditMode(FALSE);
    ASSERT_TRUE(m_window->AddPicturesToPage(WriteLargePicture(File("gross.bmp"))));
    CWorkBitmap* picture = m_window->GetWorkBitmap();
    const CSize full(picture->GetOriginalDib()->GetWidth(), picture->GetOriginalDib()->GetHeight());
    // Taken before any case runs; the cases without a change must end with exactly these bytes.
    const std::vector<BYTE> opening = DibBytes(picture->GetAdjustedDib());
    CRect canvas;
    Canvas()->GetClientRect(&canvas);
    // The canvas must be smaller than the picture, or a preview at canvas size could not be told
    // from the full picture.
    ASSERT_LT(std::max(canvas.Width(), canvas.Height()), full.cx);
    struct Case {
        const char* name;
        std::vector<int> values;
        INT_PTR answer;
        bool changed;
    };
    for (const Case& c :
         {Case{"ok with a change", {80, 81}, IDOK, true}, Case{"cancel", {20, 50}, IDCANCEL, false},
          Case{"ok back at the opening value", {60, 50}, IDOK, false}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from brightness 50 with a full rebuild.
        picture->SetAdjustPercent(kAdjustBrightness, 50);
        picture->Rebuild(true);
        std::vector<CSize> shown;
        m_dialogs.toolPanel = [&](IToolPanelOwner& owner) {
            for (const int value : c.values) {
                owner.SetAdjustmentValue(value);
                const CPictureInfo* adjusted = picture->GetAdjustedDib();
                // The adjusted picture's size right after each value is the size that value was
                // previewed at.
                shown.emplace_back(adjusted->GetWidth(), adjusted->GetHeight());
            }
            return c.answer;
        };
        Command(2090);
        for (const CSize size : shown) {
            EXPECT_LT(size.cx, full.cx);
            // Each preview must be narrower than the full picture yet at least as large as the
            // canvas's longer side. Its shape must match the full 1600/1200 within 0.01.
            EXPECT_GE(std::max(size.cx, size.cy), std::max(canvas.Width(), canvas.Height()));
            EXPECT_NEAR(static_cast<double>(size.cx) / size.cy, static_cast<double>(full.cx) / full.cy, 0.01);
        }
        if (c.changed) {
            // An independent copy of the final settings, rebuilt from the same original at full
            // size. The picture must match it byte for byte.
            CAdjustImage expected(false);
            expected.CopyFrom(picture);
            expected.SetOriginalDib(picture->GetOriginalDib());
            ASSERT_TRUE(expected.Rebuild(true));
            EXPECT_TRUE(DibBytes(picture->GetAdjustedDib()) == DibBytes(expected.GetAdjustedDib()));
            EXPECT_EQ(picture->GetAdjustPercent(kAdjustBrightness), c.values.back());
        } else {
            EXPECT_TRUE(DibBytes(picture->GetAdjustedDib()) == opening);
            EXPECT_EQ(picture->GetAdjustPercent(kAdjustBrightness), 50);
        }
    }
}

TEST_F(MainWndPictureTest, EffectsDialogResultLandsOnTheWorkingPictureUnlessTheDialogAppliedIt) {
    CWorkBitmap* picture = NormalPage();
    fs::create_directory(File("Sound").str());
    std::ofstream(File("Sound/tick.wav").str()) << "RIFF";
    m_services.SetSound(TRUE, File("Sound"));
    auto* knob = static_cast<CKnobBitmapButton*>(m_window->GetButton(CMainWnd::kKnob));
    // With applied FALSE the window copies the result onto the picture. With TRUE it leaves the
    // picture to the dialog, so the picture keeps what the first run gave it.
    for (BOOL applied : {FALSE, TRUE}) {
        SCOPED_TRACE(applied);
        m_window->SetModified(FALSE);
        m_dialogs.effects = [&](CAdjustImage& shown, IEffectsDialogOwner& owner, EffectsDialogResult& result,
                                CAdjustImage& settings) {
            // The dialog is shown the working picture itself, and the owner names that picture as
            // the effects target.
            EXPECT_EQ(&shown, picture);
            EXPECT_EQ(owner.GetEffectsTarget(), picture);
            settings.brightness = 0.5f;
            result = EffectsDialogResult{applied, 1,   TRUE, 900, RGB(1, 1, 1), RGB(2, 2, 2),
                                         TRUE,    0.1, 0.9,  0.2, 0.8};
            return IDOK;
        };
        Command(1014);
        // Running the effects command moves the knob to the effects zone.
        EXPECT_EQ(knob->GetPosition(), CMainWnd::kZoneEffects);
        EXPECT_TRUE(m_window->IsModified());
        EXPECT_EQ(m_window->GetUndoCount(), 1) << "a record for the change; none when nothing changed";
    }
    // The first run copied the result; the second, applied, left the picture to the dialog.
    EXPECT_FLOAT_EQ(picture->brightness, 0.5f);
    EXPECT_EQ(picture->colourMode, 1);
    EXPECT_EQ(picture->mirror, 1);
    EXPECT_EQ(picture->rotation, 900);
    EXPECT_EQ(picture->GetLightColor(), RGB(2, 2, 2));
    EXPECT_EQ(picture->cropOn, 1);
    EXPECT_DOUBLE_EQ(picture->cropBottom, 0.8);
    auto* button = static_cast<CTwoColorsBitmapButton*>(m_window->GetButton(CMainWnd::k2Colors));
    // The result's first colour also reaches the two-colours button.
    EXPECT_EQ(button->GetFirstColor(), RGB(1, 1, 1));

    // Cancel: nothing changes and nothing is marked.
    m_window->SetModified(FALSE);
    m_dialogs.effects = [](CAdjustImage&, IEffectsDialogOwner&, EffectsDialogResult&,
                           CAdjustImage& settings) {
        settings.brightness = 0.0f;
        return IDCANCEL;
    };
    // On cancel, the brightness written into the settings copy is dropped and the project stays
    // unmodified.
    Command(1014);
    EXPECT_FLOAT_EQ(picture->brightness, 0.5f);
    EXPECT_FALSE(m_window->IsModified());
}

TEST_F(MainWndPictureTest, ChosenColoursReachThePictureAndTheButtonAndCancelKeepsThem) {
    CDrawImage* picture = EditPicture();
    picture->SetTwoColors(RGB(1, 1, 1), RGB(2, 2, 2));
    m_dialogs.chosenColours[0] = RGB(3, 3, 3);
    m_dialogs.chosenColours[1] = RGB(4, 4, 4);
    // colourAnswer is not yet IDOK, so this run leaves the colours and the modified flag alone.
    Command(2082, kDoubleClick);
    EXPECT_FALSE(m_window->IsModified());
    m_dialogs.colourAnswer = IDOK;
    Command(2082, kDoubleClick);
    // Both runs are offered the picture's colours as they stood, dark then light.
    EXPECT_THAT(m_dialogs.runs,
                ElementsAre("colours " + std::to_string(RGB(1, 1, 1)) + " " + std::to_string(RGB(2, 2, 2)),
                            "colours " + std::to_string(RGB(1, 1, 1)) + " " + std::to_string(RGB(2, 2, 2))));
    EXPECT_EQ(picture->GetDarkColor(), RGB(3, 3, 3));
    EXPECT_EQ(picture->GetLightColor(), RGB(4, 4, 4));
    auto* button = static_cast<CTwoColorsBitmapButton*>(m_window->GetButton(CMainWnd::k2Colors));
    EXPECT_EQ(button->GetSecondColor(), RGB(4, 4, 4));
    EXPECT_TRUE(m_window->IsModified());
    // Choosing colours marks the project but pushes no undo record.
    EXPECT_EQ(m_window->GetUndoCount(), 0);
    // Two selected pictures: the button shows black and black, and the chooser does not open.
    m_window->GetTemplate()->GetObjectAt(2)->SetSelected(TRUE);
    // The button is refreshed by hand after the selection changes.
    m_window->UpdateTwoColorsButton();
    EXPECT_EQ(button->GetFirstColor(), RGB(0, 0, 0));
    EXPECT_EQ(button->GetSecondColor(), RGB(0, 0, 0));
    Command(2082, kDoubleClick);
    EXPECT_EQ(m_dialogs.runs.size(), 2u);
    // The chooser is refused with message 172, so no third run is logged.
    EXPECT_EQ(m_services.MessageIds(), std::vector<UINT>{172});
}

TEST_F(MainWndPictureTest, ResetAsksOnlyForAnAdjustedPictureAndKeepsAPictureWhoseFileIsGone) {
    // Unadjusted: message 242 and no question.
    CWorkBitmap* picture = NormalPage();
    // Brightness 0 makes the picture unadjusted, so reset shows message 242 instead of asking.
    picture->brightness = 0.0f;
    Command(2089);
    EXPECT_EQ(m_services.MessageIds(), std::vector<UINT>{242});
    // No: nothing.
    picture->brightness = 0.25f;
    m_services.ClearMessages();
    m_services.QueueAnswers({IDNO});
    Command(2089);
    // Answering No leaves the picture and the modified flag untouched; only message 213 was shown.
    EXPECT_EQ(m_services.MessageIds(), std::vector<UINT>{213});
    EXPECT_FLOAT_EQ(m_window->GetWorkBitmap()->brightness, 0.25f);
    EXPECT_FALSE(m_window->IsModified());
    // Yes: the file again, unadjusted.
    m_services.QueueAnswers({IDYES});
    Command(2089);
    EXPECT_NE(m_window->GetWorkBitmap(), nullptr);
    // Yes loads a.bmp again, with its settings back at their defaults.
    EXPECT_FLOAT_EQ(m_window->GetWorkBitmap()->brightness, 0.0f);
    EXPECT_EQ(NameOf(m_window->GetWorkBitmap()->GetFilePath()), "a.bmp");
    EXPECT_TRUE(m_window->IsModified());
    // Yes with the file gone: the picture stays, its settings reset.
    picture = m_window->GetWorkBitmap();
    picture->brightness = 0.25f;
    picture->colourMode = 1;
    // With the file removed, the reset keeps the same picture object and only resets its settings;
    // colourMode becomes 3.
    fs::remove(File("a.bmp").str());
    m_services.QueueAnswers({IDYES});
    Command(2089);
    ASSERT_EQ(m_window->GetWorkBitmap(), picture);
    EXPECT_NE(picture->GetAdjustedDib(), nullptr);
    EXPECT_FLOAT_EQ(picture->brightness, 0.0f);
    EXPECT_EQ(picture->colourMode, 3);
    // Each reset is a step that Undo takes back.
    EXPECT_EQ(m_window->GetUndoCount(), 2);
    m_window->OnUndo();
    EXPECT_FLOAT_EQ(picture->brightness, 0.25f);
    EXPECT_EQ(picture->colourMode, 1);
}

TEST_F(MainWndPictureTest, MergeWritesANumberedFileThatBecomesThePicturesSourceAndUndoTakesItBack) {
    for (bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edit" : "normal");
        CAdjustImage* picture = edit ? static_cast<CAdjustImage*>(EditPicture()) : NormalPage();
        const int before = FirstRed(picture->GetOriginalDib());
        m_window->ClearUndo();
        m_chooser.Pick({File("b.bmp")});
        Command(2095);
        // Edit mode makes two chooser requests, normal mode one.
        ASSERT_EQ(m_chooser.Requests().size(), edit ? 2u : 1u);
        const CString path = Current()->GetFilePath();
        // Merged files are numbered in Bilder. The normal run writes 0.bmp; the edit run follows
        // in the same folder, finds 0.bmp there and writes 1.bmp.
        EXPECT_EQ(NameOf(path), edit ? "1.bmp" : "0.bmp");
        EXPECT_EQ(path, File("Bilder/") + NameOf(path).c_str());
        EXPECT_GT(fs::file_size(path.str()), 0u);
        // a + b - 127 byte by byte.
        EXPECT_EQ(FirstRed(Current()->GetOriginalDib()), 'a' + 'b' - 127);
        // The merge replaces the source file but keeps the picture's settings.
        EXPECT_FLOAT_EQ(Current()->brightness, 0.25f);
        EXPECT_TRUE(m_window->IsModified());
        m_window->OnUndo();
        // Undo restores both the source path and the original pixels.
        EXPECT_EQ(NameOf(Current()->GetFilePath()), "a.bmp");
        EXPECT_EQ(FirstRed(Current()->GetOriginalDib()), before);
        EXPECT_FLOAT_EQ(Current()->brightness, 0.25f);
    }
}

TEST_F(MainWndPictureTest, AMergeWithoutResultShows165AndLeavesNoFile) {
    CWorkBitmap* picture = NormalPage();
    // A file that cannot be read as a picture makes the merge fail with message 165.
    std::ofstream(File("kaputt.bmp").str()) << "kein Bild";
    m_chooser.Pick({File("kaputt.bmp")});
    Command(2095);
    EXPECT_EQ(m_services.MessageIds(), std::vector<UINT>{165});
    // Cancelled: nothing at all.
    m_chooser.Cancel();
    Command(2095);
    // Both commands asked the chooser; the cancelled one added no message.
    EXPECT_EQ(m_chooser.Requests().size(), 2u);
    EXPECT_EQ(m_services.MessageIds(), std::vector<UINT>{165});
    EXPECT_EQ(m_window->GetWorkBitmap(), picture);
    EXPECT_EQ(NameOf(picture->GetFilePath()), "a.bmp");
    EXPECT_EQ(m_window->GetUndoCount(), 0);
    EXPECT_FALSE(m_window->IsModified());
    // The failed merge wrote nothing into the picture folder.
    EXPECT_THAT(PictureFolder(), IsEmpty());
}

// A record is stale when its index names a text, lies past the end, or names a page object while
// in normal mode. Undo then drops it without effect, and the project stays unmodified.
struct UndoCase {
    const char* name;
    bool editMode;
    // Builds the record from the prepared picture, so a snapshot can start as a copy of its
    // current settings.
    std::function<CObject*(const CAdjustImage& picture)> record;
    int brightness; // percent afterwards
    int shiftX;
    int zoom;
    int rotation;
    bool modified;
};

// The picture's settings before its brightness became 75 %.
CAdjustImage* SnapshotAt60(const CAdjustImage& picture) {
    // A clone, so every setting but brightness matches the picture, and undoing it changes
    // brightness alone.
    CAdjustImage* snapshot = picture.Clone();
    snapshot->SetAdjustPercent(kAdjustBrightness, 60);
    return snapshot;
}

// From brightness 75 %, shift 5, zoom 200, rotation 1800.
const UndoCase kUndoCases[] = {
    {"SettingsNormal", false, [](const CAdjustImage& p) { return new CEffOb(SnapshotAt60(p), -1); }, 60, 5,
     200, 1800, true},
    {"SettingsEdit", true, [](const CAdjustImage& p) { return new CEffOb(SnapshotAt60(p), 0); }, 60, 5, 200,
     1800, true},
    {"PlacementNormal", false, [](const CAdjustImage&) { return new CShiftZoomOb(-3, 4, 900, 150, -1); }, 75,
     -3, 150, 900, true},
    {"PlacementEdit", true, [](const CAdjustImage&) { return new CShiftZoomOb(-3, 4, 900, 150, 0); }, 75, -3,
     150, 900, true},
    {"ZeroZoomKeepsTheZoom", true, [](const CAdjustImage&) { return new CShiftZoomOb(-3, 4, 900, 0, 0); }, 75,
     -3, 200, 900, true},
    {"EmptySettingsRecord", false, [](const CAdjustImage&) { return new CEffOb; }, 75, 5, 200, 1800, false},
    {"StaleIndexOfAText", true, [](const CAdjustImage& p) { return new CEffOb(SnapshotAt60(p), 1); }, 75, 5,
     200, 1800, false},
    {"StaleIndexPastTheEnd", true, [](const CAdjustImage&) { return new CShiftZoomOb(-3, 4, 900, 150, 9); },
     75, 5, 200, 1800, false},
    {"EditRecordInNormalMode", false, [](const CAdjustImage& p) { return new CEffOb(SnapshotAt60(p), 0); },
     75, 5, 200, 1800, false},
};

TEST_F(MainWndPictureTest, UndoPutsTheRecordsStateOnItsPictureOrDropsAStaleRecord) {
    for (const UndoCase& c : kUndoCases) {
        SCOPED_TRACE(c.name);
        CAdjustImage* picture = c.editMode ? static_cast<CAdjustImage*>(EditPicture()) : NormalPage();
        picture->SetAdjustPercent(kAdjustBrightness, 75);
        picture->shiftX = 5;
        picture->zoom = 200;
        picture->SetRotation(1800);
        m_window->ClearUndo();
        // The placeholder stays, so after the pop the count is 1 whether the record was applied or
        // dropped.
        m_window->AddUndo(new CUndoLayers(0, 0));
        m_window->AddUndo(c.record(*picture));
        // Cleared first, so the flag afterwards shows whether the record was applied; a stale or
        // empty record leaves it false.
        m_window->SetModified(FALSE);
        m_panelLog.clear();
        m_window->OnUndo();
        EXPECT_EQ(m_window->GetUndoCount(), 1);
        EXPECT_EQ(picture->GetAdjustPercent(kAdjustBrightness), c.brightness);
        EXPECT_EQ(picture->shiftX, c.shiftX);
        EXPECT_EQ(picture->zoom, c.zoom);
        EXPECT_EQ(picture->rotation, c.rotation);
        EXPECT_EQ(m_window->IsModified() != 0, c.modified);
        // The category panel is told the list's length after each change, here 1 after the pop.
        EXPECT_THAT(m_panelLog, ElementsAre("undo 1"));
    }
}

TEST_F(MainWndPictureTest, UndoOfAnEditModeSnapshotShowsItsTwoColours) {
    EditPicture();
    // A snapshot with nothing but two colours set, aimed at the first page object.
    auto* snapshot = new CAdjustImage(false);
    snapshot->SetTwoColors(RGB(7, 7, 7), RGB(8, 8, 8));
    m_window->AddUndo(new CEffOb(snapshot, 0));
    m_window->OnUndo();
    auto* button = static_cast<CTwoColorsBitmapButton*>(m_window->GetButton(CMainWnd::k2Colors));
    EXPECT_EQ(button->GetFirstColor(), RGB(7, 7, 7));
    EXPECT_EQ(button->GetSecondColor(), RGB(8, 8, 8));
    // AddUndo logs "undo 1" and the undo logs "undo 0".
    EXPECT_THAT(m_panelLog, ElementsAre("undo 1", "undo 0"));
}

} // namespace
