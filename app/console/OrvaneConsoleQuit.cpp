/*
 * Brings a window close event and two signals to the same QCoreApplication::quit(). For a signal,
 * the handler writes to a pipe, the notifier wakes the event loop, and onSignalled() empties the
 * pipe and quits from there. The pipe is shared by the whole file, with -1 marking it as closed,
 * so the destructor must reset it before another object can take the signals.
 */
#include "OrvaneConsoleQuit.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>

#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// The handler only writes a byte; the loop reads it on the GUI thread.
int g_SignalPipe[2] = {-1, -1};

// Runs in signal context, where write() is allowed but Qt calls and logging are not.
void onQuitSignal(int) {
    const char byte = 1;
    (void)!write(g_SignalPipe[1], &byte, 1);
}

const int kQuitSignals[] = {SIGINT, SIGTERM};

}  // namespace

OrvaneConsoleQuit::OrvaneConsoleQuit(QWidget* window, QObject* parent) : QObject(parent), m_Window(window) {
    if (m_Window != nullptr) m_Window->installEventFilter(this);
    // When the pipe is already held, m_Notifier stays null, and the destructor then leaves the
    // pipe and the signals alone.
    if (g_SignalPipe[0] >= 0 || pipe2(g_SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        K_LOG("[W] OrvaneConsoleQuit - no signal pipe: Ctrl+C ends the console at once\n");
        return;
    }
    m_Notifier = new QSocketNotifier(g_SignalPipe[0], QSocketNotifier::Read, this);
    connect(m_Notifier, &QSocketNotifier::activated, this, &OrvaneConsoleQuit::onSignalled);
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // Once: a second signal meets the default and ends the process.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    // Installed last, once the pipe and its reader exist.
    for (int s : kQuitSignals) (void)sigaction(s, &action, nullptr);
}

OrvaneConsoleQuit::~OrvaneConsoleQuit() {
    if (m_Window != nullptr) m_Window->removeEventFilter(this);
    if (m_Notifier == nullptr) return;
    // The default handlers return before the pipe closes, so onQuitSignal() cannot write to a
    // closed descriptor.
    for (int s : kQuitSignals) (void)signal(s, SIG_DFL);
    delete m_Notifier;
    m_Notifier = nullptr;
    for (int& fd : g_SignalPipe) {
        (void)close(fd);
        fd = -1;
    }
}

bool OrvaneConsoleQuit::eventFilter(QObject* watched, QEvent* e) {
    if (watched != m_Window || e->type() != QEvent::Close) return QObject::eventFilter(watched, e);
    // Nothing closes yet: the window goes with the rest, in order.
    e->ignore();
    K_LOG("[i] OrvaneConsoleQuit - the window was asked to close: the console ends\n");
    QCoreApplication::quit();
    return true;
}

void OrvaneConsoleQuit::onSignalled() {
    char bytes[16];
    // The pipe does not block, so read() fails once it is empty and ends the loop; bytes left
    // behind would wake the notifier again.
    while (read(g_SignalPipe[0], bytes, sizeof bytes) > 0) {
    }
    K_LOG("[i] OrvaneConsoleQuit - interrupted: the console ends\n");
    QCoreApplication::quit();
}

}  // namespace ORVANE
