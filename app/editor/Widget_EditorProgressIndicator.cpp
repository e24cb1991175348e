#include "Widget_EditorProgressIndicator.h"
#include "EditorShared_p.h"

#include <QTimerEvent>

#include "UI/GUISystem/gui_StyleCollection.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char* const kProgressCircles[Widget_EditorProgressIndicator::kFrames] = {
    ":/Common/Confirmation/cfm_progress_circle01", ":/Common/Confirmation/cfm_progress_circle02",
    ":/Common/Confirmation/cfm_progress_circle03", ":/Common/Confirmation/cfm_progress_circle04",
    ":/Common/Confirmation/cfm_progress_circle05", ":/Common/Confirmation/cfm_progress_circle06",
    ":/Common/Confirmation/cfm_progress_circle07", ":/Common/Confirmation/cfm_progress_circle08",
    ":/Common/Confirmation/cfm_progress_circle09", ":/Common/Confirmation/cfm_progress_circle10",
    ":/Common/Confirmation/cfm_progress_circle11", ":/Common/Confirmation/cfm_progress_circle12",
};

void registerProgressCircles() {
    static bool done = false;
    if (done) return;
    done = true;
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    for (const char* path : kProgressCircles) (void)styles.addImage(QString::fromLatin1(path), true);
}

}  // namespace

Widget_EditorProgressIndicator::Widget_EditorProgressIndicator(QWidget* parent) : UIWidgets::PABase(parent) {
    registerProgressCircles();
    setObjectName(QStringLiteral("Widget_EditorProgressIndicator"));
    setFixedSize(kWidth, kHeight);
    (void)addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, kProgressCircles[0]);
    setClickable(false);
    (void)setOpaquePaint(true);
    hide();
}

Widget_EditorProgressIndicator::~Widget_EditorProgressIndicator() { (void)stop(); }

kerr_t Widget_EditorProgressIndicator::start() {
    if (m_TimerId != 0) return kFail;
    m_Frame = 0;
    m_TimerId = startTimer(kFrameMs, Qt::CoarseTimer);
    if (m_TimerId == 0) {
        K_LOG("[W] Widget_EditorProgressIndicator::start - no timer\n");
        return kFail;
    }
    show();
    return 0;
}

kerr_t Widget_EditorProgressIndicator::stop() {
    if (m_TimerId != 0) killTimer(m_TimerId);
    m_TimerId = 0;
    hide();
    return 0;
}

void Widget_EditorProgressIndicator::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_TimerId || m_TimerId == 0) {
        UIWidgets::PABase::timerEvent(e);
        return;
    }
    (void)addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, kProgressCircles[m_Frame]);
    m_Frame = (m_Frame + 1) % kFrames;
    update();
}

}  // namespace ORVANE
