// The common blink of the insert indicators: every indicator on the screens
// blinks in step with this one timer while "/Setup/InsertActive/On" is 0,
// and stands steady (phase 0) while it is not. GUI thread only.
#ifndef ORVANEGUI_ORVANEINSERTACTIVEONBLINKTIMER_H
#define ORVANEGUI_ORVANEINSERTACTIVEONBLINKTIMER_H

#include <vector>

#include <QObject>

#include "ModelFramework/IModelData.h"

namespace ORVANE {

class OrvaneInsertActiveOnBlinkTimer : public QObject, public ModelFramework::IModelNodeObserver {
    Q_OBJECT
public:
    static constexpr int kBlinkPeriodMs = 500;

    static OrvaneInsertActiveOnBlinkTimer* getInstance();
    ~OrvaneInsertActiveOnBlinkTimer() override;

    // Observes the node and applies its value; 0x80000000 for a null
    // collection, else the first failing step's result.
    kerr_t initialize(ModelFramework::IModelDataCollection* collection);
    void dataChanged(const ModelFramework::IModelDataCollection& collection, const unsigned int* address,
                     unsigned long length, unsigned int reason) override;
    kerr_t updateTimer(const ModelFramework::IModelDataCollection* collection, const unsigned int* address,
                       unsigned long length);
    kerr_t start();
    // 0x80000000 when not blinking.
    kerr_t stop();
    bool isBlink() const { return m_Timer != 0; }
    int blinkPhase() const { return m_Phase; }
    // Tests: one tick of the running blink, without waiting for it. 0x80000000
    // when not blinking.
    kerr_t test_StepPhase();

signals:
    void blink();

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    OrvaneInsertActiveOnBlinkTimer() = default;
    void halt();

    int m_Timer = 0;
    int m_Phase = 0;
    std::vector<unsigned int> m_Address;
};

}  // namespace ORVANE

#endif
