// The form of the recorder/player window, built in code: the controller
// strip (transport, recording status, play mode, error marking) above the
// splitter with the contents list and the event list, the menus and the
// tool bar. Every object carries its form name; "ZiraZuzIzevDesign" is also
// the translation context of the texts.
#ifndef ZIRAZUZIZEV_ZIRAZUZIZEVDESIGN_H
#define ZIRAZUZIZEV_ZIRAZUZIZEVDESIGN_H

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStatusBar;
class QTableView;
class QToolBar;
class QVBoxLayout;
class QWidget;

namespace UI {

struct ZiraZuzIzevDesign {
    // Builds the form into the window (its title stays empty).
    void setupUi(QMainWindow* window);

    QAction* actionQuit = nullptr;
    QAction* actionSetting = nullptr;
    QAction* actionAbout = nullptr;
    QAction* actionAddContents = nullptr;
    QAction* actionRemoveContents = nullptr;
    QAction* actionClearContentsList = nullptr;
    QAction* actionTimeFormatDateTime = nullptr;
    QAction* actionTimeFormatBeginning = nullptr;
    QAction* actionTimeFormatPreEvent = nullptr;

    QWidget* centralwidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* ControllerWidget = nullptr;
    QWidget* horizontalWidget = nullptr;
    QPushButton* buttonPrevious = nullptr;
    QPushButton* buttonStop = nullptr;
    QPushButton* buttonPlay = nullptr;
    QPushButton* buttonNext = nullptr;
    QPushButton* buttonRecord = nullptr;
    QPushButton* buttonRepeat = nullptr;
    QWidget* widgetRecordingStatus = nullptr;
    QLabel* labelRecordStatus = nullptr;
    QFrame* frameRecordingStatus = nullptr;
    QLabel* labelRecordingTime = nullptr;
    QLabel* labelRecordingSize = nullptr;
    QLabel* label_unit = nullptr;
    QWidget* widgetPlayMode = nullptr;
    QLabel* labelPlayMode = nullptr;
    QFrame* framePlayMode = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QRadioButton* radioButtonStep = nullptr;
    QRadioButton* radioButtonSequence = nullptr;
    QRadioButton* radioButtonTime = nullptr;
    QWidget* widgetErrorMarking = nullptr;
    QLabel* labelErrorMarking = nullptr;
    QFrame* frameErrorMarking = nullptr;
    QCheckBox* checkBoxStopAtMark = nullptr;
    QPushButton* pushButtonMarkUp = nullptr;
    QPushButton* pushButtonMarkDown = nullptr;

    QSplitter* splitter = nullptr;
    QWidget* ContentsListBase = nullptr;
    QVBoxLayout* verticalLayout_8 = nullptr;
    QVBoxLayout* verticalLayoutContentsList = nullptr;
    QLabel* LabelContentsList = nullptr;
    QTableView* ContentsListTableView = nullptr;
    QWidget* MMSEventListBase = nullptr;
    QVBoxLayout* verticalLayout_6 = nullptr;
    QVBoxLayout* verticalLayoutMMSEvent = nullptr;
    QLabel* LabelRawData = nullptr;
    QTableView* MMSEventListTableView = nullptr;

    QMenuBar* menubar = nullptr;
    QMenu* menuFile = nullptr;
    QMenu* menuView = nullptr;
    QMenu* menuTimeDisplayFormat = nullptr;
    QMenu* menuOption = nullptr;
    QMenu* menuHelp = nullptr;
    QStatusBar* statusbar = nullptr;
    QToolBar* toolBar = nullptr;
};

}  // namespace UI

#endif
