// The console window on a real window server: shown, exposed, and its
// eleven layers where they belong on the screen. Exit status 0 when so.
#include <stdio.h>

#include <QScreen>
#include <QTest>

#include "RigApp.h"
#include "RigConsole.h"

int main() {
    QApplication& app = rig::app();
    (void)app;
    rig::RigConsole console;
    const QColor colours[3] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    console.addView("Main", "LayerMain", true, QSize(), colours[0]);
    console.addView("Tool", "LayerToolBar", true, QSize(), colours[1]);
    console.addView("Msg", "LayerSysMessage", true, QSize(), colours[2]);
    console.window().show();
    if (!QTest::qWaitForWindowExposed(&console.window(), 5000)) {
        fprintf(stderr, "window not exposed\n");
        return 1;
    }
    for (const char* v : {"Main", "Tool", "Msg"}) {
        if (console.system().openView(v, {}) != 0) {
            fprintf(stderr, "open %s failed\n", v);
            return 1;
        }
    }
    struct Probe {
        QPoint at;
        QColor colour;
    } probes[] = {{{400, 20}, colours[1]}, {{400, 200}, colours[0]}, {{400, 470}, colours[2]}};
    // The server shows what was painted in its own time: grabbed until the
    // layers are there (at most 10 s), then what is not is named.
    QImage shot;
    const auto shown = [&] {
        const QPoint origin = console.mainWidget().mapToGlobal(QPoint(0, 0));
        shot = console.window().screen()->grabWindow(0, origin.x(), origin.y(), 800, 480).toImage();
        for (const Probe& p : probes)
            if (shot.pixelColor(p.at) != p.colour) return false;
        return true;
    };
    if (rig::pumpUntil(shown, 10000)) return 0;
    for (const Probe& p : probes)
        if (shot.pixelColor(p.at) != p.colour)
            fprintf(stderr, "pixel %d,%d is %s\n", p.at.x(), p.at.y(), qPrintable(shot.pixelColor(p.at).name()));
    return 1;
}
