// Thread, Initialize and the four forwarding modules.
#include <ctype.h>
#include <string.h>

#include "OrvaneCore/OrvaneFactoryPresetOperator.h"
#include "TMS/AbstractMessage.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "dbgc/config/dbgc_modules.h"
#include "dbgc/dbgc_Shared_p.h"
#include "oswrap/oswrap.h"

namespace DBGC {

namespace {

const kerr_t E_QUEUE_FULL = (kerr_t)0x80000008;

const char* const kStatusNames[] = {"UNINITIALIZED", "OPENING", "STOP", "RUN", "PAUSE", "CLOSING", "CLOSED", "DESTROY"};

const char* statusName(unsigned int status) { return status < 8 ? kStatusNames[status] : "UNKNOWN"; }

bool isHelp(const StringElement& w) { return w == "help" || w == "?"; }

TMS::AbstractThread* findThread(const StringElement& word) {
    bool letter = false;
    for (const char* p = word.c_str(); p && *p; ++p) letter = letter || isalpha((unsigned char)*p);
    if (letter) return TMS::getThreadByName(word.c_str());
    return TMS::getThreadByTaskId((uint16_t)word.dec2UInt());
}

kerr_t threadList(DebugConsole& c) {
    (void)c.startOutput();
    (void)c.output("  [ ThreadName ] [TaskID] [LogSize] [ElapseCount] [Status]\n");
    for (auto it = TMS::threadMapBegin(); it != TMS::threadMapEnd(); ++it) {
        TMS::AbstractThread* t = it->second;
        if (!t) continue;
        const unsigned int now = t->getLoopCount();
        const unsigned int delta = now - t->m_LoopCountShown;
        t->m_LoopCountShown = now;
        (void)c.output("  %-16s %4d        %2d     %10d   %-s\n", t->getName() ? t->getName() : "",
                       (int)t->getTaskId(), t->getLogger().size(), (int)delta, statusName(t->getStatus()));
    }
    (void)c.endOutput();
    return 0;
}

kerr_t threadLog(DebugConsole& c, unsigned int argc, const StringElement* argv) {
    if (argc < 2) return E_FAIL;
    TMS::AbstractThread* t = findThread(argv[1]);
    int start = 0;
    int end = -1;
    if (argc >= 3 && argv[2].toInt(10, &start) < 0) return E_FAIL;
    if (argc == 4 && argv[3].toInt(10, &end) < 0) return E_FAIL;
    if (!t) return E_FAIL;
    const int lines = t->getLogger().size();
    if (lines <= 0) return E_FAIL;
    if (end < 0 || end > lines - 1) end = lines - 1;
    if (start < 0 || end < start) return E_FAIL;
    (void)c.startOutput();
    (void)c.output("[THREAD:%s]\n", t->getName() ? t->getName() : "");
    char line[256];
    for (int i = start; i <= end; ++i) {
        if (t->getLogger().get((unsigned int)i, line, sizeof line) < 0) line[0] = '\0';
        (void)c.output("%02d)%s", i, line);
    }
    (void)c.endOutput();
    return 0;
}

// Command word first, then the next words as "Parameter1".."Parameter3".
kerr_t buildMessage(TMS::AbstractMessage& m, unsigned int id, unsigned int argc, const StringElement* argv,
                    bool allParameters) {
    m.initialize(TMS::MSG_TYPE_USER, id);
    kerr_t r = m.addData("CommandName", argv[0].c_str());
    if (r < 0) return r;
    static const char* const names[] = {"Parameter1", "Parameter2", "Parameter3"};
    for (unsigned int i = 0; i < 3; ++i) {
        const bool present = i + 1 < argc && argv[i + 1].c_str();
        if (!present && !allParameters) break;
        r = m.addData(names[i], present ? argv[i + 1].c_str() : "");
        if (r < 0) return r;
    }
    return 0;
}

void printLines(DebugConsole& c, const char* const* lines, size_t count, bool section) {
    if (section) (void)c.startOutput();
    for (size_t i = 0; i < count; ++i) (void)c.output("%s", lines[i]);
    if (section) (void)c.endOutput();
}

}  // namespace

kerr_t dbgThreadModule(DebugConsole& c, unsigned int argc, const StringElement* argv) {
    if (argc == 0) return E_FAIL;
    if (isHelp(argv[0])) {
        static const char* const help[] = {
            "Thread Command help -----------------\n",
            " (STA_IDX:start index, END_IDX:end index)\n",
            "help | ?                                                :help\n",
            "tlist                                                   :thread list\n",
            "tlog  {ThreadName|TaskID} [STA_IDX(dec)] [END_IDX(dec)] :thread log\n",
            "tlogc {ThreadName|TaskID}                               :thread log clear\n",
            "\n",
        };
        printLines(c, help, sizeof help / sizeof help[0], true);
        return 0;
    }
    if (argv[0] == "tlist") return threadList(c);
    if (argv[0] == "tlog") return threadLog(c, argc, argv);
    if (argv[0] == "tlogc") {
        if (argc < 2) return E_FAIL;
        TMS::AbstractThread* t = findThread(argv[1]);
        if (!t) return E_FAIL;
        (void)c.output("[THREAD:%s] logs clear\n", t->getName() ? t->getName() : "");
        return t->getLogger().clear() < 0 ? E_FAIL : 0;
    }
    return 0;
}

kerr_t dbgInitializeModule(DebugConsole& c, unsigned int argc, const StringElement* argv) {
    if (argc == 0) return E_FAIL;
    if (isHelp(argv[0])) {
        static const char* const help[] = {
            "help | ?      : This help\n",
            "init all      : Initialize All Memories. (except system memories)\n",
            "init current  : Initialize Current Memories.\n",
            "init system   : Initialize System Memories.\n",
            "backup system : Backup System Memories.\n",
            "\n",
        };
        printLines(c, help, sizeof help / sizeof help[0], true);
        return 0;
    }
    if (argc < 2) return E_FAIL;
    if (argv[0] == "init") {
        if (argv[1] == "all") return ORVANE::OrvaneFactoryPresetOperator::initializeAllMemories();
        if (argv[1] == "current") return ORVANE::OrvaneFactoryPresetOperator::initializeCurrentMemories();
        if (argv[1] == "system") return ORVANE::OrvaneFactoryPresetOperator::initializeSystemMemories();
        return E_FAIL;
    }
    if (argv[0] == "backup" && argv[1] == "system") {
        return ORVANE::OrvaneFactoryPresetOperator::backupSystemMemories(nullptr);
    }
    return E_FAIL;
}

kerr_t dbgDspModule(DebugConsole& c, unsigned int argc, const StringElement* argv) {
    if (argc == 0 || !argv[0].c_str()) return E_FAIL;
    if (argv[0] == "HELP" || argv[0] == "?") {
        static const char* const help[] = {
            "help | ?       : This help\n", "mtrig          : MUTE ON => MUTE OFF automatic\n",
            "ha_min         : All HA - 6dB\n", "ha_max         : All HA +66dB\n",
            "clk_44         : Master Clock => INT44.1kHz\n", "clk_48         : Master Clock => INT48.0kHz\n",
            "clk_sl         : Master Clock => SLOT\n", "pll            : Check PLL Lock/Unlock Detection\n",
            "dump_pllpt     : Dump PLLPT all regsiter value\n", "pic1           : (SRC On)\n",
            "pic2           : (SRC Bypass)\n", "cpld_mute_on   : Mute on\n", "cpld_mute_off  : Mute off\n",
            "dsp_spi        : DSP SPI communication error log check\n",
            "dsp_port       : ERR_COM and HALT_COM force activate\n", "dsp_sdram      : DSP SDRAM R/W Check\n",
            "dsp_i2c        : DSP <-> HACPU  I2C Communication\n", "dsp_load(ld)   : Get DSP1-5 load\n",
            "prm            : Get DSP1-5 prm Info\n", "test_comm_load : Test SPI Communication load\n",
            "fx0            : Test fx type change to 0\n", "fx1            : Test fx type change to 1\n",
            "haad12_min     : Audio bypass INPUT 1-16 -> OMNI 1-16, HA - 6dB\n",
            "haad34_min     : Audio bypass INPUT17-32 -> OMNI 1-16, HA - 6dB\n",
            "haad12_max     : Audio bypass INPUT 1-16 -> OMNI 1-16, HA +66dB\n",
            "haad34_max     : Audio bypass INPUT17-32 -> OMNI 1-16, HA +66dB\n",
            "stin           : Audio bypass STIN1/2    -> OMNI 1-4\n",
            "da_audio       : OMNI 1-16 and PHONES are all INPUT1/2\n",
            "da_noise       : OMNI 1-16 and PHONES are all minimized\n",
            "da_max         : Test tone send to OMNI 1-16 and PHONES\n",
            "da_amute       : Test tone send to OMNI 1-16 and PHONES, DA Mute set\n",
        };
        printLines(c, help, sizeof help / sizeof help[0], true);
        return 0;
    }
    TMS::AbstractMessage m;
    if (buildMessage(m, 0x68838000u, argc, argv, false) < 0) return E_FAIL;
    kerr_t r = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        r = m.send("DSP");
        if (r != E_QUEUE_FULL) break;
        (void)oswrap_WaiTsk(100);
    }
    if (r == E_QUEUE_FULL) {
        (void)c.output("\tDSP Thread is BUSY, command aborted\n");
        return E_FAIL;
    }
    return r != 0 ? E_FAIL : 0;
}

kerr_t dbgHUIModule(DebugConsole& c, unsigned int argc, const StringElement* argv) {
    if (argc == 0) {
        (void)c.output("Invalid Parameter\n");
        return E_FAIL;
    }
    if (argv[0] == "HELP" || argv[0] == "?") {
        static const char* const help[] = {
            "HELP | ?              : This help\n",
            "START                 : Debug mode start.\n",
            "END                   : Debug mode end.\n",
            "LED xxxx nnnn [color] : LED (LED Name 'xxxx') Brightness Value(nnnn<4096) Setting. \n",
            "                      : color [RED][GREEN][BLUE][ORANGE][YELLOW][WHITE]\n",
            "                      : It will light up all LED that you set to 'ALLON' on xxxx.\n",
            "                      : It will light off all LED that you set to 'ALLOFF' on xxxx.\n",
            "FADER [pos][duty%]    : Set motor drive duty and moving fader.\n",
            "                      : pos: [ 0 ~ 1023 ] , duty% : [ 0 ~ 100 ].\n",
            "FADER_MAX_SPD [speed] : Set max speed common parameter.\n",
            "MOTOR                 : Display now setting motor drive duty(%).\n",
            "AGING [count]         : Fader aging ( default 20count ) count: [ 1 ~ 100 ].\n",
            "DUMP [func]           : Fader calibration data dump.\n",
            "                      : func 'init': initialize , 'duty': ad and pwm duty dump\n",
            "STRESS                : HUI IO Communication Stress check.\n",
            "UPDATE [cpuname][path]: SubCPU Update Check.\n",
            "                      : cpuname [PNCOM] [PNFD8_1] [PNFD8_2] [PNFD8_3] [PNFD8_4]\n",
            "                      : path    File path of SubCPU binary file.\n",
            "                      :         Specify \"1\" or \"2\" at this filed, something occurs...?\n",
            "LIGHTUP               : ALLLED ON / ALL OLED Bit ON/ LCD MAX PWM \n",
            "VERSION               : Display SubCPU version. \n",
            "PRODUCT [model]       : Write to force the model name. \n",
            "                      : You don't specify the model name, or, it is invalid, it will be to UNKNOWN.\n",
            "                      : model   [ZO5][RO3][ZA1][UNKNOWN]\n",
            "PACKET                : Display packet that HUI send/receive to/from HardPanel. \n",
            "\n",
        };
        printLines(c, help, sizeof help / sizeof help[0], true);
        return 0;
    }
    TMS::AbstractMessage m;
    const kerr_t r = buildMessage(m, 0x20000000u, argc, argv, true);
    if (r < 0) return r;
    return m.sendWithWaiting("HUI");
}

kerr_t dbgSlotControlModule(DebugConsole& c, unsigned int argc, const StringElement* argv) {
    if (argc == 0) return E_FAIL;
    if (isHelp(argv[0])) {
        static const char* const help[] = {
            "scp_sever_list      : Show SCP Server (IO) List found by KSDP\n", "\n",
            "help | ?            : This help\n", "\n"};
        printLines(c, help, sizeof help / sizeof help[0], false);
        return 0;
    }
    TMS::AbstractMessage m;
    const kerr_t r = buildMessage(m, 0x53434442u, argc, argv, false);
    if (r < 0) return r;
    return m.send("SlotControl");
}

kerr_t dbgBexModule(DebugConsole& c, unsigned int argc, const StringElement* argv) {
    if (argc == 0) {
        (void)c.output("Invalid Parameter\n");
        return E_FAIL;
    }
    if (argv[0].isEqual("?", true)) {
        static const char* const help[] = {
            "?                                            : This help\n",
            "set_patch [port] [device label] [model name] : Set [port]@RV8 <-- [port]@[device label].\n", "\n"};
        printLines(c, help, sizeof help / sizeof help[0], true);
        return 0;
    }
    TMS::AbstractMessage m;
    const kerr_t r = buildMessage(m, 0x20000000u, argc, argv, true);
    if (r < 0) return r;
    return m.sendWithWaiting("Bex");
}

}  // namespace DBGC
