// A private cupsd with a cups-pdf queue whose files stay in the daemon's folder.

#include "tests/support/PrivateCupsDaemon.h"

#include "tests/support/RunTool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <cups/cups.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kPpd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
// cups-pdf reads the configuration of the device URI "cups-pdf:/SUFFIX" from this folder only.
constexpr char kBackendConfigFolder[] = "/etc/cups";

bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

} // namespace

bool PrivateCupsDaemon::Start() {
    if (!m_folder.isValid() || access("/usr/sbin/cupsd", X_OK) != 0 ||
        access("/usr/sbin/lpadmin", X_OK) != 0 || access(kPpd, R_OK) != 0)
        return false;
    const QString root = m_folder.path();
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "pdf", "pdf-spool"})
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
    if (!configured || !WriteBackendConfiguration())
        return false;
    const std::string conf = (root + "/cupsd.conf").toStdString();
    const std::string files = (root + "/cups-files.conf").toStdString();
    const char* argv[] = {"cupsd", "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    // The daemon is a real tool too: it runs in the tools' locale.
    std::vector<std::string> entries;
    for (const QString& entry : ToolEnvironment().toStringList())
        entries.push_back(entry.toStdString());
    std::vector<char*> environment;
    for (std::string& entry : entries)
        environment.push_back(entry.data());
    environment.push_back(nullptr);
    if (posix_spawn(&m_pid, "/usr/sbin/cupsd", nullptr, nullptr, const_cast<char**>(argv),
                    environment.data()) != 0) {
        m_pid = 0;
        return false;
    }
    for (int wait = 0; wait < 100 && !QFile::exists(m_socket); ++wait)
        QThread::msleep(50);
    if (!QFile::exists(m_socket))
        return false;
    cupsSetServer(m_socket.toUtf8().constData());
    return Admin(QString("-p %1 -E -v %2 -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd").arg(kQueue, DeviceUri())) &&
           Admin(QString("-d %1").arg(kQueue));
}

void PrivateCupsDaemon::Reconnect() {
    cupsSetServer(m_socket.toUtf8().constData());
}

bool PrivateCupsDaemon::WaitUntilIdle(int timeoutMs) {
    const std::string command =
        QString("CUPS_SERVER='%1' lpstat -o %2 2>/dev/null").arg(m_socket, kQueue).toStdString();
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
    return "cups-pdf:/" + m_suffix;
}

QStringList PrivateCupsDaemon::Pdfs() const {
    const QDir output(m_folder.path() + "/pdf", "*.pdf");
    QStringList paths;
    for (const QString& name : output.entryList(QDir::Files, QDir::Name))
        paths.push_back(output.filePath(name));
    return paths;
}

QStringList PrivateCupsDaemon::PdfsSince(const QStringList& before) const {
    QStringList added = Pdfs();
    for (const QString& path : before)
        added.removeAll(path);
    return added;
}

PrivateCupsDaemon::~PrivateCupsDaemon() {
    cupsSetServer(nullptr);
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    if (!m_backendConfig.isEmpty())
        QFile::remove(m_backendConfig);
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

// The PDFs, cups-pdf's spool and its log in the daemon's folder; every job's file named with its job
// number, so that no job overwrites another of the same title.
bool PrivateCupsDaemon::WriteBackendConfiguration() {
    const QString root = m_folder.path();
    // The folder's random part keeps the name unique among the daemons of this machine.
    m_suffix = QString("vellumtest%1%2").arg(getpid()).arg(root.right(6));
    m_suffix.removeIf([](QChar c) { return !c.isLetterOrNumber() || c.unicode() > 127; });
    const QString path = QString("%1/cups-pdf-%2.conf").arg(kBackendConfigFolder, m_suffix);
    if (!WriteText(path, QString("Out %1/pdf\nSpool %1/pdf-spool\nLog %1/log\nLabel 2\n").arg(root)))
        return false;
    m_backendConfig = path;
    return true;
}

bool PrivateCupsDaemon::Admin(const QString& arguments) {
    const QString command =
        QString("CUPS_SERVER='%1' /usr/sbin/lpadmin %2 2>/dev/null").arg(m_socket, arguments);
    return RunTool(command.toStdString()) == 0;
}
