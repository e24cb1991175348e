// What the input and output patch page bases share: the selected channel on
// the centre plate with its step buttons, a grid of plates below, the
// signal indicators refreshed while the page is open, the page's close on
// the remote fader bank, the menu follow on a change of user and the
// reset-to-default question. The two bases name the side plates, the grid
// and what a newly selected channel refreshes. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGABSTRACTPATCHGRID_H
#define ORVANEGUI_SETTING_VIEW_SETTINGABSTRACTPATCHGRID_H

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_ChNamePlate;
class Widget_SettingPatchScrollAreaCore;

class View_SettingAbstractPatchGrid : public View_AbstractSetting {
    Q_OBJECT
public:
    // The fader bank whose strips are not console channels.
    static constexpr unsigned int kRemoteFaderBank = 6;
    static constexpr int kIndicatorInterval = 60;

    // Where a missing centre plate is reported from the default question.
    struct MissingPlateReport {
        const char* source;
        int line;
    };

    View_SettingAbstractPatchGrid(UIWidgets::ViewInfo& info, QWidget* parent, MissingPlateReport report);
    ~View_SettingAbstractPatchGrid() override;

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    // The grid's default focus while this page has the focus; 0x80000000 otherwise.
    kerr_t setDefaultFocus() override;

    const OrvaneChInfo& channel() const { return m_Channel; }
    Widget_ChNamePlate* centerPlate() const { return m_CenterPlate; }
    int indicatorTimerId() const { return m_TimerId; }

public slots:
    virtual void releasedIncDecButton(UIWidgets::PAButton* pButton) = 0;
    void delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                   const ModelFramework::IModelData& data, bool& isConsumed);
    void menuDefault();

protected:
    virtual Widget_SettingPatchScrollAreaCore* gridCore() const = 0;
    // A side plate, whose source change refreshes the side plates.
    virtual bool isSidePlate(UIWidgets::PAWidget* widget) const = 0;
    virtual void updateSideIndicators() = 0;
    // After m_Channel took a newly selected channel.
    virtual void channelSelected() = 0;
    // Before the plates on a refresh: the page's addresses.
    virtual kerr_t updateChannelAddress() { return 0; }
    virtual kerr_t updateSidePlate() = 0;
    virtual kerr_t updateScrollArea() = 0;
    virtual kerr_t updateMenuStatus() = 0;
    virtual kerr_t checkSelectCh() = 0;
    virtual kerr_t setSelectCenterPlate(const UIWidgets::ViewOptions& options) = 0;
    // "%1" the current source, "%2" the new one (input); "%1" the channel (output).
    virtual QString getConfirmClearTitle() const = 0;
    virtual QString getConfirmClearMessage() const = 0;
    virtual QString getConfirmDefaultMode() const = 0;
    virtual QString getConfirmDefaultTitle() const = 0;
    // "%1" the channel.
    virtual QString getConfirmDefaultMessage() const = 0;

    // Builds the layout, binds the page slots and finds the centre plate at
    // the tag; 0x80000000 without it.
    kerr_t constructLayout(const OrvaneWidgetFactory::WidgetData* layout, unsigned int centerTag);
    // The step buttons' releases go to releasedIncDecButton.
    void connectStepButtons(unsigned int decTag, unsigned int incTag);
    // A side plate's source changes come to delegateModelValueChanged.
    void connectSidePlate(UIWidgets::PAWidget* plate);
    kerr_t constructScrollAreaShadow(UIWidgets::PAWidget* parent);
    kerr_t updateCenterPlate();
    // The address step, the centre, the side plates, the grid and the menu.
    kerr_t refreshChannelParts();
    // Asks before a plate's source is replaced, when the preference asks for
    // it: the question writes value to the plate (isConsumed false then).
    void askPatchChange(const UIWidgets::PAWidget& plate, unsigned int value, const QString& title,
                        const QString& message, const QString& first, const QString& second, bool& isConsumed);
    void timerEvent(QTimerEvent* event) override;

    Widget_ChNamePlate* m_CenterPlate = nullptr;
    OrvaneChInfo m_Channel;
    int m_TimerId = 0;

private:
    MissingPlateReport m_MissingPlate;
};

}  // namespace ORVANE

#endif
