#pragma once
// A cupsd of our own for tests, listening on a socket in a temporary folder, with one cups-pdf queue
// that is the default. Filters run as user lp, so its temporary folder is open to all (mode 1777).
// The queue's cups-pdf has a configuration of its own (cups-pdf reads it from the system's CUPS folder,
// named after the device URI), so its PDFs, spool and log stay in the daemon's folder, whatever home
// the user has and whatever other daemons run beside it. The configuration goes with the daemon.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <sys/types.h>

class PrivateCupsDaemon {
public:
    static constexpr char kQueue[] = "Vellum_Test";

    PrivateCupsDaemon() = default;
    ~PrivateCupsDaemon();
    PrivateCupsDaemon(const PrivateCupsDaemon&) = delete;
    PrivateCupsDaemon& operator=(const PrivateCupsDaemon&) = delete;

    // False when the daemon, the tools or the cups-pdf driver are not there or do not start.
    bool Start();
    // Points this thread's CUPS connection at the daemon again.
    void Reconnect();
    // Waits until the queue has no job left; false after timeoutMs.
    bool WaitUntilIdle(int timeoutMs);
    // The queue's device URI.
    QString DeviceUri() const;
    // The PDFs in the queue's output folder, as paths.
    QStringList Pdfs() const;
    // The PDFs written since the listing before, as paths.
    QStringList PdfsSince(const QStringList& before) const;
    // An attribute of the newest completed job of that title as the daemon keeps it (a number in
    // decimal); empty when there is no such job or attribute.
    static std::string CompletedJobAttribute(const char* title, const char* attribute);

private:
    bool Admin(const QString& arguments);
    bool WriteBackendConfiguration();

    QTemporaryDir m_folder;
    QString m_socket;
    QString m_suffix;        // names the queue's cups-pdf configuration
    QString m_backendConfig; // that configuration's file, removed with the daemon
    pid_t m_pid = 0;
};
