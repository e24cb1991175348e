// The base of the output-side patch pages, the twin of the input base with
// the roles reversed: the selected channel is the source, up to three side
// plates name the output ports it feeds (a "..." mark when there are more),
// and pressing a port of the grid below patches the channel to it. Its
// menu clears every port the channel feeds or resets them to default.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGABSTRACTPATCHOUTPUT_H
#define ORVANEGUI_SETTING_VIEW_SETTINGABSTRACTPATCHOUTPUT_H

#include <QList>
#include <QVariant>

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Setting/View_SettingAbstractPatchGrid.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"

namespace UIWidgets {
class PAButton;
class PALabel;
}

namespace ORVANE {

class Widget_PortPlate;

class View_SettingAbstractPatchOutput : public View_SettingAbstractPatchGrid {
    Q_OBJECT
public:
    static constexpr int kSidePlateCount = 3;
    // Menu positions.
    static constexpr unsigned int kMenuClear = 2;
    static constexpr unsigned int kMenuDefault = 4;

    View_SettingAbstractPatchOutput(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingAbstractPatchOutput() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;

    // Every port of the list fed by the channel, as its source address.
    kerr_t getPatchToOutputPort(QList<QVariant>& addresses) const;

    const PatchValue& patchValue() const { return m_PatchValue; }
    const QList<OrvanePortInfo>& portList() const { return m_PortList; }
    Widget_PortPlate* sidePlate(int n) const { return n >= 0 && n < kSidePlateCount ? m_SidePlates[n] : nullptr; }
    UIWidgets::PALabel* moreMark() const { return m_MoreMark; }
    Widget_SettingPatchScrollAreaPortPlate* grid() const { return m_Grid; }

    kerr_t updateSidePlate() override;

public slots:
    virtual void confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& isConsumed);
    void menuClearAll();

protected:
    virtual kerr_t InitScrollAreaWidgetInfo(_PlateWidgetInfo& info) = 0;
    // Sets m_PatchValue from the channel.
    virtual kerr_t updateCurrentPatchValue() = 0;
    // "%1" the source the port has, "%2" the port.
    virtual QString getConfirmChangeTitle() const = 0;
    virtual QString getConfirmChangeMessage() const = 0;

    kerr_t constructView();
    kerr_t constructPortInfoList(const _PlateWidgetInfo& info);
    kerr_t updateScrollArea() override;
    kerr_t updateMenuStatus() override;

    Widget_SettingPatchScrollAreaCore* gridCore() const override;
    bool isSidePlate(UIWidgets::PAWidget* widget) const override;
    void updateSideIndicators() override;
    void channelSelected() override;

    static _PlateWidgetInfo s_PlateWidgetInfo;

    QString m_SideAddress[kSidePlateCount];
    Widget_PortPlate* m_SidePlates[kSidePlateCount] = {nullptr, nullptr, nullptr};
    Widget_SettingPatchScrollAreaPortPlate* m_Grid = nullptr;
    UIWidgets::PALabel* m_MoreMark = nullptr;
    PatchValue m_PatchValue;
    QList<OrvanePortInfo> m_PortList;
};

}  // namespace ORVANE

#endif
