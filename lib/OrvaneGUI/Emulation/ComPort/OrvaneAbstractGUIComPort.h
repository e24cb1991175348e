// The base of an emulated serial device: the device's answers go into an
// outgoing ring under the device's mutex, and sendComPort() hands everything
// queued to the emulated port as one vector (signal guiSend). What the port
// sends arrives at the slot onGuiReceive.
#ifndef ORVANEGUI_EMULATION_COMPORT_ORVANEABSTRACTGUICOMPORT_H
#define ORVANEGUI_EMULATION_COMPORT_ORVANEABSTRACTGUICOMPORT_H

#include <stdint.h>

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QVector>

#include "TMS/KDataStream.h"

namespace ORVANE {

class OrvaneAbstractGUIComPort : public QObject {
    Q_OBJECT

public:
    // Room for a whole reply frame of the recorder link and one more.
    enum : uint32_t { OUTGOING_RING_SIZE = 4096 };

    explicit OrvaneAbstractGUIComPort(QObject* parent = nullptr);
    ~OrvaneAbstractGUIComPort() override;

    // The emulated port this device answers; a null port is ignored.
    virtual void setComPortObject(QObject* port);
    QObject* comPortObject() const { return m_ComPort.data(); }

    // Everything queued, in order, as one guiSend; 0.
    kerr_t sendComPort();

signals:
    void guiSend(QVector<uint8_t> sendData);

public slots:
    virtual void onGuiReceive(QVector<uint8_t> rcvData) = 0;

protected:
    // Queues the n bytes whole; false (nothing queued) when they do not fit.
    // The caller holds ringMutex().
    bool pushOutgoing(const unsigned char* bytes, uint32_t n);
    QMutex& ringMutex() { return m_RingMutex; }

private:
    KLIB::KDataStream<unsigned char> m_Outgoing;
    QPointer<QObject> m_ComPort;
    QMutex m_RingMutex;
};

}  // namespace ORVANE

#endif
