// The base of the input-side patch pages: for the selected channel the
// channel plate with its step buttons, the source patched to it on
// "SidePlate", and a grid of source plates below, pressing one of which
// patches that source. The base binds "#SEL_SELECT" to the shown channel
// and asks before an existing patch is replaced (what the output side
// shares with it is View_SettingAbstractPatchGrid);
// the derived page names the destination, the sources, the texts and the
// menu. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGABSTRACTPATCHINPUT_H
#define ORVANEGUI_SETTING_VIEW_SETTINGABSTRACTPATCHINPUT_H

#include "OrvaneGUI/Setting/View_SettingAbstractPatchGrid.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_PatchPlate;
struct OrvaneContextMenuItemData;

class View_SettingAbstractPatchInput : public View_SettingAbstractPatchGrid {
    Q_OBJECT
public:
    View_SettingAbstractPatchInput(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingAbstractPatchInput() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;

    // Opens the source-group confirmation (0 input, 1 USB, 2 Dante); a
    // failed opening raises "WMID_OPERATION_FAILED". The opening's result.
    kerr_t menuSelect(unsigned int group);

    Widget_PatchPlate* sidePlate() const { return m_SidePlate; }
    Widget_SettingPatchScrollAreaPatchPlate* grid() const { return m_Grid; }
    const QString& replaceText() const { return m_ReplaceText; }

public slots:
    void confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& isConsumed);

protected:
    virtual const OrvaneContextMenuItemData* getContextMenuItemData() const = 0;
    virtual kerr_t InitPatchScrollAreaWidgetInfo(_PlateWidgetInfo& info) = 0;
    virtual kerr_t updateSidePlateAddress() = 0;

    // Called by the derived constructor; 0, or 0x80000000 when a part is
    // missing (the parts built so far stay).
    kerr_t constructView();
    kerr_t updateReplaceAddr();
    kerr_t updateSidePlate() override;
    kerr_t updateScrollArea() override;

    Widget_SettingPatchScrollAreaCore* gridCore() const override;
    bool isSidePlate(UIWidgets::PAWidget* widget) const override;
    void updateSideIndicators() override;
    void channelSelected() override;
    kerr_t updateChannelAddress() override { return updateReplaceAddr(); }

    // Shared by every page of this base; filled just before a page is built.
    static _PlateWidgetInfo s_PlateWidgetInfo;

    QString m_ReplaceText;
    Widget_PatchPlate* m_SidePlate = nullptr;
    Widget_SettingPatchScrollAreaPatchPlate* m_Grid = nullptr;
};

}  // namespace ORVANE

#endif
