// The channel-colour page of the maintenance view: the red, green and blue
// light levels of each of the eight channel colours on each of 33 channel
// strips, in the "Calibration" field. The strip comes from the selected-strip
// parameter, the colour from eight buttons, and three knobs change the levels
// in the store at once. The levels of the moment the page was entered (or
// last applied) are kept in a table and written back when the page is left
// without "Apply". GUI thread only.
#ifndef ORVANEGUI_DIAG_WIDGET_CHCOLORCALIBRATION_H
#define ORVANEGUI_DIAG_WIDGET_CHCOLORCALIBRATION_H

#include <stdint.h>

#include <QString>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_ChColorCalibration : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    enum ChColor : uint32_t {
        CH_COLOR_PURPLE = 0,
        CH_COLOR_MAGENTA = 1,
        CH_COLOR_RED = 2,
        CH_COLOR_ORANGE = 3,
        CH_COLOR_YELLOW = 4,
        CH_COLOR_BLUE = 5,
        CH_COLOR_CYAN = 6,
        CH_COLOR_GREEN = 7,
        CH_COLOR_NUM = 8,
    };
    enum ChColorRGB : uint32_t { CH_COLOR_R = 0, CH_COLOR_G = 1, CH_COLOR_B = 2, CH_COLOR_RGB_NUM = 3 };
    enum : uint32_t { CH_STRIP_NUM = 33 };
    enum : unsigned int { TAG_APPLY = 9, TAG_RESET_ALL = 10, TAG_KNOB_R = 11, TAG_KNOB_G = 12, TAG_KNOB_B = 13 };

    Widget_ChColorCalibration(QWidget* parent, ProductType productType);

    // Empty for a strip above 32, a colour above 7 or a component above 2.
    static QString getChColorCalibAddress(uint32_t strip, uint32_t colour, uint32_t component);

    kerr_t setChColorValue(uint32_t strip, uint32_t colour, uint32_t component, int32_t delta);
    kerr_t applyAllChCalibData();
    kerr_t setDefaultAllChCalibData();
    kerr_t backupAllChColorCalibData();
    kerr_t restoreAllChColorCalibData();
    kerr_t backupData();
    kerr_t restoreData();
    kerr_t showAndBackupData(bool backup);
    kerr_t hideAndRestoreData(bool restore);

    kerr_t getModelValue(uint32_t& value, const QString& address) const;
    kerr_t getModelMinValue(int32_t& value, const QString& address) const;
    kerr_t getModelDefaultValue(uint32_t& value, const QString& address) const;
    kerr_t setModelValue(uint32_t value, const QString& address);

    // The saved level of the table (0 outside it).
    static uint32_t savedLevel(uint32_t strip, uint32_t colour, uint32_t component);
    UIWidgets::PAWidget* grayOut() const { return m_GrayOut; }

public slots:
    void releaseButton(UIWidgets::PAButton* button);
    void encoderKnob(UIWidgets::PAWidget* knob, UIWidgets::HUIEncoderEvent& event, bool& returnConsumed);
    void paintKnob(UIWidgets::PAWidget* knob, QPaintEvent& event, bool& returnConsumed);
    void paintChStripMask(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintSelectionBar(UIWidgets::PAWidget* bar, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

private:
    // The selected strip and colour; false when either cannot be used.
    bool selection(uint32_t& strip, uint32_t& colour) const;
    kerr_t turn(uint32_t component, const UIWidgets::HUIEncoderEvent& e);
    kerr_t setPanelMode(const char* mode);

    ProductType m_ProductType;
    UIWidgets::PAWidget* m_GrayOut = nullptr;
};

}  // namespace ORVANE

#endif
