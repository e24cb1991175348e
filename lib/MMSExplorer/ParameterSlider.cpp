/*
 * Shows an integer parameter as a slider position, with mp_modelData as the attached parameter and
 * m_Ranged as the sign that its range could be shown. changeModelData swaps the parameter and
 * calls update for range and position; after that dataChanged follows its value. Positions set
 * here go through a QSignalBlocker, because valueChanged is wired to the explorer and would
 * otherwise report them as moves by the user.
 */
#include "MMSExplorer/ParameterSlider.h"

#include <limits.h>

#include <QSignalBlocker>

#include "MMSExplorer/MMSExplorer.h"

namespace UI {

namespace {

// An integer limit as a slider position: false when it has none there.
bool position(const KVariant& v, int* out) {
    // Type 0 is read as signed and type 1 as unsigned; an unsigned 4000000000 is above INT_MAX, so
    // it gives false and leaves *out alone.
    if (v.getType() == 0) {
        *out = v.toInt32();
        return true;
    }
    if (v.getType() == 1 && v.toUInt32() <= (unsigned int)INT_MAX) {
        *out = (int)v.toUInt32();
        return true;
    }
    return false;
}

}  // namespace

ParameterSlider::ParameterSlider(MMSExplorer* explorer) : ParameterSlider(Qt::Vertical, explorer) {}

ParameterSlider::ParameterSlider(Qt::Orientation orientation, MMSExplorer* explorer)
    : QSlider(orientation, explorer), mp_explorer(explorer), mp_modelData(nullptr), m_Ranged(false) {
    setEnabled(false);
    connectExplorer();
}

ParameterSlider::~ParameterSlider() {
    if (mp_explorer != nullptr) disconnect(this, &QSlider::valueChanged, mp_explorer, &MMSExplorer::paramsliderChanged);
    if (mp_modelData != nullptr) {
        (void)mp_modelData->unregisterObserver(this);
        (void)mp_modelData->release();
    }
}

void ParameterSlider::connectExplorer() {
    if (mp_explorer != nullptr) connect(this, &QSlider::valueChanged, mp_explorer, &MMSExplorer::paramsliderChanged);
}

void ParameterSlider::setSilently(int value) {
    const QSignalBlocker quiet(this);
    setValue(value);
}

kerr_t ParameterSlider::changeModelData(IExplorerModelData* data) {
    if (data != nullptr && data == mp_modelData) return 0;
    kerr_t rc = 0;
    if (mp_modelData != nullptr) {
        // A failed unregister leaves the old parameter attached with its reference, since it may
        // still call this observer.
        rc = mp_modelData->unregisterObserver(this);
        if (KLIB_FAILED(rc)) return rc;
        rc = mp_modelData->release();
        mp_modelData = nullptr;
        m_Ranged = false;
        setEnabled(false);
    }
    if (data == nullptr || KLIB_FAILED(rc)) return rc;
    // The pointer is stored only once registration succeeds, so neither a later change nor the
    // destructor releases data that was refused here.
    rc = data->registerObserver(this);
    if (KLIB_FAILED(rc)) return rc;
    mp_modelData = data;
    rc = update();
    if (KLIB_SUCCEEDED(rc)) setEnabled(true);
    return rc;
}

kerr_t ParameterSlider::update() {
    if (mp_modelData == nullptr) return 0;
    int minimum = 0, maximum = 0;
    if (!position(mp_modelData->maximumValue(), &maximum) || !position(mp_modelData->minimumValue(), &minimum) ||
        minimum > maximum) {
        // The parameter stays attached, but the cleared m_Ranged keeps dataChanged from moving the
        // slider within an earlier range.
        m_Ranged = false;
        setEnabled(false);
        return KERR_FAIL;
    }
    unsigned int error = 0;
    const KVariant value = mp_modelData->value(&error);
    {
        const QSignalBlocker quiet(this);
        setRange(minimum, maximum);
        setValue(value.toInt32());
    }
    m_Ranged = true;
    return (kerr_t)error;
}

kerr_t ParameterSlider::dataChanged(const IExplorerModelData& data, unsigned int kind) {
    if (&data != mp_modelData) return KERR_FAIL;
    if (kind != EXPLORER_CHANGED || !m_Ranged) return 0;
    const KVariant value = mp_modelData->value();
    if (value.getType() == 0 || value.getType() == 1) setSilently(value.toInt32());
    return 0;
}

}  // namespace UI
