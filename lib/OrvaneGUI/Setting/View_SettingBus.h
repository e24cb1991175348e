// The Bus Setup page: per pair of AUX buses and of matrices, the signal type
// (a stereo pair or two mono buses), the send point and bus type (Pre EQ,
// Pre Fader, or a fixed-level bus) and the pan link of a stereo pair. Pairs
// and pan links are made and broken through the page's own link control;
// send point and bus type are written as parameters of the pair's first
// bus, and the store's link plug-ins carry them to the partner. The buttons
// only mirror the store: every refresh and change notification rebuilds
// them. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGBUS_H
#define ORVANEGUI_SETTING_VIEW_SETTINGBUS_H

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

class QPaintEvent;

namespace UIWidgets {
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class View_SettingBus : public View_AbstractSetting {
    Q_OBJECT
public:
    // A bus's send point and bus type.
    enum SendPointChoice : unsigned int {
        CHOICE_PRE_EQ = 0,
        CHOICE_PRE_FADER = 1,
        CHOICE_FIXED = 2,
        CHOICE_NONE = 4,
    };
    // The send point values of "Pre".
    static constexpr unsigned int kPreEQValue = 50;
    static constexpr unsigned int kPreFaderValue = 100;

    View_SettingBus(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingBus() override;

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    // Focuses "ScrollArea" while this page has the focus; 0x80000000 when it
    // has not or the layout has none (this platform's).
    kerr_t setDefaultFocus() override;

    kerr_t setSignalTypeButtons();
    // Categories 9 (AUX), 10 (AUX extension) and 14 (matrix).
    kerr_t setPanLinkButtons(unsigned int category);
    kerr_t setSendPointBusTypeButtons();
    // The expanded-AUX buttons (tags 18-23, 47-52, 55).
    kerr_t setShowOrHideWidget(bool show);
    kerr_t changePanLink(const ModelFramework::IModelData& data, unsigned int category);
    kerr_t changeSignalType(const ModelFramework::IModelData& data, unsigned int category);
    kerr_t changeSendPointBusType(const ModelFramework::IModelData& data, unsigned int category);
    // Patterns with "%0" for the channel id; a null bus-type pattern for a
    // category without fixed buses. 0, or 0x80000000 for a choice of none.
    kerr_t setSendPointBusType(const char* sendPointPattern, const char* busTypePattern, unsigned int channel,
                               unsigned int choice);
    unsigned int getSendPointBusType(const char* sendPointPattern, const char* busTypePattern,
                                     unsigned int channel) const;
    // AUX and matrix buses by their patterns; 1 for any other category.
    unsigned int getBusType(unsigned int category, unsigned int channel) const;
    static bool isExpandAuxMode();

    OrvaneMMSLinkControl& linkControl() { return m_LinkControl; }

public slots:
    void releasedButtonStLink(UIWidgets::PAButton* pButton);
    void releasedButtonPanLink(UIWidgets::PAButton* pButton);
    void releasedButtonSendPointBusType(UIWidgets::PAButton* pButton);
    void confirmStateChange(UIWidgets::PAButton* pButton, bool& returnConsumed);
    void paintContent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initButtons();
    UIWidgets::PAButton* buttonByTag(unsigned int tag) const;

    // Declared first: the link control is initialised with it.
    MMSFUNC::FieldCollectionForKR m_FieldCollection;
    OrvaneMMSLinkControl m_LinkControl;
    unsigned int m_ProductType = 0;
};

}  // namespace ORVANE

#endif
