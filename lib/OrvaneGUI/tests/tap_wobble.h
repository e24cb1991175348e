// The way a finger wanders on a tap, and the moves that make a scroll, sent
// through the window system as a touch screen sends them: a press, a move
// half way, a move the whole way and the lift there. A touch that travels
// less than 31 pixels (|dx| + |dy|) before its lift taps the widget it began
// on; from 31 pixels it belongs to the list beneath.
#ifndef ORVANEGUI_TESTS_TAP_WOBBLE_H
#define ORVANEGUI_TESTS_TAP_WOBBLE_H

#include <functional>
#include <string>
#include <vector>

#include <QPoint>
#include <QTest>
#include <QWindow>

#include "RigApp.h"

namespace tapwobble {

inline const std::vector<QPoint>& tapMoves() {
    static const std::vector<QPoint> moves = {{0, 0}, {8, 0}, {6, 6}, {10, 10}, {15, 15}, {20, 10}};
    return moves;
}

inline const std::vector<QPoint>& scrollMoves() {
    static const std::vector<QPoint> moves = {{20, 12}, {31, 0}};
    return moves;
}

inline std::string name(QPoint by) { return "(" + std::to_string(by.x()) + "," + std::to_string(by.y()) + ")"; }

// The press at `at` (window coordinates) and the moves; the pointer stays
// down. Each event comes past the widgets' 30 ms move throttle.
inline void pressAndWander(QWindow* window, QPoint at, QPoint by) {
    rig::advanceMs(40);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
    if (by.isNull()) return;
    rig::advanceMs(40);
    QTest::mouseMove(window, at + by / 2);
    rig::advanceMs(40);
    QTest::mouseMove(window, at + by);
}

inline void lift(QWindow* window, QPoint at, QPoint by) {
    rig::advanceMs(40);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at + by);
}

}  // namespace tapwobble

#endif
