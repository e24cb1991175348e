/*
 * Forwards the operations of one stored scene to an implementation object that initialize creates
 * and the destructor deletes. m_Impl is the only state: it is null from construction until
 * initialize, and the forwarding methods test it first, so a call made too early gets a fixed
 * answer instead of a null dereference. Apart from initialize, which reduces its result, the
 * methods that forward a status hand it back unchanged, so callers may see other codes than
 * 0x80000000.
 */
#include "MMSFunc/SceneItem.h"

#include <new>

#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/config/SceneItemImplForKR.h"

namespace MMSFUNC {

SceneItem::SceneItem() : m_Impl(nullptr) {}

// Static, so a path can be tested before an item exists or is initialised.
bool SceneItem::isWholeSceneFile(const char* path) { return SceneItemImplForKR::isWholeSceneFile(path); }

// The item is the sole owner of m_Impl, copying being deleted in the class; for an item never
// initialised this deletes null, which does nothing.
SceneItem::~SceneItem() { delete m_Impl; }

// Works once per object: m_Impl stays set even when the implementation's own initialize fails, so
// a second call is refused either way.
kerr_t SceneItem::initialize(FieldCollection& collection, const char* directory) {
    if (m_Impl != nullptr) return MMSFUNC_E_GENERAL;
    // The nothrow form gives null when memory runs out, which the next test turns into a status;
    // plain new would throw instead.
    m_Impl = new (std::nothrow) SceneItemImplForKR();
    if (m_Impl == nullptr) return MMSFUNC_E_GENERAL;
    // Negative codes are failures: 0x80000002 from the implementation comes out as 0x80000000,
    // while 0 or a positive result comes out as 0.
    return m_Impl->initialize(collection, directory) < 0 ? MMSFUNC_E_GENERAL : 0;
}

kerr_t SceneItem::exportSceneData(unsigned int index, FieldCache& cache) {
    return m_Impl != nullptr ? m_Impl->exportSceneFieldBlockData(index, cache) : MMSFUNC_E_GENERAL;
}

// Hands out the address of the implementation's hash, not a copy, so the caller must not keep the
// pointer beyond the item's life.
kerr_t SceneItem::hash(const DataHash** out) const {
    // Both tests come before the write, so on failure *out keeps what the caller had in it.
    if (out == nullptr || m_Impl == nullptr) return MMSFUNC_E_GENERAL;
    *out = &m_Impl->hash();
    return 0;
}

kerr_t SceneItem::store(const char* fileName, const char* number, const char* title, const char* comment, const char* owner, unsigned int source, unsigned int option, ExternalOutput* output, const ExternalInput* input) {
    return m_Impl != nullptr ? m_Impl->store(fileName, number, title, comment, owner, source, option, output, input) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::recall(RecallSafe* recallSafe, const Isolate* isolate, const DataHash* expected, unsigned int source, ExternalOutput* output, const ExternalInput* input) {
    return m_Impl != nullptr ? m_Impl->recall(recallSafe, isolate, expected, source, output, input) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::importFromFile(const char* number, const char* fileName, bool keepCached) {
    return m_Impl != nullptr ? m_Impl->importFromFile(number, fileName, keepCached) : MMSFUNC_E_GENERAL;
}

// Without an implementation converted keeps the caller's value, so check the status before reading
// it.
kerr_t SceneItem::importFromFileForConvert(const char* number, const char* fileName, bool& converted, const char* newFileName, bool keepCached) {
    return m_Impl != nullptr ? m_Impl->importFromFileForConvert(number, fileName, converted, newFileName, keepCached) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::exportScene(std::vector<FieldCache>& caches, unsigned int option) {
    return m_Impl != nullptr ? m_Impl->exportScene(caches, option) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::importScene(const std::vector<FieldCache>& caches, const Isolate* isolate, unsigned int source, bool o1, bool o2) {
    return m_Impl != nullptr ? m_Impl->importScene(caches, isolate, source, o1, o2) : MMSFUNC_E_GENERAL;
}

// Returned by value, so the text stays usable after the item changes its number or is destroyed.
std::string SceneItem::numberString() const {
    return m_Impl != nullptr ? m_Impl->numberString() : std::string();
}

std::string SceneItem::fileName() const {
    return m_Impl != nullptr ? m_Impl->fileName() : std::string();
}

kerr_t SceneItem::changeNumber(const char* number) {
    return m_Impl != nullptr ? m_Impl->changeNumber(number) : MMSFUNC_E_GENERAL;
}

// Without an implementation out is not written; the date means something only after a good status.
kerr_t SceneItem::dateTime(FILECACHE::FileAccessor::DateTime& out, bool local) const {
    return m_Impl != nullptr ? m_Impl->dateTime(out, local) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::getInfoPrm(const char* path, const unsigned int* indices, unsigned int count, KVariant& value, unsigned int source) const {
    return m_Impl != nullptr ? m_Impl->getInfoPrm(path, indices, count, value, source) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::setInfoPrm(const char* path, const unsigned int* indices, unsigned int count, const KVariant& value, unsigned int source) {
    return m_Impl != nullptr ? m_Impl->setInfoPrm(path, indices, count, value, source) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::setInfoStringPrm(const char* path, const unsigned int* indices, unsigned int count, const char* text, unsigned int source) {
    return m_Impl != nullptr ? m_Impl->setInfoStringPrm(path, indices, count, text, source) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::exportSceneInfoData(FieldCache& cache) {
    return m_Impl != nullptr ? m_Impl->exportSceneInfoData(cache) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::importSceneInfoData(const FieldCache& cache) {
    return m_Impl != nullptr ? m_Impl->importSceneInfoData(cache) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::flushToFile(unsigned int source) {
    return m_Impl != nullptr ? m_Impl->flushToFile(source) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::flushToFileForConvert(unsigned int source) {
    return m_Impl != nullptr ? m_Impl->flushToFileForConvert(source) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::removeFile() {
    return m_Impl != nullptr ? m_Impl->removeFile() : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::removeAndMakeBackup(CATEGORY_OF_FILEOPERATION category) {
    return m_Impl != nullptr ? m_Impl->removeAndMakeBackup(category) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::clearUndoFile(CATEGORY_OF_FILEOPERATION category) {
    return m_Impl != nullptr ? m_Impl->clearUndoFile(category) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::swapWithBackup(const std::string& name, CATEGORY_OF_FILEOPERATION category) {
    return m_Impl != nullptr ? m_Impl->swapWithBackup(name, category) : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::added() {
    return m_Impl != nullptr ? m_Impl->added() : MMSFUNC_E_GENERAL;
}

// Without an implementation clear has nothing to act on, and false does not tell such an item from
// an unchanged one.
bool SceneItem::isDirty(unsigned int option, bool clear) {
    return m_Impl != nullptr ? m_Impl->isDirty(option, clear) : false;
}

bool SceneItem::isValid() const {
    return m_Impl != nullptr ? m_Impl->isValid() : false;
}

bool SceneItem::isProtected() const {
    return m_Impl != nullptr ? m_Impl->isProtected() : false;
}

bool SceneItem::isCurrentDataCached() const {
    return m_Impl != nullptr ? m_Impl->isCurrentDataCached() : false;
}

// An uninitialised item answers false to isCurrentDataCached and an error here, so a caller that
// caches on false has to check this status too.
kerr_t SceneItem::cacheCurrentData() {
    return m_Impl != nullptr ? m_Impl->cacheCurrentData() : MMSFUNC_E_GENERAL;
}

kerr_t SceneItem::uncacheCurrentData() {
    return m_Impl != nullptr ? m_Impl->uncacheCurrentData() : MMSFUNC_E_GENERAL;
}

}  // namespace MMSFUNC
