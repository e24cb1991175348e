/*
 * Runs one shared blink for GUI elements, switched by a single model node. initialize() resolves
 * the node's address, registers as its observer and applies the present value; later changes
 * arrive in dataChanged(), and both paths end in updateTimer(). A nonzero value halts the Qt
 * timer, a zero value starts it, and timerEvent() flips the phase and emits blink() on each tick.
 * m_Timer doubles as the running flag, with 0 meaning stopped, so it is reset wherever the timer
 * is killed.
 */
#include "OrvaneGUI/OrvaneInsertActiveOnBlinkTimer.h"

#include <string.h>

#include <QTimerEvent>

#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {
const char kNode[] = "/Setup/InsertActive/On";
}

OrvaneInsertActiveOnBlinkTimer* OrvaneInsertActiveOnBlinkTimer::getInstance() {
    static OrvaneInsertActiveOnBlinkTimer instance;
    return &instance;
}

OrvaneInsertActiveOnBlinkTimer::~OrvaneInsertActiveOnBlinkTimer() {
    if (m_Timer != 0) killTimer(m_Timer);
    m_Timer = 0;
}

kerr_t OrvaneInsertActiveOnBlinkTimer::initialize(ModelFramework::IModelDataCollection* collection) {
    if (collection == nullptr) return KERR_FAIL;
    // Kept as a member because dataChanged() compares incoming addresses with it; while it is
    // empty, notifications are ignored.
    m_Address.assign(collection->numberAddressSize(), 0);
    if (m_Address.empty()) return KERR_FAIL;
    kerr_t r = collection->stringToNumber(m_Address.data(), m_Address.size(), kNode, strlen(kNode));
    if (KLIB_FAILED(r)) return r;
    r = collection->registerNodeObserver(*this, m_Address.data(), m_Address.size());
    if (KLIB_FAILED(r)) return r;
    return updateTimer(collection, m_Address.data(), m_Address.size());
}

void OrvaneInsertActiveOnBlinkTimer::dataChanged(const ModelFramework::IModelDataCollection& collection,
                                                 const unsigned int* address, unsigned long length, unsigned int) {
    if (address == nullptr || length == 0 || m_Address.empty()) return;
    if (collection.isEqualNode(address, m_Address.data())) (void)updateTimer(&collection, address, length);
}

kerr_t OrvaneInsertActiveOnBlinkTimer::updateTimer(const ModelFramework::IModelDataCollection* collection,
                                                   const unsigned int* address, unsigned long length) {
    if (collection == nullptr || address == nullptr || length == 0) return KERR_FAIL;
    ModelFramework::IModelData* data = nullptr;
    // The lookup does not change the collection; its interface is not const.
    auto* models = const_cast<ModelFramework::IModelDataCollection*>(collection);
    if (KLIB_FAILED(models->getModelData(data, address, length))) return KERR_FAIL;
    // No data for the node counts as success and leaves the timer as it was.
    if (data == nullptr) return 0;
    (void)data->lock();
    const KVariant value = data->value();
    (void)data->unlock();
    (void)data->release();
    if (value.toUInt32() != 0) {
        // halt() emits blink() even without a running timer, so a repeated nonzero value must not
        // reach it.
        if (m_Timer != 0) halt();
    } else {
        (void)start();
    }
    return 0;
}

kerr_t OrvaneInsertActiveOnBlinkTimer::start() {
    // A second start keeps the running timer, so repeated zero values do not disturb the beat.
    if (m_Timer == 0) m_Timer = startTimer(kBlinkPeriodMs, Qt::CoarseTimer);
    return 0;
}

kerr_t OrvaneInsertActiveOnBlinkTimer::stop() {
    if (m_Timer == 0) return KERR_FAIL;
    halt();
    return 0;
}

// The state is reset before the signal, so slots that ask isBlink() and blinkPhase() already get
// false and 0.
void OrvaneInsertActiveOnBlinkTimer::halt() {
    killTimer(m_Timer);
    m_Timer = 0;
    m_Phase = 0;
    emit blink();
}

kerr_t OrvaneInsertActiveOnBlinkTimer::test_StepPhase() {
    if (m_Timer == 0) return KERR_FAIL;
    m_Phase = m_Phase == 0 ? 1 : 0;
    emit blink();
    return 0;
}

void OrvaneInsertActiveOnBlinkTimer::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_Timer || m_Timer == 0) return;
    m_Phase = m_Phase == 0 ? 1 : 0;
    emit blink();
}

}  // namespace ORVANE
