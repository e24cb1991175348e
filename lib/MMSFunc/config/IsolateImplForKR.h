// Isolate of this console family, which holds nothing back: every recall
// undo writes its whole cache.
#ifndef MMSFUNC_CONFIG_ISOLATEIMPLFORKR_H
#define MMSFUNC_CONFIG_ISOLATEIMPLFORKR_H

#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/ISceneFilterImpl.h"

namespace MMSFUNC {

// Works as a null object: the is-used queries answer false and both filter accessors hand out the
// NullFilter instance whatever index is asked for, so a caller can use the result without a
// special case. The other operations ignore their arguments and answer 0, so the class needs no
// state and no order of calls.
class IsolateImplForKR : public ISceneFilterImpl {
public:
    kerr_t initialize(FieldCollection&, MMS::IField*, MMS::IField*) override { return 0; }
    kerr_t refresh(const ExternalInput*) override { return 0; }
    kerr_t preRecall(unsigned int) override { return 0; }
    kerr_t import(unsigned int, const void*, unsigned int) override { return 0; }
    bool isUsed() const override { return false; }
    bool isUsedFor(unsigned int) const override { return false; }
    const AbstractFilter& filter(unsigned int) const override { return NullFilter::getInstance(); }
    AbstractFilter& filter(unsigned int) override { return NullFilter::getInstance(); }
    kerr_t uncache() override { return 0; }
};

}  // namespace MMSFUNC

#endif
