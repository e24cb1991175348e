// The application object: takes the project file named on the command line
// or handed over by the desktop and refuses anything that is not an existing
// project file before the thread system is built.
#ifndef APP_EDITOR_ORVANEAPPLICATION_H
#define APP_EDITOR_ORVANEAPPLICATION_H

#include <QApplication>
#include <QString>

namespace ORVANE {

// The project path of the arguments: the first one that is not a desktop
// option ("-NSDocumentRevisionsDebugMode", "-ApplePersistenceIgnoreState",
// each with its value). Empty when there is none; programDir gets the
// absolute folder of argv[0] then.
QString projectPathOfArguments(int argc, char** argv, QString* programDir);

// An existing file (not a folder) whose suffix is "rv8f" in any case.
bool isProjectFile(const QString& path);

class OrvaneApplication : public QApplication {
    Q_OBJECT
public:
    OrvaneApplication(int& argc, char** argv);
    ~OrvaneApplication() override;

    // Takes the project path and makes the program's folder the current
    // directory when one is given. Always true.
    bool parseArguments(int argc, char** argv);
    // False (after the "Unsupported File!" box) when the path given at launch
    // is not a project file.
    bool isEnableExecute();
    const QString& projectFilePath() const { return m_ProjectFilePath; }

    bool event(QEvent* e) override;

signals:
    void fileOpen(QString projectFilePath);

private:
    QString m_ProjectFilePath;
    // Once past the launch check a file-open event of another kind of file
    // leaves the path alone, so that the store's ready step never loads it.
    bool m_Checked = false;
};

}  // namespace ORVANE

#endif
