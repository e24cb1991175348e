/*
 * Builds the file names of list items and settles clashes between them. make() gives a new name,
 * correct() puts it to the caller's test for taken names and leaves each step of the numbering to
 * correctSub(), and joinPath() puts a name under a folder.
 */
#include "MMSFunc/mmsf_ListFileName.h"

#include <limits.h>

#include <vector>

#include "FileCache/FileAccessor.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "fsw/file_uuid.h"
#include "fsw/fsw.h"

namespace MMSFUNC {
namespace ListFileName {

kerr_t make(std::string& name, const char* extension) {
    static const char kDigits[] = "0123456789ABCDEF";
    unsigned char uuid[16] = {0};
    (void)file_getUuid(uuid, (int)sizeof(uuid));
    name.clear();
    for (unsigned char byte : uuid) {
        name.push_back(kDigits[byte >> 4]);
        name.push_back(kDigits[byte & 0x0F]);
    }
    name += ".";
    name += extension != nullptr ? extension : "";
    if (!FILECACHE::FileAccessor::isFileNameValid(name.c_str())) {
        name.clear();
        return MMSFUNC_E_GENERAL;
    }
    return MMSFUNC_OK;
}

kerr_t correctSub(std::string& base) {
    if (base.empty()) return MMSFUNC_E_GENERAL;
    if (base.back() == ')') {
        const std::string::size_type open = base.rfind(" (", base.size() - 1);
        if (open != std::string::npos) {
            // The last " (" opens the count: "take (2)" gives the digits "2" and becomes "take
            // (3)". Empty parentheses pass as zero, so "take ()" becomes "take (1)".
            const std::string digits = base.substr(open + 2, base.size() - 1 - (open + 2));
            bool allDigits = true;
            for (char c : digits)
                if (c < '0' || c > '9') allDigits = false;
            // More digits than an unsigned count holds are treated like any
            // other text in the parentheses.
            if (allDigits && digits.size() <= 9) {
                // Nine digits reach 999999999 at most, and one more still fits a 32-bit unsigned
                // long.
                unsigned long n = 0;
                for (char c : digits) n = n * 10 + (unsigned long)(c - '0');
                base = base.substr(0, open + 2) + std::to_string(n + 1) + ")";
                return MMSFUNC_OK;
            }
        }
    }
    base += " (2)";
    return MMSFUNC_OK;
}

kerr_t correct(std::string& name, const std::function<bool(const std::string&)>& taken) {
    if (name.empty()) return MMSFUNC_E_GENERAL;
    while (taken(name)) {
        const std::string::size_type dot = name.rfind('.');
        std::string base = name;
        std::string extension;
        // A dot in first place starts no extension: ".wav" becomes ".wav (2)", while "a.wav"
        // becomes "a (2).wav".
        if (dot != std::string::npos && dot != 0) {
            base = name.substr(0, dot);
            extension = name.substr(dot);
        }
        if (KLIB_FAILED(correctSub(base))) return MMSFUNC_E_GENERAL;
        name = base + extension;
    }
    return MMSFUNC_OK;
}

kerr_t joinPath(std::string& path, const std::string& folder, const std::string& name) {
    std::vector<char> buffer(PATH_MAX);
    // An empty folder stands for the current directory; path is written only on success.
    const std::string base = folder.empty() ? "." : folder;
    if (KLIB_FAILED(fsw_joinPath(buffer.data(), (uint32_t)buffer.size(), base.c_str(), name.c_str())))
        return MMSFUNC_E_GENERAL;
    path = buffer.data();
    return MMSFUNC_OK;
}

}  // namespace ListFileName
}  // namespace MMSFUNC
