// The "RecPlay" module: the recorder board through its host. The typed words
// are first packed into a message, then the command runs from it.
#include <stdio.h>
#include <string.h>

#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "TMS/AbstractMessage.h"
#include "WMSG/WarningManager.h"
#include "dbgc/config/dbgc_modules.h"
#include "dbgc/dbgc_Shared_p.h"
#include "klib/klib_cfg.h"
#include "klib/klib_version.h"

namespace DBGC {

namespace {

const char* const kHelp[] = {
    "format xxx          : \n", "set_volume_name xxx : \n", "get_volume_name     : \n", "get_storage_info    : \n", "\n",
    "ls|get_file_list    : \n", "mkdir XXX           : XXX = long_file_name\n", "rm xxx              : xxx = short_file_name\n",
    "rmdir xxx           : xxx = short_name\n", "rename XXX YYY      : XXX, YYY = long file name\n",
    "rename_dir XXX YYY  : XXX, YYY = long file name\n", "\n",
    "play xxx 0|1        : xxx = short_file_name, 0|1=playFlag\n", "play                : start pause file\n",
    "pause               : \n", "stop                : \n", "pos xxx             : xxx = msec\n", "rec                 : \n",
    "recmp3              : \n", "userflag xxx flag   : xxx = short_name, flag=uint32_t", "\n",
    "get_pcm_info xxx    : xxx = short_file_name\n", "get_mp3_info xxx    : xxx = short_file_name\n", "\n",
    "cd|set_dir xxx      : xxx = short_file_name\n", "\n", "to_ios xxx          : xxx = send_data\n", "\n",
    "version             : (print version)\n", "get_firm_version    : (send get_request)\n", "get_max_packet_len  : \n",
    "set_mode (mode)     : mode: diag | idle\n", "get_mfi_version     : \n", "set_vbus (onoff)    : onoff: 0 | 1\n",
    "get_failure_flag    : \n", "clear_failure_flag  : \n", "\n", "firmupdate          : \n", "msg_update_start    : \n",
    "msg_update (per)    : per = 0-100\n", "msg_update_finish   : \n", "dbg_get (cnt)       : cnt : overrun | underrun\n",
    "dbg_measure (cntl) (target) :  cntl: start | stop, target: wr | rd\n", "dbg_measure show    : \n", "\n",
    "dbgbrk|debug_break  : K_DBGBRK()\n", "flush|fflush        : fflush() stdout,stderr\n", "help | ?            : This help\n",
    "\n"};

const char* const kWordNames[] = {"argv0", "argv1", "argv2", "argv3"};
const char* const kTextNames[] = {"argv0_str", "argv1_str", "argv2_str", "argv3_str"};

kerr_t fails(DebugConsole& c, kerr_t r, const char* text) {
    if (r < 0 && text != nullptr) (void)c.output("%s", text);
    return r;
}

}  // namespace

kerr_t dbgRecPlayCommand(DebugConsole& c, TMS::AbstractMessage& m) {
    RecPlay::ExclusiveRecPlayHost* host = ORVANE::OrvaneRecPlayFacade().getHost();
    if (host == nullptr) return E_FAIL;
    RecPlay::IRecPlayData& data = *host->getRecPlayData();
    const unsigned int argc = m.data("argc").toUInt32();
    const uint32_t num1 = m.data("argv1").toUInt32(), num2 = m.data("argv2").toUInt32();
    const char* texts[4];
    for (unsigned int i = 0; i < 4; ++i) texts[i] = m.data(kTextNames[i]).toString() ? m.data(kTextNames[i]).toString() : "";
    const char* word = texts[0];
    const char* text1 = texts[1];
    const char* text2 = texts[2];
    const RecPlay::TimeInfo noTime = {};
    char line[128];
    auto is = [word](const char* name) { return strcmp(word, name) == 0; };

    if (is("help") || is("?")) {
        for (const char* h : kHelp) (void)c.output("%s", h);
        return 0;
    }
    if (is("format")) return argc < 2 ? E_FAIL : fails(c, host->requestFormatUsbStrage(text1), "[dbg] requestFormatUsbStrage failed\n");
    if (is("set_volume_name")) {
        if (argc < 2) return E_FAIL;
        const kerr_t r = host->requestSetUsbStrageVolumeName(text1);
        if (r >= 0) (void)c.output("[dbg] requestSetUsbStrageVolumeName success: %s\n", text1);
        return fails(c, r, "[dbg] requestSetUsbStrageVolumeName failed\n");
    }
    if (is("get_volume_name")) return host->requestGetUsbStrageVolumeName();
    if (is("get_storage_info")) return host->requestGetUsbStrageInfo();
    if (is("get_file_list") || is("ls")) return fails(c, host->requestGetFileList(), "[dbg] requestGetFileList failed\n");
    if (is("mkdir")) return argc < 2 ? E_FAIL : host->requestMakeDirectory(text1, noTime);
    if (is("rm")) return argc < 2 ? E_FAIL : host->requestDeleteFile(text1);
    if (is("rmdir")) return argc < 2 ? E_FAIL : host->requestDeleteDirectory(text1);
    if (is("rename")) return argc < 3 ? E_FAIL : host->requestRenameFile(text1, text2);
    if (is("rename_dir")) return argc < 3 ? E_FAIL : host->requestRenameDirectory(text1, text2);
    if (is("play")) {
        const kerr_t r = argc == 1   ? host->requestPlay(nullptr, true)
                         : argc == 2 ? host->requestPlay(text1, true)
                                     : host->requestPlay(text1, num2 != 0);
        return fails(c, r, "[dbg] requestPlay failed\n");
    }
    if (is("pause")) return fails(c, host->requestPause(), "[dbg] requestPause failed\n");
    if (is("stop")) return fails(c, host->requestStop(false), "[dbg] requestStop failed\n");
    if (is("pos")) {
        if (argc < 2) return E_FAIL;
        const kerr_t r = host->requestChangePosition(num1);
        (void)snprintf(line, sizeof line, "[dbg] requestSetPlayPosition %u failed\n", (unsigned)num1);
        return fails(c, r, line);
    }
    if (is("rec")) {
        RecPlay::PcmMetaData pcm = {};
        pcm.channels = 2;
        pcm.samplingFrequency = argc >= 2 ? num1 : 48000u;
        pcm.bitsPerSample = (uint8_t)(argc >= 3 ? num2 : 24u);
        const RecPlay::PcmOptMetaData opt = {};
        return fails(c, host->requestRecPcm("a.wav", pcm, opt, noTime), "[dbg] requestRecPcm failed\n");
    }
    if (is("recmp3")) {
        RecPlay::Mp3MetaData mp3 = {};
        mp3.channels = 2;
        mp3.samplingFrequency = argc >= 2 ? num1 : 48000u;
        mp3.bitRateIndex = (uint8_t)(argc >= 3 ? num2 : 14u);
        const RecPlay::PcmOptMetaData opt = {"アーティスト", "曲"};
        return fails(c, host->requestRecMp3("デバッグ.mp3", mp3, opt, noTime), "[dbg] requestRecMp3 failed\n");
    }
    if (is("userflag")) return argc < 3 ? E_FAIL : fails(c, host->setUserFlag(text1, num2), "[dbg] setUserFlag failed\n");
    if (is("get_pcm_info")) {
        if (argc < 2) return E_FAIL;
        (void)snprintf(line, sizeof line, "[dbg] requestGetPcmMetaData %.80s failed\n", text1);
        return fails(c, host->requestGetPcmMetaData(text1), line);
    }
    if (is("get_mp3_info")) return argc < 2 ? E_FAIL : host->requestGetMp3MetaData(text1);
    if (is("set_dir") || is("cd")) {
        if (argc < 2) return E_FAIL;
        (void)snprintf(line, sizeof line, "[dbg] requestChangeCurrentDirectory %.80s failed\n", text1);
        return fails(c, host->requestChangeCurrentDirectory(text1), line);
    }
    if (is("to_ios"))
        return argc < 2 ? E_FAIL
                        : fails(c, host->requestSendToiOS((const uint8_t*)text1, (uint32_t)strlen(text1)),
                                "[dbg] requestSendToiOS failed\n");
    if (is("version")) {
        unsigned boot = 0, program = 0;
        const kerr_t r = (kerr_t)data.getFirmwareVersion(boot, program);
        if (r >= 0) {
            char b[7] = {}, p[7] = {};
            (void)klib_makeVersionString(b, sizeof b, boot);
            (void)klib_makeVersionString(p, sizeof p, program);
            (void)c.output("\n");
            (void)c.output("Boot : %s\n", b);
            (void)c.output("Prog : %s\n", p);
        }
        return fails(c, r, "[dbg] getFirmwareVersion failed\n");
    }
    if (is("get_firm_version")) return fails(c, host->requestGetFirmwareVersion(), "[dbg] requestGetFirmwareVersion failed\n");
    if (is("get_max_packet_len")) return fails(c, host->requestGetMaxPacketLen(), "[dbg] requestGetMaxPacketLen failed\n");
    if (is("set_mode")) {
        if (argc < 2) return E_FAIL;
        if (strcmp(text1, "diag") == 0) return fails(c, host->requestChangeMode(4), "[dbg] requestChangeMode failed\n");
        if (strcmp(text1, "idle") == 0) return fails(c, host->requestChangeMode(0), "[dbg] requestChangeMode failed\n");
        return E_FAIL;
    }
    if (is("get_mfi_version")) return fails(c, host->requestGetMfiVersion(), "[dbg] requestGetMfiVersion failed\n");
    if (is("set_vbus")) return argc < 2 ? E_FAIL : fails(c, host->requestSetVBUS(num1 != 0), "[dbg] requestSetVBUS failed\n");
    if (is("get_failure_flag")) {
        (void)c.output("[dbg] getFailureFlag 0x%X\n", (unsigned)data.getFailureFlag());
        return E_FAIL;
    }
    if (is("clear_failure_flag")) {
        const kerr_t r = host->clearFailureFlag(63);
        if (r >= 0) (void)c.output("[dbg] getFailureFlag 0x%X\n", (unsigned)data.getFailureFlag());
        return fails(c, r, "[dbg] clearFailureFlag failed\n");
    }
    if (is("firmupdate")) return fails(c, host->requestFirmwareUpdate(0, 0), "[dbg] requestFirmwareUpdate failed\n");
    if (is("msg_update_start")) return (void)WMSG::requestWarningMessage("WMID_RECORDER_UPDATE_START"), E_FAIL;
    if (is("msg_update")) {
        if (argc >= 2) (void)WMSG::requestWarningMessage("WMID_RECORDER_UPDATE_PROGRESS", KVariant(num1));
        return E_FAIL;
    }
    if (is("msg_update_finish")) return (void)WMSG::requestWarningMessage("WMID_RECORDER_UPDATE_FINISH"), E_FAIL;
    if (is("dbg_get") && argc == 2) {
        const bool over = strcmp(text1, "overrun") == 0;
        if (!over && strcmp(text1, "underrun") != 0) return (void)c.output("[dbg] invalid parameter\n"), E_FAIL;
        kerr_t r = over ? host->requestDebugGetOverrunStats() : host->requestDebugGetUnderrunStats();
        if (r != 0) {
            (void)c.output(over ? "[dbg] requestDebugGetOverrunStats failed\n" : "[dbg] requestDebugGetUnderrunStats failed\n");
            return r < 0 ? r : E_FAIL;
        }
        unsigned values[3] = {};
        r = (kerr_t)(over ? data.getOverrunStats(values) : data.getUnderrunStats(values));
        if (r != 0) {
            (void)c.output(over ? "[dbg] getOverrunStats failed\n" : "[dbg] getUnderrunStats failed\n");
            return r < 0 ? r : E_FAIL;
        }
        (void)c.output(over ? "[dbg] overrun stats : %d - %d - %d\n" : "[dbg] underrun stats : %d - %d - %d\n",
                       (int)values[0], (int)values[1], (int)values[2]);
        return 0;
    }
    if (is("dbg_measure") && argc == 3) {
        const bool start = strcmp(text1, "start") == 0, stop = strcmp(text1, "stop") == 0;
        const bool wr = strcmp(text2, "wr") == 0, rd = strcmp(text2, "rd") == 0;
        if (!(start || stop) || !(wr || rd)) return (void)c.output("[dbg] invalid debug command\n"), E_FAIL;
        if (start) return fails(c, host->requestDebugStartMeasure(rd), "[dbg] requestDebugStartMeasure failed\n") < 0 ? E_FAIL : 0;
        return fails(c, host->requestDebugStopMeasure(rd), "[dbg] requestDebugStopMeasure failed\n") < 0 ? E_FAIL : 0;
    }
    if (is("dbg_measure") && argc == 2) {
        if (strcmp(text1, "show") != 0) return E_FAIL;
        unsigned char kind = 0, count = 0;
        unsigned values[4] = {};
        const kerr_t r = (kerr_t)data.getMeasureResult(&kind, &count, values);
        if (r < 0) return fails(c, r, "[dbg] requestDebugGetMeasureResult failed\n");
        (void)c.output("[dbg] measure result [%d:%d] : ", (int)kind, (int)count);
        for (unsigned i = 0; i < count && i < 4; ++i) (void)c.output("0x%08X ", (unsigned)values[i]);
        (void)c.output("\n");
        return r;
    }
    if (is("dbgbrk") || is("debug_break")) {
        K_DBGBRK();
        return E_FAIL;
    }
    if (is("flush") || is("fflush")) {
        (void)fflush(stdout);
        (void)fflush(stderr);
        return E_FAIL;
    }
    (void)c.output("[dbg] unknown command\n");
    return E_FAIL;
}

kerr_t dbgRecPlayModule(DebugConsole& console, unsigned int argc, const StringElement* argv) {
    if (argc == 0 || argv == nullptr) return E_FAIL;
    TMS::AbstractMessage m;
    kerr_t r = m.initialize(TMS::MSG_TYPE_USER, 0xffff);
    if (r >= 0) r = m.addData("argc", argc);
    for (unsigned int i = 0; r >= 0 && i < 4 && i < argc; ++i) {
        r = m.addData(kWordNames[i], argv[i].dec2UInt());
        if (r >= 0) r = m.addData(kTextNames[i], argv[i].c_str() != nullptr ? argv[i].c_str() : "");
    }
    if (r < 0) return r;
    r = dbgRecPlayCommand(console, m);
    return r < 0 ? r : 0;
}

}  // namespace DBGC
