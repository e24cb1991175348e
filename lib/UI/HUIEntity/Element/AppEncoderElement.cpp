/*
 * Answers reads of an encoder and sets an LCD's back light through their applications, with
 * ERR_FATAL as the error when there is none.
 */
#include "UI/HUIEntity/Element/AppEncoderElement.h"

namespace HUISYSTEM {

namespace {
void putStatus(unsigned int* status, kerr_t value) {
    if (status) *status = (unsigned int)value;
}
}  // namespace

int AppEncoderElement::round(unsigned int* status) const {
    if (!m_App) {
        putStatus(status, ERR_FATAL);
        return 0;
    }
    putStatus(status, 0);
    return m_Round;
}

int AppEncoderElement::lastticks(unsigned int* status) const {
    // Stored first so that it stands when there is no application; otherwise the same pointer goes
    // on to the application's call.
    putStatus(status, ERR_FATAL);
    return m_App ? m_App->lastticks(m_Id, status) : 0;
}

unsigned int AppEncoderElement::lastspeed(unsigned int* status) const {
    putStatus(status, ERR_FATAL);
    return m_App ? m_App->lastspeed(m_Id, status) : 0;
}

kerr_t AppLcdElement::setLcdBrightness(unsigned char brightness) {
    if (!m_App) return ERR_FATAL;
    if (brightness == m_Brightness) return RES_NONE;
    m_Brightness = brightness;
    return m_App->setLcdBackLight(m_Id, brightness) < 0 ? ERR : RES_NONE;
}

}  // namespace HUISYSTEM
