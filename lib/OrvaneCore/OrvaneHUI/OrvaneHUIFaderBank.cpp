/*
 * Builds the strip list of each panel bank from a product table, console setup parameters and the
 * DCA list. Each constructor registers for DCA changes, builds the list and then passes the
 * selected channel to exchangeLRChannel; the destructor unregisters. Banks with a master source
 * and custom banks hand a finished list to replaceStrips. Custom and group banks first note the
 * DCA selected on the bank, because its members fill their roll-out strips.
 */
#include "OrvaneCore/OrvaneHUI/OrvaneHUIFaderBank.h"

#include <string>
#include <utility>
#include <vector>

#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

namespace {

using FaderBank::AbstractChStripCollection;
using FaderBank::DCAChList;

// The packed identity an address holds; "----" (packed 0) when it cannot be
// read.
OrvaneChInfo readChannel(MMSFUNC::MMSAddress& address) {
    KVariant value;
    if (address.getValue(value) != 0) return OrvaneChInfo(0u);
    return OrvaneChInfo(value.toUInt32());
}

// The index picks the source: 0 for the input, stereo-in and output banks, 1 and 2 for the custom
// banks, 3 for remote.
MMSFUNC::MMSAddress masterStrip(MMSFUNC::FieldCollection& fields, unsigned int index) {
    MMSFUNC::MMSAddress address(&fields, kConsoleSetup, "ConsoleSetup", "FaderBank/MasterStrip/Source");
    (void)address.setChVector(0, index, 0, 0, 0);
    return address;
}

// The older family names its custom banks after the product.
std::string customSourcePath() {
    const int type = OrvaneProductInfo::getInstance()->productType();
    // Both ends count, so the test depends on the order of the product enumerators. Inside the
    // range a product name "ZO5" gives "FaderBank/CustomBankZO5/ChStrip/Source"; outside it the
    // name is left out.
    const bool older = type >= PRODUCT_ZO5 && type <= PRODUCT_DA_VAVE;
    return std::string("FaderBank/CustomBank") + (older ? OrvaneProductInfo::getInstance()->productName() : "") +
           "/ChStrip/Source";
}

// The DCA a rebuild finds selected on the bank, else the one before.
int selectedDCA(FaderBank::AbstractFaderBank& bank, int last) {
    const OrvaneChInfo selected = bank.getCurrentSelectedChOnFaderBank();
    // Keeping the previous DCA means that selecting another kind of channel, such as a rolled-out
    // member, does not empty the roll-out strips.
    return selected.getCategory() == OrvaneChInfo::CH_CAT_DCA ? selected.getId() : last;
}

// Callers check for -1 (no DCA selected yet) first, since the cast would turn it into a huge
// index.
std::vector<OrvaneChInfo> members(int dca) { return DCAChList::getInstance()->getDCAStripChList((unsigned int)dca); }

}  // namespace

// ---- layouts with a master-strip source ---------------------------------------------

OrvaneHUIFaderBankWithMaster::OrvaneHUIFaderBankWithMaster(FaderBank::KindOfFaderBank kind, unsigned int masterIndex)
    : AbstractFaderBank(kind, getHUIFaderBankTable(kind), kHUIFaderBankTableRows, false),
      m_MasterStrip(masterStrip(fieldCollection(), masterIndex)) {
    (void)DCAChList::getInstance()->registerDataChangeCallBack(this);
    (void)OrvaneHUIFaderBankWithMaster::constractStripChList();
    (void)exchangeLRChannel(getCurrentSelectedChOnFaderBank());
}

OrvaneHUIFaderBankWithMaster::~OrvaneHUIFaderBankWithMaster() {
    (void)DCAChList::getInstance()->unregisterDataChangeCallBack(this);
}

kerr_t OrvaneHUIFaderBankWithMaster::constractStripChList() {
    std::vector<OrvaneChInfo> strips = tableStrips();
    const unsigned int n = getChStripNum();
    // The master is the last strip: with 9 strips, entry 8 is overwritten whatever the table holds
    // there. The checks keep n - 1 from wrapping at 0 and from passing the end of the table's
    // list.
    if (!strips.empty() && n > 0 && n <= strips.size()) strips[n - 1] = readChannel(m_MasterStrip);
    replaceStrips(std::move(strips));
    return 0;
}

// ---- custom banks ---------------------------------------------------------------------

OrvaneHUIFaderBankCustomBase::OrvaneHUIFaderBankCustomBase(FaderBank::KindOfFaderBank kind, unsigned int customIndex,
                                                           unsigned int masterIndex)
    : AbstractFaderBank(kind, getHUIFaderBankTable(kind), kHUIFaderBankTableRows, true),
      m_LastSelectedDCA(-1),
      m_CustomIndex(customIndex),
      m_CustomSource(&fieldCollection(), kConsoleSetup, "ConsoleSetup", customSourcePath().c_str()),
      m_MasterStrip(masterStrip(fieldCollection(), masterIndex)) {
    (void)DCAChList::getInstance()->registerDataChangeCallBack(this);
    (void)OrvaneHUIFaderBankCustomBase::constractStripChList();
    (void)exchangeLRChannel(getCurrentSelectedChOnFaderBank());
}

OrvaneHUIFaderBankCustomBase::~OrvaneHUIFaderBankCustomBase() {
    (void)DCAChList::getInstance()->unregisterDataChangeCallBack(this);
}

OrvaneChInfo OrvaneHUIFaderBankCustomBase::readSource(unsigned int strip) {
    // One address serves all strips and is aimed anew for each read. If aiming fails, the function
    // returns the empty channel instead of reading through the address.
    if (m_CustomSource.setChVector(0, m_CustomIndex, strip, 0, 0) != 0) return OrvaneChInfo(0u);
    return readChannel(m_CustomSource);
}

kerr_t OrvaneHUIFaderBankCustomBase::constractStripChList() {
    m_LastSelectedDCA = selectedDCA(*this, m_LastSelectedDCA);
    const std::vector<OrvaneChInfo> rollOut =
        m_LastSelectedDCA >= 0 ? members(m_LastSelectedDCA) : std::vector<OrvaneChInfo>();
    const unsigned int n = getChStripNum();
    std::vector<OrvaneChInfo> strips;
    strips.reserve(n);
    // Counts the members handed out, not strips. With roll-out slots at strips 2 and 5, strip 2
    // gets rollOut[0] and strip 5 gets rollOut[1]; slots beyond the last member show no channel.
    size_t next = 0;
    for (unsigned int i = 0; i < n; ++i) {
        // The last strip comes from the master source, so its custom source is not read here.
        if (i + 1 == n) {
            strips.push_back(readChannel(m_MasterStrip));
            continue;
        }
        OrvaneChInfo channel = readSource(i);
        if (channel.getCategory() == OrvaneChInfo::CH_CAT_ROLLOUT)
            channel = next < rollOut.size() ? rollOut[next++] : AbstractChStripCollection::noneChInfo();
        strips.push_back(channel);
    }
    replaceStrips(std::move(strips));
    return 0;
}

bool OrvaneHUIFaderBankCustomBase::isRollOut(unsigned int strip) {
    // The built list cannot answer this: there a roll-out slot has already been replaced by a
    // member or by no channel.
    return readSource(strip).getCategory() == OrvaneChInfo::CH_CAT_ROLLOUT;
}

// ---- group ------------------------------------------------------------------------------

OrvaneHUIFaderBankGroup::OrvaneHUIFaderBankGroup()
    : AbstractFaderBank(FaderBank::FADERBANK_GROUP, getHUIFaderBankTable(FaderBank::FADERBANK_GROUP),
                        kHUIFaderBankTableRows, true),
      m_LastSelectedDCA(-1) {
    (void)DCAChList::getInstance()->registerDataChangeCallBack(this);
    (void)OrvaneHUIFaderBankGroup::constractStripChList();
    (void)exchangeLRChannel(getCurrentSelectedChOnFaderBank());
}

OrvaneHUIFaderBankGroup::~OrvaneHUIFaderBankGroup() {
    (void)DCAChList::getInstance()->unregisterDataChangeCallBack(this);
}

int OrvaneHUIFaderBankGroup::rollOutCount() const {
    // For example, 33 strips with 8 DCAs leave 33 - 1 - 8 = 24. The signed result may be zero or
    // negative on a small panel, which callers take as no roll-out strips.
    return (int)getChStripNum() - 1 - OrvaneChInfo::getDCAChNum(false);
}

OrvaneChInfo OrvaneHUIFaderBankGroup::getChStripInfo(unsigned int strip) const {
    const int count = rollOutCount();
    if (count > 0 && strip < (unsigned int)count) {
        // Members are fetched at each call and not kept in the built list, so the strips follow
        // the DCA list as it is now.
        const std::vector<OrvaneChInfo> list =
            m_LastSelectedDCA >= 0 ? members(m_LastSelectedDCA) : std::vector<OrvaneChInfo>();
        return strip < list.size() ? list[strip] : AbstractChStripCollection::noneChInfo();
    }
    return AbstractFaderBank::getChStripInfo(strip);
}

kerr_t OrvaneHUIFaderBankGroup::constractStripChList() {
    // Only the DCA number is noted here; getChStripInfo lays its members over the list that the
    // base class builds.
    m_LastSelectedDCA = selectedDCA(*this, m_LastSelectedDCA);
    return AbstractFaderBank::constractStripChList();
}

bool OrvaneHUIFaderBankGroup::isRollOut(unsigned int strip) {
    const int count = rollOutCount();
    // Decided by position alone, so a roll-out strip without a member still counts as one.
    return count > 0 && strip < (unsigned int)count;
}

}  // namespace ORVANE
