// The two MIDI assignment editors on the event editor core: what a received
// program change recalls (nothing, or a scene of bank A or B) for one
// channel or bank and program number, and what one control-change number
// moves (a channel's fader or its ON switch). The setup page opens them by
// name with the row's numbers as options. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGMIDICHANGEEDITORS_H
#define ORVANEGUI_SETTING_VIEW_SETTINGMIDICHANGEEDITORS_H

#include <stdint.h>

#include "OrvaneGUI/Setting/View_SettingMIDIEventChangeCore.h"

namespace ORVANE {

class View_SettingMIDIProgramChange : public View_SettingMIDIEventChangeCore {
    Q_OBJECT
public:
    enum SlotEnum : unsigned int { SLOT_MODE_TYPE = 3, SLOT_MODE_BANK = 4 };

    View_SettingMIDIProgramChange(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingMIDIProgramChange() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    int getFunction() const override;
    // 1 (bank B) when the stored scene number begins with "B".
    int getParam1() const override;
    int getParam2() const override;

    uint32_t bankIndex() const { return m_Bank; }
    uint32_t programIndex() const { return m_Program; }

private:
    uint32_t m_Bank = 0;
    uint32_t m_Program = 0;
};

class View_SettingMIDIControlChange : public View_SettingMIDIEventChangeCore {
    Q_OBJECT
public:
    View_SettingMIDIControlChange(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingMIDIControlChange() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;

    uint32_t controller() const { return m_Controller; }

private:
    uint32_t m_Controller = 0;
};

}  // namespace ORVANE

#endif
