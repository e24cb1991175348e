// The console's maintenance screen in "LayerDiag": a navigation column of
// page buttons on the left and one page widget at a time to its right
// (memory and Dante initialisation, input and output port trims, fader,
// screen and channel-colour calibration, the cooling fan). The page value in
// the store chooses the page; a running fader calibration locks the
// navigation; closing brings the console back to the normal run mode. The
// console's GUI root opens it in run mode 1; the editor never does. GUI
// thread only.
#ifndef ORVANEGUI_DIAG_VIEW_MAINTENANCE_H
#define ORVANEGUI_DIAG_VIEW_MAINTENANCE_H

#include <stdint.h>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/GUISystem/gui_View.h"
#include "UI/GUISystem/gui_ViewCourse.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_ChColorCalibration;
class Widget_CoolingFanSetting;
class Widget_FaderCalibration;
class Widget_PortTrim;

class View_Maintenance : public UIWidgets::View {
    Q_OBJECT
public:
    enum : uint32_t { PAGE_NUM = 7, PAGE_FAN = 7, PAGE_CH_COLOR = 8, PAGE_MAX = 8 };
    enum : unsigned int { TAG_DANTE = 3, TAG_FADER_CALIBRATION = 6, TAG_EXIT = 10 };

    View_Maintenance(UIWidgets::ViewInfo& info, QWidget* parent);

    // Shows the widget of page and hides the others; without opening, the
    // page left runs its leave action. 0x80000000 above page 8.
    kerr_t showHidePageWidget(uint32_t page, bool opening);
    // Locks every button while a fader calibration runs (3 to 203).
    kerr_t setDisableNavigationButton(uint32_t progress);

    uint32_t rememberedPage() const { return m_Page; }
    ProductType productType() const { return m_ProductType; }
    // Page 0 to 6 (null above, or when it could not be made).
    UIWidgets::PAWidget* pageWidget(uint32_t page) const { return page < PAGE_NUM ? m_Pages[page] : nullptr; }
    Widget_PortTrim* inputPortTrim() const;
    Widget_PortTrim* outputPortTrim() const;
    Widget_FaderCalibration* faderCalibration() const;
    Widget_ChColorCalibration* chColorCalibration() const { return m_ChColor; }
    Widget_CoolingFanSetting* coolingFanSetting() const { return m_Fan; }
    UIWidgets::PAWidget* navigation() const;
    UIWidgets::PAButton* navigationButton(unsigned int tag) const;

    class ViewHolder_Maintenance : public UIWidgets::ViewHolder {
    public:
        ViewHolder_Maintenance(QObject* parent, const char* layerName, const char* viewName, bool keep)
            : UIWidgets::ViewHolder(parent, layerName, viewName, keep) {}
        UIWidgets::View* createInstance(QWidget* parent) override;
    };

public slots:
    void paintNavigation(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void releaseButton(UIWidgets::PAButton* button);

protected:
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;

private:
    kerr_t resetScreenBrightness();

    UIWidgets::PAWidget* m_Pages[PAGE_NUM] = {};
    Widget_ChColorCalibration* m_ChColor = nullptr;
    Widget_CoolingFanSetting* m_Fan = nullptr;
    ProductType m_ProductType = PRODUCT_NONE;
    uint32_t m_Page = 0;
};

}  // namespace ORVANE

#endif
