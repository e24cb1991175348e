// The recorder's file-list model, as far as the rest of the GUI asks it:
// whether the recorder is at rest and which device it works on. Without
// recorder data (the editor has none) it is at rest with no device.
#ifndef ORVANEGUI_COMMON_RECORDERITEMCACHELIST_H
#define ORVANEGUI_COMMON_RECORDERITEMCACHELIST_H

namespace ORVANE {

class RecorderItemCacheList {
public:
    static RecorderItemCacheList& getInstance();

    // True when the recorder is stopped or idle, or there is no recorder.
    bool isRecorderStopping() const { return !m_HasRecorder || !m_Running; }

    enum ConnectedDevice { DEVICE_NONE = 0, DEVICE_USB_STORAGE = 1, DEVICE_IOS = 2 };
    // From the recorder data's mode and iOS connection as they are now.
    ConnectedDevice connectedDevice() const;

private:
    RecorderItemCacheList() = default;

    bool m_HasRecorder = false;
    bool m_Running = false;
};

}  // namespace ORVANE

#endif
