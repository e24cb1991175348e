// The U2S bridge's own command set (bridge port 0): port resets and the
// table of the bridge's three port records. Frames leave through txComPort,
// the hook a bridge driver fills in; here every hook is a stub that moves no
// data and reports 0.
#ifndef UI_PLIO_COMPORT_U2S_HANDLER_H
#define UI_PLIO_COMPORT_U2S_HANDLER_H

#include "klib/klib_status.h"

// One bridge port record: bytes 0 to 3 name it, bytes 4 to 7 are the port's
// settings (byte 4 doubles as its port number).
struct u2s_control_setting_t {
    unsigned char id[4];
    unsigned char setting[4];
};

class u2s_handler {
public:
    typedef unsigned int (*RxMessageFunc)(unsigned char& port, unsigned char* data, unsigned short& length);
    enum : unsigned int { PORT_RECORD_COUNT = 3, PORT_RECORD_SIZE = 8, PORT_TABLE_SIZE = 24 };

    u2s_handler();
    virtual ~u2s_handler() {}

    // Byte-moving hooks of a bridge driver. txComPort answers the number of
    // bytes it wrote.
    virtual unsigned int txComPort(unsigned char* data, unsigned short length);
    virtual unsigned int rxComPort(unsigned char* data, unsigned short* length);
    virtual unsigned int outBufAvailChar(unsigned int* count);
    virtual unsigned int getPacket(unsigned char* data, unsigned short* length);

    // The byte that makes the payload sum to 0 (mod 256).
    static unsigned char calcCheckSum(const unsigned char* data, unsigned long length);
    // Frames data for port and hands it to txComPort; 0 when all of it was
    // written, else 0x80000000.
    kerr_t txMessage(unsigned char port, const unsigned char* data, unsigned short length);
    // Port-0 frame [0x04, port]; 0.
    kerr_t portReset(unsigned char port);
    // Stores the first count records (1 to 3) and sends the table as [0x03,
    // 24 bytes]; 0, 0x80000000 for no records or a count outside 1 to 3.
    kerr_t setPortAll(const u2s_control_setting_t* settings, unsigned char count);
    kerr_t getPortAll(u2s_control_setting_t* settings, unsigned char count) const;
    // Sets the settings of the record named id; no match changes nothing. 0.
    kerr_t setPortIndiv(const unsigned char* id, unsigned char a, unsigned char b, unsigned char c,
                        unsigned char d);
    kerr_t getPortIndiv(u2s_control_setting_t* setting, unsigned char port);
    // Copies bytes 1 to 7 of an 8-byte record over the record of its name. 0.
    kerr_t setPortInformation(const unsigned char* record, unsigned short length);
    // The record whose port byte is port (records 3, 2, 1 searched), or null.
    const u2s_control_setting_t* getPortInfo(unsigned char port) const;
    kerr_t getPortInformation(unsigned char port, unsigned char* dst, unsigned short dstSize,
                              unsigned long* written) const;
    kerr_t getPortAllInformation(unsigned char* dst, unsigned short dstSize, unsigned long* written) const;
    // 0 when the first n bytes are equal, else 1.
    static unsigned char stringComp(const unsigned char* a, const unsigned char* b, unsigned char n);
    kerr_t setRxMessagefunc(RxMessageFunc func);

protected:
    u2s_control_setting_t m_Ports[PORT_RECORD_COUNT];
    RxMessageFunc m_RxMessage;
};

#endif
