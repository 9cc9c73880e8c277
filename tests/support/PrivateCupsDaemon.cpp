// A private cupsd with cups-pdf queues whose files stay in the daemon's folder.

#include "tests/support/PrivateCupsDaemon.h"

#include "tests/support/RunTool.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cups/cups.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr char kPpd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// cups-pdf reads the configuration of the device URI "cups-pdf:/SUFFIX" from this folder only. The daemon
// sees a folder of its own there, in a mount namespace of its own: nothing is written into the system's.
constexpr char kBackendConfigFolder[] = "/etc/cups";
constexpr char kOwnConfigFolder[] = "etc-cups";

bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// The number cups-pdf gives a file after "job_", which orders a queue's files as their jobs.
int JobNumberOf(const QString& path) {
    static const QRegularExpression number("job_(\\d+)\\.pdf$");
    const QRegularExpressionMatch match = number.match(path);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

bool ProcessIsGone(pid_t pid) {
    QFile stat(QString("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // The state follows the name in parentheses, which may itself hold any character.
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) == "Z";
}

bool PrivateCupsDaemon::Start() {
    if (!m_folder.isValid() || access("/usr/sbin/cupsd", X_OK) != 0 ||
        access("/usr/sbin/lpadmin", X_OK) != 0 || access(kPpd, R_OK) != 0)
        return false;
    const QString root = m_folder.path();
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "pdf-spool", kOwnConfigFolder})
        QDir(root).mkdir(sub);
    // The filters run as lp: they must reach the temporary folder and write to it.
    if (chmod(QFile::encodeName(root).constData(), 0755) != 0 ||
        chmod(QFile::encodeName(root + "/tmp").constData(), 01777) != 0)
        return false;
    m_socket = root + "/cups.sock";
    const bool configured =
        WriteText(root + "/cupsd.conf", "Listen " + m_socket +
                                            "\nBrowsing No\nDefaultAuthType None\n<Location />\n"
                                            "  Order allow,deny\n  Allow all\n</Location>\n") &&
        WriteText(root + "/cups-files.conf",
                  QString("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                          "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                          "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n")
                      .arg(root));
    if (!configured || !Spawn())
        return false;
    for (int wait = 0; wait < 100 && !QFile::exists(m_socket); ++wait)
        QThread::msleep(50);
    if (!QFile::exists(m_socket))
        return false;
    cupsSetServer(m_socket.toUtf8().constData());
    return AddQueue(kQueue, kPpd) && Admin(QString("-d %1").arg(kQueue));
}

// The daemon in the tools' locale, ended with SIGTERM when the starting thread ends, in a mount namespace
// where the system's CUPS folder is the daemon's own configuration folder.
bool PrivateCupsDaemon::Spawn() {
    const std::string ownConfigs = (m_folder.path() + "/" + kOwnConfigFolder).toStdString();
    const std::string conf = (m_folder.path() + "/cupsd.conf").toStdString();
    const std::string files = (m_folder.path() + "/cups-files.conf").toStdString();
    const char* argv[] = {"cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    std::vector<std::string> entries;
    for (const QString& entry : ToolEnvironment().toStringList())
        entries.push_back(entry.toStdString());
    std::vector<char*> environment;
    for (std::string& entry : entries)
        environment.push_back(entry.data());
    environment.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // Only async-signal-safe calls between fork and exec. A parent that died before the signal was
        // asked for is caught by its id.
        if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent)
            _exit(127);
        // The namespace's mounts stay private to it: the bind never reaches the system's view.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(ownConfigs.c_str(), kBackendConfigFolder, nullptr, MS_BIND, nullptr) != 0)
            _exit(127);
        execve("/usr/sbin/cupsd", const_cast<char**>(argv), environment.data());
        _exit(127);
    }
    m_pid = child;
    return true;
}

bool PrivateCupsDaemon::AddQueue(const QString& name, const QString& ppd) {
    Queue queue;
    queue.name = name;
    queue.output = m_folder.path() + (m_queues.empty() ? QString("/pdf") : QString("/pdf-%1").arg(name));
    if (!QDir().mkpath(queue.output) || !WriteBackendConfiguration(queue))
        return false;
    m_queues.push_back(queue);
    const QString driver = ppd == kPpd ? QString("-m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd") : "-P '" + ppd + "'";
    return Admin(QString("-p %1 -E -v cups-pdf:/%2 %3").arg(name, queue.suffix, driver));
}

void PrivateCupsDaemon::Reconnect() {
    cupsSetServer(m_socket.toUtf8().constData());
}

bool PrivateCupsDaemon::WaitUntilIdle(int timeoutMs) {
    const std::string command = QString("CUPS_SERVER='%1' lpstat -o 2>/dev/null").arg(m_socket).toStdString();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (ToolOutput(command).empty())
            return true;
        QThread::msleep(100);
    }
    return false;
}

QString PrivateCupsDaemon::DeviceUri() const {
    const Queue* queue = Find(kQueue);
    return queue ? "cups-pdf:/" + queue->suffix : QString();
}

QStringList PrivateCupsDaemon::Pdfs(const QString& name) const {
    const Queue* queue = Find(name);
    if (!queue)
        return {};
    const QDir output(queue->output, "*.pdf");
    QStringList paths;
    for (const QString& file : output.entryList(QDir::Files))
        paths.push_back(output.filePath(file));
    std::sort(paths.begin(), paths.end(),
              [](const QString& a, const QString& b) { return JobNumberOf(a) < JobNumberOf(b); });
    return paths;
}

QStringList PrivateCupsDaemon::PdfsSince(const QStringList& before, const QString& queue) const {
    QStringList added = Pdfs(queue);
    for (const QString& path : before)
        added.removeAll(path);
    return added;
}

QStringList PrivateCupsDaemon::BackendConfigurations() const {
    QStringList paths;
    for (const Queue& queue : m_queues)
        paths.push_back(queue.backendConfig);
    return paths;
}

PrivateCupsDaemon::~PrivateCupsDaemon() {
    cupsSetServer(nullptr);
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

std::string PrivateCupsDaemon::CompletedJobAttribute(const char* title, const char* attribute) {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs(&jobs, kQueue, 0, CUPS_WHICHJOBS_COMPLETED);
    int id = 0;
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(jobs[i].title, title) == 0)
            id = std::max(id, jobs[i].id);
    }
    cupsFreeJobs(count, jobs);
    if (id == 0)
        return {};
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, attribute);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
    ipp_attribute_t* found = response ? ippFindAttribute(response, attribute, IPP_TAG_ZERO) : nullptr;
    std::string value;
    if (found && ippGetValueTag(found) == IPP_TAG_INTEGER)
        value = std::to_string(ippGetInteger(found, 0));
    else if (found)
        value = ippGetString(found, 0, nullptr) ? ippGetString(found, 0, nullptr) : "";
    ippDelete(response);
    return value;
}

// The queue's PDFs, cups-pdf's spool and its log in the daemon's folder; every job's file named with its
// job number, so that no job overwrites another of the same title.
bool PrivateCupsDaemon::WriteBackendConfiguration(Queue& queue) {
    const QString root = m_folder.path();
    queue.suffix = QString("vellum%1").arg(m_queues.size());
    const QString path = QString("%1/%2/cups-pdf-%3.conf").arg(root, kOwnConfigFolder, queue.suffix);
    if (!WriteText(path,
                   QString("Out %1\nSpool %2/pdf-spool\nLog %2/log\nLabel 2\n").arg(queue.output, root)))
        return false;
    queue.backendConfig = path;
    return true;
}

const PrivateCupsDaemon::Queue* PrivateCupsDaemon::Find(const QString& name) const {
    const auto found = std::find_if(m_queues.begin(), m_queues.end(),
                                    [&](const Queue& queue) { return queue.name == name; });
    return found == m_queues.end() ? nullptr : &*found;
}

bool PrivateCupsDaemon::Admin(const QString& arguments) {
    const QString command =
        QString("CUPS_SERVER='%1' /usr/sbin/lpadmin %2 2>/dev/null").arg(m_socket, arguments);
    return RunTool(command.toStdString()) == 0;
}
