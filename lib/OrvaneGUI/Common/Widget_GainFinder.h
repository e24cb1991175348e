// The gain finder: a small meter that lights one of five segments (too low,
// low, right, high, too hot) for the level measured right after the gain
// the user sets (before the digital gain for a head-amp source, after it
// otherwise). A Dante source whose link is not in order shows a warning or
// error picture instead.
#ifndef ORVANEGUI_COMMON_WIDGET_GAINFINDER_H
#define ORVANEGUI_COMMON_WIDGET_GAINFINDER_H

#include <stdint.h>

#include <QSize>
#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/Widget_Meter.h"

namespace ORVANE {

class Widget_GainFinder : public Widget_Meter {
    Q_OBJECT
public:
    enum GAINFINDER_TYPE : uint32_t { GAINFINDER_TYPE_PAGE = 0, GAINFINDER_TYPE_THUMBNAIL = 1 };
    enum Slot : unsigned { SLOT_SOURCE = 0, SLOT_DANTE_STATUS = 1, SLOT_SYNC = 2 };

    Widget_GainFinder(QWidget* parent, GAINFINDER_TYPE type);

    kerr_t setGainMeterAccessor(const OrvaneChInfo& channel, bool analog);
    kerr_t updateDanteStatus();
    // 0 to 4, or -1 below -60 dB, when stopped or without an accessor.
    int getGainLevelIndex() const;
    // The segment of a level in dB (+1 an over); -1 below -60 dB.
    static int segmentOf(int levelDb);
    unsigned patchSelect() const;
    uint8_t status() const { return m_Status; }
    GAINFINDER_TYPE type() const { return m_Type; }
    int segmentX(int segment) const;
    QString segmentImage(int segment) const;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    GAINFINDER_TYPE m_Type;
    OrvaneChInfo m_Channel;
    QString m_Prefix;
    QString m_Background, m_Warning, m_Error;
    QSize m_BackgroundSize, m_WarningSize, m_ErrorSize;
    uint8_t m_Status = 0;
};

}  // namespace ORVANE

#endif
