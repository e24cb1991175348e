// The debug console's window: bytes out of the console appended as text,
// typed lines and command files in as bytes, through the console's window
// channel.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextEdit>

#include "OrvaneGUI/OrvaneDebugConsoleWindow.h"
#include "RigApp.h"
#include "dbgc/console/LowIOQtGUI.h"

using ORVANE::OrvaneDebugConsoleWindow;

namespace {

// Joins a debug console window to the console's low-level channel and checks the bytes that pass
// each way. Typed lines and command files leave the window as keyInput, enter the channel through
// onKeyInput and are read back with received(), while sendString carries console output to the
// window's text area. The callback counts wakeups, one for each piece of input in the file test.
// No event loop is run between sending and checking, so the tests depend on signals being
// delivered directly.
class Channel : public DBGC::IDebugConsoleLowIOCallback {
public:
    void onLowIOWakeup(DBGC::IDebugConsoleLowIO&) override { ++wakeups; }
    void onLowIOPrepared(DBGC::IDebugConsoleLowIO&) override {}
    void onLowIOReceived(DBGC::IDebugConsoleLowIO&) override {}
    int wakeups = 0;
};

class DebugConsoleWindowTest : public ::testing::Test {
protected:
    // String-based connects are resolved at run time, so a renamed signal or slot still builds and
    // shows up only as a false result here.
    DebugConsoleWindowTest() : window(nullptr) {
        // As the debug console's thread connects them, by name.
        EXPECT_TRUE(QObject::connect(&io, SIGNAL(sendString(QByteArray)), &window, SLOT(output(QByteArray))));
        EXPECT_TRUE(QObject::connect(&window, SIGNAL(keyInput(QByteArray)), &io, SLOT(onKeyInput(QByteArray))));
        (void)io.initialize(channel);
    }
    // The channel is declared last and so destroyed first; finalizing in the destructor's body
    // ends the channel's use while the callback still exists.
    ~DebugConsoleWindowTest() override { (void)io.finalize(); }
    // Takes at most 1024 bytes in one read and returns an empty array when the read fails. Tests
    // that send more would have to call it again.
    QByteArray received() {
        unsigned char buffer[1024];
        unsigned int n = 0;
        if (io.receive(buffer, sizeof buffer, &n) < 0) return QByteArray();
        return QByteArray((const char*)buffer, (int)n);
    }

    // Members are built in the order they are declared, so this one creates the application before
    // the window below it. Qt aborts if a widget is built without one.
    struct AppFirst {
        AppFirst() { (void)rig::app(); }
    } appFirst;
    OrvaneDebugConsoleWindow window;
    DBGC::LowIOQtGUI io;
    Channel channel;
};

}  // namespace

TEST_F(DebugConsoleWindowTest, ACommandFileGoesInPiecesOf200Bytes) {
    QTemporaryDir dir;
    QByteArray text;
    // Numbered lines make the pieces differ, so swapped ones would show. Ten lines of 7 bytes and
    // 48 of 8 make 454, which is then cut to 450.
    for (int i = 0; text.size() < 450; ++i) text += QByteArray("line ") + QByteArray::number(i) + "\n";
    text.truncate(450);
    QFile file(dir.filePath("commands.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), 450);
    // Closing flushes QFile's buffer, so the window reads the complete file.
    file.close();

    QSignalSpy pieces(&window, &OrvaneDebugConsoleWindow::keyInput);
    window.openFile(file.fileName());
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[0][0].toByteArray().size(), 200);
    EXPECT_EQ(pieces[1][0].toByteArray().size(), 200);
    EXPECT_EQ(pieces[2][0].toByteArray().size(), 50);
    EXPECT_EQ(received(), text) << "the channel gets the file's bytes in order";
    // One wakeup for each piece: 200 + 200 + 50 bytes.
    EXPECT_EQ(channel.wakeups, 3);

    // A missing file or an empty name does nothing.
    window.openFile(dir.filePath("missing.txt"));
    window.openFile(QStringLiteral(""));
    EXPECT_EQ(pieces.size(), 3);
}

TEST_F(DebugConsoleWindowTest, ReturnSendsTheLineWithALineFeed) {
    QSignalSpy typed(&window, &OrvaneDebugConsoleWindow::keyInput);
    QTest::keyClick(window.commandLine(), Qt::Key_Return);
    window.commandLine()->setText(QStringLiteral("help"));
    QTest::keyClick(window.commandLine(), Qt::Key_Return);
    ASSERT_EQ(typed.size(), 2);
    // Return on an empty line is still sent, as a bare line feed.
    EXPECT_EQ(typed[0][0].toByteArray(), QByteArray("\n", 1));
    EXPECT_EQ(typed[1][0].toByteArray(), QByteArray("help\n"));
    EXPECT_TRUE(window.commandLine()->text().isEmpty());
    EXPECT_EQ(received(), QByteArray("\nhelp\n"));
}

TEST_F(DebugConsoleWindowTest, OutputAppendsAtTheEndWhateverIsSelected) {
    emit io.sendString(QByteArray("first line\n"));
    QTextCursor cursor = window.textArea()->textCursor();
    cursor.setPosition(0);
    // Selects "first". Inserting at the widget's own cursor would replace that word instead of
    // adding to the end.
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    window.textArea()->setTextCursor(cursor);
    emit io.sendString(QByteArray("second"));
    EXPECT_EQ(window.textArea()->toPlainText(), QStringLiteral("first line\nsecond"));
    window.newFile();
    EXPECT_TRUE(window.textArea()->toPlainText().isEmpty());
}

TEST_F(DebugConsoleWindowTest, WithoutTheCodecOutputStopsAtAZeroByte) {
    // The explicit length keeps the zero byte and what follows; built from the literal alone, the
    // array would end after "abc".
    const QByteArray bytes("abc\0def", 7);
    ASSERT_NE(QTextCodec::codecForName("Shift-JIS"), nullptr) << "Qt carries the codec";
    window.output(bytes);
    EXPECT_EQ(window.textArea()->toPlainText().size(), 7) << "decoded whole";
    window.newFile();
    // With no codec the bytes are taken as a C string, so 3 of the 7 characters remain.
    window.test_SetOutputCodec(nullptr);
    window.output(bytes);
    EXPECT_EQ(window.textArea()->toPlainText(), QStringLiteral("abc"));
    // Shift-JIS text with the codec.
    window.newFile();
    window.test_SetOutputCodec(QTextCodec::codecForName("Shift-JIS"));
    window.output(QByteArray("\x83\x65\x83\x58\x83\x67"));  // "テスト"
    EXPECT_EQ(window.textArea()->toPlainText(), QString::fromUtf8("\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88"));
}

TEST_F(DebugConsoleWindowTest, TheWindowAsItIsBuilt) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Debug Console"));
    EXPECT_EQ(window.geometry(), QRect(100, 100, 800, 400));
    // Closing this window must not count towards Qt quitting the application when its last window
    // closes.
    EXPECT_FALSE(window.testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(window.textArea()->focusPolicy(), Qt::ClickFocus);
    EXPECT_TRUE(window.textArea()->font().fixedPitch());
    QStringList actions;
    for (QAction* menu : window.menuBar()->actions()) {
        actions << menu->text();
        // Each menu title is followed by its entries in one flat list. A separator would add an
        // empty text, and a top-level action without a menu would be a null pointer here.
        for (QAction* a : menu->menu()->actions()) actions << a->text();
    }
    EXPECT_EQ(actions, (QStringList{"&File", "&New", "&Open...", "E&xit"}));
}
