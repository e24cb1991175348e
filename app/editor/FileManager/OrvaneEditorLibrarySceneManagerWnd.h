// The "Manage Library/Scene" window: the form with its toolbar and two tabs,
// the library and scene pages, and the routing of every action, shortcut and
// the Delete key to the page of the shown tab.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORLIBRARYSCENEMANAGERWND_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORLIBRARYSCENEMANAGERWND_H

#include <QMainWindow>
#include <QTimer>

#include "FileManager/OrvaneEditorLibrarySceneManagerDesign.h"
#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneEditorFileManagerAbstractPage;
class OrvaneEditorFileManagerLibraryPage;
class OrvaneEditorFileManagerScenePage;

class OrvaneEditorLibrarySceneManagerWnd : public QMainWindow {
    Q_OBJECT
public:
    explicit OrvaneEditorLibrarySceneManagerWnd(QWidget* parent);
    ~OrvaneEditorLibrarySceneManagerWnd() override;

    kerr_t initLibraryPage();
    kerr_t initScenePage();
    OrvaneEditorFileManagerAbstractPage* getCurPagePtr() const;

    const Ui::OrvaneEditorLibrarySceneManagerDesign& form() const { return ui; }
    OrvaneEditorFileManagerLibraryPage* libraryPage() const { return m_LibraryPage; }
    OrvaneEditorFileManagerScenePage* scenePage() const { return m_ScenePage; }

signals:
    void windowClosed();

public slots:
    void onLibraryListChanged();
    void onSceneListChanged();
    void onPageChanged(int index);
    void onUpdateMenus();
    void onMenuNewFolder();
    void onMenuExtractProjectFile();
    void onMenuDelete();
    void onMenuCut();
    void onMenuCopy();
    void onMenuPaste();
    void onMenuSelectAll();
    void onMenuFind();
    void onMenuDirup();
    void onMenuDirDown();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool deferWhileDragging(bool& pending);
    void onPendingListChanges();

    Ui::OrvaneEditorLibrarySceneManagerDesign ui;
    OrvaneEditorFileManagerLibraryPage* m_LibraryPage = nullptr;
    OrvaneEditorFileManagerScenePage* m_ScenePage = nullptr;
    bool m_Shown = false;
    // Changes held back while the left button was down; checked on the timer.
    bool m_LibraryPending = false;
    bool m_ScenePending = false;
    QTimer m_PendingTimer;
};

}  // namespace ORVANE

#endif
