#include "RigApp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "klib/OSSupportTime.h"
#include "oswrap/oswrap.h"

namespace rig {

namespace {

// The settings, backups and caches a test process writes go to a folder of
// its own (removed when it ends), and so do those of the programs it starts:
// in the user's folders, processes running at once shared them, and a window
// size or a store backup one test saved reached the next.
void ownDataFolders() {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/rv8-test-XXXXXX"));
    if (!folder.isValid()) return;
    const QByteArray root = QFile::encodeName(folder.path());
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
}

}  // namespace

QApplication& app() {
    static int argc = 1;
    static char name[] = "gui_test";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = nullptr;
    if (!instance) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        ownDataFolders();
        instance = new QApplication(argc, argv);
    }
    return *instance;
}

void advanceMs(uint32_t ms) { oswrap_test_Advance1ms(ms); }

uint32_t nowMs() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

bool pumpUntil(const std::function<bool()>& condition, int limitMs) {
    QElapsedTimer t;
    t.start();
    // The loop sleeps until an event comes; the tick wakes it at least every
    // millisecond so conditions on other threads' state are still seen. A
    // spinning wait would take the CPU that the tests running beside this one
    // need.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1);
    for (;;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (condition()) return true;
        if (t.elapsed() >= limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void pumpPosted() {
    QCoreApplication::sendPostedEvents();
    // Views closed with delete-on-close go now, not at some later loop level.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

// Counts every event the application delivers in this thread.
class DeliveredEvents : public QObject {
public:
    DeliveredEvents() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent*) override {
        ++count;
        return false;
    }
    unsigned long count = 0;
};

}  // namespace

int runToIdle(int maxPasses) {
    static DeliveredEvents* delivered = new DeliveredEvents;  // kept with the application
    int busy = 0;
    while (busy < maxPasses) {
        const unsigned long before = delivered->count;
        pumpPosted();
        if (delivered->count == before) break;
        ++busy;
    }
    return busy;
}

namespace {
int g_LocalClockHolds = 0;  // the outermost hold lets go
}  // namespace

HeldLocalClock::HeldLocalClock() {
    if (g_LocalClockHolds++ == 0) OSSUPPORT::test_HoldLocalDateTime(true);
    (void)OSSUPPORT::GetLocalDateTime(&m_At[0], &m_At[1], &m_At[2], nullptr, &m_At[3], &m_At[4], &m_At[5]);
}

HeldLocalClock::~HeldLocalClock() {
    (void)OSSUPPORT::SetLocalDateTime(m_At[0], m_At[1], m_At[2], m_At[3], m_At[4], m_At[5]);
    if (--g_LocalClockHolds == 0) OSSUPPORT::test_HoldLocalDateTime(false);
}

QString savePng(const QImage& image, const QString& dir, const QString& name) {
    if (!QDir().mkpath(dir)) return QString();
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    return image.save(path, "PNG") ? path : QString();
}

}  // namespace rig

// Font lookup keeps caches for the life of the process that the leak checker
// of the sanitizer build would report at exit; they are not ours.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
