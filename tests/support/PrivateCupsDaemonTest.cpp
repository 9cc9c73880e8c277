// The private cupsd ends with the test process that started it, also when that process is killed and
// cannot stop it itself; its cups-pdf configurations lie in its own folder, and the system's CUPS folder
// stays as it was.

#include "tests/support/PrivateCupsDaemon.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

constexpr int kNoDaemonHere = 77;

TEST(PrivateCupsDaemon, EndsWithAKilledTestAndWritesNothingOutsideItsFolder) {
    QProcess holder;
    holder.start(VC_CUPSD_HOLDER, {});
    ASSERT_TRUE(holder.waitForStarted(10000));
    QStringList lines;
    while (lines.isEmpty() || !lines.back().isEmpty()) {
        if (!holder.canReadLine() && !holder.waitForReadyRead(30000))
            break;
        while (holder.canReadLine())
            lines.push_back(QString::fromUtf8(holder.readLine()).trimmed());
    }
    if (holder.state() == QProcess::NotRunning && holder.exitCode() == kNoDaemonHere)
        GTEST_SKIP() << "no private cupsd could be started here";
    ASSERT_GE(lines.size(), 3) << "the daemon's id, its configurations and an empty line";
    const pid_t daemon = lines.front().toInt();
    const QStringList configurations = lines.mid(1, lines.size() - 2);
    ASSERT_GT(daemon, 0);
    ASSERT_FALSE(ProcessIsGone(daemon));

    const QString ownFolder = QDir::tempPath() + "/vellum-cupsd-";
    for (const QString& path : configurations) {
        EXPECT_TRUE(path.startsWith(ownFolder)) << path.toStdString() << " lies outside the daemon's folder";
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        const QString inSystem = "/etc/cups/" + QFileInfo(path).fileName();
        EXPECT_FALSE(QFile::exists(inSystem))
            << inSystem.toStdString() << " written into the system's folder";
    }

    kill(static_cast<pid_t>(holder.processId()), SIGKILL);
    ASSERT_TRUE(holder.waitForFinished(10000));
    QElapsedTimer timer;
    timer.start();
    while (!ProcessIsGone(daemon) && timer.elapsed() < 2000)
        QThread::msleep(20);
    EXPECT_TRUE(ProcessIsGone(daemon)) << "the daemon outlived its test by 2 s";
}

} // namespace
