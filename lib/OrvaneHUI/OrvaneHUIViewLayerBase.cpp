/*
 * Builds the panel's view sections and switches the faders between the strips of the current bank
 * and the GEQ. Eight model parameters are bound to slots; their changes arrive in
 * modelValueChanged, which updates the cached state and passes it to the current strip section and
 * the master. Bank changes go through changeFaderBank, which swaps the strips at once but leaves
 * the master to the next onTimer. A zero m_StripCount marks a product without strips and makes
 * most handlers return early. m_GEQTarget decides who holds the faders: 0 means the strips.
 */
#include "OrvaneHUI/OrvaneHUIViewLayerBase.h"

#include <new>

#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIMeterLib.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionChStrip.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionDISPLAY.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionFaderBank.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionMaster.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionShells.h"
#include "OrvaneHUI/OrvaneHUIChStripCollectionFactory.h"
#include "UI/HUISystem/System/HUISystem.h"
#include "UI/HUISystem/System/ParameterAccessor.h"

namespace ORVANE {

namespace {

// The position in this table is the slot number passed to setParameterName, so the order must
// match the SLOT_ values: entry 0 is sends on fader, 1 to 6 the mute masters, 7 the GEQ.
const char* const kLayerParameters[] = {
    "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0",
    "/Setup/MuteMaster:0/On:0",
    "/Setup/MuteMaster:1/On:0",
    "/Setup/MuteMaster:2/On:0",
    "/Setup/MuteMaster:3/On:0",
    "/Setup/MuteMaster:4/On:0",
    "/Setup/MuteMaster:5/On:0",
    "/ConsoleStatus/Common:0/GEQOnFader:0/TargetGEQ:0",
};
const unsigned int kMuteMasters = 6;
const unsigned int kPanelStrips = 8;

// Targets 1 to 20 count as on; 0 and anything from 21 up count as off.
bool sendsOnFaderOn(unsigned int target) { return target >= 1 && target <= 20; }

}  // namespace

OrvaneHUIViewLayerBase::OrvaneHUIViewLayerBase(HUISYSTEM::ViewInfo& info, HUISYSTEM::HUIObject* parent)
    : HUIView(info, parent) {
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    if (type == 5 || type == 6) {
        m_StripCount = kPanelStrips;
        OrvaneHUIChStripCollectionFactory factory;
        m_Collection = factory.create();
        if (m_Collection) {
            (void)m_Collection->setModelDataCollection(modelDataCollection());
            m_Current = m_Collection->getFaderBankMode();
        }
        m_Registered = FaderBank::DCAChList::getInstance()->registerFaderBankChangedCallBack(this) >= 0;
    }
    // Strip sections are made for every product type, but only types 5 and 6 have a collection to
    // give them. A failed allocation adds no map entry, so loops over m_Strips need no null test,
    // while a lookup by kind does.
    for (int k = FaderBank::FADERBANK_INPUT1; k <= FaderBank::FADERBANK_REMOTE; ++k) {
        OrvaneHUIViewSectionChStrip* section = new (std::nothrow) OrvaneHUIViewSectionChStrip(nullptr);
        if (section) m_Strips[(FaderBank::KindOfFaderBank)k] = section;
    }
    for (auto& entry : m_Strips) {
        OrvaneHUIViewSectionChStrip* section = entry.second;
        (void)section->setParent(this);
        if (!section->isInitializeView()) {
            (void)section->initialize();
            (void)section->setChStripCollection(m_Collection);
            (void)section->faderBankChanged(entry.first, false);
        }
    }
    // The bank reported by the collection may have no section; the first input bank stands in for
    // it.
    if (m_Strips.find(m_Current) == m_Strips.end()) m_Current = FaderBank::FADERBANK_INPUT1;
    if (m_StripCount != 0) {
        m_Display = new (std::nothrow) OrvaneHUIViewSectionDISPLAY(nullptr);
        m_UserKeys = new (std::nothrow) OrvaneHUIViewSectionUserDefinedKey(nullptr);
        m_FaderBank = new (std::nothrow) OrvaneHUIViewSectionFaderBank(nullptr);
        // Under the layer from the start: its strip looks its channel's link
        // up as soon as it hangs in the section.
        m_Master = new (std::nothrow) OrvaneHUIViewSectionMaster(this);
        m_GEQ = new (std::nothrow) OrvaneHUIViewSectionGEQOnFader(nullptr, m_StripCount);
    }
    m_TapTempo = new (std::nothrow) OrvaneHUITapTempo(nullptr);
    if (m_StripCount != 0) {
        IHUIViewSection* const sections[] = {m_Display, m_UserKeys, m_FaderBank, m_Master, m_GEQ};
        for (IHUIViewSection* s : sections)
            if (s) (void)s->setParent(this);
        if (m_GEQ) (void)m_GEQ->hide();
    }
    // The tap tempo is initialized and handed to the user-defined keys before those are
    // initialized themselves.
    if (m_TapTempo) {
        (void)m_TapTempo->setParent(this);
        (void)m_TapTempo->initialize();
        if (m_UserKeys) (void)m_UserKeys->setTapTempoObject(m_TapTempo);
    }
    if (m_StripCount != 0) {
        if (m_Display) (void)m_Display->initialize();
        if (m_UserKeys) (void)m_UserKeys->initialize();
        if (m_FaderBank) (void)m_FaderBank->initialize();
        if (m_Master) {
            (void)m_Master->initialize();
            (void)m_Master->setChStripCollection(m_Collection);
        }
        for (unsigned int i = 0; i < sizeof kLayerParameters / sizeof kLayerParameters[0]; ++i)
            (void)setParameterName(HUISYSTEM::HUIString(kLayerParameters[i]), i, true);
        // Read only after the loop above has bound the slots. The target found here decides
        // whether the layer starts with the GEQ or with the strips on the faders.
        if (ModelFramework::IModelData* geq = modelData(SLOT_GEQ_ON_FADER)) {
            m_GEQTarget = HUISYSTEM::ParameterAccessor::value(geq, nullptr).toUInt32();
            if (m_GEQ) {
                (void)m_GEQ->setTargetChannel(m_GEQTarget);
                (void)m_GEQ->initialize();
            }
        }
        if (m_GEQTarget != 0) {
            if (m_GEQ) (void)m_GEQ->show();
        } else {
            showStrips(m_Current, true);
        }
    }
}

// Users go before what they use: the strip and master sections before m_Collection, the
// user-defined keys before m_TapTempo. All sections are finalized before the first of them is
// deleted.
OrvaneHUIViewLayerBase::~OrvaneHUIViewLayerBase() {
    for (auto& entry : m_Strips) delete entry.second;
    m_Strips.clear();
    if (m_StripCount != 0) {
        IHUIViewSection* const sections[] = {m_Display, m_UserKeys, m_FaderBank, m_Master, m_GEQ};
        for (IHUIViewSection* s : sections)
            if (s) (void)s->finalize();
        for (IHUIViewSection* s : sections) delete s;
    }
    m_Display = nullptr;
    m_UserKeys = nullptr;
    m_FaderBank = nullptr;
    m_Master = nullptr;
    m_GEQ = nullptr;
    delete m_TapTempo;
    m_TapTempo = nullptr;
    delete m_Collection;
    m_Collection = nullptr;
    if (m_Registered) (void)FaderBank::DCAChList::getInstance()->unregisterFaderBankChangedCallBack(this);
}

OrvaneHUIViewSectionChStrip* OrvaneHUIViewLayerBase::chStripSection(FaderBank::KindOfFaderBank kind) const {
    auto it = m_Strips.find(kind);
    return it == m_Strips.end() ? nullptr : it->second;
}

void OrvaneHUIViewLayerBase::showStrips(FaderBank::KindOfFaderBank kind, bool shown) {
    OrvaneHUIViewSectionChStrip* section = chStripSection(kind);
    if (!section) return;
    if (shown)
        (void)section->show();
    else
        (void)section->hide();
}

// Bit k stands for mute master k: with masters 0 and 2 on, the mask is 0x01 | 0x04 = 0x05. A
// master without model data counts as off.
void OrvaneHUIViewLayerBase::recomputeMuteMask() {
    unsigned int mask = 0;
    for (unsigned int k = 0; k < kMuteMasters; ++k) {
        ModelFramework::IModelData* d = modelData(SLOT_MUTE_MASTER + k);
        if (d && HUISYSTEM::ParameterAccessor::value(d, nullptr).toUInt32() != 0) mask |= 1u << k;
    }
    m_MuteMask = mask;
}

kerr_t OrvaneHUIViewLayerBase::eventOpen(const HUISYSTEM::HUIOptions&) {
    m_Opened = true;
    return 0;
}

// Shown: the current bank's strips, the master and the layer's timer.
kerr_t OrvaneHUIViewLayerBase::eventOpened() {
    if (m_StripCount == 0) return 0;
    // Read again, since the bank may have changed since construction. m_Current is then already
    // the new kind when changeFaderBank runs below, so that call does not reset the sub-level
    // link.
    if (m_Collection) m_Current = m_Collection->getFaderBankMode();
    if (m_Strips.find(m_Current) == m_Strips.end()) m_Current = FaderBank::FADERBANK_INPUT1;
    if (m_Master) (void)m_Master->faderBankChanged(m_Current, true);
    recomputeMuteMask();
    // Every strip section gets the mask here. Later changes go to the current one only, and
    // onTimer passes the mask on after a bank change.
    for (auto& entry : m_Strips) (void)entry.second->setMuteGroupMaster(m_MuteMask);
    if (m_Master) (void)m_Master->setMuteGroupMaster(m_MuteMask);
    (void)updateSendsOnFader();
    (void)changeFaderBank(m_Current);
    if (getHUISystem()) {
        (void)addTimer(LAYER_TIMER_ID, LAYER_TIMER_MS, false);
        (void)getTimer(LAYER_TIMER_ID)->start();
    }
    return 0;
}

kerr_t OrvaneHUIViewLayerBase::eventRefresh() {
    ++m_Refreshes;
    (void)FaderBank::DCAChList::getInstance()->requestUpdate();
    (void)FaderBank::DCAChList::getInstance()->update();
    return 0;
}

kerr_t OrvaneHUIViewLayerBase::eventNotification(const HUISYSTEM::HUIOptions& options) {
    for (const auto& entry : options) {
        if (!(entry.first == HUISYSTEM::HUIString("PowerSaveMode"))) continue;
        m_PowerSaveMode = entry.second.toUInt32();
        if (m_Display) (void)m_Display->setPowerSave(m_PowerSaveMode);
    }
    return 0;
}

// Passes the mode to the display without storing it: powerSaveMode() keeps the value of the last
// notification.
kerr_t OrvaneHUIViewLayerBase::setPowerSave(unsigned int mode) {
    if (m_Display) (void)m_Display->setPowerSave(mode);
    return 0;
}

kerr_t OrvaneHUIViewLayerBase::updateSendsOnFader() {
    ModelFramework::IModelData* d = modelData(SLOT_SENDS_ON_FADER);
    // Without model data the previous target and on state stay in force.
    if (!d) return HUISYSTEM::ERR;
    m_SendsTarget = HUISYSTEM::ParameterAccessor::value(d, nullptr).toUInt32();
    m_SendsOn = sendsOnFaderOn(m_SendsTarget);
    if (m_StripCount != 0) {
        OrvaneHUIViewSectionChStrip* section = chStripSection(m_Current);
        // While the GEQ holds the faders the strips are not told; changeFaderBank hands them the
        // state when the GEQ leaves. The master is told in either case.
        if (section && m_GEQTarget == 0) (void)section->setSendsOnFaderMode(m_SendsOn, m_SendsTarget);
        if (m_Master) (void)m_Master->setSendsOnFaderMode(m_SendsOn, m_SendsTarget);
    }
    return 0;
}

kerr_t OrvaneHUIViewLayerBase::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    if (m_StripCount == 0) return 0;
    const unsigned int value = HUISYSTEM::ParameterAccessor::value(&data, nullptr).toUInt32();
    OrvaneHUIViewSectionChStrip* current = chStripSection(m_Current);
    if (slot >= SLOT_MUTE_MASTER && slot < SLOT_MUTE_MASTER + kMuteMasters) {
        const unsigned int bit = 1u << (slot - SLOT_MUTE_MASTER);
        // Only the bit of the changed master moves: slot 3 is bit 0x04, so a mask of 0x05 becomes
        // 0x01 when that master goes off.
        m_MuteMask = value != 0 ? (m_MuteMask | bit) : (m_MuteMask & ~bit);
        if (current) (void)current->setMuteGroupMaster(m_MuteMask);
        if (m_Master) (void)m_Master->setMuteGroupMaster(m_MuteMask);
    } else if (slot == SLOT_GEQ_ON_FADER) {
        if (value == m_GEQTarget) return 0;
        if (value == 0) {
            if (m_GEQ) (void)m_GEQ->hide();
            // Shown here because changeFaderBank does not show strips when the kind equals
            // m_Previous, as it does in the call below.
            showStrips(m_Current, true);
            // Must be cleared before changeFaderBank, which would otherwise take its GEQ branch,
            // hide the strips and show the GEQ again.
            m_GEQTarget = 0;
            (void)changeFaderBank(m_Current);
            if (m_GEQ) (void)m_GEQ->setTargetChannel(0);
        } else if (m_GEQTarget == 0) {
            m_GEQTarget = value;
            if (m_GEQ) {
                (void)m_GEQ->show();
                (void)m_GEQ->setTargetChannel(value);
            }
            showStrips(m_Current, false);
        } else {
            // The GEQ is already on the faders, so only its channel changes and nothing is shown
            // or hidden.
            if (m_GEQ) (void)m_GEQ->setTargetChannel(value);
            m_GEQTarget = value;
        }
    } else if (slot == SLOT_SENDS_ON_FADER) {
        m_SendsTarget = value;
        m_SendsOn = sendsOnFaderOn(value);
        if (current) (void)current->setSendsOnFaderMode(m_SendsOn, m_SendsTarget);
        if (m_Master) (void)m_Master->setSendsOnFaderMode(m_SendsOn, m_SendsTarget);
    }
    return 0;
}

// Also called for the bank already current, to bring its strips up to date. A kind without a
// section returns ERR before any state is touched.
kerr_t OrvaneHUIViewLayerBase::changeFaderBank(FaderBank::KindOfFaderBank kind) {
    if (m_StripCount == 0) return 0;
    OrvaneHUIViewSectionChStrip* section = chStripSection(kind);
    if (!section) return HUISYSTEM::ERR;
    recomputeMuteMask();
    if (m_UserKeys) (void)m_UserKeys->updateTapTempo();
    if (m_TapTempo) (void)m_TapTempo->refresh();
    if (kind != m_Current) (void)OrvaneHUISubLevelLink::getInstance()->reset();
    m_Current = kind;
    // The master and the mute mask follow on the next onTimer, so several bank changes between two
    // ticks cost the master one update, with the latest bank.
    m_BankChanged = true;
    if (!section->isInitializeView()) {
        (void)section->initialize();
        (void)section->setChStripCollection(m_Collection);
        (void)section->faderBankChanged(kind, false);
    }
    // NO_BANK_YET is 9, outside the kinds 0 to 6 that have sections, so before the first change
    // there are no old strips to hide.
    const bool firstBank = (unsigned int)m_Previous == NO_BANK_YET;
    if (m_GEQTarget != 0) {
        // With the GEQ on the faders the old strips are hidden and the new ones are not shown;
        // they appear when the GEQ target returns to 0.
        if (!firstBank) showStrips(m_Previous, false);
        if (m_GEQ) (void)m_GEQ->show();
    } else {
        if (kind != m_Previous && !firstBank) {
            showStrips(kind, true);
            showStrips(m_Previous, false);
        }
        if (m_GEQ) (void)m_GEQ->hide();
    }
    const kerr_t sends = section->setSendsOnFaderMode(m_SendsOn, m_SendsTarget);
    // The section goes through faderBankChanged again when it answers the sends mode with ERR, and
    // for the two custom banks whatever it answers.
    if (sends == HUISYSTEM::ERR || kind == FaderBank::FADERBANK_CUSTOM || kind == FaderBank::FADERBANK_CUSTOM2)
        (void)section->faderBankChanged(kind, true);
    // Set last, as the branches above still need the bank that was shown before.
    m_Previous = kind;
    return 0;
}

kerr_t OrvaneHUIViewLayerBase::update(bool reload, bool, UpdateFactor) {
    // Only a reload reads the model again; other updates leave the cached mask and sends state
    // alone.
    if (!reload || m_StripCount == 0) return 0;
    recomputeMuteMask();
    (void)updateSendsOnFader();
    if (OrvaneHUIViewSectionChStrip* current = chStripSection(m_Current)) (void)current->setMuteGroupMaster(m_MuteMask);
    if (m_Master) (void)m_Master->setMuteGroupMaster(m_MuteMask);
    return 0;
}

kerr_t OrvaneHUIViewLayerBase::onTimer(unsigned int, unsigned int) {
    if (m_StripCount == 0) return 0;
    if (m_BankChanged) {
        if (m_Master) (void)m_Master->faderBankChanged(m_Current, true);
        if (OrvaneHUIViewSectionChStrip* current = chStripSection(m_Current))
            (void)current->setMuteGroupMaster(m_MuteMask);
        if (m_Master) (void)m_Master->setMuteGroupMaster(m_MuteMask);
        // Cleared before the DCA list's update below, which can call back into changeFaderBank and
        // set it again. Clearing it afterwards would lose that change for the master; this way the
        // next tick, 30 ms later, handles it.
        m_BankChanged = false;
    }
    (void)FaderBank::DCAChList::getInstance()->update();
    return 0;
}

}  // namespace ORVANE
