/*
 * Compiles the two string templates for KUnicode once, matching the header's extern declarations.
 */
#include "klib/KString.h"

namespace KLIB {

template class KString<KUnicode>;
template class KJointString<KUnicode>;

}  // namespace KLIB
