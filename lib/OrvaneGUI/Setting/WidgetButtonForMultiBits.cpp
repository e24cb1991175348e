/*
 * Shows and edits groups of bits in one or more model parameters as a single three-state button.
 * The (slot, mask) pairs in m_Bits drive everything: currentState rates each pair against the live
 * model value and merges the ratings, and changeState writes each pair back. No state is stored in
 * between, so the button follows whatever the model holds. The constructor registers one look per
 * state, in the order of the State enum.
 */
#include "OrvaneGUI/Setting/WidgetButtonForMultiBits.h"

#include <string>

#include "OrvaneGUI/OrvaneGUIShared_p.h"

namespace ORVANE {

namespace {

// The look of one type: text colours and images of off, on and partial.
struct MultiBitsLook {
    const char* colour[3];
    UIWidgets::PaintStateInfo::ImageType imageType;
    const char* image[3];
};

// Indexed by Type, so the rows must keep the enum's order. Types 0, 2, 4 and 6 reuse the off image
// for partial; only the arrow types have a partial image of their own.
const MultiBitsLook kMultiBitsLooks[7] = {
    {{"#dadada", "#1c1c1c", "#dadada"},
     UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS,
     {":/Common/Button/bt_off", ":/Common/Button/bt_on", ":/Common/Button/bt_off"}},
    {{"#FFFFFF", "#FFFFFF", "#FFFFFF"},
     UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
     {":/Setting/UserLevel/bt_arw_right_off", ":/Setting/UserLevel/bt_arw_right_on",
      ":/Setting/UserLevel/bt_arw_right_partial"}},
    {{"#FFFFFF", "#FFFFFF", "#FFFFFF"},
     UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
     {":/Setting/RecallSafe/bt_sf_off", ":/Setting/RecallSafe/bt_sf_on", ":/Setting/RecallSafe/bt_sf_off"}},
    {{"#FFFFFF", "#FFFFFF", "#FFFFFF"},
     UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
     {":/Setting/RecallSafe/bt_arw_off", ":/Setting/RecallSafe/bt_arw_on", ":/Setting/RecallSafe/bt_arw_partial"}},
    {{"#FFFFFF", "#FFFFFF", "#FFFFFF"},
     UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
     {":/Setting/RecallSafe/bt_rnd_off", ":/Setting/RecallSafe/bt_rnd_on", ":/Setting/RecallSafe/bt_rnd_off"}},
    {{"#FFFFFF", "#FFFFFF", "#FFFFFF"},
     UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
     {":/Setting/UserLevel/bt_arw_off", ":/Setting/UserLevel/bt_arw_on", ":/Setting/UserLevel/bt_arw_partial"}},
    {{"#FFFFFF", "#FFFFFF", "#FFFFFF"},
     UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
     {":/Setting/UserLevel/bt_rnd_off", ":/Setting/UserLevel/bt_rnd_on", ":/Setting/UserLevel/bt_rnd_off"}},
};
const unsigned kMultiBitsFont = 12;

// Keeps the table index within 0..6. Only the look is replaced: m_Type, and so type(), keep the
// value passed in.
WidgetButtonForMultiBits::Type multiBitsLookOf(WidgetButtonForMultiBits::Type type) {
    return type > WidgetButtonForMultiBits::TYPE_USERLEVEL_RND ? WidgetButtonForMultiBits::TYPE_RECALLSAFE_SAFE
                                                               : type;
}

// 1 all bits set, 2 some, 0 none; a mask of 0 asks for a value of 0.
int rateMultiBits(uint32_t value, uint32_t mask) {
    // A zero mask can't go through the test below: set would equal mask for any value, and the
    // pair would always rate as on.
    if (mask == 0) return value == 0 ? 1 : 0;
    const uint32_t set = value & mask;
    // With mask 0x6, a value of 0x7 gives 1, 0x2 gives 2 and 0x1 gives 0. The results match the
    // State enum, so currentState can return them directly.
    return set == mask ? 1 : (set != 0 ? 2 : 0);
}

}  // namespace

WidgetButtonForMultiBits::WidgetButtonForMultiBits(QWidget* parent, Type type, int scrollWaitTime)
    : PAButton(parent, ToggleOnRelease, QString(), scrollWaitTime), m_Type(type) {
    (void)setUseModel(true);
    (void)setOpaquePaint(false);
    const MultiBitsLook& look = kMultiBitsLooks[multiBitsLookOf(type)];
    // The state's value equals its index; changeState relies on 0 meaning clear and nonzero
    // meaning set.
    for (int i = 0; i < 3; ++i) {
        const std::string handled = std::string(look.image[i]) + "_handled";
        (void)addState(KVariant((int32_t)i), kMultiBitsFont, look.colour[i], nullptr, nullptr, look.imageType,
                       look.image[i], handled.c_str());
    }
}

kerr_t WidgetButtonForMultiBits::setParameterNameWithBitPotision(const QString& address, unsigned int mask,
                                                                 unsigned int slot, bool update) {
    setParameterName(address, slot, update);
    // A multimap insert adds to the masks already held for the slot and doesn't replace them.
    m_Bits.insert(std::make_pair(slot, mask));
    // The parameter named update hides the method, hence the explicit this.
    this->update();
    return 0;
}

// Adds the mask without binding an address. While the slot has no model data, currentState and
// changeState pass over the pair.
kerr_t WidgetButtonForMultiBits::setBitPosition(unsigned int slot, unsigned int mask) {
    m_Bits.insert(std::make_pair(slot, mask));
    update();
    return 0;
}

// Masks 0x1 and 0x4 on one slot give 0x5.
unsigned int WidgetButtonForMultiBits::bitPosition(unsigned int slot) const {
    unsigned int bits = 0;
    const auto range = m_Bits.equal_range(slot);
    for (auto it = range.first; it != range.second; ++it) bits |= it->second;
    return bits;
}

// The first rated pair sets the result and the first one that differs ends the search as partial,
// so ratings 1 and 0 give 2. Pairs without model data don't count; if none can be rated, the
// result is partial.
int WidgetButtonForMultiBits::currentState() const {
    int result = STATE_PARTIAL;
    bool rated = false;
    for (const auto& pair : m_Bits) {
        ModelFramework::IModelData* data = modelData(pair.first);
        if (data == nullptr) continue;
        const int rating = rateMultiBits(data->value(false, nullptr, nullptr).toUInt32(), pair.second);
        if (!rated) {
            result = rating;
            rated = true;
        } else if (rating != result) {
            return STATE_PARTIAL;
        }
    }
    return result;
}

kerr_t WidgetButtonForMultiBits::changeState(int state, bool) {
    if (state < 0 || (unsigned)state >= stateCount()) return kFail;
    markChangedByPress();
    // Partial (2) is mapped to entry 1, so it sets the bits just as on does.
    const bool set = states()[(size_t)(state < 1 ? state : 1)].value.toInt32() != 0;
    for (const auto& pair : m_Bits) {
        ModelFramework::IModelData* data = modelData(pair.first);
        if (data == nullptr) continue;
        uint32_t next = 0;
        if (pair.second != 0) {
            // Read anew for each pair because several pairs can share a slot, and a value read
            // once before the loop would lack the bits written for an earlier pair. With v = 0x9
            // and mask 0x6, setting gives 0xF and clearing gives 0x9.
            const uint32_t v = data->value(false, nullptr, nullptr).toUInt32();
            next = set ? (v | pair.second) : (v & ~pair.second);
        }
        // The model refuses what the user level does not permit.
        (void)data->setValue(KVariant(next), writeOption());
    }
    // This class's signal hides the base signal of the same name, so both are emitted to reach
    // connections made to either. They are sent even if the model refused a write.
    emit stateChanged(this);
    emit PAButton::stateChanged(this);
    return 0;
}

}  // namespace ORVANE
