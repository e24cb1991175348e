#include "MMSExplorer/MMSExplorerDesign.h"

#include <QAction>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "MMSExplorer/ExplorerForms_p.h"

namespace UI {

namespace {

const char kExplorerContext[] = "MMSExplorerDesign";


QAction* designAction(QMainWindow* window, const char* name, const char* icon = nullptr) {
    QAction* a = new QAction(window);
    a->setObjectName(QLatin1String(name));
    if (icon != nullptr) {
        QIcon i;
        i.addFile(QLatin1String(icon), QSize(), QIcon::Normal, QIcon::Off);
        a->setIcon(i);
    }
    return a;
}

}  // namespace

void MMSExplorerDesign::setupUi(QMainWindow* window) {
    if (window->objectName().isEmpty()) window->setObjectName(QStringLiteral("MMSExplorerDesign"));
    window->resize(838, 653);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(window->sizePolicy().hasHeightForWidth());
    window->setSizePolicy(policy);

    action_monitoring_open = designAction(window, "action_monitoring_open", ":/MMSExplorer/Open_List");
    action_monitoring_save = designAction(window, "action_monitoring_save", ":/MMSExplorer/Save_List");
    action_monitoring_save_as = designAction(window, "action_monitoring_save_as", ":/MMSExplorer/Save_List");
    action_prm_load = designAction(window, "action_prm_load", ":/MMSExplorer/Load_Data");
    action_prm_save = designAction(window, "action_prm_save", ":/MMSExplorer/Save_Data");
    action_Normal = designAction(window, "action_Normal");
    action_preview = designAction(window, "action_preview");
    action_preview->setCheckable(true);
    actionDD = designAction(window, "actionDD");
    action_snapshot_store = designAction(window, "action_snapshot_store", ":/MMSExplorer/Snapshot_Store");
    action_snapshot_store->setEnabled(false);
    action_snapshot_recall = designAction(window, "action_snapshot_recall", ":/MMSExplorer/Snapshot_Recall");
    action_snapshot_recall->setEnabled(false);
    action_snapshot = designAction(window, "action_snapshot", ":/MMSExplorer/SnapshotIcon");
    action_snapshot->setEnabled(false);
    action_refresh = designAction(window, "action_refresh", ":/MMSExplorer/Refresh");
    action_toHex = designAction(window, "action_toHex", ":/MMSExplorer/To_Hex");
    action_toHex->setCheckable(true);
    action_resetColor = designAction(window, "action_resetColor", ":/MMSExplorer/Set_Black");
    action_sortAscend = designAction(window, "action_sortAscend", ":/MMSExplorer/Sort_Ascend");
    action_sortDescend = designAction(window, "action_sortDescend", ":/MMSExplorer/Sort_Descend");
    action_search_open = designAction(window, "action_search_open");

    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    gridLayout = new QGridLayout(centralwidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    window->setCentralWidget(centralwidget);

    menubar = new QMenuBar(window);
    menubar->setObjectName(QStringLiteral("menubar"));
    menuFile = new QMenu(menubar);
    menuFile->setObjectName(QStringLiteral("menuFile"));
    menuEdit = new QMenu(menubar);
    menuEdit->setObjectName(QStringLiteral("menuEdit"));
    menu_Model = new QMenu(menubar);
    menu_Model->setObjectName(QStringLiteral("menu_Model"));
    menu_mode = new QMenu(menu_Model);
    menu_mode->setObjectName(QStringLiteral("menu_mode"));
    menu_mode->setEnabled(false);
    menu_mode->setTearOffEnabled(false);
    menu_Snapshot = new QMenu(menubar);
    menu_Snapshot->setObjectName(QStringLiteral("menu_Snapshot"));
    window->setMenuBar(menubar);
    statusbar = new QStatusBar(window);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    window->setStatusBar(statusbar);
    toolBar = new QToolBar(window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    window->addToolBar(Qt::TopToolBarArea, toolBar);

    menubar->addAction(menuFile->menuAction());
    menubar->addAction(menuEdit->menuAction());
    menubar->addAction(menu_Model->menuAction());
    menubar->addAction(menu_Snapshot->menuAction());
    menuFile->addAction(action_monitoring_open);
    menuFile->addAction(action_monitoring_save);
    menuFile->addAction(action_monitoring_save_as);
    menuEdit->addAction(action_search_open);
    menu_Model->addAction(action_prm_load);
    menu_Model->addAction(action_prm_save);
    menu_Model->addAction(menu_mode->menuAction());
    menu_mode->addAction(action_preview);
    menu_Snapshot->addAction(action_snapshot_store);
    menu_Snapshot->addAction(action_snapshot_recall);
    menu_Snapshot->addAction(action_snapshot);
    toolBar->addAction(action_monitoring_open);
    toolBar->addAction(action_monitoring_save);
    toolBar->addSeparator();
    toolBar->addAction(action_prm_save);
    toolBar->addAction(action_prm_load);
    toolBar->addSeparator();
    toolBar->addAction(action_snapshot);
    toolBar->addAction(action_snapshot_store);
    toolBar->addAction(action_snapshot_recall);
    toolBar->addSeparator();
    toolBar->addAction(action_refresh);
    toolBar->addAction(action_toHex);
    toolBar->addAction(action_resetColor);
    toolBar->addSeparator();
    toolBar->addAction(action_sortAscend);
    toolBar->addAction(action_sortDescend);

    window->setWindowTitle(formText(kExplorerContext, "VUV Aridaruv"));
    action_monitoring_open->setText(formText(kExplorerContext, "&Open"));
    action_monitoring_open->setShortcut(QKeySequence(formText(kExplorerContext, "Ctrl+O")));
    action_monitoring_save->setText(formText(kExplorerContext, "&Save"));
    action_monitoring_save->setShortcut(QKeySequence(formText(kExplorerContext, "Ctrl+S")));
    action_monitoring_save_as->setText(formText(kExplorerContext, "Save &As"));
    action_monitoring_save_as->setShortcut(QKeySequence(formText(kExplorerContext, "Ctrl+Shift+S")));
    action_prm_load->setText(formText(kExplorerContext, "&Load"));
    action_prm_load->setToolTip(formText(kExplorerContext, "Load data"));
    action_prm_save->setText(formText(kExplorerContext, "&Store"));
    action_prm_save->setIconText(formText(kExplorerContext, "Store"));
    action_prm_save->setToolTip(formText(kExplorerContext, "Store data"));
    action_Normal->setText(formText(kExplorerContext, "&Normal"));
    action_preview->setText(formText(kExplorerContext, "&Preview"));
    actionDD->setText(formText(kExplorerContext, "DD"));
    action_snapshot_store->setText(formText(kExplorerContext, "Store"));
    action_snapshot_recall->setText(formText(kExplorerContext, "Recall"));
    action_snapshot->setText(formText(kExplorerContext, "Snapshot list"));
    action_snapshot->setToolTip(formText(kExplorerContext, "Snapshot"));
    action_refresh->setText(formText(kExplorerContext, "Refresh"));
    action_refresh->setToolTip(formText(kExplorerContext, "Refresh"));
    action_toHex->setText(formText(kExplorerContext, "Hex"));
    action_toHex->setToolTip(formText(kExplorerContext, "toHex"));
    action_resetColor->setText(formText(kExplorerContext, "ResetColor"));
    action_resetColor->setToolTip(formText(kExplorerContext, "ResetColor"));
    action_sortAscend->setText(formText(kExplorerContext, "Ascend"));
    action_sortAscend->setToolTip(formText(kExplorerContext, "Ascend"));
    action_sortDescend->setText(formText(kExplorerContext, "Descend"));
    action_sortDescend->setToolTip(formText(kExplorerContext, "Descend"));
    action_search_open->setText(formText(kExplorerContext, "&Search"));
    action_search_open->setShortcut(QKeySequence(formText(kExplorerContext, "Ctrl+F")));
    menuFile->setTitle(formText(kExplorerContext, "&File"));
    menuEdit->setTitle(formText(kExplorerContext, "&Edit"));
    menu_Model->setTitle(formText(kExplorerContext, "&Model"));
    menu_mode->setTitle(formText(kExplorerContext, "&Mode"));
    menu_Snapshot->setTitle(formText(kExplorerContext, "&Snapshot"));
    toolBar->setWindowTitle(formText(kExplorerContext, "toolBar"));

    QMetaObject::connectSlotsByName(window);
}

}  // namespace UI
