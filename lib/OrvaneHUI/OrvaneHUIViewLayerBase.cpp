#include "OrvaneHUI/OrvaneHUIViewLayerBase.h"

#include <new>

namespace ORVANE {

OrvaneHUIViewLayerBase::OrvaneHUIViewLayerBase(HUISYSTEM::HUIObject* parent) : HUIView(parent) {}

kerr_t OrvaneHUIViewLayerBase::openView(const HUISYSTEM::HUIOptions& options) {
    m_Opened = true;
    return HUIView::openView(options);
}

kerr_t OrvaneHUIViewLayerBase::refreshView(const HUISYSTEM::HUIOptions& options) {
    ++m_Refreshes;
    return HUIView::refreshView(options);
}

kerr_t OrvaneHUIViewLayerBase::notification(const HUISYSTEM::HUIOptions& options) {
    auto it = options.find(HUISYSTEM::HUIString("PowerSaveMode"));
    if (it != options.end()) m_PowerSaveMode = it->second.toUInt32();
    return HUIView::notification(options);
}

HUISYSTEM::HUIView* OrvaneHUIViewLayerHolder::createInstance(HUISYSTEM::HUIObject* parent) {
    return new (std::nothrow) OrvaneHUIViewLayerBase(parent);
}

}  // namespace ORVANE
