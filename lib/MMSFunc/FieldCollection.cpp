/*
 * Defines the one constant description that stands for an out-of-range field index.
 */
#include "MMSFunc/FieldCollection.h"

namespace MMSFUNC {

const FieldInfo FieldCollection::m_NullInfo = {0xFFFFFFFF, nullptr, nullptr, false, 0};

}  // namespace MMSFUNC
