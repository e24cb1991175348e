/*
 * Builds stand-alone fields that share the structure of a template field but hold their own
 * values. The template is either a live field given by the caller or one parsed from a descriptor
 * when the first instance is requested. createInstance joins the template's root into a new field,
 * gives it a plug-in slot area if wanted and copies the values over. destroyInstance undoes this
 * and, in descriptor mode, drops the template with the last counted instance. Work areas are kept
 * in a map by field pointer, so instances must be returned to the factory that made them.
 */
#include "MMSFunc/FieldFactory.h"

#include <string.h>

#include <memory>
#include <new>

#include "MMS/Field.h"
#include "MMS/ILinkPlugin.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/MMSFunction.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

const char kTemplateName[] = "Template";

// Sizes passed to the parser include the terminating NUL: "Mix" gives 4, an empty text 1 and a
// null pointer 0.
unsigned int textSize(const char* text) { return text != nullptr ? (unsigned int)strlen(text) + 1 : 0; }

}  // namespace

FieldFactory::FieldFactory(MMS::IField* field)
    : m_Template(field),
      m_Name(nullptr),
      m_File(nullptr),
      m_Directory(nullptr),
      m_Text(nullptr),
      m_TextSize(0),
      m_Instances(0) {}

FieldFactory::FieldFactory(const char* name, const char* descriptorFile, DirectoryFunction directory)
    : m_Template(nullptr),
      m_Name(name),
      m_File(descriptorFile),
      m_Directory(directory),
      m_Text(nullptr),
      m_TextSize(0),
      m_Instances(0) {}

FieldFactory::FieldFactory(const char* name, const char* descriptorText, unsigned int size)
    : m_Template(nullptr),
      m_Name(name),
      m_File(nullptr),
      m_Directory(nullptr),
      m_Text(descriptorText),
      m_TextSize(size != 0 ? size : textSize(descriptorText)),
      m_Instances(0) {}

// A live field given as template is left alone here; only a template parsed by this factory is
// deleted.
FieldFactory::~FieldFactory() {
    for (auto& entry : m_WorkAreas) delete[] entry.second;
    m_WorkAreas.clear();
    if (isDescriptorMode()) {
        if (m_Instances != 0) K_DBGBRK();
        dropTemplate();
    }
}

void FieldFactory::dropTemplate() {
    delete m_Template;
    m_Template = nullptr;
}

// Returns a parsed field that the caller owns, or null. Until release() the smart pointer holds
// it, so a failed parse also frees whatever was built so far.
MMS::IField* FieldFactory::buildTemplate() {
    std::unique_ptr<MMS::Field> field(new (std::nothrow) MMS::Field(nullptr, nullptr, nullptr, nullptr, nullptr));
    if (!field) return nullptr;
    const unsigned int nameSize = textSize(m_Name);
    // Starting from failure sends an unknown descriptor folder, where no parse is tried, through
    // the same error path as a parse that failed.
    kerr_t rc = MMSFUNC_E_GENERAL;
    if (m_File != nullptr) {
        const char* dir = nullptr;
        if (m_Directory != nullptr) {
            dir = m_Directory(m_File);
        } else {
            IConsoleIdentity* identity = getConsoleIdentity();
            dir = identity != nullptr ? identity->getDescriptorDir() : nullptr;
        }
        if (dir != nullptr)
            rc = MMS::XmlParser::Parse(field.get(), m_Name, nameSize, kTemplateName, sizeof kTemplateName, dir,
                                       textSize(dir), m_File, textSize(m_File), MMS::BUILD_OPTION_FINISH);
    } else if (m_Text != nullptr) {
        rc = MMS::XmlParser::Parse(field.get(), m_Name, nameSize, kTemplateName, sizeof kTemplateName, m_Text,
                                   m_TextSize, MMS::BUILD_OPTION_FINISH);
    }
    if (rc < 0) {
        K_LOG("[E] FieldFactory - descriptor %s cannot be parsed (0x%08x)\n", m_File != nullptr ? m_File : "(text)",
              (unsigned int)rc);
        K_DBGBRK();
        return nullptr;
    }
    return field.release();
}

MMS::IField* FieldFactory::createInstance(const char* root, MMS::IEventFlagTrigger* trigger, bool noWorkArea) {
    if (m_Template == nullptr) {
        if (!isDescriptorMode()) {
            K_DBGBRK();
            return nullptr;
        }
        m_Template = buildTemplate();
        if (m_Template == nullptr) return nullptr;
    }
    std::unique_ptr<MMS::Field> field(new (std::nothrow) MMS::Field(trigger, nullptr, nullptr, nullptr, nullptr));
    if (!field) return nullptr;
    MMS::sharedRootInfo info;
    if (m_Template->shareRootFast(&info, nullptr, nullptr, nullptr, 0) < 0) {
        // The template may go only while no counted instance exists, because living instances were
        // built from its shared root. In template mode it is the caller's field and stays.
        if (m_Instances == 0 && isDescriptorMode()) dropTemplate();
        return nullptr;
    }
    unsigned char* workArea = nullptr;
    if (!noWorkArea && info.topNode != nullptr) {
        unsigned int collections = 0;
        if (m_Template->getColAddrNum(&collections, nullptr) >= 0) {
            // One slot per collection node; the top collection has one too.
            const size_t bytes = (size_t)(collections + 1) * sizeof(MMS::ProcessOption);
            workArea = new (std::nothrow) unsigned char[bytes];
            if (workArea != nullptr) memset(workArea, 0, bytes);
        }
        if (workArea == nullptr) {
            if (m_Instances == 0 && isDescriptorMode()) dropTemplate();
            return nullptr;
        }
        info.pluginSlots = reinterpret_cast<MMS::ProcessOption*>(workArea);
    } else {
        info.pluginSlots = nullptr;
    }
    // The root can only be joined between startBuild and finishBuild, and the values are copied
    // last, once the new field has its finished structure. Each step runs only if the one before
    // succeeded, so rc keeps the first failure.
    kerr_t rc = field->startBuild();
    if (rc >= 0) rc = field->jointRoot(root, info, 0);
    if (rc >= 0) rc = field->finishBuild(1);
    if (rc >= 0) rc = m_Template->copyPrm(nullptr, field.get(), root, 0, 0);
    if (rc < 0) {
        // The field is destroyed before its slot area, since the joined root may already point
        // into it.
        field.reset();
        delete[] workArea;
        if (m_Instances == 0 && isDescriptorMode()) dropTemplate();
        return nullptr;
    }
    if (isDescriptorMode()) ++m_Instances;
    MMS::IField* made = field.release();
    // Remembers the area for destroyInstance and the destructor; an instance made without one has
    // no entry.
    if (workArea != nullptr) m_WorkAreas[made] = workArea;
    return made;
}

kerr_t FieldFactory::destroyInstance(MMS::IField*& field) {
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    if (isDescriptorMode() && m_Instances == 0) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    // The entry is looked up first because the pointer, which is the map key, is nulled below.
    auto it = m_WorkAreas.find(field);
    // The field goes first: its root still points into the work area.
    delete field;
    field = nullptr;
    if (it != m_WorkAreas.end()) {
        delete[] it->second;
        m_WorkAreas.erase(it);
    }
    // Only descriptor mode counts instances. With two alive, the first call leaves the template in
    // place and the second drops it.
    if (isDescriptorMode() && --m_Instances == 0) dropTemplate();
    return 0;
}

kerr_t FieldFactory::copyDefPrm(MMS::IField* field, const char* root, const char* templateRoot) {
    // In descriptor mode the template exists only after a successful build, so this fails before
    // the first createInstance and after the last instance is gone.
    if (field == nullptr || m_Template == nullptr) return MMSFUNC_E_GENERAL;
    return m_Template->copyPrm(templateRoot, field, root, 0, 0) < 0 ? MMSFUNC_E_GENERAL : 0;
}

}  // namespace MMSFUNC
