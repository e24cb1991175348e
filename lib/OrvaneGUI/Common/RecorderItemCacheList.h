// The recorder's file-list model, as far as the rest of the GUI asks it:
// whether the recorder is at rest. Without recorder data (the editor has
// none) it always is.
#ifndef ORVANEGUI_COMMON_RECORDERITEMCACHELIST_H
#define ORVANEGUI_COMMON_RECORDERITEMCACHELIST_H

namespace ORVANE {

class RecorderItemCacheList {
public:
    static RecorderItemCacheList& getInstance();

    // True when the recorder is stopped or idle, or there is no recorder.
    bool isRecorderStopping() const { return !m_HasRecorder || !m_Running; }

private:
    RecorderItemCacheList() = default;

    bool m_HasRecorder = false;
    bool m_Running = false;
};

}  // namespace ORVANE

#endif
