// The console family's scene item: one scene file in a bank directory, the
// scene's info parameters (always loaded), the data of the scene fields
// "Mixing", "Processing" and "FX" (loaded on demand) and the scene's focus.
// It stores the console's current data as a new scene file, recalls a scene
// into the live fields through recall safe and focus (repairing channel
// pairs and monitor sources afterwards), reads scene files of this family
// (converting older data versions) and of the older family, and moves its
// file into and out of the undo files.
//
// Scene file: top block (file type "Scene", product series name, version,
// a new UUID at every write), the "Scene" info block, one field block per
// scene field, one filter block per focus filter while the focus is in use,
// end block. Readers pick blocks by kind and sub-tag, in any order.
//
// No lock: the scene list calls it under its own mutex.
#ifndef MMSFUNC_CONFIG_SCENEITEMIMPLFORKR_H
#define MMSFUNC_CONFIG_SCENEITEMIMPLFORKR_H

#include <string>
#include <vector>

#include "FileCache/MBDF.h"
#include "MMSFunc/DataHash.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/FocusRecall.h"
#include "MMSFunc/ISceneItemImpl.h"

namespace MMSFUNC {

class FieldFactory;

class SceneItemImplForKR : public ISceneItemImpl {
public:
    // A whole scene file of this family (or of the older one) at path: a
    // container of the scene type that reads to its end.
    static bool isWholeSceneFile(const char* path);
    // Info parameter paths below the SceneInfo root.
    static const char* const ADDR_PRODUCTSERIESNAME;
    static const char* const ADDR_PRODUCTSUBNAME;
    static const char* const ADDR_DATATYPE;
    static const char* const ADDR_PROTECT;
    static const char* const ADDR_TITLE;
    static const char* const ADDR_COMMENT;
    static const char* const ADDR_OWNERNAME;
    static const char* const ADDR_TIMESTAMP_YEAR;
    static const char* const ADDR_TIMESTAMP_MONTH;
    static const char* const ADDR_TIMESTAMP_DAY;
    static const char* const ADDR_TIMESTAMP_HOUR;
    static const char* const ADDR_TIMESTAMP_MINUTE;
    static const char* const ADDR_TIMESTAMP_SECOND;
    static const char* const ADDR_FOCUS_DATAFORMAT;
    static const char* const ADDR_FOCUS_TARGET;
    static const char* const ADDR_FADING_FADE_TIME;
    static const char* const ADDR_FADING_FADE_ON;
    static const char* const ADDR_FADING_INPUT_ON;
    static const char* const ADDR_FADING_STIN_ON;
    static const char* const ADDR_FADING_FXRTN_ON;
    static const char* const ADDR_FADING_GROUP_ON;
    static const char* const ADDR_FADING_MIX_ON;
    static const char* const ADDR_FADING_STMIX_ON;
    static const char* const ADDR_FADING_MATRIX_ON;
    static const char* const ADDR_FADING_FXBUS_ON;
    static const char* const ADDR_FADING_STEREO_ON;
    static const char* const ADDR_FADING_MONO_ON;
    static const char* const ADDR_FADING_DCA_ON;

    // The collection index and block name of the info field.
    enum : unsigned int { SCENE_INFO_FIELD = 12 };
    static const char* const SCENE_INFO_BLOCK;  // "Scene"

    SceneItemImplForKR();
    ~SceneItemImplForKR() override;

    kerr_t initialize(FieldCollection& collection, const char* directory) override;
    kerr_t store(const char* fileName, const char* number, const char* title, const char* comment,
                 const char* owner, unsigned int source, unsigned int option, ExternalOutput* output,
                 const ExternalInput* input) override;
    kerr_t recall(RecallSafe* recallSafe, const Isolate* isolate, const DataHash* expected, unsigned int source,
                  ExternalOutput* output, const ExternalInput* input) override;
    kerr_t importFromFile(const char* number, const char* fileName, bool keepCached) override;
    kerr_t importFromFileForConvert(const char* number, const char* fileName, bool& converted,
                                    const char* newFileName, bool keepCached) override;
    kerr_t exportScene(std::vector<FieldCache>& caches, unsigned int option) override;
    kerr_t importScene(const std::vector<FieldCache>& caches, const Isolate* isolate, unsigned int source, bool o1,
                       bool o2) override;
    std::string numberString() const override { return m_Number; }
    std::string fileName() const override { return m_FileName; }
    const DataHash& hash() const override { return m_Hash; }
    kerr_t changeNumber(const char* number) override;
    kerr_t dateTime(FILECACHE::FileAccessor::DateTime& out, bool local) const override;
    kerr_t getInfoPrm(const char* path, const unsigned int* indices, unsigned int count, KVariant& value,
                      unsigned int source) const override;
    kerr_t setInfoPrm(const char* path, const unsigned int* indices, unsigned int count, const KVariant& value,
                      unsigned int source) override;
    kerr_t setInfoStringPrm(const char* path, const unsigned int* indices, unsigned int count, const char* text,
                            unsigned int source) override;
    kerr_t exportSceneFieldBlockData(unsigned int index, FieldCache& cache) override;
    kerr_t exportSceneInfoData(FieldCache& cache) override;
    kerr_t importSceneInfoData(const FieldCache& cache) override;
    // Keeps both flags when the write fails, so that the list tries again.
    kerr_t flushToFile(unsigned int source) override;
    kerr_t flushToFileForConvert(unsigned int source) override;
    kerr_t removeFile() override;
    kerr_t removeAndMakeBackup(CATEGORY_OF_FILEOPERATION category) override;
    kerr_t clearUndoFile(CATEGORY_OF_FILEOPERATION category) override;
    kerr_t swapWithBackup(const std::string& name, CATEGORY_OF_FILEOPERATION category) override;
    kerr_t added() override { return 0; }
    bool isDirty(unsigned int option, bool clear) override;
    bool isValid() const override { return m_Collection != nullptr && !m_Number.empty(); }
    bool isProtected() const override;
    bool isCurrentDataCached() const override;
    kerr_t cacheCurrentData() override;
    kerr_t uncacheCurrentData() override;

    kerr_t writeFile(const char* name);
    kerr_t readFile(const char* name);
    kerr_t removeFile(const char* name);
    kerr_t readFileForConvert(const char* name, bool& converted, const char* newName);
    kerr_t readFileForConvertCore(const char* name, bool& converted);
    kerr_t readFileForConvertCore(FILECACHE::MBDF& container, bool& converted);
    kerr_t readFileForConvertKR(const char* name);
    kerr_t exportSceneFieldBlockDataDirect(unsigned int index, FieldCache& cache);
    bool isProtectAddress(const char* path) const;
    bool needConvert(unsigned int version) const;
    // The first root name of a field of the collection ("" when unknown).
    std::string getRootId(unsigned int index) const;
    kerr_t correctPair(const char* base);
    kerr_t correctMonitorSource(const char* name);

private:
    enum class Walk { Plain, ConvertVersion, ConvertKR };

    bool inScene(unsigned int index) const;
    std::string fullPath(const char* name) const;
    kerr_t recallCore(RecallSafe* recallSafe, unsigned int source);
    // Resets the info and empties caches and focus, then takes every block
    // of the container as the walk says. Answers 0 or 0x80000000.
    kerr_t walkBlocks(FILECACHE::MBDF& container, Walk walk, bool& converted);
    kerr_t convertFieldBlock(unsigned int index, unsigned char* data, unsigned int size, Walk walk);
    kerr_t resetInfo();
    void emptyCaches();
    kerr_t writeInfoAfterKRImport();
    kerr_t checkContainer(FILECACHE::MBDF& container, const char* productName) const;

    FieldCollection* m_Collection;
    std::string m_Directory;
    std::string m_FileName;
    MMS::IField* m_Info;
    std::string m_Number;
    std::vector<FieldCache> m_Caches;
    FocusRecall m_Focus;
    DataHash m_Hash;
    unsigned char m_InfoChanged;
    unsigned char m_Converted;

    static FieldFactory& m_SceneInfoFactory();
};

}  // namespace MMSFUNC

#endif
