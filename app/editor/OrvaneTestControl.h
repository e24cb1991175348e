// The test hook RV8_TEST_CONTROL: a local socket only the owner may open,
// one command and one answer a line. Made only when the variable is set.
//   sysinfo NAME   the system information item (index 0): "OK <value>"
//   quit           ends the event loop: "OK"
// Each role adds its own commands (OrvaneTestControlLink.h for the link).
// Anything else answers "ERR <reason>".
#ifndef APP_EDITOR_ORVANETESTCONTROL_H
#define APP_EDITOR_ORVANETESTCONTROL_H

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace ORVANE {

struct ControlCommand {
    QByteArray name;      // empty: not a command
    QByteArray argument;  // the rest of the line, trimmed
};

// One line (without its end) into command and argument; lines longer than
// kMaxControlLine or with control characters are no command.
ControlCommand parseControlLine(const QByteArray& line);
constexpr int kMaxControlLine = 1024;

class OrvaneTestControl : public QObject {
    Q_OBJECT
public:
    // Reads a system information item; false when there is none.
    typedef std::function<bool(const QByteArray& name, QByteArray& value)> SysInfoReader;

    // Answers a command it knows (true) or leaves it to the next (false).
    typedef std::function<bool(const ControlCommand& command, QByteArray& answer)> CommandHandler;

    explicit OrvaneTestControl(SysInfoReader reader, QObject* parent = nullptr);
    ~OrvaneTestControl() override;

    // Listens at the path (an old socket file there is removed); false with
    // a log line when that fails.
    bool listen(const QString& path);
    // The answer to one line.
    QByteArray answer(const QByteArray& line);
    // Asked in the order added, after the built-in commands.
    void addHandler(CommandHandler handler) { m_Handlers.push_back(std::move(handler)); }

private:
    void onConnection();
    void onReadable(QLocalSocket* socket);

    SysInfoReader m_Reader;
    std::vector<CommandHandler> m_Handlers;
    QLocalServer* m_Server;
};

}  // namespace ORVANE

#endif
