// A project file: the console's whole state in one container file. The
// project's info parameters (product names, comment, owner, time stamp) go
// into the "Project" field block, every file directly in one of the data
// directories (current memories, current lists, both scene banks, both
// library banks, the Dante patch library) into a "#FILE" block whose
// sub-tag names the directory. The project writes such a file, reads its
// info for the project list, rewrites it after an info edit by copying the
// stored file blocks as they are, and loads it: fully, by replacing the
// data directories with the file's blocks, or through the selective loader.
//
// A full load extracts into staging folders beside the data directories and
// swaps them in only when every block came out, so a stop or a failure
// leaves the data directories as they were. Every stored name is checked
// before anything is extracted.
//
// No lock: the project file list calls it under its own mutex on the
// device-control thread. The pattern map is class-wide.
#ifndef MMSFUNC_MMSF_PROJECTFILE_H
#define MMSFUNC_MMSF_PROJECTFILE_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "FileCache/MBDF.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class FieldCollection;
class FieldFactory;
class LoadItemSelector;

class ProjectFile {
public:
    typedef std::map<std::string, std::string> UnpackPatternMap;
    // (directory, name) pairs of a listing; a file given by itself has an
    // empty directory.
    typedef std::vector<std::pair<std::string, std::string>> ItemList;

    static const char* const ADDR_PRODUCTSERIESNAME;
    static const char* const ADDR_PRODUCTSUBNAME;
    static const char* const ADDR_COMMENT;
    static const char* const ADDR_OWNERNAME;
    static const char* const ADDR_TIMESTAMP_YEAR;
    static const char* const ADDR_TIMESTAMP_MONTH;
    static const char* const ADDR_TIMESTAMP_DAY;
    static const char* const ADDR_TIMESTAMP_HOUR;
    static const char* const ADDR_TIMESTAMP_MINUTE;
    static const char* const ADDR_TIMESTAMP_SECOND;

    static const char* const FILE_TYPE;       // "ProjectFile"
    static const char* const PROJECT_BLOCK;   // "Project"
    static const char* const EXTENSION;       // "rv8f"
    static const char* const EXTENSION_KR;    // "krf"
    static const char* const PRODUCT_KR;      // "KR"

    ProjectFile();
    virtual ~ProjectFile();
    ProjectFile(const ProjectFile&) = delete;
    ProjectFile& operator=(const ProjectFile&) = delete;

    // 0x80000001 when initialised already.
    kerr_t initialize(FieldCollection& collection, const char* directory);

    // Class-wide: 0x80000000 for an empty key; a key present already takes
    // the new directory (every project file made registers the data folders
    // of its time).
    static kerr_t addUnpackPattern(const std::string& key, const std::string& directory);
    static void removeUnpackPattern(const std::string& key);
    static UnpackPatternMap unpackPatterns();

    // Saves the data directories as the file; a save under a new name
    // deletes the old file. A failed save leaves no new file and keeps a
    // file of that name that was there before.
    kerr_t pack(const char* fileName, const char* comment, const char* owner, volatile bool* stop,
                FILECACHE::IMBDFObserver* observer, unsigned int source, unsigned int readSource);
    kerr_t packCore(const char* fileName, const char* comment, const char* owner, volatile bool* stop,
                    FILECACHE::IMBDFObserver* observer, unsigned int source, unsigned int readSource);
    // 0, 0x80000000, or 0x80000001 (no name, not initialised).
    kerr_t unpack(const char* fileName, volatile bool* stop, FILECACHE::IMBDFObserver* observer,
                  const LoadItemSelector* selector, unsigned int source);
    kerr_t unpackCore(const char* fileName, volatile bool* stop, FILECACHE::IMBDFObserver* observer,
                      const LoadItemSelector* selector, unsigned int source);
    // Takes the name and reads the info only.
    kerr_t importFromFile(const char* fileName);
    kerr_t readProjectFile(const char* fileName, bool load, volatile bool* stop, FILECACHE::IMBDFObserver* observer,
                           const LoadItemSelector* selector, unsigned int source);
    kerr_t writeProjectFile(const char* fileName, volatile bool* stop, FILECACHE::IMBDFObserver* observer);
    // Rewrites the current file with the current info; with a new name the
    // file moves there (a name another file has is refused) and the project
    // takes it.
    kerr_t flushToFile(const char* newName, unsigned int source);
    // Checks the container at path (this platform's project files only).
    kerr_t validateProjectFile(const std::string& path, FILECACHE::FileAccessor* accessor,
                               FILECACHE::IMBDFObserver* observer);
    kerr_t renameFile(const char* newName);
    kerr_t removeFile();
    kerr_t removeProjectFile(const char* name);

    kerr_t getInfoPrm(const char* path, const unsigned int* indices, unsigned int count, KVariant& value,
                      unsigned int source) const;
    kerr_t setInfoPrm(const char* path, const unsigned int* indices, unsigned int count, const KVariant& value,
                      unsigned int source);
    kerr_t setInfoStringPrm(const char* path, const unsigned int* indices, unsigned int count, const char* text,
                            unsigned int source);
    kerr_t dateTime(FILECACHE::FileAccessor::DateTime& out, bool local) const;

    const std::string& fileName() const { return m_FileName; }
    const std::string& directory() const { return m_Directory; }
    bool isValid() const { return m_Collection != nullptr; }
    // Whether the project information model could be made.
    bool hasInfoModel() const { return m_ProjectInfo != nullptr; }
    bool isDirty(unsigned int option, bool clear);
    // The container of the file last read or written.
    const FILECACHE::MBDF& container() const { return m_Container; }

    static kerr_t addItem(const std::string& path, ItemList& list);

private:
    // The directory joined with a name through the name guard; false for a
    // name that could lead out of it.
    bool joinName(std::string& path, const char* name) const;
    kerr_t resetInfo();
    kerr_t readInfoBlock(FILECACHE::FileAccessor& accessor, unsigned int source);
    kerr_t extractAll(const std::string& projectPath, FILECACHE::FileAccessor& accessor, volatile bool* stop,
                      FILECACHE::IMBDFObserver& observer);
    kerr_t copyBlocks(const std::string& from, FILECACHE::FileAccessor& to,
                      const std::vector<std::pair<unsigned int, unsigned int>>& stored,
                      FILECACHE::MBDF::const_iterator refilled);

    FieldCollection* m_Collection;
    std::string m_Directory;
    std::string m_FileName;
    MMS::IField* m_ProjectInfo;
    unsigned char m_InfoChanged;
    FILECACHE::MBDF m_Container;

    static FieldFactory& m_ProjectInfoFactory();
};

// Registers the seven standard patterns of the data directories of the
// console identity registered now, dropping those it has no data path for; 0.
kerr_t addUnpackPatternsToProjectFile();

}  // namespace MMSFUNC

#endif
