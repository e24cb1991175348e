/*
 * Holds the one registered loader and the base class's neutral answers, which a registered
 * subclass overrides as it needs. The base methods ignore their arguments and write no output.
 */
#include "MMSFunc/SelectedItemLoader.h"

#include "MMSFunc/MMSFuncStatus.h"

namespace MMSFUNC {

SelectedItemLoader* SelectedItemLoader::sm_pModelDependentInstance = nullptr;
SelectedItemLoader::UnpackPatternMap SelectedItemLoader::m_UnpackPatternMap;

kerr_t SelectedItemLoader::loadProject(const std::string&, FILECACHE::FileAccessor*, FILECACHE::MBDF&, volatile bool*,
                                       FILECACHE::IMBDFObserver*, const LoadItemSelector&, unsigned int) {
    return MMSFUNC_OK;
}

kerr_t SelectedItemLoader::getTemporaryDirectory(std::string&) { return MMSFUNC_E_GENERAL; }

bool SelectedItemLoader::checkForExecutable(FILECACHE::MBDF&, FILECACHE::IMBDFObserver*, const LoadItemSelector&,
                                            volatile bool*) {
    return true;
}

// The first registration wins: a second call fails even with the same loader. Only the pointer is
// kept, so the loader must outlive its use through getInstance.
kerr_t SelectedItemLoader::registerModelDependentInstance(SelectedItemLoader* loader) {
    if (loader == nullptr || sm_pModelDependentInstance != nullptr) return (kerr_t)0x80000001;
    sm_pModelDependentInstance = loader;
    return MMSFUNC_OK;
}

// addLoadItemSelector is the console family's (config/SelectedItemLoaderForKR.cpp).


}  // namespace MMSFUNC
