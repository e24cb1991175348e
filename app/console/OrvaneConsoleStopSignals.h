// SIGTERM and SIGINT (Ctrl+C) end the console role in order: the event loop
// quits and the threads stop as after the hook's "quit", so device control
// writes the backups. By default either signal killed the program at once,
// losing the edits since the last backup period. Each handler runs once: a
// second signal while the end is under way kills as before. A signal ignored
// at the start stays ignored.
#ifndef APP_CONSOLE_ORVANECONSOLESTOPSIGNALS_H
#define APP_CONSOLE_ORVANECONSOLESTOPSIGNALS_H

#include <QObject>

class QSocketNotifier;

namespace ORVANE {

class OrvaneConsoleStopSignals : public QObject {
public:
    explicit OrvaneConsoleStopSignals(QObject* parent = nullptr);
    // The signals do again what they did before.
    ~OrvaneConsoleStopSignals() override;
    // Whether the handlers are in place (a pipe could be made).
    bool installed() const { return m_Notifier != nullptr; }

private:
    void onSignalled();

    QSocketNotifier* m_Notifier = nullptr;
};

}  // namespace ORVANE

#endif
