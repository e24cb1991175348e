// The fader-calibration page of the maintenance view: a picture of the fader
// panel with unselected faders greyed out (failed ones marked red once the
// run has ended), a message, a title, a progress bar and three buttons. The
// panel's calibration process and this page meet only in the progress
// parameter: the page writes requests into it, the process the states it
// reaches; the page also keeps the fader selection the process reads. GUI
// thread only.
#ifndef ORVANEGUI_DIAG_WIDGET_FADERCALIBRATION_H
#define ORVANEGUI_DIAG_WIDGET_FADERCALIBRATION_H

#include <stdint.h>

#include <QRect>
#include <QString>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_FaderCalibration : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    typedef uint32_t StateFaderCalib;  // 0 to 18
    enum : uint32_t { STATE_NUM = 19, STATE_INVALID = 20, FADER_NUM_MAX = 33 };
    enum : unsigned int {
        TAG_START = 1,
        TAG_CANCEL = 2,
        TAG_APPLY = 3,
        TAG_MESSAGE = 6,
        TAG_TITLE = 7,
        TAG_PROGRESS_BAR = 8,
    };
    // One entry of a state's screen: kind 1 base, 2 label, 3 button.
    struct WidgetProp {
        uint32_t kind;
        bool visible;
        bool enabled;
        unsigned int tag;
        const char* text;
    };

    Widget_FaderCalibration(QWidget* parent, ProductType productType);

    kerr_t showAndSetProgress(bool set);
    kerr_t hideAndSetProgress(bool set);
    kerr_t setFaderCalibProgress(uint32_t progress);
    kerr_t setModelValue(uint32_t value, const QString& address);

    StateFaderCalib getFaderCalibState() const { return m_State; }
    kerr_t setFaderCalibState(StateFaderCalib state);
    static kerr_t faderCalibProgressToState(uint32_t progress, StateFaderCalib& state);
    static StateFaderCalib convFaderCalibProgressToStateMap(uint32_t progress);
    static uint32_t compensationProgressValue(uint32_t progress);
    // Entry 0 to 5 of the state of progress; null above 5 or without a state.
    static const WidgetProp* getFaderCalibWidgetProp(uint32_t progress, unsigned int entry);
    kerr_t getPanelRect(QRect& rect, ProductType productType) const;
    static unsigned int getChFaderNum(ProductType productType);
    kerr_t setupFaderCalibWidget(uint32_t progress);

    bool isFaderCalibFaderSelected() const;
    bool isFaderCalibFaderIsOK(unsigned int count, bool all) const;

    uint8_t progressPercent() const { return m_Percent; }
    UIWidgets::PAWidget* grayOut() const { return m_GrayOut; }

public slots:
    void releaseButton(UIWidgets::PAButton* button);
    void paintBaseProgress(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintChStripMask(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

private:
    static void initFaderCalibProgress();
    // 0 for a missing flag.
    uint32_t faderFlag(const char* pattern, unsigned int fader) const;
    kerr_t openConfirm(const char* type) const;

    ProductType m_ProductType;
    unsigned int m_ChFaderNum;
    uint8_t m_Percent = 0;
    StateFaderCalib m_State = 0;
    UIWidgets::PAWidget* m_GrayOut = nullptr;
};

}  // namespace ORVANE

#endif
