// The input page's port numbering over the common input port table: the
// channel number shown, the address of the selected port and the texts of
// the patch-select keys.
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Main/View_SelChInput.h"

namespace ORVANE {

namespace {

// A port id as the keys show it: id + 1, and 0 for none.
QString sioShown(uint32_t port) { return QString::number(port == View_SelChInput::kNoPort ? 0u : port + 1u); }

}  // namespace

uint32_t View_SelChInput::getInputPortId(int category, int index) { return InputPortTable::inputPort(category, index); }

uint32_t View_SelChInput::getUSBPortId(int category, int index) { return InputPortTable::usbPort(category, index); }

uint32_t View_SelChInput::getSlotPortId(int category, int index) { return InputPortTable::slotPort(category, index); }

int View_SelChInput::getDispChNumber(int category, int index) {
    // Also the answer for an unset channel, since a negative index has no number to show.
    if (index < 0) return -1;
    const int n = index + 1;
    // Two stereo ids share one number: 0 and 1 give 1, 2 and 3 give 2.
    if (category == OrvaneChInfo::CH_CAT_STIN) return (n + n % 2) / 2;
    // Extended inputs count on from the plain ones: index 0 shows 33 when there are 32 of those.
    if (category == OrvaneChInfo::CH_CAT_INPUT_EXT) return n + OrvaneChInfo::getInputChNum();
    return n;
}

QString View_SelChInput::getInputPortMMSAddress(const OrvaneChInfo& channel, unsigned int select) {
    const int category = channel.getCategory();
    const int id = channel.getId();
    // An empty string is the answer wherever no address exists: a bad id, a select other than 0 or
    // 2, or a channel without a port.
    if (id < 0) return QString();
    uint32_t port = kNoPort;
    if (select == 2) {
        if (category != OrvaneChInfo::CH_CAT_INPUT && category != OrvaneChInfo::CH_CAT_INPUT_EXT &&
            category != OrvaneChInfo::CH_CAT_STIN)
            return QString();
        // The port goes into the path counting from 0, unlike the key texts, which add 1.
        port = getSlotPortId(category, id);
        return port == kNoPort ? QString() : QStringLiteral("/Processing/Slot:0/InputPort:%1").arg(port);
    }
    if (select != 0) return QString();
    port = getInputPortId(category, id);
    return port == kNoPort ? QString() : QStringLiteral("/Processing/BuiltIn:0/InputPort:%1").arg(port);
}

QString View_SelChInput::getSelectButtonTitle(unsigned int tag, bool numberOnly) const {
    // linkState fills this with the page's own channel, linked or not.
    OrvaneChInfo mine = invalidChInfo();
    const bool linked = linkState(&mine) != 0;
    const int category = mine.getCategory();
    const int id = mine.getId();
    // With numberOnly the word is dropped, so one method serves both the painted key, which has an
    // icon, and the confirmation text.
    auto word = [numberOnly](const char* w) { return numberOnly ? QString() : QString::fromLatin1(w); };
    typedef uint32_t (*PortOf)(int, int);
    auto ports = [&](PortOf of) {
        if (category != OrvaneChInfo::CH_CAT_INPUT && category != OrvaneChInfo::CH_CAT_INPUT_EXT)
            return sioShown(kNoPort);
        if (!linked) return sioShown(of(category, id));
        // Left comes before right whichever of the two the page shows: ports 0 and 1 read "1&2".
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
        // Ids 0 and 1 read 1, ids 2 and 3 read 2, matching getDispChNumber.
        return word("STIN ") + QString::number(id < 0 ? -1 : id / 2 + 1);
    case TAG_KEY_USB:
    case TAG_KEY_ST_USB:
        if (!stereo) return word("USB ") + ports(&getUSBPortId);
        // The blank stands for no number; paintSelectInputButton skips the text of the stereo USB
        // key for these ids.
        if (id == 0 || id == 1) return numberOnly ? QStringLiteral(" ") : QStringLiteral("Playback");
        return word("USB ") + QStringLiteral("33&34");
    case TAG_KEY_SLOT:
        if (!stereo) return word("SLOT ") + ports(&getSlotPortId);
        return word("SLOT ") + QStringLiteral("63&64");
    default: return QString();
    }
}

}  // namespace ORVANE
