// The editor's main window: a plain window holding the console surface's
// host at the console's screen size, titled after the project and the
// console type.
#ifndef APP_EDITOR_ORVANECLIENTWINDOW_H
#define APP_EDITOR_ORVANECLIENTWINDOW_H

#include <QMainWindow>
#include <QString>

namespace ORVANE {

class OrvaneClientWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kConsoleWidth = 800;
    static constexpr int kConsoleHeight = 480;

    explicit OrvaneClientWindow(QWidget* parent = nullptr);
    ~OrvaneClientWindow() override;

    // "<project> - <console type> - <application>", "Untitled" without an
    // existing project file.
    void updateWindowTitle();
    void setCurrentProjectFile(const QString& path) { m_CurrentProjectFile = path; }
    const QString& currentProjectFile() const { return m_CurrentProjectFile; }
    QWidget* consoleHost() const { return m_ConsoleHost; }

private:
    QWidget* m_ConsoleHost;
    QString m_CurrentProjectFile;
};

}  // namespace ORVANE

#endif
