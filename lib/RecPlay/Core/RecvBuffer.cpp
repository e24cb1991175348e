#include "RecPlay/Core/RecvBuffer.h"

#include <string.h>

#include <new>

#include "RecPlay/Core/RecPlayTypes.h"
#include "RecPlay/Core/rpp_packet.h"

namespace RecPlay {

uint32_t RecvBuffer::init(uint32_t n) {
    release();
    m_Buffer[0] = new (std::nothrow) uint8_t[n];
    m_Buffer[1] = new (std::nothrow) uint8_t[n];
    if (!m_Buffer[0] || !m_Buffer[1]) {
        release();
        return RECPLAY_NG;
    }
    m_Size = n;
    return RECPLAY_OK;
}

uint32_t RecvBuffer::release() {
    delete[] m_Buffer[0];
    delete[] m_Buffer[1];
    m_Buffer[0] = m_Buffer[1] = nullptr;
    m_Size = m_Current = m_Fill = 0;
    return RECPLAY_OK;
}

uint8_t* RecvBuffer::get(uint32_t offset) const {
    if (offset >= m_Size || !m_Buffer[m_Current]) return nullptr;
    return m_Buffer[m_Current] + offset;
}

uint32_t RecvBuffer::add(uint32_t n) {
    if ((uint64_t)m_Fill + n > m_Size) return RECPLAY_NG;
    m_Fill += n;
    return RECPLAY_OK;
}

uint32_t RecvBuffer::swap(uint32_t offset, uint32_t length) {
    if (!m_Buffer[0] || !m_Buffer[1] || (uint64_t)offset + length > m_Size) return RECPLAY_NG;
    const uint32_t other = m_Current ^ 1;
    if (length) memcpy(m_Buffer[other], m_Buffer[m_Current] + offset, length);
    m_Current = other;
    m_Fill = length;
    return RECPLAY_OK;
}

uint32_t RecvBuffer::recover() {
    if (!m_Buffer[0] || !m_Buffer[1]) return RECPLAY_NG;
    const uint8_t* held = m_Buffer[m_Current];
    uint32_t last = 0;
    for (uint32_t i = m_Fill; i > 0; --i) {
        if (held[i - 1] == RPP_START) {
            last = i - 1;
            break;
        }
    }
    return last > 0 ? swap(last, m_Fill - last) : swap(0, 0);
}

}  // namespace RecPlay
