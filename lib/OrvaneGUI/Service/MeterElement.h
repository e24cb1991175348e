// A painter for one channel meter of the meter pool, drawing into a widget
// it does not own, so that one widget can draw many meters: the bar (images
// or colours, vertical or horizontal, normal or reversed, quantised or
// through a table of pixel lengths), a peak-hold line, a round clip lamp and
// the mark of a fader parameter. GUI thread only.
#ifndef ORVANEGUI_SERVICE_METERELEMENT_H
#define ORVANEGUI_SERVICE_METERELEMENT_H

#include <stdint.h>

#include <QPainter>
#include <QRect>

#include "ModelFramework/IModelData.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

class MeterElement {
public:
    static constexpr unsigned int MeterMaxValue = 126;
    static constexpr unsigned int MeterOverFlow = 127;
    static const char DefaultColor[];

    // The fader parameter of a fader index, or null.
    class IFaderAccessor {
    public:
        virtual ~IFaderAccessor() {}
        virtual ModelFramework::IModelData* faderModel(int faderIndex) = 0;
    };

    MeterElement(IFaderAccessor* accessor, OrvaneMeterPool::METER_KIND kind, OrvaneMeterPool::METERING_POINT point,
                 unsigned int channel, int faderIndex);
    virtual ~MeterElement();

    // The image strings are held, not copied: they must outlive the element.
    kerr_t setStateBar(UIWidgets::PaintStateInfo::ImageType type, const char* image);
    kerr_t setBackground(UIWidgets::PaintStateInfo::ImageType type, const char* image);
    kerr_t setSigmaMeterImage(const QRect& rect, UIWidgets::PaintStateInfo::ImageType type, const char* image);
    void setOrientation(Qt::Orientation orientation) { m_orientation = orientation; }
    Qt::Orientation orientation() const { return m_orientation; }
    kerr_t setReverse(bool reverse);
    bool reverse() const { return m_reverse; }
    kerr_t setResolution(unsigned int resolution);
    unsigned int resolution() const { return m_resolution; }
    kerr_t setMeterRect(const QRect& rect);
    const QRect& meterRect() const { return m_meterRect; }
    // Bar lengths in pixels by meter value; not owned. Null or size 0
    // detaches.
    kerr_t setPixelTable(const uint16_t* table, unsigned int size);
    kerr_t setShowHold(bool show);
    bool showHold() const { return m_showHold; }
    unsigned int category() const { return m_category; }
    OrvaneMeterPool::METERING_POINT point() const { return m_point; }

    unsigned int getMeterValue() const;
    unsigned int getHoldMeterValue() const;
    int convertMeterToPixel(int length, unsigned int value) const;
    QRect calcBarRect(const QRect& rect, unsigned int value) const;
    kerr_t holdIndicate(QPainter& p, unsigned int value) const;
    kerr_t drawImageRect(QPainter& p, const QRectF& target, const UIWidgets::PaintStateInfo& state, float value) const;
    kerr_t drawMeter(QPainter& p);
    kerr_t drawSigmaMeter(QPainter& p);
    kerr_t drawFader(QPainter& p);

private:
    // Bar length before the reverse step.
    int barLength(int length, unsigned int value) const;

    IFaderAccessor* m_faderAccessor;
    int m_faderIndex;
    QRect m_meterRect;
    UIWidgets::PaintStateInfo m_barState;
    UIWidgets::PaintStateInfo m_backgroundState;
    OrvaneMeterPool::METER_KIND m_kind;
    OrvaneMeterPool::METERING_POINT m_point;
    unsigned int m_category;
    unsigned int m_channel;
    const uint16_t* m_pixelTable = nullptr;
    unsigned int m_pixelTableSize = 0;
    Qt::Orientation m_orientation = Qt::Vertical;
    bool m_reverse = false;
    unsigned int m_resolution = 0;
    QRect m_sigmaRect;
    UIWidgets::PaintStateInfo m_sigmaState;
    bool m_showHold = false;
};

}  // namespace ORVANE

#endif
