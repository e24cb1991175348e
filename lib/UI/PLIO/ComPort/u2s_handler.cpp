#include "UI/PLIO/ComPort/u2s_handler.h"

#include <string.h>

#include <new>

#include "UI/PLIO/ComPort/u2s_ComHandler.h"

u2s_handler::u2s_handler() : m_RxMessage(nullptr) { memset(m_Ports, 0, sizeof m_Ports); }

unsigned int u2s_handler::txComPort(unsigned char*, unsigned short) { return 0; }
unsigned int u2s_handler::rxComPort(unsigned char*, unsigned short*) { return 0; }
unsigned int u2s_handler::outBufAvailChar(unsigned int*) { return 0; }
unsigned int u2s_handler::getPacket(unsigned char*, unsigned short*) { return 0; }

unsigned char u2s_handler::calcCheckSum(const unsigned char* data, unsigned long length) {
    unsigned char sum = 0;
    for (unsigned long i = 0; data && i < length; ++i) sum = (unsigned char)(sum + data[i]);
    return (unsigned char)(0x100 - sum);
}

kerr_t u2s_handler::txMessage(unsigned char port, const unsigned char* data, unsigned short length) {
    if ((length > 0 && !data) || length > 0xFFFF - COMM::u2s_ComHandler::U2S_OVERHEAD) return (kerr_t)0x80000000;
    const unsigned short size = (unsigned short)(length + COMM::u2s_ComHandler::U2S_OVERHEAD);
    unsigned char* frame = new (std::nothrow) unsigned char[size];
    if (!frame) return (kerr_t)0x80000000;
    unsigned short framed = 0;
    kerr_t result = COMM::u2s_ComHandler().exchangePacketToU2S(data, length, frame, size, &framed, port);
    if (result == 0) result = txComPort(frame, framed) == framed ? 0 : (kerr_t)0x80000000;
    delete[] frame;
    return result == 0 ? 0 : (kerr_t)0x80000000;
}

kerr_t u2s_handler::portReset(unsigned char port) {
    const unsigned char payload[2] = {0x04, port};
    (void)txMessage(0, payload, sizeof payload);
    return 0;
}

kerr_t u2s_handler::setPortAll(const u2s_control_setting_t* settings, unsigned char count) {
    if (!settings || count == 0 || count > PORT_RECORD_COUNT) return (kerr_t)0x80000000;
    memcpy(m_Ports, settings, count * sizeof(u2s_control_setting_t));
    unsigned char payload[1 + PORT_TABLE_SIZE];
    payload[0] = 0x03;
    memcpy(payload + 1, m_Ports, PORT_TABLE_SIZE);
    (void)txMessage(0, payload, sizeof payload);
    return 0;
}

kerr_t u2s_handler::getPortAll(u2s_control_setting_t* settings, unsigned char count) const {
    if (!settings || count == 0 || count > PORT_RECORD_COUNT) return (kerr_t)0x80000000;
    memcpy(settings, m_Ports, count * sizeof(u2s_control_setting_t));
    return 0;
}

kerr_t u2s_handler::setPortIndiv(const unsigned char* id, unsigned char a, unsigned char b, unsigned char c,
                                 unsigned char d) {
    if (!id) return (kerr_t)0x80000000;
    for (u2s_control_setting_t& record : m_Ports) {
        if (stringComp(record.id, id, 4) != 0) continue;
        record.setting[0] = a;
        record.setting[1] = b;
        record.setting[2] = c;
        record.setting[3] = d;
        break;
    }
    return 0;
}

kerr_t u2s_handler::getPortIndiv(u2s_control_setting_t*, unsigned char) { return 0; }

kerr_t u2s_handler::setPortInformation(const unsigned char* record, unsigned short length) {
    if (!record || length < PORT_RECORD_SIZE) return (kerr_t)0x80000000;
    for (u2s_control_setting_t& own : m_Ports) {
        if (stringComp(own.id, record, 4) != 0) continue;
        memcpy((unsigned char*)&own + 1, record + 1, PORT_RECORD_SIZE - 1);
        break;
    }
    return 0;
}

const u2s_control_setting_t* u2s_handler::getPortInfo(unsigned char port) const {
    for (int i = PORT_RECORD_COUNT - 1; i >= 0; --i)
        if (m_Ports[i].setting[0] == port) return &m_Ports[i];
    return nullptr;
}

kerr_t u2s_handler::getPortInformation(unsigned char port, unsigned char* dst, unsigned short dstSize,
                                       unsigned long* written) const {
    const u2s_control_setting_t* record = getPortInfo(port);
    if (!dst || dstSize < PORT_TABLE_SIZE || !record) return (kerr_t)0x80000000;
    memcpy(dst, record, PORT_RECORD_SIZE);
    if (written) *written = PORT_RECORD_SIZE;
    return 0;
}

kerr_t u2s_handler::getPortAllInformation(unsigned char* dst, unsigned short dstSize, unsigned long* written) const {
    if (!dst || dstSize < PORT_TABLE_SIZE) return (kerr_t)0x80000000;
    memcpy(dst, m_Ports, PORT_TABLE_SIZE);
    if (written) *written = PORT_TABLE_SIZE;
    return 0;
}

unsigned char u2s_handler::stringComp(const unsigned char* a, const unsigned char* b, unsigned char n) {
    if (!a || !b) return 1;
    return memcmp(a, b, n) == 0 ? 0 : 1;
}

kerr_t u2s_handler::setRxMessagefunc(RxMessageFunc func) {
    m_RxMessage = func;
    return 0;
}
