// The editor's one top-level window. It shows the editor surface (with the
// console's 800 x 480 screen inside) on a graphics scene, lays the surface
// out again when it is resized and tells the GUI root, is titled after the
// project and the console type, and ends the console link when it closes.
#ifndef APP_EDITOR_ORVANECLIENTWINDOW_H
#define APP_EDITOR_ORVANECLIENTWINDOW_H

#include <QMainWindow>
#include <QSize>
#include <QString>

#include "klib/klib_status.h"

class QGraphicsProxyWidget;
class QGraphicsScene;

namespace UIWidgets {
class IGUISystem;
}

namespace ORVANE {

class OrvaneEditorSetting;
class OrvaneEditorWindow;
class OrvaneGraphicsView;

class OrvaneClientWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 1280;
    static constexpr int kDesignHeight = 782;

    explicit OrvaneClientWindow(UIWidgets::IGUISystem& guiSystem, QWidget* parent = nullptr);
    ~OrvaneClientWindow() override;

    // "<project> - <console type> - <application>", "Untitled" without an
    // existing project file.
    void updateWindowTitle();
    void setCurrentProjectFile(const QString& path) { m_CurrentProjectFile = path; }
    const QString& currentProjectFile() const { return m_CurrentProjectFile; }

    QWidget* getEditorWidget() const { return m_EditorHost; }
    QWidget* getConsoleWidget() const { return m_ConsoleHost; }
    OrvaneEditorWindow* editorWindow() const { return m_EditorWindow; }
    OrvaneGraphicsView* graphicsView() const { return m_View; }
    QGraphicsScene* graphicsScene() const { return m_Scene; }
    float zoomFactor() const { return m_ZoomFactor; }

    // The link state from the GUI root: true while connected and in sync.
    kerr_t connectStatusChanged(bool connected);
    bool isConnected() const { return m_Connected; }
    // Enables the menus (the Window menu stays as it is).
    kerr_t setMenuEnabled(bool enabled);
    bool isMenuEnabled() const { return m_MenuEnabled; }

    // A desktop file-open event once the store is ready. Loading it comes
    // with the project files; until then the path is only kept.
    void onFileOpenEvent(const QString& path) { m_FileOpenPath = path; }
    const QString& fileOpenPath() const { return m_FileOpenPath; }

    // The window's geometry to the settings and back, at the current zoom.
    kerr_t storeGeometory(OrvaneEditorSetting& setting);
    kerr_t restorePreGeometory();

signals:
    // The surface's size before and after, in unzoomed pixels.
    void resized(QSize oldSize, QSize newSize);

protected:
    // Activating the window lets the console surface take input again (a
    // dialog or side window in front had locked it).
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    kerr_t setEditorWindow(UIWidgets::IGUISystem& guiSystem);
    int menuBarHeight() const;

    UIWidgets::IGUISystem& m_GUISystem;
    OrvaneEditorWindow* m_EditorWindow = nullptr;
    OrvaneGraphicsView* m_View = nullptr;
    QGraphicsScene* m_Scene = nullptr;
    QGraphicsProxyWidget* m_Proxy = nullptr;
    QWidget* m_ConsoleHost = nullptr;
    QWidget* m_EditorHost = nullptr;
    float m_ZoomFactor = 1.0f;
    bool m_Connected = false;
    bool m_MenuEnabled = true;
    QString m_CurrentProjectFile;
    QString m_FileOpenPath;
};

}  // namespace ORVANE

#endif
