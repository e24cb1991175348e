/*
 * Builds the library and scene manager's window: actions, two tabs with a computer pane and a
 * mixer pane each, and the toolbar. setupUi makes the actions first, then has makeSplitter and
 * buildPanes produce each tab from a table of names and copies the resulting pointers into the
 * design's members. It ends with retranslateUi, which sets the texts and shortcuts and so needs
 * the actions and both tabs to exist. Qt's parent and child tree owns the widgets, so the members
 * are plain pointers that must not be used once the window is gone. No signals are connected here.
 */
#include "FileManager/OrvaneEditorLibrarySceneManagerDesign.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMainWindow>
#include <QPalette>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "FileManager/OrvaneEditorSplitter.h"

namespace Ui {

namespace {

const char kImages[] = ":/Editor/LibSceneManager/";

// Registers the same picture for the On and Off states, so a checked action or button looks no
// different; only the disabled mode has its own picture. The names are appended to kImages, so
// "btn_copy" becomes ":/Editor/LibSceneManager/btn_copy".
QIcon managerIcon(const char* normal, const char* disabled) {
    QIcon icon;
    const QString on = QString::fromLatin1(kImages) + QLatin1String(normal);
    const QString off = QString::fromLatin1(kImages) + QLatin1String(disabled);
    icon.addFile(on, QSize(), QIcon::Normal, QIcon::Off);
    icon.addFile(on, QSize(), QIcon::Normal, QIcon::On);
    icon.addFile(off, QSize(), QIcon::Disabled, QIcon::Off);
    icon.addFile(off, QSize(), QIcon::Disabled, QIcon::On);
    return icon;
}

// The window becomes the action's parent and deletes it. A null normal means no icon, and disabled
// is then not looked at, so both may be null as they are for actionFind.
QAction* makeAction(QMainWindow* window, const char* name, const char* normal, const char* disabled) {
    auto* action = new QAction(window);
    action->setObjectName(QLatin1String(name));
    if (normal) action->setIcon(managerIcon(normal, disabled));
    return action;
}

// Minimum and maximum are both 32, which fixes the size whatever the layout offers. NoFocus keeps
// a click from taking the keyboard focus away from the path field. lineBreak only adds a newline
// to the end of the style sheet and doesn't change the look.
QPushButton* pathButton(QWidget* parent, const char* name, const char* normal, const char* disabled, bool lineBreak) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(32, 32);
    button->setMaximumSize(32, 32);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(24, 24));
    button->setIcon(managerIcon(normal, disabled));
    button->setStyleSheet(QString::fromLatin1("QPushButton:!hover    { border-style: none  }") +
                          (lineBreak ? QStringLiteral("\n") : QString()));
    return button;
}

QPushButton* bankButton(QWidget* parent, const char* name, const QString& image, int x) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // Placed by hand because the parent has no layout. Two buttons 122 wide at x 0 and 122 fill
    // the bank's 244 exactly; a change of width has to be made in all of these places.
    button->setGeometry(x, 0, 122, 45);
    button->setCheckable(true);
    // Exclusive among the buttons of the same parent, so A and B of one bank release each other
    // while the other tab's bank, a different parent, is unaffected.
    button->setAutoExclusive(true);
    // While the button is held down it repeats its pressed, released and clicked signals, with no
    // initial delay, so a slot connected to them can run many times for one press.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(0);
    button->setFocusPolicy(Qt::NoFocus);
    // Each %1 is replaced by the image's base path, so a base ending in "bankA" needs four
    // pictures: "bankA_off", "bankA_on", "bankA_off_handled" and "bankA_on_handled". The rule for
    // pressed and checked together is the more specific one and wins over the two single states.
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background-image:url(%1_off);}"
                                         "QPushButton:checked{border:none;background-image:url(%1_on);}"
                                         "QPushButton:pressed{border:none;background-image:url(%1_off_handled);}"
                                         "QPushButton:pressed:checked{border:none;background-image:url(%1_on_handled);}")
                              .arg(image));
    return button;
}

// Sets 15 roles in each of the three colour groups: ten black, four for text and the tooltip's
// base. Text is white, except that in the disabled group only BrightText stays white and the other
// three turn black. Tooltip text is black on the pale tooltip base.
QPalette darkPanelPalette() {
    QPalette palette;
    const QColor white(255, 255, 255), black(0, 0, 0), tipBase(255, 255, 220);
    const QPalette::ColorRole darkRoles[] = {QPalette::Button, QPalette::Light, QPalette::Midlight, QPalette::Dark,
                                             QPalette::Mid, QPalette::Base, QPalette::Window, QPalette::Shadow,
                                             QPalette::AlternateBase, QPalette::ToolTipText};
    const QPalette::ColorRole lightRoles[] = {QPalette::WindowText, QPalette::Text, QPalette::BrightText,
                                              QPalette::ButtonText};
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : darkRoles) palette.setColor(group, role, black);
        for (QPalette::ColorRole role : lightRoles)
            palette.setColor(group, role, group == QPalette::Disabled && role != QPalette::BrightText ? black : white);
        palette.setColor(group, QPalette::ToolTipBase, tipBase);
    }
    return palette;
}

// One tab's two panes; the names differ between the tabs only.
struct PaneNames {
    // setupUi fills this struct by position. All fields have the same type, so swapping two of
    // them, or adding one in the middle, still compiles and gives widgets the wrong names; change
    // both tables in setupUi along with it.
    const char* base;
    const char* baseLayout;
    const char* grid;
    const char* back;
    const char* forward;
    const char* up;
    const char* path;
    const char* mixer;
    const char* mixerLayout;
    const char* panel;
    const char* panelLayout;
    const char* mixerGrid;
    const char* bank;
    const char* bankA;
    const char* bankB;
    const char* image;
};

// Hands the pointers made by buildPanes back to setupUi. It owns nothing: the splitter's child
// tree does, and dropping a Pane deletes no widget.
struct Pane {
    QWidget* base;
    QGridLayout* baseLayout;
    QGridLayout* grid;
    QPushButton* back;
    QPushButton* forward;
    QPushButton* up;
    QLineEdit* path;
    QWidget* mixer;
    QVBoxLayout* mixerLayout;
    QWidget* panel;
    QGridLayout* panelLayout;
    QGridLayout* mixerGrid;
    QWidget* bank;
    QPushButton* bankA;
    QPushButton* bankB;
};

// Creates the left pane, then the right one, both as children of the splitter. That order decides
// which side each takes, since no explicit insertion follows.
Pane buildPanes(OrvaneEditorSplitter* splitter, const PaneNames& n) {
    Pane p{};
    p.base = new QWidget(splitter);
    p.base->setObjectName(QLatin1String(n.base));
    p.baseLayout = new QGridLayout(p.base);
    p.baseLayout->setObjectName(QLatin1String(n.baseLayout));
    p.baseLayout->setSpacing(0);
    // The 5 on the right here and the 5 on the left of the mixer's layout leave equal gaps on both
    // sides of the splitter's handle.
    p.baseLayout->setContentsMargins(0, 0, 5, 0);
    p.grid = new QGridLayout();
    p.grid->setObjectName(QLatin1String(n.grid));
    p.grid->setSpacing(0);
    const QMargins m = p.grid->contentsMargins();
    // Only the right margin is replaced; the other three are read first and passed back unchanged
    // because the call sets all four.
    p.grid->setContentsMargins(m.left(), m.top(), 0, m.bottom());
    // Row 0 is a 24 high gap over the first five columns. Row 1 holds back, forward, a gap, up,
    // another gap and the path field in column 5.
    p.grid->addItem(new QSpacerItem(108, 24, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0, 1, 5);
    p.back = pathButton(p.base, n.back, "btn_back", "btn_back_disable", false);
    p.forward = pathButton(p.base, n.forward, "btn_forward", "btn_forward_disable", false);
    p.up = pathButton(p.base, n.up, "btn_parentfolder", "btn_parentfolder_disable", true);
    p.grid->addWidget(p.back, 1, 0);
    p.grid->addWidget(p.forward, 1, 1);
    p.grid->addItem(new QSpacerItem(8, 32, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 2);
    p.grid->addWidget(p.up, 1, 3);
    p.grid->addItem(new QSpacerItem(4, 24, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 4);
    p.path = new QLineEdit(p.base);
    p.path->setObjectName(QLatin1String(n.path));
    p.grid->addWidget(p.path, 1, 5);
    // Expands downwards in row 2 and so takes up spare height below the row of buttons.
    p.grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    // Goes into row 1 of the pane's layout, leaving row 0 empty.
    p.baseLayout->addLayout(p.grid, 1, 0);

    p.mixer = new QWidget(splitter);
    p.mixer->setObjectName(QLatin1String(n.mixer));
    p.mixerLayout = new QVBoxLayout(p.mixer);
    p.mixerLayout->setObjectName(QLatin1String(n.mixerLayout));
    p.mixerLayout->setSpacing(0);
    p.mixerLayout->setContentsMargins(5, 0, 0, 0);
    p.panel = new QWidget(p.mixer);
    p.panel->setObjectName(QLatin1String(n.panel));
    // A plain child widget doesn't paint its own background by default; without this the palette's
    // black Window colour would not fill the panel.
    p.panel->setAutoFillBackground(true);
    p.panel->setPalette(darkPanelPalette());
    p.panelLayout = new QGridLayout(p.panel);
    p.panelLayout->setObjectName(QLatin1String(n.panelLayout));
    p.panelLayout->setSpacing(0);
    p.panelLayout->setContentsMargins(0, 0, 0, 0);
    p.mixerGrid = new QGridLayout();
    p.mixerGrid->setObjectName(QLatin1String(n.mixerGrid));
    p.mixerGrid->setSpacing(0);
    const QMargins mm = p.mixerGrid->contentsMargins();
    p.mixerGrid->setContentsMargins(10, mm.top(), 10, 10);
    // This spacer and its twin in column 2 keep row 0 at least 56 high. The bank is 45 high and
    // aligned to the top, which leaves 11 or more below it.
    p.mixerGrid->addItem(new QSpacerItem(5, 56, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 0);
    p.bank = new QWidget(p.panel);
    p.bank->setObjectName(QLatin1String(n.bank));
    // With no layout, the bank can't derive a size from its hand-placed buttons; without this
    // minimum the grid could shrink it and cut them off.
    p.bank->setMinimumSize(244, 45);
    p.bank->setStyleSheet(QStringLiteral("background-color: rgba(36, 36, 36, 255);\n"));
    p.bankA = bankButton(p.bank, n.bankA, QString::fromLatin1(n.image) + "A", 0);
    p.bankB = bankButton(p.bank, n.bankB, QString::fromLatin1(n.image) + "B", 122);
    // Gives the exclusive pair a defined start: bank A is on until B is clicked.
    p.bankA->setChecked(true);
    p.mixerGrid->addWidget(p.bank, 0, 1, Qt::AlignTop | Qt::AlignHCenter);
    p.mixerGrid->addItem(new QSpacerItem(5, 56, QSizePolicy::Minimum, QSizePolicy::Fixed), 0, 2);
    p.panelLayout->addLayout(p.mixerGrid, 0, 0);
    p.mixerLayout->addWidget(p.panel);
    return p;
}

// The limits from 0 to 16777215, Qt's own largest widget size, leave the splitter free to follow
// its tab.
OrvaneEditorSplitter* makeSplitter(QWidget* parent, const char* name) {
    auto* splitter = new OrvaneEditorSplitter(parent);
    splitter->setObjectName(QLatin1String(name));
    splitter->setOrientation(Qt::Horizontal);
    splitter->setHandleWidth(10);
    splitter->setFrameShape(QFrame::NoFrame);
    splitter->setLineWidth(1);
    splitter->setMidLineWidth(0);
    splitter->setMinimumSize(0, 0);
    splitter->setMaximumSize(16777215, 16777215);
    return splitter;
}

}  // namespace

void OrvaneEditorLibrarySceneManagerDesign::setupUi(QMainWindow* window) {
    // A name the caller has already given the window is kept.
    if (window->objectName().isEmpty()) window->setObjectName(QStringLiteral("OrvaneEditorLibrarySceneManagerDesign"));
    window->resize(945, 693);
    // The window offers no context menu of its own, and the toolbar below uses PreventContextMenu.
    // Together with the toolbar being neither movable nor floatable, this keeps users from hiding
    // or moving it.
    window->setContextMenuPolicy(Qt::NoContextMenu);
    actionCopy = makeAction(window, "actionCopy", "btn_copy", "btn_copy_disable");
    actionCut = makeAction(window, "actionCut", "btn_cut", "btn_cut_disable");
    actionPaste = makeAction(window, "actionPaste", "btn_paste", "btn_pasete_disable");
    actionSelect_All = makeAction(window, "actionSelect_All", "btn_selectall", "btn_selectall_disable");
    actionNewFolder = makeAction(window, "actionNewFolder", "btn_makedir", "btn_makedir_disable");
    actionDelete = makeAction(window, "actionDelete", "btn_delete", "btn_delete_disable");
    actionFind = makeAction(window, "actionFind", nullptr, nullptr);
    actionDirUp = makeAction(window, "actionDirUp", "btn_parentfolder", "btn_parentfolder_disable");
    actionExtract_ProjectFile = makeAction(window, "actionExtract_ProjectFile", "btn_unzip", "btn_unzil_disable");
    actionDirDown = makeAction(window, "actionDirDown", nullptr, nullptr);

    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    gridLayout_13 = new QGridLayout(centralwidget);
    gridLayout_13->setObjectName(QStringLiteral("gridLayout_13"));
    tabLibraryScene = new QTabWidget(centralwidget);
    tabLibraryScene->setObjectName(QStringLiteral("tabLibraryScene"));
    // Works on a copy of the current font so that only the point size changes. Child widgets
    // without a font of their own inherit it.
    QFont font = tabLibraryScene->font();
    font.setPointSize(12);
    tabLibraryScene->setFont(font);
    tabLibraryScene->setFocusPolicy(Qt::NoFocus);
    tabLibraryScene->setAutoFillBackground(false);
    tabLibraryScene->setUsesScrollButtons(false);
    tabLibraryScene->setDocumentMode(false);
    QPalette tabPalette = tabLibraryScene->palette();
    tabPalette.setColor(QPalette::Active, QPalette::Base, Qt::black);
    tabPalette.setColor(QPalette::Inactive, QPalette::Base, Qt::black);
    tabPalette.setColor(QPalette::Disabled, QPalette::Base, QColor(237, 237, 237));
    tabLibraryScene->setPalette(tabPalette);

    // Made without a parent; addTab further down takes the page over. The title is empty there
    // because retranslateUi sets it.
    tabLibrary = new QWidget();
    tabLibrary->setObjectName(QStringLiteral("tabLibrary"));
    gridLayout = new QGridLayout(tabLibrary);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(10, 6, 10, 10);
    splitterLibrary = makeSplitter(tabLibrary, "splitterLibrary");
    // The strings follow the field order of PaneNames and, except for the image path at the end,
    // equal the names of the members assigned below, odd spellings included. The last one is a
    // base path to which buildPanes adds A or B.
    const Pane lib = buildPanes(splitterLibrary, {"baseLibraryPC", "gridLayout_6", "gridLayoutLibraryPC",
                                                  "buttonDirBackLibrary", "buttonDirForwardLibrary",
                                                  "buttonDirUpLibrary", "lineEditPathLibrary", "baseLIbraryMixer",
                                                  "verticalLayout_2", "widget_2", "gridLayout_7",
                                                  "gridLayoutLibraryMixer", "baseLibraryBank", "buttonLibraryA",
                                                  "buttonLibraryB", ":/Service/Library/lib_bt_bank"});
    baseLibraryPC = lib.base;
    gridLayout_6 = lib.baseLayout;
    gridLayoutLibraryPC = lib.grid;
    buttonDirBackLibrary = lib.back;
    buttonDirForwardLibrary = lib.forward;
    buttonDirUpLibrary = lib.up;
    lineEditPathLibrary = lib.path;
    baseLIbraryMixer = lib.mixer;
    verticalLayout_2 = lib.mixerLayout;
    widget_2 = lib.panel;
    gridLayout_7 = lib.panelLayout;
    gridLayoutLibraryMixer = lib.mixerGrid;
    baseLibraryBank = lib.bank;
    buttonLibraryA = lib.bankA;
    buttonLibraryB = lib.bankB;
    gridLayout->addWidget(splitterLibrary, 0, 0);
    tabLibraryScene->addTab(tabLibrary, QString());

    tabScene = new QWidget();
    tabScene->setObjectName(QStringLiteral("tabScene"));
    gridLayout_3 = new QGridLayout(tabScene);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_3->setContentsMargins(10, 6, 10, 10);
    splitterScene = makeSplitter(tabScene, "splitterScene");
    // Same table for the scene tab, with its own names and bank pictures, so a change inside
    // buildPanes alters both tabs.
    const Pane scn = buildPanes(splitterScene, {"baseScenePC", "gridLayout_5", "gridLayoutScenePC",
                                                "buttonDirBackScene", "buttonDirForwardScene", "buttonDirUpScene",
                                                "lineEditPathScene", "baseSceneMixer", "verticalLayout", "widget",
                                                "gridLayout_4", "gridLayoutSceneMixer", "baseSceneBank",
                                                "buttonSceneA", "buttonSceneB", ":/Service/Scene/scn_bt_bank"});
    baseScenePC = scn.base;
    gridLayout_5 = scn.baseLayout;
    gridLayoutScenePC = scn.grid;
    buttonDirBackScene = scn.back;
    buttonDirForwardScene = scn.forward;
    buttonDirUpScene = scn.up;
    lineEditPathScene = scn.path;
    baseSceneMixer = scn.mixer;
    verticalLayout = scn.mixerLayout;
    widget = scn.panel;
    gridLayout_4 = scn.panelLayout;
    gridLayoutSceneMixer = scn.mixerGrid;
    baseSceneBank = scn.bank;
    buttonSceneA = scn.bankA;
    buttonSceneB = scn.bankB;
    gridLayout_3->addWidget(splitterScene, 1, 1);
    tabLibraryScene->addTab(tabScene, QString());

    gridLayout_13->addWidget(tabLibraryScene, 0, 0);
    window->setCentralWidget(centralwidget);

    toolBar = new QToolBar(window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setBaseSize(1024, 700);
    toolBar->setWindowTitle(QString());
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    // Buttons appear in the order of these calls. Find, DirUp and DirDown get no button and are
    // added to the window instead.
    toolBar->addAction(actionNewFolder);
    toolBar->addSeparator();
    toolBar->addAction(actionExtract_ProjectFile);
    toolBar->addSeparator();
    toolBar->addAction(actionCopy);
    toolBar->addAction(actionCut);
    toolBar->addAction(actionPaste);
    toolBar->addSeparator();
    toolBar->addAction(actionDelete);
    toolBar->addSeparator();
    toolBar->addAction(actionSelect_All);
    // Placed in the window so that their shortcuts work while it is active.
    window->addAction(actionFind);
    window->addAction(actionDirUp);
    window->addAction(actionDirDown);

    retranslateUi(window);
    // Opens the window on the second tab, Scene. The index follows the order of the addTab calls,
    // as do the indexes in retranslateUi.
    tabLibraryScene->setCurrentIndex(1);
}

// Only sets texts, shortcuts and tooltips, so it can be run again after a change of language
// without building anything twice.
void OrvaneEditorLibrarySceneManagerDesign::retranslateUi(QMainWindow* window) {
    // Translations are looked up under this context together with the English text; changing
    // either one loses the match, and the English text is shown instead.
    const char* const context = "OrvaneEditorLibrarySceneManagerDesign";
    auto tr = [context](const char* text) { return QApplication::translate(context, text); };
    window->setWindowTitle(tr("Manage Library/Scene"));
    struct Row {
        QAction* action;
        const char* text;
        const char* shortcut;
        const char* tip;
    };
    // The table reads the action members, so it can only be built after setupUi has made them. A
    // null tip leaves the tooltip alone, and Qt then derives it from the action's text.
    const Row rows[] = {{actionCopy, "Copy", "Ctrl+C", nullptr},
                        {actionCut, "Cut", "Ctrl+X", nullptr},
                        {actionPaste, "Paste", "Ctrl+V", nullptr},
                        {actionSelect_All, "SelectAll", "Ctrl+A", nullptr},
                        {actionNewFolder, "New Folder", "Ctrl+N", "New Folder"},
                        {actionDelete, "Delete", "Ctrl+Backspace", nullptr},
                        {actionFind, "Find", "Ctrl+F", nullptr},
                        {actionDirUp, "DirUp", "Ctrl+Up", nullptr},
                        {actionExtract_ProjectFile, "Extract ProjectFile", "Ctrl+O", nullptr},
                        {actionDirDown, "DirDown", "Ctrl+Down", "DirDown"}};
    for (const Row& row : rows) {
        row.action->setText(tr(row.text));
        // The shortcut goes through the translation as well, so a language can supply different
        // keys.
        row.action->setShortcut(QKeySequence(tr(row.shortcut)));
        if (row.tip) row.action->setToolTip(tr(row.tip));
    }
    tabLibraryScene->setTabText(0, tr("Library"));
    tabLibraryScene->setTabText(1, tr("Scene"));
}

}  // namespace Ui
