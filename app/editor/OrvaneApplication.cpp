/*
 * Picks the project path out of the launch arguments or a file-open event and decides whether the
 * program may go on with it. The constructor stores the path; isEnableExecute then lets waiting
 * events in, so a file-open event can still replace the path before it is checked. After that
 * check, event() takes over a path just when it has the project suffix.
 */
#include "OrvaneApplication.h"

#include <locale.h>

#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QMessageBox>
#include <QTextCodec>

#include <QtGlobal>

namespace ORVANE {

QString projectPathOfArguments(int argc, char** argv, QString* programDir) {
    if (argc < 2 || argv == nullptr) return QString();
    int first = -1;
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == nullptr) continue;
        const QString arg = QString::fromUtf8(argv[i]);
        if (arg == QLatin1String("-NSDocumentRevisionsDebugMode") ||
            arg == QLatin1String("-ApplePersistenceIgnoreState")) {
            // Skips the option's value as well: in "app -ApplePersistenceIgnoreState YES a.rv8f"
            // the path found is argument 3, not "YES".
            ++i;
            continue;
        }
        if (first < 0) first = i;
    }
    if (first < 0) return QString();
    QTextCodec* codec = QTextCodec::codecForLocale();
    if (codec == nullptr) return QString();
    if (programDir != nullptr && argv[0] != nullptr)
        *programDir = QFileInfo(codec->toUnicode(argv[0])).absolutePath();
    return codec->toUnicode(argv[first]);
}

bool isProjectFile(const QString& path) {
    const QFileInfo info(path);
    return info.suffix().toLower() == QLatin1String("rv8f") && info.exists() && info.isFile();
}

OrvaneApplication::OrvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt takes the user's locale for everything; the value expressions read
    // and print numbers with the C library, and the keyboards offer only the
    // point as decimal separator.
    (void)setlocale(LC_NUMERIC, "C");
    (void)parseArguments(argc, argv);
}

OrvaneApplication::~OrvaneApplication() = default;

bool OrvaneApplication::parseArguments(int argc, char** argv) {
    QString dir;
    const QString path = projectPathOfArguments(argc, argv, &dir);
    if (path.isEmpty()) return true;
    m_ProjectFilePath = path;
    if (!dir.isEmpty()) (void)QDir::setCurrent(dir);
    return true;
}

bool OrvaneApplication::isEnableExecute() {
    processEvents(QEventLoop::AllEvents);
    // Set after the events have run: a file-open event handled above still counts as part of the
    // launch, so an unsupported file is stored and then refused below. An empty path passes.
    m_Checked = true;
    if (m_ProjectFilePath.isEmpty() || isProjectFile(m_ProjectFilePath)) return true;
    qWarning("refused project file %s", qUtf8Printable(m_ProjectFilePath));
    QMessageBox::critical(nullptr, applicationName(), tr("Unsupported File!"), QMessageBox::Ok);
    return false;
}

bool OrvaneApplication::event(QEvent* e) {
    if (e->type() != QEvent::FileOpen) return QApplication::event(e);
    const QString path = static_cast<QFileOpenEvent*>(e)->file();
    const bool project = QFileInfo(path).suffix().toLower() == QLatin1String("rv8f");
    if (project || !m_Checked) m_ProjectFilePath = path;
    if (project)
        emit fileOpen(path);
    else
        e->ignore();
    // Reported as handled even when the event was marked ignored, so the base class never sees a
    // file-open event.
    return true;
}

}  // namespace ORVANE
