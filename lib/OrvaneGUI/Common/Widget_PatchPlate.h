// A patch plate: the plate of one patch source (a port, a channel, a bus,
// cue, monitor, oscillator, an effect output, playback or an insert point)
// with its name-ID text for channel sources, label name, colour bar, and on
// small plates a signal indicator fed by the meter pool. Slots 1 to 4 follow
// the source's label; the owner binds slot 0 to the destination's source
// parameter so that the plate lights for the patched source.
#ifndef ORVANEGUI_COMMON_WIDGET_PATCHPLATE_H
#define ORVANEGUI_COMMON_WIDGET_PATCHPLATE_H

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_AbstractPlate.h"

namespace ORVANE {

class Widget_PatchPlate : public Widget_AbstractPlate {
    Q_OBJECT
public:
    Widget_PatchPlate(QWidget* parent, const PatchInfo& patch, Type type, unsigned roundedCorner,
                      BackgroundType background, bool jumpMark, const char* imagePath, int fontId);

    const PatchInfo& patch() const { return m_Patch; }
    kerr_t setPatchInfo(const PatchInfo& patch);
    kerr_t setPatchData(unsigned int packed);

    kerr_t attachModel() override;
    KVariant getName() const override;
    QColor getTextColor() const override;
    bool getStrikeOut() const override;
    kerr_t updateMeterAccessor() override;

    // What the face shows now (also what paintContents draws).
    QString colorBarImage() const;  // empty: no colour bar
    QPoint colorBarPoint() const;
    QString categoryText() const;  // empty: none
    QRect categoryRect() const;
    QString nameText() const override;
    QString portMarkImage() const;  // empty: none

    void paintContents(QPainter& painter) override;

    // The destination's port category a type-3 plate stands for (its port
    // mark); set by the owning patch page.
    int portKind = OrvanePortInfo::PORT_NONE;

protected:
    void drawBackgroundMark(QPainter& painter) override;

private:
    PatchInfo m_Patch;
};

}  // namespace ORVANE

#endif
