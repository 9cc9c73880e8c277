// Print jobs on printer contexts: each document written as a PDF, to a file or to a CUPS queue.

#include "platform/print/PrintJob.h"

#include "platform/base/AppServices.h"
#include "platform/base/LastError.h"
#include "platform/print/CupsJobOptions.h"
#include "platform/print/PrinterPage.h"
#include "platform/print/PrinterSystem.h"
#include "platform/print/SheetRecording.h"
#include "platform/print/Spooler.h"
#include "platform/ui/FileDialog.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <cups/cups.h>
#include <memory>

// One document between StartDoc and EndDoc. Members go in the order they are torn down backwards: the
// painter ends before the writer, the writer before the file it writes to.
class CPrintJob {
public:
    int id = 0;
    QString title;
    QString queue;                         // empty for a PDF file
    std::unique_ptr<QSaveFile> file;       // the PDF file, written beside its target
    std::unique_ptr<QTemporaryFile> spool; // the document for the queue
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    // A sheet with copies in a file: painted once into the recording, which each copy plays, so that
    // the writer stores its pictures once.
    std::unique_ptr<CSheetRecording> sheet;
    QPainter sheetPainter;
    int copies = 1;
    int pages = 0;
    bool inPage = false;
    bool failed = false;

    bool RepeatsSheets() const { return queue.isEmpty() && copies > 1; }
};

PrinterPage::PrinterPage() = default;
PrinterPage::~PrinterPage() = default;

namespace {

constexpr UINT kPdfFilterString = 7121;

QString FromUtf8(LPCTSTR text) {
    return QString::fromUtf8(text ? text : "");
}

// The save dialog of the built-in PDF printer's StartDoc. AbortDoc on its context ends it as cancelled,
// also before it shows; a name chosen after that is not taken.
class PdfFileDialog final : public CFileDialog {
public:
    explicit PdfFileDialog(HDC dc)
        : CFileDialog(FALSE, "pdf", "Vellumcraft.pdf", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      AppServices().LoadString(kPdfFilterString)),
          m_dc(dc), m_outer(s_open) {
        s_open = this;
    }
    ~PdfFileDialog() override { s_open = m_outer; }
    PdfFileDialog(const PdfFileDialog&) = delete;
    PdfFileDialog& operator=(const PdfFileDialog&) = delete;

    // The dialog that asks for the file of the context's document; null when none does.
    static PdfFileDialog* OpenFor(HDC dc) {
        for (PdfFileDialog* open = s_open; open; open = open->m_outer)
            if (open->m_dc == dc)
                return open;
        return nullptr;
    }

    void Cancel() {
        m_cancelled = true;
        if (m_hWnd)
            OnCancel();
    }
    bool Cancelled() const { return m_cancelled; }

protected:
    BOOL OnInitDialog() override {
        const BOOL result = CFileDialog::OnInitDialog();
        if (m_cancelled)
            OnCancel();
        return result;
    }

private:
    static inline PdfFileDialog* s_open = nullptr;
    HDC m_dc;
    PdfFileDialog* m_outer;
    bool m_cancelled = false;
};

// The file the built-in PDF printer writes, chosen by the user; empty when cancelled.
QString AskForPdfFile(HDC dc) {
    PdfFileDialog dialog(dc);
    if (dialog.DoModal() != IDOK || dialog.Cancelled())
        return {};
    return FromUtf8(dialog.GetPathName());
}

QPageLayout LayoutOf(const PrinterPage& page) {
    const QPageSize size(QSizeF(page.sheetWidth / 10.0, page.sheetLength / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

// Opens the device the document is written to; false with the last error set.
bool OpenOutput(CPrintJob& job, const QString& path) {
    QIODevice* device = nullptr;
    if (job.queue.isEmpty()) {
        job.file = std::make_unique<QSaveFile>(path);
        device = job.file.get();
    } else {
        job.spool = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/vellumcraft-job-XXXXXX.pdf");
        device = job.spool.get();
    }
    errno = 0;
    if (!device->open(QIODevice::WriteOnly)) {
        SetLastError(errno != 0 ? Win32ErrorFromErrno(errno) : ERROR_ACCESS_DENIED);
        return false;
    }
    return true;
}

int NextJobId() {
    static int lastId = 0;
    return ++lastId;
}

// The job of a printer context, or null with the last error set.
CPrintJob* JobOf(HDC dc, PrinterPage** page) {
    *page = PrinterPageOf(dc);
    if (!*page || !(*page)->job) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return (*page)->job.get();
}

// Starts the next page of the writer, its origin at the printable area's corner; false with the job
// failed.
bool BeginWriterPage(const PrinterPage& page, CPrintJob& job) {
    const bool started = job.pages == 0 ? job.painter.begin(job.writer.get()) : job.writer->newPage();
    if (!started) {
        job.failed = true;
        return false;
    }
    ++job.pages;
    // The sheet gets the context's pixels as they are: no lossy compression of pictures.
    job.painter.setRenderHint(QPainter::LosslessImageRendering);
    job.painter.resetTransform();
    job.painter.scale(static_cast<double>(page.dpiY) / page.dpiX, 1.0);
    job.painter.translate(page.offsetX, page.offsetY);
    return true;
}

// Each copy of the recorded sheet on a page of its own.
bool PlaySheetCopies(const PrinterPage& page, CPrintJob& job) {
    job.sheetPainter.end();
    for (int copy = 0; copy < job.copies; ++copy) {
        if (!BeginWriterPage(page, job))
            return false;
        job.sheet->Play(job.painter);
    }
    job.sheet->Clear();
    return true;
}

// QSaveFile commits a file whose buffered writes fail within commit (a full disk): flush them first. A
// queue gets the page's settings with the document.
bool Deliver(const PrinterPage& page, CPrintJob& job) {
    if (job.queue.isEmpty()) {
        if (!job.file->flush() || job.file->error() != QFileDevice::NoError)
            job.file->cancelWriting();
        return job.file->commit();
    }
    if (!job.spool->flush() || job.spool->error() != QFileDevice::NoError)
        return false;
    const QByteArray queue = job.queue.toUtf8(), path = job.spool->fileName().toUtf8(),
                     title = job.title.toUtf8();
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : CupsJobOptions(page))
        count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    const bool queued =
        cupsPrintFile(queue.constData(), path.constData(), title.constData(), count, options) > 0;
    cupsFreeOptions(count, options);
    return queued;
}

// The error with which the context's printer refuses the step, 0 when it takes it.
DWORD RefusedStep(const PrinterPage& page, PrintJobStep step) {
    return GetPrinterSystem().RefuseJobStep(page.device, step);
}

} // namespace

int StartDoc(HDC dc, const DOCINFO* docInfo) {
    PrinterPage* page = PrinterPageOf(dc);
    if (!page || page->job || !docInfo) {
        SetLastError(page && !page->job ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return SP_ERROR;
    }
    if (const DWORD refused = RefusedStep(*page, PrintJobStep::StartDoc)) {
        SetLastError(refused);
        return SP_ERROR;
    }
    auto job = std::make_unique<CPrintJob>();
    job->title = FromUtf8(docInfo->lpszDocName);
    QString path = FromUtf8(docInfo->lpszOutput);
    if (path.isEmpty() && page->device == kBuiltInPdfPrinterName) {
        path = AskForPdfFile(dc);
        if (path.isEmpty()) {
            SetLastError(ERROR_CANCELLED);
            return 0;
        }
    }
    if (path.isEmpty())
        job->queue = FromUtf8(page->device);
    if (!OpenOutput(*job, path))
        return SP_ERROR;
    QIODevice* device = job->file ? static_cast<QIODevice*>(job->file.get()) : job->spool.get();
    job->writer = std::make_unique<QPdfWriter>(device);
    job->writer->setResolution(page->dpiY);
    job->writer->setPageLayout(LayoutOf(*page));
    job->writer->setTitle(job->title);
    job->writer->setCreator("Vellumcraft");
    job->copies = page->copies;
    if (job->RepeatsSheets())
        job->sheet = std::make_unique<CSheetRecording>(job->writer.get());
    job->id = NextJobId();
    page->job = std::move(job);
    return page->job->id;
}

int StartPage(HDC dc) {
    PrinterPage* page = nullptr;
    CPrintJob* job = JobOf(dc, &page);
    if (!job || job->inPage)
        return SP_ERROR;
    if (const DWORD refused = RefusedStep(*page, PrintJobStep::StartPage)) {
        SetLastError(refused);
        return SP_ERROR;
    }
    QPainter* target = &job->painter;
    if (job->RepeatsSheets()) {
        target = &job->sheetPainter;
        if (!job->sheetPainter.begin(job->sheet.get())) {
            job->failed = true;
            SetLastError(ERROR_WRITE_FAULT);
            return SP_ERROR;
        }
        job->sheetPainter.setRenderHint(QPainter::LosslessImageRendering);
    } else if (!BeginWriterPage(*page, *job)) {
        SetLastError(ERROR_WRITE_FAULT);
        return SP_ERROR;
    }
    job->inPage = true;
    RetargetToPainter(dc, target, page->printableWidth, page->printableHeight);
    return 1;
}

int EndPage(HDC dc) {
    PrinterPage* page = nullptr;
    CPrintJob* job = JobOf(dc, &page);
    if (!job || !job->inPage)
        return SP_ERROR;
    job->inPage = false;
    RetargetToPainter(dc, nullptr, 0, 0);
    if (job->RepeatsSheets() && !PlaySheetCopies(*page, *job)) {
        SetLastError(ERROR_WRITE_FAULT);
        return SP_ERROR;
    }
    if (const DWORD refused = RefusedStep(*page, PrintJobStep::EndPage)) {
        SetLastError(refused);
        return SP_ERROR;
    }
    return 1;
}

int EndDoc(HDC dc) {
    PrinterPage* page = nullptr;
    CPrintJob* job = JobOf(dc, &page);
    if (!job)
        return SP_ERROR;
    RetargetToPainter(dc, nullptr, 0, 0);
    bool delivered = !job->failed;
    if (job->painter.isActive())
        delivered = job->painter.end() && delivered;
    const DWORD refused = RefusedStep(*page, PrintJobStep::EndDoc);
    // A document without sheets leaves nothing behind.
    if (refused)
        delivered = false;
    else if (job->pages == 0)
        delivered = true;
    else
        delivered = delivered && Deliver(*page, *job);
    const int id = job->id;
    page->job.reset();
    if (!delivered) {
        SetLastError(refused ? refused : ERROR_WRITE_FAULT);
        return SP_ERROR;
    }
    return id;
}

int AbortDoc(HDC dc) {
    if (PdfFileDialog* choice = PdfFileDialog::OpenFor(dc)) {
        choice->Cancel();
        return 1;
    }
    PrinterPage* page = nullptr;
    CPrintJob* job = JobOf(dc, &page);
    if (!job)
        return SP_ERROR;
    RetargetToPainter(dc, nullptr, 0, 0);
    if (job->file)
        job->file->cancelWriting();
    page->job.reset();
    return 1;
}

int CDC::StartDoc(const DOCINFO* docInfo) {
    return ::StartDoc(m_hDC, docInfo);
}

int CDC::StartPage() {
    return ::StartPage(m_hDC);
}

int CDC::EndPage() {
    return ::EndPage(m_hDC);
}

int CDC::EndDoc() {
    return ::EndDoc(m_hDC);
}
