// A calibrated printer moves the print on the sheet as a whole and never squeezes it: the main window's
// print job on the queues of a private CUPS daemon with the cups-pdf driver, read back with pdftoppm at
// 600 dpi. A 20 x 30 mm black picture at (30, 40) mm must land where the same page lands uncalibrated on
// the same queue, moved by what the calibration says: X across the sheet, Y along it, whichever way the
// queue turns landscape pages. Skipped when no daemon can be started here.
//
// The table is cut by queue kind and orientation into suites of their own, each with its own daemon, which
// ctest runs in processes of their own beside each other: the jobs' rendering is most of the time.

#include "output/PrintMainWnd.h"
#include "output/PrinterSection.h"
#include "platform/base/Profile.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterDc.h"
#include "platform/print/Spooler.h"
#include "tests/app/MainWndCupsPrintFixture.h"
#include "tests/support/PdfProbe.h"

#include <QFile>
#include <QRectF>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr char kCupsPdfPpd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
constexpr int kMeasuringDpi = 600;
// The queues print at the coarsest resolution they offer, which keeps the pictures the jobs carry small: a
// dot is 0.17 mm, less than the position's tolerance, and the calibration's 2 dots are twice that.
constexpr int kPrinterDpi = 150;
// Each kind of queue has this many of them, so that the daemon prints that many jobs of a kind at once.
constexpr int kLanes = 2;
// The window rendered around where the picture should be, in millimetres on each side: room for the shift
// and for a page squeezed onto a printable area.
constexpr double kWindowMargin = 10.0;

double Millimetres(double pixels) {
    return pixels * 25.4 / kMeasuringDpi;
}

// The queue with margins: cups-pdf's own PPD with uneven margins on A4 and on a 10 x 15 cm paper it adds,
// turning landscape pages the other way. Points: 3.5 mm left, 4.9 mm bottom, 2.1 mm right, 4.2 mm top.
QByteArray MarginsPpd() {
    QFile file(kCupsPdfPpd);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray ppd = file.readAll();
    const auto replace = [&ppd](const QByteArray& from, const QByteArray& to) {
        if (!ppd.contains(from))
            ppd.clear();
        ppd.replace(from, to);
    };
    replace("*LandscapeOrientation: Plus90", "*LandscapeOrientation: Minus90");
    replace("*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"",
            "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
            "*PageSize 10x15cm/10 x 15 cm: \"<</PageSize[283.46 425.2]/ImagingBBox null>>setpagedevice\"");
    replace("*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"",
            "*PageRegion A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
            "*PageRegion 10x15cm/10 x 15 cm: \"<</PageSize[283.46 425.2]/ImagingBBox null>>setpagedevice\"");
    replace(
        "*ImageableArea A4/A4: \"0 0 595 842\"",
        "*ImageableArea A4/A4: \"10 14 589 830\"\n*ImageableArea 10x15cm/10 x 15 cm: \"10 14 277.46 413.2\"");
    replace("*PaperDimension A4/A4: \"595 842\"",
            "*PaperDimension A4/A4: \"595 842\"\n*PaperDimension 10x15cm/10 x 15 cm: \"283.46 425.2\"");
    return ppd;
}

struct QueueKind {
    const char* name;
    bool margins;
};
const QueueKind kQueueKinds[] = {{"Ohne", false}, {"Rand", true}};

QString QueueName(const QueueKind& kind, int lane) {
    return QString("%1_%2").arg(kind.name).arg(lane + 1);
}

struct PaperCase {
    const char* name;
    CSize page;   // portrait, page units
    QSizeF sheet; // millimetres
};
const PaperCase kPapers[] = {{"A4", CSize(2100, 2970), QSizeF(210, 297)},
                             {"10x15", CSize(1000, 1500), QSizeF(100, 150)}};

// The calibrations as the dialog stores them, in hundredths of a millimetre; 0 is none.
struct Calibration {
    int x;
    int y;
};
const Calibration kCalibrations[] = {{0, 0}, {5000, 5000}, {4900, 5100}, {5100, 4900}};

// One job and where it went.
struct PrintCase {
    const PaperCase* paper;
    int orientation;
    bool background;
    const QueueKind* queue;
    Calibration calibration;
    QString queueName;
    int place = 0;   // among the jobs of that queue
    int dpi = 0;     // the printer's, for the job
    QRectF measured; // the picture on the sheet, millimetres; null where it is not near its place
};

std::string Described(const PrintCase& c) {
    return std::string(c.paper->name) + (c.orientation == 1 ? " portrait" : " landscape") +
           (c.background ? " with background" : "") + " on " + c.queueName.toStdString() + " calibrated " +
           std::to_string(c.calibration.x) + "/" + std::to_string(c.calibration.y);
}

// The calibration's move on the sheet in millimetres, worked out as the renderer's calibration does:
// (mark - 50 mm) in dots, plus a half truncated towards zero, plus 2 dots, against the axis.
double SheetShift(int hundredths, int dpi) {
    if (hundredths == 0)
        return 0.0;
    const double dots = (hundredths / 100.0 - 50.0) * dpi / 25.4;
    return -(static_cast<int>(dots + 0.5) + 2) * 25.4 / dpi;
}

// Where the picture lies on the sheet, nominally: portrait as placed; landscape turned as the queue turns
// it (cups-pdf's own PPD by 90 degrees, the one with margins by 270).
QRectF NominalOnSheet(const PrintCase& c) {
    if (c.orientation == 1)
        return QRectF(30, 40, 20, 30);
    const QSizeF sheet = c.paper->sheet;
    if (!c.queue->margins)
        return QRectF(40, sheet.height() - 50, 30, 20);
    return QRectF(sheet.width() - 70, 30, 30, 20);
}

// Where the black picture lies on the sheet of the job's PDF, in millimetres; null when it is not near
// where it belongs. Only a window around that place is rendered.
QRectF PictureOnSheet(const PrintCase& c, const std::string& path) {
    const std::vector<QSizeF> sheets = PdfPageSizes(path);
    if (sheets.size() != 1)
        return {};
    const double perMillimetre = kMeasuringDpi / 25.4;
    const QRectF sheet(0, 0, sheets[0].width() * 25.4 / 72, sheets[0].height() * 25.4 / 72);
    const QRectF around = NominalOnSheet(c)
                              .adjusted(-kWindowMargin, -kWindowMargin, kWindowMargin, kWindowMargin)
                              .intersected(sheet);
    const QRect window(
        static_cast<int>(around.left() * perMillimetre), static_cast<int>(around.top() * perMillimetre),
        static_cast<int>(around.width() * perMillimetre), static_cast<int>(around.height() * perMillimetre));
    const QRect box = PdfDarkBox(path, 1, kMeasuringDpi, window);
    if (box.isNull() || !window.adjusted(1, 1, -1, -1).contains(box))
        return {};
    return QRectF(Millimetres(box.left()), Millimetres(box.top()), Millimetres(box.width()),
                  Millimetres(box.height()));
}

// Adds the queues of a kind to the daemon, so that it prints that many jobs at once. lpadmin keeps a copy
// of the PPD.
bool AddTableQueues(PrivateCupsDaemon& daemon, const QueueKind& kind) {
    const QTemporaryDir folder;
    const QString ppd = folder.filePath("rand.ppd");
    QFile file(ppd);
    const QByteArray text = MarginsPpd();
    if (text.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    for (int lane = 0; lane < kLanes; ++lane) {
        if (!daemon.AddQueue(QueueName(kind, lane), kind.margins ? ppd : QString(kCupsPdfPpd)))
            return false;
    }
    return true;
}

// The number of the queue's own paper of that size, 0 when it lists none.
SHORT ListedPaper(const QString& queue, CSize size) {
    const QByteArray name = queue.toUtf8();
    const int count = DeviceCapabilities(name.constData(), "", DC_PAPERS, nullptr, nullptr);
    std::vector<WORD> numbers(static_cast<size_t>(std::max(count, 0)));
    std::vector<POINT> sizes(numbers.size());
    DeviceCapabilities(name.constData(), "", DC_PAPERS, reinterpret_cast<LPSTR>(numbers.data()), nullptr);
    DeviceCapabilities(name.constData(), "", DC_PAPERSIZE, reinterpret_cast<LPSTR>(sizes.data()), nullptr);
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (sizes[i].x == size.cx && sizes[i].y == size.cy)
            return static_cast<SHORT>(numbers[i]);
    }
    return 0;
}

// The printer's dots per inch for a job with the device mode.
int DotsPerInch(const QString& queue, const std::unique_ptr<BYTE[]>& devMode) {
    HDC dc = CreateDC("", queue.toUtf8().constData(), "", reinterpret_cast<DEVMODE*>(devMode.get()));
    const int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 0;
    if (dc)
        DeleteDC(dc);
    return dpi;
}

// One part of the table: the pages of one orientation on the queues of one kind.
struct TablePart {
    const QueueKind* queue;
    int orientation;
};

class CalibratedPrintTest : public MainWndCupsPrintTest, public ::testing::WithParamInterface<TablePart> {};

TEST_P(CalibratedPrintTest, CalibrationMovesThePrintOnTheSheetWithoutSqueezingIt) {
    const TablePart& part = GetParam();
    ASSERT_TRUE(AddTableQueues(*s_daemon, *part.queue));
    std::vector<PrintCase> cases;
    for (const PaperCase& paper : kPapers)
        for (const bool background : {false, true})
            for (const Calibration& calibration : kCalibrations)
                cases.push_back(PrintCase{&paper, part.orientation, background, part.queue, calibration});

    // Every job is queued first; the daemon prints them, one queue of each kind per lane at a time.
    std::map<QString, int> queued;
    std::map<const QueueKind*, int> pages;
    std::map<std::pair<QString, const PaperCase*>, std::unique_ptr<BYTE[]>> devModes;
    std::map<std::pair<QString, const PaperCase*>, int> dotsPerInch;
    for (PrintCase& c : cases) {
        // A page goes to one queue with each of its calibrations; the pages of a kind take turns.
        if (c.calibration.x == 0)
            ++pages[c.queue];
        c.queueName = QueueName(*c.queue, pages[c.queue] % kLanes);
        c.place = queued[c.queueName]++;
        SCOPED_TRACE(Described(c));
        BlackPicturePage(c.paper->page, c.orientation, c.background);
        const CString section = PrinterSection(c.queueName.toUtf8().constData());
        WriteProfileInt(section, "PrintOffsetX", c.calibration.x);
        WriteProfileInt(section, "PrintOffsetY", c.calibration.y);
        // The job changes only the fields it sets again the same way each time.
        std::unique_ptr<BYTE[]>& devMode = devModes[{c.queueName, c.paper}];
        if (!devMode) {
            const SHORT paper = ListedPaper(c.queueName, c.paper->page);
            devMode = QueueDevMode(c.queueName, paper, paper ? CSize() : c.paper->page);
            ASSERT_TRUE(devMode);
            auto* settings = reinterpret_cast<DEVMODE*>(devMode.get());
            settings->dmPrintQuality = kPrinterDpi;
            settings->dmYResolution = kPrinterDpi;
            settings->dmFields |= DM_PRINTQUALITY | DM_YRESOLUTION;
            dotsPerInch[{c.queueName, c.paper}] = DotsPerInch(c.queueName, devMode);
        }
        c.dpi = dotsPerInch[{c.queueName, c.paper}];
        ASSERT_GT(c.dpi, 0);
        GetPrintMainWnd()->RunPrintJob(reinterpret_cast<DEVMODE*>(devMode.get()),
                                       c.queueName.toUtf8().constData(), kDriver, "", 0.0f, FALSE, 1);
        ASSERT_TRUE(m_services.Messages().empty());
        ASSERT_TRUE(m_window->IsWindowEnabled());
    }
    ASSERT_TRUE(s_daemon->WaitUntilIdle(600000)) << "the jobs stayed queued";

    // Only the window around the picture is rendered, several at once.
    for (const auto& [queue, count] : queued)
        ASSERT_EQ(s_daemon->Pdfs(queue).size(), count) << "one PDF a job on " << queue.toStdString();
    std::vector<std::string> paths;
    for (const PrintCase& c : cases)
        paths.push_back(s_daemon->Pdfs(c.queueName)[c.place].toStdString());
    std::atomic<size_t> next{0};
    std::vector<std::thread> measuring;
    for (unsigned worker = 0; worker < std::max(2u, std::thread::hardware_concurrency()); ++worker) {
        measuring.emplace_back([&] {
            for (size_t index; (index = next++) < cases.size();)
                cases[index].measured = PictureOnSheet(cases[index], paths[index]);
        });
    }
    for (std::thread& worker : measuring)
        worker.join();

    for (const PrintCase& c : cases) {
        SCOPED_TRACE(Described(c));
        ASSERT_FALSE(c.measured.isNull()) << "no picture near where it belongs";
        if (c.calibration.x == 0)
            continue;
        const auto plain = std::find_if(cases.begin(), cases.end(), [&c](const PrintCase& other) {
            return other.paper == c.paper && other.orientation == c.orientation &&
                   other.background == c.background && other.queue == c.queue && other.calibration.x == 0;
        });
        ASSERT_NE(plain, cases.end());
        EXPECT_NEAR(c.measured.left() - plain->measured.left(), SheetShift(c.calibration.x, c.dpi), 0.2);
        EXPECT_NEAR(c.measured.top() - plain->measured.top(), SheetShift(c.calibration.y, c.dpi), 0.2);
        EXPECT_NEAR(c.measured.width(), plain->measured.width(), 0.1);
        EXPECT_NEAR(c.measured.height(), plain->measured.height(), 0.1);
    }
}

// Each instantiation is a suite of its own.
INSTANTIATE_TEST_SUITE_P(OhnePortrait, CalibratedPrintTest, ::testing::Values(TablePart{&kQueueKinds[0], 1}));
INSTANTIATE_TEST_SUITE_P(OhneLandscape, CalibratedPrintTest,
                         ::testing::Values(TablePart{&kQueueKinds[0], 2}));
INSTANTIATE_TEST_SUITE_P(RandPortrait, CalibratedPrintTest, ::testing::Values(TablePart{&kQueueKinds[1], 1}));
INSTANTIATE_TEST_SUITE_P(RandLandscape, CalibratedPrintTest,
                         ::testing::Values(TablePart{&kQueueKinds[1], 2}));

} // namespace
