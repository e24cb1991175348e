/*
 * Runs a recall in two phases that share the grid's view mode, the candidate lists and one timer:
 * mode 3 compares and mode 4 applies. Opening the page clears the lists and sends the compare
 * request; a candidate change is stored at once and judged later in a single queued call. That
 * judgement enables the button in mode 3 and finishes the recall in mode 4. Pressing the button
 * only opens a confirmation, whose notification switches the mode, sends the apply request and
 * starts the timer.
 */
#include "OrvaneGUI/Setting/View_SettingDantePatchLibraryRecall.h"

#include <new>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/Widget_DantePatch.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory DanteRecallFactory;

// The position in this array is the slot number given to setParameterName, so the order has to
// match the slot names that modelValueUInt is called with. The two candidate addresses carry no
// port index, so one slot receives the changes of many ports.
const char* const kDanteRecallSlots[View_SettingDantePatchLibraryRecall::SLOT_COUNT] = {
    "/Status/WordClock:0/LockFs:0",
    "/Status/Dante:0/Config:0/ReceiveLatency:0",
    "/Status/Dante:0/Config:0/BitDepth:0",
    "/Status/Dante/InputPort/Patch/CandidateStatus",
    "/Status/Dante/OutputPort/Patch/CandidateStatus",
    "/Status/Dante:0/Config:0/DeviceLockStatus:0",
    "/Status/Dante:0/DDM:0/ConnectionState:0",
    "/Status/Dante:0/DanteInformation:0/Sync:0",
    "/Volatile/Dante:0/Request:0",
    "/Status/Dante:0/Error:0",
    "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlLocal:0",
    "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlRemote:0",
};

const UIWidgets::PABaseData kDanteRecallInfoBg = {{KVariant(0), 2, ":/Setting/Dante/dantepatch_info_bg"}};
const UIWidgets::PABaseData kDanteRecallBottomBg = {{KVariant(0), 2, ":/Setting/Dante/dantepatch_info_bpttom_bg"}};
const UIWidgets::PALabelData kDanteRecallTitle = {false, 12, "#bebebe", 0x84, "", {KVariant(0), 1, "#242424"}};
const UIWidgets::PALabelData kDanteRecallInfo = {false, 4, "#2cde2c", 0x81, "", {KVariant(0), 1, "#242424"}};
const UIWidgets::PALabelData kDanteRecallMessage = {false, 10, "#2cde2c", 0x81, "", {KVariant(0), 1, "#171717"}};
const UIWidgets::PAButtonData kDanteRecallButton = {
    UIWidgets::PAButton::Push,
    false,
    "Recall",
    0x84,
    1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, 3, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"}, {}},
    0};
const UIWidgets::PAButtonData kDanteRecallClose = {
    UIWidgets::PAButton::Push,
    false,
    "Close",
    0x84,
    1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, 3, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"}, {}},
    0};

#define DANTE_RECALL_ROW(type, tag, x, y, w, h, clickable, record)                                                    \
    {DanteRecallFactory::type, nullptr, tag, x, y, w, h, nullptr, nullptr, nullptr, clickable, false, false, nullptr, \
     nullptr, record, nullptr}
typedef View_SettingDantePatchLibraryRecall DanteRecallPage;
// Recall and Close share one rectangle at 488, 376, so they must not be visible together:
// eventOpen hides Close, and eventNotification hides Recall before finishRecall can show Close.
const DanteRecallFactory::WidgetData kDanteRecallRows[] = {
    DANTE_RECALL_ROW(WT_BASE, 0, 39, 65, 162, 303, false, &kDanteRecallInfoBg),
    DANTE_RECALL_ROW(WT_BASE, 0, 206, 373, 406, 48, false, &kDanteRecallBottomBg),
    DANTE_RECALL_ROW(WT_LABEL, DanteRecallPage::TAG_TITLE, 41, 140, 158, 25, false, &kDanteRecallTitle),
    DANTE_RECALL_ROW(WT_LABEL, DanteRecallPage::TAG_FS, 151, 272, 48, 16, false, &kDanteRecallInfo),
    DANTE_RECALL_ROW(WT_LABEL, DanteRecallPage::TAG_LATENCY, 151, 291, 48, 16, false, &kDanteRecallInfo),
    DANTE_RECALL_ROW(WT_LABEL, DanteRecallPage::TAG_BIT_DEPTH, 151, 308, 48, 16, false, &kDanteRecallInfo),
    DANTE_RECALL_ROW(WT_LABEL, DanteRecallPage::TAG_MESSAGE, 238, 388, 342, 20, false, &kDanteRecallMessage),
    DANTE_RECALL_ROW(WT_BUTTON, DanteRecallPage::TAG_RECALL, 488, 376, 120, 42, true, &kDanteRecallButton),
    DANTE_RECALL_ROW(WT_BUTTON, DanteRecallPage::TAG_CLOSE, 488, 376, 120, 42, true, &kDanteRecallClose),
    {}};
#undef DANTE_RECALL_ROW

}  // namespace

View_SettingDantePatchLibraryRecall::View_SettingDantePatchLibraryRecall(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent), m_Timer(this) {
    setObjectName(QStringLiteral("View_SettingDantePatchLibraryRecall"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_dante_patch_library_recall"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDanteRecallRows);
    for (unsigned int slot = 0; slot < SLOT_COUNT; ++slot)
        setParameterName(QLatin1String(kDanteRecallSlots[slot]), slot, true);
    m_Grid = new (std::nothrow) Widget_DantePatch(this, 3);
    if (m_Grid != nullptr) {
        m_Grid->move(207, 65);
        m_Grid->show();
    }
    // Tags 1 to 5 fill indexes 0 to 4. A missing label ends the construction inside this loop,
    // before the buttons are looked up and the timer is connected, so the other methods test their
    // pointers before use.
    for (unsigned int tag = TAG_TITLE; tag <= TAG_MESSAGE; ++tag) {
        m_Labels[tag - TAG_TITLE] = qobject_cast<UIWidgets::PALabel*>(findChildByTag(tag, 0xFFFFFFFF));
        if (m_Labels[tag - TAG_TITLE] == nullptr) return;
    }
    m_Recall = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_RECALL, 0xFFFFFFFF));
    m_Close = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_CLOSE, 0xFFFFFFFF));
    if (m_Recall != nullptr)
        connect(m_Recall, &UIWidgets::PAButton::released, this,
                &View_SettingDantePatchLibraryRecall::releasedRecallButton);
    if (m_Close != nullptr)
        connect(m_Close, &UIWidgets::PAButton::released, this, &View_SettingDantePatchLibraryRecall::releasedCloseButton);
    connect(&m_Timer, &QTimer::timeout, this, &View_SettingDantePatchLibraryRecall::onTimeout);
}

// Answers null for a tag outside 1 to 5, such as TAG_RECALL, as well as for a label that was not
// found, so callers need one test for both.
UIWidgets::PALabel* View_SettingDantePatchLibraryRecall::label(unsigned int tag) const {
    return tag >= TAG_TITLE && tag <= TAG_MESSAGE ? m_Labels[tag - TAG_TITLE] : nullptr;
}

void View_SettingDantePatchLibraryRecall::setMessage(const char* text, unsigned int alignment) {
    showDanteMessage(label(TAG_MESSAGE), text, alignment);
}

kerr_t View_SettingDantePatchLibraryRecall::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    if (OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT) != PRODUCT_RV8) return (kerr_t)0x80000000;
    const kerr_t base = View_AbstractSetting::eventOpen(rect, options);
    if (m_Grid != nullptr) (void)m_Grid->setViewMode(3);
    (void)setModelValue(KVariant(0u), SLOT_REQUEST);
    // Emptied before request word 2 asks for the new compare below. Candidates left from an
    // earlier visit would otherwise count in the first judgement.
    m_Candidates.clear();
    // The full title is kept and only the label gets a shortened copy, because finishRecall
    // shortens it again for another font and width. Without the option the title is empty.
    m_LibraryTitle = options.value(QStringLiteral("_SelectPatch")).toString();
    if (UIWidgets::PALabel* title = label(TAG_TITLE))
        (void)title->setTitle(UIWidgets::DrawHelper::elidedText(m_LibraryTitle, title->titleFontId(), title->width(),
                                                                QStringLiteral("..")));
    setMessage("Above settings will be recalled", 0x81);
    if (m_Recall != nullptr) {
        m_Recall->show();
        // The button stays disabled until evaluateCandidates finds no port in state 0, so a recall
        // can't be started on a half-finished compare.
        m_Recall->setEnabled(false);
    }
    if (m_Close != nullptr) m_Close->hide();
    (void)resetDanteCandidateStates();
    (void)setModelValue(KVariant(2u), SLOT_REQUEST);
    return base;
}

kerr_t View_SettingDantePatchLibraryRecall::eventRefresh() {
    const kerr_t base = View_AbstractSetting::eventRefresh();
    if (base != 0) return base;
    // The rate is divided as an integer, so 48000 is shown as 48k and 96000 as 96k.
    if (UIWidgets::PALabel* l = label(TAG_FS)) (void)l->setTitle(QStringLiteral("%1k").arg(modelValueUInt(SLOT_LOCK_FS) / 1000));
    if (UIWidgets::PALabel* l = label(TAG_LATENCY)) (void)l->setTitle(danteLatencyText(modelValueUInt(SLOT_RECEIVE_LATENCY)));
    if (UIWidgets::PALabel* l = label(TAG_BIT_DEPTH)) (void)l->setTitle(QString::number(modelValueUInt(SLOT_BIT_DEPTH)));
    return base;
}

kerr_t View_SettingDantePatchLibraryRecall::modelValueChanged(unsigned int index,
                                                              const ModelFramework::IModelData& data) {
    if (index != SLOT_INPUT_CANDIDATES && index != SLOT_OUTPUT_CANDIDATES) {
        const kerr_t base = View_AbstractSetting::modelValueChanged(index, data);
        if (base == 0) (void)refreshView();
        return base;
    }
    // The inherited handling only repaints the whole page; the grid's cells
    // repaint themselves for their ports, so a candidate change skips it.
    const kerr_t base = 0;
    (void)takeDanteCandidate(m_Candidates, index == SLOT_INPUT_CANDIDATES, data);
    // One dispatch carries many port changes: they are judged once after it.
    if (!m_EvaluationPosted) {
        m_EvaluationPosted = true;
        QMetaObject::invokeMethod(this, [this] { evaluateCandidates(); }, Qt::QueuedConnection);
    }
    return base;
}

// Runs from the event loop after the dispatch that posted it. The flag is cleared first, so a
// change that arrives from here on posts a new judgement and is not lost.
void View_SettingDantePatchLibraryRecall::evaluateCandidates() {
    m_EvaluationPosted = false;
    const unsigned int mode = m_Grid != nullptr ? m_Grid->viewMode() : 0;
    if (mode == 3) {
        if (m_Recall != nullptr) {
            m_Recall->setEnabled(!m_Candidates.any(0));
            m_Recall->update();
        }
    } else if (mode == 4 && !m_Candidates.any(3) && m_Timer.isActive()) {
        // The running timer is part of the condition because finishRecall stops it: later
        // candidate changes in mode 4 then can't raise the recalled message a second time.
        finishRecall();
    }
}

void View_SettingDantePatchLibraryRecall::finishRecall() {
    if (m_Close != nullptr) {
        m_Close->show();
        m_Close->update();
    }
    setMessage("Done", 0x84);
    m_Timer.stop();
    // The lengths passed below count the closing zero byte: "DantePatch" has 10 letters and is
    // sent as 11, "Dante Patch" has 11 and is sent as 12, and the title adds 1 to its UTF-8 size,
    // not to its number of characters.
    const QByteArray title =
        UIWidgets::DrawHelper::elidedText(m_LibraryTitle, 12, kRecalledTitleWidth, QStringLiteral("..")).toUtf8();
    (void)WMSG::requestWarningMessage("WMID_RECALLED_LIBRARY", KVariant("DantePatch", 11),
                                      KVariant(title.constData(), (unsigned int)title.size() + 1),
                                      KVariant("Dante Patch", 12));
}

// Reads the five states afresh at the moment of the press and leaves the verdict to the check
// shared with other Dante code. On false the caller stops without opening the confirmation.
bool View_SettingDantePatchLibraryRecall::checkDanteDevice() {
    DanteChangeState s;
    s.error = modelValueUInt(SLOT_ERROR);
    s.deviceLock = modelValueUInt(SLOT_DEVICE_LOCK);
    s.sync = modelValueUInt(SLOT_SYNC);
    s.controlLocal = modelValueUInt(SLOT_CONTROL_LOCAL);
    s.controlRemote = modelValueUInt(SLOT_CONTROL_REMOTE);
    return checkDanteChange(s);
}

// Nothing is applied here. The confirmation page receives this page's object name, and the recall
// starts when eventNotification gets the type "recallExec".
void View_SettingDantePatchLibraryRecall::releasedRecallButton(UIWidgets::PAButton*) {
    if (!checkDanteDevice()) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Message"), QStringLiteral("Recall Dante Patch?"));
    options.insert(QStringLiteral("_ViewName"), objectName());
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmDantePatchRecall"), options, true);
}

kerr_t View_SettingDantePatchLibraryRecall::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t base = View_AbstractSetting::eventNotification(options);
    if (options.value(QStringLiteral("_NotificationType")).toString() != QLatin1String("recallExec")) return base;
    if (m_Recall != nullptr) {
        m_Recall->hide();
        m_Recall->update();
    }
    setMessage("Applying...", 0x84);
    // The mode changes before request word 3 goes out, so candidate changes caused by the request
    // are judged as an apply and not as a compare, which would work on the hidden Recall button.
    if (m_Grid != nullptr) (void)m_Grid->setViewMode(4);
    (void)setModelValue(KVariant(3u), SLOT_REQUEST);
    // Started before the check for candidates, because finishRecall stops the timer. In the other
    // order a recall with nothing to apply would report success and still run into the time-out 15
    // s later.
    m_Timer.start(kApplyTimeoutMs);
    // No port has a candidate: none will be applied, so the recall ends here.
    if (!m_Candidates.any(2)) finishRecall();
    return base;
}

void View_SettingDantePatchLibraryRecall::onTimeout() { endTimedOutDanteApply(m_Close, label(TAG_MESSAGE), m_Timer); }

void View_SettingDantePatchLibraryRecall::releasedCloseButton(UIWidgets::PAButton*) { releaseDantePageBack(*this); }

// The timer is stopped before the base closes the page, so an apply still in progress can't report
// a time-out on a page that is no longer open.
kerr_t View_SettingDantePatchLibraryRecall::eventClose() {
    if (m_Grid != nullptr) (void)m_Grid->clear();
    m_Timer.stop();
    return View_AbstractSetting::eventClose();
}

}  // namespace ORVANE
