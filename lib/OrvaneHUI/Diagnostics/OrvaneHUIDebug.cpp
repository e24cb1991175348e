#include "OrvaneHUI/Diagnostics/OrvaneHUIDebug.h"

#include <string.h>

#include <string>

#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUICalibration.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIElementLookup.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderParam.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIPanelNames.h"
#include "OrvaneHUI/OrvaneHUIPanelEventForGUI.h"
#include "OrvaneHUI/OrvaneHUISubCPU.h"
#include "TMS/AbstractMessage.h"
#include "UI/HUISystem/PanelTimerController.h"
#include "klib/klib_cfg.h"
#include "klib/klib_string.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

namespace {

typedef HUISYSTEM::ILEDElement::LED_ELEMENT_INDIV_COLOR LedColour;


// Test images are looked for below this folder only.
const char kImageFolder[] = "./SubCPUTestBin";
const char kImageOne[] = "PNFD_test.bin";
const char kImageTwo[] = "P-SUB1_main_20140626_R015a.bin";

// The rows the fader tools share, then the calibration's progress.
const FaderCalibAddressRow kDebugCalibProgress = {6, "Volatile", "FaderCalib/Progress"};

// LED status cycle of the user key, one step per "LED STATUS".
const panelLEDStatus kLedStatusCycle[4] = {11, 8, 7, 10};

// Process-wide state: one interpreter per process.
bool s_PacketToggle = false;
unsigned char s_LedStatusStep = 0;
short s_StressPosition = 0;
unsigned int s_Random = 0x2545F491u;
unsigned char s_ImageBuffer[OrvaneHUIDebug::IMAGE_BUFFER_SIZE];

const char* text(const char* p) { return p ? p : ""; }

bool isEmpty(const char* p) { return !p || !*p; }

bool is(const char* word, const char* a, const char* b = nullptr) {
    return strcmp(word, a) == 0 || (b && strcmp(word, b) == 0);
}

// The decimal number of a parameter; false when it is beyond 32 bits.
bool decimal(const char* p, unsigned int& out) {
    uint32_t v = 0;
    if (klib_strntoul(&v, text(p), nullptr, 10, (uint32_t)strlen(text(p))) < 0) return false;
    out = v;
    return true;
}

unsigned int nextRandom() {
    // xorshift32: the stress pattern needs no quality, only variety.
    s_Random ^= s_Random << 13;
    s_Random ^= s_Random >> 17;
    s_Random ^= s_Random << 5;
    return s_Random;
}

}  // namespace

kerr_t sendDebugReplyMessage(const char* commandName, unsigned int result, const char* message) {
    TMS::AbstractMessage reply;
    (void)reply.initialize(TMS::MSG_TYPE_USER, 0x20000001);
    (void)reply.addData("CommandName", text(commandName));
    (void)reply.addData("Result", result);
    (void)reply.addData("Message", text(message));
    return reply.sendWithWaiting("DebugConsole");
}

OrvaneHUIDebug::~OrvaneHUIDebug() {
    observeElements(false);
    if (m_imageFile != FSW_NO_FILE) (void)fsw_close(&m_imageFile);
}

bool OrvaneHUIDebug::packetToggle() { return s_PacketToggle; }

void OrvaneHUIDebug::test_resetProcessState() {
    s_PacketToggle = false;
    s_LedStatusStep = 0;
    s_StressPosition = 0;
}

kerr_t OrvaneHUIDebug::setSubCPU(OrvaneHUISubCPU* subCpu) {
    if (subCpu) m_subCpus.push_back(subCpu);
    return 0;
}

kerr_t OrvaneHUIDebug::setFaderControlType(bool format1) {
    m_faderControlType = format1;
    return 0;
}

void OrvaneHUIDebug::observeElements(bool on) {
    if (on == m_observing) return;
    (void)secondObserverManage(this, on ? 1 : 0);
    m_observing = on;
}

kerr_t OrvaneHUIDebug::debugExec(const char* command, const char* p1, const char* p2, const char* p3) {
    if (!command) return 0;
    if (is(command, "START")) {
        observeElements(true);
        m_started = true;
    }
    if (is(command, "END")) {
        observeElements(false);
        m_timerRunning = false;
        m_mode = MODE_NONE;
        m_started = false;
    }
    if (is(command, "PACKET")) {
        if (!s_PacketToggle) {
            observeElements(false);
            s_PacketToggle = true;
        } else {
            s_PacketToggle = false;
        }
    }
    if (is(command, "FADER_MAX_SPD")) (void)execFaderMaxSpeed(p1);
    if (!m_started) return 0;

    if (is(command, "LED")) {
        m_timerRunning = false;
        m_mode = MODE_LED;
        (void)execLEDDebug(p1, p2, p3);
    } else if (is(command, "STRESS")) {
        m_timerRunning = false;
        m_mode = MODE_STRESS;
        (void)execStressDebug();
    } else if (is(command, "UPDATE")) {
        m_timerRunning = false;
        m_mode = MODE_UPDATE;
        (void)execUpdateDebug(p1, p2);
    } else if (is(command, "LIGHTUP")) {
        m_timerRunning = false;
        m_mode = MODE_LIGHTUP;
        (void)execLightUp();
    } else if (is(command, "VERSION")) {
        m_timerRunning = false;
        m_mode = MODE_VERSION;
        (void)execVersion();
    } else if (is(command, "FADER", "fader")) {
        if (execFaderMoveDebug(p1, p2) >= 0) m_mode = MODE_FADER;
    } else if (is(command, "MOTOR", "motor")) {
        if (execMotorDebug(p1) >= 0) m_mode = MODE_MOTOR;
    } else if (is(command, "AGING", "aging")) {
        if (execAgingFaderDebug(p1) >= 0) m_mode = MODE_AGING;
    } else if (is(command, "TAIKYU", "taikyu")) {
        m_mode = MODE_TAIKYU;
        (void)execTaikyuDebug();
    } else if (is(command, "DUMP", "dump")) {
        (void)execFaderDebugDump(p1);
    }
    // "PRODUCT" and unknown words do nothing.
    return 0;
}

kerr_t OrvaneHUIDebug::onTimer(unsigned int now) {
    if (!m_timerRunning) return 0;
    if (m_mode == MODE_STRESS) return stressCheckOnTimer();
    if (m_mode == MODE_FADER || m_mode == MODE_AGING || m_mode == MODE_TAIKYU) {
        if (HUISYSTEM::diffTime(now, m_lastTick) >= m_timerPeriod) {
            m_lastTick = now;
            return moveFaderOnTimer();
        }
    }
    return 0;
}

// --------------------------------------------------------------- elements

kerr_t OrvaneHUIDebug::registElementObserver(HUISYSTEM::IHUIElementObserver* observer) {
    return secondObserverManage(observer, 1);
}

kerr_t OrvaneHUIDebug::unregistElementObserver(HUISYSTEM::IHUIElementObserver* observer) {
    return secondObserverManage(observer, 0);
}

kerr_t OrvaneHUIDebug::secondObserverManage(HUISYSTEM::IHUIElementObserver* observer, unsigned char registerIt) {
    for (const char* name : OrvaneSwitchTable_PNCOM)
        (void)elementSecondObserver(HUIElementLookup::pnfd(name), observer, registerIt);
    for (const char* name : OrvaneEncoderTable_PNCOM)
        (void)elementSecondObserver(HUIElementLookup::pnfd(name), observer, registerIt);
    return elementSecondObserver(HUIElementLookup::pnfd(OrvaneFaderTable_PNCOM[0]), observer, registerIt);
}

kerr_t OrvaneHUIDebug::elementSecondObserver(const HUISYSTEM::HUIString& path, HUISYSTEM::IHUIElementObserver* observer,
                                             unsigned char registerIt) {
    if (observer) HUIElementLookup::secondObserver(path, *observer, registerIt == 1);
    return 0;
}

HUISYSTEM::ILEDElement* OrvaneHUIDebug::findLed(const HUISYSTEM::HUIString& path) const {
    return HUIElementLookup::led(path);
}

HUISYSTEM::IFaderElement* OrvaneHUIDebug::findFaderElement(const HUISYSTEM::HUIString& path) const {
    return static_cast<HUISYSTEM::IFaderElement*>(HUIElementLookup::first(path, "IFaderElement"));
}

HUISYSTEM::ILcdcElement* OrvaneHUIDebug::findLCD(const HUISYSTEM::HUIString& path) const {
    return HUIElementLookup::lcd(path);
}

kerr_t OrvaneHUIDebug::allLedSpecColor(const Expression::ColorFormat& colour) {
    for (const char* const* name = OrvaneLedTable_PNCOM; *name; ++name)
        (void)indivLedColor(HUIElementLookup::pnfd(*name), colour);
    return 0;
}

kerr_t OrvaneHUIDebug::indivLedColor(const HUISYSTEM::HUIString& path, const Expression::ColorFormat& colour) {
    if (HUISYSTEM::ILEDElement* led = findLed(path)) (void)led->setColor(colour);
    return 0;
}

kerr_t OrvaneHUIDebug::setLEDBrightness(const HUISYSTEM::HUIString& path, unsigned short level, LedColour colour) {
    HUISYSTEM::ILEDElement* led = findLed(path);
    if (!led) return 0;
    (void)led->setLedBrightness(level, colour);
    (void)led->setLedOnOff(true, colour);
    return 0;
}

// -------------------------------------------------------------------- LED

kerr_t OrvaneHUIDebug::execLEDDebug(const char* p1, const char* p2, const char* p3) {
    const char* what = text(p1);
    if (strcmp(what, "ALLON") == 0) return allLedSpecColor(HUIElementLookup::ALL_ON);
    if (strcmp(what, "ALLOFF") == 0) return allLedSpecColor(HUIElementLookup::OFF);
    if (strcmp(what, "STATUS") == 0) {
        const unsigned char step = s_LedStatusStep < 4 ? s_LedStatusStep : 0;
        const kerr_t written = OrvaneHUILEDAccessor::setLEDStatus("UserDefinedKeyA", kLedStatusCycle[step], 0);
        s_LedStatusStep = (unsigned char)(step < 3 ? step + 1 : 0);
        return written;
    }
    int32_t level = 0;
    // Out of range either way (also beyond 32 bits) is clamped.
    (void)klib_strntol(&level, text(p2), nullptr, 10, (uint32_t)strlen(text(p2)));
    if (level < 0) level = 0;
    if (level > 4095) level = 4095;
    const char* word = text(p3);
    LedColour colour = HUISYSTEM::ILEDElement::COLOR_ALL;
    if (strcmp(word, "RED") == 0)
        colour = HUISYSTEM::ILEDElement::COLOR_RED;
    else if (strcmp(word, "GREEN") == 0)
        colour = HUISYSTEM::ILEDElement::COLOR_GREEN;
    else if (strcmp(word, "BLUE") == 0)
        colour = HUISYSTEM::ILEDElement::COLOR_BLUE;
    else if (strcmp(word, "ORANGE") == 0)
        colour = HUISYSTEM::ILEDElement::COLOR_EXTRA2;
    else if (strcmp(word, "YELLOW") == 0)
        colour = HUISYSTEM::ILEDElement::COLOR_EXTRA1;
    else if (strcmp(word, "WHITE") == 0)
        colour = HUISYSTEM::ILEDElement::COLOR_EXTRA3;
    return setLEDBrightness(HUISYSTEM::HUIString(what), (unsigned short)level, colour);
}

// ----------------------------------------------------------------- stress

kerr_t OrvaneHUIDebug::initPanelElement() {
    if (HUISYSTEM::IFaderElement* master = findFaderElement(HUIElementLookup::pnfd(OrvaneFaderTable_PNCOM[0])))
        m_stressFaders.push_back(master);
    for (const char* const* name = OrvaneLedTable_MeterPNCOM; *name; ++name)
        if (HUISYSTEM::ILEDElement* led = findLed(HUIElementLookup::pnfd(*name))) m_meterLeds.push_back(led);
    return 0;
}

kerr_t OrvaneHUIDebug::execStressDebug() {
    (void)initPanelElement();
    m_timerRunning = true;
    return 0;
}

kerr_t OrvaneHUIDebug::stressCheckOnTimer() {
    bool on = true;
    for (HUISYSTEM::ILEDElement* led : m_meterLeds) {
        (void)led->setLedOnOff(on, HUISYSTEM::ILEDElement::COLOR_RED);
        (void)led->setLedOnOff(on, HUISYSTEM::ILEDElement::COLOR_GREEN);
        (void)led->setLedOnOff(on, HUISYSTEM::ILEDElement::COLOR_EXTRA2);
        on = (nextRandom() & 1) != 0;
    }
    (void)moveFader((int)s_StressPosition, 0, 1);
    const int top = (int)FADER_TOP, bottom = (int)FADER_BOTTOM;
    int position = s_StressPosition;
    if (m_direction == 1) {
        position = position > bottom ? position - 10 : bottom;
        if (position <= bottom) m_direction = 0;
    } else {
        position = position < top ? position + 10 : top;
        if (position >= top) m_direction = 1;
    }
    s_StressPosition = (short)position;
    return 0;
}

// ----------------------------------------------------------------- update

bool OrvaneHUIDebug::anyUpdateRunning() const {
    for (OrvaneHUISubCPU* cpu : m_subCpus)
        if (cpu && cpu->firmwareUpdateRemainSize() != 0) return true;
    return false;
}

kerr_t OrvaneHUIDebug::execUpdateDebug(const char* p1, const char* p2) {
    OrvaneHUISubCPU* target = nullptr;
    for (OrvaneHUISubCPU* cpu : m_subCpus)
        if (cpu && cpu->cpuName() && strcmp(cpu->cpuName(), text(p1)) == 0) target = cpu;
    if (!target && !m_subCpus.empty()) target = m_subCpus.front();

    // The image buffer is what a running transfer reads from.
    if (anyUpdateRunning()) {
        K_LOG("[E] OrvaneHUIDebug Update in progress.\n");
        return KERR_FAIL;
    }
    const char* name = text(p2);
    if (strcmp(name, "1") == 0) name = kImageOne;
    if (strcmp(name, "2") == 0) name = kImageTwo;
    // A name from the console: only files below the test image folder.
    char path[512];
    const kerr_t joined = fsw_joinPath(path, sizeof path, kImageFolder, name);
    if (joined < 0) {
        K_LOG("[E] OrvaneHUIDebug File not found.(%s)\n", name);
        return joined;
    }
    if (m_imageFile != FSW_NO_FILE) (void)fsw_close(&m_imageFile);
    kerr_t status = fsw_open(&m_imageFile, path, FSW_O_READ);
    if (status < 0) {
        m_imageFile = FSW_NO_FILE;
        K_LOG("[E] OrvaneHUIDebug File not found.(%s)\n", path);
        return status;
    }
    auto closeImage = [this] {
        (void)fsw_close(&m_imageFile);
        m_imageFile = FSW_NO_FILE;
    };
    uint32_t size = 0;
    status = fsw_getSize(&size, path);
    if (status < 0) {
        closeImage();
        K_LOG("[E] OrvaneHUIDebug File not found.(%s)\n", path);
        return status;
    }
    // The checksum byte needs its place in the buffer too.
    if (size > IMAGE_BUFFER_SIZE - 1) {
        closeImage();
        K_LOG("[E] OrvaneHUIDebug File Read Error.\n");
        return KERR_FAIL;
    }
    uint32_t count = 0;
    status = size == 0 ? 0 : fsw_read(s_ImageBuffer, &count, size, &m_imageFile);
    if (status < 0 || count > size) {
        closeImage();
        K_LOG("[E] OrvaneHUIDebug File Read Error.\n");
        return status < 0 ? status : KERR_FAIL;
    }
    unsigned char sum = 0;
    for (uint32_t i = 0; i < count; ++i) sum = (unsigned char)(sum + s_ImageBuffer[i]);
    s_ImageBuffer[count] = (unsigned char)(0x100 - sum);
    if (target) (void)target->firmwareUpdate(s_ImageBuffer, count + 1);
    closeImage();
    return 0;
}

// ---------------------------------------------------- light-up, versions

kerr_t OrvaneHUIDebug::execLightUp() {
    (void)allLedSpecColor(HUIElementLookup::ALL_ON);
    return initLCDBackLight();
}

kerr_t OrvaneHUIDebug::initLCDBackLight() {
    if (HUISYSTEM::ILcdcElement* lcd = findLCD(HUIElementLookup::pnfd("MainLCD"))) (void)lcd->setLcdBrightness(255);
    return 0;
}

void OrvaneHUIDebug::exchangeVersion(unsigned char version, int* major, int* minor, int* sub) {
    ORVANE::exchangeVersion(version, major, minor, sub);
}

kerr_t OrvaneHUIDebug::execVersion() {
    for (OrvaneHUISubCPU* cpu : m_subCpus) {
        if (!cpu) continue;
        int major = 0, minor = 0, sub = 0;
        exchangeVersion(cpu->version(nullptr), &major, &minor, &sub);
        K_LOG("CPUName %s Ver.%d.%d%da\n", text(cpu->cpuName()), major, minor, sub);
    }
    return 0;
}

kerr_t OrvaneHUIDebug::execFaderMaxSpeed(const char* p1) {
    unsigned int speed = 3;
    if (!isEmpty(p1)) {
        speed = 0;
        (void)decimal(p1, speed);
        speed &= 0xFFFF;
    }
    K_LOG("\nmax_speed = %d\n", (int)speed);
    return 0;
}

// ------------------------------------------------------------ fader tools

unsigned char OrvaneHUIDebug::convertDutyToValue(unsigned char duty) {
    return OrvaneHUIFaderParam::convertDutyToValue(duty);
}

unsigned char OrvaneHUIDebug::convertValueToDuty(unsigned char value) {
    return OrvaneHUIFaderParam::convertValueToDuty(value);
}

const unsigned char* OrvaneHUIDebug::getIndivParamDebug() const {
    return m_faderControlType ? individualParameter_Debug1 : individualParameter_Debug0;
}

kerr_t OrvaneHUIDebug::setConstPow(unsigned char* block, unsigned char down, unsigned short value) const {
    if (!block) return KERR_FAIL;
    if (m_faderControlType)
        block[down ? 21 : 10] = (unsigned char)value;
    else
        block[0] = (unsigned char)value;
    return 0;
}

kerr_t OrvaneHUIDebug::setIndividualParameters(unsigned char duty) {
    unsigned char block[FADER_INDIV_PARAM_SIZE];
    memcpy(block, getIndivParamDebug(), sizeof block);
    const unsigned char value = convertDutyToValue(duty);
    (void)setConstPow(block, 0, value);
    (void)setConstPow(block, 1, value);
    if (HUISYSTEM::IFaderElement* master = findFaderElement(HUIElementLookup::pnfd(OrvaneFaderTable_PNCOM[0])))
        (void)master->setIndivParameter(block, FADER_INDIV_PARAM_SIZE);
    return 0;
}

kerr_t OrvaneHUIDebug::moveFader(unsigned char direction, unsigned char flags) {
    const int target = direction == 0 ? (int)FADER_TOP : (int)FADER_BOTTOM;
    if (HUISYSTEM::IFaderElement* master = findFaderElement(HUIElementLookup::pnfd(OrvaneFaderTable_PNCOM[0])))
        (void)master->setPosition(target, (unsigned char)(flags | 6), false, false);
    return 0;
}

kerr_t OrvaneHUIDebug::moveFader(int position, unsigned char, unsigned char flags) {
    for (HUISYSTEM::IFaderElement* fader : m_stressFaders)
        (void)fader->setPosition(position, (unsigned char)(flags | 6), false, false);
    return 0;
}

kerr_t OrvaneHUIDebug::moveFaderForPos(unsigned int position) {
    if (HUISYSTEM::IFaderElement* fader = findFaderElement(HUIElementLookup::pnfd(OrvaneFaderTable_PNFD[0])))
        (void)fader->setPosition((int)position, 0, false, false);
    return 0;
}

kerr_t OrvaneHUIDebug::moveFaderOnTimer() {
    if (m_agingCounter == -1) return 0;
    ++m_agingCounter;
    if ((unsigned int)m_agingCounter < m_agingMax) {
        m_direction ^= 1;
        return moveFader(m_direction, 0);
    }
    m_agingCounter = -1;
    m_timerRunning = false;
    return 0;
}

kerr_t OrvaneHUIDebug::execFaderMoveDebug(const char* p1, const char* p2) {
    unsigned int position = 0, duty = 0;
    if (isEmpty(p1) || !decimal(p1, position) || position > FADER_TOP) return KERR_FAIL;
    if (isEmpty(p2) || !decimal(p2, duty) || duty > 100) return KERR_FAIL;
    m_pwmDuty = (unsigned char)duty;
    (void)setIndividualParameters(m_pwmDuty);
    return moveFaderForPos(position);
}

kerr_t OrvaneHUIDebug::execMotorDebug(const char* p1) {
    if (isEmpty(p1)) {
        K_LOG("pwm duty = %d%%\n", (int)m_pwmDuty);
        return 0;
    }
    unsigned int duty = 0;
    if (!decimal(p1, duty) || duty > 100) return KERR_FAIL;
    (void)setIndividualParameters((unsigned char)duty);
    m_pwmDuty = (unsigned char)duty;
    return 0;
}

kerr_t OrvaneHUIDebug::execAgingFaderDebug(const char* p1) {
    unsigned int count = 20;
    if (isEmpty(p1)) {
        K_LOG("aging count max = %d\n", (int)count);
    } else if (!decimal(p1, count) || count > 100) {
        return KERR_FAIL;
    }
    m_agingMax = 2 * count;
    m_agingCounter = 0;
    m_direction ^= 1;
    (void)setIndividualParameters(50);
    (void)moveFader(m_direction, 0);
    m_timerPeriod = 1000;
    m_lastTick = HUIElementLookup::nowMs();
    m_timerRunning = true;
    return 0;
}

kerr_t OrvaneHUIDebug::execTaikyuDebug() {
    m_agingCounter = 0;
    m_agingMax = TAIKYU_MOVES;
    m_direction ^= 1;
    (void)moveFader(m_direction, 0);
    m_timerPeriod = 1000;
    m_lastTick = HUIElementLookup::nowMs();
    m_timerRunning = true;
    return 0;
}

// ------------------------------------------------------------------ dumps

kerr_t OrvaneHUIDebug::execFaderDebugDump(const char* p1) {
    const char* what = text(p1);
    if (is(what, "INIT", "init")) return setFaderCalibAddressList();
    if (is(what, "DUTY", "duty")) return dumpCalibInfoMMS();
    if (is(what, "COUNT", "count")) return dumpAgingCount();
    return KERR_FAIL;
}

kerr_t OrvaneHUIDebug::setFaderCalibAddressList() {
    const FaderCalibAddressRow* rows[CALIB_ADDRESS_COUNT];
    for (unsigned int i = 0; i < CALIB_ADDRESS_COUNT; ++i)
        rows[i] = i < FADER_CALIB_ROW_COUNT ? &faderCalibAddressRows[i] : &kDebugCalibProgress;
    return bindFaderCalibAddresses(m_calibAddresses, rows, CALIB_ADDRESS_COUNT);
}

kerr_t OrvaneHUIDebug::getFaderCalibrationInfoMMS(unsigned int fader, unsigned int index, KVariant& value) const {
    // Before DUMP INIT the list is empty and nothing is read.
    return getFaderCalibValue(m_calibAddresses, index, index == CALIB_PROGRESS ? 0 : 1, fader, value);
}

kerr_t OrvaneHUIDebug::setFaderCalibrationInfoMMS(unsigned int fader, unsigned int index, KVariant value) const {
    return setFaderCalibValue(m_calibAddresses, index, index == CALIB_PROGRESS ? 0 : 1, fader, value, 0);
}

unsigned int OrvaneHUIDebug::getPanelCpuIndex() { return OrvaneHUICalibration::getPanelCpuIndex(); }

void OrvaneHUIDebug::dumpedFaders(unsigned int& first, unsigned int& end) {
    // Block b (1 to 4, eight faders each from 1) is dumped when b is at
    // least the product's panel index.
    const unsigned int t = getPanelCpuIndex();
    first = end = 1;
    for (unsigned int b = 1; b <= 4; ++b) {
        if (b < t) continue;
        if (end == first) first = 1 + 8 * (b - 1);
        end = 1 + 8 * b;
    }
}

void OrvaneHUIDebug::dumpFaderDuties(unsigned int fader, bool withHex, kerr_t& last) {
    KVariant v;
    if ((last = getFaderCalibrationInfoMMS(fader, OrvaneHUICalibration::CALIB_SELECTED, v)) >= 0)
        K_LOG("#%d selected = %d\n", (int)fader, (int)(v.toUInt32() & 0xFF));
    const char* const pwm[2] = {"up  ", "down"};
    for (unsigned int d = 0; d < 2; ++d) {
        if ((last = getFaderCalibrationInfoMMS(fader, OrvaneHUICalibration::CALIB_UP_DUTY + d, v)) < 0) continue;
        const unsigned char low = (unsigned char)v.toUInt32();
        if (withHex)
            K_LOG("#%d motor %s pwm duty = %d%%(%xh)\n", (int)fader, pwm[d], (int)convertValueToDuty(low),
                  (unsigned)low);
        else
            K_LOG("#%d motor %s pwm duty = %d%%\n", (int)fader, pwm[d], (int)convertValueToDuty(low));
    }
    for (unsigned int d = 0; d < 2; ++d) {
        if ((last = getFaderCalibrationInfoMMS(fader, OrvaneHUICalibration::CALIB_UP_MAX_DUTY + d, v)) < 0) continue;
        K_LOG("#%d motor %s max duty = %d%%\n", (int)fader, pwm[d],
              (int)convertValueToDuty((unsigned char)v.toUInt32()));
    }
}

void OrvaneHUIDebug::dumpFaderPositions(unsigned int fader, kerr_t& last) {
    unsigned int p[4] = {0, 0, 0, 0};
    for (unsigned int i = 0; i < 4; ++i) {
        KVariant v;
        if ((last = getFaderCalibrationInfoMMS(fader, OrvaneHUICalibration::CALIB_POSITION1 + i, v)) >= 0)
            p[i] = v.toUInt32() & 0xFFFF;
    }
    K_LOG("%d      %d       %d      %d       %d\n", (int)fader, (int)p[0], (int)p[1], (int)p[2], (int)p[3]);
}

kerr_t OrvaneHUIDebug::dumpCalibInfoMMS() {
    // Nothing to dump before DUMP INIT.
    if (m_calibAddresses.size() != CALIB_ADDRESS_COUNT) return KERR_FAIL;
    kerr_t last = 0;
    unsigned int first = 0, end = 0;
    dumpedFaders(first, end);
    dumpFaderDuties(0, false, last);
    for (unsigned int f = first; f < end; ++f) dumpFaderDuties(f, true, last);
    K_LOG("ch    -\xE2\x88\x9E     -20dB      0dB     +10dB\n");
    dumpFaderPositions(0, last);
    for (unsigned int f = first; f < end; ++f) dumpFaderPositions(f, last);
    return last;
}

kerr_t OrvaneHUIDebug::dumpAgingCount() {
    if (m_calibAddresses.size() != CALIB_ADDRESS_COUNT) return KERR_FAIL;
    auto counter = [this](unsigned int fader, unsigned int& out) {
        KVariant low, high;
        if (getFaderCalibrationInfoMMS(fader, OrvaneHUICalibration::CALIB_UP_MAX_DUTY, low) < 0) return false;
        if (getFaderCalibrationInfoMMS(fader, OrvaneHUICalibration::CALIB_DOWN_MAX_DUTY, high) < 0) return false;
        out = (low.toUInt32() | high.toUInt32() << 8) & 0xFFFF;
        return true;
    };
    unsigned int count = 0;
    if (counter(AGING_TOTAL_FADER, count)) K_LOG("total count = %d\n", (int)count);
    if (counter(0, count)) K_LOG("master count = %d\n", (int)count);
    unsigned int first = 0, end = 0;
    dumpedFaders(first, end);
    for (unsigned int f = first; f < end; ++f)
        if (counter(f, count)) K_LOG("#%d count = %d\n", (int)f, (int)count);
    return 0;
}

}  // namespace ORVANE
