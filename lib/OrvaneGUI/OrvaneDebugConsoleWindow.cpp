/*
 * Carries bytes between the user and whoever listens to the window's signal. A typed line or the
 * content of a chosen file leaves through keyInput, and bytes handed to output() are decoded and
 * added to the end of the text area. The window does not echo what is typed; it shows what
 * output() is given.
 */
#include "OrvaneGUI/OrvaneDebugConsoleWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTextCodec>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace ORVANE {

namespace {
constexpr qint64 kFilePiece = 200;
}

OrvaneDebugConsoleWindow::OrvaneDebugConsoleWindow(QWidget* parent)
    : QMainWindow(parent, Qt::WindowFlags()), m_OutputCodec(QTextCodec::codecForName("Shift-JIS")) {
    QWidget* central = new QWidget(this);
    QVBoxLayout* layout = new QVBoxLayout(central);
    layout->setContentsMargins(1, 1, 1, 1);

    QFont font(QStringLiteral("Courier"));
    font.setFixedPitch(true);
    font.setPointSize(9);

    m_TextArea = new QTextEdit(central);
    m_TextArea->setFont(font);
    // Tab never moves the focus in here, so typing stays in the command line until the user clicks
    // the text.
    m_TextArea->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(m_TextArea);

    m_CommandLine = new QLineEdit(central);
    m_CommandLine->setFont(font);
    m_CommandLine->setFocus();
    connect(m_CommandLine, &QLineEdit::returnPressed, this, &OrvaneDebugConsoleWindow::editted);
    layout->addWidget(m_CommandLine);
    setCentralWidget(central);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* newAction = file->addAction(tr("&New"));
    newAction->setShortcut(QKeySequence::New);
    connect(newAction, &QAction::triggered, this, &OrvaneDebugConsoleWindow::newFile);
    QAction* openAction = file->addAction(tr("&Open..."));
    openAction->setShortcut(QKeySequence::Open);
    // The lambda drops the checked flag that triggered carries, which would not fit the QString
    // parameter, and leaves the path null so that the dialog opens.
    connect(openAction, &QAction::triggered, this, [this] { openFile(); });
    QAction* exitAction = file->addAction(tr("E&xit"));
    exitAction->setShortcut(QKeySequence::Quit);
    connect(exitAction, &QAction::triggered, qApp, &QCoreApplication::quit);

    // Closing the window leaves the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Debug Console"));
    setGeometry(100, 100, 800, 400);
}

void OrvaneDebugConsoleWindow::newFile() {
    if (m_TextArea) m_TextArea->clear();
}

void OrvaneDebugConsoleWindow::openFile(const QString& path) {
    if (!m_TextArea) return;
    QString chosen = path;
    // Null asks for a file, while an empty but non-null path opens no dialog and ends at the next
    // check, as a cancelled dialog does.
    if (chosen.isNull()) {
        chosen = QFileDialog::getOpenFileName(this, tr("Open File"), QDir::currentPath(),
                                              QStringLiteral("command data file (*.txt)"));
    }
    if (chosen.isEmpty()) return;
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;
    // The console assembles its lines from the byte stream: pieces may cut
    // a line anywhere.
    while (!file.atEnd()) {
        const QByteArray piece = file.read(kFilePiece);
        // An empty read before the end means a read error; without this the loop could go on
        // forever.
        if (piece.isEmpty()) break;
        emit keyInput(piece);
    }
}

void OrvaneDebugConsoleWindow::output(QByteArray outputData) {
    if (!m_TextArea) return;
    const QString text = m_OutputCodec ? m_OutputCodec->toUnicode(outputData) : QString::fromUtf8(outputData.constData());
    // Always at the end, whatever the user selected or clicked.
    QTextCursor cursor = m_TextArea->textCursor();
    cursor.movePosition(QTextCursor::End);
    // This also drops any selection, which insertPlainText() would otherwise replace with the new
    // text.
    m_TextArea->setTextCursor(cursor);
    m_TextArea->insertPlainText(text);
    QScrollBar* bar = m_TextArea->verticalScrollBar();
    bar->setValue(bar->maximum());
    m_CommandLine->setFocus();
}

void OrvaneDebugConsoleWindow::editted() {
    QByteArray line = m_CommandLine->text().toLocal8Bit();
    // The newline marks the end of the command in the byte stream: "help" leaves as five bytes, an
    // empty line as one.
    line.append('\n');
    emit keyInput(line);
    m_CommandLine->clear();
}

}  // namespace ORVANE
