/*
 * Decides which channel the master strip shows and writes the channel its SEL key selects. A bank
 * change or a new sends target ends in faderBankChanged, which takes the last strip of the bank
 * from the collection and passes it to setChannelStrip. That method shows the channel itself, the
 * remembered stereo bus or the target bus, depending on m_SendsTarget and on whether the channel
 * is a placeholder. SEL events come back from the strip to writeSelected, which also updates the
 * remembered stereo bus for the current bank kind.
 */
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionMaster.h"

#include <string.h>

#include <new>

#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "UI/HUISystem/System/ParameterAccessor.h"

namespace ORVANE {

namespace {

const char kMasterSelectedCH[] = "/ConsoleSetup/Common:0/SelectedCH:0";

enum : int {
    MCAT_NONE = 0,
    MCAT_PLACEHOLDER = 1,
    MCAT_INPUT = 3,
    MCAT_STIN = 5,
    MCAT_FX_RTN = 6,
    MCAT_AUX = 9,
    MCAT_AUX_EXT = 10,
    MCAT_STEREO = 13,
    MCAT_MATRIX = 14,
    MCAT_FX_BUS = 15,
};

// Inputs, stereo inputs and effect returns can feed every target; aux and stereo buses count as
// sources only when the target is a matrix.
bool isSendSource(int category, bool matrix) {
    if (category == MCAT_INPUT || category == MCAT_STIN || category == MCAT_FX_RTN) return true;
    return matrix && (category == MCAT_AUX || category == MCAT_STEREO);
}

}  // namespace

OrvaneHUIViewSectionMaster::OrvaneHUIViewSectionMaster(HUISYSTEM::HUIObject* parent) : IHUIViewSection(parent) {
    (void)m_Strip.setParent(this);
    (void)m_Strip.setEventListerner(this);
    (void)m_Strip.setChStripNo(OrvaneHUIChStrip::KIND_MASTER_STRIP, MASTER_STRIP);
    m_LinkControl = new (std::nothrow) OrvaneMMSLinkControl();
    if (m_LinkControl) (void)m_LinkControl->initialize(m_Fields);
}

OrvaneHUIViewSectionMaster::~OrvaneHUIViewSectionMaster() {
    // The link control was initialised with m_Fields, so it goes here, before the members are
    // destroyed.
    delete m_LinkControl;
    m_LinkControl = nullptr;
}

kerr_t OrvaneHUIViewSectionMaster::initialize() {
    // Each bank kind starts with stereo channel 0, so a placeholder has a bus to show before SEL
    // was ever pressed.
    for (OrvaneChInfo& ch : m_MasterChannels) (void)ch.set(MCAT_STEREO, 0, 0);
    const OrvaneChInfo ch(MCAT_STEREO, 0, false);
    (void)m_Strip.setLocalCollections(modelDataCollection(), expressionCollection());
    (void)m_Strip.initialize();
    (void)m_Strip.setSELInfo(ch, "PNFD/SelMaster");
    (void)m_Strip.setCueInfo(ch, "PNFD/CueMaster");
    (void)m_Strip.setOnInfo(ch, "PNFD/OnMaster");
    (void)m_Strip.setFaderInfo(ch, "PNFD/FaderMaster");
    return 0;
}

kerr_t OrvaneHUIViewSectionMaster::setChStripCollection(OrvaneChStripCollection* collection) {
    m_Collection = collection;
    return 0;
}

kerr_t OrvaneHUIViewSectionMaster::setSendsOnFaderMode(bool on, unsigned int bus) {
    // The target must be stored before faderBankChanged runs, because setChannelStrip chooses by
    // m_SendsTarget.
    m_SendsOn = on;
    m_SendsTarget = bus;
    (void)m_Strip.setSendsOnFaderMode(bus);
    return faderBankChanged(m_Kind, true);
}

kerr_t OrvaneHUIViewSectionMaster::setMuteGroupMaster(unsigned int mask) { return m_Strip.setMuteGroupMaster(mask); }

kerr_t OrvaneHUIViewSectionMaster::faderBankChanged(FaderBank::KindOfFaderBank kind, bool) {
    m_Kind = kind;
    if (!m_Collection) return 0;
    const unsigned int count = m_Collection->getChStripNum(kind);
    // Guards the subtraction below: with no strips, count - 1 would wrap round to a huge index.
    if (count == 0) return 0;
    const unsigned int last = count - 1;
    OrvaneChInfo ch = m_Collection->getChInfo(kind, last);
    // An unset category becomes MCAT_NONE before the strip sees it; the SEL handlers ignore both
    // values.
    if (ch.getCategory() == -1) (void)ch.setCategory(MCAT_NONE);
    return setChannelStrip(ch, last, last);
}

kerr_t OrvaneHUIViewSectionMaster::setChannelStrip(const OrvaneChInfo& channel, unsigned int index, unsigned int last) {
    // Only the bank's last strip belongs to the master; calls for other strips are ignored.
    if (index != last) return 0;
    const unsigned int c = m_SendsTarget;
    const int category = channel.getCategory();
    const bool placeholder = category == MCAT_PLACEHOLDER;
    auto show = [&](const OrvaneChInfo& ch) { (void)m_Strip.setChInfo(ch, false, false); };
    auto showWithSends = [&](const OrvaneChInfo& ch) {
        show(ch);
        (void)m_Strip.setSendsOnFaderMode(c);
    };
    if (c == 0) {
        const unsigned int k = (unsigned int)m_Kind;
        // The range check matters before the first bank change, when m_Kind is still 10 and
        // outside the array.
        if (placeholder && k < BANK_KINDS)
            show(m_MasterChannels[k]);
        else
            show(channel);
    } else if (c <= 20) {
        // Targets 17 to 20 are the matrices, 0 to 3.
        const bool matrix = c >= 17;
        if (isSendSource(category, matrix)) {
            showWithSends(channel);
        } else if (!placeholder) {
            show(channel);
        } else if (c <= 8) {
            show(OrvaneChInfo(MCAT_AUX, (int)c - 1, false));
        } else if (c <= 14) {
            // These buses are taken in steps of two: target 9 gives channel 0, target 10 gives 2
            // and target 14 gives 10.
            show(OrvaneChInfo(MCAT_AUX_EXT, 2 * (int)c - 18, false));
        } else if (c <= 16) {
            show(OrvaneChInfo(MCAT_FX_BUS, (int)c - 15, false));
            (void)m_Strip.setCUEDisable(false);
        } else {
            show(OrvaneChInfo(MCAT_MATRIX, (int)c - 17, false));
        }
    } else {
        // For a target above 20 the strip shows no channel, its fader gets the parked position and
        // its ON key is disabled.
        OrvaneChInfo none;
        (void)none.setCategory(MCAT_NONE);
        show(none);
        (void)m_Strip.setDefaultFaderPosi(PARKED_POSITION);
        (void)m_Strip.setSELDisable(false);
        (void)m_Strip.setCUEDisable(false);
        (void)m_Strip.setONDisable(true);
    }
    return 0;
}

kerr_t OrvaneHUIViewSectionMaster::writeSelected(const OrvaneChInfo& channel) {
    ModelFramework::IModelDataCollection* models = modelDataCollection();
    ModelFramework::IModelData* d = nullptr;
    // A successful lookup hands out a reference, which is given back by release() after the write.
    if (!models || models->getModelData(d, kMasterSelectedCH, strlen(kMasterSelectedCH)) < 0 || !d)
        return HUISYSTEM::ERR;
    (void)HUISYSTEM::ParameterAccessor::setValue(d, KVariant(channel.toData()),
                                                 (unsigned char)OrvaneHUIChStrip::MASTER_FACTOR);
    (void)d->release();
    // Reached only after the write. Just stereo channels are remembered, so selecting an input
    // leaves the fallback bus as it was.
    if (channel.getCategory() == MCAT_STEREO && (unsigned int)m_Kind < BANK_KINDS)
        m_MasterChannels[(unsigned int)m_Kind] = channel;
    return 0;
}

kerr_t OrvaneHUIViewSectionMaster::selSWStateChanged(const OrvaneChInfo& channel, unsigned int, bool pressed) {
    // Only the press selects; the release and strips without a channel do nothing.
    if (!pressed || channel.getCategory() == MCAT_NONE || channel.getCategory() == -1) return 0;
    return writeSelected(channel);
}

kerr_t OrvaneHUIViewSectionMaster::selChMemoryChange(const OrvaneChInfo* channel, unsigned int) {
    if (!channel || channel->getCategory() == MCAT_NONE || channel->getCategory() == -1) return 0;
    (void)writeSelected(*channel);
    return 0;
}

}  // namespace ORVANE
