// A port plate: the twin of the patch plate for one input or output port
// of the console or an I/O card. It shows the port's name (no category text,
// no colour bar) and, on small plates, a signal indicator that follows the
// source patched to the port: the owner binds slot 0 to the port's source
// parameter and calls updateMeterAccessor after each rebinding.
#ifndef ORVANEGUI_COMMON_WIDGET_PORTPLATE_H
#define ORVANEGUI_COMMON_WIDGET_PORTPLATE_H

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneGUI/Common/Widget_AbstractPlate.h"

namespace ORVANE {

class Widget_PortPlate : public Widget_AbstractPlate {
    Q_OBJECT
public:
    Widget_PortPlate(QWidget* parent, const OrvanePortInfo& port, Type type, unsigned roundedCorner,
                     BackgroundType background, bool jumpMark, const char* imagePath, int fontId);

    const OrvanePortInfo& port() const { return m_Port; }
    kerr_t setPortInfo(const OrvanePortInfo& port);

    // The owner binds the slots.
    kerr_t attachModel() override { return 0; }
    KVariant getName() const override;
    QColor getTextColor() const override;
    bool getStrikeOut() const override;
    kerr_t updateMeterAccessor() override;
    QString nameText() const override;

    void paintContents(QPainter& painter) override;

private:
    OrvanePortInfo m_Port;
};

}  // namespace ORVANE

#endif
