// The front of isolate, through which a recall undo writes its cache back.
#ifndef MMSFUNC_ISOLATE_H
#define MMSFUNC_ISOLATE_H

#include "MMSFunc/ISceneFilterImpl.h"

namespace MMSFUNC {

// Owns a single filter implementation through a raw pointer that the destructor deletes; copying
// is therefore forbidden, since two copies would delete the same object.
class Isolate {
public:
    enum IsolateFilterType : unsigned int {
        ISOLATE_FILTER_SCENE = 0,
        ISOLATE_FILTER_LIBRARY = 1,
    };

    Isolate();
    virtual ~Isolate();
    Isolate(const Isolate&) = delete;
    Isolate& operator=(const Isolate&) = delete;

    // May be called again: a new implementation replaces the old one. The first refresh, without
    // external input, is part of it.
    kerr_t initialize(IsolateFilterType type, FieldCollection& collection, MMS::IField* source, MMS::IField* settings);
    kerr_t refresh(const ExternalInput* input);
    kerr_t import(unsigned int fieldIndex, const void* data, unsigned int size);
    kerr_t uncache();
    bool isUsed() const;
    bool isUsedFor(unsigned int fieldIndex) const;
    const AbstractFilter& filter(unsigned int fieldIndex) const;
    AbstractFilter& filter(unsigned int fieldIndex);

private:
    // Owned; null until initialize has created an implementation, and each method tests for that.
    ISceneFilterImpl* m_Impl;
};

}  // namespace MMSFUNC

#endif
