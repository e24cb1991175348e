#include "OrvaneTestControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMessageBox>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "OrvaneCore/OrvaneSecrets.h"
#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

ControlCommand parseControlLine(const QByteArray& line) {
    ControlCommand c;
    if (line.size() > kMaxControlLine) return c;
    for (char ch : line)
        if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') return c;
    const QByteArray trimmed = line.trimmed();
    const int space = trimmed.indexOf(' ');
    c.name = space < 0 ? trimmed : trimmed.left(space);
    c.argument = space < 0 ? QByteArray() : trimmed.mid(space + 1).trimmed();
    return c;
}

bool modelValueText(const KVariant& value, QByteArray& text) {
    switch (value.getType()) {
    case 0: text = QByteArray::number(value.toInt32()); return true;
    case 1: text = QByteArray::number(value.toUInt32()); return true;
    case 2: text = QByteArray(value.toString() ? value.toString() : ""); return true;
    case 3: text = QByteArray::number(static_cast<double>(value.toFloat()), 'g', 9); return true;
    case 4:
        text = QByteArray(reinterpret_cast<const char*>(value.toBinary()), static_cast<int>(value.getBinaryLength()))
                   .toHex();
        return true;
    default: return false;
    }
}

bool modelValueFromText(const KVariant& current, const QByteArray& text, KVariant& out) {
    bool ok = false;
    switch (current.getType()) {
    case 0: {
        const int v = text.toInt(&ok);
        if (ok) out = KVariant(v);
        return ok;
    }
    case 1: {
        const unsigned int v = text.toUInt(&ok);
        if (ok) out = KVariant(v);
        return ok;
    }
    case 2:
        if (text.size() >= 1024 || text.contains('\0')) return false;
        out = KVariant(text.constData(), static_cast<unsigned int>(text.size()));
        return true;
    case 3: {
        const float v = text.toFloat(&ok);
        if (ok) out = KVariant(v);
        return ok;
    }
    default:
        return false;
    }
}

OrvaneTestControl::OrvaneTestControl(SysInfoReader reader, QObject* parent)
    : QObject(parent), m_Reader(std::move(reader)), m_Server(new QLocalServer(this)) {
    m_Server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_Server, &QLocalServer::newConnection, this, &OrvaneTestControl::onConnection);
}

OrvaneTestControl::~OrvaneTestControl() = default;

bool OrvaneTestControl::listen(const QString& path) {
    (void)QLocalServer::removeServer(path);
    if (m_Server->listen(path)) return true;
    qWarning("RV8_TEST_CONTROL: cannot listen at %s: %s", qUtf8Printable(path), qUtf8Printable(m_Server->errorString()));
    return false;
}

QByteArray OrvaneTestControl::answer(const QByteArray& line) {
    const ControlCommand c = parseControlLine(line);
    if (c.name == "quit") {
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return "OK";
    }
    if (c.name == "sysinfo") {
        QByteArray value;
        if (c.argument.isEmpty() || !m_Reader || !m_Reader(c.argument, value)) return "ERR no such item";
        return "OK " + value;
    }
    if (c.name == "get") return answerGet(c.argument);
    if (c.name == "set") return answerSet(c.argument);
    if (c.name == "views") return answerList(m_Views, ' ');
    if (c.name == "events") return answerList(m_Events, '\t');
    if (c.name == "grab") return answerGrab(c.argument);
    if (c.name == "tap") return answerTap(c.argument, false);
    if (c.name == "hold") return answerTap(c.argument, true);
    if (c.name == "widget") return answerWidget(c.argument);
    if (c.name == "keys") return answerKeys(c.argument);
    if (c.name == "boxes") return answerBoxes();
    if (c.name == "message") return answerMessage();
    if (c.name == "windows") return answerWindows();
    if (c.name == "box") return answerCloseBox(c.argument);
    QByteArray reply;
    for (const CommandHandler& handler : m_Handlers)
        if (c.name.size() != 0 && handler && handler(c, reply)) return reply;
    return "ERR unknown command";
}

void OrvaneTestControl::setModelAccess(ModelReader reader, ModelWriter writer) {
    m_ModelReader = std::move(reader);
    m_ModelWriter = std::move(writer);
}

void OrvaneTestControl::setModelAccess(OrvaneGUISystem& gui) {
    OrvaneGUISystem* root = &gui;
    setModelAccess(
        [root](const QByteArray& address, QByteArray& value) {
            return modelValueText(root->getModelValue(QString::fromLatin1(address)), value);
        },
        [root](const QByteArray& address, const QByteArray& text, QByteArray& error) {
            const QString a = QString::fromLatin1(address);
            KVariant value;
            if (!modelValueFromText(root->getModelValue(a), text, value)) {
                error = "no such parameter or not a value of its kind";
                return false;
            }
            const kerr_t r = root->setModelValue(a, value);
            if (KLIB_FAILED(r)) error = "refused 0x" + QByteArray::number(static_cast<unsigned int>(r), 16);
            return !KLIB_FAILED(r);
        });
}

QByteArray OrvaneTestControl::answerGet(const QByteArray& argument) {
    QByteArray value;
    // A stored password is as good as the password itself.
    if (isSecretParameter(argument.constData())) return "ERR secret parameter";
    if (argument.isEmpty() || argument.contains(' ') || !m_ModelReader || !m_ModelReader(argument, value))
        return "ERR no such parameter";
    return "OK " + value;
}

QByteArray OrvaneTestControl::answerSet(const QByteArray& argument) {
    const int space = argument.indexOf(' ');
    if (space <= 0 || !m_ModelWriter) return "ERR usage: set ADDRESS VALUE";
    QByteArray error;
    if (!m_ModelWriter(argument.left(space), argument.mid(space + 1).trimmed(), error))
        return "ERR " + (error.isEmpty() ? QByteArray("refused") : error);
    return "OK";
}

QByteArray OrvaneTestControl::answerGrab(const QByteArray& argument) {
    const QString path = QString::fromUtf8(argument);
    if (!QDir::isAbsolutePath(path) || !path.endsWith(QLatin1String(".png")))
        return "ERR usage: grab /ABSOLUTE/PATH.png";
    QWidget* window = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (window == nullptr || w->width() * w->height() > window->width() * window->height()) window = w;
    }
    if (window == nullptr) return "ERR no window";
    const QPixmap picture = window->grab();
    if (picture.isNull() || !picture.save(path, "PNG")) return "ERR cannot write the picture";
    return "OK " + QByteArray::number(picture.width()) + "x" + QByteArray::number(picture.height());
}

namespace {

// What a real press does before it reaches a widget: under a window server
// its window becomes the active one (the focus a click gives counts only
// there), and inside a graphics view the proxy of the embedded window takes
// the scene's focus. Waits at most a second for the server's answer.
void activateForPress(QWidget* view) {
    QWidget* top = view->window();
    // The program runs on below: the window may go meanwhile.
    QPointer<QGraphicsProxyWidget> proxy = top->graphicsProxyWidget();
    QWidget* shown = top;
    if (proxy != nullptr && proxy->scene() != nullptr && !proxy->scene()->views().isEmpty())
        shown = proxy->scene()->views().first()->window();
    if (QApplication::activeWindow() != shown) {
        shown->activateWindow();
        QElapsedTimer waited;
        waited.start();
        while (QApplication::activeWindow() != shown && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (!proxy.isNull() && !proxy->hasFocus()) proxy->setFocus(Qt::MouseFocusReason);
}

// A decimal coordinate of at most five digits.
bool coordinate(const QByteArray& text, int& out) {
    if (text.isEmpty() || text.size() > 5) return false;
    bool ok = false;
    out = text.toInt(&ok);
    return ok && out >= 0;
}

}  // namespace

QByteArray OrvaneTestControl::answerTap(const QByteArray& argument, bool hold) {
    QList<QByteArray> words = argument.simplified().split(' ');
    const char* usage = hold ? "ERR usage: hold VIEW NAME MS | hold VIEW X Y MS" : "ERR usage: tap VIEW NAME | tap VIEW X Y";
    // A hold ends with how long the press lasts, at most 10 s.
    int heldMs = 0;
    if (hold && (words.size() < 3 || !coordinate(words.takeLast(), heldMs) || heldMs > 10000)) return usage;
    if (words.size() != 2 && words.size() != 3) return usage;
    QWidget* view = m_ViewFinder ? m_ViewFinder(words[0]) : nullptr;
    if (view == nullptr) return "ERR no such view open";
    QPoint at;
    QPointer<QWidget> child;
    if (words.size() == 2) {
        child = view->findChild<QWidget*>(QString::fromLatin1(words[1]));
        if (child == nullptr) return "ERR no such widget";
        if (!child->isVisibleTo(view)) return "ERR widget not shown";
    } else {
        int x = 0, y = 0;
        if (!coordinate(words[1], x) || !coordinate(words[2], y)) return usage;
        at = QPoint(x, y);
        if (!view->rect().contains(at)) return "ERR point outside the view";
    }
    // The activation runs the program on (up to a second under a window
    // server): a named child is pressed where it is then, as a question
    // sliding in has moved its keys meanwhile.
    QPointer<QWidget> shown(view);
    activateForPress(view);
    if (shown.isNull()) return "ERR the view closed while its window was activated";
    if (words.size() == 2) {
        if (child.isNull()) return "ERR no such widget";
        at = child->mapTo(view, child->rect().center());
        if (!view->rect().contains(at)) return "ERR point outside the view";
    }
    QWidget* target = view->childAt(at);
    if (target == nullptr) target = view;
    const QPointF local = target->mapFrom(view, at);
    const QPointF global = view->mapToGlobal(at);
    // As a real click does (Qt gives the focus for spontaneous presses only):
    // the first widget from the target up that takes the focus by click,
    // unless one on the way has it already (a click keeps it there).
    for (QWidget* w = target; w != nullptr && w != view->window(); w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (w->hasFocus()) break;
    }
    QMouseEvent press(QEvent::MouseButtonPress, local, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    if (hold) return holdPress(target, press, global, heldMs);
    (void)QCoreApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    (void)QCoreApplication::sendEvent(target, &release);
    return "OK";
}

namespace {

// The last widget an event passed on its way up, as Qt hands a mouse event
// from the widget under the finger to its parents until one takes it.
class PressWay : public QObject {
public:
    explicit PressWay(const QEvent* press) : m_Press(press) { qApp->installEventFilter(this); }
    ~PressWay() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e == m_Press && o->isWidgetType()) last = static_cast<QWidget*>(o);
        return false;
    }
    QPointer<QWidget> last;

private:
    const QEvent* m_Press;
};

}  // namespace

// As a finger held on the screen: the press goes to the widget under it and
// up to the one that takes it, which alone gets the release, as Qt's grab of
// a real press makes it; between them the program runs on for ms.
QByteArray OrvaneTestControl::holdPress(QWidget* target, QMouseEvent& press, const QPointF& global, int ms) {
    QPointer<QWidget> grabber;
    {
        PressWay way(&press);
        (void)QCoreApplication::sendEvent(target, &press);
        grabber = press.isAccepted() ? way.last : QPointer<QWidget>(target);
    }
    QEventLoop held;
    QTimer::singleShot(ms, &held, &QEventLoop::quit);
    (void)held.exec();
    if (grabber.isNull()) return "OK";
    const QPointF local = grabber->mapFromGlobal(global.toPoint());
    QMouseEvent release(QEvent::MouseButtonRelease, local, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    (void)QCoreApplication::sendEvent(grabber, &release);
    return "OK";
}

QByteArray OrvaneTestControl::answerWidget(const QByteArray& argument) {
    const QList<QByteArray> words = argument.simplified().split(' ');
    if (words.size() != 2) return "ERR usage: widget VIEW NAME";
    QWidget* view = m_ViewFinder ? m_ViewFinder(words[0]) : nullptr;
    if (view == nullptr) return "ERR no such view open";
    QWidget* child = view->findChild<QWidget*>(QString::fromLatin1(words[1]));
    if (child == nullptr) return "ERR no such widget";
    const QRect r(child->mapTo(view, QPoint(0, 0)), child->size());
    const UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(child);
    const UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(child);
    // A label drawn in place of its title says what it drew.
    const QVariant painted = child->property("paintedText");
    const QString text = painted.isValid()   ? painted.toString()
                         : button != nullptr ? button->title()
                         : label != nullptr  ? label->title()
                                             : child->property("text").toString();
    QByteArray out = "OK " + QByteArray::number(r.x()) + ' ' + QByteArray::number(r.y()) + ' ' +
                     QByteArray::number(r.width()) + ' ' + QByteArray::number(r.height()) +
                     " shown=" + (child->isVisibleTo(view) ? "1" : "0") + " enabled=" +
                     (child->isEnabled() ? "1" : "0") + " text=" + text.toUtf8();
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
    return out;
}

namespace {

// The application's focus widget, else the focus widget of a top-level
// window.
QWidget* applicationTypingWidget() {
    if (QWidget* w = QApplication::focusWidget()) return w;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (QWidget* w = top->focusWidget()) return w;
    return nullptr;
}

// The message boxes shown now, the one on top (the modal one) last.
QList<QMessageBox*> openMessageBoxes() {
    QList<QMessageBox*> boxes;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (QMessageBox* box = qobject_cast<QMessageBox*>(top))
            if (box->isVisible() && box != QApplication::activeModalWidget()) boxes << box;
    if (QMessageBox* modal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        if (modal->isVisible()) boxes << modal;
    return boxes;
}

}  // namespace

QByteArray OrvaneTestControl::answerKeys(const QByteArray& argument) {
    if (argument.isEmpty()) return "ERR usage: keys TEXT";
    for (char ch : argument)
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7e)
            return "ERR keys takes printable ASCII";
    // What is typed is never echoed: it may be a password. What the last
    // tap posted (a focus move, a selection) runs first.
    QCoreApplication::processEvents();
    for (char ch : argument) {
        QWidget* target = m_FocusFinder ? m_FocusFinder() : nullptr;
        if (target == nullptr) target = applicationTypingWidget();
        if (target == nullptr) return "ERR no widget has the focus";
        const QString text = QString(QChar::fromLatin1(ch));
        const int key = text.toUpper().at(0).unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        (void)QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        (void)QCoreApplication::sendEvent(target, &release);
        // As between two keys of a typist: what a key posted (a focus
        // move, a selection) runs before the next.
        QCoreApplication::processEvents();
    }
    return "OK";
}

// The questions and notices shown on the console's screen, in the order of
// the views shown (the top layer last).
QList<View_AbstractConfirmation*> OrvaneTestControl::screenBoxes() const {
    QList<View_AbstractConfirmation*> out;
    if (!m_Views || !m_ViewFinder) return out;
    for (const QByteArray& name : m_Views())
        if (auto* box = qobject_cast<View_AbstractConfirmation*>(m_ViewFinder(name)))
            if (box->isVisible()) out << box;
    return out;
}

QByteArray OrvaneTestControl::answerBoxes() {
    // The desktop's boxes are modal over the console's screen: they come last.
    QList<QByteArray> texts;
    for (View_AbstractConfirmation* box : screenBoxes())
        texts << (box->messageLabel() != nullptr ? box->messageLabel()->title().toUtf8() : QByteArray());
    for (QMessageBox* box : openMessageBoxes()) texts << box->text().toUtf8();
    return answerList([texts] { return texts; }, '\t');
}

// The system message's line shows the warning manager's prior message.
QByteArray OrvaneTestControl::answerMessage() {
    WMSG::WarningManager* manager = WMSG::WarningManager::getInstance();
    char id[64];
    if (manager->getPriorMessageId(id, sizeof id) < 0) return "OK";
    unsigned int level = 0, duration = 0;
    char text[256];
    if (manager->getMessage(level, duration, text, sizeof text, id) < 0) text[0] = '\0';
    const QList<QByteArray> parts = {QByteArray(id), QByteArray(text)};
    return answerList([parts] { return parts; }, ' ');
}

// The windows shown on the desktop, by their titles.
QByteArray OrvaneTestControl::answerWindows() {
    QList<QByteArray> titles;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isWindow() && top->isVisible() && !top->windowTitle().isEmpty()) titles << top->windowTitle().toUtf8();
    return answerList([titles] { return titles; }, '\t');
}

QByteArray OrvaneTestControl::answerCloseBox(const QByteArray& button) {
    const QList<QMessageBox*> boxes = openMessageBoxes();
    if (!boxes.isEmpty()) {
        QMessageBox* top = boxes.last();
        if (!button.isEmpty()) {
            for (QAbstractButton* b : top->buttons())
                if (b->text().remove(QLatin1Char('&')) == QString::fromUtf8(button)) {
                    b->click();
                    return "OK";
                }
            return "ERR the box has no such button";
        }
        if (QAbstractButton* ok = top->button(QMessageBox::Ok))
            ok->click();
        else
            top->close();
        return "OK";
    }
    const QList<View_AbstractConfirmation*> screen = screenBoxes();
    if (screen.isEmpty()) return "ERR no message box open";
    View_AbstractConfirmation* top = screen.last();
    if (button.isEmpty() || button == "OK" || button == "Close")
        top->done();
    else if (button == "Cancel" && top->type() == View_AbstractConfirmation::TYPE_OK_CANCEL)
        top->cancel();
    else
        return "ERR the box has no such button";
    return "OK";
}

QByteArray OrvaneTestControl::answerList(const Lister& lister, char separator) {
    QByteArray out("OK");
    if (!lister) return out;
    bool first = true;
    for (QByteArray item : lister()) {
        // One answer is one line.
        for (char& ch : item)
            if (static_cast<unsigned char>(ch) < 0x20) ch = ' ';
        out += first ? ' ' : separator;
        out += item;
        first = false;
    }
    return out;
}

void OrvaneTestControl::onConnection() {
    while (QLocalSocket* socket = m_Server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void OrvaneTestControl::onReadable(QLocalSocket* socket) {
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(kMaxControlLine + 2);
        if (!line.endsWith('\n')) break;
        socket->write(answer(line.chopped(1)) + "\n");
    }
    // Out now: a peer that has stopped writing (a script's pipe at its end)
    // reads as disconnected next, and what is still buffered then is lost.
    (void)socket->flush();
    // A line that never ends is dropped with its connection.
    if (socket->bytesAvailable() > kMaxControlLine) socket->abort();
}

}  // namespace ORVANE
