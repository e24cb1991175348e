// The debug console's window channel: typed bytes arrive through the slot
// onKeyInput (GUI thread), output leaves through the signal sendString (on the
// console's thread; the window connects to it across threads).
#ifndef DBGC_CONSOLE_LOWIOQTGUI_H
#define DBGC_CONSOLE_LOWIOQTGUI_H

#include <QByteArray>
#include <QObject>

#include <mutex>

#include "dbgc/IDebugConsoleLowIO.h"

namespace DBGC {

class LowIOQtGUI : public QObject, public IDebugConsoleLowIO {
    Q_OBJECT
public:
    explicit LowIOQtGUI(QObject* parent = nullptr);

    kerr_t initialize(IDebugConsoleLowIOCallback& callback) override;
    kerr_t finalize() override;
    int pollChar() override { return 0; }
    kerr_t receive(unsigned char* buffer, unsigned int size, unsigned int* received) override;
    kerr_t send(const unsigned char* data, unsigned int size, unsigned int* sent) override;
    kerr_t flush() override { return 0; }
    kerr_t runCallback() override;

signals:
    void sendString(QByteArray data);

public slots:
    void onKeyInput(QByteArray data);

private:
    std::recursive_mutex m_lock;  // callback and input: GUI thread appends, console thread takes
    IDebugConsoleLowIOCallback* m_callback = nullptr;
    QByteArray m_input;
};

}  // namespace DBGC

#endif
