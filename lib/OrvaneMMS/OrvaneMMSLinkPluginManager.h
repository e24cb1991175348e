// Attaches one link plug-in to each linked root while device control builds
// its fields, then creates the link nodes in their fixed order per root and
// refreshes them after a recall or a synchronisation.
#ifndef ORVANEMMS_ORVANEMMSLINKPLUGINMANAGER_H
#define ORVANEMMS_ORVANEMMSLINKPLUGINMANAGER_H

#include <map>
#include <vector>

#include "OrvaneMMS/OrvaneMMSLinkPlugin.h"
#include "OrvaneMMS/OrvaneMMSStLinkInfo.h"

namespace MMS {
class IField;
}
namespace MMSFUNC {
class FieldCollection;
}

namespace ORVANE {

class OrvaneStLink;
class OrvaneCueStack;
class OrvaneStLinkOtherField;

class OrvaneMMSLinkPluginManager {
public:
    OrvaneMMSLinkPluginManager();
    // Deletes the nodes, the plug-ins and the stereo-link info; the fields
    // must be released first (the plug-ins are not detached).
    virtual ~OrvaneMMSLinkPluginManager();
    OrvaneMMSLinkPluginManager(const OrvaneMMSLinkPluginManager&) = delete;
    OrvaneMMSLinkPluginManager& operator=(const OrvaneMMSLinkPluginManager&) = delete;

    // For a linked field index (0, 1, 3, 5, 6, 12) attaches a plug-in to its
    // root; 0 without doing anything for any other index.
    kerr_t appendPlugin(MMS::IField* field, unsigned int index);
    // Creates and registers the nodes; 0x80000000 without the Mixing plug-in
    // or a field or plug-in of another linked root.
    kerr_t initialize(MMSFUNC::FieldCollection& fields);
    OrvaneMMSLinkPlugin* getPlugin(MMSFIELDID index) const;
    // "Cue/Mode" of the Setup root; the unsigned 0x80000000 on failure.
    KVariant getCueMode() const;
    // Passes the cue mode to the cue stack; 0x80000000 for a null stack or
    // a negative update.
    kerr_t updateCueMode(OrvaneCueStack* cueStack);
    kerr_t onRecalled();
    kerr_t onSynchronized();

    OrvaneMMSStLinkInfo* getStLinkInfo() const { return m_Info; }
    OrvaneStLink* getStLink() const { return m_StLink; }
    OrvaneCueStack* getCueStack() const { return m_CueStack; }
    const std::vector<OrvaneMMSPluginNode*>& nodes() const { return m_Nodes; }

private:
    // Registers a node created without throwing (null skips it) and keeps it.
    void addNode(OrvaneMMSLinkPlugin* plugin, OrvaneMMSPluginNode* node);
    // Also told to the stereo link.
    void addOtherFieldNode(OrvaneMMSLinkPlugin* plugin, OrvaneStLinkOtherField* node);
    // 0 when the field and plug-in of a linked root exist.
    kerr_t requireRoot(MMSFIELDID index) const;
    // The field and plug-in of a linked root after Mixing, initialised.
    kerr_t initializeRoot(MMSFIELDID index);

    std::map<MMSFIELDID, OrvaneMMSLinkPlugin*> m_Plugins;
    std::vector<OrvaneMMSPluginNode*> m_Nodes;
    OrvaneStLink* m_StLink;  // in the node list
    OrvaneCueStack* m_CueStack;  // in the node list
    OrvaneMMSStLinkInfo* m_Info;
    MMSFUNC::FieldCollection* m_Fields;
    unsigned int m_ProductType;
};

}  // namespace ORVANE

#endif
