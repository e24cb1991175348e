/*
 * Runs two kinds of panel key over one shared value, the console's selected channel, which is
 * stored as a packed number. The channel key writes a new selection through the model it observes,
 * and the change notice that comes back relights its LED. The EQ key only reads the selection:
 * from it come the category, the band selection it then observes and writes, and the two one-knob
 * models that can lock a band. Its initialize() has to resolve the band and attach the selection
 * first, because the category and the LED are worked out from them.
 */
#include "OrvaneUDKey/OrvaneUDKeySelect.h"

#include <string.h>

#include <string>

#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

const kerr_t kUdSelFail = (kerr_t)0x80000000;
const char kUdSelSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";

// The band names; the empty name selects band 0, band 1 (the SUB's) has
// none.
const struct {
    const char* name;
    int band;
} kUdSelBandNames[] = {{"HPF", 0}, {"Low", 2}, {"Low-Mid", 3}, {"High-Mid", 4}, {"High", 5}, {"", 0}};

// The bands each channel category has.
const bool kUdSelBands[OrvaneChInfo::CH_CAT_NUM][OrvaneUDKeyEQ::kBandCount] = {
    {},                                      // 0
    {},                                      // 1
    {},                                      // 2
    {true, false, true, true, true, true},   // 3 input channel
    {true, false, true, false, false, true}, // 4 input channel extension
    {false, false, true, true, true, true},  // 5 stereo input
    {false, false, true, true, true, true},  // 6 effect return
    {},                                      // 7
    {},                                      // 8
    {false, false, true, true, true, true},  // 9 AUX
    {false, false, true, true, true, true},  // 10 AUX extension
    {},                                      // 11
    {false, true, true, false, false, true}, // 12 SUB
    {false, false, true, true, true, true},  // 13 STEREO
    {false, false, true, true, true, true},  // 14 MATRIX
    {},                                      // 15
};

// The range checks come before the table access because an unset category or band is -1, which
// then simply has no band. Category 12 with band 1 gives true; category 4 with band 3 gives false.
bool udSelBandOf(int category, int band) {
    return category >= 0 && category < OrvaneChInfo::CH_CAT_NUM && band >= 0 && band < OrvaneUDKeyEQ::kBandCount &&
           kUdSelBands[category][band];
}

// Returns 0 both for a stored 0 and for a model that is null or unreadable, so a caller to whom 0
// means something, such as band 0, must look at valid.
uint32_t udSelUnsigned(const ModelFramework::IModelData* model, bool& valid) {
    valid = false;
    if (model == nullptr) return 0;
    const KVariant value = model->value(false, nullptr, nullptr);
    valid = value.isValid();
    return valid ? value.toUInt32() : 0u;
}

}  // namespace

// ---- channel select

kerr_t OrvaneUDKeyChSelect::initialize() {
    (void)setObservedAddress(kUdSelSelectedCh);
    (void)updateLED();
    return 0;
}

void OrvaneUDKeyChSelect::dataChanged(const ModelFramework::IModelData& data, unsigned int) {
    if (&data == m_Observed) (void)updateLED();
}

// Stepping needs no channel of its own, so only the specific key can be invalid.
bool OrvaneUDKeyChSelect::isValid() const {
    if (m_SubId != SUB_SPECIFIC) return true;
    const OrvaneChInfo channel = getChInfoFromParam2();
    return channel.isValid() && channel.isValidForProduct();
}

OrvaneChInfo OrvaneUDKeyChSelect::getChInfoFromParam2() const {
    uint32_t packed = 0;
    return parseChannelText(parameter2Text(), packed) ? OrvaneChInfo(packed) : OrvaneChInfo();
}

// A step key lights even when the step fails, since the LED only shows that the key is down. The
// specific key leaves its LED to the change notice of the value it writes.
kerr_t OrvaneUDKeyChSelect::press() {
    if (m_SubId == SUB_INC || m_SubId == SUB_DEC) {
        (void)incDecChSelected(m_SubId == SUB_INC);
        return setLED(LED_ON);
    }
    if (m_SubId == SUB_SPECIFIC) return setChSelected();
    return kUdSelFail;
}

kerr_t OrvaneUDKeyChSelect::repeat() {
    if (m_SubId == SUB_INC || m_SubId == SUB_DEC) return incDecChSelected(m_SubId == SUB_INC);
    return 0;
}

kerr_t OrvaneUDKeyChSelect::release() {
    if (m_SubId == SUB_INC || m_SubId == SUB_DEC) return setLED(LED_OFF);
    return 0;
}

// Step keys are skipped here: press() and release() own their LED, and a refresh while the key is
// held must not switch it off.
kerr_t OrvaneUDKeyChSelect::updateLED() {
    if (m_SubId != SUB_SPECIFIC) return 0;
    return setLED(isChSelected() ? LED_ON : LED_OFF);
}

bool OrvaneUDKeyChSelect::isChSelected() const {
    bool valid = false;
    const uint32_t selected = udSelUnsigned(m_Observed, valid);
    const OrvaneChInfo own = getChInfoFromParam2();
    return valid && own.isValid() && OrvaneChInfo(selected) == own;
}

kerr_t OrvaneUDKeyChSelect::setChSelected() {
    const OrvaneChInfo channel = getChInfoFromParam2();
    if (m_Observed == nullptr || !channel.isValid()) return kUdSelFail;
    const kerr_t written = m_Observed->setValue(KVariant(channel.toData()), 0);
    return written < 0 ? written : 0;
}

// The start point is read from the model at each step, so repeats carry on from whatever is
// selected now. A null model comes back as not valid, which is why m_Observed needs no check of
// its own before the write.
kerr_t OrvaneUDKeyChSelect::incDecChSelected(bool next) {
    bool valid = false;
    const uint32_t selected = udSelUnsigned(m_Observed, valid);
    OrvaneChInfo channel(selected);
    if (!valid || !channel.isValid()) return kUdSelFail;
    if (next)
        (void)channel.incId();
    else
        (void)channel.decId();
    // Checked again after the step, so a step that ends on no channel leaves the selection as it
    // was.
    if (!channel.isValid()) return kUdSelFail;
    const kerr_t written = m_Observed->setValue(KVariant(channel.toData()), 0);
    return written < 0 ? written : 0;
}

// ---- EQ band select

OrvaneUDKeyEQ::~OrvaneUDKeyEQ() {
    for (ModelFramework::IModelData** m : {&m_SelectedChannelModel, &m_OneKnobOnModel, &m_OneKnobModeModel}) {
        (void)detachModelOvserver(*m);
        *m = nullptr;
    }
}

// Unregisters before giving up the reference, while the model is still sure to exist. The caller
// must clear or replace its pointer afterwards.
kerr_t OrvaneUDKeyEQ::detachModelOvserver(ModelFramework::IModelData* model) {
    if (model == nullptr) return kUdSelFail;
    (void)model->unregisterObserver(*this);
    (void)model->release();
    return 0;
}

// Returns a model that is both referenced and observed, or null. detachModelOvserver() undoes
// both, so a model that cannot be observed is released here and not handed out.
ModelFramework::IModelData* OrvaneUDKeyEQ::attach(const std::string& address) {
    ModelFramework::IModelData* model = nullptr;
    if (m_Collection == nullptr ||
        m_Collection->getModelData(model, address.c_str(), (unsigned long)address.size() + 1) < 0 || model == nullptr)
        return nullptr;
    if (model->registerObserver(*this) < 0) {
        (void)model->release();
        return nullptr;
    }
    return model;
}

kerr_t OrvaneUDKeyEQ::initialize() {
    // A name that is not in the table leaves -1: the key then has no band, stays dark and answers
    // a press with a warning.
    m_Band = -1;
    const QString name = parameter2Text();
    for (const auto& b : kUdSelBandNames) {
        if (name == QLatin1String(b.name)) {
            m_Band = b.band;
            break;
        }
    }
    if (m_Collection != nullptr) {
        (void)detachModelOvserver(m_SelectedChannelModel);
        m_SelectedChannelModel = attach(kUdSelSelectedCh);
    }
    (void)updateCategory();
    (void)updateLED();
    return 0;
}

OrvaneChInfo OrvaneUDKeyEQ::ChInfo() const {
    if (m_SelectedChannelModel == nullptr) return OrvaneChInfo(0, -1, false);
    bool valid = false;
    const uint32_t selected = udSelUnsigned(m_SelectedChannelModel, valid);
    return valid ? OrvaneChInfo(selected) : OrvaneChInfo();
}

kerr_t OrvaneUDKeyEQ::updateCategory() {
    const OrvaneChInfo channel = ChInfo();
    if (!channel.isValid()) return kUdSelFail;
    // A move within one category keeps the observed band selection; only a new category needs
    // another address, for example "EQBandSelect:3" for an input channel.
    if (channel.getCategory() != m_Category) {
        m_Category = channel.getCategory();
        (void)setObservedAddress("/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:" + std::to_string(m_Category));
    }
    if (m_Collection == nullptr) return kUdSelFail;
    // Every channel has its own one-knob settings.
    const std::string node = channel.toString(0);
    (void)detachModelOvserver(m_OneKnobOnModel);
    m_OneKnobOnModel = attach(node + "/PEQ:0/Bank:0/OneKnob:0/On:0");
    (void)detachModelOvserver(m_OneKnobModeModel);
    m_OneKnobModeModel = attach(node + "/PEQ:0/Bank:0/OneKnob:0/Mode:0");
    return 0;
}

void OrvaneUDKeyEQ::dataChanged(const ModelFramework::IModelData& data, unsigned int) {
    // The category goes first, because the LED is worked out from the band selection and one-knob
    // models that it replaces. Notices from the other models only need the LED.
    if (&data == m_SelectedChannelModel) (void)updateCategory();
    (void)updateLED();
}

bool OrvaneUDKeyEQ::isOneKnobOn() const {
    bool valid = false;
    return udSelUnsigned(m_OneKnobOnModel, valid) != 0;
}

bool OrvaneUDKeyEQ::isOneKnobIntensity() const {
    if (m_OneKnobModeModel == nullptr) return false;
    const KVariant mode = m_OneKnobModeModel->value(false, nullptr, nullptr);
    return mode.isValid() && mode.toString() != nullptr && strcmp(mode.toString(), "Intensity") == 0;
}

// With one-knob off, each band may be chosen. With it on in Intensity mode, band 0 of category 3
// may be, band 2 of the same channel may not.
bool OrvaneUDKeyEQ::isAvailableChangede() const {
    if (!isOneKnobOn()) return true;
    // In Intensity mode only the input channels' high-pass filter stays.
    if (!isOneKnobIntensity()) return false;
    return m_Band == 0 && (m_Category == OrvaneChInfo::CH_CAT_INPUT || m_Category == OrvaneChInfo::CH_CAT_INPUT_EXT);
}

bool OrvaneUDKeyEQ::isEnableBand() const { return udSelBandOf(m_Category, m_Band); }

bool OrvaneUDKeyEQ::isSelectedBand() const {
    bool valid = false;
    const uint32_t selected = udSelUnsigned(m_Observed, valid);
    // Without the sign check an unknown band, -1, would be compared as 4294967295.
    return valid && m_Band >= 0 && selected == (uint32_t)m_Band;
}

// A band the channel lacks is reported first, even if one-knob is on as well. Both refusals return
// 0, as the warning is the answer to the key. Past the first check m_Band is known to be 0 to 5,
// so the cast below keeps its value.
kerr_t OrvaneUDKeyEQ::selectBand() {
    if (!isEnableBand()) {
        (void)WMSG::requestWarningMessage("WMID_UNAVAILABLE_KNOB");
        return 0;
    }
    if (!isAvailableChangede()) {
        (void)WMSG::requestWarningMessage("WMID_ONEKNOB_ENABLED");
        return 0;
    }
    if (m_Observed != nullptr) (void)m_Observed->setValue(KVariant((unsigned int)m_Band), 0);
    return 0;
}

kerr_t OrvaneUDKeyEQ::updateLED() {
    return setLED(isEnableBand() && isAvailableChangede() && isSelectedBand() ? LED_ON : LED_OFF);
}

}  // namespace ORVANE
