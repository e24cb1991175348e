// The board assignment tables as the sub-CPU registers them: every element
// path exists with the elements of its record, nothing of the slots a board
// leaves empty, names with "/" and "&" as they stand.
#include <string>

#include "OrvaneHUI/Diagnostics/OrvaneHUIDiagnostics.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "panel_fixture.h"

using namespace huitest;

namespace {

// The interfaces of a path's elements, in order ("-" for an empty place).
std::string interfacesOf(const std::string& path) {
    // An unregistered path has no stack and gives "none". That differs from "-", which stands for
    // a registered path whose place holds no element, so the tests can tell a missing record from
    // an empty slot.
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(HUISYSTEM::HUIString(path.c_str()));
    if (!stack) return "none";
    std::string out;
    for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
        if (!out.empty()) out += ",";
        if (!e) {
            out += "-";
            continue;
        }
        // The first name the element answers is the one written, so the order of this list decides
        // what is reported for an element that offers several interfaces. Changing the order can
        // change the expected strings below.
        for (const char* name : {"ISwitchElement", "ILEDElement", "IEncoderElement", "IFaderElement", "ILcdcElement",
                                 "ITouchPanelElement"}) {
            HUISYSTEM::IHUIElement* found = nullptr;
            if (e->queryInterface(name, found) >= 0 && found) {
                out += name;
                break;
            }
        }
    }
    return out;
}

}  // namespace

TEST_F(PanelTest, PnfdRegistersEveryRecordOfItsBoardAndNothingElse) {
    ASSERT_NO_FATAL_FAILURE(startSystem());
    const ORVANE::HUIElementsAssign& t = ORVANE::gPNFD_Assign;
    ASSERT_EQ(t.switchCount, 40u);
    // Each key record must give two elements under one path, the switch first and its LED second.
    // The names come from the table itself, so a renamed key is followed without a change here.
    for (unsigned int i = 0; i < t.switchCount; ++i)
        EXPECT_EQ(interfacesOf(std::string("PNFD/") + t.switches[i].name), "ISwitchElement,ILEDElement")
            << t.switches[i].name;
    // The knob's turn and push share one path: the encoder stands first, its switch second, and
    // the third place stays empty.
    EXPECT_EQ(interfacesOf("PNFD/Touch&Turn"), "IEncoderElement,ISwitchElement,-");
    for (const char* fader : {"Fader1", "Fader4", "Fader8", "FaderMaster"})
        EXPECT_EQ(interfacesOf(std::string("PNFD/") + fader), "IFaderElement,-") << fader;
    EXPECT_EQ(interfacesOf("PNFD/MainLCD"), "ILcdcElement");
    // Names of the other boards' slots that PNFD leaves empty.
    for (const char* absent : {"PNFD/CHColor1", "PNFD/Meter1", "PNFD/Meter1_3", "PNFD/TouchPanel", "PNFD/Fader9"})
        EXPECT_EQ(interfacesOf(absent), "none") << absent;
    // The counts are unsigned and cannot cancel each other out, so one sum of zero shows that the
    // four slots are empty.
    EXPECT_EQ(t.ledCount + t.oldMeterCount + t.touchPanelCount + t.meterCount, 0u);

    const ORVANE::SubCPUInfo& info = ORVANE::gPNFD_Info;
    const unsigned int sizes[9] = {info.ledMax,     info.ledElementMax, info.ledsElementMax,
                                   info.switchCount, info.encoderCount, info.faderCount,
                                   info.touchCount, info.lcdCount,      info.touchPanelCount};
    // The 41 switches are the 40 keys of the table plus the push switch of "Touch&Turn"; the 40
    // LEDs are one for each key. A new record in the table therefore has to be matched in the
    // sizes too.
    const unsigned int expected[9] = {40, 40, 0, 41, 1, 9, 0, 1, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(sizes[i], expected[i]) << "field " << i + 1;

    // A second initialisation is refused and leaves the registration alone.
    EXPECT_EQ(system->subCpu().initialize("PNFD", 0, 3, 0x30, info, t, *system, *system->wrapper(), &timers),
              (kerr_t)0x80000000);
    EXPECT_EQ(interfacesOf("PNFD/Home"), "ISwitchElement,ILEDElement");
    EXPECT_EQ(ORVANE::OrvaneHUISubCPU::getSwitchElementDirectory("PNFD/Nothing"), nullptr);
    EXPECT_NE(ORVANE::OrvaneHUISubCPU::getSwitchElementDirectory("PNFD/UDefKey6"), nullptr);
    // The diagnostics collected the board's 40 key LEDs.
    EXPECT_EQ(system->diagnostics()->leds().size(), 40u);
}

TEST(PanelTables, KeyRecordsCarryTheirSwitchAndLedNumbers) {
    struct Row {
        const char* name;
        unsigned short switchNo, ledType, led[3];
    };
    // Marks a place of the LED triple that has no LED. In {N, 32, N} only the middle place is
    // used, in {N, N, 52} only the last.
    const unsigned short N = ORVANE::HUI_ASSIGN_NONE;
    const Row rows[] = {
        {"Sel3", 16, 2, {N, 32, N}},     {"Cue8", 57, 16, {N, 113, N}}, {"On1", 2, 16, {N, 2, N}},
        {"Home", 28, 4, {N, N, 52}},     {"Custom2", 43, 64, {N, N, 83}}, {"UDefKey6", 45, 16, {N, 85, N}},
    };
    const ORVANE::HUIElementsAssign& t = ORVANE::gPNFD_Assign;
    for (const Row& row : rows) {
        // The search runs to the end of the table, so if a name stood there twice the later record
        // would be the one compared. A missing name leaves null, which the assertion after the
        // loop stops before it is dereferenced.
        const ORVANE::HUISwitchAssign* found = nullptr;
        for (unsigned int i = 0; i < t.switchCount; ++i)
            if (std::string(t.switches[i].name) == row.name) found = &t.switches[i];
        ASSERT_NE(found, nullptr) << row.name;
        EXPECT_EQ(found->switchNo, row.switchNo) << row.name;
        EXPECT_EQ(found->ledType, row.ledType) << row.name;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(found->led[k], row.led[k]) << row.name << " LED " << k;
    }
    // The user-defined keys stand in the order 1, 3, 5, 2, 4, 6.
    std::string order;
    // Adding 7 to the name skips the seven letters of "UDefKey", so "UDefKey6" contributes "6".
    // Records 34 to 39 are the last six of the 40, and a key inserted before them shifts this
    // range.
    for (unsigned int i = 34; i < 40; ++i) order += t.switches[i].name + 7;
    EXPECT_EQ(order, "135246");
}

TEST(PanelTables, OtherBoardsHoldTheirRecordCountsPerSlot) {
    struct Row {
        const char* board;
        const ORVANE::HUIElementsAssign* table;
        // Counts in the order the loop below collects them: LEDs, old meters, switches, encoders,
        // faders, touch panels, meters, LCDs. A failure names the slot by its index here, so slot
        // 2 means the switches.
        unsigned int counts[8];
    };
    const Row rows[] = {
        {"PNFD", &ORVANE::gPNFD_Assign, {0, 0, 40, 1, 9, 0, 0, 1}},
        {"PNFD8", &ORVANE::gPNFD8_Assign, {8, 8, 24, 0, 8, 0, 8, 0}},
        {"PNCOM", &ORVANE::gPNCOM_Assign, {2, 11, 48, 9, 1, 1, 11, 1}},
        {"PLCOM", &ORVANE::gPLCOM_Assign, {0, 0, 18, 5, 0, 1, 0, 1}},
    };
    for (const Row& row : rows) {
        const ORVANE::HUIElementsAssign& t = *row.table;
        const unsigned int counts[8] = {t.ledCount,        t.oldMeterCount, t.switchCount, t.encoderCount,
                                        t.faderCount,      t.touchPanelCount, t.meterCount, t.lcdCount};
        for (int s = 0; s < 8; ++s) EXPECT_EQ(counts[s], row.counts[s]) << row.board << " slot " << s;
    }
    // The old meter form repeats the meters' LEDs in part order.
    const ORVANE::HUIElementsAssign& com = ORVANE::gPNCOM_Assign;
    for (unsigned int m = 0; m < com.meterCount; ++m) {
        EXPECT_EQ(std::string(com.oldMeters[m].name), std::string(com.meters[m].name) + "_old");
        // The sizes must agree before the parts are walked, because the part index is also used to
        // read the old meter's LED list.
        ASSERT_EQ(com.oldMeters[m].count, com.meters[m].partCount) << com.meters[m].name;
        for (unsigned int p = 0; p < com.meters[m].partCount; ++p) {
            const ORVANE::HUIMeterPartAssign& part = com.meters[m].parts[p];
            // A part of LED type 1 keeps its number in the first place of the triple, the other
            // types in the second. The old form has one number per part, so the place has to be
            // chosen before comparing.
            const unsigned short led = part.ledType == 1 ? part.led[0] : part.led[1];
            EXPECT_EQ(com.oldMeters[m].led[p], led) << part.name;
        }
    }
}

TEST_F(PanelTest, ANamedBoardRegistersMetersPartsAndSlashNamesAsTheyStand) {
    ASSERT_NO_FATAL_FAILURE(startSystem());
    // This second sub-CPU registers beside the PNFD board that is already running. The board name
    // starts each path, which keeps the two sets of elements apart in the same lookup.
    ORVANE::OrvaneHUISubCPU common;
    const ORVANE::SubCPUInfo sizes = {200, 200, 16, 64, 9, 1, 0, 1, 1};
    ASSERT_EQ(common.initialize("PNCOM", 0, 3, 0x31, sizes, ORVANE::gPNCOM_Assign, *system, *system->wrapper(),
                                &timers),
              0);
    // The slash inside the key name "Aux9/10" must not be taken as a further path level.
    EXPECT_EQ(interfacesOf("PNCOM/Aux9/10"), "ISwitchElement,ILEDElement");
    EXPECT_EQ(interfacesOf("PNCOM/MeterFX1_3"), "ILEDElement");
    EXPECT_EQ(interfacesOf("PNCOM/MeterFX1"), "ILEDElement");
    // The board's table gives LED 19 to "Aux1" before the meter's part.
    EXPECT_EQ(interfacesOf("PNCOM/MeterStIn1_3"), "-");
    EXPECT_EQ(interfacesOf("PNCOM/MasterCHColor"), "ILEDElement");
    // A board of one touch point: the first number gets it.
    EXPECT_EQ(interfacesOf("PNCOM/TouchPanel"), "ITouchPanelElement,-,-");
    // The table does hold old meter records with "_old" names, as the count test shows, but
    // registration makes no path for them.
    EXPECT_EQ(interfacesOf("PNCOM/MeterStIn1_old"), "none");
    (void)common.finalize();
    // Finalizing takes away this board's paths, while those of PNFD must stay, since the running
    // panel still uses them.
    EXPECT_EQ(interfacesOf("PNCOM/Aux9/10"), "none");
    EXPECT_EQ(interfacesOf("PNFD/Home"), "ISwitchElement,ILEDElement");
}
