#include "UI/PLIO/ComPort/CQueBuf.h"

#include <string.h>

CQueBuf::CQueBuf(int, int) {}

int CQueBuf::count() const { return m_Tail >= m_Head ? m_Tail - m_Head : QUE_SIZE - m_Head + m_Tail; }

bool CQueBuf::Que(const unsigned char* data, int n) {
    if (n < 0 || (n > 0 && !data) || n > room()) return false;
    const int first = n < QUE_SIZE - m_Tail ? n : QUE_SIZE - m_Tail;
    if (first > 0) memcpy(m_Buffer + m_Tail, data, (size_t)first);
    if (n > first) memcpy(m_Buffer, data + first, (size_t)(n - first));
    m_Tail = (m_Tail + n) % QUE_SIZE;
    return true;
}

bool CQueBuf::Deque(unsigned char* out, int& n, int max) {
    n = 0;
    if (!out || max <= 0) return false;
    const int have = count();
    const int take = have < max ? have : max;
    if (take == 0) return false;
    const int first = take < QUE_SIZE - m_Head ? take : QUE_SIZE - m_Head;
    memcpy(out, m_Buffer + m_Head, (size_t)first);
    if (take > first) memcpy(out + first, m_Buffer, (size_t)(take - first));
    m_Head = (m_Head + take) % QUE_SIZE;
    n = take;
    return true;
}

bool CQueBuf::Deque(unsigned char* out, int& n) {
    (void)Deque(out, n, QUE_SIZE - 1);
    return true;
}

bool CQueBuf::GetQueContents(unsigned char* out, int& n, int max) const {
    n = 0;
    if (!out || max <= 0) return false;
    const int have = count();
    const int take = have < max ? have : max;
    if (take == 0) return false;
    const int first = take < QUE_SIZE - m_Head ? take : QUE_SIZE - m_Head;
    memcpy(out, m_Buffer + m_Head, (size_t)first);
    if (take > first) memcpy(out + first, m_Buffer, (size_t)(take - first));
    n = take;
    return true;
}
