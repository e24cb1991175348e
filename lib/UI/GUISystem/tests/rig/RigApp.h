// The application and clocks of GUI tests: one QApplication for the program,
// the millisecond counter that widget throttles read (moved by hand), the
// process's date and time held still, and a bounded event-loop pump instead
// of sleeps.
#ifndef UI_GUISYSTEM_TESTS_RIG_RIGAPP_H
#define UI_GUISYSTEM_TESTS_RIG_RIGAPP_H

#include <stdint.h>

#include <functional>

#include <QApplication>
#include <QImage>
#include <QString>

#include "klib/tests/output_folder.h"

namespace rig {

// Creates the program's QApplication on first call (kept to the end).
QApplication& app();

// Moves the OS wrapper's millisecond counter (widget move, touch and
// double-click timing) forward without waiting.
void advanceMs(uint32_t ms);
uint32_t nowMs();

// Runs the event loop (timers, animations, posted events) until condition
// holds or limitMs of real time passed; answers the condition.
bool pumpUntil(const std::function<bool()>& condition, int limitMs);
// Delivers what is posted now, without waiting.
void pumpPosted();
// Delivers events pass after pass until a pass delivers none (what the
// events of one pass post, their repaints included, is delivered too): the
// loop is idle on return. At most maxPasses; answers the passes that
// delivered something.
int runToIdle(int maxPasses = 64);
// Holds the process clock that OSSUPPORT::SetLocalDateTime sets for the
// life of the object: it moves only when the test sets it, so a name or a
// face made from the time cannot run into the next second. Let go, it reads
// again what it read when held (and ticks on once the outermost hold goes).
// The GUI thread's.
class HeldLocalClock {
public:
    HeldLocalClock();
    ~HeldLocalClock();
    HeldLocalClock(const HeldLocalClock&) = delete;
    HeldLocalClock& operator=(const HeldLocalClock&) = delete;

private:
    unsigned int m_At[6] = {2024, 1, 1, 0, 0, 0};
};

// Where a test keeps its pictures: a folder of this process's own under
// RV8_TEST_OUTPUT_DIR of the test program (klibtest::runOutputFolder).
#ifdef RV8_TEST_OUTPUT_DIR
inline QString outputDir() { return QString::fromStdString(klibtest::runOutputFolder(RV8_TEST_OUTPUT_DIR)); }
#endif
// Saves image as <dir>/<name>.png (dir made when missing); the path or empty.
QString savePng(const QImage& image, const QString& dir, const QString& name);

}  // namespace rig

#endif
