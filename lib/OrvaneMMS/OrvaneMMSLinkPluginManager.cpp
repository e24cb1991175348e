/*
 * Hooks the link plug-ins into their fields and owns the nodes that run in them. appendPlugin has
 * to be called for the linked fields first; initialize then finds those plug-ins by field index,
 * fills them root by root and initialises each one once its nodes are in. The stereo link and the
 * cue stack are shared between roots: pairing nodes of later roots are reported to the stereo
 * link, and the cue mode read from Setup goes to the cue stack registered under Volatile.
 * onRecalled and onSynchronized later refresh these two.
 */
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"

#include <string.h>

#include <new>

#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/ProductIdentity.h"
#include "OrvaneMMS/OrvaneBusType.h"
#include "OrvaneMMS/OrvaneCueMode.h"
#include "OrvaneMMS/OrvaneCueStack.h"
#include "OrvaneMMS/OrvaneDelayLink.h"
#include "OrvaneMMS/OrvaneGEQLink.h"
#include "OrvaneMMS/OrvaneMuteLink.h"
#include "OrvaneMMS/OrvaneOneKnobComp.h"
#include "OrvaneMMS/OrvaneOneKnobEQ.h"
#include "OrvaneMMS/OrvanePanLink.h"
#include "OrvaneMMS/OrvaneSendPointLink.h"
#include "OrvaneMMS/OrvaneStLink.h"
#include "OrvaneMMS/OrvaneStLinkProcessing.h"
#include "OrvaneMMS/OrvaneStLinkSceneInfo.h"
#include "OrvaneMMS/OrvaneStLinkSetup.h"
#include "OrvaneMMS/OrvaneStLinkVolatile.h"
#include "OrvaneMMS/OrvaneStereoSubLink.h"
#include "OrvaneMMS/OrvaneUserAccountLink.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

struct LinkedRoot {
    MMSFIELDID index;
    const char* root;
    const char* address;
};

const LinkedRoot kLinkedRoots[] = {
    {0, "Mixing", "/Mixing"},       {1, "Processing", "/Processing"}, {3, "Setup", "/Setup"},
    {5, "Security", "/Security"},   {6, "Volatile", "/Volatile"},     {12, "SceneInfo", "/SceneInfo"},
};

const LinkedRoot* linkedRoot(unsigned int index) {
    for (const LinkedRoot& r : kLinkedRoots)
        if ((unsigned int)r.index == index) return &r;
    return nullptr;
}

// These must match the indices in kLinkedRoots, since getPlugin looks up what appendPlugin stored
// under them.
constexpr MMSFIELDID kMixing = 0;
constexpr MMSFIELDID kProcessing = 1;
constexpr MMSFIELDID kSetup = 3;
constexpr MMSFIELDID kSecurity = 5;
constexpr MMSFIELDID kVolatile = 6;
constexpr MMSFIELDID kSceneInfo = 12;

}  // namespace

OrvaneMMSLinkPluginManager::OrvaneMMSLinkPluginManager()
    : m_StLink(nullptr),
      m_CueStack(nullptr),
      m_Info(new (std::nothrow) OrvaneMMSStLinkInfo()),
      m_Fields(nullptr),
      m_ProductType(0) {
    m_Nodes.reserve(15);
}

OrvaneMMSLinkPluginManager::~OrvaneMMSLinkPluginManager() {
    // Nodes go before m_Info, as several of them were given that pointer when they were built.
    for (OrvaneMMSPluginNode* node : m_Nodes) delete node;
    for (auto& p : m_Plugins) delete p.second;
    delete m_Info;
}

kerr_t OrvaneMMSLinkPluginManager::appendPlugin(MMS::IField* field, unsigned int index) {
    const LinkedRoot* linked = linkedRoot(index);
    // Comes before the null check, so an index without links succeeds even with a null field.
    if (linked == nullptr) return 0;
    if (field == nullptr) return MMSLINK_E_GENERAL;
    OrvaneMMSLinkPlugin* plugin = new (std::nothrow) OrvaneMMSLinkPlugin();
    if (plugin == nullptr) return MMSLINK_E_GENERAL;
    const kerr_t attached =
        field->appendPlugin(plugin, linked->root, linked->address, (unsigned int)strlen(linked->address));
    // After a failed attachment the plug-in still belongs to this method, so it is deleted here
    // and does not reach m_Plugins.
    if (KLIB_FAILED(attached)) {
        delete plugin;
        return MMSLINK_E_GENERAL;
    }
    // A second attachment of the same index replaces the record; the store
    // holds the first one still, so it is kept alive.
    auto found = m_Plugins.find(linked->index);
    if (found != m_Plugins.end()) {
        K_LOG("[W] OrvaneMMSLinkPluginManager::appendPlugin - field %u attached twice\n", index);
        found->second = plugin;
        return 0;
    }
    m_Plugins[linked->index] = plugin;
    return 0;
}

OrvaneMMSLinkPlugin* OrvaneMMSLinkPluginManager::getPlugin(MMSFIELDID index) const {
    auto found = m_Plugins.find(index);
    return found != m_Plugins.end() ? found->second : nullptr;
}

void OrvaneMMSLinkPluginManager::addNode(OrvaneMMSLinkPlugin* plugin, OrvaneMMSPluginNode* node) {
    // A failed allocation arrives here as null and drops just that node; the others are still
    // registered. The plug-in itself is not checked, so callers must make sure it exists.
    if (node == nullptr) return;
    (void)plugin->registNode(node);
    m_Nodes.push_back(node);
}

void OrvaneMMSLinkPluginManager::addOtherFieldNode(OrvaneMMSLinkPlugin* plugin, OrvaneStLinkOtherField* node) {
    if (node == nullptr) return;
    addNode(plugin, node);
    // Needs the m_StLink that the Mixing part of initialize creates, so Mixing has to be filled
    // before any root that uses this method.
    if (m_StLink != nullptr) (void)m_StLink->addStLinkOtherField(node);
}

// Called before nodes are added to a root, because addNode uses the plug-in without a check.
kerr_t OrvaneMMSLinkPluginManager::requireRoot(MMSFIELDID index) const {
    return m_Fields != nullptr && m_Fields->field((unsigned int)index) != nullptr && getPlugin(index) != nullptr
               ? 0
               : MMSLINK_E_GENERAL;
}

kerr_t OrvaneMMSLinkPluginManager::initializeRoot(MMSFIELDID index) {
    OrvaneMMSLinkPlugin* plugin = getPlugin(index);
    if (m_Fields == nullptr || m_Fields->field((unsigned int)index) == nullptr || plugin == nullptr)
        return MMSLINK_E_GENERAL;
    return plugin->initialize();
}

// Roots are filled in the order Mixing, Processing, Volatile, Setup, Security, SceneInfo. Volatile
// has to precede Setup because the cue mode node is attached to the cue stack made there. A
// failing root ends the run with an error, and the nodes already added stay in m_Nodes until the
// destructor.
kerr_t OrvaneMMSLinkPluginManager::initialize(MMSFUNC::FieldCollection& fields) {
    m_ProductType = MMSFUNC::currentProductType();
    m_Fields = &fields;
    // True when the product does not belong to this platform; it adds the stereo sub link to
    // Mixing and the one node that Processing can have.
    const bool older = !MMSFUNC::isThisPlatform(m_ProductType);

    OrvaneMMSLinkPlugin* mixing = getPlugin(kMixing);
    if (mixing == nullptr) return MMSLINK_E_GENERAL;
    // Mixing: stereo link, then GEQ link, pan link, one-knob EQ, one-knob
    // compressor, (older family) stereo sub link, delay link, send point,
    // bus type, mute link, each joining in this order as it is built.
    m_StLink = new (std::nothrow) OrvaneStLink(&fields, m_Info);
    addNode(mixing, m_StLink);
    addNode(mixing, new (std::nothrow) OrvaneGEQLink());
    addNode(mixing, new (std::nothrow) OrvanePanLink());
    addNode(mixing, new (std::nothrow) OrvaneOneKnobEQ());
    addNode(mixing, new (std::nothrow) OrvaneOneKnobComp());
    if (older) addNode(mixing, new (std::nothrow) OrvaneStereoSubLink(&fields));
    addNode(mixing, new (std::nothrow) OrvaneDelayLink());
    addNode(mixing, new (std::nothrow) OrvaneSendPointLink(&fields));
    addNode(mixing, new (std::nothrow) OrvaneBusType());
    addNode(mixing, new (std::nothrow) OrvaneMuteLinkMixing(&fields));
    const kerr_t mixed = mixing->initialize();
    if (mixed < 0) return mixed;

    // Processing: only the older family has a node (gain link).
    kerr_t r = requireRoot(kProcessing);
    if (r < 0) return r;
    if (older)
        addOtherFieldNode(getPlugin(kProcessing), new (std::nothrow) OrvaneStLinkProcessing(
                                                      &fields, fields.field((unsigned int)kProcessing), m_Info));
    // Runs even when Processing got no node, so its field and plug-in are required for both
    // families.
    r = initializeRoot(kProcessing);
    if (r < 0) return r;
    // Volatile: cue stack, stereo pairing.
    if ((r = requireRoot(kVolatile)) < 0) return r;
    MMS::IField* volatileField = fields.field((unsigned int)kVolatile);
    m_CueStack = new (std::nothrow) OrvaneCueStack(volatileField, m_Info);
    addOtherFieldNode(getPlugin(kVolatile), m_CueStack);
    addOtherFieldNode(getPlugin(kVolatile), new (std::nothrow) OrvaneStLinkVolatile(volatileField, m_Info));
    if ((r = initializeRoot(kVolatile)) < 0) return r;
    // Setup: cue mode, stereo pairing, mute link.
    if ((r = requireRoot(kSetup)) < 0) return r;
    OrvaneCueMode* cueMode = new (std::nothrow) OrvaneCueMode();
    // Done before the node is registered, so it already has its cue stack when the Setup plug-in
    // is initialised.
    if (cueMode != nullptr && m_CueStack != nullptr) (void)cueMode->attach(m_CueStack);
    addNode(getPlugin(kSetup), cueMode);
    addOtherFieldNode(getPlugin(kSetup), new (std::nothrow) OrvaneStLinkSetup(fields.field((unsigned int)kSetup), m_Info));
    addNode(getPlugin(kSetup), new (std::nothrow) OrvaneMuteLinkSetup(&fields));
    if ((r = initializeRoot(kSetup)) < 0) return r;
    // The stored cue mode, then every cue off.
    if (m_CueStack == nullptr || KLIB_FAILED(updateCueMode(m_CueStack))) return MMSLINK_E_GENERAL;
    (void)m_CueStack->clearCue();
    // Security: (older family) stereo pairing, user-account link last.
    if (OrvaneMMSLinkPlugin* security = getPlugin(kSecurity))
        addNode(security, new (std::nothrow) OrvaneUserAccountLink(&fields));
    // Security has no requireRoot call, so a missing plug-in is skipped above and turned into an
    // error here.
    if ((r = initializeRoot(kSecurity)) < 0) return r;
    // SceneInfo: stereo pairing.
    if ((r = requireRoot(kSceneInfo)) < 0) return r;
    addOtherFieldNode(getPlugin(kSceneInfo),
                      new (std::nothrow) OrvaneStLinkSceneInfo(fields.field((unsigned int)kSceneInfo), m_Info));
    return initializeRoot(kSceneInfo);
}

KVariant OrvaneMMSLinkPluginManager::getCueMode() const {
    const KVariant failed(0x80000000u);
    MMS::IField* setup = m_Fields != nullptr ? m_Fields->field((unsigned int)kSetup) : nullptr;
    if (setup == nullptr) return failed;
    static const char kPath[] = "Cue/Mode";
    const unsigned int at[2] = {0, 0};
    KVariant mode;
    // sizeof counts the closing zero, so the length passed is 9, while updateCueMode passes 8 for
    // the same text.
    if (KLIB_FAILED(setup->getPrm(&mode, nullptr, "Setup", kPath, sizeof kPath, at, 2, 0, 0))) return failed;
    return mode;
}

kerr_t OrvaneMMSLinkPluginManager::updateCueMode(OrvaneCueStack* cueStack) {
    if (cueStack == nullptr) return MMSLINK_E_GENERAL;
    static const char kName[] = "Cue/Mode";
    const MMS_FAST_ADDR none = {nullptr, nullptr, 0};
    // A failed read is not caught here: the 0x80000000 from getCueMode goes to the cue stack, and
    // the result of update alone decides.
    return cueStack->update(getCueMode(), kName, sizeof kName - 1, none) < 0 ? MMSLINK_E_GENERAL : 0;
}

kerr_t OrvaneMMSLinkPluginManager::onRecalled() {
    // The stereo-link info comes first, as the cue stack was built with the same m_Info; a failure
    // here skips the cue mode.
    if (m_StLink != nullptr && KLIB_FAILED(m_StLink->updateStLinkInfo())) return MMSLINK_E_GENERAL;
    return updateCueMode(m_CueStack);
}

kerr_t OrvaneMMSLinkPluginManager::onSynchronized() {
    if (m_StLink != nullptr && KLIB_FAILED(m_StLink->updateStLinkInfo())) return MMSLINK_E_GENERAL;
    // Rebuilds the cue cache from the current values, where a recall passes the mode through
    // update. A null cue stack is skipped here but makes onRecalled fail.
    if (m_CueStack != nullptr && KLIB_FAILED(m_CueStack->buildCueCacheFromCurrentMMS(getCueMode())))
        return MMSLINK_E_GENERAL;
    return 0;
}

}  // namespace ORVANE
