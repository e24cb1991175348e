#include "OrvaneTestControl.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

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
    QByteArray reply;
    for (const CommandHandler& handler : m_Handlers)
        if (c.name.size() != 0 && handler && handler(c, reply)) return reply;
    return "ERR unknown command";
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
    // A line that never ends is dropped with its connection.
    if (socket->bytesAvailable() > kMaxControlLine) socket->abort();
}

}  // namespace ORVANE
