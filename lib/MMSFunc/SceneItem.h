// One stored scene of a scene bank as the scene list holds it: a thin front
// over the console family's implementation (SceneItemImplForKR), which
// initialize makes. Without an implementation the status operations answer
// 0x80000000, the tests false and the texts are empty.
#ifndef MMSFUNC_SCENEITEM_H
#define MMSFUNC_SCENEITEM_H

#include "MMSFunc/ISceneItemImpl.h"

namespace MMSFUNC {

class SceneItem {
public:
    SceneItem();
    virtual ~SceneItem();
    SceneItem(const SceneItem&) = delete;
    SceneItem& operator=(const SceneItem&) = delete;

    // A whole scene file at path (see SceneItemImplForKR::isWholeSceneFile).
    static bool isWholeSceneFile(const char* path);
    // 0, or 0x80000000 when the implementation cannot be made or initialised.
    kerr_t initialize(FieldCollection& collection, const char* directory);
    // The stored data of one scene field (exportSceneFieldBlockData).
    kerr_t exportSceneData(unsigned int index, FieldCache& cache);
    // The hash pointer into *out; 0x80000000 for a null out or no
    // implementation.
    kerr_t hash(const DataHash** out) const;

    kerr_t store(const char* fileName, const char* number, const char* title, const char* comment, const char* owner, unsigned int source, unsigned int option, ExternalOutput* output, const ExternalInput* input);
    kerr_t recall(RecallSafe* recallSafe, const Isolate* isolate, const DataHash* expected, unsigned int source, ExternalOutput* output, const ExternalInput* input);
    kerr_t importFromFile(const char* number, const char* fileName, bool keepCached);
    kerr_t importFromFileForConvert(const char* number, const char* fileName, bool& converted, const char* newFileName, bool keepCached);
    kerr_t exportScene(std::vector<FieldCache>& caches, unsigned int option);
    kerr_t importScene(const std::vector<FieldCache>& caches, const Isolate* isolate, unsigned int source, bool o1, bool o2);
    std::string numberString() const;
    std::string fileName() const;
    kerr_t changeNumber(const char* number);
    kerr_t dateTime(FILECACHE::FileAccessor::DateTime& out, bool local) const;
    kerr_t getInfoPrm(const char* path, const unsigned int* indices, unsigned int count, KVariant& value, unsigned int source) const;
    kerr_t setInfoPrm(const char* path, const unsigned int* indices, unsigned int count, const KVariant& value, unsigned int source);
    kerr_t setInfoStringPrm(const char* path, const unsigned int* indices, unsigned int count, const char* text, unsigned int source);
    kerr_t exportSceneInfoData(FieldCache& cache);
    kerr_t importSceneInfoData(const FieldCache& cache);
    kerr_t flushToFile(unsigned int source);
    kerr_t flushToFileForConvert(unsigned int source);
    kerr_t removeFile();
    kerr_t removeAndMakeBackup(CATEGORY_OF_FILEOPERATION category);
    kerr_t clearUndoFile(CATEGORY_OF_FILEOPERATION category);
    kerr_t swapWithBackup(const std::string& name, CATEGORY_OF_FILEOPERATION category);
    kerr_t added();
    bool isDirty(unsigned int option, bool clear);
    bool isValid() const;
    bool isProtected() const;
    bool isCurrentDataCached() const;
    kerr_t cacheCurrentData();
    kerr_t uncacheCurrentData();

private:
    ISceneItemImpl* m_Impl;
};

}  // namespace MMSFUNC

#endif
