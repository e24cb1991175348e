/*
 * Builds the meter scale and the CLEAR key from a static table and places the strip unit to their
 * right. When the strips are set, the last eight strips of the current bank are searched for real
 * channels, and a list of exactly four entries goes to the unit. Two model slots, named in the
 * constructor, supply the sends-on-fader target and the active cue, which CLEAR resets to 0. The
 * geometry of scale and key is remembered at construction, because resizing works from it.
 */
#include "View_EditorMasterStrip.h"
#include "EditorShared_p.h"

#include <QPainter>
#include <QResizeEvent>

#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "widget_EditorChStripMeter.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kMasterStripSource[] = "app/editor/View_EditorMasterStrip";
const char kActiveCue[] = "/Volatile/Cue:0/ActiveCategory:0";
const char kScaleColour[] = "#D8D8D8";
constexpr unsigned int kMasterSection = 8;

typedef OrvaneWidgetFactory F;

const UIWidgets::PALabelData kOverLabel = {false, 0, kScaleColour, kAlignCentre, "OVER",
                                           {KVariant(0), 1, "transparent"}};
const UIWidgets::PABaseData kScale = {{KVariant(0), 1, "transparent"}};
const UIWidgets::PAButtonData kClear = {
    UIWidgets::PAButton::Push, false, "", kAlignCentre, 1,
    {{KVariant(0), 2, "white", nullptr, nullptr, 2, ":/Editor/ChStrip/Cue/chstrip_bt_clearcue",
      ":/Editor/ChStrip/Cue/chstrip_bt_clearcue_handled"}},
    0};

const F::WidgetData kMasterStripWidgets[] = {
    {F::WT_LABEL, "LabelOver", 0, 2, 65, 48, 10, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kOverLabel, nullptr},
    {F::WT_BASE, "BaseMeterScale", 0, 2, 76, 50, 141, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kScale, nullptr},
    {F::WT_BUTTON, "CLEAR", 0, 2, 220, 50, 27, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr, &kClear,
     nullptr},
    {},
};

}  // namespace

const int View_EditorMasterStrip::kScaleLevels[5] = {6, 12, 20, 30, 60};

View_EditorMasterStrip::View_EditorMasterStrip(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_EditorAbstractChStrip(info, parent) {
    setObjectName(QStringLiteral("View_EditorMasterStrip"));
    OrvaneWidgetFactory factory;
    if (KLIB_FAILED(factory.create(this, kMasterStripWidgets))) (void)klib_cfg_dbgbrk(kMasterStripSource, __LINE__);
    m_Scale = findChild<UIWidgets::PABase*>(QStringLiteral("BaseMeterScale"));
    if (m_Scale != nullptr) {
        // Kept as the reference for resizeEvent, which works out sizes from this rectangle and not
        // from the current one, so repeated resizes do not add up.
        m_ScaleRect = m_Scale->geometry();
        connect(m_Scale, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_EditorMasterStrip::paintMeterScaleEvent);
    }
    m_Clear = findChild<UIWidgets::PAButton*>(QStringLiteral("CLEAR"));
    if (m_Clear != nullptr) {
        m_ClearRect = m_Clear->geometry();
        connect(m_Clear, &UIWidgets::PAButton::released, this, &View_EditorMasterStrip::releasedCueClearButton);
    }
    // QRect::right() is the last column inside the rectangle: for CLEAR at x 2 and 50 wide it is
    // 51, so the unit starts at 53. Without the key the unit starts at 0.
    const int x = m_Clear != nullptr ? m_ClearRect.right() + 2 : 0;
    m_Unit.setGeometry(x, 0, width() - x, height());
    m_Unit.setUnitType(Widget_EditorChStripUnit::UNIT_MASTER_STRIP);
    setParameterName(QString::fromLatin1(kTargetBus), SLOT_TARGET_BUS, false);
    setParameterName(QString::fromLatin1(kActiveCue), SLOT_ACTIVE_CUE, false);
}

View_EditorMasterStrip::~View_EditorMasterStrip() = default;

kerr_t View_EditorMasterStrip::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_EditorAbstractChStrip::eventOpen(rect, options);
    return KLIB_FAILED(r) ? r : 0;
}

kerr_t View_EditorMasterStrip::setChStrips() {
    OrvaneChStripCollection* strips = collection();
    if (strips == nullptr) return KERR_FAIL;
    const FaderBank::KindOfFaderBank kind = currentKind();
    const unsigned int n = strips->getChStripNum(kind);
    // Also keeps the unsigned n - kMasterSection below from wrapping around.
    if (n < kMasterSection) return KERR_FAIL;
    QVector<Widget_EditorChStripUnit::StripChInfo> list;
    // Walks backwards from the last strip. With n = 20 the body sees s from 19 down to 12, as the
    // test compares s before the decrement. It ends early once four channels are found, so those
    // nearest the end win; push_front keeps them in bank order.
    for (unsigned int s = n; s-- > n - kMasterSection && list.size() < kMasterStrips;) {
        const OrvaneChInfo channel = strips->getChInfo(kind, s);
        if (channel.getCategory() == OrvaneChInfo::CH_CAT_NONE) continue;
        list.push_front({channel, (uint8_t)OrvaneChStripCollection::getChStripFactor((int)s)});
    }
    // Fills up to four entries with empty channels, behind the real ones. At most four rounds run
    // and n is at least 8, so s cannot fall below zero.
    for (unsigned int s = n - 1; list.size() < kMasterStrips; --s)
        list.push_back({FaderBank::AbstractChStripCollection::noneChInfo(),
                        (uint8_t)OrvaneChStripCollection::getChStripFactor((int)s)});
    return m_Unit.setChStripInfo(list);
}

unsigned int View_EditorMasterStrip::getSendsOnFaderTarget() const {
    // 0 stands for no target, and is also the answer while the slot has no model data.
    return modelData(SLOT_TARGET_BUS) != nullptr ? modelValueUInt(SLOT_TARGET_BUS) : 0;
}

void View_EditorMasterStrip::releasedCueClearButton(UIWidgets::PAButton*) {
    if (modelData(SLOT_ACTIVE_CUE) == nullptr) return;
    (void)setModelValue(KVariant(0), SLOT_ACTIVE_CUE);
}

void View_EditorMasterStrip::paintMeterScaleEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    // The marks replace the scale's own painting: the event stays consumed.
    if (widget == nullptr) return;
    QPainter p(widget);
    paintMeterScale(p, widget->rect());
}

void View_EditorMasterStrip::paintMeterScale(QPainter& p, const QRect& r) {
    // For a scale 50 wide cx is 24: the left tick runs from 11 to 14, the number takes 14 to 33
    // and the right tick 33 to 36.
    const int cx = (r.left() + r.right()) / 2;
    // The levels are spread over 10 pixels less than the rectangle, so 131 for the designed height
    // of 141.
    const int height = r.height() - 10;
    for (int level : kScaleLevels) {
        const int y = Widget_EditorChStripMeter::convertMeterToPos(height, (unsigned int)level);
        p.setPen(QPen(QColor(kScaleColour), 1));
        UIWidgets::DrawHelper::drawLine(p, cx - 13, y, cx - 10, y);
        (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(cx - 10, y - 5), QPoint(cx + 9, y + 4)),
                                              QString::number(level), 0, QColor(kScaleColour), kAlignCentre);
        // Set again so that the right tick does not depend on the pen drawText leaves behind.
        p.setPen(QPen(QColor(kScaleColour), 1));
        UIWidgets::DrawHelper::drawLine(p, cx + 9, y, cx + 12, y);
    }
}

void View_EditorMasterStrip::resizeEvent(QResizeEvent* e) {
    if (e == nullptr) return;
    // At a height of 402 d is 100: the scale grows from 141 to 241 and CLEAR moves from y 220 to
    // 320, so the gap between them stays the same. A smaller height gives a negative d and shrinks
    // the scale.
    const int d = e->size().height() - kDesignHeight;
    if (m_Scale != nullptr) m_Scale->resize(m_ScaleRect.width(), m_ScaleRect.height() + d);
    if (m_Clear != nullptr) m_Clear->move(m_ClearRect.x(), m_ClearRect.y() + d);
    m_Unit.resize(260, e->size().height());
}

}  // namespace ORVANE
