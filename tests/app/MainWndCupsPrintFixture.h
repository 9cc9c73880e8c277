#pragma once
// The main window's print job on the queues of a private CUPS daemon with the cups-pdf driver, one daemon
// for the whole suite: its default queue, and the queues a test adds. Skipped when no daemon can be
// started here.

#include "tests/app/MainWndPageFixture.h"
#include "tests/support/PrivateCupsDaemon.h"

#include <QString>
#include <QStringList>
#include <memory>

class MainWndCupsPrintTest : public MainWndPageTest {
protected:
    static constexpr char kDriver[] = "Generic CUPS-PDF Printer (w/ options)";

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Edit mode with a page of that size and orientation that holds a black 20 x 30 mm picture at
    // (30, 40) mm, over a pale picture that covers the whole page when background is set.
    void BlackPicturePage(CSize size, int orientation, bool background = false);
    // The queue's device mode with a paper number, or with a custom size when paper is 0.
    static std::unique_ptr<BYTE[]> QueueDevMode(const QString& queue, SHORT paper, CSize custom);
    // Runs the job on the default queue and waits for it; the PDFs cups-pdf wrote for it.
    QStringList PrintOnTheQueue(DEVMODE* devMode, int copies);

    static inline PrivateCupsDaemon* s_daemon = nullptr;
    static inline bool s_started = false;
};
