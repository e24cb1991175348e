// The scoped holder of a model data object: forwards every operation to the
// held object and releases it when it lets go (destruction, initialize with
// another object, release()). An empty holder answers "no value" sensibly,
// so callers need not test for a missing parameter. Not copied.
//
// The holder takes a hold (lock()) on what it holds and gives it back when it
// lets go: a model data object deletes itself in the release() that ends
// each change notification, and in the release() of any other user, unless
// it is observed or held. So a holder kept across store writes, or beside a
// one-off holder of the same address, still points to a live object, and a
// holder that outlives the core reads the detached object's answers.
#ifndef MODELFRAMEWORK_TEMPMODELDATA_H
#define MODELFRAMEWORK_TEMPMODELDATA_H

#include "ModelFramework/IModelData.h"

namespace ModelFramework {

class TempModelData : public IModelData {
public:
    explicit TempModelData(IModelData* data = nullptr);
    ~TempModelData() override;
    TempModelData(const TempModelData&) = delete;
    TempModelData& operator=(const TempModelData&) = delete;

    kerr_t initialize(IModelData* data);
    bool isValid() const { return m_Data != nullptr; }

    unsigned int state() const override;
    bool isUserLevelPermitted(unsigned char tag) const override;
    MODELFRAMEWORK_MODEL_DATA_OVERRIDES()
    // Releases the held object and forgets it; 0x8000000c when empty.
    kerr_t release() override;
    kerr_t lock() override;
    kerr_t unlock() override;

private:
    IModelData* m_Data;
};

}  // namespace ModelFramework

#endif
