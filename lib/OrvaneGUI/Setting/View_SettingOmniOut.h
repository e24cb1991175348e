// The older family's OMNI OUT patch page: a strip of the 16 OMNI OUT ports
// at the bottom and above it a fixed grid of the buses that can feed the
// selected port. A port's source is a packed channel identity; a press on
// a bus patches it to the selected port, asking first when it replaces
// another bus and the patch confirmation preference is on. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGOMNIOUT_H
#define ORVANEGUI_SETTING_VIEW_SETTINGOMNIOUT_H

#include <QList>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace UIWidgets {
class PABase;
class PAButton;
class PAScrollArea;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_ChNamePlate;

class View_SettingOmniOut : public View_AbstractSetting {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_SELECTED_PORT = 1, SLOT_CURRENT_USER = 2 };
    static constexpr unsigned int kPorts = 16;
    static constexpr unsigned int kFirstSourceTag = 133;
    static constexpr unsigned int kFirstPortTag = 100;
    static constexpr unsigned int kFirstLabelTag = 116;
    // The port plates' slot of their port's source.
    static constexpr unsigned int kPortSourceSlot = 6;

    View_SettingOmniOut(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingOmniOut() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    kerr_t setDefaultFocus() override;

    bool hasContextMenu() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;

    // The source of OMNI OUT port n; 0x80000000 (out unchanged) when it
    // cannot be read.
    kerr_t getOmniOutPatchSourceValue(unsigned int n, unsigned int& out) const;
    kerr_t updateMenuStatus();

    const QList<Widget_ChNamePlate*>& sourcePlates() const { return m_Sources; }
    Widget_ChNamePlate* portPlate(unsigned int n) const { return n < kPorts ? m_Ports[n] : nullptr; }
    Widget_ChNamePlate* nonePlate() const { return m_NonePlate; }
    UIWidgets::PAScrollArea* sourceArea() const { return m_SourceArea; }
    UIWidgets::PAScrollArea* portArea() const { return m_PortArea; }

public slots:
    void confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed);
    // A port plate is about to change: a lit one stays lit.
    void confirmPortChange(UIWidgets::PAButton* pButton, bool& returnConsumed);
    void delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                   const ModelFramework::IModelData& data, bool& isConsumed);
    void menuClearAll();

private:
    kerr_t buildSourceGrid();
    kerr_t buildPortStrip();
    kerr_t buildShadows();
    OrvaneChInfo portSource(unsigned int n) const;

    UIWidgets::PABase* m_SourceContent = nullptr;
    UIWidgets::PABase* m_PortContent = nullptr;
    UIWidgets::PAScrollArea* m_SourceArea = nullptr;
    UIWidgets::PAScrollArea* m_PortArea = nullptr;
    QList<Widget_ChNamePlate*> m_Sources;
    Widget_ChNamePlate* m_Ports[kPorts] = {};
    // The no-assignment entry ("----"), whose identity is unset.
    Widget_ChNamePlate* m_NonePlate = nullptr;
    QList<Widget_ChNamePlate*> m_Plates;
};

}  // namespace ORVANE

#endif
