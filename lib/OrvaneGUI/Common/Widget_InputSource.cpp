#include "OrvaneGUI/Common/Widget_InputSource_p.h"

#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/InputPortTable.h"
#include "OrvaneGUI/Common/Widget_Meter.h"

namespace ORVANE {
namespace inputsrc {

unsigned patchSelect(const UIWidgets::PAWidget& w, unsigned slot) {
    if (w.modelData(slot) == nullptr) return 0;
    const uint32_t v = w.modelValueUInt(slot);
    return v > 2 ? 2 : v;
}

bool isStereoInput01(const OrvaneChInfo& ch) {
    return ch.getCategory() == OrvaneChInfo::CH_CAT_STIN && (ch.getId() == 0 || ch.getId() == 1);
}

bool isOlderAnalog(const UIWidgets::PAWidget& w, const OrvaneChInfo& ch, unsigned selectSlot, unsigned headAmpSlot,
                   bool unboundAnalog) {
    const unsigned select = patchSelect(w, selectSlot);
    if (select == 0) return ch.getCategory() != OrvaneChInfo::CH_CAT_STIN;
    if (select == 1) return false;
    if (isStereoInput01(ch)) return true;
    if (w.modelData(headAmpSlot) == nullptr) return unboundAnalog;
    return w.modelValueUInt(headAmpSlot) != 0;
}

bool isOlderEnabled(const UIWidgets::PAWidget& w, const OrvaneChInfo& ch, unsigned selectSlot, unsigned controlSlot) {
    if (w.modelData(selectSlot) == nullptr || w.modelValueUInt(selectSlot) < 2 || isStereoInput01(ch)) return true;
    return w.modelData(controlSlot) == nullptr || w.modelValueUInt(controlSlot) != 0;
}

QString olderPortAddress(const OrvaneChInfo& ch, unsigned select) {
    if (select == 0) {
        const uint32_t port = InputPortTable::inputPort(ch.getCategory(), ch.getId());
        if (port != InputPortTable::kNoPort) return QStringLiteral("/Processing/BuiltIn:0/InputPort:%1").arg(port);
    } else if (select >= 2) {
        const uint32_t port = InputPortTable::slotPort(ch.getCategory(), ch.getId());
        if (port != InputPortTable::kNoPort) return QStringLiteral("/Processing/Slot:0/InputPort:%1").arg(port);
    }
    return QString();
}

void expandInputPort(const OrvaneChInfo& ch, QString& address) {
    if (!address.contains(QLatin1String("#INPUTPORT"))) return;
    const int32_t port = (int32_t)InputPortTable::slotPort(ch.getCategory(), ch.getId());
    address.replace(QStringLiteral("#INPUTPORT"), QStringLiteral("InputPort:%1").arg(port), Qt::CaseSensitive);
}

unsigned patchCategory(const UIWidgets::PAWidget& w, unsigned sourceSlot) {
    return PatchValue(w.modelValueUInt(sourceSlot)).getCategory();
}

bool isDanteAnalog(const UIWidgets::PAWidget& w, unsigned sourceSlot, unsigned enableSlot, unsigned availableSlot) {
    const unsigned c = patchCategory(w, sourceSlot);
    if (c == kPatchCatBuiltIn) return true;
    return c == kPatchCatDante && w.modelValueUInt(enableSlot) != 0 && w.modelValueUInt(availableSlot) != 0;
}

QString headAmpSource(const UIWidgets::PAWidget& w, unsigned sourceSlot) {
    const unsigned c = patchCategory(w, sourceSlot);
    if (c != kPatchCatBuiltIn && c != kPatchCatDante) return QString();
    return QString::fromStdString(PatchInfo(w.modelValueUInt(sourceSlot)).toString(0));
}

QString danteAddress(DanteParam which, unsigned channel) {
    static const char* const kPatterns[4] = {
        "/Status/Dante:0/InputPort:%1/Patch:0/Status:0",
        "/Status/Dante:0/RemoteDevice:%1/HeadAmp:0/Enable:0",
        "/Status/Dante:0/RemoteDevice:%1/48VMaster:0",
        "/Status/Dante:0/RemoteDevice:%1/PortToPort:0/HAAvailability:0",
    };
    return QString::fromLatin1(kPatterns[which]).arg(channel);
}

unsigned danteStatus(unsigned category, uint32_t patchStatus, uint32_t sync) {
    if (category != kPatchCatDante) return 0;
    if (patchStatus == 1) return sync == 7 || sync == 11 ? 1 : 0;
    return patchStatus == 3 ? 2 : 1;
}

void bindSlot(UIWidgets::PAWidget& w, unsigned slot, const QString& address) {
    if (slot < w.slotCount() && w.parameterName(slot) == address) return;
    w.setParameterName(address, slot, true);
}

void bindHeadAmp(UIWidgets::PAWidget& w, unsigned sourceSlot, const HeadAmpSlots& ha) {
    const QString source = headAmpSource(w, sourceSlot);
    if (source.isEmpty()) return;
    if (ha.gain >= 0) bindSlot(w, (unsigned)ha.gain, source + QStringLiteral("/HeadAmp:0/Gain:0"));
    bindSlot(w, ha.phantom, source + QStringLiteral("/HeadAmp:0/48V:0"));
    if (patchCategory(w, sourceSlot) != kPatchCatDante) return;
    const unsigned n = PatchValue(w.modelValueUInt(sourceSlot)).getChannelNo();
    bindSlot(w, ha.enable, danteAddress(DANTE_HEADAMP_ENABLE, n));
    bindSlot(w, ha.patchStatus, danteAddress(DANTE_PATCH_STATUS, n));
    bindSlot(w, ha.master, danteAddress(DANTE_48V_MASTER, n));
    bindSlot(w, ha.available, danteAddress(DANTE_HA_AVAILABILITY, n));
}

kerr_t bindInputMeter(Widget_Meter& meter, const OrvaneChInfo& ch, bool older) {
    unsigned kind = 0, point = 2;
    unsigned index = (unsigned)ch.getId();
    switch (ch.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT: break;
    case OrvaneChInfo::CH_CAT_INPUT_EXT: index += (unsigned)OrvaneChInfo::getInputChNum(); break;
    case OrvaneChInfo::CH_CAT_STIN:
        kind = 1;
        point = older ? 4 : 2;
        break;
    case OrvaneChInfo::CH_CAT_FX_RTN:
        if (older) return (kerr_t)0x80000000;
        kind = 2;
        break;
    default: return (kerr_t)0x80000000;
    }
    Widget_Meter::OrvaneMeterAccessor& a = meter.meterAccessor();
    a.set(kind, point, index);
    return meter.setMeterAccessor(&a);
}

}  // namespace inputsrc
}  // namespace ORVANE
