// The console's ways to be told to end: its window's close request (a
// window manager's close button), Ctrl+C (SIGINT) and SIGTERM. Each ends the
// event loop as the test hook's "quit" does, so the console takes itself
// down in order from there: the window stays until then. A second signal
// while that runs ends the process at once (the signal's own default).
// Made on the GUI thread; one at a time.
#ifndef APP_CONSOLE_ORVANECONSOLEQUIT_H
#define APP_CONSOLE_ORVANECONSOLEQUIT_H

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace ORVANE {

class OrvaneConsoleQuit : public QObject {
    Q_OBJECT
public:
    // window: the console's window (its close requests end the loop), or
    // null for the signals alone.
    explicit OrvaneConsoleQuit(QWidget* window, QObject* parent = nullptr);
    ~OrvaneConsoleQuit() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void onSignalled();

    QWidget* m_Window;
    QSocketNotifier* m_Notifier = nullptr;
};

}  // namespace ORVANE

#endif
