// The recorder/player board, emulated: it answers the recorder host's
// requests from the emulated serial port in the board's own packets, serves a
// folder of the computer (the product setting "StoragePath") as the board's
// USB storage, makes up song information from file names, runs a simulated
// transport on a one-second timer and moves play-list texts to and from the
// folder.
//
// Every name a request carries is joined below the storage root with
// fsw_joinPath: what would leave the root, and every file command before the
// start-up notification, is answered with a failure result.
//
// A process-wide singleton, built by the first getInstance(); its slots run on
// the thread that built it (one with a Qt event loop), one request at a time.
#ifndef ORVANEGUI_EMULATION_COMPORT_ORVANEGUIRECPLAYCOMPORT_H
#define ORVANEGUI_EMULATION_COMPORT_ORVANEGUIRECPLAYCOMPORT_H

#include <stdint.h>

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <QVector>

#include "OrvaneGUI/Emulation/ComPort/OrvaneAbstractGUIComPort.h"
#include "RecPlay/Core/rpp_packet.h"

namespace ORVANE {

class OrvaneGUIRecPlayComPort : public OrvaneAbstractGUIComPort {
    Q_OBJECT

public:
    enum RPP_CONNECT_STATE : uint8_t {
        RPP_CONNECT_NONE = 0,
        RPP_CONNECT_STATE1 = 1,
        RPP_CONNECT_CONNECTED = 2,  // what the host counts as connected
    };
    enum RPP_IOS_CONNECT : uint8_t {
        RPP_IOS_NONE = 0,
    };
    enum : unsigned {
        WORK_AREA_SIZE = 2048,
        PAYLOAD_MAX = WORK_AREA_SIZE - RPP_HEADER_SIZE,
        TRANSPORT_PERIOD_MS = 1000,
        SONG_PLAY_TIME = 20,
        PLAYLIST_CHUNK_CHARS = 128,
        PLAYLIST_MAX_CHARS = 10000,
    };
    // The result byte of a request that failed (nothing done).
    static const unsigned char REPLY_FAILED = 0x82;

    static OrvaneGUIRecPlayComPort* getInstance();

    // One packet to the host; 0, or 0x80000000 when it cannot be built.
    uint32_t onSendData(unsigned char kind, unsigned char id, const unsigned char* payload, unsigned short length);
    uint32_t sendAck(unsigned char id) { return onSendData(RPP_KIND_ACK, id, nullptr, 0); }
    uint32_t sendNak(unsigned char id) { return onSendData(RPP_KIND_NAK, id, nullptr, 0); }
    uint32_t notifyConnectStatusDisConnect();
    uint32_t setConnect(bool connected);
    uint32_t notifyPlayStop();
    // Waits in a local event loop.
    void sleepMs(unsigned int ms);
    // At most the first PLAYLIST_MAX_CHARS characters; empty when unreadable.
    QString loadPlayListFile(const QString& path);
    uint32_t savePlaylistFile(const QString& path, const QString& text);

    // Tests: the transport timer's period (0 restores one second).
    static void test_SetTransportPeriodMs(int ms);
    // Tests: the current directory, the transport state and position.
    QString currentDir() const { return m_CurrentDir; }
    uint8_t transportState() const { return m_TransportState; }
    uint16_t position() const { return m_Position; }

public slots:
    void onGuiReceive(QVector<uint8_t> rcvData) override;
    // The host set its observer on the port: the board has started.
    void onSetObserver();
    void onTimeOut();

private:
    struct Request {
        T_RPP_HEADER header;
        const unsigned char* payload;
        unsigned length;
    };
    class Cursor;

    OrvaneGUIRecPlayComPort();
    ~OrvaneGUIRecPlayComPort() override;

    void dispatch(const unsigned char* frame, unsigned length);
    uint32_t reply(unsigned char id, const QByteArray& bytes);
    uint32_t replyResult(unsigned char id, unsigned char result);
    uint32_t notify(unsigned char id, const QByteArray& bytes);

    QString storageRoot() const;
    bool started() const { return !m_CurrentDir.isEmpty(); }
    // base joined with a request's name, confined to base; empty when refused.
    static QString joinBelow(const QString& base, const QByteArray& name);

    // storage, files, device
    uint32_t getStorageVolume(const Request& r);
    uint32_t getStorageInfo(const Request& r);
    uint32_t getStorageConnect(const Request& r, RPP_CONNECT_STATE state, RPP_CONNECT_STATE second);
    uint32_t getIOsConnect(const Request& r, RPP_IOS_CONNECT state, RPP_IOS_CONNECT second);
    uint32_t getFileList(const Request& r);
    uint32_t renameFile(const Request& r);
    uint32_t deleteFile(const Request& r);
    uint32_t makeDir(const Request& r);
    uint32_t renameDir(const Request& r);
    uint32_t setCurrentDir(const Request& r);
    uint32_t getFirmVersion(const Request& r);
    uint32_t getMode(const Request& r);
    uint32_t setValidStorage(const Request& r);
    // media information, transport, play-list files
    uint32_t getPCMInfo(const Request& r);
    uint32_t setPCMOptInfo(const Request& r);
    uint32_t getMP3Info(const Request& r);
    uint32_t setMP3OptInfo(const Request& r);
    uint32_t play(const Request& r);
    uint32_t pause(const Request& r);
    uint32_t stop(const Request& r);
    uint32_t setPlayPosition(const Request& r);
    uint32_t recPCM(const Request& r);
    uint32_t recMP3(const Request& r);
    uint32_t saveFile(const Request& r);
    uint32_t loadFile(const Request& r);
    uint32_t sendFile(const Request& r);

    uint32_t songInfo(const Request& r, bool mp3);
    uint32_t recording(const Request& r, bool mp3);
    void startTransportTimer();
    void stopTransport();

    QString m_CurrentDir;
    uint8_t m_TransportState = 0;
    uint8_t m_RecordingFlag = 0;
    QString m_SongName;
    uint16_t m_Position = 0;
    QTimer m_TransportTimer;
    QString m_PlayListPath;
    QString m_PlayListText;

    unsigned char m_HeaderArea[WORK_AREA_SIZE];
    unsigned char m_OutputArea[WORK_AREA_SIZE];
    unsigned char m_InputArea[WORK_AREA_SIZE];
};

}  // namespace ORVANE

#endif
