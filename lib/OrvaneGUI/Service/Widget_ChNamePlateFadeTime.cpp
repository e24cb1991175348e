/*
 * Lets a channel plate show the label stored in a detached field cache in place of the live one.
 * Setting a cache rebuilds three label addresses from the channel, and the name, colour and icon
 * getters then look those addresses up. Without a cache, and for the monitor channel even with
 * one, the getters fall back to the base plate.
 */
#include "OrvaneGUI/Service/Widget_ChNamePlateFadeTime.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <string>

#include "MMSFunc/FieldCache.h"

namespace ORVANE {

namespace {

const unsigned int kFadePlateMixingField = 0;
const char kFadePlateMixingRoot[] = "Mixing";

// The label of categories 3 to 15 lives in the scene, but for the DAW and
// the monitor.
bool fadePlateHasStoredLabel(int category) {
    return category >= OrvaneChInfo::CH_CAT_INPUT && category <= OrvaneChInfo::CH_CAT_FX_BUS &&
           category != OrvaneChInfo::CH_CAT_DAW && category != OrvaneChInfo::CH_CAT_MONITOR;
}

}  // namespace

Widget_ChNamePlateFadeTime::Widget_ChNamePlateFadeTime(QWidget* parent, const OrvaneChInfo& channel, Type type,
                                                       unsigned roundedCorner, BackgroundType background,
                                                       bool jumpMark, const char* imagePath, int scrollWaitTime)
    : Widget_ChNamePlate(parent, channel, type, roundedCorner, background, jumpMark, imagePath, scrollWaitTime) {}

kerr_t Widget_ChNamePlateFadeTime::setFieldCache(const MMSFUNC::FieldCache* cache) {
    // Stored before attachModel runs, because attachModel picks the cached or the live binding by
    // this pointer.
    m_Cache = cache;
    (void)attachModel();
    return refreshCache();
}

kerr_t Widget_ChNamePlateFadeTime::attachModel() {
    if (m_Cache == nullptr) return Widget_ChNamePlate::attachModel();
    // Cleared first, so that an early return below cannot leave the addresses of a former channel
    // in place.
    m_NameAddress = MMSFUNC::MMSAddress();
    m_ColorAddress = MMSFUNC::MMSAddress();
    m_IconAddress = MMSFUNC::MMSAddress();
    if (!fadePlateHasStoredLabel(channel().getCategory())) return 0;
    std::string node;
    unsigned int index = 0;
    if (channel().getStringAddressAndCh(node, index) < 0) return kFail;
    const struct {
        MMSFUNC::MMSAddress* address;
        const char* path;
    } kLabels[3] = {{&m_NameAddress, "/Label/Name"}, {&m_ColorAddress, "/Label/Color"}, {&m_IconAddress, "/Label/Icon"}};
    // Each label binds on its own. If the path is accepted but the channel index is refused, that
    // address is reset rather than left half set, and the other labels still bind.
    for (const auto& l : kLabels) {
        const std::string path = node + l.path;
        if (l.address->setAddress(&m_Fields, kFadePlateMixingField, kFadePlateMixingRoot, path.c_str()) < 0 ||
            l.address->setCh(0, index) < 0)
            *l.address = MMSFUNC::MMSAddress();
    }
    return 0;
}

bool Widget_ChNamePlateFadeTime::readsCache() const {
    // The monitor stays live, while the DAW does read the cache, though with the cleared addresses
    // attachModel leaves it.
    return m_Cache != nullptr && channel().getCategory() != OrvaneChInfo::CH_CAT_MONITOR;
}

KVariant Widget_ChNamePlateFadeTime::cachedText(const MMSFUNC::MMSAddress& address) const {
    const KVariant v = m_Cache->getValue(address);
    // A value without text becomes an empty string, so callers get no null text from the cache.
    return v.toString() != nullptr ? v : KVariant("", 1);
}

KVariant Widget_ChNamePlateFadeTime::getName() const {
    return readsCache() ? cachedText(m_NameAddress) : Widget_ChNamePlate::getName();
}

KVariant Widget_ChNamePlateFadeTime::getColor() const {
    return readsCache() ? cachedText(m_ColorAddress) : Widget_ChNamePlate::getColor();
}

KVariant Widget_ChNamePlateFadeTime::getIcon() const {
    return readsCache() ? cachedText(m_IconAddress) : Widget_ChNamePlate::getIcon();
}

kerr_t Widget_ChNamePlateFadeTime::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    // The stored scene's label stays whatever the live one does.
    if (m_Cache != nullptr && slot != 0) return 0;
    // With a cache set, slot 0 alone gets this far.
    return Widget_ChNamePlate::modelValueChanged(slot, data);
}

}  // namespace ORVANE
