// The two side windows of the main window in their least form: the library
// and scene file manager and the channel-names window. Each is a top-level
// window that the main window opens, refreshes and closes; their pages come
// with their own modules.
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

class OrvaneEditorChNamesWnd : public QWidget {
    Q_OBJECT
public:
    explicit OrvaneEditorChNamesWnd(QWidget* parent);
    ~OrvaneEditorChNamesWnd() override;

    // The stored geometry when it still fits a screen; 0.
    int restoreWindowSetting();
    int updates() const { return m_Updates; }

public slots:
    void updateView() { ++m_Updates; }

private:
    int m_Updates = 0;
};

}  // namespace ORVANE

#endif
