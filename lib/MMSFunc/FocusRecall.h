// The front of a scene's focus: which parts of the console the scene
// recalls at all, from the scene's own info field.
#ifndef MMSFUNC_FOCUSRECALL_H
#define MMSFUNC_FOCUSRECALL_H

#include "MMSFunc/ISceneFilterImpl.h"

namespace MMSFUNC {

class FocusRecall {
public:
    FocusRecall();
    virtual ~FocusRecall();
    FocusRecall(const FocusRecall&) = delete;
    FocusRecall& operator=(const FocusRecall&) = delete;

    // settings: the scene's own info field.
    kerr_t initialize(FieldCollection& collection, MMS::IField* source, MMS::IField* settings);
    kerr_t refresh();
    kerr_t import(unsigned int fieldIndex, const void* data, unsigned int size);
    kerr_t uncache();
    bool isUsed() const;
    bool isUsedFor(unsigned int fieldIndex) const;
    const AbstractFilter& filter(unsigned int fieldIndex) const;
    AbstractFilter& filter(unsigned int fieldIndex);

private:
    ISceneFilterImpl* m_Impl;
};

}  // namespace MMSFUNC

#endif
