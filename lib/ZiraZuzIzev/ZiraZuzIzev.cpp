#include "ZiraZuzIzev/ZiraZuzIzev.h"

#include <new>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QTimer>

#include "ZiraZuzIzev/AboutDialog.h"
#include "ZiraZuzIzev/ContentsTableModel.h"
#include "ZiraZuzIzev/MMSEventTableModel.h"
#include "ZiraZuzIzev/OffStyledItemDelegate.h"
#include "ZiraZuzIzev/RecorderDialogs.h"
#include "ZiraZuzIzev/SettingDialog.h"
#include "ZiraZuzIzev/ZiraZuzIzevDesign.h"
#include "ZiraZuzIzev/ZiraZuzIzevModel.h"
#include "ZiraZuzIzev/ZiraZuzIzevVersion.h"
#include "klib/klib_cfg.h"

namespace UI {

namespace {

constexpr int kDpiCheckDelayMs = 10;

}  // namespace

ZiraZuzIzev::ZiraZuzIzev(unsigned int*) {
    try {
        ZiraZuzIzevDesign form;
        form.setupUi(this);

        connect(form.actionQuit, &QAction::triggered, this, &ZiraZuzIzev::onMenuQuit);
        connect(form.actionSetting, &QAction::triggered, this, &ZiraZuzIzev::onMenuSetting);
        connect(form.actionAbout, &QAction::triggered, this, &ZiraZuzIzev::onMenuAbout);
        connect(this, &ZiraZuzIzev::changedCanModifySetting, form.actionSetting, &QAction::setEnabled);

        m_TimeFormatGroup = new QActionGroup(this);
        m_TimeFormatGroup->setExclusive(true);
        form.actionTimeFormatDateTime->setData(int(TIME_FORMAT_DATE_TIME));
        form.actionTimeFormatBeginning->setData(int(TIME_FORMAT_BEGINNING));
        form.actionTimeFormatPreEvent->setData(int(TIME_FORMAT_PRE_EVENT));
        m_TimeFormatGroup->addAction(form.actionTimeFormatDateTime);
        m_TimeFormatGroup->addAction(form.actionTimeFormatBeginning);
        m_TimeFormatGroup->addAction(form.actionTimeFormatPreEvent);
        connect(m_TimeFormatGroup, &QActionGroup::triggered, this, &ZiraZuzIzev::onMenuViewTimeFormat);
        connect(this, &ZiraZuzIzev::changedIsTimeFormatDateTime, form.actionTimeFormatDateTime, &QAction::setChecked);
        connect(this, &ZiraZuzIzev::changedIsTimeFormatBeginning, form.actionTimeFormatBeginning, &QAction::setChecked);
        connect(this, &ZiraZuzIzev::changedIsTimeFormatPreEvent, form.actionTimeFormatPreEvent, &QAction::setChecked);

        connect(form.actionAddContents, &QAction::triggered, this, &ZiraZuzIzev::onAddContents);
        connect(form.actionRemoveContents, &QAction::triggered, this, &ZiraZuzIzev::onRemoveContents);
        connect(form.actionClearContentsList, &QAction::triggered, this, &ZiraZuzIzev::onClearContentsList);
        connect(this, &ZiraZuzIzev::changedCanAddContents, form.actionAddContents, &QAction::setEnabled);
        connect(this, &ZiraZuzIzev::changedCanRemoveContents, form.actionRemoveContents, &QAction::setEnabled);
        connect(this, &ZiraZuzIzev::changedCanClearContentsList, form.actionClearContentsList, &QAction::setEnabled);

        connect(form.buttonRecord, &QPushButton::clicked, this, &ZiraZuzIzev::clickedButtonRecord);
        connect(form.buttonPlay, &QPushButton::toggled, this, &ZiraZuzIzev::toggledButtonPlay);
        connect(form.buttonStop, &QPushButton::clicked, this, &ZiraZuzIzev::clickedButtonStop);
        connect(form.buttonPrevious, &QPushButton::clicked, this, &ZiraZuzIzev::clickedButtonPrevious);
        connect(form.buttonNext, &QPushButton::clicked, this, &ZiraZuzIzev::clickedButtonNext);
        connect(form.buttonRepeat, &QPushButton::toggled, this, &ZiraZuzIzev::toggledButtonRepeat);
        connect(this, &ZiraZuzIzev::changedCanRecord, form.buttonRecord, &QWidget::setEnabled);
        connect(this, &ZiraZuzIzev::changedCanPlay, form.buttonPlay, &QWidget::setEnabled);
        connect(this, &ZiraZuzIzev::changedCanStop, form.buttonStop, &QWidget::setEnabled);
        connect(this, &ZiraZuzIzev::changedIsRecording, form.buttonRecord, &QAbstractButton::setChecked);
        connect(this, &ZiraZuzIzev::changedIsPlaying, form.buttonPlay, &QAbstractButton::setChecked);
        connect(this, &ZiraZuzIzev::changedCanMoveSelectPrevious, form.buttonPrevious, &QWidget::setEnabled);
        connect(this, &ZiraZuzIzev::changedCanMoveSelectNext, form.buttonNext, &QWidget::setEnabled);
        connect(this, &ZiraZuzIzev::changedCanSwitchRepeat, form.buttonRepeat, &QWidget::setEnabled);
        connect(this, &ZiraZuzIzev::changedIsOnRepeat, form.buttonRepeat, &QAbstractButton::setChecked);

        connect(form.radioButtonStep, &QRadioButton::clicked, this, &ZiraZuzIzev::clickedRadioButtonStep);
        connect(form.radioButtonSequence, &QRadioButton::clicked, this, &ZiraZuzIzev::clickedRadioButtonSequence);
        connect(form.radioButtonTime, &QRadioButton::clicked, this, &ZiraZuzIzev::clickedRadioButtonTime);
        connect(this, &ZiraZuzIzev::changedIsPlayModeStep, form.radioButtonStep, &QAbstractButton::setChecked);
        connect(this, &ZiraZuzIzev::changedIsPlayModeSequence, form.radioButtonSequence, &QAbstractButton::setChecked);
        connect(this, &ZiraZuzIzev::changedIsPlayModeTime, form.radioButtonTime, &QAbstractButton::setChecked);
        connect(this, &ZiraZuzIzev::displayRecordingTime, form.labelRecordingTime, &QLabel::setText);
        connect(this, &ZiraZuzIzev::displayRecordingSize, form.labelRecordingSize, &QLabel::setText);

        connect(form.checkBoxStopAtMark, &QCheckBox::stateChanged, this, &ZiraZuzIzev::stateChangedCheckBoxStopAtMark);
        connect(form.pushButtonMarkDown, &QPushButton::clicked, this, &ZiraZuzIzev::clickedButtonMoveMarkDown);
        connect(form.pushButtonMarkUp, &QPushButton::clicked, this, &ZiraZuzIzev::clickedButtonMoveMarkUp);
        connect(this, &ZiraZuzIzev::changedIsOnStopAtMark, form.checkBoxStopAtMark, &QAbstractButton::setChecked);
        connect(this, &ZiraZuzIzev::changedCanMoveMarkDown, form.pushButtonMarkDown, &QWidget::setEnabled);
        connect(this, &ZiraZuzIzev::changedCanMoveMarkUp, form.pushButtonMarkUp, &QWidget::setEnabled);

        m_RecorderModel = new (std::nothrow) ZiraZuzIzevModel(this);
        if (m_RecorderModel == nullptr) {
            K_DBGBRK();
        } else {
            connect(m_RecorderModel, &ZiraZuzIzevModel::updateUI, this, &ZiraZuzIzev::updateUI);
            connect(m_RecorderModel, qOverload<>(&ZiraZuzIzevModel::loadSnapshot), this,
                    &ZiraZuzIzev::recallSnapShotEvent);
        }

        m_ContentsListView = form.ContentsListTableView;
        m_MMSEventListView = form.MMSEventListTableView;
        QSizePolicy contentsPolicy = m_ContentsListView->sizePolicy();
        contentsPolicy.setHorizontalStretch(1);
        m_ContentsListView->setSizePolicy(contentsPolicy);
        QSizePolicy eventPolicy = m_MMSEventListView->sizePolicy();
        eventPolicy.setHorizontalStretch(4);
        m_MMSEventListView->setSizePolicy(eventPolicy);
        // The splitter shares its spare width by its panes' factors, not by
        // those of the lists inside them.
        form.splitter->setStretchFactor(0, 1);
        form.splitter->setStretchFactor(1, 4);

        if (m_RecorderModel != nullptr) {
            m_ContentsModel = new (std::nothrow) ContentsTableModel(this, m_RecorderModel);
            if (m_ContentsModel == nullptr) K_DBGBRK();
        }
        if (m_ContentsModel != nullptr) {
            (void)m_RecorderModel->setContentsTableModel(m_ContentsModel);
            m_ContentsListView->setModel(m_ContentsModel);
            QHeaderView* header = m_ContentsListView->horizontalHeader();
            header->setSectionResizeMode(0, QHeaderView::Fixed);
            header->resizeSection(0, 40);
            header->setSectionResizeMode(1, QHeaderView::Stretch);
            m_ContentsListView->setMinimumWidth(200);
            m_ContentsDelegate = setUpList(m_ContentsListView);
            connect(m_ContentsListView->selectionModel(), &QItemSelectionModel::selectionChanged, m_ContentsModel,
                    &ContentsTableModel::selectionChanged);
            connect(m_ContentsModel, &ContentsTableModel::selectRow, m_ContentsListView, &QTableView::selectRow);
            connect(m_ContentsModel, &ContentsTableModel::updateUI, this, &ZiraZuzIzev::updateUI);
            connect(m_ContentsModel, &ContentsTableModel::fileError, this, &ZiraZuzIzev::fileErrorEvent);

            m_EventTable = new (std::nothrow) MMSEventTableModel(this, m_RecorderModel);
            if (m_EventTable == nullptr) K_DBGBRK();
        }
        if (m_EventTable != nullptr) {
            (void)m_RecorderModel->setMMSEventTableModel(m_EventTable);
            m_MMSEventListView->setModel(m_EventTable);
            QHeaderView* header = m_MMSEventListView->horizontalHeader();
            header->resizeSection(0, 40);
            header->resizeSection(1, 120);
            header->resizeSection(2, 300);
            header->setSectionResizeMode(0, QHeaderView::Fixed);
            header->setSectionResizeMode(3, QHeaderView::Stretch);
            m_MMSEventListView->setMinimumWidth(480);
            m_EventDelegate = setUpList(m_MMSEventListView);
            connect(m_MMSEventListView->selectionModel(), &QItemSelectionModel::selectionChanged, m_EventTable,
                    &MMSEventTableModel::selectionChanged);
            connect(m_RecorderModel, &ZiraZuzIzevModel::selectMMSEventListRow, m_MMSEventListView,
                    &QTableView::selectRow);
            connect(m_EventTable, &MMSEventTableModel::selectRow, m_MMSEventListView, &QTableView::selectRow);
            connect(m_EventTable, &MMSEventTableModel::updateUI, this, &ZiraZuzIzev::updateUI);
            connect(m_EventTable, &MMSEventTableModel::updateRecordingStatus, this,
                    &ZiraZuzIzev::updateRecordingStatus);
            connect(m_EventTable, &MMSEventTableModel::updateMMSEventListView, this,
                    &ZiraZuzIzev::updateMMSEventListView);
            // An event list file that cannot be written is a file error as well.
            connect(m_EventTable, &MMSEventTableModel::fileError, this, &ZiraZuzIzev::fileErrorEvent);
            connect(m_ContentsModel, &ContentsTableModel::loadContentsFile, m_EventTable,
                    &MMSEventTableModel::loadContentsFile);

            (void)m_RecorderModel->initialize();
            (void)m_ContentsModel->initialize();
            (void)m_EventTable->initialize();
        }
        setWindowTitle(QStringLiteral("ZiraZuzIzev Version %1").arg(QLatin1String(kZiraZuzIzevVersion)));
    } catch (...) {
        K_DBGBRK();
    }
}

ZiraZuzIzev::~ZiraZuzIzev() {
    // A recording still running is written, a playback ended, before the
    // models go.
    if (m_RecorderModel != nullptr) (void)m_RecorderModel->releaseModels();
    delete m_TimeFormatGroup;
    m_TimeFormatGroup = nullptr;
    delete m_ContentsModel;
    m_ContentsModel = nullptr;
    delete m_EventTable;
    m_EventTable = nullptr;
    delete m_RecorderModel;
    m_RecorderModel = nullptr;
    delete m_ContentsDelegate;
    m_ContentsDelegate = nullptr;
    delete m_EventDelegate;
    m_EventDelegate = nullptr;
}

OffStyledItemDelegate* ZiraZuzIzev::setUpList(QTableView* view) {
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->viewport()->installEventFilter(this);
    OffStyledItemDelegate* delegate = new (std::nothrow) OffStyledItemDelegate(QStyle::State_Selected, view);
    if (delegate != nullptr) view->setItemDelegate(delegate);
    return delegate;
}

kerr_t ZiraZuzIzev::addModel(ModelFramework::ModelCore* core) {
    if (m_RecorderModel == nullptr) {
        K_DBGBRK();
        return KERR_FAIL;
    }
    return m_RecorderModel->addMMSModel(core);
}

kerr_t ZiraZuzIzev::releaseModels() {
    if (m_RecorderModel == nullptr) {
        K_DBGBRK();
        return KERR_FAIL;
    }
    return m_RecorderModel->releaseModels();
}

// Closing only hides the window, as its close box does; but when it is the
// last window shown the application ends as it would there, instead of going
// on with no window at all.
void ZiraZuzIzev::onMenuQuit() { (void)close(); }

void ZiraZuzIzev::onMenuSetting() {
    if (m_RecorderModel == nullptr) {
        K_DBGBRK();
        return;
    }
    SettingDialog dialog(nullptr);
    dialog.setOutputDirectory(m_RecorderModel->getOutputDirectory());
    if (recorderDialogs().exec(dialog) == QDialog::Accepted)
        (void)m_RecorderModel->setOutputDirectory(dialog.getOutputDirectory());
}

void ZiraZuzIzev::onMenuAbout() {
    AboutDialog dialog(nullptr);
    (void)recorderDialogs().exec(dialog);
}

void ZiraZuzIzev::onMenuViewTimeFormat(QAction* action) {
    if (action == nullptr || m_RecorderModel == nullptr) {
        K_DBGBRK();
        return;
    }
    int format = action->data().toInt();
    if (format > TIME_FORMAT_PRE_EVENT) format = TIME_FORMAT_DATE_TIME;
    (void)m_RecorderModel->setTimeFormatType(TimeFormat(format));
    if (m_MMSEventListView == nullptr) {
        K_DBGBRK();
        return;
    }
    m_MMSEventListView->setFocus(Qt::OtherFocusReason);
}

void ZiraZuzIzev::onAddContents() {
    if (m_RecorderModel == nullptr || m_ContentsModel == nullptr) {
        K_DBGBRK();
        return;
    }
    const QString name = recorderDialogs().getOpenFileName(
        this, tr("Add Contents"), m_RecorderModel->getOutputDirectory().path(), tr("Contents file (*.cnt)"));
    if (name.isEmpty()) return;
    const QFileInfo info(name);
    if (info.suffix() != QLatin1String("cnt")) return;
    (void)m_ContentsModel->addContents(info);
}

void ZiraZuzIzev::onRemoveContents() {
    if (m_ContentsModel == nullptr) {
        K_DBGBRK();
        return;
    }
    (void)m_ContentsModel->removeSelectedContents();
}

void ZiraZuzIzev::onClearContentsList() {
    if (m_ContentsModel == nullptr) {
        K_DBGBRK();
        return;
    }
    (void)m_ContentsModel->clearContentsList();
}

void ZiraZuzIzev::clickedButtonRecord() {
    if (m_RecorderModel == nullptr) {
        K_DBGBRK();
        return;
    }
    (void)m_RecorderModel->setRecording();
}

void ZiraZuzIzev::toggledButtonPlay(bool on) {
    if (m_RecorderModel == nullptr) {
        K_DBGBRK();
        return;
    }
    if (on)
        (void)m_RecorderModel->setPlaying();
    else
        (void)m_RecorderModel->setPlayStopped(false);
}

void ZiraZuzIzev::clickedButtonStop() {
    if (m_RecorderModel == nullptr) {
        K_DBGBRK();
        return;
    }
    (void)m_RecorderModel->setStopped();
}

void ZiraZuzIzev::clickedButtonPrevious() {
    if (m_ContentsModel == nullptr) {
        K_DBGBRK();
        return;
    }
    (void)m_ContentsModel->moveSelectPrevious();
}

void ZiraZuzIzev::clickedButtonNext() {
    if (m_ContentsModel == nullptr) {
        K_DBGBRK();
        return;
    }
    (void)m_ContentsModel->moveSelectNext(false);
}

void ZiraZuzIzev::toggledButtonRepeat(bool on) {
    if (m_RecorderModel == nullptr) {
        K_DBGBRK();
        return;
    }
    (void)m_RecorderModel->setIsOnRepeat(on);
}

void ZiraZuzIzev::changePlayMode(PlayMode mode) {
    if (m_RecorderModel == nullptr || m_EventTable == nullptr) {
        K_DBGBRK();
        return;
    }
    (void)m_RecorderModel->setPlayMode(mode);
    (void)m_EventTable->changePlayMode(m_RecorderModel->getPlayMode());
}

void ZiraZuzIzev::clickedRadioButtonStep() { changePlayMode(PLAY_MODE_STEP); }

void ZiraZuzIzev::clickedRadioButtonSequence() { changePlayMode(PLAY_MODE_SEQUENCE); }

void ZiraZuzIzev::clickedRadioButtonTime() { changePlayMode(PLAY_MODE_TIME); }

void ZiraZuzIzev::stateChangedCheckBoxStopAtMark(int state) {
    if (m_RecorderModel == nullptr || m_EventTable == nullptr) {
        K_DBGBRK();
        return;
    }
    const bool on = state == Qt::Checked;
    (void)m_RecorderModel->setIsOnStopAtMark(on);
    (void)m_EventTable->changeStopAtMarkSwitch(on);
}

void ZiraZuzIzev::clickedButtonMoveMarkDown() {
    if (m_EventTable == nullptr) {
        K_DBGBRK();
        return;
    }
    (void)m_EventTable->moveMarkDown();
}

void ZiraZuzIzev::clickedButtonMoveMarkUp() {
    if (m_EventTable == nullptr) {
        K_DBGBRK();
        return;
    }
    (void)m_EventTable->moveMarkUp();
}

void ZiraZuzIzev::updateUI() {
    if (m_RecorderModel == nullptr || m_ContentsModel == nullptr || m_EventTable == nullptr) {
        K_DBGBRK();
        return;
    }
    const bool recording = m_RecorderModel->getIsRecording();
    const bool playing = m_RecorderModel->getIsPlaying();
    const bool loaded = m_EventTable->getIsValidMMSEventListFileInfo();
    const bool idle = !recording && !playing;
    const TimeFormat format = m_RecorderModel->getTimeFormatType();
    const PlayMode mode = m_RecorderModel->getPlayMode();
    emit changedCanModifySetting(idle);
    emit changedIsTimeFormatDateTime(format == TIME_FORMAT_DATE_TIME);
    emit changedIsTimeFormatBeginning(format == TIME_FORMAT_BEGINNING);
    emit changedIsTimeFormatPreEvent(format == TIME_FORMAT_PRE_EVENT);
    emit changedCanAddContents(idle);
    emit changedCanRemoveContents(idle && loaded);
    emit changedCanClearContentsList(idle && m_ContentsModel->getNumContents() > 0);
    emit changedCanRecord(!playing);
    emit changedCanPlay(loaded && !recording);
    emit changedCanStop(loaded);
    emit changedCanMoveSelectPrevious(idle && m_ContentsModel->getCanMoveSelectPrevious());
    emit changedCanMoveSelectNext(idle && m_ContentsModel->getCanMoveSelectNext());
    emit changedCanSwitchRepeat(loaded && !recording);
    emit changedCanMoveMarkDown(idle);
    emit changedCanMoveMarkUp(idle);
    emit changedIsRecording(recording);
    emit changedIsPlaying(playing);
    emit changedIsOnRepeat(m_RecorderModel->getIsOnRepeat());
    emit changedIsPlayModeStep(mode == PLAY_MODE_STEP);
    emit changedIsPlayModeSequence(mode == PLAY_MODE_SEQUENCE);
    emit changedIsPlayModeTime(mode == PLAY_MODE_TIME);
    emit changedIsOnStopAtMark(m_RecorderModel->getIsOnStopAtMark());
}

void ZiraZuzIzev::updateRecordingStatus() {
    if (m_RecorderModel == nullptr || m_EventTable == nullptr) {
        K_DBGBRK();
        return;
    }
    if (m_RecorderModel->getIsRecording()) {
        emit displayRecordingTime(m_EventTable->getRecordingTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        emit displayRecordingSize(QStringLiteral("%1").arg(m_EventTable->getRecordingSize(), 10, 10, QLatin1Char(' ')));
    } else {
        emit displayRecordingTime(QStringLiteral("--:--:--.---"));
        emit displayRecordingSize(QStringLiteral("%1").arg(QStringLiteral("---"), 10, QLatin1Char(' ')));
    }
}

void ZiraZuzIzev::updateMMSEventListView() {
    if (m_MMSEventListView == nullptr) {
        K_DBGBRK();
        return;
    }
    m_MMSEventListView->setFocus(Qt::OtherFocusReason);
}

void ZiraZuzIzev::recallSnapShotEvent() { emit recallSnapShot(); }

void ZiraZuzIzev::dpiChangedEvent() {}

void ZiraZuzIzev::fileErrorEvent(QString filePath) {
    // Rich text: the path and the folder's name in angle brackets are
    // escaped, or they would be read as markup and not shown.
    const QString text = QStringLiteral("<p align='left'>") + tr("A file error has occurred. <br>") +
                         tr("%1.<br>").arg(filePath.toHtmlEscaped()) + tr("Please check &lt;Output Folder&gt;.<br>") +
                         QStringLiteral("</p>");
    recorderDialogs().critical(QCoreApplication::applicationName(), text);
    updateUI();
}

bool ZiraZuzIzev::eventFilter(QObject* watched, QEvent* event) {
    if (m_RecorderModel == nullptr || m_ContentsModel == nullptr || m_EventTable == nullptr || event == nullptr)
        return false;
    if (!m_RecorderModel->getIsRecording() && !m_RecorderModel->getIsPlaying()) return false;
    const bool list = (m_ContentsListView != nullptr && watched == m_ContentsListView->viewport()) ||
                      (m_MMSEventListView != nullptr && watched == m_MMSEventListView->viewport());
    if (!list) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return true;
        default:
            return false;
    }
}

void ZiraZuzIzev::showEvent(QShowEvent* event) {
    OrvaneDeveloperWindow::showEvent(event);
    QTimer::singleShot(kDpiCheckDelayMs, this, &ZiraZuzIzev::dpiChangedEvent);
}

}  // namespace UI
