/*
 * Maps a window of neighbouring GEQ bands onto the fader strips. initialize builds the band
 * records and strips once; setTargetChannel then picks the GEQ and binds its start band, and later
 * changes of that parameter come in through modelValueChanged. Both paths run updateAllBand first,
 * to hand each strip its record, and then updateFaderLockStatus, which asks the link control for
 * free bands and holds or frees the faders. Gain changes reported by the strips repeat only the
 * second step. Without a target both steps return at once.
 */
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionGEQOnFader.h"

#include <new>
#include <string>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const kerr_t kGEQSectionError = (kerr_t)0x80000000u;
const unsigned int kGEQStripsPerSheet = 8;

// Targets count from 1 while the addresses count from 0: target 8 is Mix:7, target 9 is Stereo:0.
// A target outside 1 to 10 yields an empty string, which setTargetChannel treats as having no
// start band.
std::string startBandAddress(unsigned int target) {
    if (target >= 1 && target <= 8)
        return "/ConsoleSetup/Common:0/GEQOnFader:0/Mix:" + std::to_string(target - 1) + "/StartBand:0";
    if (target == 9 || target == 10)
        return "/ConsoleSetup/Common:0/GEQOnFader:0/Stereo:" + std::to_string(target - 9) + "/StartBand:0";
    return std::string();
}

}  // namespace

// Strips beyond the number of GEQ bands become dummies, so the two counts add up to faderCount.
OrvaneHUIViewSectionGEQOnFader::OrvaneHUIViewSectionGEQOnFader(HUISYSTEM::HUIObject* parent, unsigned int faderCount)
    : IHUIViewSection(parent),
      m_FaderCount(faderCount),
      m_BandStripCount(faderCount <= OrvaneGEQBandInfo::BAND_COUNT ? faderCount : OrvaneGEQBandInfo::BAND_COUNT),
      m_DummyStripCount(faderCount > OrvaneGEQBandInfo::BAND_COUNT ? faderCount - OrvaneGEQBandInfo::BAND_COUNT : 0) {
    // If this allocation fails the pointer stays null, and updateFaderLockStatus returns the
    // section error once a target is set.
    m_LinkControl = new (std::nothrow) OrvaneMMSLinkControl();
    if (m_LinkControl) (void)m_LinkControl->initialize(m_Fields);
}

// finalize empties its containers and nulls the link control, so running it here after an explicit
// call does no harm.
OrvaneHUIViewSectionGEQOnFader::~OrvaneHUIViewSectionGEQOnFader() { (void)finalize(); }

// Null when the strip could not be created or the index is out of range; callers must check.
OrvaneHUIGEQBand* OrvaneHUIViewSectionGEQOnFader::strip(unsigned int i) const {
    auto it = m_Strips.find(i);
    return it == m_Strips.end() ? nullptr : it->second;
}

OrvaneGEQBandCollection* OrvaneHUIViewSectionGEQOnFader::collection(unsigned int channel) const {
    auto it = m_Collections.find((GEQBandChannel)channel);
    return it == m_Collections.end() ? nullptr : it->second;
}

kerr_t OrvaneHUIViewSectionGEQOnFader::initialize() {
    // A failed allocation leaves a null entry in the map. The loops over the collections skip it,
    // and updateAllBand reports an error for that GEQ.
    for (unsigned int c = 1; c <= GEQ_COUNT; ++c)
        m_Collections[(GEQBandChannel)c] = new (std::nothrow) OrvaneGEQBandCollection(OrvaneGEQBandInfo::BAND_COUNT);
    for (auto& entry : m_Collections) {
        if (!entry.second) {
            K_LOG("[E] OrvaneHUIViewSectionGEQOnFader::createBandInfo() - no band collection [%d]\n", (int)entry.first);
            continue;
        }
        for (unsigned int band = 0; band < OrvaneGEQBandInfo::BAND_COUNT; ++band) {
            OrvaneGEQBandInfo* info = new (std::nothrow) OrvaneGEQBandInfo(entry.first, band, 0);
            if (!info) {
                K_LOG("[E] OrvaneHUIViewSectionGEQOnFader::createBandInfo() - fail to create band info [%d:%d]\n",
                      (int)entry.first, (int)band);
                continue;
            }
            // m_Records keeps the ownership; the collection gives access to the same record by
            // band number.
            m_Records.push_back(info);
            (void)entry.second->addBandInfo(band, info);
        }
    }
    unsigned int sheet = ((unsigned int)(kGEQStripsPerSheet - m_FaderCount) >> 3) + 1;
    for (unsigned int i = 0; i < m_FaderCount; ++i) {
        OrvaneHUIGEQBand* band = new (std::nothrow) OrvaneHUIGEQBand();
        if (!band) {
            K_LOG("[E] OrvaneHUIViewSectionGEQOnFader::createBand() - fail to create band (lack of memory)\n");
        } else {
            m_Strips[i] = band;
            (void)band->setStripNo(i);
            (void)band->setSheetID(sheet);
            (void)band->setIndexInSheet(i % kGEQStripsPerSheet + 1);
            (void)band->setParent(this);
            (void)band->initialize();
            // Dummy strips get no listener, so their gain changes and ON key do not reach this
            // section.
            if (i < m_BandStripCount) (void)band->setEventListener(this);
        }
        if (i % kGEQStripsPerSheet == kGEQStripsPerSheet - 1) ++sheet;
    }
    // Dummy strips receive a record made without channel or band, so they never show a band of the
    // target GEQ. These records have their own list, because they belong to no collection.
    for (unsigned int i = m_BandStripCount; i < m_BandStripCount + m_DummyStripCount; ++i) {
        OrvaneGEQBandInfo* info = new (std::nothrow) OrvaneGEQBandInfo();
        if (!info) continue;
        m_DummyInfos.push_back(info);
        if (OrvaneHUIGEQBand* band = strip(i))
            (void)band->setBandInfo(info, false);
        else
            K_LOG("[E] OrvaneHUIViewSectionGEQOnFader::initializeEntities() - no band [%d]\n", (int)i);
    }
    (void)updateAllBand(false);
    (void)updateFaderLockStatus();
    if (m_Strips.size() != m_FaderCount)
        K_LOG("[E] OrvaneHUIViewSectionGEQOnFader::initializeEntities() - invalid number of faders [%d:%d]\n",
              (int)m_FaderCount, (int)m_Strips.size());
    return 0;
}

kerr_t OrvaneHUIViewSectionGEQOnFader::finalize() {
    delete m_LinkControl;
    m_LinkControl = nullptr;
    // The strips go first: they point at the records.
    for (auto& entry : m_Strips) {
        (void)entry.second->finalize();
        delete entry.second;
    }
    m_Strips.clear();
    for (OrvaneGEQBandInfo* info : m_Records) delete info;
    m_Records.clear();
    for (auto& entry : m_Collections) {
        if (!entry.second) continue;
        (void)entry.second->deleteAllBandInfo();
        delete entry.second;
    }
    m_Collections.clear();
    for (OrvaneGEQBandInfo* info : m_DummyInfos) delete info;
    m_DummyInfos.clear();
    // Without this reset, choosing the same target after a new initialize would count as no
    // change, and the new strips would get no records.
    m_Target = GEQ_BAND_CHANNEL_NONE;
    return 0;
}

kerr_t OrvaneHUIViewSectionGEQOnFader::setTargetChannel(unsigned int target) {
    // Repeating the current target neither rebinds the start band nor refreshes the strips.
    if ((GEQBandChannel)target == m_Target) {
        K_LOG("[i] OrvaneHUIViewSectionGEQOnFader::setTargetChannel() - no change [%d]\n", (int)target);
        return 0;
    }
    m_Target = (GEQBandChannel)target;
    // Clearing the target leaves the strips with their last records; only the updates stop.
    if (m_Target == GEQ_BAND_CHANNEL_NONE) return 0;
    const std::string address = startBandAddress(target);
    (void)setParameterName(HUISYSTEM::HUIString(address.c_str()), SLOT_START_BAND, false);
    if (ModelFramework::IModelData* d = address.empty() ? nullptr : modelData(SLOT_START_BAND))
        m_StartBand = HUISYSTEM::ParameterAccessor::value(d, nullptr).toUInt32();
    else
        K_LOG("[E] OrvaneHUIViewSectionGEQOnFader::getTopBandID() - fail to get top bandID\n");
    (void)updateAllBand(false);
    (void)updateFaderLockStatus();
    return 0;
}

kerr_t OrvaneHUIViewSectionGEQOnFader::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    // The start band is the only parameter acted on here; other slots are just logged.
    if (slot != SLOT_START_BAND) {
        K_LOG("[E] OrvaneHUIViewSectionGEQOnFader::modelValueChanged() - invalid modelNo [%d]\n", (int)slot);
        return 0;
    }
    m_StartBand = HUISYSTEM::ParameterAccessor::value(&data, nullptr).toUInt32();
    (void)updateAllBand(false);
    (void)updateFaderLockStatus();
    return 0;
}

// Finds the strip by the record's address and sets its gain to 0. Records without a channel, as a
// dummy's may be, are ignored.
kerr_t OrvaneHUIViewSectionGEQOnFader::notifyNominalFunction(const OrvaneGEQBandInfo* info) {
    if (!info || info->getChannel() == GEQ_BAND_CHANNEL_NONE) return 0;
    for (auto& entry : m_Strips)
        if (entry.second->getGEQBandInfo() == info) (void)entry.second->setGain(0);
    return 0;
}

// A gain change can use up or free a band, so the hold on the faders is worked out again.
kerr_t OrvaneHUIViewSectionGEQOnFader::geinChanged() { return updateFaderLockStatus(); }

kerr_t OrvaneHUIViewSectionGEQOnFader::updateAllBand(bool refresh) {
    if (m_Target == GEQ_BAND_CHANNEL_NONE) return 0;
    OrvaneGEQBandCollection* bands = collection((unsigned int)m_Target);
    if (!bands) {
        K_LOG("[E] OrvaneHUIViewSectionGEQOnFader::updateAllBand() - no band collection [%d]\n", (int)m_Target);
        return kGEQSectionError;
    }
    for (unsigned int i = 0; i < m_BandStripCount; ++i) {
        // Strip i shows band m_StartBand + i: with start band 12, strip 3 gets band 15. If the
        // collection has no such band, the strip keeps the record it had.
        const unsigned int id = m_StartBand + i;
        OrvaneGEQBandInfo* info = bands->getBandInfo(id);
        if (!info) {
            K_LOG("[E] OrvaneHUIViewSectionGEQOnFader::updateAllBand() - no band info [%d:%d]\n", (int)m_Target,
                  (int)id);
            continue;
        }
        OrvaneHUIGEQBand* band = strip(i);
        if (!band) {
            K_LOG("[E] OrvaneHUIViewSectionGEQOnFader::updateAllBand() - no band [%d]\n", (int)i);
            continue;
        }
        (void)band->setBandInfo(info, refresh);
    }
    // Dummy strips are only redrawn; their record stays the one given in initialize.
    for (unsigned int i = m_BandStripCount; i < m_BandStripCount + m_DummyStripCount; ++i)
        if (OrvaneHUIGEQBand* band = strip(i)) (void)band->update(false, false, 0);
    return 0;
}

kerr_t OrvaneHUIViewSectionGEQOnFader::updateFaderLockStatus() {
    if (m_Target == GEQ_BAND_CHANNEL_NONE) return 0;
    if (!m_LinkControl) return kGEQSectionError;
    const unsigned int t = (unsigned int)m_Target;
    OrvaneChInfo channel(-1, -1, false);
    // Targets 1 to 8 become aux channels 0 to 7, and targets 9 and 10 stereo channels 0 and 1.
    if (t >= 1 && t <= 8)
        channel.set(OrvaneChInfo::CH_CAT_AUX, (int)t - 1, 0x280BC);
    else if (t == 9 || t == 10)
        channel.set(OrvaneChInfo::CH_CAT_STEREO, (int)t - 9, 0x280B8);
    unsigned int available = 0;
    // A failed query counts as one free band, so an error never holds the faders.
    if (m_LinkControl->getAvailableBands(channel, &available) < 0) available = 1;
    if (available == 0) {
        // Sent on each run while no band is free, not just on the first, because updateAllBand may
        // have given the strips other records since. Freeing needs one pass only, guarded by
        // m_FadersHeld.
        for (auto& entry : m_Strips) (void)entry.second->updateFaderLockStatus(true);
        m_FadersHeld = true;
    } else if (m_FadersHeld) {
        for (auto& entry : m_Strips) (void)entry.second->updateFaderLockStatus(false);
        m_FadersHeld = false;
    }
    return 0;
}

}  // namespace ORVANE
