// Builds the top panel's channel-strip collection: the fader-bank layouts
// the product has.
#ifndef ORVANEHUI_ORVANEHUICHSTRIPCOLLECTIONFACTORY_H
#define ORVANEHUI_ORVANEHUICHSTRIPCOLLECTIONFACTORY_H

#include "OrvaneCore/OrvaneChStripCollection.h"

namespace ORVANE {

class OrvaneHUIChStripCollectionFactory : public OrvaneChStripCollectionFactory {
public:
    OrvaneHUIChStripCollectionFactory() {}
    ~OrvaneHUIChStripCollectionFactory() override {}
    // Owned by the caller; null only when the collection cannot be made.
    OrvaneChStripCollection* create() override;
};

}  // namespace ORVANE

#endif
