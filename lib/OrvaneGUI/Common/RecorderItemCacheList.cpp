#include "OrvaneGUI/Common/RecorderItemCacheList.h"

#include "RecPlay/App/OrvaneRecPlayFacade.h"

namespace ORVANE {

RecorderItemCacheList& RecorderItemCacheList::getInstance() {
    static RecorderItemCacheList instance;
    return instance;
}

RecorderItemCacheList::ConnectedDevice RecorderItemCacheList::connectedDevice() const {
    const RecPlay::IRecPlayData* data = OrvaneRecPlayFacade().getData();
    if (data == nullptr) return DEVICE_NONE;
    const uint32_t mode = data->getMode();
    if (mode == RecPlay::RECPLAY_MODE_USB_STORAGE) return DEVICE_USB_STORAGE;
    if (mode == RecPlay::RECPLAY_MODE_IOS && data->getiOsConnect() == RecPlay::IOS_CONNECT_CONNECTED)
        return DEVICE_IOS;
    return DEVICE_NONE;
}

}  // namespace ORVANE
