// The input page's port numbering: which local input, USB and expansion-slot
// port feeds an input channel, input extension channel or stereo input, the
// address of the selected port and the texts of the patch-select keys.
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Main/View_SelChInput.h"

namespace ORVANE {

namespace {

const int kSioPositions = 40;
const int kSioStereoInputs = 4;
const int kSioStereoSlotBase = 60;

// The table row of the running product: RO3 1, ZA1 2, DA-VAVE 3, others 0.
int sioProductRow() {
    switch (OrvaneProductInfo::getInstance()->productType()) {
    case PRODUCT_RO3: return 1;
    case PRODUCT_ZA1: return 2;
    case PRODUCT_DA_VAVE: return 3;
    default: return 0;
    }
}

// The channel position of an input (0 to 39) or -1 for other categories.
int sioPosition(int category, int index) {
    if (index < 0) return -1;
    if (category == OrvaneChInfo::CH_CAT_INPUT) return index;
    if (category == OrvaneChInfo::CH_CAT_INPUT_EXT) return index + OrvaneChInfo::getInputChNum();
    return -1;
}

// Local port of a position: each row repeats its inputs after its own count
// (ZA1 and DA-VAVE have none past 31).
uint32_t sioLocalPort(int row, int p) {
    if (p < 0 || p >= kSioPositions) return View_SelChInput::kNoPort;
    const int wrap = row == 0 ? 32 : (row == 1 ? 24 : 16);
    if (row >= 2 && p >= 32) return View_SelChInput::kNoPort;
    return (uint32_t)(p < wrap ? p : (p - wrap) % wrap);
}

// A port id as the keys show it: id + 1, and 0 for none.
QString sioShown(uint32_t port) { return QString::number(port == View_SelChInput::kNoPort ? 0u : port + 1u); }

}  // namespace

// Positions past the tables (no product has them) have no port rather than
// a guess.
uint32_t View_SelChInput::getInputPortId(int category, int index) {
    if (index < 0) return kNoPort;
    if (category == OrvaneChInfo::CH_CAT_STIN) return index < kSioStereoInputs ? (uint32_t)index : kNoPort;
    return sioLocalPort(sioProductRow(), sioPosition(category, index));
}

uint32_t View_SelChInput::getUSBPortId(int category, int index) {
    if (index < 0) return kNoPort;
    if (category == OrvaneChInfo::CH_CAT_STIN) {
        static const uint32_t kStereo[kSioStereoInputs] = {0, 0, 32, 33};
        return index < kSioStereoInputs ? kStereo[index] : kNoPort;
    }
    const int p = sioPosition(category, index);
    if (p < 0 || p >= kSioPositions) return kNoPort;
    return (uint32_t)(p < 32 ? p : p - 32);
}

uint32_t View_SelChInput::getSlotPortId(int category, int index) {
    if (index < 0) return kNoPort;
    if (category == OrvaneChInfo::CH_CAT_STIN)
        return index < kSioStereoInputs ? (uint32_t)(index + kSioStereoSlotBase) : kNoPort;
    const int p = sioPosition(category, index);
    return p < 0 || p >= kSioPositions ? kNoPort : (uint32_t)p;
}

int View_SelChInput::getDispChNumber(int category, int index) {
    if (index < 0) return -1;
    const int n = index + 1;
    if (category == OrvaneChInfo::CH_CAT_STIN) return (n + n % 2) / 2;
    if (category == OrvaneChInfo::CH_CAT_INPUT_EXT) return n + OrvaneChInfo::getInputChNum();
    return n;
}

QString View_SelChInput::getInputPortMMSAddress(const OrvaneChInfo& channel, unsigned int select) {
    const int category = channel.getCategory();
    const int id = channel.getId();
    if (id < 0) return QString();
    uint32_t port = kNoPort;
    if (select == 2) {
        if (category != OrvaneChInfo::CH_CAT_INPUT && category != OrvaneChInfo::CH_CAT_INPUT_EXT &&
            category != OrvaneChInfo::CH_CAT_STIN)
            return QString();
        port = getSlotPortId(category, id);
        return port == kNoPort ? QString() : QStringLiteral("/Processing/Slot:0/InputPort:%1").arg(port);
    }
    if (select != 0) return QString();
    port = getInputPortId(category, id);
    return port == kNoPort ? QString() : QStringLiteral("/Processing/BuiltIn:0/InputPort:%1").arg(port);
}

QString View_SelChInput::getSelectButtonTitle(unsigned int tag, bool numberOnly) const {
    OrvaneChInfo mine = invalidChInfo();
    const bool linked = linkState(&mine) != 0;
    const int category = mine.getCategory();
    const int id = mine.getId();
    auto word = [numberOnly](const char* w) { return numberOnly ? QString() : QString::fromLatin1(w); };
    typedef uint32_t (*PortOf)(int, int);
    auto ports = [&](PortOf of) {
        if (category != OrvaneChInfo::CH_CAT_INPUT && category != OrvaneChInfo::CH_CAT_INPUT_EXT)
            return sioShown(kNoPort);
        if (!linked) return sioShown(of(category, id));
        return QStringLiteral("%1&%2")
            .arg(sioShown(of(m_LeftCh.getCategory(), m_LeftCh.getId())))
            .arg(sioShown(of(m_RightCh.getCategory(), m_RightCh.getId())));
    };
    const bool stereo = category == OrvaneChInfo::CH_CAT_STIN;
    switch (tag) {
    case TAG_KEY_INPUT:
    case TAG_KEY_ST_INPUT:
        if (!stereo) return word("INPUT ") + ports(&getInputPortId);
        if (OrvaneProductInfo::getInstance()->productType() == PRODUCT_DA_VAVE) return word("STIN ");
        return word("STIN ") + QString::number(id < 0 ? -1 : id / 2 + 1);
    case TAG_KEY_USB:
    case TAG_KEY_ST_USB:
        if (!stereo) return word("USB ") + ports(&getUSBPortId);
        if (id == 0 || id == 1) return numberOnly ? QStringLiteral(" ") : QStringLiteral("Playback");
        return word("USB ") + QStringLiteral("33&34");
    case TAG_KEY_SLOT:
        if (!stereo) return word("SLOT ") + ports(&getSlotPortId);
        return word("SLOT ") + QStringLiteral("63&64");
    default: return QString();
    }
}

}  // namespace ORVANE
