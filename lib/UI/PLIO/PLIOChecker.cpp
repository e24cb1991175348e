/*
 * Turns raw PLIO frames into readable log lines. The constructor fills the command name maps from
 * the static tables and links each to its application id in m_Commands; writeLine then finds the
 * application byte in a frame, looks up both names and dumps the bytes in hex. displayPacket
 * prints that line, formatPacket returns it as a string. Both size their buffer with lineLength
 * first, because writeLine checks no bounds, so a change to the line's layout must be made in both
 * places.
 */
#include "UI/PLIO/PLIOChecker.h"

#include <string.h>

#include "UI/PLIO/PLIOInterfaces.h"
#include "dbgc/dbgc_output.h"

namespace PLIO {

namespace {

// Names are padded to 11 characters so that the byte dumps line up; writeLine cuts anything
// longer. The null name of the 255 entry is never read.
const PLIOCommandName kControlCommandNames[] = {
    {1, "PLIO Start "}, {2, "PLIO Stop  "}, {3, "Node Conf  "}, {4, "ProfileReq "}, {5, "Condi.Req  "},
    {6, "FuncVerReq "}, {7, "Update     "}, {8, "App Start  "}, {9, "App Stop   "}, {10, "App Pause  "},
    {255, nullptr}};
const PLIOCommandName kLedCommandNames[] = {
    {0x10, "Set Bright "}, {0x11, "SetCurrent "}, {0x12, "SetTable8  "}, {0x13, "AssignIndex"},
    {0x14, "LED OnOff  "}, {0x15, "FadeInOut  "}, {0x16, "LEDFunction"}, {0x17, "SetTable12 "},
    {255, nullptr}};
const PLIOCommandName kSwitchCommandNames[] = {{0x10, "SwitchOnOff"}, {255, nullptr}};
const PLIOCommandName kEncoderCommandNames[] = {{0x10, "EncInfo.   "}, {0x11, "SetEncFunc."}, {255, nullptr}};
const PLIOCommandName kTouchCommandNames[] = {
    {0x10, "SwitchONOff"}, {0x12, "GetTouchInf"}, {0x13, "TouchMode  "}, {0x14, "SenseThrsld"},
    {0x15, "OnOffThrsld"}, {0x16, "ChannelNum "}, {0x17, "SwDelay    "}, {255, nullptr}};
const PLIOCommandName kVolumeCommandNames[] = {{0x10, "Volume     "}, {255, nullptr}};
const PLIOCommandName kFaderCommandNames[] = {
    {0x10, "Set/GetInfo"}, {0x11, "SetIndvParm"}, {0x12, "SetCommParm"}, {255, nullptr}};
const PLIOCommandName kTouchPanelCommandNames[] = {
    {0x10, "GetTchInfo "}, {0x20, "TouchFilter"}, {0x21, "SetCrdnt   "}, {0x22, "SetSenseVal"}, {255, nullptr}};
const PLIOCommandName kHeadAmpCommandNames[] = {{0x10, "SetHAGain  "}, {0x11, "SetPhamtom "}, {255, nullptr}};
const PLIOCommandName kLcdCommandNames[] = {{0x10, "SetLCDBri  "}, {255, nullptr}};
const PLIOCommandName kOledCommandNames[] = {
    {0x10, "SetContrast"}, {0x11, "ModuleSleep"}, {0x80, "ModeChange "}, {255, nullptr}};

}  // namespace

// A virtual call made in a constructor runs this class's own version, even when a derived class
// overrides it.
PLIOChecker::PLIOChecker() { (void)initDisplayPacket(); }

kerr_t PLIOChecker::makeCommStrMap(std::map<unsigned char, std::string>& map, const PLIOCommandName* table,
                                   unsigned char application) {
    // The 255 test comes before the copy because a std::string cannot be built from the end
    // entry's null name. Entries already in map stay unless the table has the same id.
    for (const PLIOCommandName* entry = table; entry && entry->id != 255; ++entry) map[entry->id] = entry->name;
    // The map's address is kept, not a copy, so the map must stay in place as long as the checker
    // is used.
    if (application != 255) m_Commands[application] = &map;
    return 0;
}

kerr_t PLIOChecker::initDisplayPacket() {
    // The counter is wider than a byte: an unsigned char would wrap from 255 to 0 and the loop
    // would not end.
    for (unsigned int id = 0; id < 256; ++id) {
        if (const char* name = applicationName((unsigned char)id)) m_AppNames[(unsigned char)id] = name;
    }
    (void)makeCommStrMap(m_Control, kControlCommandNames, APP_CONTROL);
    (void)makeCommStrMap(m_Led, kLedCommandNames, APP_LED);
    (void)makeCommStrMap(m_Switch, kSwitchCommandNames, APP_SWITCH);
    (void)makeCommStrMap(m_Encoder, kEncoderCommandNames, APP_ENCODER);
    (void)makeCommStrMap(m_Touch, kTouchCommandNames, APP_TOUCH);
    (void)makeCommStrMap(m_Volume, kVolumeCommandNames, APP_VOLUME);
    (void)makeCommStrMap(m_Fader, kFaderCommandNames, APP_FADER);
    // Both fader ids share one map, so command 0x10 reads "Set/GetInfo" under either.
    m_Commands[APP_FADER_OLD] = &m_Fader;
    (void)makeCommStrMap(m_TouchPanel, kTouchPanelCommandNames, APP_TOUCHPANEL);
    (void)makeCommStrMap(m_HeadAmp, kHeadAmpCommandNames, APP_HEADAMP);
    (void)makeCommStrMap(m_Lcd, kLcdCommandNames, APP_LCD);
    (void)makeCommStrMap(m_Oled, kOledCommandNames, APP_OLED);
    return 0;
}

size_t PLIOChecker::lineLength(unsigned int length, const char* prefix) {
    // "[" name " ]" twice at most ("[PLIOVer.    ]" is no longer), each byte
    // "0x.. ", the brackets of the dump and a line feed.
    return (prefix ? strlen(prefix) : 0) + 2 * (3 + NAME_WIDTH_MAX) + 5 * (size_t)length + 3;
}

size_t PLIOChecker::writeLine(char* out, const unsigned char* data, unsigned int length, bool withU2SHeader,
                              const char* prefix) const {
    static const char kHex[] = "0123456789abcdef";
    char* at = out;
    auto put = [&at](const char* text, size_t n) {
        memcpy(at, text, n);
        at += n;
    };
    auto field = [&](const std::string& name) {
        *at++ = '[';
        put(name.data(), name.size() < (size_t)NAME_WIDTH_MAX ? name.size() : (size_t)NAME_WIDTH_MAX);
        put(" ]", 2);
    };
    if (prefix) put(prefix, strlen(prefix));
    // The U2S header puts six more bytes in front, which moves the application id from offset 2 to
    // 8 and the command id right behind it.
    const unsigned int appAt = withU2SHeader ? 8 : 2;
    // Nothing past the length is read: a frame too short for an
    // application id shows no names.
    const bool hasApp = data && length > appAt;
    const unsigned char app = hasApp ? data[appAt] : 0;
    if (hasApp) {
        auto name = m_AppNames.find(app);
        if (name != m_AppNames.end()) field(name->second);
    }
    auto commands = hasApp ? m_Commands.find(app) : m_Commands.end();
    // Without a U2S header, 02 01 40 10 gives "[LED    ][Set Bright  ][0x02 0x01 0x40 0x10 ]". Cut
    // to three bytes it still shows the application, but "[PLIOVer.    ]" replaces the command.
    if (length < 4 || commands == m_Commands.end()) {
        put("[PLIOVer.    ]", 14);
    } else if (length > appAt + 1) {
        auto command = commands->second->find(data[appAt + 1]);
        // A command id missing from the application's map prints no field; its value still shows
        // in the dump.
        if (command != commands->second->end()) field(command->second);
    }
    *at++ = '[';
    for (unsigned int i = 0; data && i < length; ++i) {
        at[0] = '0';
        at[1] = 'x';
        at[2] = kHex[data[i] >> 4];
        at[3] = kHex[data[i] & 0x0F];
        at[4] = ' ';
        at += 5;
    }
    *at++ = ']';
    return (size_t)(at - out);
}

std::string PLIOChecker::formatPacket(const unsigned char* data, unsigned int length, bool withU2SHeader,
                                      const char* prefix) const {
    std::string line(lineLength(length, prefix), '\0');
    line.resize(writeLine(&line[0], data, length, withU2SHeader, prefix));
    return line;
}

kerr_t PLIOChecker::displayPacket(const unsigned char* data, unsigned int length, bool enabled, bool withU2SHeader,
                                  char* prefix) {
    if (!enabled) return 0;
    // One print per line, so that the sender's and the reader's lines never
    // interleave; lines of any length (the formatted print would cut them).
    char local[LOCAL_LINE_SIZE];
    std::string large;
    const size_t room = lineLength(length, prefix) + 1;
    char* line = local;
    // Without a prefix, 96 bytes need exactly 512 and stay on the stack; 97 need 517 and go to the
    // heap.
    if (room > sizeof local) {
        large.resize(room);
        line = &large[0];
    }
    const size_t n = writeLine(line, data, length, withU2SHeader, prefix);
    line[n] = '\n';
    line[n + 1] = '\0';
    (void)dbgPrintStr(line);
    return 0;
}

}  // namespace PLIO
