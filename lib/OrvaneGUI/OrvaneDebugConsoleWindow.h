// The desktop window of the debug console: what the console writes scrolls
// by in a text area, and a command line below sends what the developer types.
// It passes bytes both ways and knows nothing of commands. GUI thread only;
// the console's thread reaches it through queued connections.
#ifndef ORVANEGUI_ORVANEDEBUGCONSOLEWINDOW_H
#define ORVANEGUI_ORVANEDEBUGCONSOLEWINDOW_H

#include <QByteArray>
#include <QMainWindow>
#include <QString>

class QLineEdit;
class QTextCodec;
class QTextEdit;

namespace ORVANE {

class OrvaneDebugConsoleWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit OrvaneDebugConsoleWindow(QWidget* parent);

    QTextEdit* textArea() const { return m_TextArea; }
    QLineEdit* commandLine() const { return m_CommandLine; }
    // Tests: the codec output is decoded with (null: UTF-8 up to a zero byte).
    void test_SetOutputCodec(QTextCodec* codec) { m_OutputCodec = codec; }

signals:
    void keyInput(QByteArray outputData);

public slots:
    void newFile();
    // A null path asks for the file; the file goes out in pieces of 200 bytes.
    void openFile(const QString& path = QString());
    void output(QByteArray outputData);
    void editted();

private:
    QTextEdit* m_TextArea = nullptr;
    QLineEdit* m_CommandLine = nullptr;
    QTextCodec* m_OutputCodec = nullptr;
};

}  // namespace ORVANE

#endif
