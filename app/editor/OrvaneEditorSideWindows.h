// The library and scene file manager in its least form: a top-level window
// that the main window opens, refreshes and closes; its pages come with their
// own module.
#ifndef APP_EDITOR_ORVANEEDITORSIDEWINDOWS_H
#define APP_EDITOR_ORVANEEDITORSIDEWINDOWS_H

#include <QWidget>

namespace ORVANE {

class OrvaneEditorLibrarySceneManagerWnd : public QWidget {
    Q_OBJECT
public:
    explicit OrvaneEditorLibrarySceneManagerWnd(QWidget* parent);
    ~OrvaneEditorLibrarySceneManagerWnd() override;

    int libraryRefreshes() const { return m_LibraryRefreshes; }
    int sceneRefreshes() const { return m_SceneRefreshes; }

public slots:
    void onLibraryListChanged() { ++m_LibraryRefreshes; }
    void onSceneListChanged() { ++m_SceneRefreshes; }

signals:
    void windowClosed();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    int m_LibraryRefreshes = 0;
    int m_SceneRefreshes = 0;
};

}  // namespace ORVANE

#endif
