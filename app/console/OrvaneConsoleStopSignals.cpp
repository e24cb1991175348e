#include "OrvaneConsoleStopSignals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// The pipe the handler writes the signal's number into; the event loop reads
// it. Only async-signal-safe calls in the handler.
int g_StopPipe[2] = {-1, -1};

void onStopSignal(int number) {
    const int saved = errno;
    const unsigned char byte = (unsigned char)number;
    if (g_StopPipe[1] >= 0) (void)!write(g_StopPipe[1], &byte, 1);
    errno = saved;
}

const int kStopSignals[] = {SIGTERM, SIGINT};
// What each signal did before; one ignored when the program started (a job
// started in the background, nohup) stays ignored.
struct sigaction g_StopBefore[2];
bool g_StopTaken[2] = {false, false};

void takeStopSignals() {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    (void)sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i) {
        g_StopTaken[i] = sigaction(kStopSignals[i], nullptr, &g_StopBefore[i]) == 0 && g_StopBefore[i].sa_handler != SIG_IGN &&
                     sigaction(kStopSignals[i], &action, nullptr) == 0;
    }
}

void giveBackStopSignals() {
    for (int i = 0; i < 2; ++i)
        if (g_StopTaken[i]) (void)sigaction(kStopSignals[i], &g_StopBefore[i], nullptr);
    g_StopTaken[0] = g_StopTaken[1] = false;
}

}  // namespace

OrvaneConsoleStopSignals::OrvaneConsoleStopSignals(QObject* parent) : QObject(parent) {
    if (g_StopPipe[0] >= 0) return;  // one owner a process
    if (pipe2(g_StopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        K_LOG("[W] OrvaneConsoleStopSignals - no pipe for SIGTERM and SIGINT (%s): they end the program at once\n",
              strerror(errno));
        return;
    }
    m_Notifier = new QSocketNotifier(g_StopPipe[0], QSocketNotifier::Read, this);
    connect(m_Notifier, &QSocketNotifier::activated, this, &OrvaneConsoleStopSignals::onSignalled);
    takeStopSignals();
}

OrvaneConsoleStopSignals::~OrvaneConsoleStopSignals() {
    if (m_Notifier == nullptr) return;
    giveBackStopSignals();
    delete m_Notifier;
    m_Notifier = nullptr;
    for (int& fd : g_StopPipe) {
        (void)close(fd);
        fd = -1;
    }
}

void OrvaneConsoleStopSignals::onSignalled() {
    unsigned char byte = 0;
    if (read(g_StopPipe[0], &byte, 1) != 1) return;
    K_LOG("[i] OrvaneConsoleStopSignals - %s: the console ends\n", byte == SIGINT ? "SIGINT" : "SIGTERM");
    QCoreApplication::quit();
}

}  // namespace ORVANE
