// The process-wide selective project loader: a project load that carries a
// valid load-item selector asks it first whether the load can be done
// (checkForExecutable) and then hands it the load (loadProject). The
// console family registers its loader once; without one every load is a
// full load. The base operations do nothing: a load answers 0, there is no
// temporary directory, and every load may proceed.
//
// Used from the device-control thread only.
#ifndef MMSFUNC_SELECTEDITEMLOADER_H
#define MMSFUNC_SELECTEDITEMLOADER_H

#include <map>
#include <string>

#include "klib/klib_status.h"

namespace FILECACHE {
class FileAccessor;
class IMBDFObserver;
class MBDF;
}  // namespace FILECACHE

namespace MMSFUNC {

class LoadItemSelector;

class SelectedItemLoader {
public:
    typedef std::map<std::string, std::string> UnpackPatternMap;

    virtual ~SelectedItemLoader() {}

    // The project path, the container read without data and an accessor
    // open on the project file.
    virtual kerr_t loadProject(const std::string& projectPath, FILECACHE::FileAccessor* accessor,
                               FILECACHE::MBDF& mbdf, volatile bool* stop, FILECACHE::IMBDFObserver* observer,
                               const LoadItemSelector& selector, unsigned int importOption);
    virtual kerr_t getTemporaryDirectory(std::string& directory);
    virtual bool checkForExecutable(FILECACHE::MBDF& mbdf, FILECACHE::IMBDFObserver* observer,
                                    const LoadItemSelector& selector, volatile bool* stop);

    // 0x80000001 for null or when one is registered already; else 0.
    static kerr_t registerModelDependentInstance(SelectedItemLoader* loader);
    static SelectedItemLoader* getInstance() { return sm_pModelDependentInstance; }

    // Block sub-tag to directory, copied in by the project reader before
    // every pre-check.
    static UnpackPatternMap m_UnpackPatternMap;

private:
    static SelectedItemLoader* sm_pModelDependentInstance;
};

// Registers the console family's loader (called by every project file's
// constructor); 0.
kerr_t addLoadItemSelector();

}  // namespace MMSFUNC

#endif
