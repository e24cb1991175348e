// File names of list items: a new random UUID as 32 upper-case hexadecimal
// digits, ".", the extension; a name that an item of the same list already
// has gets " (2)", then " (3)" and so on before its extension.
#ifndef MMSFUNC_MMSF_LISTFILENAME_H
#define MMSFUNC_MMSF_LISTFILENAME_H

#include <functional>
#include <string>

#include "klib/klib_status.h"

namespace MMSFUNC {
namespace ListFileName {

// 0; 0x80000000 (name empty) when the file-name check refuses the result.
kerr_t make(std::string& name, const char* extension);
// Corrects name until taken() no longer holds it; 0x80000000 for an empty
// name or base.
kerr_t correct(std::string& name, const std::function<bool(const std::string&)>& taken);
// One step of the clash rule on a name without extension.
kerr_t correctSub(std::string& base);
// folder + "/" + name through the file system's name guard, which keeps a
// name from outside (a list entry, a handle) inside the folder. 0x80000000
// for a name it refuses.
kerr_t joinPath(std::string& path, const std::string& folder, const std::string& name);

}  // namespace ListFileName
}  // namespace MMSFUNC

#endif
