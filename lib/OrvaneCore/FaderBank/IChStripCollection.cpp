/*
 * Answers both channel lookups of the empty collection with the "----" identity, whatever strip or
 * bank is asked for.
 */
#include "OrvaneCore/FaderBank/IChStripCollection.h"

namespace FaderBank {

ORVANE::OrvaneChInfo AbstractChStripCollection::getChInfo(unsigned int) { return noneChInfo(); }

ORVANE::OrvaneChInfo AbstractChStripCollection::getChInfo(KindOfFaderBank, unsigned int) { return noneChInfo(); }

}  // namespace FaderBank
