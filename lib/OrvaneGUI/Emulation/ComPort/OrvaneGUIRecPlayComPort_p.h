// What the two halves of the emulated board share: the request reader and
// the reply builders.
#ifndef ORVANEGUI_EMULATION_COMPORT_ORVANEGUIRECPLAYCOMPORT_P_H
#define ORVANEGUI_EMULATION_COMPORT_ORVANEGUIRECPLAYCOMPORT_P_H

#include <string.h>

#include <QByteArray>
#include <QString>

#include "OrvaneGUI/Emulation/ComPort/OrvaneGUIRecPlayComPort.h"

namespace ORVANE {

// Reads a request payload field by field; once a field is missing every
// later read fails too.
class OrvaneGUIRecPlayComPort::Cursor {
public:
    Cursor(const unsigned char* payload, unsigned length) : m_At(payload), m_Left(payload ? length : 0) {}

    bool u8(uint8_t& v) {
        if (!need(1)) return false;
        v = m_At[0];
        skip(1);
        return true;
    }
    bool u16(uint16_t& v) {
        if (!need(2)) return false;
        v = (uint16_t)(m_At[0] << 8 | m_At[1]);
        skip(2);
        return true;
    }
    bool u32(uint32_t& v) {
        if (!need(4)) return false;
        v = (uint32_t)m_At[0] << 24 | (uint32_t)m_At[1] << 16 | (uint32_t)m_At[2] << 8 | m_At[3];
        skip(4);
        return true;
    }
    bool bytes(QByteArray& out, unsigned n) {
        if (!need(n)) return false;
        out = QByteArray(reinterpret_cast<const char*>(m_At), (int)n);
        skip(n);
        return true;
    }
    // [length byte][bytes]
    bool shortText(QByteArray& out) {
        uint8_t n = 0;
        return u8(n) && bytes(out, n);
    }
    // [16-bit length][bytes]
    bool longText(QByteArray& out) {
        uint16_t n = 0;
        return u16(n) && bytes(out, n);
    }
    // The recording texts as the host writes them: [length], and behind a
    // length that is not 0 an encoding byte, then the bytes.
    bool optionText(QByteArray& out) {
        uint8_t n = 0, encoding = 0;
        if (!u8(n)) return false;
        out.clear();
        return n == 0 || (u8(encoding) && bytes(out, n));
    }
    unsigned left() const { return m_Good ? m_Left : 0; }

private:
    bool need(unsigned n) {
        if (!m_Good || m_Left < n) m_Good = false;
        return m_Good;
    }
    void skip(unsigned n) {
        m_At += n;
        m_Left -= n;
    }
    const unsigned char* m_At;
    unsigned m_Left;
    bool m_Good = true;
};

namespace recplayemu {

// A request's text: its bytes up to the first zero, as UTF-8.
inline QString textOf(const QByteArray& bytes) {
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), zero < 0 ? bytes.size() : zero);
}
inline QByteArray textBytes(const QByteArray& bytes) {
    const int zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}
inline void putU8(QByteArray& out, unsigned v) { out.append((char)(uint8_t)v); }
inline void putU16(QByteArray& out, unsigned v) {
    putU8(out, v >> 8);
    putU8(out, v);
}
inline void putU32(QByteArray& out, uint32_t v) {
    putU16(out, v >> 16);
    putU16(out, v & 0xFFFF);
}
inline void putU64(QByteArray& out, uint64_t v) {
    putU32(out, (uint32_t)(v >> 32));
    putU32(out, (uint32_t)v);
}
// [length byte mod 256][bytes]
inline void putShortText(QByteArray& out, const QByteArray& text) {
    putU8(out, (unsigned)text.size());
    out.append(text);
}
// The bytes padded with zeros to width (a longer text is cut).
inline void putFixed(QByteArray& out, const QByteArray& text, int width) {
    out.append(text.left(width));
    if (text.size() < width) out.append(QByteArray(width - text.size(), '\0'));
}

}  // namespace recplayemu
}  // namespace ORVANE

#endif
