// The file manager window's form: its actions, toolbar and the widget tree of
// the library and scene tabs, built in code the way a generated form is. The
// pages take their widgets from it by name.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORLIBRARYSCENEMANAGERDESIGN_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORLIBRARYSCENEMANAGERDESIGN_H

// Gathers the pointers to the window's actions and widgets in one object, so that the window and
// both pages work on the same set. OrvaneEditorLibrarySceneManagerWnd holds it by value, calls
// setupUi in its constructor and then hands the object to the library page and the scene page. The
// pointers are null before that call, so nothing may use them earlier.
class QAction;
class QGridLayout;
class QLineEdit;
class QMainWindow;
class QPushButton;
class QTabWidget;
class QToolBar;
class QVBoxLayout;
class QWidget;
class OrvaneEditorSplitter;

namespace Ui {

class OrvaneEditorLibrarySceneManagerDesign {
public:
    // Has to run before the pages are made and before any action is connected, because both steps
    // read the pointers below.
    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);

    // The window connects these ten actions to slots that pass the command to the page of the
    // shown tab.
    QAction* actionCopy = nullptr;
    QAction* actionCut = nullptr;
    QAction* actionPaste = nullptr;
    QAction* actionSelect_All = nullptr;
    QAction* actionNewFolder = nullptr;
    QAction* actionDelete = nullptr;
    QAction* actionFind = nullptr;
    QAction* actionDirUp = nullptr;
    QAction* actionExtract_ProjectFile = nullptr;
    QAction* actionDirDown = nullptr;
    QWidget* centralwidget = nullptr;
    QGridLayout* gridLayout_13 = nullptr;
    // The current index picks the page that gets the commands: 0 is the library tab and 1 is the
    // scene tab.
    QTabWidget* tabLibraryScene = nullptr;

    QWidget* tabLibrary = nullptr;
    QGridLayout* gridLayout = nullptr;
    OrvaneEditorSplitter* splitterLibrary = nullptr;
    QWidget* baseLibraryPC = nullptr;
    QGridLayout* gridLayout_6 = nullptr;
    QGridLayout* gridLayoutLibraryPC = nullptr;
    QPushButton* buttonDirBackLibrary = nullptr;
    QPushButton* buttonDirForwardLibrary = nullptr;
    QPushButton* buttonDirUpLibrary = nullptr;
    QLineEdit* lineEditPathLibrary = nullptr;
    QWidget* baseLIbraryMixer = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* widget_2 = nullptr;
    QGridLayout* gridLayout_7 = nullptr;
    QGridLayout* gridLayoutLibraryMixer = nullptr;
    QWidget* baseLibraryBank = nullptr;
    QPushButton* buttonLibraryA = nullptr;
    QPushButton* buttonLibraryB = nullptr;

    QWidget* tabScene = nullptr;
    QGridLayout* gridLayout_3 = nullptr;
    OrvaneEditorSplitter* splitterScene = nullptr;
    QWidget* baseScenePC = nullptr;
    QGridLayout* gridLayout_5 = nullptr;
    QGridLayout* gridLayoutScenePC = nullptr;
    QPushButton* buttonDirBackScene = nullptr;
    QPushButton* buttonDirForwardScene = nullptr;
    QPushButton* buttonDirUpScene = nullptr;
    QLineEdit* lineEditPathScene = nullptr;
    QWidget* baseSceneMixer = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget = nullptr;
    QGridLayout* gridLayout_4 = nullptr;
    QGridLayout* gridLayoutSceneMixer = nullptr;
    QWidget* baseSceneBank = nullptr;
    QPushButton* buttonSceneA = nullptr;
    QPushButton* buttonSceneB = nullptr;

    QToolBar* toolBar = nullptr;
};

}  // namespace Ui

#endif
