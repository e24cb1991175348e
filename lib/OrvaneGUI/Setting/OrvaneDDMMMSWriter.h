// Writes a Dante Domain Manager login into the static setup's
// "Dante/DDM/DomainInfo" node. A short-lived value object: one per store.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_ORVANEDDMMMSWRITER_H
#define ORVANEGUI_SETTING_ORVANEDDMMMSWRITER_H

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Setting/OrvaneDDMLoginData.h"
#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneDDMMMSWriter {
public:
    static const char* const kItemPaths[OrvaneDDMLoginData::DDMParamCount];

    OrvaneDDMMMSWriter() = default;

    // Writes the six items in item order; 0, or the first negative status
    // (the items before it are written, those after it are not).
    kerr_t setStaticSetup(const OrvaneDDMLoginData& data);

private:
    MMSFUNC::FieldCollectionForKR m_Fields;
};

}  // namespace ORVANE

#endif
