// Global paste, which this console family does not support: every operation
// but initialize raises the debug break and answers 0.
#ifndef MMSFUNC_CONFIG_GLOBALPASTEIMPLFORKR_H
#define MMSFUNC_CONFIG_GLOBALPASTEIMPLFORKR_H

#include "MMSFunc/ISceneFilterImpl.h"

namespace MMSFUNC {

class GlobalPasteImplForKR : public IGlobalPasteImpl {
public:
    kerr_t initialize(FieldCollection&, MMS::IField*, MMS::IField*) override { return 0; }
    kerr_t refresh(bool all) override;
    kerr_t paste(const char* sceneFileName) override;
    kerr_t uncache() override;
};

}  // namespace MMSFUNC

#endif
