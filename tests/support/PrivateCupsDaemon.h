#pragma once
// A cupsd of our own for tests, listening on a socket in a temporary folder, with one cups-pdf queue
// that is the default, and more queues on request. Filters run as user lp, so its temporary folder is
// open to all (mode 1777). Each queue's cups-pdf has a configuration of its own, so its PDFs, spool and
// log stay in the daemon's folder, whatever home the user has and whatever other daemons run beside it.
// cups-pdf reads its configurations from the system's CUPS folder only: the daemon runs in a mount
// namespace of its own where that folder is one in the daemon's folder, so nothing is written outside it.
// Making the namespace takes root, as the daemon's filters do.
//
// The daemon ends with the thread that started it, whatever happens to the test (an abort, SIGKILL).

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <sys/types.h>
#include <vector>

// Whether a process has ended; a zombie that nobody reaps (a container's first process may not) has.
bool ProcessIsGone(pid_t pid);

class PrivateCupsDaemon {
public:
    static constexpr char kQueue[] = "Vellum_Test";

    PrivateCupsDaemon() = default;
    ~PrivateCupsDaemon();
    PrivateCupsDaemon(const PrivateCupsDaemon&) = delete;
    PrivateCupsDaemon& operator=(const PrivateCupsDaemon&) = delete;

    // False when the daemon, the tools or the cups-pdf driver are not there or do not start. Start from
    // the thread that lives as long as the daemon should: the daemon ends when that thread does.
    bool Start();
    // Another cups-pdf queue with a PPD of the caller's (a path), writing into a folder of its own.
    bool AddQueue(const QString& name, const QString& ppd);
    // Points this thread's CUPS connection at the daemon again.
    void Reconnect();
    // Waits until no queue has a job left; false after timeoutMs.
    bool WaitUntilIdle(int timeoutMs);
    // The default queue's device URI.
    QString DeviceUri() const;
    // The PDFs in a queue's output folder, as paths, in the order of their jobs.
    QStringList Pdfs(const QString& queue = kQueue) const;
    // The PDFs written since the listing before, as paths.
    QStringList PdfsSince(const QStringList& before, const QString& queue = kQueue) const;
    // The daemon's process and the cups-pdf configurations it uses.
    pid_t ProcessId() const { return m_pid; }
    QStringList BackendConfigurations() const;
    // An attribute of the newest completed job of that title as the daemon keeps it (a number in
    // decimal); empty when there is no such job or attribute.
    static std::string CompletedJobAttribute(const char* title, const char* attribute);

private:
    struct Queue {
        QString name;
        QString suffix;        // of the device URI, names the cups-pdf configuration
        QString output;        // the folder its PDFs land in
        QString backendConfig; // the configuration's file, in the daemon's folder
    };

    bool Admin(const QString& arguments);
    bool Spawn();
    bool WriteBackendConfiguration(Queue& queue);
    const Queue* Find(const QString& name) const;

    QTemporaryDir m_folder{QDir::tempPath() + "/vellum-cupsd-XXXXXX"};
    QString m_socket;
    std::vector<Queue> m_queues;
    pid_t m_pid = 0;
};
