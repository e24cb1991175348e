#include "ZiraZuzIzev/ZiraZuzIzevDesign.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace UI {

namespace {

const char kDesignContext[] = "ZiraZuzIzevDesign";

QString designText(const char* source) { return QCoreApplication::translate(kDesignContext, source); }

// Only what is given is set: the rest comes from the parent's font.
QFont designFont(int points, bool bold, bool kerningOff, bool plain = false) {
    QFont f;
    f.setPointSize(points);
    if (bold) {
        f.setBold(true);
        f.setWeight(75);
    } else if (plain) {
        f.setBold(false);
    }
    if (kerningOff) f.setKerning(false);
    return f;
}

// A styled panel with a plain shadow, 2 pixels wide.
QFrame* panelFrame(QWidget* parent, const char* name, const QRect& geometry) {
    QFrame* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(geometry);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Plain);
    frame->setLineWidth(2);
    frame->setMidLineWidth(2);
    return frame;
}

QLabel* designLabel(QWidget* parent, const char* name, const QRect& geometry) {
    QLabel* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    return l;
}

// A transport button's look is its style sheet alone, one rule a line:
// transparent ground, its image, the pressed border, the image or ground
// while on (where it has one), and its image while disabled.
QString transportSheet(const char* image, const char* disabledImage, const QString& onRule) {
    QStringList rules;
    rules << QStringLiteral("QPushButton{background-color:rgba(255, 255, 255, 0)}")
          << QStringLiteral("QPushButton{border-image: url(%1) 0 0 0 0 stretch stretch;}").arg(QLatin1String(image))
          << QStringLiteral("QPushButton:pressed{border-width: 2px;}");
    if (!onRule.isEmpty()) rules << onRule;
    rules << QStringLiteral("QPushButton:disabled{border-image: url(%1) 0 0 0 0 stretch stretch;}")
                 .arg(QLatin1String(disabledImage));
    return rules.join(QLatin1Char('\n'));
}

QString onImageRule(const char* image) {
    return QStringLiteral("QPushButton:on{border-image: url(%1) 0 0 0 0 stretch stretch;}").arg(QLatin1String(image));
}

QString onGroundRule() { return QStringLiteral("QPushButton:on{background-color:rgba(255, 255, 255, 128)}"); }

QPushButton* transportButton(QWidget* parent, const char* name, int x, bool enabled, bool checkable,
                             const QString& sheet) {
    QPushButton* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setEnabled(enabled);
    b->setGeometry(QRect(x, 6, 40, 40));
    b->setMinimumSize(QSize(40, 40));
    b->setMaximumSize(QSize(40, 40));
    b->setAutoFillBackground(false);
    b->setStyleSheet(sheet);
    b->setIconSize(QSize(40, 40));
    b->setCheckable(checkable);
    return b;
}

QPushButton* markButton(QWidget* parent, const char* name, int x, const char* image) {
    QPushButton* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(QRect(x, 47, 40, 40));
    b->setMinimumSize(QSize(40, 40));
    b->setMaximumSize(QSize(40, 40));
    b->setFont(designFont(22, false, true));
    b->setIcon(QIcon(QLatin1String(image)));
    b->setIconSize(QSize(20, 20));
    return b;
}

QRadioButton* playModeButton(QWidget* parent, QVBoxLayout* layout, const char* name, const char* caption) {
    QRadioButton* r = new QRadioButton(parent);
    r->setObjectName(QLatin1String(name));
    r->setFont(designFont(9, false, true, true));
    r->setIconSize(QSize(20, 20));
    r->setText(designText(caption));
    layout->addWidget(r);
    return r;
}

QAction* designAction(QMainWindow* window, const char* name, const char* caption) {
    QAction* a = new QAction(window);
    a->setObjectName(QLatin1String(name));
    a->setText(designText(caption));
    return a;
}

QAction* timeFormatAction(QMainWindow* window, const char* name, const char* caption, const char* shortcut) {
    QAction* a = designAction(window, name, caption);
    a->setCheckable(true);
    a->setToolTip(designText(caption));
    a->setShortcut(QKeySequence(QLatin1String(shortcut)));
    return a;
}

// One pane of the splitter: a caption over its list.
QTableView* listPane(QWidget* pane, const char* outerName, const char* innerName, QLabel*& caption,
                     const char* captionName, const char* captionText, const char* viewName, QVBoxLayout*& outer,
                     QVBoxLayout*& inner) {
    outer = new QVBoxLayout(pane);
    outer->setSpacing(0);
    outer->setObjectName(QLatin1String(outerName));
    outer->setContentsMargins(0, 0, 0, 0);
    inner = new QVBoxLayout();
    inner->setSpacing(5);
    inner->setObjectName(QLatin1String(innerName));
    inner->setContentsMargins(-1, 5, -1, -1);
    caption = new QLabel(pane);
    caption->setObjectName(QLatin1String(captionName));
    caption->setFont(designFont(10, true, false));
    caption->setStyleSheet(QString());
    caption->setText(designText(captionText));
    inner->addWidget(caption);
    QTableView* view = new QTableView(pane);
    view->setObjectName(QLatin1String(viewName));
    view->setStyleSheet(QString());
    inner->addWidget(view);
    outer->addLayout(inner);
    return view;
}

}  // namespace

void ZiraZuzIzevDesign::setupUi(QMainWindow* window) {
    window->setObjectName(QStringLiteral("ZiraZuzIzevDesign"));
    window->resize(800, 600);
    window->setMinimumSize(QSize(800, 600));

    actionQuit = designAction(window, "actionQuit", "&Quit");
    actionQuit->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    actionSetting = designAction(window, "actionSetting", "Setting");
    actionAbout = designAction(window, "actionAbout", "&About");
    actionAddContents = designAction(window, "actionAddContents", "AddContents");
    actionAddContents->setIcon(QIcon(QStringLiteral(":/ZiraZuzIzev/Add_Contents")));
    actionAddContents->setEnabled(false);
    actionRemoveContents = designAction(window, "actionRemoveContents", "RemoveContents");
    actionRemoveContents->setIcon(QIcon(QStringLiteral(":/ZiraZuzIzev/Remove_Contents")));
    actionRemoveContents->setEnabled(false);
    actionClearContentsList = designAction(window, "actionClearContentsList", "ClearContentsList");
    actionClearContentsList->setIcon(QIcon(QStringLiteral(":/ZiraZuzIzev/Clear_List")));
    actionClearContentsList->setEnabled(false);
    actionTimeFormatDateTime =
        timeFormatAction(window, "actionTimeFormatDateTime", "Date and Time of Day ", "Ctrl+Alt+1");
    actionTimeFormatBeginning =
        timeFormatAction(window, "actionTimeFormatBeginning", "Time Since Beginning of Record", "Ctrl+Alt+2");
    actionTimeFormatPreEvent =
        timeFormatAction(window, "actionTimeFormatPreEvent", "Time Since Previoud  Event", "Ctrl+Alt+3");

    centralwidget = new QWidget(window);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    verticalLayout = new QVBoxLayout(centralwidget);
    verticalLayout->setSpacing(0);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(-1, 10, -1, 0);

    ControllerWidget = new QWidget(centralwidget);
    ControllerWidget->setObjectName(QStringLiteral("ControllerWidget"));
    ControllerWidget->setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed));
    ControllerWidget->setMinimumSize(QSize(0, 130));
    ControllerWidget->setMaximumHeight(130);
    ControllerWidget->setFont(designFont(10, false, true));
    ControllerWidget->setStyleSheet(QString());

    horizontalWidget = new QWidget(ControllerWidget);
    horizontalWidget->setObjectName(QStringLiteral("horizontalWidget"));
    horizontalWidget->setGeometry(QRect(6, 30, 270, 50));
    horizontalWidget->setMinimumSize(QSize(0, 50));
    buttonPrevious = transportButton(horizontalWidget, "buttonPrevious", 0, false, false,
                                     transportSheet(":/ZiraZuzIzev/Previous", ":/ZiraZuzIzev/Previous_Disabled", {}));
    buttonStop = transportButton(horizontalWidget, "buttonStop", 40, true, false,
                                 transportSheet(":/ZiraZuzIzev/Stop", ":/ZiraZuzIzev/Stop_Disabled", {}));
    buttonPlay = transportButton(horizontalWidget, "buttonPlay", 80, false, true,
                                 transportSheet(":/ZiraZuzIzev/Play", ":/ZiraZuzIzev/Play_Disabled",
                                                onImageRule(":/ZiraZuzIzev/Pause")));
    buttonPlay->setFlat(true);
    buttonNext = transportButton(horizontalWidget, "buttonNext", 120, false, false,
                                 transportSheet(":/ZiraZuzIzev/Next", ":/ZiraZuzIzev/Next_Disabled", {}));
    buttonRecord = transportButton(horizontalWidget, "buttonRecord", 170, false, true,
                                   transportSheet(":/ZiraZuzIzev/Record", ":/ZiraZuzIzev/Record_Disabled",
                                                  onGroundRule()));
    buttonRepeat = transportButton(horizontalWidget, "buttonRepeat", 230, false, true,
                                   transportSheet(":/ZiraZuzIzev/Repeat", ":/ZiraZuzIzev/Repeat_Disabled",
                                                  onGroundRule()));
    buttonRepeat->setChecked(false);

    widgetRecordingStatus = new QWidget(ControllerWidget);
    widgetRecordingStatus->setObjectName(QStringLiteral("widgetRecordingStatus"));
    widgetRecordingStatus->setGeometry(QRect(322, 0, 122, 121));
    widgetRecordingStatus->setFont(designFont(10, true, true));
    labelRecordStatus = designLabel(widgetRecordingStatus, "labelRecordStatus", QRect(0, 0, 101, 20));
    frameRecordingStatus = panelFrame(widgetRecordingStatus, "frameRecordingStatus", QRect(0, 20, 122, 101));
    labelRecordingTime = designLabel(frameRecordingStatus, "labelRecordingTime", QRect(0, 20, 120, 21));
    labelRecordingTime->setFont(designFont(9, true, true));
    labelRecordingTime->setAlignment(Qt::AlignCenter);
    labelRecordingSize = designLabel(frameRecordingStatus, "labelRecordingSize", QRect(10, 50, 61, 21));
    labelRecordingSize->setFont(designFont(9, true, true));
    labelRecordingSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_unit = designLabel(frameRecordingStatus, "label_unit", QRect(76, 50, 40, 21));
    label_unit->setFont(designFont(9, true, true));

    widgetPlayMode = new QWidget(ControllerWidget);
    widgetPlayMode->setObjectName(QStringLiteral("widgetPlayMode"));
    widgetPlayMode->setGeometry(QRect(462, 0, 121, 121));
    widgetPlayMode->setMinimumSize(QSize(100, 110));
    widgetPlayMode->setFont(designFont(10, true, false));
    labelPlayMode = designLabel(widgetPlayMode, "labelPlayMode", QRect(0, 0, 111, 21));
    labelPlayMode->setFrameShape(QFrame::NoFrame);
    framePlayMode = panelFrame(widgetPlayMode, "framePlayMode", QRect(0, 20, 117, 101));
    verticalLayout_2 = new QVBoxLayout(framePlayMode);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    radioButtonStep = playModeButton(framePlayMode, verticalLayout_2, "radioButtonStep", "Step");
    radioButtonSequence = playModeButton(framePlayMode, verticalLayout_2, "radioButtonSequence", "Sequence");
    radioButtonTime = playModeButton(framePlayMode, verticalLayout_2, "radioButtonTime", "Time");

    widgetErrorMarking = new QWidget(ControllerWidget);
    widgetErrorMarking->setObjectName(QStringLiteral("widgetErrorMarking"));
    widgetErrorMarking->setGeometry(QRect(600, 0, 150, 121));
    widgetErrorMarking->setMinimumSize(QSize(150, 110));
    widgetErrorMarking->setFont(designFont(10, true, false));
    labelErrorMarking = designLabel(widgetErrorMarking, "labelErrorMarking", QRect(0, 0, 131, 17));
    labelErrorMarking->setFrameShape(QFrame::NoFrame);
    frameErrorMarking = panelFrame(widgetErrorMarking, "frameErrorMarking", QRect(0, 20, 150, 101));
    checkBoxStopAtMark = new QCheckBox(frameErrorMarking);
    checkBoxStopAtMark->setObjectName(QStringLiteral("checkBoxStopAtMark"));
    checkBoxStopAtMark->setGeometry(QRect(10, 4, 131, 31));
    checkBoxStopAtMark->setFont(designFont(9, false, true, true));
    pushButtonMarkUp = markButton(frameErrorMarking, "pushButtonMarkUp", 50, ":/ZiraZuzIzev/Up_Arrow");
    pushButtonMarkDown = markButton(frameErrorMarking, "pushButtonMarkDown", 100, ":/ZiraZuzIzev/Down_Arrow");
    verticalLayout->addWidget(ControllerWidget);

    splitter = new QSplitter(centralwidget);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setStyleSheet(QString());
    splitter->setLineWidth(1);
    splitter->setOrientation(Qt::Horizontal);
    splitter->setHandleWidth(20);
    ContentsListBase = new QWidget(splitter);
    ContentsListBase->setObjectName(QStringLiteral("ContentsListBase"));
    ContentsListTableView = listPane(ContentsListBase, "verticalLayout_8", "verticalLayoutContentsList",
                                     LabelContentsList, "LabelContentsList", "Contents List", "ContentsListTableView",
                                     verticalLayout_8, verticalLayoutContentsList);
    splitter->addWidget(ContentsListBase);
    MMSEventListBase = new QWidget(splitter);
    MMSEventListBase->setObjectName(QStringLiteral("MMSEventListBase"));
    MMSEventListTableView = listPane(MMSEventListBase, "verticalLayout_6", "verticalLayoutMMSEvent", LabelRawData,
                                     "LabelRawData", "Raw Data", "MMSEventListTableView", verticalLayout_6,
                                     verticalLayoutMMSEvent);
    splitter->addWidget(MMSEventListBase);
    verticalLayout->addWidget(splitter);
    window->setCentralWidget(centralwidget);

    menubar = new QMenuBar(window);
    menubar->setObjectName(QStringLiteral("menubar"));
    menubar->setGeometry(QRect(0, 0, 800, 20));
    menuFile = new QMenu(menubar);
    menuFile->setObjectName(QStringLiteral("menuFile"));
    menuView = new QMenu(menubar);
    menuView->setObjectName(QStringLiteral("menuView"));
    menuTimeDisplayFormat = new QMenu(menuView);
    menuTimeDisplayFormat->setObjectName(QStringLiteral("menuTimeDisplayFormat"));
    menuOption = new QMenu(menubar);
    menuOption->setObjectName(QStringLiteral("menuOption"));
    menuHelp = new QMenu(menubar);
    menuHelp->setObjectName(QStringLiteral("menuHelp"));
    window->setMenuBar(menubar);
    statusbar = new QStatusBar(window);
    statusbar->setObjectName(QStringLiteral("statusbar"));
    window->setStatusBar(statusbar);
    toolBar = new QToolBar(window);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    window->addToolBar(Qt::TopToolBarArea, toolBar);

    menubar->addAction(menuFile->menuAction());
    menubar->addAction(menuView->menuAction());
    menubar->addAction(menuOption->menuAction());
    menubar->addAction(menuHelp->menuAction());
    menuFile->addAction(actionQuit);
    menuView->addAction(menuTimeDisplayFormat->menuAction());
    menuTimeDisplayFormat->addAction(actionTimeFormatDateTime);
    menuTimeDisplayFormat->addAction(actionTimeFormatBeginning);
    menuTimeDisplayFormat->addAction(actionTimeFormatPreEvent);
    menuOption->addAction(actionSetting);
    menuHelp->addAction(actionAbout);
    toolBar->addAction(actionAddContents);
    toolBar->addAction(actionRemoveContents);
    toolBar->addAction(actionClearContentsList);

    QWidget::setTabOrder(buttonPrevious, buttonStop);
    QWidget::setTabOrder(buttonStop, buttonPlay);
    QWidget::setTabOrder(buttonPlay, buttonNext);
    QWidget::setTabOrder(buttonNext, buttonRecord);
    QWidget::setTabOrder(buttonRecord, buttonRepeat);
    QWidget::setTabOrder(buttonRepeat, checkBoxStopAtMark);
    QWidget::setTabOrder(checkBoxStopAtMark, pushButtonMarkUp);
    QWidget::setTabOrder(pushButtonMarkUp, pushButtonMarkDown);

    window->setWindowTitle(QString());
    labelRecordStatus->setText(designText("Recording"));
    labelRecordingTime->setText(designText("00:00:00:000"));
    labelRecordingSize->setText(designText("1000"));
    label_unit->setText(designText("Byte"));
    labelPlayMode->setText(designText("Play Mode"));
    labelErrorMarking->setText(designText("Error Marking"));
    checkBoxStopAtMark->setText(designText("Stop at mark"));
    menuFile->setTitle(designText("&File"));
    menuView->setTitle(designText("&View"));
    menuTimeDisplayFormat->setTitle(designText("Time Display Format"));
    menuOption->setTitle(designText("&Option"));
    menuHelp->setTitle(designText("&Help"));
    toolBar->setWindowTitle(designText("toolBar"));
}

}  // namespace UI
