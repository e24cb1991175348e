// The front through which the scene list and the library list hold recall
// safe, and the copy buffer a channel paste filter it does not own. Without
// an implementation every status operation answers 0x80000000, isUsed false
// and filter an empty filter that lets everything pass; the same holds for
// the other fronts (FocusRecall.h, Isolate.h, GlobalPaste.h).
#ifndef MMSFUNC_RECALLSAFE_H
#define MMSFUNC_RECALLSAFE_H

#include "MMSFunc/ISceneFilterImpl.h"

namespace MMSFUNC {

class RecallSafe {
public:
    enum RecallFilterType : unsigned int {
        RECALL_FILTER_SCENE = 0,    // recall safe of scene recalls
        RECALL_FILTER_LIBRARY = 1,  // recall safe of library recalls
    };

    RecallSafe();
    virtual ~RecallSafe();
    RecallSafe(const RecallSafe&) = delete;
    RecallSafe& operator=(const RecallSafe&) = delete;

    // Creates, owns, initialises and refreshes the implementation of the
    // type. Refused once an implementation is installed; an unknown type
    // installs nothing. A failed initialisation leaves it installed.
    kerr_t initialize(RecallFilterType type, FieldCollection& collection, MMS::IField* source, MMS::IField* settings);
    // Installs an initialised implementation without owning it, refreshed.
    kerr_t initialize(ISceneFilterImpl* impl);

    kerr_t refresh();
    kerr_t preRecall(unsigned int fieldIndex);
    kerr_t import(unsigned int fieldIndex, const void* data, unsigned int size);
    kerr_t uncache();
    bool isUsed() const;
    bool isUsedFor(unsigned int fieldIndex) const;
    const AbstractFilter& filter(unsigned int fieldIndex) const;
    AbstractFilter& filter(unsigned int fieldIndex);

private:
    ISceneFilterImpl* m_Impl;
    bool m_Owner;
};

}  // namespace MMSFUNC

#endif
