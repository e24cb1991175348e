// The form of the parameter-store explorer window, built in code: the
// actions, menus, tool bar, status bar and a central widget (which the
// window replaces by its splitter). Every object carries its form name;
// "MMSExplorerDesign" is also the translation context of the texts.
#ifndef MMSEXPLORER_MMSEXPLORERDESIGN_H
#define MMSEXPLORER_MMSEXPLORERDESIGN_H

class QAction;
class QGridLayout;
class QMainWindow;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QWidget;

namespace UI {

struct MMSExplorerDesign {
    void setupUi(QMainWindow* window);

    QAction* action_monitoring_open = nullptr;
    QAction* action_monitoring_save = nullptr;
    QAction* action_monitoring_save_as = nullptr;
    QAction* action_prm_load = nullptr;
    QAction* action_prm_save = nullptr;
    QAction* action_Normal = nullptr;
    QAction* action_preview = nullptr;
    QAction* actionDD = nullptr;
    QAction* action_snapshot_store = nullptr;
    QAction* action_snapshot_recall = nullptr;
    QAction* action_snapshot = nullptr;
    QAction* action_refresh = nullptr;
    QAction* action_toHex = nullptr;
    QAction* action_resetColor = nullptr;
    QAction* action_sortAscend = nullptr;
    QAction* action_sortDescend = nullptr;
    QAction* action_search_open = nullptr;

    QWidget* centralwidget = nullptr;
    QGridLayout* gridLayout = nullptr;
    QMenuBar* menubar = nullptr;
    QMenu* menuFile = nullptr;
    QMenu* menuEdit = nullptr;
    QMenu* menu_Model = nullptr;
    QMenu* menu_mode = nullptr;
    QMenu* menu_Snapshot = nullptr;
    QStatusBar* statusbar = nullptr;
    QToolBar* toolBar = nullptr;
};

}  // namespace UI

#endif
