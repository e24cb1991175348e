// The base of the input-side patch pages: for the selected channel the
// channel plate with its step buttons, the source patched to it on
// "SidePlate", and a grid of source plates below, pressing one of which
// patches that source. The base binds "#SEL_SELECT" to the shown channel,
// follows channel, user and fader-bank changes, refreshes the signal
// indicators while open and asks before an existing patch is replaced;
// the derived page names the destination, the sources, the texts and the
// menu. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGABSTRACTPATCHINPUT_H
#define ORVANEGUI_SETTING_VIEW_SETTINGABSTRACTPATCHINPUT_H

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_ChNamePlate;
class Widget_PatchPlate;
struct OrvaneContextMenuItemData;

class View_SettingAbstractPatchInput : public View_AbstractSetting {
    Q_OBJECT
public:
    // The fader bank whose strips are not console channels.
    static constexpr unsigned int kRemoteFaderBank = 6;
    static constexpr int kIndicatorInterval = 60;

    View_SettingAbstractPatchInput(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingAbstractPatchInput() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    // The grid's default focus while this page has the focus; 0x80000000 otherwise.
    kerr_t setDefaultFocus() override;

    // Opens the source-group confirmation (0 input, 1 USB, 2 Dante); a
    // failed opening raises "WMID_OPERATION_FAILED". The opening's result.
    kerr_t menuSelect(unsigned int group);

    const OrvaneChInfo& channel() const { return m_Channel; }
    Widget_ChNamePlate* centerPlate() const { return m_CenterPlate; }
    Widget_PatchPlate* sidePlate() const { return m_SidePlate; }
    Widget_SettingPatchScrollAreaPatchPlate* grid() const { return m_Grid; }
    int indicatorTimerId() const { return m_TimerId; }
    const QString& replaceText() const { return m_ReplaceText; }

public slots:
    virtual void releasedIncDecButton(UIWidgets::PAButton* pButton) = 0;
    void delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                   const ModelFramework::IModelData& data, bool& isConsumed);
    void confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& isConsumed);
    void menuDefault();

protected:
    virtual const OrvaneContextMenuItemData* getContextMenuItemData() const = 0;
    virtual kerr_t InitPatchScrollAreaWidgetInfo(_PlateWidgetInfo& info) = 0;
    virtual kerr_t updateMenuStatus() = 0;
    virtual kerr_t updateSidePlateAddress() = 0;
    // Title and message ("%1" the current source, "%2" the new one) of the
    // change confirmation.
    virtual QString getConfirmClearTitle() const = 0;
    virtual QString getConfirmClearMessage() const = 0;
    virtual QString getConfirmDefaultMode() const = 0;
    virtual QString getConfirmDefaultTitle() const = 0;
    // "%1" the channel.
    virtual QString getConfirmDefaultMessage() const = 0;
    virtual kerr_t checkSelectCh() = 0;
    virtual kerr_t setSelectCenterPlate(const UIWidgets::ViewOptions& options) = 0;

    // Called by the derived constructor; 0, or 0x80000000 when a part is
    // missing (the parts built so far stay).
    kerr_t constructView();
    kerr_t constructScrollAreaShadow(UIWidgets::PAWidget* parent);
    kerr_t updateReplaceAddr();
    kerr_t updateCenterPlate();
    kerr_t updateSidePlate();
    kerr_t updateScrollArea();
    void timerEvent(QTimerEvent* event) override;

    // Shared by every page of this base; filled just before a page is built.
    static _PlateWidgetInfo s_PlateWidgetInfo;

    QString m_ReplaceText;
    Widget_ChNamePlate* m_CenterPlate = nullptr;
    Widget_PatchPlate* m_SidePlate = nullptr;
    Widget_SettingPatchScrollAreaPatchPlate* m_Grid = nullptr;
    OrvaneChInfo m_Channel;
    int m_TimerId = 0;
};

}  // namespace ORVANE

#endif
