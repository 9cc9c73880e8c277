// The image list job: one worker thread that spreads a folder's files over all cores and queues each
// thumbnail for the user-interface thread.

#include "albums/ImageListThread.h"

#include "image/ExtMgr.h"
#include "platform/base/Parallel.h"
#include "platform/base/SingleLock.h"
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace {

std::atomic<ThumbnailMaker> g_makerForTesting{nullptr};

ThumbnailMaker CurrentMaker() {
    const ThumbnailMaker maker = g_makerForTesting.load();
    return maker ? maker : MakePluginThumbnail;
}

// Marks the job ended on every way out of the worker.
class EndedMark {
public:
    explicit EndedMark(std::atomic<bool>& ended) : m_ended(ended) {}
    ~EndedMark() { m_ended.store(true); }
    EndedMark(const EndedMark&) = delete;
    EndedMark& operator=(const EndedMark&) = delete;

private:
    std::atomic<bool>& m_ended;
};

} // namespace

CPictureInfo* MakePluginThumbnail(const CString& path, const CSize& size, COLORREF background) {
    CExtMgr* plugins = GetExtMgr();
    // Options 0, 1: fitted into size, never enlarged, smoothly scaled.
    return plugins ? plugins->CreateThumbnailForFile(path, size, background, 0, 1) : nullptr;
}

void SetThumbnailMakerForTesting(ThumbnailMaker maker) {
    g_makerForTesting.store(maker);
}

CImageListJob::CImageListJob(HWND window, std::vector<CString> paths, CSize size, COLORREF background)
    : m_window(window), m_size(size), m_background(background), m_paths(std::move(paths)) {}

CImageListJob::~CImageListJob() {
    Stop();
}

BOOL CImageListJob::Start() {
    CWinThread* thread = AfxBeginThread(ImageListThread, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (!thread) {
        m_ended.store(true);
        return FALSE;
    }
    // The job waits for the thread's end, so it keeps the object.
    thread->m_bAutoDelete = FALSE;
    m_thread.reset(thread);
    thread->ResumeThread();
    return TRUE;
}

void CImageListJob::Stop() {
    m_kill.SetEvent();
    if (m_thread)
        WaitForSingleObject(m_thread->m_hThread, INFINITE);
    m_thread.reset();
    CSingleLock lock(&m_lock, TRUE);
    m_exhausted = true;
}

void CImageListJob::WaitUntilEnded() {
    if (m_thread)
        WaitForSingleObject(m_thread->m_hThread, INFINITE);
}

BOOL CImageListJob::Append(const CString& path) {
    CSingleLock lock(&m_lock, TRUE);
    if (m_exhausted)
        return FALSE;
    m_paths.push_back(path);
    return TRUE;
}

std::vector<CImageListJob::Result> CImageListJob::TakeResults() {
    CSingleLock lock(&m_lock, TRUE);
    m_posted = false;
    return std::exchange(m_results, {});
}

BOOL CImageListJob::TakeNextPath(CString& path) {
    CSingleLock lock(&m_lock, TRUE);
    if (m_exhausted || m_next >= m_paths.size() || WaitForSingleObject(m_kill, 0) == WAIT_OBJECT_0) {
        m_exhausted = true;
        return FALSE;
    }
    path = m_paths[m_next++];
    return TRUE;
}

void CImageListJob::Deliver(Result result) {
    CSingleLock lock(&m_lock, TRUE);
    m_results.push_back(std::move(result));
    // One message until the window takes the queue: a run of quick files does not flood it.
    if (!m_posted)
        m_posted = ::PostMessage(m_window, WM_THUMBNAILSREADY, 0, 0) != FALSE;
}

UINT CImageListJob::Run() {
    const ThumbnailMaker maker = CurrentMaker();
    std::size_t fileCount = 0;
    {
        CSingleLock lock(&m_lock, TRUE);
        fileCount = m_paths.size();
    }
    auto makeFiles = [&] {
        CString path;
        while (TakeNextPath(path)) {
            const FileStamp stamp = FileStamp::Of(path);
            Deliver({path, stamp, std::unique_ptr<CPictureInfo>(maker(path, m_size, m_background))});
        }
    };
    // One thread per core, each taking the next file of the list; files appended later are taken too.
    // Threads of the job's own, not the parallel loops' kept ones: those run a loop on the caller alone
    // while the user-interface thread paints with them, and a run lasts for seconds.
    const std::size_t threads =
        std::max<std::size_t>(1, std::min(static_cast<std::size_t>(ParallelThreadCount()), fileCount));
    std::vector<std::thread> helpers;
    helpers.reserve(threads);
    for (std::size_t i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back([&] { RunOnThisThread(makeFiles); });
        } catch (const std::system_error&) {
            break; // no more threads to be had: the ones running share the files
        }
    }
    RunOnThisThread(makeFiles);
    for (std::thread& helper : helpers)
        helper.join();
    return kImageListDone;
}

UINT ImageListThread(LPVOID param) {
    auto* job = static_cast<CImageListJob*>(param);
    if (!job)
        return kImageListNoJob;
    const EndedMark ended(job->m_ended);
    if (!job->m_window)
        return kImageListIncompleteJob;
    return job->Run();
}
