// The test-control socket: its lines, its answers, and that only the owner
// may open it.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLocalSocket>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstring>
#include <map>
#include <string>

#include "OrvaneGUI/OrvaneWarningTable.h"
#include "OrvaneTestControl.h"
#include "WMSG/WarningManager.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

namespace {

// Runs raw lines through parseControlLine and compares both halves of the split. A line that is
// refused comes back as an empty name and an empty argument, exactly like an empty line.
TEST(EditorTestControl, LinesSplitIntoCommandAndArgument) {
    struct Case {
        QByteArray line;
        const char* name;
        const char* argument;
    };
    // The outer blanks go, and the split is at the first gap only: "set /a/b  1 2" gives "set" and
    // "/a/b  1 2", double blank kept, so a value may hold spaces. The explicit length 10 takes in
    // the control byte and the X after it; that one byte voids the whole line. The last row is one
    // byte over the limit and is refused, not cut short.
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
        // The message shows at most 40 bytes, which keeps the over-long row from flooding the
        // output.
        EXPECT_EQ(got.name.toStdString(), c.name) << c.line.left(40).toStdString();
        EXPECT_EQ(got.argument.toStdString(), c.argument) << c.line.left(40).toStdString();
    }
}

// Runs server and client in one thread, so nothing is answered unless the client's own waiting
// also runs the event loop.
TEST(EditorTestControl, AnswersOverAnOwnerOnlySocket) {
    // QCoreApplication keeps a reference to argc and the argv pointer, so these locals have to be
    // declared before it and outlive it.
    int argc = 1;
    std::string program = "RV8Editor";
    char* argv[] = {&program[0], nullptr};
    QCoreApplication app(argc, argv);
    const std::map<QByteArray, QByteArray> items = {{"ProductState", "1"}};
    // Returning false is what turns into "ERR no such item". The map is captured by reference and
    // therefore has to outlive the control.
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
    // The mask 077 picks the group and other bits: mode 0600 gives 0 and passes, 0755 gives 055
    // and fails.
    EXPECT_EQ(st.st_mode & 077, 0u);

    QLocalSocket socket;
    socket.connectToServer(path);
    ASSERT_TRUE(socket.waitForConnected(10000));
    // Sends one line and returns its reply without the newline. Each round first lets the server
    // side run, then waits up to 10 ms for the client side. After 1000 rounds without a line it
    // returns an empty string, so a missing answer fails the comparison instead of hanging the
    // test.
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
    // Without an argument the lookup is by an empty name, which the map does not hold, so the
    // answer is the one for an unknown item.
    EXPECT_EQ(ask("sysinfo"), "ERR no such item");
    EXPECT_EQ(ask("dance"), "ERR unknown command");
    EXPECT_EQ(ask("quit"), "OK");
}

// A script pipes its commands in and closes its end (`printf ... | socat`):
// the answers to every line it sent still reach it.
TEST(EditorTestControl, AnswersAPeerThatHasStoppedWriting) {
    int argc = 1;
    std::string program = "RV8Editor";
    char* argv[] = {&program[0], nullptr};
    QCoreApplication app(argc, argv);
    // The value is filled in even when the lookup fails. The expected "ERR no such item" thus also
    // shows that the value of a failed lookup is not sent.
    ORVANE::OrvaneTestControl control([](const QByteArray& name, QByteArray& value) {
        value = "1";
        return name == "ProductState";
    });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = dir.filePath("control").toLocal8Bit();
    ASSERT_TRUE(control.listen(QString::fromLocal8Bit(path)));

    // A plain POSIX socket is used because the test needs to close only the writing half, which
    // QLocalSocket has no call for.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so at least one byte of the zeroed sun_path is left to end the copied path.
    ASSERT_LT(path.size(), (int)sizeof address.sun_path);
    memcpy(address.sun_path, path.constData(), (size_t)path.size());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Both commands go out in one write, so the server has to split them itself; sizeof less 1
    // leaves out the closing NUL.
    const char lines[] = "sysinfo ProductState\nsysinfo Nothing\n";
    ASSERT_EQ(write(fd, lines, sizeof lines - 1), (ssize_t)(sizeof lines - 1));
    // The server now reads end of file after the two lines, while this end can still receive.
    ASSERT_EQ(shutdown(fd, SHUT_WR), 0);

    std::string received;
    // Alternates between running the server and polling for its bytes. Polling first means the
    // blocking read is entered only when there is something to report.
    for (int i = 0; i < 1000; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10) <= 0) continue;
        char buffer[256];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // A read of 0 is the server closing its end, the normal way out. If it stayed open the
        // loop would use up its 1000 rounds, at 10 ms of polling each, before the comparison.
        if (n <= 0) break;
        // The answers may arrive in pieces, so they are joined and compared as one text, order
        // included.
        received.append(buffer, (size_t)n);
    }
    close(fd);
    EXPECT_EQ(received, "OK 1\nERR no such item\n");
}

// Checks the two directions separately: a stored value to text, then typed text to a value of the
// parameter's own type.
TEST(EditorTestControl, ParameterValuesAsText) {
    QByteArray text;
    struct Out {
        KVariant value;
        const char* text;
    };
    const Out outs[] = {{KVariant(-3), "-3"}, {KVariant(7u), "7"}, {KVariant("en1", 3), "en1"}, {KVariant(0.5f), "0.5"}};
    for (const Out& o : outs) {
        // The buffer is shared by the rows, so a failed conversion must stop the test here;
        // otherwise the previous row's text would be compared.
        ASSERT_TRUE(ORVANE::modelValueText(o.value, text)) << o.text;
        EXPECT_EQ(text.toStdString(), o.text);
    }
    // Bytes are written as two lower-case hex digits each: 0x01 and 0xAB give "01ab".
    const unsigned char bytes[] = {0x01, 0xAB};
    ASSERT_TRUE(ORVANE::modelValueText(KVariant(bytes, 2), text));
    EXPECT_EQ(text.toStdString(), "01ab");
    EXPECT_FALSE(ORVANE::modelValueText(KVariant(), text));

    struct In {
        // Supplies the type the text is read as: "-12" is fine against KVariant(0), while "-1" is
        // refused against KVariant(0u).
        KVariant current;
        QByteArray text;
        bool ok;
        KVariant value;
    };
    // Numbers have to be used up whole ("12x" fails) and in range: 4294967295 is the largest
    // 32-bit unsigned value, and "-1" does not wrap round to it. A string of 1024 bytes is
    // refused. An empty variant gives no type to read by, and bytes can be shown as text but not
    // set from it.
    const In ins[] = {
        {KVariant(0), "-12", true, KVariant(-12)},
        {KVariant(0), "12x", false, KVariant()},
        {KVariant(0u), "4294967295", true, KVariant(4294967295u)},
        {KVariant(0u), "-1", false, KVariant()},
        {KVariant("", 0), "eth 0", true, KVariant("eth 0", 5)},
        {KVariant("", 0), QByteArray(1024, 'a'), false, KVariant()},
        {KVariant(0.0f), "1.25", true, KVariant(1.25f)},
        {KVariant(), "1", false, KVariant()},
        {KVariant(bytes, 2), "01", false, KVariant()},
    };
    for (const In& c : ins) {
        KVariant got;
        EXPECT_EQ(ORVANE::modelValueFromText(c.current, c.text, got), c.ok) << c.text.left(20).toStdString();
        if (c.ok) EXPECT_TRUE(got.equal(c.value)) << c.text.toStdString();
    }
}

// Calls answer() directly, so no socket or event loop is involved.
TEST(EditorTestControl, ParametersViewsAndEvents) {
    // Getter and setter both work on this map by reference, so what one row sets the next can read
    // back.
    std::map<QByteArray, QByteArray> model = {{"/a:0", "1"},
                                              {"/Security/UserAccount:0/RV8:0/Account:2/Password:0", "x"},
                                              {"/Setup/CommSession:0/Corblet:0/Password:0", "x"},
                                              {"/Property/UserAccount:0/Unit:0/Password:0", "x"}};
    ORVANE::OrvaneTestControl control([](const QByteArray&, QByteArray&) { return false; });
    control.setModelAccess(
        [&model](const QByteArray& address, QByteArray& value) {
            auto it = model.find(address);
            if (it == model.end()) return false;
            value = it->second;
            return true;
        },
        [&model](const QByteArray& address, const QByteArray& value, QByteArray& error) {
            if (!model.count(address)) {
                // The setter words its own failure; the answer is this text after "ERR ".
                error = "no such parameter";
                return false;
            }
            model[address] = value;
            return true;
        });
    control.setViewLister([] { return QList<QByteArray>{"View_ToolBar", "View_Overview"}; });
    // The second event holds a newline. It has to come out as "warning W X", since a reply is a
    // single line.
    control.setEventLister([] { return QList<QByteArray>{"message Disconnected", "warning W\nX"}; });
    struct Case {
        const char* line;
        const char* answer;
    };
    // The order matters: the second row stores "en 2", blank included, and the third reads it
    // back. A set without a value is a usage error and does not empty the parameter. Views are
    // joined by blanks, events by tabs because an event has blanks of its own.
    const Case cases[] = {
        {"get /a:0", "OK 1"},
        {"set /a:0 en 2", "OK"},
        {"get /a:0", "OK en 2"},
        {"get /b:0", "ERR no such parameter"},
        // Stored passwords and the PIN are never answered, though they exist.
        {"get /Security/UserAccount:0/RV8:0/Account:2/Password:0", "ERR secret parameter"},
        {"get /Setup/CommSession:0/Corblet:0/Password:0", "ERR secret parameter"},
        {"get /Property/UserAccount:0/Unit:0/Password:0", "ERR secret parameter"},
        {"get", "ERR no such parameter"},
        {"set /b:0 1", "ERR no such parameter"},
        {"set /a:0", "ERR usage: set ADDRESS VALUE"},
        {"views", "OK View_ToolBar View_Overview"},
        {"events", "OK message Disconnected\twarning W X"},
    };
    for (const Case& c : cases) EXPECT_EQ(control.answer(c.line).toStdString(), c.answer) << c.line;
    // With no model access, listers or view finder set, commands still answer: an empty list is a
    // bare "OK" and a parameter is unknown.
    ORVANE::OrvaneTestControl bare([](const QByteArray&, QByteArray&) { return false; });
    EXPECT_EQ(bare.answer("views").toStdString(), "OK");
    // A relative path and a name not ending in .png each get the usage line.
    EXPECT_EQ(bare.answer("grab relative.png").toStdString(), "ERR usage: grab /ABSOLUTE/PATH.png");
    EXPECT_EQ(bare.answer("grab /tmp/picture.jpg").toStdString(), "ERR usage: grab /ABSOLUTE/PATH.png");
    EXPECT_EQ(bare.answer("get /a:0").toStdString(), "ERR no such parameter");
}

// A tap presses a named child where it is when the press comes: making the
// window the active one runs the program on first, and a key that moves
// meanwhile (a question sliding in) is pressed where it has gone.
TEST(EditorTestControl, ATapPressesANamedChildWhereItIsAtThePress) {
    int argc = 1;
    std::string program = "RV8Editor";
    char* argv[] = {&program[0], nullptr};
    QApplication app(argc, argv);
    QWidget view;
    view.resize(300, 200);
    QPushButton* key = new QPushButton(&view);
    key->setObjectName("Key");
    // The key's centre is at (30, 30) now and at (220, 140) after the move, still inside the 300
    // by 200 window. The two places do not overlap, so a press at the old one would miss.
    key->setGeometry(10, 10, 40, 40);
    int clicked = 0;
    QObject::connect(key, &QPushButton::clicked, [&clicked] { ++clicked; });
    view.show();
    ASSERT_NE(QApplication::activeWindow(), &view) << "the tap has the window made active first";
    // A zero timer fires when events are next run, which is inside the tap below and not on this
    // line.
    QTimer::singleShot(0, key, [key] { key->move(200, 120); });
    ORVANE::OrvaneTestControl control([](const QByteArray&, QByteArray&) { return false; });
    control.setViewFinder([&view](const QByteArray& name) { return name == "V" ? &view : nullptr; });
    EXPECT_EQ(control.answer("tap V Key").toStdString(), "OK");
    // Shows that the move did happen during the tap; without it the click count would prove
    // nothing about where the press went.
    EXPECT_EQ(key->pos(), QPoint(200, 120));
    EXPECT_EQ(clicked, 1);
}

// "message" names what the system message's line paints: the prior
// message, the higher level first, and nothing once none is left.
TEST(EditorTestControl, TheSystemMessageShownNow) {
    // The manager's lock is a semaphore of the OS layer.
    oswraptest::CaseOsLayer os;
    // The manager is initialized only after this layer is up, because its lock comes from there.
    ASSERT_TRUE(os.running());
    WMSG::WarningMessageTableStatic table;
    unsigned int rows = 0;
    const WMSG::WarningMessage* messages = ORVANE::getWarningMessageTable(rows);
    ASSERT_EQ(table.initialize("JPN", messages, rows), 0);
    WMSG::WarningManager* manager = WMSG::WarningManager::getInstance();
    ASSERT_EQ(manager->initialize(&table), 0);
    ORVANE::OrvaneTestControl control([](const QByteArray&, QByteArray&) { return false; });
    // The manager is a process-wide instance; this also confirms that it starts with no message
    // pending.
    EXPECT_EQ(control.answer("message").toStdString(), "OK");
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_CANNOT_RECALL"), 0);
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_MENU_GENERIC_COPY"), 0);
    // The copy message was requested later but does not take over the line.
    EXPECT_EQ(control.answer("message").toStdString(), "OK WMID_CANNOT_RECALL Cannot Recall!");
    // Cancels only the message in front, so the one waiting behind it is shown next.
    ASSERT_EQ(manager->cancelPriorMessage(), 0);
    EXPECT_EQ(control.answer("message").toStdString(), "OK WMID_MENU_GENERIC_COPY Copied");
    ASSERT_EQ(manager->cancelPriorMessage(), 0);
    EXPECT_EQ(control.answer("message").toStdString(), "OK");
    (void)manager->finalize();
}

}  // namespace
