/*
 * Runs the recorder page: a transport panel above a title-list page and an input/output page.
 * Keys, hold timers and the position slider send commands to the shared RecorderItemCacheList, and
 * its signals come back to refresh labels, key states and slider, so the display follows the
 * recorder's state and not the key press. Model parameters arrive by a second path,
 * modelValueChanged, which switches pages and updates format, play mode and meters. The
 * constructor builds the widgets and looks them up by tag; eventOpen then fills them from the
 * current state.
 */
#include "OrvaneGUI/Service/View_ServiceRecorder.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <new>

#include <QApplication>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/ServiceRecorder_p.h"
#include "OrvaneGUI/Service/Widget_RecorderListCell.h"
#include "OrvaneGUI/Service/Widget_RecorderTransportButton.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

using namespace servicerecorder_p;
using UIWidgets::PAButton;
using UIWidgets::PAWidget;
typedef RecorderItemCacheList RecList;

namespace {

const int kRecVolumeInfoPeriod = 5000;
const int kRecPlayPositionPeriod = 250;
// In milliseconds, like the other periods here. A held wind key does nothing for 500 ms, then the
// repeat timer starts, so the first wind command goes out about 750 ms after the press.
const int kRecHoldDelay = 500;
const int kRecRepeatPeriod = 250;
const int kRecSeekResumeDelay = 500;
// In place of the transport while the console runs without its recorder.
const char kRecOffMessage[] = "Recorder is switched off.";

// The order is the numeric play mode: initPlayModeButtonState gives picture i the state value i,
// and setPlayModeButtonState selects the state by casting the list's play mode to int. Reordering
// the pictures would show the wrong mode.
const char* const kRecPlayModeImages[4] = {
    ":/Service/Recorder/rec_bt_playmode_single", ":/Service/Recorder/rec_bt_playmode_repeat_single",
    ":/Service/Recorder/rec_bt_playmode_all", ":/Service/Recorder/rec_bt_playmode_repeat_all"};

}  // namespace

// The leading "1" in the slot strings is the code Qt's SLOT macro puts before a signature, so
// these must name real slots with exactly this spelling. The table is passed on without a count,
// and the KIND_END row marks where it stops.
const OrvaneContextMenuItemData View_ServiceRecorder::menuTable[] = {
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Make Dir", 1, 1, ":/Common/ContextMenu/icon_mkdir", "1menuMakeDir()"},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Delete", 1, 1, ":/Common/ContextMenu/icon_clear", "1menuDeleteFile()"},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// ---- construction ---------------------------------------------------------------

View_ServiceRecorder::View_ServiceRecorder(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractService(info, parent) {
    // The view filters its own events too, so a mouse press on its bare background also moves the
    // focus to the title table in eventFilter.
    installEventFilter(this);
    setObjectName(QStringLiteral("View_ServiceRecorder"));
    m_pList = RecList::getInstancePtr();
    if (m_pList != nullptr) {
        // By name under the file kind, folders first.
        (void)m_pList->pushSortKey(RecList::SORT_KEY_FILE_NAME, false);
        (void)m_pList->pushSortKey(RecList::SORT_KEY_FILE_TYPE, true);
    }
    // The slot number is the index under which modelValueChanged later reports a change, so the
    // order of kRecorderParams has to agree with the PARAM_ constants. The word clock is
    // registered separately in constructInputOutput.
    for (unsigned int slot = 0; slot < 12; ++slot)
        setParameterName(QLatin1String(kRecorderParams[slot]), slot, true);
    {
        // The factory has to run before the lookups below, because tagged() searches the child
        // widgets that exist at that moment.
        OrvaneWidgetFactory factory;
        (void)factory.create(this, kRecorderLayout);
    }
    m_pPage[MODE_TITLE_LIST] = tagged(TAG_BASE_TITLELIST);
    m_pPage[MODE_INPUT_OUTPUT] = tagged(TAG_BASE_INPUTOUTPUT);
    m_pMessage = tagged(TAG_BASE_MESSAGE);
    // Keeps the title that came with the layout. changeConnectDeviceEvent overwrites the label
    // with the recorder-off text and needs the original to put it back.
    if (UIWidgets::PALabel* message = qobject_cast<UIWidgets::PALabel*>(m_pMessage)) m_iosMessage = message->title();
    (void)constructTranspoter();
    (void)constructTitleList();
    (void)constructInputOutput();
    (void)getContextMenu().createItems(this, menuTable);
    m_tabIndex = 4;
    if (m_pList != nullptr) {
        connect(m_pList, &RecList::changeConnectDevice, this, &View_ServiceRecorder::changeConnectDeviceEvent);
        connect(m_pList, &RecList::changeTransport, this, &View_ServiceRecorder::changeTransportEvent);
        connect(m_pList, &RecList::changeCurDir, this, &View_ServiceRecorder::changeCurDirEvent);
        connect(m_pList, &RecList::updateDirEntry, this, &View_ServiceRecorder::updateDirEntryEvent);
        connect(m_pList, &RecList::blinkRecPrepare, this, &View_ServiceRecorder::blinkRecPrepareEvent);
        connect(m_pList, &RecList::transportProcEnd, this, &View_ServiceRecorder::transportProcEndEvent);
        connect(m_pList, &RecList::recFileGenerated, this, &View_ServiceRecorder::recFileGeneratedEvent);
        connect(m_pList, &RecList::changeSelectedFile, this, &View_ServiceRecorder::changeSelectedFileEvent);
        // Queued, like the sort request below: both slots run from the event loop after the list
        // code that emitted the signal has returned, so the list is not reordered in the middle of
        // its own call.
        connect(m_pList, &RecList::reqSetPlayListMark, this, &View_ServiceRecorder::setPlayListMark,
                Qt::QueuedConnection);
        connect(m_pList, &RecList::reqSort, this, &View_ServiceRecorder::reqExeSort, Qt::QueuedConnection);
    }
    // The GUI root is the application's child of that name.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        for (QObject* o : app->findChildren<QObject*>(QStringLiteral("GUISystem"))) {
            // The name search is recursive and may also find objects of another class. The cast
            // skips those, and the break keeps the signal from being connected more than once.
            if (OrvaneGUISystem* root = dynamic_cast<OrvaneGUISystem*>(o)) {
                connect(root, &OrvaneGUISystem::executingSaveLoadChanged, this,
                        &View_ServiceRecorder::onExecutingSaveLoad);
                break;
            }
        }
    }
}

View_ServiceRecorder::~View_ServiceRecorder() {
    killTimerId(m_volumeInfoTimer);
    killTimerId(m_playPositionTimer);
    killTimerId(m_readingCircleTimer);
    for (int* id : {&m_rewindDelayTimer, &m_rewindRepeatTimer, &m_forwardDelayTimer, &m_forwardRepeatTimer,
                    &m_seekResumeTimer})
        killTimerId(*id);
    if (m_pReadingCircle != nullptr) m_pReadingCircle->hide();
    // The filters come off while this is still a complete View_ServiceRecorder. Otherwise events
    // sent while the child widgets are torn down would still be passed to a partly destroyed view.
    for (PAButton* b : m_headerButtons) b->removeEventFilter(this);
    if (m_pScrollBar != nullptr) m_pScrollBar->removeEventFilter(this);
    if (m_pTable != nullptr) m_pTable->removeEventFilter(this);
    removeEventFilter(this);
    if (m_pList != nullptr) disconnect(m_pList, nullptr, this, nullptr);
}

// Walks all descendants and returns the first one with the tag, or null. Tags therefore have to be
// unique within the view, and because each call is a full search, widgets needed repeatedly are
// kept in members.
PAWidget* View_ServiceRecorder::tagged(unsigned int tag) const {
    for (PAWidget* w : findChildren<PAWidget*>())
        if (w->tag() == tag) return w;
    return nullptr;
}

// Fails early without the base or without the full set of keys, and then nothing further is looked
// up or connected. Apart from that a missing widget just leaves its member null, which the display
// setters further down test before use.
kerr_t View_ServiceRecorder::constructTranspoter() {
    m_pTransportBase = tagged(TAG_BASE_CONTROLLER);
    if (m_pTransportBase == nullptr) return kFail;
    // Creates the keys whose tags are searched right below, so it cannot move after the loop.
    if (makeTransportButton() < 0) return kFail;
    // Both edges are needed for the wind keys: the press arms a hold timer and the release decides
    // between a tap and a hold. Stop, play and record act on the release alone.
    for (unsigned int tag : {TAG_REV, TAG_STOP, TAG_PLAY_PAUSE, TAG_FF, TAG_REC}) {
        PAButton* b = qobject_cast<PAButton*>(tagged(tag));
        if (b == nullptr) continue;
        connect(b, &PAButton::pressed, this, &View_ServiceRecorder::presedButtonTransportEvent);
        connect(b, &PAButton::released, this, &View_ServiceRecorder::releasedButtonTransportEvent);
    }
    m_pPlayButton = qobject_cast<PAButton*>(tagged(TAG_PLAY_PAUSE));
    m_pRecButton = qobject_cast<PAButton*>(tagged(TAG_REC));
    if (m_pRecButton != nullptr)
        connect(m_pRecButton, &PAWidget::delegatePaintEvent, this, &View_ServiceRecorder::paintRecButtonEvent);
    m_pAutoChaseButton = qobject_cast<PAButton*>(tagged(TAG_AUTO_CHASE));
    if (m_pAutoChaseButton != nullptr)
        connect(m_pAutoChaseButton, &PAButton::released, this, &View_ServiceRecorder::releasedButtonAutoChaseEvent);
    m_pFileFormatLabel = qobject_cast<UIWidgets::PALabel*>(tagged(TAG_FILE_FORMAT));
    m_pTimeLabel = qobject_cast<UIWidgets::PALabel*>(tagged(TAG_TIME));
    m_pPositionSlider = qobject_cast<Widget_Slider*>(tagged(TAG_POSITION));
    if (m_pPositionSlider != nullptr)
        connect(m_pPositionSlider, &UIWidgets::PASlider2::positionChanged, this,
                &View_ServiceRecorder::onPositionChanged);
    m_pPlayModeButton = qobject_cast<PAButton*>(tagged(TAG_PLAY_MODE));
    if (m_pPlayModeButton != nullptr) {
        (void)initPlayModeButtonState();
        connect(m_pPlayModeButton, &PAButton::released, this, &View_ServiceRecorder::releasedButtonPlayModeEvent);
    }
    m_pEditButton = qobject_cast<PAButton*>(tagged(TAG_EDIT_TITLE));
    if (m_pEditButton != nullptr)
        connect(m_pEditButton, &PAButton::released, this, &View_ServiceRecorder::releasedButtonEditTitleEvent);
    // The time line is a member as well as a child. Members are destroyed before the QObject base
    // deletes its children, so it has already left the child list by then and is not deleted
    // twice.
    m_blinkTimeLine.setParent(this);
    m_blinkTimeLine.setDuration(2000);
    m_blinkTimeLine.setUpdateInterval(50);
    m_blinkTimeLine.setLoopCount(0);
    // The sine curve goes from 0 up to 1 and back to 0 within one loop, so the endless repetition
    // (loop count 0) has no jump between loops. With 2000 ms and a 50 ms interval that is about 40
    // repaints per blink.
    m_blinkTimeLine.setEasingCurve(QEasingCurve(QEasingCurve::SineCurve));
    connect(&m_blinkTimeLine, &QTimeLine::valueChanged, this, &View_ServiceRecorder::recButtonBlink);
    return 0;
}

kerr_t View_ServiceRecorder::makeTransportButton() {
    if (m_pTransportBase == nullptr) return kFail;
    OrvaneWidgetFactory factory;
    unsigned int made = 0;
    // The row with type 0 ends the table. Every row before it must carry a PAButtonData in its
    // data pointer, because the cast below does not check.
    for (const OrvaneWidgetFactory::WidgetData* row = kRecorderTransportKeys; row->type != 0; ++row) {
        const UIWidgets::PAButtonData* r = static_cast<const UIWidgets::PAButtonData*>(row->data);
        Widget_RecorderTransportButton* b = new (std::nothrow) Widget_RecorderTransportButton(
            m_pTransportBase, (PAButton::ButtonType)r->buttonType, QString::fromLatin1(r->title), (int)r->scrollWaitTime);
        if (b == nullptr) continue;
        (void)b->setUseModel(r->useModel);
        b->setTextAlignment(r->textAlignment);
        // At most two states are taken over. setRecState and setPlayButtonState switch between
        // state 0 for inactive and state 1 for active, and further states in the table are
        // ignored.
        for (uint64_t i = 0; i < r->stateCount && i < 2; ++i) {
            const UIWidgets::ButtonStateData& s = r->states[i];
            (void)b->addState(s.value, s.fontId, s.textColor, s.icon, s.handledIcon,
                              (UIWidgets::PaintStateInfo::ImageType)s.imageType, s.background, s.handledBackground);
        }
        (void)factory.setWidgetDatas(b, *row);
        b->show();
        ++made;
    }
    // The six is tied to the number of rows in kRecorderTransportKeys. If a seventh key is added
    // without changing it, this returns kFail and constructTranspoter stops before connecting
    // anything.
    return made == 6 ? 0 : kFail;
}

// Old states are cleared first, so a second call does not append another four. The button is taken
// off its model because the shown mode comes from the list's getPlayMode.
kerr_t View_ServiceRecorder::initPlayModeButtonState() {
    if (m_pPlayModeButton == nullptr) return kFail;
    (void)m_pPlayModeButton->clearStates();
    (void)m_pPlayModeButton->setUseModel(false);
    for (unsigned int i = 0; i < 4; ++i) {
        const QByteArray handled = QByteArray(kRecPlayModeImages[i]) + "_handled";
        (void)m_pPlayModeButton->addState(KVariant(i), 0, "white", nullptr, nullptr,
                                          UIWidgets::PaintStateInfo::ImageType(2), kRecPlayModeImages[i],
                                          handled.constData());
    }
    return setPlayModeButtonState();
}

kerr_t View_ServiceRecorder::constructInputOutput() {
    PAWidget* page = m_pPage[MODE_INPUT_OUTPUT];
    if (page == nullptr) return kFail;
    // The page starts hidden; changeViewMode shows it when the view-mode parameter selects it.
    page->hide();
    for (unsigned int tag : {TAG_REC_SOURCE_L, TAG_REC_SOURCE_R, TAG_PLAY_DEST_L, TAG_PLAY_DEST_R}) {
        PAButton* b = qobject_cast<PAButton*>(tagged(tag));
        if (b == nullptr) continue;
        // The painter is chosen by tag order, so both record-source tags must stay at or below
        // TAG_REC_SOURCE_R and both destination tags above it. A new tag placed between them would
        // get the wrong painter.
        connect(b, &PAWidget::delegatePaintEvent, this,
                tag <= TAG_REC_SOURCE_R ? &View_ServiceRecorder::paintRecorderSource
                                        : &View_ServiceRecorder::paintPlayBackDestination);
        connect(b, &PAButton::released, this, &View_ServiceRecorder::pressRecodeSource);
    }
    (void)makeRecMeterWidget(tagged(TAG_REC_SOURCE_MARK_L), 0);
    (void)makeRecMeterWidget(tagged(TAG_REC_SOURCE_MARK_R), 1);
    m_pFormatButton = qobject_cast<PAButton*>(tagged(TAG_FORMAT));
    if (m_pFormatButton != nullptr) {
        m_pFormatMenu = makeSourcePouupMenu(page, m_pFormatButton);
        (void)setCurFormatMenu();
        connect(m_pFormatButton, &PAButton::released, this,
                &View_ServiceRecorder::releasedButtonPopupRecSourceEvent);
    }
    if (PAWidget* playback = tagged(TAG_PLAYBACK_BG))
        connect(playback, &PAWidget::delegatePaintEvent, this, &View_ServiceRecorder::paintEventInoutPlayback);
    setParameterName(QLatin1String(kRecorderWordClock), PARAM_WORD_CLOCK, true);
    return 0;
}

// The picture from the layout is only a placeholder: it is hidden, and the meter takes over its
// rectangle. Sharing the picture's parent keeps those coordinates valid. Index 0 is left and 1 is
// right, and the source parameter is found by adding the index to PARAM_REC_SOURCE_L, so the right
// one has to follow directly.
kerr_t View_ServiceRecorder::makeRecMeterWidget(PAWidget* picture, unsigned int index) {
    if (picture == nullptr || index > 1) return kFail;
    picture->hide();
    Widget_RecoderMeter* meter = new (std::nothrow)
        Widget_RecoderMeter(picture->parentWidget(), (OrvaneMeterPool::METER_KIND)19,
                            (OrvaneMeterPool::METERING_POINT)23, index);
    if (meter == nullptr) return kFail;
    (void)meter->setMeterAccessorPatch(PatchValue(modelValueUInt(PARAM_REC_SOURCE_L + index)));
    UIWidgets::PAWidgetFactory::applyMeter(*meter, Qt::Vertical, false, 60, 0, 2, ":/Service/Recorder/rec_meter_fg", 2,
                                           ":/Service/Recorder/rec_meter_bg");
    const QRect r = picture->geometry();
    (void)meter->setKind(Widget_Meter::KIND_RECORDER, r.x(), r.y(), r.width(), r.height());
    meter->setClickable(false);
    meter->setFocusPolicy(Qt::NoFocus);
    (void)meter->setOpaquePaint(false);
    meter->show();
    m_pRecMeter[index] = meter;
    return 0;
}

Widget_PopupMenu* View_ServiceRecorder::makeSourcePouupMenu(PAWidget* parent, PAButton* button) {
    RecPlay::IRecPlayData* d = recData();
    // Without recorder data there are no format names to list, so no menu is made and the caller
    // stores null.
    if (d == nullptr || parent == nullptr || button == nullptr) return nullptr;
    QStringList names;
    for (unsigned int i = 0; i < d->getRecorderFormatNum(); ++i)
        names << QString::fromLatin1(d->getRecorderFormatName(i));
    const QRect b = button->geometry();
    const int height = Widget_PopupMenu::getHeight((unsigned int)names.size());
    // Puts the menu at the right edge of the button, overlapping it by one pixel and centred on
    // its height. With the page at (0, 100), a button at (200, 50) sized 100 x 41 and a menu
    // height of 200, x is 0 + 200 + 100 - 1 = 299 and y is 100 + 70 - 100 = 70. The nozzle then
    // sits at 200 / 2 - 10 = 90 inside the menu.
    const QRect rect(parent->x() + b.x() + b.width() - 1,
                     parent->y() + (b.top() + b.bottom()) / 2 - height / 2, 254, height);
    Widget_PopupMenu* menu = new (std::nothrow) Widget_PopupMenu(*this, rect, names, 0, 13);
    if (menu == nullptr) return nullptr;
    (void)menu->setNozzle(Widget_PopupMenu::NOZZLE_LEFT, height / 2 - 10);
    connect(menu, &Widget_PopupMenu::selected, this, &View_ServiceRecorder::selectPopupMenu);
    menu->hide();
    return menu;
}

// ---- opening, pages and parameters ----------------------------------------------

kerr_t View_ServiceRecorder::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    kerr_t r = View_AbstractService::eventOpen(rect, options);
    if (r < 0) return r;
    // Writes the requested tab to the view-mode parameter before that parameter is read below, so
    // opening with a tab option lands on that page at once.
    r = setOpenOption(options);
    if (r < 0) return r;
    // Resets the panel as for a newly connected device, including position, time range and format
    // label. It therefore has to come before the steps that fill in the running title.
    changeConnectDeviceEvent();
    if (modelData(PARAM_VIEW_MODE) == nullptr || !modelValue(PARAM_VIEW_MODE).isValid()) return r | kFail;
    (void)changeViewMode(modelValueUInt(PARAM_VIEW_MODE));
    if (m_pList == nullptr) return r | kFail;
    // With the recorder switched off the page only says so (in place of the
    // transport); there is no host whose state it could show.
    if (isRecorderOff()) return r;
    if (m_pList->isRecorderStopping()) {
        killTimerId(m_playPositionTimer);
        (void)setPlayPosition(0);
        (void)setFileFormat(0, 0);
    } else {
        (void)setPlayPosTimer(true);
        // The transport is not stopped here, so an idle record state means a title is being played
        // or held, and its own format is shown. Recording and record pause show the record format
        // and select the newest file. Standby takes neither branch.
        const RecList::REC_STATE state = m_pList->getRecState();
        if (state == RecList::REC_STATE_IDLE) {
            (void)setPlayFileFormat();
            if (isAutoChaseOn()) (void)selectLastFileName();
        } else if (state == RecList::REC_STATE_RECORDING || state == RecList::REC_STATE_PAUSE) {
            (void)setRecFileFormat();
            (void)selectLastFileName();
            (void)setCurFormatMenu();
        }
    }
    (void)setRecState();
    (void)setDirUpButtonState();
    (void)setPlayButtonState();
    (void)setEditButtonState();
    r = setRecFormatCellEnabled();
    if (r >= 0) r = setCurFormatMenu();
    if (r >= 0) r = upadteSliderProgress();
    return r;
}

kerr_t View_ServiceRecorder::setOpenOption(const UIWidgets::ViewOptions& options) {
    // A missing option counts as success and leaves the page as it is. A value that is not a
    // number fails, and eventOpen passes that on. The range is not tested here; changeViewMode
    // refuses a page beyond the last one.
    if (!options.contains(QStringLiteral("_TabPage"))) return 0;
    bool ok = false;
    const unsigned int page = options.value(QStringLiteral("_TabPage")).toUInt(&ok);
    if (!ok || modelData(PARAM_VIEW_MODE) == nullptr) return kFail;
    return setModelValue(KVariant(page), PARAM_VIEW_MODE) < 0 ? kFail : 0;
}

kerr_t View_ServiceRecorder::eventRefresh() {
    if (isRecorderOff()) return View_AbstractService::eventRefresh();
    kerr_t r = setRecFormatCellEnabled();
    if (r >= 0) r = setCurFormatMenu();
    if (r < 0) return r;
    (void)setPlayModeButtonState();
    // The meters hold a patch taken from the source parameters, so they are pointed at the current
    // sources again on each refresh.
    for (unsigned int i = 0; i < 2; ++i)
        if (m_pRecMeter[i] != nullptr)
            (void)m_pRecMeter[i]->setMeterAccessorPatch(PatchValue(modelValueUInt(PARAM_REC_SOURCE_L + i)));
    for (int* id : {&m_rewindDelayTimer, &m_rewindRepeatTimer, &m_forwardDelayTimer, &m_forwardRepeatTimer,
                    &m_seekResumeTimer})
        killTimerId(*id);
    // The flags go down together with their timers. A repeat flag left set would make the next
    // release count as the end of a hold instead of a tap.
    m_isRewindRepeat = m_isForwardRepeat = m_isSeekPending = false;
    return View_AbstractService::eventRefresh();
}

kerr_t View_ServiceRecorder::eventClose() { return View_AbstractService::eventClose(); }

// A number beyond the last page fails, while the current page or a page that was not built returns
// 0 and changes nothing. Each page remembers the widget that last had the focus, so switching back
// returns the user to the same control.
kerr_t View_ServiceRecorder::changeViewMode(uint32_t mode) {
    if (mode > MODE_INPUT_OUTPUT) return kFail;
    if (mode == m_viewMode || m_pPage[mode] == nullptr) return 0;
    if (m_pShownPage != nullptr && m_viewMode <= MODE_INPUT_OUTPUT) {
        QWidget* focus = QApplication::focusWidget();
        // The focus is saved only if it lies inside the page being left; a focus elsewhere, such
        // as on the transport panel, does not replace the remembered widget.
        if (focus != nullptr && m_pShownPage->isAncestorOf(focus)) m_pLastFocus[m_viewMode] = focus;
        m_pShownPage->hide();
    }
    // The new page must be shown before the focus is set, because setDefaultFocus gives up on a
    // target that is not visible.
    m_pPage[mode]->show();
    m_pShownPage = m_pPage[mode];
    m_viewMode = mode;
    QWidget* last = m_pLastFocus[mode];
    if (last != nullptr && last->isEnabled() && last->focusPolicy() != Qt::NoFocus)
        last->setFocus(Qt::OtherFocusReason);
    else
        (void)setDefaultFocus();
    return 0;
}

kerr_t View_ServiceRecorder::setDefaultFocus() {
    // Leaves the focus alone while another view owns it. This matters because slider updates also
    // end up here, triggered by the recorder and not by the user.
    if (!isCurrentFocusedView()) return kFail;
    QWidget* target = nullptr;
    if (m_viewMode == MODE_INPUT_OUTPUT)
        target = findChild<QWidget*>(QStringLiteral("rec_io_slider_record"));
    else if (m_viewMode == MODE_TITLE_LIST)
        target = m_pTable;
    if (target == nullptr || !target->isVisible()) return kFail;
    target->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_ServiceRecorder::updateFocus(QWidget&) { return setDefaultFocus(); }

kerr_t View_ServiceRecorder::getBookmarkTitle(QString& out) const {
    if (m_viewMode == MODE_TITLE_LIST) out = QStringLiteral("REC TITLE LIST");
    if (m_viewMode == MODE_INPUT_OUTPUT) out = QStringLiteral("REC INPUT/OUTPUT");
    return 0;
}

kerr_t View_ServiceRecorder::getBookmarkOptions(QMap<QString, QVariant>& out) const {
    // The same key that setOpenOption reads, so a bookmark opens the page it was made on.
    out.insert(QStringLiteral("_TabPage"), (unsigned int)m_viewMode);
    return 0;
}

kerr_t View_ServiceRecorder::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractService::modelValueChanged(index, data);
    switch (index) {
        case PARAM_VIEW_MODE: (void)changeViewMode(modelValueUInt(PARAM_VIEW_MODE)); break;
        // This case and the word clock return the result of their own update instead of the base
        // class result.
        case PARAM_REC_FORMAT: return setCurFormatMenu();
        case PARAM_PLAY_MODE: (void)setPlayModeButtonState(); break;
        case PARAM_WORD_CLOCK: return setRecFormatCellEnabled();
        case PARAM_REC_SOURCE_L:
        case PARAM_REC_SOURCE_R:
            // The subtraction turns the parameter index into meter 0 or 1, which holds only while
            // the two source parameters are neighbours.
            if (Widget_RecoderMeter* m = m_pRecMeter[index - PARAM_REC_SOURCE_L])
                (void)m->setMeterAccessorPatch(PatchValue(modelValueUInt(index)));
            break;
        case PARAM_AUTO_SCROLL:
            // Switching the option on jumps to the newest file immediately instead of waiting for
            // the next transport event.
            if (modelValueUInt(PARAM_AUTO_SCROLL) != 0) (void)selectLastFileName();
            break;
        case PARAM_LOG_PROGRESS: (void)updateButtons(); break;
        case PARAM_INPUT_SOURCE:
        case PARAM_STIN_SOURCE:
        case PARAM_FXRTN_SOURCE: update(); break;
        default: break;
    }
    return r;
}

kerr_t View_ServiceRecorder::updateButtons() {
    (void)setTransportPanel();
    (void)setDirUpButtonState();
    (void)setEditButtonState();
    (void)updateContextMenuStatus();
    repaintAll();
    return 0;
}

void View_ServiceRecorder::onExecutingSaveLoad() { (void)updateButtons(); }

bool View_ServiceRecorder::eventFilter(QObject* object, QEvent* event) {
    // A press on any watched widget gives the keyboard focus to the title table. The event is not
    // swallowed here; the base class decides that, so the pressed widget can still react.
    if (event->type() == QEvent::MouseButtonPress && m_pTable != nullptr) m_pTable->setFocus(Qt::OtherFocusReason);
    return View_AbstractService::eventFilter(object, event);
}

void View_ServiceRecorder::repaintAll() {
    update();
    if (m_pTable != nullptr) (void)m_pTable->substituteUpdate();
}

void View_ServiceRecorder::refreshHelperViews() {
    (void)getGUISystem().sendRefreshViewEvent(QStringLiteral("View_KeyboardRecorder"), true);
    (void)getGUISystem().sendRefreshViewEvent(QStringLiteral("View_HelpTutorial"), true);
}

bool View_ServiceRecorder::isAutoChaseOn() const { return modelValueUInt(PARAM_AUTO_SCROLL) != 0; }

uint32_t View_ServiceRecorder::dataTransport() const {
    RecPlay::IRecPlayData* d = recData();
    // Asks the recorder data itself, whereas the timers and the slider handler ask
    // m_pList->getTransport(). Without data the callers get kNoTransport.
    return d != nullptr ? (uint32_t)d->getTransport() : RecList::kNoTransport;
}

// ---- the list's signals ---------------------------------------------------------

void View_ServiceRecorder::changeConnectDeviceEvent() {
    if (m_pList == nullptr) return;
    const uint32_t kind = m_pList->getConnectDeviceKind();
    // A changed device starts at the top of its list, since an offset from the previous device
    // would have no meaning there.
    if (m_pTable != nullptr) m_pTable->setOffsetValue(0);
    (void)setTransportPanel();
    if (UIWidgets::PALabel* message = qobject_cast<UIWidgets::PALabel*>(m_pMessage)) {
        (void)message->setTitle(isRecorderOff() ? QLatin1String(kRecOffMessage) : m_iosMessage);
        message->setVisible(kind == RecList::CONNECT_DEVICE_IOS || isRecorderOff());
    }
    const bool usb = kind == RecList::CONNECT_DEVICE_USB_STORAGE;
    if (m_pVolumeLabel != nullptr) m_pVolumeLabel->setVisible(usb);
    if (m_pFreeLabel != nullptr) m_pFreeLabel->setVisible(usb);
    // The volume is read once right away and then every 5 seconds while USB storage is connected,
    // so the first figures do not wait for the timer. For other devices the position timer is
    // stopped as well.
    killTimerId(m_volumeInfoTimer);
    (void)setVolumeInfo();
    if (usb)
        (void)startTimerId(m_volumeInfoTimer, kRecVolumeInfoPeriod);
    else
        killTimerId(m_playPositionTimer);
    (void)setDirUpButtonState();
    if (m_pPathLabel != nullptr) m_pPathLabel->update();
    for (PAButton* b : m_headerButtons) b->setEnabled(usb);
    (void)setRecState();
    (void)setPlayButtonState();
    (void)setPlayTimeRange(0);
    (void)setPlayPosition(0);
    (void)setFileFormat(0, 0);
    (void)updateContextMenuStatus();
    if (m_pTable != nullptr) {
        // The offset is read before the reload and set again after it. Sorting comes before the
        // reload so that the table picks up its rows in their final order.
        const int offset = m_pTable->offsetValue();
        (void)m_pList->execSort();
        (void)m_pTable->reload((unsigned int)m_pList->size());
        m_pTable->setOffsetValue(offset);
        repaintAll();
    }
    (void)setEditButtonState();
    refreshHelperViews();
    (void)setListCondisions();
    (void)upadteSliderProgress();
}

void View_ServiceRecorder::changeTransportEvent(uint32_t transport) {
    switch (transport) {
        case RecPlay::TRANSPORT_STOP:
            killTimerId(m_playPositionTimer);
            (void)setPlayPosition(0);
            (void)setPlayTimeRange(0);
            (void)setFileFormat(0, 0);
            (void)setCurFormatMenu();
            break;
        // An ordinary pause leaves the position timer, range and format as they are; only the
        // common refresh after the switch runs.
        case RecPlay::TRANSPORT_PAUSE:
            // A title cued paused shows as playing.
            if (m_pList == nullptr || m_pList->getRecPlayCommand() != RecList::RC_CUE) break;
            [[fallthrough]];
        case RecPlay::TRANSPORT_PLAY:
            (void)setPlayFileFormat();
            (void)setPlayPosTimer(true);
            if (isAutoChaseOn()) (void)selectLastFileName();
            break;
        // The slider range now stands for the recording time the storage has room for, which
        // setRecFileFormat derives from the free bytes and the byte rate of the format.
        case RecPlay::TRANSPORT_REC:
            (void)setPlayPosTimer(true);
            (void)setRecFileFormat();
            break;
        default: break;
    }
    (void)setPlayButtonState();
    (void)setDirUpButtonState();
    (void)setEditButtonState();
    (void)updateContextMenuStatus();
    (void)upadteSliderProgress();
    repaintAll();
}

// The flag passed with the signal is ignored. The record state is read afresh, and the blinking
// itself comes from the time line started in setRecState.
void View_ServiceRecorder::blinkRecPrepareEvent(bool) { (void)setRecState(); }

void View_ServiceRecorder::transportProcEndEvent() {
    if (isAutoChaseOn()) (void)selectLastFileName();
    (void)setDirUpButtonState();
    (void)setEditButtonState();
    (void)updateContextMenuStatus();
    repaintAll();
}

// ---- transport ------------------------------------------------------------------

kerr_t View_ServiceRecorder::execTransport(uint32_t command) {
    if (m_pList == nullptr) return kFail;
    return m_pList->execTransportCommand((int)command, QString());
}

void View_ServiceRecorder::presedButtonTransportEvent(PAButton* button) {
    if (button == nullptr) return;
    const uint32_t t = dataTransport();
    // With recorder data present, a hold is armed only during play or pause. In any other state no
    // delay timer starts, so even a long press ends as a tap in the release handler.
    if (recData() != nullptr && t != RecPlay::TRANSPORT_PLAY && t != RecPlay::TRANSPORT_PAUSE) return;
    if (button->tag() == TAG_FF) (void)startTimerId(m_forwardDelayTimer, kRecHoldDelay);
    if (button->tag() == TAG_REV) (void)startTimerId(m_rewindDelayTimer, kRecHoldDelay);
}

void View_ServiceRecorder::releasedButtonTransportEvent(PAButton* button) {
    if (button == nullptr || m_pList == nullptr) return;
    switch (button->tag()) {
        case TAG_REV:
        case TAG_FF: {
            const bool rev = button->tag() == TAG_REV;
            bool& repeating = rev ? m_isRewindRepeat : m_isForwardRepeat;
            // The flag tells a hold from a tap. Released after 300 ms, the delay timer is still
            // pending: it is killed and the previous or next command goes out. Released after 1200
            // ms, winding has begun: the repeat timer is stopped and the title stays the same.
            if (repeating) {
                killTimerId(rev ? m_rewindRepeatTimer : m_forwardRepeatTimer);
                repeating = false;
                // Play goes on only when the hold paused it.
                if (m_isResumePlay) {
                    m_isResumePlay = false;
                    (void)execTransport(RecList::TC_PLAY_OR_PAUSE);
                }
            } else {
                killTimerId(rev ? m_rewindDelayTimer : m_forwardDelayTimer);
                (void)execTransport(rev ? RecList::TC_PREV : RecList::TC_NEXT);
            }
            break;
        }
        case TAG_STOP:
            // All hold and seek timers end before the stop command. One left running could later
            // send a wind or play command to the stopped recorder.
            for (int* id : {&m_rewindDelayTimer, &m_rewindRepeatTimer, &m_forwardDelayTimer, &m_forwardRepeatTimer,
                            &m_seekResumeTimer})
                killTimerId(*id);
            m_isRewindRepeat = m_isForwardRepeat = m_isSeekPending = false;
            (void)execTransport(RecList::TC_STOP);
            break;
        case TAG_PLAY_PAUSE: (void)execTransport(RecList::TC_PLAY_OR_PAUSE); break;
        case TAG_REC: (void)execTransport(RecList::TC_REC); break;
        default: break;
    }
}

// Takes the member by reference and sets it to 0, the mark for "not running". Qt does not use 0
// for a started timer, so killing twice does no harm.
void View_ServiceRecorder::killTimerId(int& id) {
    if (id != 0) killTimer(id);
    id = 0;
}

int View_ServiceRecorder::startTimerId(int& id, int ms) {
    // The old timer is killed first, so a member stands for at most one timer and calling again
    // restarts the full delay. If startTimer fails it returns 0, which reads as stopped.
    killTimerId(id);
    id = startTimer(ms, Qt::CoarseTimer);
    return id;
}

void View_ServiceRecorder::timerEvent(QTimerEvent* event) {
    const int id = event->timerId();
    // Stopped timers are stored as 0, so an id of 0 would match the first stopped member in the
    // chain below.
    if (id == 0) return;
    if (id == m_volumeInfoTimer) {
        (void)setVolumeInfo();
    } else if (id == m_playPositionTimer) {
        uint32_t position = 0, length = 0;
        // If the position cannot be read, the last one shown stays on the slider and the label.
        if (m_pList != nullptr && m_pList->getPlayPosition(position, length) >= 0) (void)setPlayPosition(position);
    } else if (id == m_readingCircleTimer) {
        ++m_readingCircleCount;
        if (m_pReadingCircle != nullptr) {
            const QByteArray image = readingCircleImage().toLatin1();
            (void)m_pReadingCircle->addState(KVariant(0), UIWidgets::PaintStateInfo::ImageType(2), image.constData());
            m_pReadingCircle->update();
        }
    } else if (id == m_rewindDelayTimer || id == m_forwardDelayTimer) {
        const bool rev = id == m_rewindDelayTimer;
        // Qt timers repeat until killed, so this one is stopped at its first tick to act as a
        // single delay. From here the repeat timer sends a wind command every 250 ms, four per
        // second, until the key is released.
        killTimerId(rev ? m_rewindDelayTimer : m_forwardDelayTimer);
        // Winding runs paused; play resumes at the release.
        if (m_pList != nullptr && m_pList->getTransport() == RecPlay::TRANSPORT_PLAY) {
            m_isResumePlay = true;
            (void)execTransport(RecList::TC_PLAY_OR_PAUSE);
        }
        (void)startTimerId(rev ? m_rewindRepeatTimer : m_forwardRepeatTimer, kRecRepeatPeriod);
        (rev ? m_isRewindRepeat : m_isForwardRepeat) = true;
    } else if (id == m_rewindRepeatTimer) {
        if (m_isRewindRepeat) (void)execTransport(RecList::TC_REWIND);
    } else if (id == m_forwardRepeatTimer) {
        if (m_isForwardRepeat) (void)execTransport(RecList::TC_FF);
    } else if (id == m_seekResumeTimer) {
        // Play resumes only once the recorder really reports pause. If the pause has not taken
        // effect yet, the timer keeps running and the test is made again 500 ms later.
        if (m_pList != nullptr && m_pList->getTransport() == RecPlay::TRANSPORT_PAUSE && m_isSeekPending) {
            if (m_isResumePlay) (void)execTransport(RecList::TC_PLAY_OR_PAUSE);
            m_isResumePlay = false;
            killTimerId(m_seekResumeTimer);
            m_isSeekPending = false;
        }
    } else {
        // Ids that belong to none of the timers here go on to the base class, which may run its
        // own.
        View_AbstractService::timerEvent(event);
    }
}

// ---- play position, formats and the record key -----------------------------------

void View_ServiceRecorder::onPositionChanged() {
    // The focus separates a user's drag from moves made by setPlayPosition: a change on an
    // unfocused slider is not treated as a seek.
    if (m_pPositionSlider == nullptr || m_pList == nullptr || !m_pPositionSlider->hasFocus()) return;
    uint32_t current = 0, length = 0;
    (void)m_pList->getPlayPosition(current, length);
    const unsigned int resolution = m_pPositionSlider->resolution();
    if (resolution == 0) return;
    uint32_t index = 0;
    const RecorderItemCache& title = m_pList->getPlayFileItemCache(index);
    if (!title.isValid()) return;
    const float ratio = (float)m_pPositionSlider->position() / (float)resolution;
    // Scales the slider to seconds and rounds to the nearest. For a title of 203 s at position 250
    // of 1000, 203 * 0.25 + 0.5 = 51.25, which is cut to 51. If that is already the current
    // second, nothing is sent.
    const uint32_t target = (uint32_t)((float)title.fileInfo.playTime * ratio + 0.5f);
    if (target == current) return;
    if (m_pList->getTransport() != RecPlay::TRANSPORT_PLAY) {
        (void)m_pList->setPlayPosition(target);
        // While a seek is pending, each further move restarts the 500 ms delay, so play resumes
        // after the last move and not in the middle of a drag. A title the user had paused has no
        // pending seek and stays paused.
        if (m_isSeekPending) (void)startTimerId(m_seekResumeTimer, kRecSeekResumeDelay);
    } else {
        // The first step pauses; the later ones move the paused title.
        (void)execTransport(RecList::TC_PLAY_OR_PAUSE);
        (void)startTimerId(m_seekResumeTimer, kRecSeekResumeDelay);
        m_isSeekPending = true;
        m_isResumePlay = true;
    }
}

// Updates slider and time label together. The return value speaks for the label alone; a missing
// slider is not an error.
kerr_t View_ServiceRecorder::setPlayPosition(uint32_t seconds) {
    m_shownPosition = seconds;
    if (m_pPositionSlider != nullptr) {
        (void)m_pPositionSlider->accessor().setValue(nullptr, KVariant(seconds), 0);
        m_pPositionSlider->update();
    }
    if (m_pTimeLabel == nullptr) return kFail;
    return m_pTimeLabel->setTitle(recorderTimeText(seconds)) < 0 ? kFail : 0;
}

kerr_t View_ServiceRecorder::setPlayTimeRange(uint32_t seconds) {
    m_positionRange = seconds;
    if (m_pPositionSlider == nullptr) return kFail;
    (void)m_pPositionSlider->accessor().setRange(KVariant(0u), KVariant(seconds));
    m_pPositionSlider->update();
    return 0;
}

unsigned long long View_ServiceRecorder::freeBytes() const {
    if (m_pList == nullptr) return 0;
    unsigned long long used = 0;
    const unsigned long long total = m_pList->getStorageSize(used);
    // The values are unsigned, so a used size above the total would wrap to a huge number; it
    // counts as no free space instead.
    return total > used ? total - used : 0;
}

kerr_t View_ServiceRecorder::setRecTimeRange(uint32_t bytesPerSecond) {
    // The rate is the divisor below, so 0 has to be refused first.
    if (bytesPerSecond == 0 || m_pList == nullptr) return kFail;
    // In 64 bits: storage beyond 4 GB counts whole.
    const unsigned long long seconds = freeBytes() / bytesPerSecond;
    // At 16000 bytes per second, 8,000,000,000 free bytes give a range of 500,000 s. Results that
    // do not fit in 32 bits are capped at the largest value instead of being cut to a small one.
    return setPlayTimeRange(seconds > 0xFFFFFFFFull ? 0xFFFFFFFFu : (uint32_t)seconds);
}

kerr_t View_ServiceRecorder::setPlayPosTimer(bool on) {
    if (!on) {
        killTimerId(m_playPositionTimer);
        return 0;
    }
    // A running timer is left alone. Restarting it on each call would push the next position
    // update back again and again.
    if (m_playPositionTimer == 0) (void)startTimerId(m_playPositionTimer, kRecPlayPositionPeriod);
    return 0;
}

kerr_t View_ServiceRecorder::upadteSliderProgress() {
    if (m_pPositionSlider == nullptr || m_pList == nullptr) return kFail;
    const uint32_t t = dataTransport();
    // Seeking needs USB storage, recorder data, a title in play or pause, and no recording in any
    // stage. During recording the slider still shows progress but cannot be moved.
    const bool enable = m_pList->getConnectDeviceKind() == RecList::CONNECT_DEVICE_USB_STORAGE &&
                        recData() != nullptr && (t == RecPlay::TRANSPORT_PLAY || t == RecPlay::TRANSPORT_PAUSE) &&
                        m_pList->getRecState() == RecList::REC_STATE_IDLE;
    m_pPositionSlider->setKnobEnable(enable);
    m_pPositionSlider->setEnabled(enable);
    if (enable) {
        // Clicking has to give the slider the focus, because onPositionChanged ignores moves
        // without it.
        m_pPositionSlider->setFocusPolicy(Qt::ClickFocus);
    } else {
        // The focus is sent to the page's default widget instead of being left wherever disabling
        // the slider put it.
        m_pPositionSlider->setFocusPolicy(Qt::NoFocus);
        (void)setDefaultFocus();
    }
    return 0;
}

// Turns a format's quality index, counted from 1, into bits per second: index 9 reads entry 8,
// which is 128, and returns 128000. An index of 0 or above 14 returns 0, which callers treat as
// unknown.
uint32_t View_ServiceRecorder::toBitRate(uint32_t index) {
    static const uint32_t kRecKbps[14] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    return index >= 1 && index <= 14 ? kRecKbps[index - 1] * 1000u : 0u;
}

// The value means bits per second for MP3 and hertz for WAV. So 128000 becomes "MP3 128kbps" and
// 44100 becomes "WAV 44.1KHz". Any other kind, such as the 0 passed on stop, empties the label.
kerr_t View_ServiceRecorder::setFileFormat(uint32_t kind, uint32_t value) {
    if (m_pFileFormatLabel == nullptr) return kFail;
    QString text;
    if (kind == RecPlay::RECPLAY_FILE_MP3)
        text = QStringLiteral("MP3 ") + QString::number(value / 1000.0, 'g') + QStringLiteral("kbps");
    else if (kind == RecPlay::RECPLAY_FILE_WAV)
        text = QStringLiteral("WAV ") + QStringLiteral("%1").arg(value / 1000.0, 3, 'f', 1) + QStringLiteral("KHz");
    return m_pFileFormatLabel->setTitle(text) < 0 ? kFail : 0;
}

kerr_t View_ServiceRecorder::setPlayFileFormat() {
    if (m_pList == nullptr) return kFail;
    uint32_t index = 0;
    const RecorderItemCache& title = m_pList->getPlayFileItemCache(index);
    // Without a valid title the range and label keep what they showed before.
    if (!title.isValid()) return kFail;
    (void)setPlayTimeRange(title.fileInfo.playTime);
    if (title.fileInfo.kind == RecPlay::RECPLAY_FILE_MP3) return setFileFormat(title.fileInfo.kind, title.fileInfo.bitRate);
    return setFileFormat(title.fileInfo.kind, title.fileInfo.samplingFrequency);
}

kerr_t View_ServiceRecorder::setRecFileFormat() {
    RecPlay::IRecPlayData* d = recData();
    if (d == nullptr) return kFail;
    // During recording the format comes from the file being written; before that it comes from the
    // format parameter, which is what the next recording would use.
    const QString name = d->getTransport() == RecPlay::TRANSPORT_REC ? getRecFileToRecFormat()
                                                                      : modelValueText(PARAM_REC_FORMAT);
    RecPlay::FORMATTABLE row = {nullptr, nullptr, 0, 0, 0};
    const bool found = !RecPlay::RECPLAY_FAILED(d->getRecorderFormat(name, row)) && row.name != nullptr;
    uint32_t bytesPerSecond = 0;
    if (found && row.kind == RecPlay::RECPLAY_FILE_MP3) {
        const uint32_t rate = toBitRate(row.quality);
        // An index toBitRate does not know gives no rate to compute with, so the label shows 0 and
        // the time range is left as it is.
        if (rate == 0) return setFileFormat(RecPlay::RECPLAY_FILE_MP3, 0);
        bytesPerSecond = rate / 8;
    } else if (found) {
        // Here the quality counts bits per sample: 16 bits at 44100 Hz give 16 / 8 * 44100 * 2 =
        // 176400 bytes per second. For MP3 the rate is simply the bit rate divided by 8.
        bytesPerSecond = row.quality / 8 * row.samplingFrequency * 2;
    }
    if (bytesPerSecond != 0 && m_pList != nullptr) (void)setRecTimeRange(bytesPerSecond);
    if (!found) return setFileFormat(0, 0);
    return row.kind == RecPlay::RECPLAY_FILE_MP3 ? setFileFormat(row.kind, toBitRate(row.quality))
                                                 : setFileFormat(row.kind, row.samplingFrequency);
}

kerr_t View_ServiceRecorder::setRecState() {
    if (m_pList == nullptr) return kFail;
    const RecList::REC_STATE state = m_pList->getRecState();
    if (state == RecList::REC_STATE_STANDBY) {
        // Started only when not already running, since this method is called from many events and
        // the blink should go on evenly through them.
        if (m_blinkTimeLine.state() != QTimeLine::Running) m_blinkTimeLine.start();
    } else {
        m_blinkTimeLine.stop();
    }
    if (m_pRecButton != nullptr) {
        (void)m_pRecButton->changeState(state != RecList::REC_STATE_IDLE ? 1 : 0, false);
        m_pRecButton->update();
    }
    // The format can be chosen only while idle, so it does not change under a recording that is
    // prepared or in progress.
    if (m_pFormatButton != nullptr) m_pFormatButton->setEnabled(state == RecList::REC_STATE_IDLE);
    return 0;
}

void View_ServiceRecorder::paintRecButtonEvent(PAWidget* widget, QPaintEvent&, bool& consumed) {
    PAButton* button = qobject_cast<PAButton*>(widget);
    // Outside standby, or when the key has no picture for state 1, painting is handed back to the
    // button's normal drawing.
    if (button == nullptr || m_pList == nullptr || m_pList->getRecState() != RecList::REC_STATE_STANDBY ||
        button->paintState(1) == nullptr) {
        consumed = false;
        return;
    }
    QPainter p(button);
    // Maps the curve value onto an opacity between 1.0 and 0.3: value 0 gives 1.0, 0.5 gives 0.65
    // and 1 gives 0.3. The key fades but does not vanish.
    p.setOpacity((1.0 - m_blinkTimeLine.currentValue()) * 0.7 + 0.3);
    (void)UIWidgets::DrawHelper::drawButton(p, button->rect(), kCentred, QString(), *button->paintState(1),
                                            button->isPressed());
}

void View_ServiceRecorder::recButtonBlink(qreal) {
    if (m_pRecButton != nullptr) m_pRecButton->update();
}

kerr_t View_ServiceRecorder::setPlayButtonState() {
    if (m_pPlayButton == nullptr) return kFail;
    const uint32_t t = dataTransport();
    // Recording lights the play key as well as playing does, while pause shows state 0. Without
    // USB storage or recorder data it is state 0 whatever the transport says.
    const bool playing = m_pList != nullptr && m_pList->getConnectDeviceKind() == RecList::CONNECT_DEVICE_USB_STORAGE &&
                         recData() != nullptr && (t == RecPlay::TRANSPORT_PLAY || t == RecPlay::TRANSPORT_REC);
    (void)m_pPlayButton->changeState(playing ? 1 : 0, false);
    m_pPlayButton->update();
    return 0;
}

kerr_t View_ServiceRecorder::setTransportPanel() {
    if (m_pList == nullptr || m_pTransportBase == nullptr) return kFail;
    if (isRecorderOff()) {
        m_pTransportBase->hide();
        return 0;
    }
    switch (m_pList->getConnectDeviceKind()) {
        case RecList::CONNECT_DEVICE_USB_STORAGE:
            // The panel stays disabled until the storage can be accessed and the directory search
            // has finished.
            if (m_pList->isEnabledAccess() && m_pList->isDirEntrySearchEnd()) {
                const int status = m_pList->getFileAcquisitionStatus();
                // A status of 0 allows everything, 1 keeps the panel usable but blocks the record
                // key, and 2 or more disables the whole panel.
                m_pTransportBase->setEnabled(status < 2);
                if (m_pRecButton != nullptr) m_pRecButton->setEnabled(status == 0);
            } else {
                m_pTransportBase->setEnabled(false);
            }
            m_pTransportBase->show();
            break;
        case RecList::CONNECT_DEVICE_IOS: m_pTransportBase->hide(); break;
        default:
            // With no device of a known kind the panel stays visible but greyed out, unlike the
            // iOS case, where the message label takes its place.
            m_pTransportBase->setEnabled(false);
            m_pTransportBase->show();
            break;
    }
    return 0;
}

kerr_t View_ServiceRecorder::setPlayModeButtonState() {
    if (m_pPlayModeButton == nullptr || m_pList == nullptr) return kFail;
    (void)m_pPlayModeButton->changeState((int)m_pList->getPlayMode(), false);
    m_pPlayModeButton->update();
    return 0;
}

void View_ServiceRecorder::releasedButtonPlayModeEvent(PAButton*) {
    // The picture is not changed here; it follows when the play-mode parameter reports a change
    // and setPlayModeButtonState reads the list again.
    if (m_pList != nullptr) (void)m_pList->incPlayMode();
}

void View_ServiceRecorder::releasedButtonAutoChaseEvent(PAButton*) { (void)selectLastFileName(); }

kerr_t View_ServiceRecorder::setAutoChaseState(bool on) {
    // The value goes through the button's own parameter 0, so a button that is missing or not
    // bound to the model yields kFail.
    if (m_pAutoChaseButton == nullptr || m_pAutoChaseButton->modelData(0) == nullptr) return kFail;
    return m_pAutoChaseButton->setModelValue(KVariant(on ? 1u : 0u), 0) < 0 ? kFail : 0;
}

}  // namespace ORVANE
