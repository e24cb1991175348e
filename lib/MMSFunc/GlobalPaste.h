// The front of global paste (a scene's parts pasted into the current one).
#ifndef MMSFUNC_GLOBALPASTE_H
#define MMSFUNC_GLOBALPASTE_H

#include "MMSFunc/ISceneFilterImpl.h"

namespace MMSFUNC {

class GlobalPaste {
public:
    GlobalPaste();
    virtual ~GlobalPaste();
    GlobalPaste(const GlobalPaste&) = delete;
    GlobalPaste& operator=(const GlobalPaste&) = delete;

    // Initialises without a refresh.
    kerr_t initialize(FieldCollection& collection, MMS::IField* source, MMS::IField* settings);
    kerr_t refresh(bool all);
    kerr_t paste(const char* sceneFileName);
    // 0, with or without an implementation, which it does not reach.
    kerr_t uncache();

private:
    IGlobalPasteImpl* m_Impl;
};

}  // namespace MMSFUNC

#endif
