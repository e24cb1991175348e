// The insert and input-patch thumbnails. Insert shows the insert switch
// (blinking with the common insert timer while inserts are globally
// inactive), the insert send and return ports and their two mini meters,
// which repaint alone. InputPatch shows the source an input channel uses and
// its port number.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBINSERT_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBINSERT_H

#include <memory>

#include <QRegion>

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/Common/Widget_Meter.h"

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_ModuleThumbInsert : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    enum Tag : unsigned { TAG_INS = 1, TAG_SEND_LABEL = 2, TAG_SEND_METER = 3, TAG_RETURN_LABEL = 4, TAG_RETURN_METER = 5 };
    enum Slot : unsigned { SLOT_RETURN = 2, SLOT_ON = 3, SLOT_OMNI = 4, SLOT_USB = 5, SLOT_DANTE = 6 };

    Widget_ModuleThumbInsert(QWidget* parent, THUMBNAIL_TYPE type);

    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t updateInsertOutLabel();
    kerr_t updateInsertInLabel();
    kerr_t updateInsertOutMeterAccessor();
    kerr_t updateInsertInMeterAccessor();
    kerr_t updateMeterWidget();
    kerr_t updateLabelEnabled();

    kerr_t paintMeter(QPainter& painter) override;
    bool isExactMatchMeter(const QRegion& region) override { return region == m_MeterRegion; }
    kerr_t updateMeter() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t refreshConditions() override;
    kerr_t paintBody(QPainter& painter) override;
    bool drawnState(DrawnState& state) const override;
    // Also: the switch drawn in the blink look it has now.
    bool standsAsPainted() const override;

    UIWidgets::PAButton* insButton() const { return m_Ins; }
    UIWidgets::PALabel* sendLabel() const;
    UIWidgets::PALabel* returnLabel() const;
    Widget_Meter* sendMeter() const { return m_SendMeter; }
    Widget_Meter* returnMeter() const { return m_ReturnMeter; }
    const QRegion& meterRegion() const { return m_MeterRegion; }
    const Widget_Meter::OrvaneMeterAccessor* sendAccessor() const { return m_SendAccessor.get(); }
    const Widget_Meter::OrvaneMeterAccessor* returnAccessor() const { return m_ReturnAccessor.get(); }
    // The blink look the key was last painted in (0 off, 1 on), -1 when it
    // painted itself.
    int lastInsLook() const { return m_LastInsLook; }

public slots:
    void onInsOnDelegatePaintEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    // Shown again, it reads its conditions itself.
    bool refreshesConditionsOnShow() const override { return true; }
    void showEvent(QShowEvent* e) override;

private:
    kerr_t updateAll();

    UIWidgets::PAButton* m_Ins = nullptr;
    Widget_Meter* m_SendMeter = nullptr;
    Widget_Meter* m_ReturnMeter = nullptr;
    QRect m_SendRect;
    QRect m_ReturnRect;
    QRegion m_MeterRegion;
    std::unique_ptr<Widget_Meter::OrvaneMeterAccessor> m_SendAccessor;
    std::unique_ptr<Widget_Meter::OrvaneMeterAccessor> m_ReturnAccessor;
    int m_LastInsLook = -1;
};

class Widget_ModuleThumbInputPatch : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    explicit Widget_ModuleThumbInputPatch(QWidget* parent);

    unsigned getCurSelPatch() const { return modelValueUInt(1); }
    // 0x80000000 for a channel that is no input or stereo input.
    kerr_t drawSelectPatchIcon(QPainter& painter);
    kerr_t drawPortNumber(QPainter& painter);
    kerr_t paintBody(QPainter& painter) override;
    // What the two draw.
    QString iconPath() const;
    QString portText() const;
};

}  // namespace ORVANE

#endif
