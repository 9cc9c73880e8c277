// The acquisition state machine against a scripted source manager (each operation from each state, the
// errors it reports, the transfer loop, the modal acquisition), and once against the program's own manager
// and a test scanner. The script stands in for a manager to reach every error path; MainWndScanTest and the
// road drive the real manager and panel.

#include "app/Twain.h"

#include "app/CameraPictures.h"
#include "image/ExtMgr.h"
#include "image/PictureInfo.h"
#include "platform/base/GlobalMemory.h"
#include "platform/scan/PhotoCamera.h"
#include "platform/scan/ScanSettings.h"
#include "platform/scan/SourceManager.h"
#include "tests/support/RunTool.h"
#include "tests/support/SaneTestBackend.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <tuple>
#include <vector>

namespace {

using Triplet = std::tuple<TW_UINT32, TW_UINT16, TW_UINT16>;

// Answers each call with the next scripted reply for its triplet, TWRC_SUCCESS when none is left. It stands
// in for the source to reach replies no device gives at will; the real sources drive the same chain below
// and in the main window's scan tests.
struct ScriptedReply {
    TW_UINT16 result = TWRC_SUCCESS;
    TW_UINT16 event = MSG_NULL; // DAT_EVENT: the source's message
    TW_UINT16 pending = 0;      // DAT_PENDINGXFERS: the count left
    CString name;               // DAT_IDENTITY: the source named
};

// Replies are kept per triplet and given out front first, so the replies scripted for one call
// come back in the order written. A triplet that was never scripted gets a default reply.
std::map<Triplet, std::deque<ScriptedReply>> g_script;
// Every call the class makes, in order, so tests can count one triplet or compare the whole
// sequence. SetUp clears it together with the script.
std::vector<Triplet> g_calls;

// Both identities are ignored. The reply is written into data according to the argument: the
// event's message, the pending count, the product name (only on success with a non-empty name) and
// a picture handle (only on TWRC_XFERDONE). The reply's result is what the call returns.
TW_UINT16 ScriptedManager(TW_IDENTITY*, TW_IDENTITY*, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message,
                          TW_MEMREF data) {
    const Triplet call{group, argument, message};
    g_calls.push_back(call);
    ScriptedReply reply;
    // operator[] makes an empty queue for a triplet that was never scripted, so such a call keeps
    // the default ScriptedReply: TWRC_SUCCESS, MSG_NULL, count 0.
    if (auto& queue = g_script[call]; !queue.empty()) {
        reply = queue.front();
        queue.pop_front();
    }
    if (argument == DAT_EVENT)
        static_cast<TW_EVENT*>(data)->TWMessage = reply.event;
    if (argument == DAT_PENDINGXFERS)
        static_cast<TW_PENDINGXFERS*>(data)->Count = reply.pending;
    // A failing or nameless identity reply leaves the record as it was. This is how a failing
    // MSG_GETDEFAULT leaves the earlier selection in place.
    if (argument == DAT_IDENTITY && !reply.name.IsEmpty() && reply.result == TWRC_SUCCESS)
        static_cast<TW_IDENTITY*>(data)->ProductName = reply.name;
    // A fresh zeroed 16-byte block stands for the transferred picture. It is made only when the
    // transfer is reported done, so cancelled and failing transfers hand no handle on.
    if (argument == DAT_IMAGENATIVEXFER && reply.result == TWRC_XFERDONE)
        *static_cast<HANDLE*>(data) = GlobalAlloc(GHND, 16);
    return reply.result;
}

// The replies are appended, so several Script calls for one triplet add up. A reply written as
// {TWRC_FAILURE} sets only the result and leaves the other fields at their defaults.
void Script(TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message,
            std::initializer_list<ScriptedReply> replies) {
    auto& queue = g_script[{group, argument, message}];
    queue.insert(queue.end(), replies);
}

// Counts what the class reports through its overridable callbacks. Pictures are still passed to
// the base class, so its own handling of the handle runs as usual.
class RecordingTwain : public CTwain {
public:
    std::vector<int> errors;
    int images = 0;
    int closed = 0;

    void OnError(int code) override { errors.push_back(code); }
    void OnImageAcquired(HANDLE dib) override {
        ++images;
        CTwain::OnImageAcquired(dib);
    }
    void OnSourceClosed() override { ++closed; }
};

class TwainTest : public ::testing::Test {
protected:
    // The script and the call log live at namespace scope and would carry over from the previous
    // test. The scripted manager is installed before any CTwain is made.
    void SetUp() override {
        g_script.clear();
        g_calls.clear();
        CTwain::SetSourceManagerForTesting(ScriptedManager);
    }
    // The hook is reset, so the scanner and camera tests below, which do not use this fixture, run
    // against the program's own manager.
    void TearDown() override { CTwain::SetSourceManagerForTesting(nullptr); }
};

// One step of an acquisition. failing is the message that is scripted to fail, result is Acquire's
// return, state is the state afterwards, and errors are the codes OnError received, in order.
struct AcquireCase {
    const char* name;
    TW_UINT16 failing; // the message whose call fails; MSG_NULL for none
    BOOL result;
    int state;
    std::vector<int> errors;
};

class TwainAcquireTest : public TwainTest, public ::testing::WithParamInterface<AcquireCase> {};

// Only the failing step is scripted, and every other call succeeds by default. Per the table, a
// failure at any step returns to state 1 and reports 0, 1 or 2 depending on which step failed.
TEST_P(TwainAcquireTest, OpensEnablesOrReturnsToTheStateBefore) {
    const AcquireCase& c = GetParam();
    if (c.failing == MSG_OPENDSM)
        Script(DG_CONTROL, DAT_PARENT, MSG_OPENDSM, {{TWRC_FAILURE}});
    if (c.failing == MSG_OPENDS)
        Script(DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, {{TWRC_FAILURE}});
    if (c.failing == MSG_ENABLEDS)
        Script(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, {{TWRC_FAILURE}});
    RecordingTwain twain;
    EXPECT_EQ(c.result, twain.Acquire());
    EXPECT_EQ(c.state, twain.GetState());
    EXPECT_EQ(c.errors, twain.errors);
}

// The lambda names each instance after its case, so a failing run shows up as, for example,
// Steps/TwainAcquireTest.SourceDoesNotOpen.
INSTANTIATE_TEST_SUITE_P(Steps, TwainAcquireTest,
                         ::testing::Values(AcquireCase{"AllSucceed", MSG_NULL, TRUE, 5, {}},
                                           AcquireCase{"ManagerDoesNotOpen", MSG_OPENDSM, FALSE, 1, {0}},
                                           AcquireCase{"SourceDoesNotOpen", MSG_OPENDS, FALSE, 1, {1}},
                                           AcquireCase{"SourceDoesNotEnable", MSG_ENABLEDS, FALSE, 1, {2}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Acquire comes first because ProcessMessage forwards to the source only in state 5. The
// end-of-transfer replies count the pending pictures down 2, 1, 0, so the loop stops after the
// third GET.
TEST_F(TwainTest, ThreePendingImagesArriveInOneTransferReadyAndTheStateEndsAtFive) {
    RecordingTwain twain;
    ASSERT_TRUE(twain.Acquire());
    Script(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, {{TWRC_DSEVENT, MSG_XFERREADY}});
    Script(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, {{TWRC_XFERDONE}, {TWRC_XFERDONE}, {TWRC_XFERDONE}});
    // The empty third reply carries a pending count of 0, which ends the transfer loop.
    Script(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER,
           {{TWRC_SUCCESS, MSG_NULL, 2}, {TWRC_SUCCESS, MSG_NULL, 1}, {}});
    MSG message{};
    EXPECT_TRUE(twain.ProcessMessage(&message));
    EXPECT_EQ(3, twain.images);
    EXPECT_EQ(5, twain.GetState());
}

// With TWRC_CANCEL no handle is made and no picture is reported. The transfer is still ended
// exactly once, and the unscripted reply's count of 0 stops the loop.
TEST_F(TwainTest, ACancelledTransferStillEndsAndHandsNoPicture) {
    RecordingTwain twain;
    ASSERT_TRUE(twain.Acquire());
    Script(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, {{TWRC_DSEVENT, MSG_XFERREADY}});
    Script(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, {{TWRC_CANCEL}});
    MSG message{};
    twain.ProcessMessage(&message);
    EXPECT_EQ(0, twain.images);
    EXPECT_EQ(5, twain.GetState());
    EXPECT_EQ(1,
              std::count(g_calls.begin(), g_calls.end(), Triplet{DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER}));
}

// A failing GET is asked once and then dropped with MSG_RESET. A loop that asked again would see
// the default TWRC_SUCCESS, and the GET count would not be 1.
TEST_F(TwainTest, AFailingTransferIsResetInsteadOfAskedForEver) {
    RecordingTwain twain;
    ASSERT_TRUE(twain.Acquire());
    Script(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, {{TWRC_DSEVENT, MSG_XFERREADY}});
    Script(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, {{TWRC_FAILURE}});
    MSG message{};
    twain.ProcessMessage(&message);
    EXPECT_EQ(5, twain.GetState());
    EXPECT_EQ(1, std::count(g_calls.begin(), g_calls.end(), Triplet{DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET}));
    EXPECT_EQ(1,
              std::count(g_calls.begin(), g_calls.end(), Triplet{DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET}));
}

// The first event is not the source's, so ProcessMessage returns false. The second asks for the
// source to be closed, which brings the state down to 3. In state 3 the third call is not
// forwarded at all.
TEST_F(TwainTest, AClosingRequestClosesTheSource) {
    RecordingTwain twain;
    ASSERT_TRUE(twain.Acquire());
    Script(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT,
           {{TWRC_NOTDSEVENT, MSG_NULL}, {TWRC_DSEVENT, MSG_CLOSEDSREQ}});
    MSG message{};
    EXPECT_FALSE(twain.ProcessMessage(&message)) << "not the source's";
    EXPECT_TRUE(twain.ProcessMessage(&message));
    EXPECT_EQ(1, twain.closed);
    EXPECT_EQ(3, twain.GetState());
    EXPECT_FALSE(twain.ProcessMessage(&message)) << "below state 5 nothing goes to the source";
}

// A parent window that counts the private messages that reach it.
class CountingParentWnd : public CWnd {
public:
    // A private message posted before the modal loop, so the test can count how many of them reach
    // the window.
    static constexpr UINT kPing = WM_USER + 77;
    int pings = 0;
    // Counts the ping and then lets the base class handle every message as usual.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kPing)
            ++pings;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Whether the parent was enabled when each picture arrived.
class ModalTwain : public RecordingTwain {
public:
    // Only a reference is kept, so the parent must outlive this object; the test declares the
    // parent first.
    explicit ModalTwain(CWnd& parent) : m_parent(parent) {}
    std::vector<BOOL> parentEnabled;
    // The enabled state is sampled when each picture arrives, before the base class is told.
    void OnImageAcquired(HANDLE dib) override {
        parentEnabled.push_back(m_parent.IsWindowEnabled());
        RecordingTwain::OnImageAcquired(dib);
    }

private:
    CWnd& m_parent;
};

// The modal acquisition runs its own loop: the source sees every message first, takes its picture and
// asks to be closed; a message it does not take reaches its window; the parent is disabled meanwhile.
TEST_F(TwainTest, AModalAcquisitionRunsTheSourcesMessagesUntilItCloses) {
    EnsureUiApplication();
    CountingParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Eltern", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // Handles whatever creating the window queued before the pings are posted, so the modal loop
    // sees only the three pings and the source's events.
    PumpMessages();
    // One scripted event per ping the loop takes. The first is not the source's, so that ping
    // reaches the window. The second starts a transfer. The third closes the source and ends the
    // loop, which is why pings ends at 1.
    Script(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT,
           {{TWRC_NOTDSEVENT, MSG_NULL}, {TWRC_DSEVENT, MSG_XFERREADY}, {TWRC_DSEVENT, MSG_CLOSEDSREQ}});
    // A single transfer. Its end-of-transfer call is unscripted and so reports a pending count of
    // 0.
    Script(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, {{TWRC_XFERDONE}});
    for (int i = 0; i < 3; ++i)
        parent.PostMessage(CountingParentWnd::kPing);
    {
        // The twain object lives in its own scope, so the window checks below run after it has
        // been destroyed.
        ModalTwain twain(parent);
        EXPECT_TRUE(twain.AcquireModal(&parent));
        EXPECT_EQ(twain.images, 1);
        EXPECT_EQ(twain.parentEnabled, std::vector<BOOL>{FALSE});
        EXPECT_EQ(twain.closed, 1);
        // The acquisition started with no manager open, so it drops all the way back to state 1.
        EXPECT_EQ(twain.GetState(), 1) << "back to the state before";
    }
    EXPECT_EQ(parent.pings, 1) << "the one message the source did not take";
    EXPECT_TRUE(parent.IsWindowEnabled());
    parent.DestroyWindow();
}

// MSG_OPENDS fails, so AcquireModal returns false with error 1 and never enters its loop. The
// parent is never disabled.
TEST_F(TwainTest, AModalAcquisitionThatDoesNotStartRunsNoLoop) {
    EnsureUiApplication();
    CountingParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Eltern", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    Script(DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, {{TWRC_FAILURE}});
    ModalTwain twain(parent);
    EXPECT_FALSE(twain.AcquireModal(&parent));
    EXPECT_EQ(twain.errors, std::vector<int>{1});
    EXPECT_EQ(twain.GetState(), 1);
    EXPECT_TRUE(parent.IsWindowEnabled());
    parent.DestroyWindow();
}

// One selection. wanted is the name asked for, selected is the name expected afterwards (nullptr
// means the earlier one stays), and errors are the codes OnError received.
struct SelectCase {
    const char* name;
    const char* wanted;
    TW_UINT16 defaultResult; // the manager's answer when asked for its default source
    BOOL result;
    const char* selected;
    std::vector<int> errors;
};

class TwainSelectTest : public TwainTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(TwainSelectTest, PicksTheDefaultOrTheNamedSourceAndDropsBack) {
    const SelectCase& c = GetParam();
    // The default's name is written only when defaultResult is TWRC_SUCCESS. Otherwise the
    // identity stays as it was before.
    Script(DG_CONTROL, DAT_IDENTITY, MSG_GETDEFAULT, {{c.defaultResult, MSG_NULL, 0, "Standard"}});
    Script(DG_CONTROL, DAT_IDENTITY, MSG_GETFIRST, {{TWRC_SUCCESS, MSG_NULL, 0, "Flachbett"}});
    // The second name repeats: the list ends there.
    Script(DG_CONTROL, DAT_IDENTITY, MSG_GETNEXT,
           {{TWRC_SUCCESS, MSG_NULL, 0, "Kamera"},
            {TWRC_SUCCESS, MSG_NULL, 0, "Kamera"},
            {TWRC_SUCCESS, MSG_NULL, 0, "Dahinter"}});
    RecordingTwain twain;
    CTwain::SetSourceManagerForTesting(ScriptedManager);
    // The identity before selecting, which cases with no selected name expect to find unchanged.
    const CString before = CTwain::GetSourceIdentity().ProductName;
    EXPECT_EQ(c.result, twain.SelectSource(c.wanted));
    EXPECT_EQ(CString(c.selected ? c.selected : before.GetString()), CTwain::GetSourceIdentity().ProductName);
    EXPECT_EQ(1, twain.GetState()) << "back to the state before";
    // A source that is not there is told as one that does not open.
    EXPECT_EQ(c.errors, twain.errors);
}

// "Keine" and the empty name both take the default. "Kamera" is found through MSG_GETNEXT.
// "Dahinter" lies past the repeated name and is never reached. "Fehlt" is not listed at all. Every
// failure reports 1.
INSTANTIATE_TEST_SUITE_P(
    Names, TwainSelectTest,
    ::testing::Values(SelectCase{"None", "Keine", TWRC_SUCCESS, TRUE, "Standard", {}},
                      SelectCase{"Empty", "", TWRC_SUCCESS, TRUE, "Standard", {}},
                      SelectCase{"NoDefaultSource", "", TWRC_FAILURE, FALSE, nullptr, {1}},
                      SelectCase{"Named", "Kamera", TWRC_SUCCESS, TRUE, "Kamera", {}},
                      SelectCase{"PastTheRepetition", "Dahinter", TWRC_SUCCESS, FALSE, nullptr, {1}},
                      SelectCase{"Unknown", "Fehlt", TWRC_SUCCESS, FALSE, nullptr, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the manager is opened. The list holds one record, because MSG_GETNEXT ends it at once.
// unique_ptr takes over the head record, so the test itself deletes what GetSourceList allocated.
TEST_F(TwainTest, TheSourceListFromStateThreeStillListsAndTheCallerOwnsTheRecords) {
    RecordingTwain twain;
    ASSERT_TRUE(twain.OpenSourceManager());
    Script(DG_CONTROL, DAT_IDENTITY, MSG_GETFIRST, {{TWRC_SUCCESS, MSG_NULL, 0, "Flachbett"}});
    Script(DG_CONTROL, DAT_IDENTITY, MSG_GETNEXT, {{TWRC_ENDOFLIST}});
    CPtrList sources;
    ASSERT_TRUE(twain.GetSourceList(sources));
    ASSERT_EQ(1, sources.GetCount());
    std::unique_ptr<TW_IDENTITY> first(static_cast<TW_IDENTITY*>(sources.GetHead()));
    EXPECT_EQ(CString("Flachbett"), first->ProductName);
}

// The condition code is asked for before any manager is open. DropToState(1) from state 5 must
// undo the three opening calls in reverse order, and the log holds all six calls.
TEST_F(TwainTest, DropToStateStepsDownAndTheConditionCodeNeedsTheManager) {
    RecordingTwain twain;
    EXPECT_EQ(11, twain.GetConditionCode());
    ASSERT_TRUE(twain.Acquire());
    EXPECT_TRUE(twain.DropToState(1));
    EXPECT_EQ(1, twain.GetState());
    EXPECT_EQ((std::vector<Triplet>{{DG_CONTROL, DAT_PARENT, MSG_OPENDSM},
                                    {DG_CONTROL, DAT_IDENTITY, MSG_OPENDS},
                                    {DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS},
                                    {DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS},
                                    {DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS},
                                    {DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM}}),
              g_calls);
}

} // namespace

namespace {

// The program's own source manager over SANE's test backend: a modal acquisition takes the one picture the
// scanner announces and ends when the scanner asks to be closed.
TEST(TwainScannerTest, AcquiresOnePictureFromTheTestScanner) {
    // The scanner backend is set up to offer exactly one test device.
    UseSaneTestBackend("number_of_devices 1\n");
    EnsureUiApplication();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Scanner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    {
        RecordingTwain twain;
        // SetShowUI(0) keeps the source's own dialog closed, so the acquisition runs without any
        // user input.
        twain.SetShowUI(0);
        ASSERT_TRUE(twain.IsTwainAvailable());
        // The empty name selects the manager's default source, as in the selection cases above.
        ASSERT_TRUE(twain.SelectSource("", &parent));
        // The settings are stored under the selected source's name, so they must be written after
        // SelectSource has set the identity.
        SetScanSettings(CTwain::GetSourceIdentity().ProductName, {ScanSettings::Mode::kGray, 25, ""});
        EXPECT_TRUE(twain.AcquireModal(&parent));
        EXPECT_EQ(1, twain.images);
        EXPECT_EQ(1, twain.closed);
        EXPECT_EQ(2, twain.GetState()) << "back to the state before: the manager loaded";
    }
    // Handles the messages left over after the source closed, before the parent window goes.
    PumpMessages();
    parent.DestroyWindow();
}

// A folder camera of JPEGs: the two chosen pictures arrive as the codecs read the files themselves.
TEST(TwainCameraTest, ChosenPicturesArriveAsTheCodecsReadTheFiles) {
    UseSaneTestBackend("number_of_devices 1\n");
    EnsureUiApplication();
    TempFolder folder;
    const std::string root = folder.Path().GetString();
    // Three JPEGs of different sizes are made in the temporary folder. Only c.jpg and a.jpg are
    // chosen below, so b.jpg must not arrive.
    ASSERT_EQ(0, RunTool("cd '" + root +
                         "' && LC_ALL=C.UTF-8 gm convert -size 40x30 gradient:red-blue a.jpg && " +
                         "LC_ALL=C.UTF-8 gm convert -size 17x9 xc:green b.jpg && " +
                         "LC_ALL=C.UTF-8 gm convert -size 8x8 plasma: c.jpg"));
    // Camera pictures are decoded by these codecs, so the program folder's plugins must be loaded
    // before the camera folder is set.
    CExtMgr codecs(VC_PROGRAM_DIR);
    codecs.LoadPlugins();
    UseCodecsForCameras(codecs);
    SetCameraFoldersForTesting({folder.Path()});

    // Each picture's bytes are copied while the block is locked, and only then is the handle
    // passed to the base class.
    struct CameraTwain : CTwain {
        std::vector<std::vector<BYTE>> pictures;
        int closed = 0;
        void OnSourceClosed() override { ++closed; }
        void OnImageAcquired(HANDLE dib) override {
            {
                // The lock sits in its own scope so that it is released before the base class gets
                // the handle.
                CGlobalLock lock(static_cast<HGLOBAL>(dib));
                pictures.emplace_back(lock.Bytes(), lock.Bytes() + GlobalSize(static_cast<HGLOBAL>(dib)));
            }
            CTwain::OnImageAcquired(dib);
        }
    };
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Kamera", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    {
        CameraTwain twain;
        twain.SetShowUI(0);
        ASSERT_TRUE(twain.SelectSource("Directory Browse", &parent));
        ScanSettings settings;
        // The order chosen is c, then a. The comparison below expects the pictures to arrive in
        // that same order, not in the folder's order.
        settings.pictures = {"/c.jpg", "/a.jpg"};
        SetScanSettings("Directory Browse", settings);
        EXPECT_TRUE(twain.AcquireModal(&parent));
        EXPECT_EQ(1, twain.closed);
        ASSERT_EQ(2u, twain.pictures.size());
        // Each picture must match, byte for byte, the header and bits the codecs produce when they
        // load the file directly.
        for (std::size_t i = 0; i < 2; ++i) {
            CPictureInfo* mask = nullptr;
            std::unique_ptr<CPictureInfo> expected(
                codecs.LoadFile(CString(root.c_str()) + (i == 0 ? "/c.jpg" : "/a.jpg"), mask, 0));
            // The mask the loader may return is not compared, only freed.
            delete mask;
            ASSERT_TRUE(expected);
            const auto* bytes = reinterpret_cast<const BYTE*>(expected->GetHeader());
            EXPECT_TRUE(std::vector<BYTE>(bytes, bytes + expected->GetLength()) == twain.pictures[i]) << i;
        }
    }
    // The camera folder and the decoder are global hooks and are reset so that later tests do not
    // inherit them.
    SetCameraFoldersForTesting({});
    SetCameraPictureDecoder(nullptr);
    PumpMessages();
    parent.DestroyWindow();
}

} // namespace
