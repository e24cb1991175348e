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

static_assert(danteCandidateTagsInOrder<View_SettingDantePatchLibraryRecall>(View_SettingDantePatchLibraryRecall::TAG_RECALL),
              "tags of the candidate layout");

typedef OrvaneWidgetFactory DanteRecallFactory;

const UIWidgets::PALabelData kDanteRecallTitle = {false, 12, "#bebebe", 0x84, "", {KVariant(0), 1, "#242424"}};
const DanteRecallFactory::WidgetData kDanteRecallPicture = {
    DanteRecallFactory::WT_LABEL, nullptr, View_SettingDantePatchLibraryRecall::TAG_TITLE, 41, 140, 158, 25, nullptr,
    nullptr, nullptr, false, false, false, nullptr, nullptr, &kDanteRecallTitle, nullptr};
const UIWidgets::PAButtonData kDanteRecallButton = danteBarButton("Recall");

}  // namespace

View_SettingDantePatchLibraryRecall::View_SettingDantePatchLibraryRecall(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_SettingAbstractDanteCandidate(info, parent), m_Timer(this) {
    setObjectName(QStringLiteral("View_SettingDantePatchLibraryRecall"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_dante_patch_library_recall"));
    constructCandidatePage(kDanteRecallPicture, TAG_FS, kDanteRecallButton, 3);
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
    m_Candidates.clear();
    m_LibraryTitle = options.value(QStringLiteral("_SelectPatch")).toString();
    if (UIWidgets::PALabel* title = label(TAG_TITLE))
        (void)title->setTitle(UIWidgets::DrawHelper::elidedText(m_LibraryTitle, title->titleFontId(), title->width(),
                                                                QStringLiteral("..")));
    setMessage("Above settings will be recalled", 0x81);
    startCandidateSearch(m_Recall, 2);
    return base;
}

kerr_t View_SettingDantePatchLibraryRecall::eventRefresh() {
    const kerr_t base = View_AbstractSetting::eventRefresh();
    if (base != 0) return base;
    if (UIWidgets::PALabel* l = label(TAG_FS)) (void)l->setTitle(QStringLiteral("%1k").arg(modelValueUInt(SLOT_LOCK_FS) / 1000));
    if (UIWidgets::PALabel* l = label(TAG_LATENCY)) (void)l->setTitle(danteLatencyText(modelValueUInt(SLOT_RECEIVE_LATENCY)));
    if (UIWidgets::PALabel* l = label(TAG_BIT_DEPTH)) (void)l->setTitle(QString::number(modelValueUInt(SLOT_BIT_DEPTH)));
    return base;
}

void View_SettingDantePatchLibraryRecall::evaluateCandidates() {
    m_EvaluationPosted = false;
    const unsigned int mode = m_Grid != nullptr ? m_Grid->viewMode() : 0;
    if (mode == 3) {
        if (m_Recall != nullptr) {
            m_Recall->setEnabled(!m_Candidates.any(0));
            m_Recall->update();
        }
    } else if (mode == 4 && !m_Candidates.any(3) && m_Timer.isActive()) {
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
    const QByteArray title =
        UIWidgets::DrawHelper::elidedText(m_LibraryTitle, 12, kRecalledTitleWidth, QStringLiteral("..")).toUtf8();
    (void)WMSG::requestWarningMessage("WMID_RECALLED_LIBRARY", KVariant("DantePatch", 11),
                                      KVariant(title.constData(), (unsigned int)title.size() + 1),
                                      KVariant("Dante Patch", 12));
}

bool View_SettingDantePatchLibraryRecall::checkDanteDevice() {
    DanteChangeState s;
    s.error = modelValueUInt(SLOT_ERROR);
    s.deviceLock = modelValueUInt(SLOT_DEVICE_LOCK);
    s.sync = modelValueUInt(SLOT_SYNC);
    s.controlLocal = modelValueUInt(SLOT_CONTROL_LOCAL);
    s.controlRemote = modelValueUInt(SLOT_CONTROL_REMOTE);
    return checkDanteChange(s);
}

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
    if (m_Grid != nullptr) (void)m_Grid->setViewMode(4);
    (void)setModelValue(KVariant(3u), SLOT_REQUEST);
    m_Timer.start(kApplyTimeoutMs);
    // No port has a candidate: none will be applied, so the recall ends here.
    if (!m_Candidates.any(2)) finishRecall();
    return base;
}

void View_SettingDantePatchLibraryRecall::onTimeout() { endTimedOutDanteApply(m_Close, label(TAG_MESSAGE), m_Timer); }

void View_SettingDantePatchLibraryRecall::releasedCloseButton(UIWidgets::PAButton*) { releaseDantePageBack(*this); }

kerr_t View_SettingDantePatchLibraryRecall::eventClose() {
    if (m_Grid != nullptr) (void)m_Grid->clear();
    m_Timer.stop();
    return View_AbstractSetting::eventClose();
}

}  // namespace ORVANE
