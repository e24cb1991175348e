// What the MIDI thread forwards to each of its controllers, in the order the
// thread's own hooks arrive.
#ifndef ORVANEMIDI_ORVANEMIDICONTROLLER_IORVANEMIDITHREADAPI_H
#define ORVANEMIDI_ORVANEMIDICONTROLLER_IORVANEMIDITHREADAPI_H

#include "klib/klib_status.h"

namespace TMS {
class AbstractMessage;
}

namespace ORVANE {

class OrvaneFacadeCollection;
class IOrvaneMidiHandleApi;

// Both controllers declare their overrides through ORVANE_MIDI_THREAD_API_OVERRIDES below, so a
// pure virtual added here needs its line in the macro too; otherwise the controllers stay abstract
// and cannot be created.
class IOrvaneMidiThreadApi {
public:
    // The DAW controller keeps both pointers and deletes neither, so the two objects must outlive
    // its use of them.
    virtual kerr_t onInitialize(OrvaneFacadeCollection* facades, IOrvaneMidiHandleApi* handler) = 0;
    virtual kerr_t onChangeStatus() = 0;
    virtual kerr_t onChangeSystemInfo(unsigned int runMode) = 0;
    virtual kerr_t onReceiveMessage(const TMS::AbstractMessage& message) = 0;
    virtual kerr_t onTimer(unsigned int timerId, unsigned int count) = 0;
    // The result can carry more than success or failure: the DAW controller answers 1 from its
    // fader pass while moves or touch releases are still waiting for their time.
    virtual kerr_t onReceiveLocalEvent(unsigned int event) = 0;
    virtual kerr_t onFinalize() = 0;
    // The DAW controller resolves its parameter paths to fast addresses here. Until that has
    // worked, its reads and writes fail and its change scans skip the unresolved entries.
    virtual kerr_t onChangeMMSStatus() = 0;
    virtual kerr_t onChangeMMSParam() = 0;
    virtual kerr_t onRecalled() = 0;
    virtual kerr_t onSceneListChanged() = 0;
    virtual kerr_t onLibraryListChanged() = 0;
    virtual kerr_t onFileListChanged() = 0;
    // The macro forwards this to onChangeMMSStatus, so cached addresses and settings are taken
    // afresh for the new project.
    virtual kerr_t onProjectChanged() = 0;
    // Virtual, so that deleting a controller through this interface runs the controller's own
    // destructor.
    virtual ~IOrvaneMidiThreadApi() {}
};

// The overrides both controllers declare (their other declarations stay in
// place beside these).
#define ORVANE_MIDI_THREAD_API_OVERRIDES()                                                         \
    kerr_t onInitialize(OrvaneFacadeCollection* facades, IOrvaneMidiHandleApi* handler) override;  \
    kerr_t onChangeStatus() override { return 0; }                                                 \
    kerr_t onChangeSystemInfo(unsigned int runMode) override;                                      \
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;                         \
    kerr_t onTimer(unsigned int timerId, unsigned int count) override;                             \
    kerr_t onReceiveLocalEvent(unsigned int event) override;                                       \
    kerr_t onFinalize() override { return 0; }                                                     \
    kerr_t onChangeMMSStatus() override;                                                           \
    kerr_t onChangeMMSParam() override;                                                            \
    kerr_t onRecalled() override { return 0; }                                                     \
    kerr_t onSceneListChanged() override { return 0; }                                             \
    kerr_t onLibraryListChanged() override { return 0; }                                           \
    kerr_t onFileListChanged() override { return 0; }                                              \
    kerr_t onProjectChanged() override { return onChangeMMSStatus(); }

}  // namespace ORVANE

#endif
