/*
 * Answers diagnostic requests, switches the fan from averaged temperature samples and reports the
 * battery state. A request's command name is turned into an id that selects the action; most are
 * answered at once, while the two USB power commands stay pending until a result, an abort or a
 * new start clears them. The sheet version gates the fan: while it is 0, no fan command is
 * written. Fan ticks share a sample buffer and decide once per ten samples, against thresholds
 * that a sheet change or the owner sets. onInitializeBattery has to run before onStartupBattery,
 * which compares the battery with the state recorded there.
 */
#include "OrvaneCore/OrvaneDeviceHousekeeping.h"

#include <stdio.h>
#include <stdlib.h>

#include "DiagFramework/DiagFramework.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneTemperatureTable.h"
#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "TMS/AbstractMessage.h"
#include "dbgc/DataLogger.h"
#include "klib/KVariant.h"
#include "klib/OSSupportTime.h"
#include "klib/klib_cfg.h"
#include "vsock/OSSupportNetwork.h"

namespace ORVANE {

using DiagFramework::DiagAccessor;

namespace {

// Used when the product information or its "MacPrefixes" setting is absent; same comma-separated
// form as the setting.
const char kDefaultMacPrefixes[] = "02:52:56,02:52:38";

class PlatformHardware : public IHousekeepingHardware {
public:
    // The number is cast unchecked, so the HW_ constants must keep the values of the driver's
    // WriteCommandId.
    kerr_t write(unsigned int command) override {
        return SystemDriverAPI::write((SystemDriverAPI::WriteCommandId)command);
    }
    bool isLowBattery() override { return BatteryDriverAPI::isLowBattery(); }
    uint16_t temperatureRaw() override { return 0; }
    kerr_t macAddress(uint8_t bytes[6]) override {
        OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
        const std::string port = info != nullptr ? info->etherPort((EtherPortId)0) : std::string("eth0");
        return OSSUPPORT::GetMacAddress(port.c_str(), bytes, 6);
    }
};

// The trailing " %c" rejects leftovers: "02:52:56" converts three items and passes, "02:52:56:01"
// converts a fourth and fails. The output is written only on success.
bool parsePrefix(const std::string& text, uint8_t out[3]) {
    unsigned int a, b, c;
    char tail;
    if (sscanf(text.c_str(), " %2x:%2x:%2x %c", &a, &b, &c, &tail) != 3) return false;
    out[0] = (uint8_t)a;
    out[1] = (uint8_t)b;
    out[2] = (uint8_t)c;
    return true;
}

}  // namespace

// The result is an index distance in tenths of a degree, as onFanTimer splits it. The scan stops
// at the first entry not above the reading, so the table has to descend; a reading below every
// entry gives the table size less the zero offset.
int16_t temperatureOfRaw(uint16_t raw) {
    int i = 0;
    while (i < TEMPERATURE_TABLE_SIZE && kTemperatureTable[i] > raw) ++i;
    return (int16_t)(i - TEMPERATURE_TABLE_ZERO);
}

// Built on the first call and shared by all callers, so the reference stays valid for housekeeping
// objects that keep it.
IHousekeepingHardware& platformHousekeepingHardware() {
    static PlatformHardware hardware;
    return hardware;
}

// Both interfaces are kept as references and must outlive this object; nothing is called on them
// here, so a host still under construction may pass itself.
OrvaneDeviceHousekeeping::OrvaneDeviceHousekeeping(IHousekeepingHardware& hardware, IHousekeepingHost& host,
                                                   MMSFUNC::FieldCollection* collection)
    : m_Hw(hardware), m_Host(host), m_Collection(collection) {}

// A negative channel means the address has none and skips setCh. An unresolved address or a
// refused channel fails before anything is written.
kerr_t OrvaneDeviceHousekeeping::writeParam(unsigned int field, const char* root, const char* path, int ch,
                                            unsigned int value) {
    // Declared before the address so that it is destroyed after it, as the address may refer to
    // it.
    MMSFUNC::FieldCollectionForKR family;
    MMSFUNC::MMSAddress address(m_Collection != nullptr ? m_Collection : &family, field, root, path);
    if (!address.isResolved()) return KERR_FAIL;
    if (ch >= 0 && address.setCh(0, (unsigned int)ch) < 0) return KERR_FAIL;
    return address.setValue(KVariant(value), 0, 1, 0, 0, 0);
}

// On failure the value is left untouched, so callers preset the default they want to fall back on.
// The level tells setCh which index of the address the channel applies to.
bool OrvaneDeviceHousekeeping::readParam(unsigned int field, const char* root, const char* path, int ch,
                                         unsigned int& value, unsigned int level) {
    MMSFUNC::FieldCollectionForKR family;
    MMSFUNC::MMSAddress address(m_Collection != nullptr ? m_Collection : &family, field, root, path);
    if (!address.isResolved()) return false;
    if (ch >= 0 && address.setCh(level, (unsigned int)ch) < 0) return false;
    kerr_t status = 0;
    const KVariant v = address.getValue(&status);
    if (status < 0 || !v.isValid()) return false;
    value = v.toUInt32();
    return true;
}

kerr_t OrvaneDeviceHousekeeping::reply(int32_t id, unsigned int seq, bool pass, const char* text) {
    const DiagFramework::DiagResult result = pass ? DiagFramework::DIAG_RESULT_PASS : DiagFramework::DIAG_RESULT_FAIL;
    return DiagAccessor::replyDiagResult(id, seq, result, text);
}

// Replies with a pass even when the text is empty, and echoes the command name and text as a
// diagnostic message. Only the reply's status is returned.
kerr_t OrvaneDeviceHousekeeping::replyText(int32_t id, unsigned int seq, const std::string& text) {
    const kerr_t status = reply(id, seq, true, text.c_str());
    const char* name = DiagAccessor::getCommandName(id);
    (void)DiagAccessor::outputMessage((std::string(name != nullptr ? name : "") + " " + text).c_str());
    return status;
}

// Compares the first three bytes with each listed prefix; one match is enough. An unreadable entry
// is logged and skipped, so it does not hide those after it.
bool OrvaneDeviceHousekeeping::isAcceptedMac(const uint8_t bytes[6]) {
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    std::string list = info != nullptr ? info->serviceSetting("MacPrefixes", kDefaultMacPrefixes)
                                       : std::string(kDefaultMacPrefixes);
    size_t start = 0;
    // The bound includes the size itself: after a trailing comma start equals the size, substr
    // yields an empty item, and that is passed over without a log line.
    while (start <= list.size()) {
        const size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        uint8_t prefix[3];
        if (parsePrefix(item, prefix)) {
            if (prefix[0] == bytes[0] && prefix[1] == bytes[1] && prefix[2] == bytes[2]) return true;
        } else if (!item.empty()) {
            K_LOG("[E] OrvaneDeviceHousekeeping - \"MacPrefixes\" holds an unreadable prefix \"%s\".\n",
                  item.c_str());
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return false;
}

// Sets the clock to a known time, reads it back and restores the saved time. If the first read
// fails the clock is not touched, since there would be nothing to restore.
bool OrvaneDeviceHousekeeping::testClock() {
    unsigned int y, mo, d, wd, h, mi, s;
    if (OSSUPPORT::GetLocalDateTime(&y, &mo, &d, &wd, &h, &mi, &s) != 0) return false;
    kerr_t status = OSSUPPORT::SetLocalDateTime(2000, 1, 2, 3, 4, 5);
    if (status != 0) {
        K_LOG("[E] SetLocalDateTime error. %08X \n", (unsigned)status);
        return false;
    }
    unsigned int ry = 0, rmo = 0, rd = 0, rh = 0, rmi = 0, rs = 0;
    const kerr_t readBack = OSSUPPORT::GetLocalDateTime(&ry, &rmo, &rd, nullptr, &rh, &rmi, &rs);
    // The clock goes back whatever the read-back gave.
    status = OSSUPPORT::SetLocalDateTime(y, mo, d, h, mi, s);
    // A failed restore fails the test even if the read-back was right.
    if (status != 0) {
        K_LOG("[E] SetLocalDateTime error. %08X \n", (unsigned)status);
        return false;
    }
    // Up to five seconds may pass between setting and reading: 03:04:05 to 03:04:10 is accepted.
    return readBack == 0 && ry == 2000 && rmo == 1 && rd == 2 && rh == 3 && rmi == 4 && rs >= 5 && rs <= 10;
}

kerr_t OrvaneDeviceHousekeeping::onDiagRequest(const TMS::AbstractMessage& message) {
    const int32_t id = DiagAccessor::getCommandId(message.data("CommandName").toString());
    const unsigned int seq = message.data("SequenceNo").toUInt32();
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    // Without product information the text stays empty, and replyText still reports a pass.
    auto version = [&](unsigned int kind) {
        std::string text;
        if (info != nullptr) (void)info->versionString((VersionKind)kind, text);
        return text;
    };
    switch (id) {
        case 0: return replyText(id, seq, version(2));
        case 1: return replyText(id, seq, version(0));
        case 2: {
            std::string sheet = info != nullptr ? info->sheetVersionString() : std::string();
            // Overwrites only the first character, so "1.23" would be sent as "0.23"; the check
            // keeps an empty string from being indexed.
            if (!sheet.empty()) sheet[0] = '0';
            return replyText(id, seq, sheet);
        }
        case 3: return replyText(id, seq, version(5));
        case 4: return replyText(id, seq, version(6));
        case 5: return replyText(id, seq, version(4));
        case 6: return replyText(id, seq, version(3));
        case 7: {
            uint8_t mac[6] = {};
            if (m_Hw.macAddress(mac) < 0) return reply(id, seq, false, "??:??:??:??:??:??");
            char text[32];
            snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4],
                     mac[5]);
            // The address is sent with a fail too, so the receiver can see which one was refused.
            return reply(id, seq, isAcceptedMac(mac), text);
        }
        case 8: return replyText(id, seq, info != nullptr ? info->productName((ProductTypeGetMode)2) : "---");
        case 10: return reply(id, seq, false, nullptr);
        case 11:
        case 12:
            // Only a failed write is answered here. On success the id and sequence number are
            // kept, so that an abort can still answer this request.
            if (m_Hw.write(id == 11 ? HW_USB_VBUS_OFF : HW_USB_VBUS_ON) < 0) return reply(id, seq, false, nullptr);
            m_PendingCommand = id;
            m_PendingSeq = seq;
            return 0;
        case 13: return reply(id, seq, testClock(), nullptr);
        case 14: return 0;
        case 15: return reply(id, seq, !m_Hw.isLowBattery(), nullptr);
        case 16:
        case 17:
            // No reply is sent from here; after a fan-off, onDiagResult switches the fan on again.
            if (m_SheetVersion != 0) (void)m_Hw.write(id == 16 ? HW_FAN_OFF : HW_FAN_ON);
            return 0;
        case 18: return reply(id, seq, m_SheetVersion == 0, nullptr);
        case DiagFramework::DIAG_CMD_INIT: return reply(id, seq, true, nullptr);
        case DiagFramework::DIAG_CMD_START:
            // Forgets a command left over from an earlier run, so a later abort does not answer
            // it.
            m_PendingCommand = -1;
            if (m_SheetVersion != 0) (void)m_Hw.write(HW_FAN_ON);
            (void)m_Hw.write(HW_DIAG_START);
            m_Host.startDiagTimer();
            return reply(id, seq, true, nullptr);
        case DiagFramework::DIAG_CMD_ABORT:
            if (m_PendingCommand == 11 || m_PendingCommand == 12) {
                (void)m_Hw.write(HW_USB_VBUS_ON);
                // Copied before the member is cleared: the fail goes out under the pending
                // command's id and sequence number, not the abort's. With nothing pending, an
                // abort sends no reply.
                const int32_t pending = m_PendingCommand;
                m_PendingCommand = -1;
                return reply(pending, m_PendingSeq, false, nullptr);
            }
            return 0;
        case DiagFramework::DIAG_CMD_END:
            m_Host.stopDiagTimer();
            (void)m_Hw.write(HW_USB_VBUS_ON);
            (void)m_Hw.write(HW_DIAG_END);
            return reply(id, seq, true, nullptr);
        default:
            // No id names 0x7FFFFFFC, so a name outside the table fails here too.
            if (id < 0) {
                return DiagFramework::sendDiagSeqReplyMessage(message.data("CommandName").toString(), seq,
                                                              DiagFramework::DIAG_RESULT_FAIL, nullptr);
            }
            return reply(id, seq, false, nullptr);
    }
}

// Undoes what the request switched: bus power returns after 11 or 12, the fan after 16. Clearing
// the pending command keeps a later abort from answering it again.
kerr_t OrvaneDeviceHousekeeping::onDiagResult(const TMS::AbstractMessage& message) {
    const int32_t id = DiagAccessor::getCommandId(message.data("CommandName").toString());
    if (id == 11 || id == 12) {
        (void)m_Hw.write(HW_USB_VBUS_ON);
        m_PendingCommand = -1;
    } else if (id == 16 && m_SheetVersion != 0) {
        (void)m_Hw.write(HW_FAN_ON);
    }
    return 0;
}

kerr_t OrvaneDeviceHousekeeping::onChangeAIOSheet() {
    unsigned int type = 0;
    (void)readParam(kConsoleStatus, "ConsoleStatus", "AIO/Sheet/Type", 0, type, 1);
    // The type was preset to 0 and a failed read leaves it so, hence channel 1 is tried both when
    // channel 0 reads 0 and when it cannot be read.
    if (type == 0) (void)readParam(kConsoleStatus, "ConsoleStatus", "AIO/Sheet/Type", 1, type, 1);
    if (type == 0) {
        // Tenths of a degree: on from 55.0, off below 50.0. The gap keeps the fan from toggling
        // around one value.
        m_FanOn = 550;
        m_FanOff = 500;
    } else {
        m_FanOn = 490;
        m_FanOff = 450;
    }
    kerr_t status = writeParam(kStaticSetup, "StaticSetup", "Fan/Temperature/On", -1, m_FanOn);
    // A negative status keeps its sign bit through the OR, so a failure of either write is
    // reported.
    status |= writeParam(kStaticSetup, "StaticSetup", "Fan/Temperature/Off", -1, m_FanOff);
    return status < 0 ? KERR_FAIL : 0;
}

kerr_t OrvaneDeviceHousekeeping::onFanTimer(unsigned int runMode) {
    if (runMode == 2 || m_SheetVersion == 0) return 0;
    const int16_t sample = temperatureOfRaw(m_Hw.temperatureRaw());
    if (m_TemperatureLog) {
        (void)writeParam(kConsoleStatus, "ConsoleStatus", "Fan/Temperature/Current", -1,
                         (unsigned int)(int)sample);
        const int whole = sample / 10;
        // The remainder takes the sample's sign, so abs keeps a minus out of the decimals: -35
        // gives -3 and 5.
        const int tenths = abs(sample % 10);
        (void)DBGC::DataLogger::getInstance()->push((DBGC::LogCategory)1, 1, nullptr, 0, "%2d.%0d", whole, tenths);
    }
    m_Samples[m_SampleIndex] = sample;
    // Ticks before the tenth only store. The index then restarts, so each decision uses ten new
    // samples, not a sliding window.
    if (++m_SampleIndex < 10) return 0;
    m_SampleIndex = 0;
    int sum = 0;
    for (int16_t s : m_Samples) sum += s;
    const int average = sum / 10;
    for (int16_t s : m_Samples) {
        // One sample more than 0.5 degrees off the average discards the batch, leaving the fan and
        // the V2I value as they were. Nine samples of 480 and one of 500 average 482, and 500
        // exceeds 487.
        if (s < average - 5 || s > average + 5) {
            K_LOG("[E] invalid temperature:%d (avarage:%d)\n", (int)s, average);
            return 0;
        }
    }
    // Between the thresholds nothing is written and the fan keeps its state: with 490 and 450, 449
    // switches off, 490 on, and 470 changes nothing.
    if (average < (int)m_FanOff)
        (void)m_Hw.write(HW_FAN_OFF);
    else if (average >= (int)m_FanOn)
        (void)m_Hw.write(HW_FAN_ON);
    (void)V2I::getV2iDataAccessor().setV2iParameter(255, 27, 0, 0, average * 10);
    return 0;
}

// Records the starting state without reporting it, as the baseline for onStartupBattery.
kerr_t OrvaneDeviceHousekeeping::onInitializeBattery() {
    m_LowBattery = m_Hw.isLowBattery() ? 1 : 0;
    return 0;
}

kerr_t OrvaneDeviceHousekeeping::onStartupBattery() {
    const uint8_t low = m_Hw.isLowBattery() ? 1 : 0;
    (void)writeParam(kStatus, "Status", "BatteryStatus/LowVoltage", -1, low);
    V2I::IV2iDataAccessor& v2i = V2I::getV2iDataAccessor();
    (void)v2i.setV2iParameter(255, 35, 0, 0, low ? 30 : 90);
    (void)v2i.setV2iParameter(255, 75, 0, 0, low ? 2 : 0);
    // The fault history gets an entry only when the state differs from the recorded one, in either
    // direction; storing it keeps a repeated call from adding the same entry.
    if (low != m_LowBattery) {
        (void)addV2iFaultStatusHistory(75, 0, 0, low ? 2 : 0);
        m_LowBattery = low;
    }
    return 0;
}

}  // namespace ORVANE
