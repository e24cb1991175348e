// The test-control socket: its lines, its answers, and that only the owner
// may open it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <map>
#include <string>

#include "OrvaneTestControl.h"

namespace {

TEST(EditorTestControl, LinesSplitIntoCommandAndArgument) {
    struct Case {
        QByteArray line;
        const char* name;
        const char* argument;
    };
    const Case cases[] = {
        {"sysinfo ProductState", "sysinfo", "ProductState"},
        {"  quit  ", "quit", ""},
        {"set /a/b  1 2", "set", "/a/b  1 2"},
        {"", "", ""},
        {QByteArray("sysinfo \x01X", 10), "", ""},
        {QByteArray(ORVANE::kMaxControlLine + 1, 'a'), "", ""},
    };
    for (const Case& c : cases) {
        const ORVANE::ControlCommand got = ORVANE::parseControlLine(c.line);
        EXPECT_EQ(got.name.toStdString(), c.name) << c.line.left(40).toStdString();
        EXPECT_EQ(got.argument.toStdString(), c.argument) << c.line.left(40).toStdString();
    }
}

TEST(EditorTestControl, AnswersOverAnOwnerOnlySocket) {
    int argc = 1;
    std::string program = "RV8Editor";
    char* argv[] = {&program[0], nullptr};
    QCoreApplication app(argc, argv);
    const std::map<QByteArray, QByteArray> items = {{"ProductState", "1"}};
    ORVANE::OrvaneTestControl control([&items](const QByteArray& name, QByteArray& value) {
        auto it = items.find(name);
        if (it == items.end()) return false;
        value = it->second;
        return true;
    });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("control");
    ASSERT_TRUE(control.listen(path));
    struct stat st;
    ASSERT_EQ(stat(path.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    QLocalSocket socket;
    socket.connectToServer(path);
    ASSERT_TRUE(socket.waitForConnected(10000));
    auto ask = [&](const QByteArray& line) {
        socket.write(line + "\n");
        socket.flush();
        for (int i = 0; i < 1000 && !socket.canReadLine(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            (void)socket.waitForReadyRead(10);
        }
        return socket.readLine().trimmed().toStdString();
    };
    EXPECT_EQ(ask("sysinfo ProductState"), "OK 1");
    EXPECT_EQ(ask("sysinfo Nothing"), "ERR no such item");
    EXPECT_EQ(ask("sysinfo"), "ERR no such item");
    EXPECT_EQ(ask("dance"), "ERR unknown command");
    EXPECT_EQ(ask("quit"), "OK");
}

}  // namespace
