// Makes detached parameter fields: stand-alone copies of a field's structure
// with their own values, either over a live field (template mode) or from a
// parameter descriptor parsed into a private template field (descriptor mode).
//
// In descriptor mode the descriptor is parsed on the first createInstance and
// the template kept while instances live; destroying the last instance drops
// it, so a descriptor is parsed at most once while any instance is alive.
// The factory does not lock; its owner serialises the calls.
#ifndef MMSFUNC_FIELDFACTORY_H
#define MMSFUNC_FIELDFACTORY_H

#include <map>
#include <memory>

#include "klib/klib_status.h"

namespace MMS {
class IEventFlagTrigger;
class IField;
}  // namespace MMS

namespace MMSFUNC {

class FieldFactory {
public:
    // The folder a descriptor file lies in.
    typedef const char* (*DirectoryFunction)(const char* fileName);

    // Template mode over a live field, which the factory never deletes.
    explicit FieldFactory(MMS::IField* field);
    // Descriptor mode over a file; without a directory function the file lies
    // in the product's descriptor folder. The texts stay the caller's.
    FieldFactory(const char* name, const char* descriptorFile, DirectoryFunction directory);
    // Descriptor mode over a descriptor in memory; size 0 means the text's
    // length plus its NUL.
    FieldFactory(const char* name, const char* descriptorText, unsigned int size);
    // Frees every work area; instances still alive in descriptor mode are a
    // programming error (debug break) and lose their template.
    ~FieldFactory();
    FieldFactory(const FieldFactory&) = delete;
    FieldFactory& operator=(const FieldFactory&) = delete;

    // A new detached field with one root named `root`, holding the template
    // root's values; null on failure. Unless noWorkArea, the new root gets a
    // zeroed plug-in slot area of its own.
    MMS::IField* createInstance(const char* root, MMS::IEventFlagTrigger* trigger, bool noWorkArea);
    // Deletes the instance and nulls the pointer; 0x80000000 for null or, in
    // descriptor mode, when no instance is alive.
    kerr_t destroyInstance(MMS::IField*& field);
    // Resets the instance root to the template root's values.
    kerr_t copyDefPrm(MMS::IField* field, const char* root, const char* templateRoot);

    bool isDescriptorMode() const { return m_File != nullptr || m_Text != nullptr; }
    unsigned int instanceCount() const { return m_Instances; }
    bool hasTemplate() const { return m_Template != nullptr; }

private:
    MMS::IField* buildTemplate();
    void dropTemplate();

    MMS::IField* m_Template;
    const char* m_Name;
    const char* m_File;
    DirectoryFunction m_Directory;
    const char* m_Text;
    unsigned int m_TextSize;
    unsigned int m_Instances;
    std::map<MMS::IField*, unsigned char*> m_WorkAreas;
};

}  // namespace MMSFUNC

#endif
