/*
 * Turns the setting in slot 0 into a back light byte through two 20-entry tables and sends it to
 * the LCD element. A reload reads the parameter and applies the power-save mode, while a change
 * report uses the reported data at full level. Both end in update(), the one place that sends.
 * elementsMoved() swaps the element and reloads, so a newly assigned LCD gets its brightness at
 * once.
 */
#include "UI/HUIEntity/HUILcdCtrl.h"

#include "UI/HUISystem/System/ParameterAccessor.h"

namespace HUISYSTEM {

namespace {

const unsigned char kLcdNormal[HUILcdCtrl::LEVELS] = {3,  4,  5,  6,   8,   10,  14,  18,  26,  34,
                                                      50, 66, 97, 128, 152, 174, 196, 220, 244, 255};
const unsigned char kLcdDimmed[HUILcdCtrl::LEVELS] = {1,  1,  1,  1,  1,  2,  3,  4,  6,  8,
                                                      12, 16, 24, 32, 35, 43, 49, 55, 61, 64};

// Settings count from 1 and the tables from 0: setting 9 reads entry 8, which is 26 normal and 6
// dimmed.
unsigned int lcdLevelIndex(int value) {
    if (value < 1) return 0;
    if (value > (int)HUILcdCtrl::LEVELS) return HUILcdCtrl::LEVELS - 1;
    return (unsigned int)value - 1;
}

}  // namespace

unsigned char HUILcdCtrl::normalLevel(int value) { return kLcdNormal[lcdLevelIndex(value)]; }
unsigned char HUILcdCtrl::dimmedLevel(int value) { return kLcdDimmed[lcdLevelIndex(value)]; }

HUILcdCtrl::HUILcdCtrl(HUIView* view) : HUIEntity(view) {}

HUILcdCtrl::~HUILcdCtrl() { (void)unregist(); }

kerr_t HUILcdCtrl::setPowerSave(unsigned int mode) {
    if (mode > POWER_OFF || mode == m_PowerSave) return RES_NONE;
    m_PowerSave = mode;
    return update(true, false, 0);
}

kerr_t HUILcdCtrl::update(bool reload, bool, UpdateFactor) {
    if (reload) {
        if (ModelFramework::IModelData* d = modelData(0)) {
            const int v = ParameterAccessor::value(d, nullptr).toInt32();
            m_Brightness = m_PowerSave == POWER_DIMMED ? dimmedLevel(v)
                           : m_PowerSave == POWER_OFF  ? 0
                                                       : normalLevel(v);
        }
    }
    // Disabling changes only what is sent; m_Brightness keeps the computed level for the next
    // update while enabled.
    if (m_Lcd) (void)m_Lcd->setLcdBrightness(m_Enabled ? m_Brightness : (unsigned char)DISABLED_BRIGHTNESS);
    return RES_NONE;
}

kerr_t HUILcdCtrl::modelValueChanged(unsigned int, const ModelFramework::IModelData& data) {
    // A change of the setting shows at full level, whatever the power save.
    m_Brightness = normalLevel(ParameterAccessor::value(&data, nullptr).toInt32());
    // No reload here: it would apply the power-save mode again and undo the full level.
    return update(false, false, 0);
}

kerr_t HUILcdCtrl::elementsMoved(const std::vector<IUnknownElement*>& elements) {
    m_Lcd = nullptr;
    if (elements.empty() || !elements[0]) return RES_NONE;
    IHUIElement* found = nullptr;
    if (elements[0]->queryInterface("ILcdcElement", found) != RES_NONE) return RES_NONE;
    m_Lcd = static_cast<ILcdcElement*>(found);
    return update(true, false, 0);
}

}  // namespace HUISYSTEM
