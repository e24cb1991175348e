// What a console family implements for one stored scene of a scene bank
// (SceneItem.h holds one). The trailing "source" argument of the writing
// operations is passed on with every parameter write to the store.
#ifndef MMSFUNC_ISCENEITEMIMPL_H
#define MMSFUNC_ISCENEITEMIMPL_H

#include <string>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "MMSFunc/BackupFile.h"
#include "MMSFunc/FieldCache.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMSFUNC {

class DataHash;
class ExternalInput;
class ExternalOutput;
class FieldCollection;
class Isolate;
class RecallSafe;

class ISceneItemImpl {
public:
    virtual ~ISceneItemImpl() {}

    virtual kerr_t initialize(FieldCollection& collection, const char* directory) = 0;
    // Captures the live scene fields and the scene info into a new scene file.
    virtual kerr_t store(const char* fileName, const char* number, const char* title, const char* comment,
                         const char* owner, unsigned int source, unsigned int option, ExternalOutput* output,
                         const ExternalInput* input) = 0;
    // Writes the scene into the live fields through the recall filters; 6
    // (no failure) when expected no longer matches the scene's file.
    virtual kerr_t recall(RecallSafe* recallSafe, const Isolate* isolate, const DataHash* expected,
                          unsigned int source, ExternalOutput* output, const ExternalInput* input) = 0;
    virtual kerr_t importFromFile(const char* number, const char* fileName, bool keepCached) = 0;
    virtual kerr_t importFromFileForConvert(const char* number, const char* fileName, bool& converted,
                                            const char* newFileName, bool keepCached) = 0;
    // The live scene fields into the given caches (one per field), and back.
    virtual kerr_t exportScene(std::vector<FieldCache>& caches, unsigned int option) = 0;
    virtual kerr_t importScene(const std::vector<FieldCache>& caches, const Isolate* isolate, unsigned int source,
                               bool o1, bool o2) = 0;
    virtual std::string numberString() const = 0;
    virtual std::string fileName() const = 0;
    virtual const DataHash& hash() const = 0;
    virtual kerr_t changeNumber(const char* number) = 0;
    virtual kerr_t dateTime(FILECACHE::FileAccessor::DateTime& out, bool local) const = 0;
    virtual kerr_t getInfoPrm(const char* path, const unsigned int* indices, unsigned int count, KVariant& value,
                              unsigned int source) const = 0;
    virtual kerr_t setInfoPrm(const char* path, const unsigned int* indices, unsigned int count,
                              const KVariant& value, unsigned int source) = 0;
    virtual kerr_t setInfoStringPrm(const char* path, const unsigned int* indices, unsigned int count,
                                    const char* text, unsigned int source) = 0;
    virtual kerr_t exportSceneFieldBlockData(unsigned int index, FieldCache& cache) = 0;
    virtual kerr_t exportSceneInfoData(FieldCache& cache) = 0;
    virtual kerr_t importSceneInfoData(const FieldCache& cache) = 0;
    virtual kerr_t flushToFile(unsigned int source) = 0;
    virtual kerr_t flushToFileForConvert(unsigned int source) = 0;
    virtual kerr_t removeFile() = 0;
    virtual kerr_t removeAndMakeBackup(CATEGORY_OF_FILEOPERATION category) = 0;
    virtual kerr_t clearUndoFile(CATEGORY_OF_FILEOPERATION category) = 0;
    virtual kerr_t swapWithBackup(const std::string& name, CATEGORY_OF_FILEOPERATION category) = 0;
    virtual kerr_t added() = 0;
    virtual bool isDirty(unsigned int option, bool clear) = 0;
    virtual bool isValid() const = 0;
    virtual bool isProtected() const = 0;
    virtual bool isCurrentDataCached() const = 0;
    virtual kerr_t cacheCurrentData() = 0;
    virtual kerr_t uncacheCurrentData() = 0;
};

}  // namespace MMSFUNC

#endif
