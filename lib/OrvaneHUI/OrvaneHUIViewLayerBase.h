// The panel's one view, "baseLayer", and its holder. The view layer's
// sections (channel strips, master, fader banks, display) grow below it;
// it keeps the last power-save notice for the display section.
#ifndef ORVANEHUI_ORVANEHUIVIEWLAYERBASE_H
#define ORVANEHUI_ORVANEHUIVIEWLAYERBASE_H

#include "UI/HUISystem/System/HUIView.h"

namespace ORVANE {

class OrvaneHUIViewLayerBase : public HUISYSTEM::HUIView {
public:
    OrvaneHUIViewLayerBase(HUISYSTEM::ViewInfo& info, HUISYSTEM::HUIObject* parent);
    ~OrvaneHUIViewLayerBase() override {}

    kerr_t eventOpen(const HUISYSTEM::HUIOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventNotification(const HUISYSTEM::HUIOptions& options) override;
    kerr_t faderMoved(const HUISYSTEM::HUIFader&, bool&) override { return HUISYSTEM::RES_NONE; }

    bool isOpened() const { return m_Opened; }
    unsigned int refreshCount() const { return m_Refreshes; }
    // "PowerSaveMode" of the last notice: 0 off, else the power-save kind.
    unsigned int powerSaveMode() const { return m_PowerSaveMode; }

private:
    bool m_Opened = false;
    unsigned int m_Refreshes = 0;
    unsigned int m_PowerSaveMode = 0;
};

class OrvaneHUIViewLayerHolder : public HUISYSTEM::DefaultViewHolder<OrvaneHUIViewLayerBase> {
public:
    OrvaneHUIViewLayerHolder() : DefaultViewHolder("baseLayer", true) {}
};

}  // namespace ORVANE

#endif
