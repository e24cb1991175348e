#include "OrvaneHUI/OrvaneHUIViewLayerBase.h"

namespace ORVANE {

OrvaneHUIViewLayerBase::OrvaneHUIViewLayerBase(HUISYSTEM::ViewInfo& info, HUISYSTEM::HUIObject* parent)
    : HUIView(info, parent) {}

kerr_t OrvaneHUIViewLayerBase::eventOpen(const HUISYSTEM::HUIOptions&) {
    m_Opened = true;
    return HUISYSTEM::RES_NONE;
}

kerr_t OrvaneHUIViewLayerBase::eventRefresh() {
    ++m_Refreshes;
    return HUISYSTEM::RES_NONE;
}

kerr_t OrvaneHUIViewLayerBase::eventNotification(const HUISYSTEM::HUIOptions& options) {
    auto it = options.find(HUISYSTEM::HUIString("PowerSaveMode"));
    if (it != options.end()) m_PowerSaveMode = it->second.toUInt32();
    return HUISYSTEM::RES_NONE;
}

}  // namespace ORVANE
