// The test hook RV8_TEST_CONTROL: a local socket only the owner may open,
// one command and one answer a line. Made only when the variable is set.
//   sysinfo NAME       the system information item (index 0): "OK <value>"
//   get ADDRESS        a parameter's value: "OK <value>"
//   set ADDRESS VALUE  writes a parameter (VALUE read as the parameter's
//                      kind): "OK"
//   views              the views shown, course 0 first, layers bottom to
//                      top: "OK <name> <name> ..."
//   events             warnings, messages and connect-view notifications
//                      seen, oldest first, separated by tabs: "OK <event>..."
//   grab PATH          a PNG of the program's window (the largest visible
//                      top-level widget) at PATH, absolute and ending
//                      ".png": "OK <width>x<height>"
//   tap VIEW NAME      a press and release at the centre of the named child
//                      of an open view, giving the focus as a click does:
//                      "OK"
//   tap VIEW X Y       the same at a point of the view
//   hold VIEW NAME MS, hold VIEW X Y MS
//                      as tap, the press lasting MS milliseconds (at most
//                      10000) while the program runs on: "OK"
//   widget VIEW NAME   the named child of an open view: "OK <x> <y> <width>
//                      <height> shown=<0|1> enabled=<0|1> text=<text>",
//                      geometry in the view's coordinates (the text of a
//                      key or label is its title)
//   keys TEXT          each printable ASCII character of TEXT typed (press
//                      and release) into the focus widget, never echoed:
//                      "OK"
//   boxes              the message boxes open, on the desktop and on the
//                      console's screen, the top one last, separated by
//                      tabs: "OK <text>..."
//   message            the system message shown now: "OK <id> <text>", "OK"
//                      with none
//   box [BUTTON]       closes the top message box with its OK (or the
//                      button of that text): "OK"
//   windows            the titles of the windows shown, separated by tabs:
//                      "OK <title>..."
//   quit               ends the event loop: "OK"
// Each role adds its own commands (OrvaneTestControlLink.h for the link,
// OrvaneTestControlPages.h for opening and closing pages by name; the
// editor's "exit", File > Exit with its question first).
// Anything else answers "ERR <reason>".
#ifndef APP_EDITOR_ORVANETESTCONTROL_H
#define APP_EDITOR_ORVANETESTCONTROL_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

#include "klib/KVariant.h"

class QLocalServer;
class QLocalSocket;
class QMouseEvent;
class QPointF;
class QWidget;

namespace ORVANE {

class OrvaneGUISystem;
class View_AbstractConfirmation;

struct ControlCommand {
    QByteArray name;      // empty: not a command
    QByteArray argument;  // the rest of the line, trimmed
};

// One line (without its end) into command and argument; lines longer than
// kMaxControlLine or with control characters are no command.
ControlCommand parseControlLine(const QByteArray& line);
constexpr int kMaxControlLine = 1024;

// A parameter value as the hook prints it (numbers in decimal, texts as they
// are, binary in hexadecimal); false for an invalid value.
bool modelValueText(const KVariant& value, QByteArray& text);
// The text as a value of the kind of `current`; false when it does not read
// as one (a number out of range, trailing characters, a text too long).
bool modelValueFromText(const KVariant& current, const QByteArray& text, KVariant& out);

class OrvaneTestControl : public QObject {
    Q_OBJECT
public:
    // Reads a system information item; false when there is none.
    typedef std::function<bool(const QByteArray& name, QByteArray& value)> SysInfoReader;

    // A parameter by text address; false when there is none.
    typedef std::function<bool(const QByteArray& address, QByteArray& value)> ModelReader;
    // false with the reason when the write is refused.
    typedef std::function<bool(const QByteArray& address, const QByteArray& value, QByteArray& error)> ModelWriter;
    typedef std::function<QList<QByteArray>()> Lister;
    // The open view of that name, or null.
    typedef std::function<QWidget*(const QByteArray& view)> ViewFinder;
    // Answers a command it knows (true) or leaves it to the next (false).
    typedef std::function<bool(const ControlCommand& command, QByteArray& answer)> CommandHandler;

    explicit OrvaneTestControl(SysInfoReader reader, QObject* parent = nullptr);
    void setModelAccess(ModelReader reader, ModelWriter writer);
    // get and set through the GUI root's parameters (its model values by
    // text address), as both roles have them.
    void setModelAccess(OrvaneGUISystem& gui);
    void setViewLister(Lister lister) { m_Views = std::move(lister); }
    void setEventLister(Lister lister) { m_Events = std::move(lister); }
    void setViewFinder(ViewFinder finder) { m_ViewFinder = std::move(finder); }
    // The widget that types (the GUI root's focus widget); without one the
    // application's.
    void setFocusFinder(std::function<QWidget*()> finder) { m_FocusFinder = std::move(finder); }
    ~OrvaneTestControl() override;

    // Listens at the path (an old socket file there is removed); false with
    // a log line when that fails.
    bool listen(const QString& path);
    // The answer to one line.
    QByteArray answer(const QByteArray& line);
    // Asked in the order added, after the built-in commands.
    void addHandler(CommandHandler handler) { m_Handlers.push_back(std::move(handler)); }

private:
    QByteArray answerGet(const QByteArray& argument);
    QByteArray answerSet(const QByteArray& argument);
    QByteArray answerList(const Lister& lister, char separator);
    QByteArray answerGrab(const QByteArray& argument);
    // tap, or hold: the press lasts the milliseconds the last word gives.
    QByteArray answerTap(const QByteArray& argument, bool hold);
    QByteArray holdPress(QWidget* target, QMouseEvent& press, const QPointF& global, int ms);
    QByteArray answerWidget(const QByteArray& argument);
    QByteArray answerKeys(const QByteArray& argument);
    QByteArray answerBoxes();
    QByteArray answerMessage();
    QByteArray answerWindows();
    QByteArray answerCloseBox(const QByteArray& button);
    QList<View_AbstractConfirmation*> screenBoxes() const;
    void onConnection();
    void onReadable(QLocalSocket* socket);

    SysInfoReader m_Reader;
    ModelReader m_ModelReader;
    ModelWriter m_ModelWriter;
    Lister m_Views;
    Lister m_Events;
    ViewFinder m_ViewFinder;
    std::function<QWidget*()> m_FocusFinder;
    std::vector<CommandHandler> m_Handlers;
    QLocalServer* m_Server;
};

}  // namespace ORVANE

#endif
