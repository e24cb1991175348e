// The gate/ducking block's thumbnail: the gate or the ducker thumbnail as a
// child, by the block's type, passing their signals on so that the
// container sees one thumbnail; a focused child hands the focus to the
// other when the type changes.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBGATEDUCK_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBGATEDUCK_H

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"

namespace ORVANE {

class Widget_ModuleThumbGate;
class Widget_ModuleThumbDucker;

class Widget_ModuleThumbGateDuck : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_TYPE = 2 };

    Widget_ModuleThumbGateDuck(QWidget* parent, THUMBNAIL_TYPE type);

    bool isGateType() const;
    // 0x80000000 when a child is missing.
    kerr_t updateGateType();
    kerr_t switchThumb(bool gate);
    Widget_ModuleThumbGate* gateThumb() const { return m_Gate; }
    Widget_ModuleThumbDucker* duckerThumb() const { return m_Ducker; }

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t setChInfo(const OrvaneChInfo& channel) override;
    kerr_t refreshConditions() override;
    kerr_t setSelected(bool on) override;
    kerr_t setThumbnailType(THUMBNAIL_TYPE type) override;
    bool canFocus() const override { return true; }
    bool hasFocus() const override;
    kerr_t updateMeter() override;
    // The child shown covers the block and draws it.
    bool standsAsPainted() const override;
    // The page of the child shown: the gate page for both.
    kerr_t openView() override;

public slots:
    void onPaintBackground(ORVANE::Widget_AbstractModuleThumb& widget, QPainter& painter);

protected:
    // The child shown covers the block and takes its touches; what it passes
    // on goes past the block to the strip, so one touch presses once.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Shown again, it reads its conditions itself.
    bool refreshesConditionsOnShow() const override { return true; }
    void showEvent(QShowEvent* e) override;

private:
    void setRepeatSignal(Widget_AbstractModuleThumb* child);
    Widget_AbstractModuleThumb* matchingChild() const;

    Widget_ModuleThumbGate* m_Gate = nullptr;
    Widget_ModuleThumbDucker* m_Ducker = nullptr;
};

}  // namespace ORVANE

#endif
