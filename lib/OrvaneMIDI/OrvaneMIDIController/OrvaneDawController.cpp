/*
 * Translates between a DAW remote protocol carried in MIDI packets and the console's DAWRemote
 * parameters. Received commands enter at onRecvStatus, are decoded into switch states, fader
 * positions, meters and display text, and are stored through setMMS. In the other direction, panel
 * key messages and changed fader parameters become three-byte packets that leave through queue.
 * onChangeMMSStatus has to resolve the parameter addresses before either direction can reach the
 * store. Traffic from the DAW refills an online counter that onTimer runs down, and the touch and
 * hold times shared by both directions keep a fader from being moved by two sides at once.
 */
#include "OrvaneMIDI/OrvaneMIDIController/OrvaneDawController.h"

#include <string.h>

#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"
#include "TMS/AbstractMessage.h"
#include "devctrl/IFacade.h"
#include "klib/KVariant.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

namespace {

const kerr_t kDawFail = (kerr_t)0x80000000;

// sizeof counts the terminating zero, so the stored path length is one more than the visible text.
// The flag becomes the cache's transmit field, where 0 marks a row whose changes faderPass sends
// to the DAW.
#define DAW_ROW(path, depth, flag) {path, (int32_t)sizeof(path), depth, DAW_FIELD_CONSOLE_STATUS, flag}
// The position in this table is the row number used by DawRow, kDawZonePortRows and the row ranges
// in goOnline. Inserting a row in the middle shifts all of them; row 22, for instance, must stay
// ChannelDown because zone index 8, port 0 names it.
const DawParameterItem kDawParameters[DAW_PARAMETER_ROWS] = {
    DAW_ROW("DAWRemote/Track/Fader", 3, 0),         DAW_ROW("DAWRemote/Track/Touch", 3, 1),
    DAW_ROW("DAWRemote/Track/Selected", 3, 1),      DAW_ROW("DAWRemote/Track/Mute", 3, 1),
    DAW_ROW("DAWRemote/Track/Solo", 3, 1),          DAW_ROW("DAWRemote/Track/RecReady", 3, 1),
    DAW_ROW("DAWRemote/Track/Auto", 3, 1),          DAW_ROW("DAWRemote/Track/Name", 3, 1),
    DAW_ROW("DAWRemote/Transport/REW", 3, 1),       DAW_ROW("DAWRemote/Transport/FF", 3, 1),
    DAW_ROW("DAWRemote/Transport/Stop", 3, 1),      DAW_ROW("DAWRemote/Transport/Play", 3, 1),
    DAW_ROW("DAWRemote/Transport/Rec", 3, 1),       DAW_ROW("DAWRemote/Transport/RTZ", 3, 1),
    DAW_ROW("DAWRemote/Transport/Loop", 3, 1),      DAW_ROW("DAWRemote/Transport/RecRdyAll", 3, 1),
    DAW_ROW("DAWRemote/TimeCode/TimeCode", 3, 1),   DAW_ROW("DAWRemote/TimeCode/Feet", 3, 1),
    DAW_ROW("DAWRemote/TimeCode/Beats", 3, 1),      DAW_ROW("DAWRemote/TimeCode/Time", 3, 1),
    DAW_ROW("DAWRemote/Encoder/Scrub", 3, 1),       DAW_ROW("DAWRemote/Encoder/Shuttle", 3, 1),
    DAW_ROW("DAWRemote/Switch/ChannelDown", 3, 1),  DAW_ROW("DAWRemote/Switch/ChannelUp", 3, 1),
    DAW_ROW("DAWRemote/Switch/BankDown", 3, 1),     DAW_ROW("DAWRemote/Switch/BankUp", 3, 1),
    DAW_ROW("DAWRemote/Auto/Trim", 3, 1),           DAW_ROW("DAWRemote/Auto/Latch", 3, 1),
    DAW_ROW("DAWRemote/Auto/Read", 3, 1),           DAW_ROW("DAWRemote/Auto/Off", 3, 1),
    DAW_ROW("DAWRemote/Auto/Write", 3, 1),          DAW_ROW("DAWRemote/Auto/Touch", 3, 1),
    DAW_ROW("DAWRemote/OnLine", 2, 1),
};
// Order matters: entry 0 is read into m_SelectedFunction and entry 1 into m_DawMode, by position.
const DawParameterItem kDawSettings[DAW_SETTING_COUNT] = {
    {"DAWRemote/SelectedFunction", (int32_t)sizeof "DAWRemote/SelectedFunction", 2, DAW_FIELD_CONSOLE_SETUP, 1},
    {"DAWRemote/DAWMode", (int32_t)sizeof "DAWRemote/DAWMode", 2, DAW_FIELD_CONSOLE_SETUP, 1},
};
#undef DAW_ROW

enum DawRow : unsigned int {
    DAW_ROW_FADER = 0, DAW_ROW_TOUCH = 1, DAW_ROW_SELECTED = 2, DAW_ROW_MUTE = 3, DAW_ROW_SOLO = 4,
    DAW_ROW_RECREADY = 5, DAW_ROW_AUTO = 6, DAW_ROW_NAME = 7, DAW_ROW_STOP = 10, DAW_ROW_TIMECODE = 16,
    DAW_ROW_BEATS = 18, DAW_ROW_TIME = 19, DAW_ROW_READ = 28, DAW_ROW_WRITE = 30, DAW_ROW_ONLINE = 32,
};
const uint8_t kDawNoRow = 0xFF;

// Zone index by received zone value; 15 none.
uint8_t dawZoneIndex(unsigned int value) {
    // Strip zones keep their own number, so receiveControlChange can use a zone index below
    // DAW_STRIPS directly as the strip.
    if (value <= 0x07) return (uint8_t)value;
    switch (value) {
    // The sparse zone values are packed into 8 to 14 to match the fifteen rows of
    // kDawZonePortRows; a new zone needs a new row there.
    case 0x0A: return 8;
    case 0x0C: return 9;
    case 0x0D: return 10;
    case 0x0E: return 11;
    case 0x0F: return 12;
    case 0x16: return 13;
    case 0x18: return 14;
    // This value lies outside kDawZonePortRows, so it must be tested for before the table is
    // indexed.
    default: return DAW_ZONE_NONE;
    }
}

// Received switch states: the parameter row of (zone index, port).
const uint8_t kDawZonePortRows[15][8] = {
    {0xFF, 2, 3, 4, 6, 0xFF, 0xFF, 5}, {0xFF, 2, 3, 4, 6, 0xFF, 0xFF, 5}, {0xFF, 2, 3, 4, 6, 0xFF, 0xFF, 5},
    {0xFF, 2, 3, 4, 6, 0xFF, 0xFF, 5}, {0xFF, 2, 3, 4, 6, 0xFF, 0xFF, 5}, {0xFF, 2, 3, 4, 6, 0xFF, 0xFF, 5},
    {0xFF, 2, 3, 4, 6, 0xFF, 0xFF, 5}, {0xFF, 2, 3, 4, 6, 0xFF, 0xFF, 5},
    {22, 24, 23, 25, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 15, 0xFF},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 20, 21, 0xFF},
    {0xFF, 8, 9, 10, 11, 12, 0xFF, 0xFF},
    {13, 0xFF, 0xFF, 14, 0xFF, 0xFF, 0xFF, 0xFF},
    {0xFF, 0xFF, 16, 17, 18, 0xFF, 0xFF, 0xFF},
    {26, 27, 28, 29, 30, 31, 0xFF, 0xFF},
};

// Says where a switch sits on the wire: a zone for each strip and one port within the zone. A zone
// of 0xFF means the switch does not exist for that strip, and txSwChange refuses it.
struct DawSwitch {
    uint8_t zones[DAW_STRIPS];
    uint8_t port;
};
#define DAW_STRIP_ZONES {0, 1, 2, 3, 4, 5, 6, 7}
// Only strip 0 has a zone, so a request for such a switch with another strip fails.
#define DAW_ONE_ZONE(z) {z, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}
#define DAW_ANY_STRIP(z) {z, 0, 0, 0, 0, 0, 0, 0}
// Indexed by the numbers in kDawOperations and kDawAutoSwitch. PLAY is 13 and gives zone 0x0E,
// port 4; on reception the same pair becomes zone index 11, port 4 and so row 11, the Play
// parameter.
const DawSwitch kDawSwitches[DAW_SWITCHES] = {
    {DAW_STRIP_ZONES, 0},         {DAW_STRIP_ZONES, 1},         {DAW_STRIP_ZONES, 2},
    {DAW_STRIP_ZONES, 3},         {DAW_STRIP_ZONES, 4},         {DAW_STRIP_ZONES, 7},
    {DAW_ONE_ZONE(0x0A), 0},      {DAW_ONE_ZONE(0x0A), 1},      {DAW_ONE_ZONE(0x0A), 2},
    {DAW_ONE_ZONE(0x0A), 3},      {DAW_ONE_ZONE(0x0E), 1},      {DAW_ONE_ZONE(0x0E), 2},
    {DAW_ONE_ZONE(0x0E), 3},      {DAW_ONE_ZONE(0x0E), 4},      {DAW_ONE_ZONE(0x0E), 5},
    {DAW_ONE_ZONE(0x0F), 0},      {DAW_ONE_ZONE(0x0F), 3},      {DAW_ONE_ZONE(0x0C), 6},
    {DAW_ANY_STRIP(0x0D), 5},     {DAW_ANY_STRIP(0x0D), 6},     {DAW_ANY_STRIP(0x18), 0},
    {DAW_ANY_STRIP(0x18), 1},     {DAW_ANY_STRIP(0x18), 2},     {DAW_ANY_STRIP(0x18), 3},
    {DAW_ANY_STRIP(0x18), 4},     {DAW_ANY_STRIP(0x18), 5},
    {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFF},
};
#undef DAW_STRIP_ZONES
#undef DAW_ONE_ZONE
#undef DAW_ANY_STRIP

// Number 26 has no zone in kDawSwitches; the jog dial must branch off to txEncoder before the
// switch lookup.
enum : unsigned int { DAW_SW_TOUCH = 0, DAW_SW_SELECT = 1, DAW_SW_AUTO = 4, DAW_OP_SEL = 1, DAW_OP_JOG = 26 };

// Automation switch of a selected function 2..7.
const unsigned int kDawAutoSwitch[8] = {0, 0, 22, 25, 21, 24, 20, 23};

// Indexed by a four-bit level; the top four steps all show full scale.
const uint8_t kDawMeterLevels[16] = {0, 76, 86, 96, 106, 112, 116, 118, 120, 122, 124, 126, 127, 127, 127, 127};

// A number of 0 means "not found" to onRecvKeyEvent, so switch 0, the fader touch, cannot be
// offered here. Switch 4 is missing as well and is reached through txSelFunction.
const struct {
    const char* text;
    unsigned int number;
} kDawOperations[] = {
    {"SEL", 1},       {"MUTE", 2},     {"SOLO", 3},         {"RECARM", 5}, {"CH_LEFT", 6},  {"BANK_LEFT", 7},
    {"CH_RIGHT", 8},  {"BANK_RIGHT", 9}, {"REW", 10},       {"FF", 11},    {"STOP", 12},    {"PLAY", 13},
    {"REC", 14},      {"RTZ", 15},     {"LOOP", 16},        {"REC_RDY_ALL", 17}, {"SCRUB", 18}, {"SHUTTLE", 19},
    {"JOG_DIAL", 26},
};

// These six bytes are compared with the data after the status byte; the last one tells strip names
// from time text.
const unsigned char kDawNameHeader[6] = {0x00, 0x00, 0x66, 0x05, 0x00, 0x10};
const unsigned char kDawTimeHeader[6] = {0x00, 0x00, 0x66, 0x05, 0x00, 0x11};
const unsigned int kDawFaderGapMs = 50;
const unsigned int kDawFaderHoldMs = 500;
const unsigned int kDawLongPressMs = 300;
// Bounds each change scan, so one call ends even if the store keeps reporting changes.
const unsigned int kDawChangeScanMax = 1024;

uint32_t dawNow() {
    unsigned int now = 0;
    (void)oswrap_Get1msCount(&now);
    // Zero means "not running" in the send, hold and press times, so a clock reading of 0 is moved
    // to 1.
    return now != 0 ? now : 1;
}

// Unsigned subtraction carries across a wrapped counter, less one for the zero that dawNow skips:
// start 0xFFFFFFF0 and now 0x10 give 32 - 1 = 31.
uint32_t dawElapsed(uint32_t start, uint32_t now) { return now - start - (now < start ? 1u : 0u); }

}  // namespace

OrvaneDawController::OrvaneDawController()
    : m_Parameters(new InternalCache[DAW_PARAMETER_ROWS]()), m_Settings(new InternalCache[DAW_SETTING_COUNT]()) {
    memset(m_Touch, 0, sizeof m_Touch);
    memset(m_FaderSendTime, 0, sizeof m_FaderSendTime);
    memset(m_FaderHoldTime, 0, sizeof m_FaderHoldTime);
    // A separate marker is needed because 0 is a real fader position; it must stay outside 0 to
    // 0x3FF.
    for (uint16_t& p : m_PendingPosition) p = DAW_NO_POSITION;
    memset(m_TimeText, 0, sizeof m_TimeText);
    memset(m_SelPressTime, 0, sizeof m_SelPressTime);
}

// The two cache arrays belong to this object; the facades and the handler do not.
OrvaneDawController::~OrvaneDawController() {
    delete[] m_Parameters;
    delete[] m_Settings;
}

// Gives null until onInitialize has supplied the collection, so callers test the result.
DeviceControl::IFacade* OrvaneDawController::facadeOf(unsigned int field) const {
    return m_Facades != nullptr ? m_Facades->getFacade(field) : nullptr;
}

kerr_t OrvaneDawController::onInitialize(OrvaneFacadeCollection* facades, IOrvaneMidiHandleApi* handler) {
    m_Facades = facades;
    m_Handler = handler;
    return 0;
}

kerr_t OrvaneDawController::onChangeSystemInfo(unsigned int runMode) {
    m_RunMode = runMode;
    return 0;
}

// ---- parameters

kerr_t OrvaneDawController::initCache(const DawParameterItem& item, InternalCache& cache) {
    cache.field = item.field;
    cache.transmit = item.transmit;
    // Cleared before anything can fail: depth 0 marks the entry as unresolved, which access
    // rejects and the change scans skip.
    cache.depth = 0;
    DeviceControl::IFacade* facade = facadeOf((unsigned int)item.field);
    if (facade == nullptr) return kDawFail;
    unsigned int depth = 0;
    if (KLIB_FAILED(
            facade->cnvStrToFastAddr(cache.levels, &depth, 5, nullptr, item.path, (unsigned int)item.pathLength)))
        return kDawFail;
    cache.depth = depth;
    return 0;
}

// Finds the facade and fills the index array, which must hold five entries. For a three-level path
// the strip goes to level 1 and sub to level 2. In a two-level path such as DAWRemote/OnLine both
// land on level 1 and sub wins, so the callers pass 0 for both.
kerr_t OrvaneDawController::access(const InternalCache& cache, unsigned int strip, unsigned int sub,
                                   unsigned int* indices, DeviceControl::IFacade*& facade) const {
    facade = facadeOf((unsigned int)cache.field);
    if (facade == nullptr || cache.depth < 2 || cache.depth > 5) return kDawFail;
    indices[1] = strip;
    indices[cache.depth - 1] = sub;
    return 0;
}

kerr_t OrvaneDawController::setMMS(unsigned int row, unsigned int strip, unsigned int sub, const KVariant& value) {
    if (row >= DAW_PARAMETER_ROWS) return kDawFail;
    unsigned int indices[5] = {};
    DeviceControl::IFacade* facade = nullptr;
    if (KLIB_FAILED(access(m_Parameters[row], strip, sub, indices, facade))) return kDawFail;
    const InternalCache& cache = m_Parameters[row];
    // The DAW reports mute on; the console stores channel on.
    const KVariant written = row == DAW_ROW_MUTE ? KVariant((unsigned int)(value.toUInt32() == 0 ? 1 : 0)) : value;
    const kerr_t r = facade->setPrmFast(written, nullptr, cache.levels, indices, cache.depth, 0, 0, 0, 0, nullptr);
    if (KLIB_FAILED(r)) return r;
    // A write to the TimeCode, Feet or Beats row may change the counter format, so the held text
    // is dropped; otherwise the next partial update would be merged into digits of the old format.
    if (row >= DAW_ROW_TIMECODE && row <= DAW_ROW_BEATS) m_TimeText[0] = 0;
    return 0;
}

// Returns the stored value as it is. The inversion setMMS applies to the mute row is not undone,
// so reading that row gives channel on, not mute on.
kerr_t OrvaneDawController::getMMS(unsigned int row, unsigned int strip, unsigned int sub, KVariant& value) {
    if (row >= DAW_PARAMETER_ROWS) return kDawFail;
    unsigned int indices[5] = {};
    DeviceControl::IFacade* facade = nullptr;
    if (KLIB_FAILED(access(m_Parameters[row], strip, sub, indices, facade))) return kDawFail;
    const InternalCache& cache = m_Parameters[row];
    const kerr_t r = facade->getPrmFast(&value, nullptr, nullptr, cache.levels, indices, cache.depth, 0);
    return KLIB_SUCCEEDED(r) ? 0 : r;
}

kerr_t OrvaneDawController::setSetupMMS(unsigned int setting, unsigned int strip, unsigned int sub,
                                        const KVariant& value) {
    if (setting >= DAW_SETTING_COUNT) return kDawFail;
    unsigned int indices[5] = {};
    DeviceControl::IFacade* facade = nullptr;
    if (KLIB_FAILED(access(m_Settings[setting], strip, sub, indices, facade))) return kDawFail;
    const InternalCache& cache = m_Settings[setting];
    const kerr_t r = facade->setPrmFast(value, nullptr, cache.levels, indices, cache.depth, 0, 0, 0, 0, nullptr);
    return KLIB_SUCCEEDED(r) ? 0 : r;
}

// The meter index is c + 16a + 2b: a = 1, b = 3, c = 1 gives 23. Only the low four bits of the
// level count.
kerr_t OrvaneDawController::updateMeter(unsigned int category, unsigned int a, unsigned int b, unsigned int c,
                                        unsigned int level, bool hold) {
    return OrvaneMeterPool::getInstance().setData(category, c + 16 * a + 2 * b, kDawMeterLevels[level & 0x0F], hold);
}

kerr_t OrvaneDawController::onChangeMMSStatus() {
    if (m_Facades == nullptr && facadeOf(DAW_FIELD_CONSOLE_STATUS) == nullptr) return kDawFail;
    kerr_t result = 0;
    // A path that fails to resolve does not stop the rest; the failure is reported at the end
    // while the resolved rows already work.
    for (unsigned int r = 0; r < DAW_PARAMETER_ROWS; ++r)
        if (KLIB_FAILED(initCache(kDawParameters[r], m_Parameters[r]))) result = kDawFail;
    for (unsigned int s = 0; s < DAW_SETTING_COUNT; ++s)
        if (KLIB_FAILED(initCache(kDawSettings[s], m_Settings[s]))) result = kDawFail;
    DeviceControl::IFacade* setup = facadeOf(DAW_FIELD_CONSOLE_SETUP);
    if (setup != nullptr) {
        const unsigned int indices[5] = {};
        KVariant value;
        // If the read fails, the earlier value stays in force.
        if (KLIB_SUCCEEDED(setup->getPrmFast(&value, nullptr, nullptr, m_Settings[0].levels, indices,
                                             m_Settings[0].depth, 0)))
            m_SelectedFunction = (uint8_t)value.toUInt32();
        if (KLIB_SUCCEEDED(setup->getPrmFast(&value, nullptr, nullptr, m_Settings[1].levels, indices,
                                             m_Settings[1].depth, 0)))
            m_DawMode = (uint8_t)value.toUInt32();
    }
    (void)txAutoMode(m_SelectedFunction);
    return result;
}

// Walks the changed addresses of both settings and refreshes the local copies. The first query of
// a scan starts without a previous address; each later one continues from the address just
// handled, until the query fails or the limit is reached.
kerr_t OrvaneDawController::onChangeMMSParam() {
    DeviceControl::IFacade* setup = facadeOf(DAW_FIELD_CONSOLE_SETUP);
    if (setup == nullptr) return kDawFail;
    kerr_t last = 0;
    bool changed = false;
    for (unsigned int s = 0; s < DAW_SETTING_COUNT; ++s) {
        const InternalCache& cache = m_Settings[s];
        if (cache.depth == 0) continue;
        unsigned int found[5] = {}, previous[5] = {}, count = 0;
        last = setup->getChangedPrmChFast(found, &count, 5, nullptr, cache.levels, nullptr, cache.depth, 1);
        for (unsigned int scanned = 0; KLIB_SUCCEEDED(last) && scanned < kDawChangeScanMax; ++scanned) {
            KVariant value;
            if (KLIB_SUCCEEDED(setup->getPrmFast(&value, nullptr, nullptr, cache.levels, found, cache.depth, 1))) {
                changed = true;
                if (s == 0) {
                    m_SelectedFunction = (uint8_t)value.toUInt32();
                    // Function 1 can leave strips latched as touched. They are released when the
                    // function changes, since the select keys would no longer release them.
                    for (unsigned int strip = 0; strip < DAW_STRIPS; ++strip) (void)setTouchCh(strip, 0);
                } else {
                    m_DawMode = (uint8_t)value.toUInt32();
                }
            }
            // The next query overwrites found, so the address to continue from has to be copied
            // first.
            memcpy(previous, found, sizeof previous);
            last = setup->getChangedPrmChFast(found, &count, 5, nullptr, cache.levels, previous, cache.depth, 1);
        }
    }
    // Runs once after both settings are read, so that it sees a new function together with a new
    // mode.
    if (changed) (void)txAutoMode(m_SelectedFunction);
    return last;
}

// ---- sending

kerr_t OrvaneDawController::queue(uint8_t status, uint8_t data0, uint8_t data1) {
    if (m_Handler == nullptr) return kDawFail;
    // The command object is reused for each packet; starting from a fresh one keeps fields of the
    // last packet out of this one.
    m_Command = OrvaneMidiCtrlCommand();
    m_Command.kind = OrvaneMidiCtrlCommand::KIND_DAW;
    m_Command.port = OrvaneMidiCtrlCommand::PORT_DAW;
    // Any status other than note on is labelled a control change, so callers may pass just these
    // two kinds.
    m_Command.command = (status & 0xF0) == 0x90 ? MIDI_CMD_NOTE_ON : MIDI_CMD_CONTROL_CHANGE;
    m_Command.size = 3;
    m_Command.status.statusByte = status;
    m_Command.status.data[0] = data0;
    m_Command.status.data[1] = data1;
    return m_Handler->setMidiTxPacketData(m_Command);
}

// Sends a switch as two packets: controller 0x0F names the zone, then 0x2F carries the port with
// bit 6 set for "on". PLAY pressed gives B0 0F 0E, B0 2F 44, and released it ends in B0 2F 04.
kerr_t OrvaneDawController::txSwChange(unsigned int sw, unsigned int strip, unsigned int state) {
    if (sw >= DAW_SWITCHES || strip >= DAW_STRIPS || kDawSwitches[sw].zones[strip] == 0xFF) return kDawFail;
    const DawSwitch& s = kDawSwitches[sw];
    const kerr_t r = queue(0xB0, 0x0F, s.zones[strip]);
    // Without its zone packet the port would apply to whichever zone was sent before, so the
    // second packet is held back.
    if (KLIB_FAILED(r)) return r;
    return queue(0xB0, 0x2F, (uint8_t)(state ? (s.port | 0x40) : s.port));
}

// Splits a ten-bit position into its upper seven bits and its lower three, the latter placed in
// bits 4 to 6. Strip 2 at 805 gives B0 02 64 and B0 22 50, since 805 = 100 * 8 + 5.
kerr_t OrvaneDawController::txFader(unsigned int strip, unsigned int position) {
    if (strip >= DAW_STRIPS) return kDawFail;
    const kerr_t r = queue(0xB0, (uint8_t)strip, (uint8_t)((position >> 3) & 0x7F));
    if (KLIB_FAILED(r)) return r;
    return queue(0xB0, (uint8_t)(0x20 | strip), (uint8_t)((position << 4) & 0x70));
}

kerr_t OrvaneDawController::txNoteOn(unsigned int note, unsigned int velocity) {
    return queue(0x90, (uint8_t)(note & 0x7F), (uint8_t)(velocity & 0x7F));
}

kerr_t OrvaneDawController::txControlChange(unsigned int controller, unsigned int value) {
    return queue(0xB0, (uint8_t)(controller & 0x7F), (uint8_t)(value & 0x7F));
}

kerr_t OrvaneDawController::txEncoder(unsigned int value) {
    // Refused rather than masked: a cut-off value would be a different jog movement.
    if (value > 0x7F) return kDawFail;
    return queue(0xB0, 0x0D, (uint8_t)value);
}

kerr_t OrvaneDawController::onPortChangeRequest(unsigned int port) {
    if (port >= MIDI_NO_PORT || m_Handler == nullptr) return kDawFail;
    m_Command = OrvaneMidiCtrlCommand();
    m_Command.kind = OrvaneMidiCtrlCommand::KIND_DAW;
    m_Command.port = OrvaneMidiCtrlCommand::PORT_DAW;
    m_Command.command = MIDI_CMD_PORT_CHANGE;
    m_Command.size = 2;
    m_Command.status.statusByte = 0xF5;
    // The bridge numbers its ports from 1, as the MIDI controller and the
    // thread's transmit pump send them: "F5 port" would name the other one.
    m_Command.status.data[0] = (uint8_t)(port + 1);
    // Uses the handler's direct send, not the setMidiTxPacketData path that queue takes.
    return m_Handler->sendDirectMidiTxPacket(m_Command);
}

kerr_t OrvaneDawController::txAutoMode(unsigned int function) {
    // Outside mode 1, or for any function but 2 and 5, there is nothing to send and that counts as
    // success.
    if (m_DawMode != 1 || (function != 2 && function != 5)) return 0;
    KVariant shown;
    // The row is where the DAW reports the same switch back: function 2 uses switch 22, zone 0x18
    // port 2, which arrives in row 28. If it is already shown as on, no press is sent.
    const unsigned int row = function == 2 ? DAW_ROW_READ : DAW_ROW_WRITE;
    if (KLIB_SUCCEEDED(getMMS(row, 0, 0, shown)) && shown.toUInt32() != 0) return 0;
    const unsigned int sw = kDawAutoSwitch[function];
    const kerr_t r = txSwChange(sw, 0, 1);
    return KLIB_SUCCEEDED(r) ? txSwChange(sw, 0, 0) : r;
}

kerr_t OrvaneDawController::setTouchCh(unsigned int strip, unsigned int on) {
    // While offline nothing is sent and m_Touch keeps its value, hence goOnline clears m_Touch
    // itself.
    if (m_OnlineCount == 0 || strip >= DAW_STRIPS) return 0;
    const kerr_t r = txSwChange(DAW_SW_TOUCH, strip, on);
    m_Touch[strip] = on ? 1 : 0;
    (void)setMMS(DAW_ROW_TOUCH, strip, 0, KVariant((unsigned int)m_Touch[strip]));
    // Ending the hold lets DAW positions be stored again for this strip and keeps faderPass from
    // sending a second release.
    if (!on) m_FaderHoldTime[strip] = 0;
    return r;
}

// The selected function decides what a select key does: 0 sends the plain select switch, 1 works
// the fader touch, and 2 to 7 work the automation switches in a way that depends on the DAW mode.
kerr_t OrvaneDawController::txSelFunction(unsigned int strip, unsigned int state) {
    const unsigned int function = m_SelectedFunction;
    if (function == 0) return txSwChange(DAW_SW_SELECT, strip, state);
    if (function == 1) {
        kerr_t r = 0;
        if (state) {
            // A press toggles the touch; the release decides whether it stays. Pressed at 1000 ms
            // with touch off, it turns on: a release at 1200 leaves it latched, a release at 1400
            // is past 300 ms and turns it off again.
            r = setTouchCh(strip, m_Touch[strip] ? 0 : 1);
            m_SelPressTime[strip] = dawNow();
        } else {
            if (m_Touch[strip] && m_SelPressTime[strip] != 0 &&
                dawElapsed(m_SelPressTime[strip], dawNow()) > kDawLongPressMs)
                r = setTouchCh(strip, 0);
            m_SelPressTime[strip] = 0;
        }
        return r;
    }
    if (function > 7) return kDawFail;
    if (m_DawMode == 1) {
        if (function != 2 && function != 5) return kDawFail;
        // In this mode the strip's switch goes out alone, because txAutoMode has already pressed
        // the automation switch.
        return txSwChange(DAW_SW_AUTO, strip, state);
    }
    if (m_DawMode != 0) return kDawFail;
    const unsigned int sw = kDawAutoSwitch[function];
    kerr_t r = 0;
    // In mode 0 the automation switch encloses the strip's switch: it goes down first and comes up
    // last, so the DAW sees the strip key while the mode key is held.
    if (state) {
        r = txSwChange(sw, 0, 1);
        if (KLIB_SUCCEEDED(r)) r = txSwChange(DAW_SW_AUTO, strip, 1);
    } else {
        r = txSwChange(DAW_SW_AUTO, strip, 0);
        if (KLIB_SUCCEEDED(r)) r = txSwChange(sw, 0, 0);
    }
    return r;
}

kerr_t OrvaneDawController::onReceiveMessage(const TMS::AbstractMessage& message) {
    return message.messageId() == 0 ? onRecvKeyEvent(message) : 0;
}

kerr_t OrvaneDawController::onRecvKeyEvent(const TMS::AbstractMessage& message) {
    const char* command = message.data("CommandName").toString();
    if (command == nullptr || strcmp(command, "DAW_EVENT") != 0) return kDawFail;
    const char* operation = message.data("Operation").toString();
    if (operation == nullptr) return kDawFail;
    unsigned int number = 0;
    for (const auto& op : kDawOperations)
        if (strcmp(op.text, operation) == 0) number = op.number;
    if (number == 0) return kDawFail;
    bool stateOk = false;
    const unsigned int state = message.data("State").toUInt32(&stateOk);
    // Handled before the checks below because the dial needs no Channel, and its State is a value
    // up to 0x7F instead of 0 or 1.
    if (number == DAW_OP_JOG) {
        if (!stateOk || state > 0x7F) return kDawFail;
        return txEncoder(state);
    }
    bool stripOk = false;
    const unsigned int strip = message.data("Channel").toUInt32(&stripOk);
    // Channel is required for the transport and bank keys too; as their switches have a zone for
    // strip 0 only, it must be 0 there.
    if (!stripOk || strip >= DAW_STRIPS || !stateOk || state > 1) return kDawFail;
    if (number == DAW_OP_SEL) return txSelFunction(strip, state);
    return txSwChange(number, strip, state);
}

// ---- online state

void OrvaneDawController::goOnline(bool on) {
    if (on) {
        // Further traffic while online just refills the counter; the steps below belong to the
        // change from offline to online.
        if (m_OnlineCount != 0) {
            m_OnlineCount = DAW_ONLINE_TICKS;
            return;
        }
        if (m_DawMode == 1) (void)txAutoMode(2);
        // Both the local copy and the stored setting return to 0, so a new connection starts with
        // plain select keys instead of function 2 or 5.
        if (m_SelectedFunction == 2 || m_SelectedFunction == 5) {
            m_SelectedFunction = 0;
            (void)setSetupMMS(0, 0, 0, KVariant(0u));
        }
        m_OnlineCount = DAW_ONLINE_TICKS;
        (void)setMMS(DAW_ROW_ONLINE, 0, 0, KVariant(1u));
        return;
    }
    m_OnlineCount = 0;
    m_Zone = DAW_ZONE_NONE;
    // DAW_STRIPS is no valid strip and so means that no upper fader half is waiting for its lower
    // half.
    m_FaderHighStrip = DAW_STRIPS;
    // Sixteen meters are two for each strip, numbered as in receiveMeter.
    for (unsigned int m = 0; m < 16; ++m)
        (void)OrvaneMeterPool::getInstance().setData(DAW_METER_CATEGORY, m, (uint8_t)0, false);
    const KVariant zero(0u);
    const KVariant empty("", 1);
    for (unsigned int strip = 0; strip < DAW_STRIPS; ++strip) {
        // The zero for the mute row passes through setMMS and is stored as 1, channel on.
        for (unsigned int row : {DAW_ROW_SELECTED, DAW_ROW_MUTE, DAW_ROW_SOLO, DAW_ROW_RECREADY, DAW_ROW_AUTO})
            (void)setMMS(row, strip, 0, zero);
        (void)setMMS(DAW_ROW_NAME, strip, 0, empty);
        (void)setMMS(DAW_ROW_TOUCH, strip, 0, zero);
        m_Touch[strip] = 0;
    }
    // Rows 8 to 18 are numeric. Row 19 holds the time text and needs an empty string, so it is
    // written separately before the range goes on at 20.
    for (unsigned int row = 8; row <= 18; ++row) (void)setMMS(row, 0, 0, zero);
    // setMMS clears this text only after a successful write, so it is cleared here whatever
    // happened.
    m_TimeText[0] = 0;
    (void)setMMS(DAW_ROW_TIME, 0, 0, empty);
    for (unsigned int row = 20; row <= 25; ++row) (void)setMMS(row, 0, 0, zero);
    (void)setMMS(DAW_ROW_ONLINE, 0, 0, zero);
}

kerr_t OrvaneDawController::onTimer(unsigned int timerId, unsigned int) {
    // Timer 0 counts down the silence since the last DAW traffic. Reaching zero takes the link
    // offline once; at zero the first test keeps it from counting further.
    if (timerId == 0 && m_OnlineCount != 0 && --m_OnlineCount == 0) goOnline(false);
    return 0;
}

// ---- reception

kerr_t OrvaneDawController::onRecvStatus(const OrvaneMidiCtrlCommand& command) {
    if (command.command == MIDI_CMD_CONTROL_CHANGE) {
        const kerr_t r = receiveControlChange(command);
        // The two halves of a fader position must follow each other. Any controller above 7
        // cancels a waiting upper half, but only after the call above, so that the matching lower
        // half can still use it.
        if ((command.status.data[0] & 0x7F) > 7) m_FaderHighStrip = DAW_STRIPS;
        return r;
    }
    m_FaderHighStrip = DAW_STRIPS;
    switch (command.command) {
    case MIDI_CMD_NOTE_ON:
        // A note on with both bytes zero is the DAW's poll; it is answered with 90 00 7F and keeps
        // the link online.
        if (command.status.data[0] != 0 || command.status.data[1] != 0) return kDawFail;
        goOnline(true);
        return txNoteOn(0, 0x7F);
    case MIDI_CMD_KEY_PRESS: return receiveMeter(command);
    case MIDI_CMD_SYSTEM_EXCLUSIVE: return receiveSystemExclusive(command);
    case MIDI_CMD_PORT_CHANGE:
        return m_Handler != nullptr ? m_Handler->changeMidiRxPortNo(command.status.data[0]) : kDawFail;
    case MIDI_CMD_CONNECTED_STATE:
        if (m_Handler == nullptr) return kDawFail;
        // On disconnection both directions go back to port 0; the results are combined so that a
        // failure of either one survives.
        return command.status.data[0] == 0 ? (m_Handler->changeMidiTxPortNo(0) | m_Handler->changeMidiRxPortNo(0)) : 0;
    case MIDI_CMD_NOTE_OFF: return kDawFail;
    default: return (unsigned int)command.command >= MIDI_CMD_COUNT ? kDawFail : 0;
    }
}

kerr_t OrvaneDawController::receiveMeter(const OrvaneMidiCtrlCommand& command) {
    const unsigned int strip = command.status.data[0];
    if (strip >= DAW_STRIPS) return kDawFail;
    goOnline(true);
    const unsigned int v = command.status.data[1];
    const unsigned int h = v >> 4;
    if (h > 7) return kDawFail;
    // These groups carry no level to show and are ignored, though the message has already
    // refreshed the online state.
    if (h == 2 || h == 3 || h == 6 || h == 7) return 0;
    const unsigned int side = h & 1;
    const unsigned int level = v & 0x0F;
    // In groups 4 and 5 a level of 10 or more shows full scale: 0x4A gives 127, while 0x0A takes
    // 124 from the table.
    const uint8_t byte = (h <= 1 || level < 10) ? kDawMeterLevels[level] : 127;
    return OrvaneMeterPool::getInstance().setData(DAW_METER_CATEGORY, strip * 2 + side, byte, false);
}

kerr_t OrvaneDawController::receiveControlChange(const OrvaneMidiCtrlCommand& command) {
    const unsigned int controller = command.status.data[0] & 0x7F;
    const unsigned int value = command.status.data[1];
    // The upper half is only remembered; nothing is stored until the lower half of the same strip
    // arrives.
    if (controller <= 0x07) {
        m_FaderHighStrip = (uint8_t)(controller & 7);
        m_FaderHighValue = (uint8_t)(value & 0x7F);
        return 0;
    }
    if (controller >= 0x20 && controller <= 0x27) {
        const unsigned int strip = controller & 7;
        if (strip != m_FaderHighStrip) return 0;
        // Bits 4 to 6 are the lower three position bits and bit 3 rounds up: an upper half of 0x64
        // with 0x50 gives 805, with 0x58 it gives 806.
        const unsigned int position = m_FaderHighValue * 8u + (value >> 4) + ((value & 0x08) ? 1 : 0);
        // While the console's own move is held, the DAW's position is not stored, so an echo
        // cannot pull the fader back.
        if (m_FaderHoldTime[strip] == 0) (void)setMMS(DAW_ROW_FADER, strip, 0, KVariant(position));
        goOnline(true);
        return 0;
    }
    if (controller == 0x0C) {
        // The zone stays selected for the port messages that follow. An unknown zone replaces the
        // old one too, so that those messages fail instead of changing the wrong parameter.
        m_Zone = dawZoneIndex(value);
        if (m_Zone == DAW_ZONE_NONE) return kDawFail;
        goOnline(true);
        return 0;
    }
    if (controller == 0x2C) {
        if (m_Zone == DAW_ZONE_NONE) return kDawFail;
        const uint8_t row = kDawZonePortRows[m_Zone][value & 7];
        if (row == kDawNoRow) return kDawFail;
        // Auto reports a two-bit state in bits 5 and 6, the other rows one bit in bit 6. Zone 2
        // with value 0x42 is port 2, mute on for strip 2; value 0x64 is port 4, Auto state 3.
        const unsigned int state = row == DAW_ROW_AUTO ? (value >> 5) & 3 : (value >> 6) & 1;
        const unsigned int strip = m_Zone < DAW_STRIPS ? m_Zone : 0;
        const kerr_t r = setMMS(row, strip, 0, KVariant(state));
        // A stop reported in mode 1 also ends the touch on all strips.
        if (state != 0 && row == DAW_ROW_STOP && m_DawMode == 1)
            for (unsigned int s = 0; s < DAW_STRIPS; ++s) (void)setTouchCh(s, 0);
        goOnline(true);
        return r;
    }
    return kDawFail;
}

kerr_t OrvaneDawController::receiveSystemExclusive(const OrvaneMidiCtrlCommand& command) {
    // The command size includes the status byte, which is not part of the data array.
    const unsigned int dataBytes = command.size > 0 ? command.size - 1 : 0;
    const unsigned char* data = command.status.data;
    if (dataBytes < 6 || dataBytes > MIDI_STATUS_DATA_SIZE) return kDawFail;
    const bool names = memcmp(data, kDawNameHeader, 6) == 0;
    const bool time = memcmp(data, kDawTimeHeader, 6) == 0;
    if (!names && !time) return kDawFail;
    const unsigned char* parameters = data + 6;
    unsigned int length = 0;
    const unsigned int searched = dataBytes - 6 < 249 ? dataBytes - 6 : 249;
    while (length < searched && parameters[length] != 0xF7) ++length;
    goOnline(true);
    if (names) {
        // One strip byte and at most four characters; a shorter name is filled up with zeros, as
        // four bytes are always stored.
        if (length < 1 || length > 5 || parameters[0] >= DAW_STRIPS) return kDawFail;
        char name[5] = {};
        for (unsigned int i = 1; i < length; ++i) name[i - 1] = (char)parameters[i];
        return setMMS(DAW_ROW_NAME, parameters[0], 0, KVariant(name, 4));
    }
    // Eight codes can become sixteen characters, since a code with a point yields two; the text
    // buffers must have room for these and the end.
    if (length > 8) return kDawFail;
    char got[DAW_TIME_TEXT_SIZE] = {};
    unsigned int n = 0;
    static const char kDigits[] = "0123456789AbCdEF";
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned int code = parameters[i];
        if (code > 32) break;
        if (code < 16) {
            got[n++] = kDigits[code];
        } else if (code < 32) {
            // The point is put before its digit because the text is reversed afterwards. Codes 05
            // 13 02 (hex) collect as "5.32" and become "23.5".
            got[n++] = '.';
            got[n++] = kDigits[code - 16];
        } else {
            got[n++] = ' ';
        }
    }
    // Rightmost digit first: the characters go into the text backwards.
    char reversed[DAW_TIME_TEXT_SIZE] = {};
    for (unsigned int i = 0; i < n; ++i) reversed[i] = got[n - 1 - i];
    const unsigned int held = (unsigned int)strlen(m_TimeText);
    // A short message updates just the right end of the held text: "01.23.5" followed by the
    // single code 06 becomes "01.23.6". Only a text longer than the held one replaces it whole.
    if (held < n)
        memcpy(m_TimeText, reversed, n + 1);
    else
        memcpy(m_TimeText + held - n, reversed, n);
    return setMMS(DAW_ROW_TIME, 0, 0, KVariant(m_TimeText, DAW_TIME_TEXT_SIZE - 1));
}

// ---- fader moves

kerr_t OrvaneDawController::onReceiveLocalEvent(unsigned int event) {
    return event == DAW_EVENT_FADER_TX ? faderPass() : 0;
}

// Collects changed fader positions, then serves each strip's touch, send and release by time. A
// move at 1000 ms sends touch on and the position; another at 1020 waits until 1050, and the touch
// is released once 500 ms have passed since that last send.
kerr_t OrvaneDawController::faderPass() {
    if (m_Parameters == nullptr || (m_Facades == nullptr && facadeOf(DAW_FIELD_CONSOLE_STATUS) == nullptr))
        return kDawFail;
    const uint32_t now = dawNow();
    kerr_t last = 0;
    for (unsigned int row = 0; row < DAW_PARAMETER_ROWS; ++row) {
        const InternalCache& cache = m_Parameters[row];
        // The fader row is the one with transmit 0; unresolved rows are passed over.
        if (cache.transmit != 0 || cache.depth == 0) continue;
        DeviceControl::IFacade* facade = facadeOf((unsigned int)cache.field);
        if (facade == nullptr) continue;
        unsigned int found[5] = {}, previous[5] = {}, count = 0;
        last = facade->getChangedPrmChFast(found, &count, 5, nullptr, cache.levels, nullptr, cache.depth, 1);
        for (unsigned int scanned = 0; KLIB_SUCCEEDED(last) && scanned < kDawChangeScanMax; ++scanned) {
            KVariant value;
            // The strip is index 1 of the changed address. A newer position overwrites an unsent
            // one, so the DAW gets the latest place and not each step on the way.
            if (count >= 2 && found[1] < DAW_STRIPS &&
                KLIB_SUCCEEDED(facade->getPrmFast(&value, nullptr, nullptr, cache.levels, found, cache.depth, 1)))
                m_PendingPosition[found[1]] = (uint16_t)(value.toUInt32() & 0x3FF);
            memcpy(previous, found, sizeof previous);
            last = facade->getChangedPrmChFast(found, &count, 5, nullptr, cache.levels, previous, cache.depth, 1);
        }
    }
    bool work = false;
    for (unsigned int strip = 0; strip < DAW_STRIPS; ++strip) {
        if (m_FaderHoldTime[strip] != 0) {
            if (dawElapsed(m_FaderHoldTime[strip], now) >= kDawFaderHoldMs) {
                m_FaderHoldTime[strip] = 0;
                // A touch latched by the user outlives the automatic hold, so no release is sent
                // for it.
                if (!m_Touch[strip]) (void)txSwChange(DAW_SW_TOUCH, strip, 0);
            }
            work = true;
        }
        if (m_PendingPosition[strip] != DAW_NO_POSITION) {
            // The touch goes out before the position, and is left out if a hold or the user's own
            // touch already covers the strip.
            if (m_FaderHoldTime[strip] == 0 && !m_Touch[strip]) (void)txSwChange(DAW_SW_TOUCH, strip, 1);
            // Sends are at least 50 ms apart for a strip; an early position stays pending for a
            // later pass.
            if (m_FaderSendTime[strip] == 0 || dawElapsed(m_FaderSendTime[strip], now) >= kDawFaderGapMs) {
                (void)txFader(strip, m_PendingPosition[strip]);
                m_PendingPosition[strip] = DAW_NO_POSITION;
                m_FaderSendTime[strip] = now;
                // Each send restarts the hold, so a continuous move keeps a single touch.
                m_FaderHoldTime[strip] = now;
            }
            work = true;
        } else if (m_FaderSendTime[strip] != 0) {
            // Once the gap has passed, the time is cleared so that the next move goes out at once.
            if (dawElapsed(m_FaderSendTime[strip], now) < kDawFaderGapMs)
                work = true;
            else
                m_FaderSendTime[strip] = 0;
        }
    }
    // 1 tells the caller that a later pass is needed, for a hold, a pending position or a gap
    // still running.
    return work ? 1 : last;
}

}  // namespace ORVANE
