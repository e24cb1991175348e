// A scratch folder that is the current directory (where the developer
// tools keep their files: model files, settings) and HOME from enter() to
// leave().
#ifndef MMSEXPLORER_TESTS_SCRATCH_FOLDER_H
#define MMSEXPLORER_TESTS_SCRATCH_FOLDER_H

#include <unistd.h>

#include <QByteArray>
#include <QTemporaryDir>

namespace explorertest {

class ScratchFolder {
public:
    ~ScratchFolder() { (void)leave(); }
    bool enter() {
        if (!m_Dir.isValid() || getcwd(m_Cwd, sizeof m_Cwd) == nullptr) return false;
        if (chdir(m_Dir.path().toUtf8().constData()) != 0) return false;
        m_Home = qgetenv("HOME");
        qputenv("HOME", m_Dir.path().toUtf8());
        m_Entered = true;
        return true;
    }
    bool leave() {
        if (!m_Entered) return true;
        m_Entered = false;
        qputenv("HOME", m_Home);
        return chdir(m_Cwd) == 0;
    }
    QString path() const { return m_Dir.path(); }
    QString filePath(const QString& name) const { return m_Dir.filePath(name); }

private:
    QTemporaryDir m_Dir;
    char m_Cwd[4096] = {};
    QByteArray m_Home;
    bool m_Entered = false;
};

}  // namespace explorertest

#endif
