// The entity of an LCD back light: sets the brightness from a parameter
// (slot 0, values 1 to 20 through a table) with a power-save mode (0 normal,
// 1 dimmed, 2 off). Disabled, the back light shows the middle level 127.
//
// Threads: the panel thread only.
#ifndef UI_HUIENTITY_HUILCDCTRL_H
#define UI_HUIENTITY_HUILCDCTRL_H

#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIEntity.h"

namespace HUISYSTEM {

class HUILcdCtrl : public HUIEntity {
public:
    enum : unsigned int { POWER_NORMAL = 0, POWER_DIMMED = 1, POWER_OFF = 2, LEVELS = 20 };
    enum : unsigned char { DISABLED_BRIGHTNESS = 127 };

    explicit HUILcdCtrl(HUIView* view);
    ~HUILcdCtrl() override;

    kerr_t update(bool reload, bool whole, UpdateFactor factor) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t reset() override { return RES_NONE; }
    kerr_t elementsMoved(const std::vector<IUnknownElement*>& elements) override;

    void setEnabled(bool enabled) { m_Enabled = enabled; }
    bool isEnabled() const { return m_Enabled; }
    // Modes above 2 are ignored.
    kerr_t setPowerSave(unsigned int mode);
    unsigned int powerSave() const { return m_PowerSave; }
    unsigned char brightness() const { return m_Brightness; }

    // A value outside 1 to 20 reads the nearer end of the table.
    static unsigned char normalLevel(int value);
    static unsigned char dimmedLevel(int value);

private:
    ILcdcElement* m_Lcd = nullptr;
    unsigned char m_Brightness = DISABLED_BRIGHTNESS;
    bool m_Enabled = false;
    unsigned int m_PowerSave = POWER_NORMAL;
};

}  // namespace HUISYSTEM

#endif
