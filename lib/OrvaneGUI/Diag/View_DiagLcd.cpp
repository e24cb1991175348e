/*
 * Shows full-screen test pictures and colours and collects the operator's pass or fail for them.
 * Opening with the matching command id puts up the current pattern; touches and knob ticks both go
 * through loadImage(), which fills m_Pixmap, and paintEvent() just draws that. Releasing the knob
 * button raises the judgment popup, which from then on receives the knob ticks. Its signal ends in
 * slotPopupJudgmentResult(), where the reply goes out before the request to close the layer.
 */
#include "OrvaneGUI/Diag/View_DiagLcd.h"

#include <QMouseEvent>
#include <QPainter>

#include "DiagFramework/DiagFramework.h"
#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "OrvaneGUI/Diag/Widget_DiagPopup.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// The image paths must stay in the first three places: lcdPatternImage() caches by this index and
// has room for 0 to 2. The other entries are colour names for QColor.
const char* const kLcdPatterns[View_DiagLcd::PATTERN_NUM] = {
    ":/Diag/diag_lcd_0", ":/Diag/diag_lcd_1", ":/Diag/diag_lcd_2", "white", "red", "green", "blue", "black"};
const int kLcdCommandId = 32;

// The three images, loaded once for the process: a step to one of them
// must not wait for a 1024 x 600 PNG to be decoded.
const QPixmap& lcdPatternImage(int index) {
    static QPixmap images[3];
    static bool loaded[3] = {false, false, false};
    if (!loaded[index]) {
        (void)images[index].load(QLatin1String(kLcdPatterns[index]));
        // Set even when load() fails, so a failed image is not tried again.
        loaded[index] = true;
    }
    return images[index];
}

}  // namespace

UIWidgets::View* View_DiagLcd::ViewHolder_DiagLcd::createInstance(QWidget* parent) {
    return new View_DiagLcd(viewInfo(), parent);
}

View_DiagLcd::View_DiagLcd(UIWidgets::ViewInfo& info, QWidget* parent) : View(info, parent) {
    setObjectName(QStringLiteral("View_DiagLcd"));
    // Fallback for when there is no GUI root or the layer is null.
    QSize size(1024, 600);
    if (OrvaneGUISystem* root = diagGUIRoot()) {
        UIWidgets::ViewLayer& layer = root->viewLayer(info.layerName());
        if (!layer.isNull()) size = layer.rect().size();
    }
    setFixedSize(size);
    m_Pixmap = QPixmap(size);
    m_Popup = new Widget_DiagPopupJudgment(*this, QRect(256, 172, 512, 256));
    m_Popup->hide();
    connect(m_Popup, &Widget_DiagPopupJudgment::signalPopupResult, this, &View_DiagLcd::slotPopupJudgmentResult);
}

kerr_t View_DiagLcd::loadImage(int step) {
    // The second % handles negative steps, as C++ keeps the sign: from 0 with step -1, -1 % 8 is
    // -1, plus 8 is 7, the last pattern.
    m_Pattern = ((m_Pattern + step) % PATTERN_NUM + PATTERN_NUM) % PATTERN_NUM;
    const char* entry = kLcdPatterns[m_Pattern];
    if (entry[0] == ':' && entry[1] == '/') {
        m_Pixmap = lcdPatternImage(m_Pattern);
    } else {
        // m_Pixmap may share its data with a cached image; QPixmap detaches on painting, so the
        // cache keeps its picture.
        QPainter p(&m_Pixmap);
        UIWidgets::DrawHelper::fillRect(p, m_Pixmap.rect(), QColor(QLatin1String(entry)));
    }
    update();
    return 0;
}

kerr_t View_DiagLcd::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    if (options.value(QStringLiteral("_Diag_CommandId")) != QVariant(kLcdCommandId)) return UIWidgets::RES_IGNORED;
    // One step: the reply always carries sequence number 0.
    (void)options.value(QStringLiteral("_Diag_SequenceNo")).toUInt();
    (void)loadImage(0);
    setFocus(Qt::OtherFocusReason);
    return View::eventOpen(rect, options);
}

kerr_t View_DiagLcd::eventClose() {
    (void)View::eventClose();
    clearFocus();
    return UIWidgets::RES_NONE;
}

void View_DiagLcd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::fillRect(p, rect(), Qt::black);
    p.drawPixmap(0, 0, m_Pixmap);
}

void View_DiagLcd::mousePressEvent(QMouseEvent* e) {
    if (e == nullptr) return;
    (void)loadImage(qRound(e->localPos().x()) < width() / 2 ? -1 : 1);
}

bool View_DiagLcd::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e != nullptr && e->panelId().function() == kDiagKnobFunction) {
        // While the verdict is asked the knob is the popup's.
        if (m_Popup != nullptr && !m_Popup->isHidden()) {
            (void)QCoreApplication::sendEvent(m_Popup, e);
            return true;
        }
        (void)loadImage(e->ticks());
    }
    return true;
}

bool View_DiagLcd::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    if (e == nullptr || e->panelId().function() != kDiagKnobFunction || m_Popup == nullptr) return true;
    // A release while the popup is open must not reset its selection.
    if (!m_Popup->isHidden()) return true;
    (void)m_Popup->setSelButton(1);
    (void)m_Popup->setCommandId(kLcdCommandId);
    (void)m_Popup->setMessage(QStringLiteral("LCD diag result."));
    m_Popup->show();
    m_Popup->raise();
    m_Popup->setFocus(Qt::OtherFocusReason);
    return true;
}

void View_DiagLcd::slotPopupJudgmentResult(uint32_t result, uint32_t commandId) {
    // The close request goes out for a foreign id too; just the reply is tied to this command.
    if (commandId == (uint32_t)kLcdCommandId)
        (void)DiagFramework::DiagAccessor::replyDiagResult(
            kLcdCommandId, 0, result != 0 ? DiagFramework::DIAG_RESULT_PASS : DiagFramework::DIAG_RESULT_FAIL, nullptr);
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerDiagUpper"), QString(), true);
}

}  // namespace ORVANE
