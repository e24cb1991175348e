/*
 * Gives the strip thumbnails their common address texts, level scaling, recall-safe key painting
 * and meter handling. The functions are free and keep nothing between calls except a table of
 * constant looks built on first use. For the key, paintRecallSafeKey takes the index from the
 * key's slots, looks up the matching look and draws it.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbShared_p.h"

#include <QPainter>

#include "OrvaneGUI/Common/Widget_Meter.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {
namespace stripthumb {

// Holds only the looks for the values 0 and 1. The third look, on for all, depends on a second
// slot and comes from recallSafeState when the key is painted by paintRecallSafeKey.
const UIWidgets::PAButtonData kRecallSafeKeyLooks = {
    0, true, "", 0x84, 2,
    {{KVariant(0), 0, "white", nullptr, nullptr, 2, ":/ModuleThumb/Assign/assign_recallsafe_off", nullptr},
     {KVariant(1), 0, "white", nullptr, nullptr, 2, ":/ModuleThumb/Assign/assign_recallsafe_on", nullptr}},
    0};

QString fullAddress(const OrvaneChInfo& channel) { return QString::fromStdString(channel.toString(0)); }

QString shortAddress(const OrvaneChInfo& channel) { return QString::fromStdString(channel.toString(1)); }

int lawPosition(const ModelFramework::IModelData* fader, const Expression::IExpression* expression, int value,
                int resolution) {
    if (fader == nullptr || expression == nullptr || resolution < 2) return 0;
    Expression::PrmAttribute a;
    a.minimum = fader->minimumValue();
    a.maximum = fader->maximumValue();
    a.nominal = fader->nominalValue();
    a.defaultValue = fader->defaultValue();
    a.step = fader->stepValue();
    a.scale = fader->scalingValue();
    uint32_t ratio = 0;
    // A failed conversion counts as position 0. The upper limit is tested while the ratio is still
    // unsigned, so a huge one cannot turn negative: at resolution 100, a ratio of 120 gives 100.
    if (expression->toRatio(ratio, (uint32_t)resolution, KVariant((int32_t)value), a) < 0) return 0;
    return ratio > (uint32_t)resolution ? resolution : (int)ratio;
}

// With limits 0 and 1000, 1200 gives 1000 and -5 gives 0.
int clampToFader(const ModelFramework::IModelData& fader, int value) {
    const int lo = fader.minimumValue().toInt32(), hi = fader.maximumValue().toInt32();
    return value < lo ? lo : (value > hi ? hi : value);
}

namespace {
// The callers pass string literals, which last as long as the static looks made from them.
UIWidgets::PaintStateInfo safeLook(const char* image) {
    UIWidgets::PaintStateInfo s;
    s.fontId = 0;
    s.textColor = QColor(Qt::white);
    s.imageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP;
    s.background = image;
    return s;
}
}  // namespace

// An index outside 0 to 2 gives the off look. The table is static, so the returned reference stays
// valid after the call.
const UIWidgets::PaintStateInfo& recallSafeState(int index) {
    static const UIWidgets::PaintStateInfo kLooks[3] = {safeLook(":/ModuleThumb/Assign/assign_recallsafe_off"),
                                                        safeLook(":/ModuleThumb/Assign/assign_recallsafe_on"),
                                                        safeLook(":/ModuleThumb/Assign/assign_recallsafe_all_on")};
    return kLooks[index < 0 || index > 2 ? 0 : index];
}

// A key that is on but has no slot 1 counts as on for all, index 2, just like one whose slot 1 is
// false.
int recallSafeIndex(const UIWidgets::PAWidget& key) {
    if (!key.modelValueBool(0)) return 0;
    return key.slotCount() > 1 && key.modelValueBool(1) ? 1 : 2;
}

bool paintRecallSafeKey(UIWidgets::PAWidget* widget) {
    UIWidgets::PAButton* key = qobject_cast<UIWidgets::PAButton*>(widget);
    if (key == nullptr) return false;
    // A QPainter on a widget works only during that widget's paint event, so this is to be called
    // from the key's paint delegate.
    QPainter p(key);
    (void)UIWidgets::DrawHelper::drawButton(p, p.viewport(), Qt::AlignCenter, key->title(),
                                            recallSafeState(recallSafeIndex(*key)), key->isHandled());
    return true;
}

void paintMeterPair(QPainter& painter, Widget_Meter* first, const QRect& firstRect, Widget_Meter* second,
                    const QRect& secondRect) {
    const std::pair<Widget_Meter*, QRect> meters[2] = {{first, firstRect}, {second, secondRect}};
    for (const auto& m : meters) {
        if (m.first == nullptr) continue;
        // Saved and restored for each meter, so that what the first one sets on the painter does
        // not affect the second.
        painter.save();
        (void)m.first->paintContents(painter, m.second);
        painter.restore();
    }
}

bool metersChanged(std::initializer_list<UIWidgets::PAMeter*> meters) {
    bool changed = false;
    // There is no early exit: a meter left out would keep its old reading and report the change at
    // a later tick instead.
    for (UIWidgets::PAMeter* m : meters)
        if (m != nullptr && m->takeReadingChange()) changed = true;
    return changed;
}

}  // namespace stripthumb
}  // namespace ORVANE
