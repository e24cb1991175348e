// What a console family implements to build the filters of a recall (recall
// safe, a scene's focus, isolate, the channel paste filter, the library
// recall filter), and of a global paste. The fronts RecallSafe, FocusRecall,
// Isolate and GlobalPaste hold one implementation each.
//
// Field indices are those of the scene fields: 0 "Mixing", 1 "Processing",
// 2 "FX".
#ifndef MMSFUNC_ISCENEFILTERIMPL_H
#define MMSFUNC_ISCENEFILTERIMPL_H

#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class AbstractFilter;
class FieldCollection;
// An optional input of a list operation's caller; this family ignores it.
class ExternalInput;
class ExternalOutput;

class ISceneFilterImpl {
public:
    virtual ~ISceneFilterImpl() {}
    // Binds the live collection, a source field and the field holding the
    // implementation's settings.
    virtual kerr_t initialize(FieldCollection& collection, MMS::IField* source, MMS::IField* settings) = 0;
    // Rebuilds the filters from the settings.
    virtual kerr_t refresh(const ExternalInput* input) = 0;
    // Called by a scene recall just before each scene field is recalled.
    virtual kerr_t preRecall(unsigned int fieldIndex) = 0;
    // A stored filter block of that field.
    virtual kerr_t import(unsigned int fieldIndex, const void* data, unsigned int size) = 0;
    virtual bool isUsed() const = 0;
    virtual bool isUsedFor(unsigned int fieldIndex) const = 0;
    virtual const AbstractFilter& filter(unsigned int fieldIndex) const = 0;
    virtual AbstractFilter& filter(unsigned int fieldIndex) = 0;
    // Empties the filters.
    virtual kerr_t uncache() = 0;
};

class IGlobalPasteImpl {
public:
    virtual ~IGlobalPasteImpl() {}
    virtual kerr_t initialize(FieldCollection& collection, MMS::IField* source, MMS::IField* settings) = 0;
    virtual kerr_t refresh(bool all) = 0;
    // Pastes from a scene file.
    virtual kerr_t paste(const char* sceneFileName) = 0;
    virtual kerr_t uncache() = 0;
};

}  // namespace MMSFUNC

#endif
