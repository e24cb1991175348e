// Unpacks the scene and library files a project file holds into a folder of
// the computer, one sub-folder per bank, the bank files named after their
// titles. Nothing is loaded and the project file is not changed.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORPROJECTFILE_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORPROJECTFILE_H

#include <map>
#include <memory>
#include <string>

#include "MMSFunc/mmsf_ProjectFile.h"

namespace FILECACHE {
class MBDFFileBlock;
}

namespace MMSFUNC {

class FieldCollectionForKR;

class OrvaneEditorProjectFile : public ProjectFile {
public:
    OrvaneEditorProjectFile();
    ~OrvaneEditorProjectFile() override;

    // 0x80000000 for an empty sub-tag; a sub-tag already present keeps its folder.
    kerr_t addUnpackPattern(const std::string& subTag, const std::string& folder);
    // name is relative to the bound project folder. Everything is written
    // into a private work folder first and copied onto destination only when
    // every file block came out; the work folder is removed in every case.
    kerr_t extractProjectFile(const char* name, const char* destination, volatile bool* stop,
                              FILECACHE::IMBDFObserver* observer);
    // Renames the extracted file after its title; 0x80000000 (the stored
    // name kept) when the title cannot be read.
    kerr_t changeFileName(FILECACHE::MBDFFileBlock& block, const std::string& folder, std::string& newPath);
    kerr_t getLibraryTitle(FILECACHE::MBDFFileBlock& block, const std::string& folder, std::string& title);
    kerr_t getSceneTitle(FILECACHE::MBDFFileBlock& block, const std::string& folder, std::string& title);

    const std::map<std::string, std::string>& unpackPatternTable() const { return m_Patterns; }

private:
    FieldCollectionForKR* titleFields();

    std::map<std::string, std::string> m_Patterns;
    std::unique_ptr<FieldCollectionForKR> m_TitleFields;
    // Per bank folder, base name and suffix: the next number to try.
    std::map<std::string, unsigned> m_NextNumber;
};

}  // namespace MMSFUNC

#endif
