/*
 * Turns recorded parameter changes into text lines and back, and measures such a line without
 * building it. Writing runs from toCSVLine through KVariantToString to floatText; reading runs
 * from fromCSVLine through StringToKVariant to readFloat, so the two chains must stay mirror
 * images or saved lists no longer load as they were. csvLineLength applies the writing rules a
 * second time by its own code and has to change together with them. Nothing here keeps state
 * between calls.
 */
#include "ZiraZuzIzev/MMSEvent.h"

#include <charconv>

namespace UI {

namespace {

const QLatin1String kMarkText("ZiraZuzIzev");

// The shortest text that reads back as exactly this float: printf's six
// digits would replay 1234567 as 1234570.
QString floatText(float value) {
    // The shortest form of a float is far below 64 characters, so the error code needs no look.
    // to_chars writes no terminating zero, hence the explicit length below.
    char buffer[64];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(r.ptr - buffer));
}

// A float text read exactly when it is in the written form; any other text
// as QString::toFloat takes it (blanks, a leading "+").
float readFloat(const QString& text, bool* ok) {
    const QByteArray bytes = text.toLatin1();
    float value = 0.0f;
    const char* end = bytes.constData() + bytes.size();
    const std::from_chars_result r = std::from_chars(bytes.constData(), end, value);
    // Success alone is not enough: "1.5 " parses without an error but stops before the blank, so
    // it goes on to toFloat, as does a number outside the range of float.
    if (r.ec == std::errc() && r.ptr == end && !bytes.isEmpty()) {
        *ok = true;
        return value;
    }
    return text.toFloat(ok);
}

template <typename Number>
int decimalLength(Number value) {
    // Room for the longest 64-bit value, 20 characters with its sign.
    char buffer[24];
    return int(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer);
}

bool holdsLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

}  // namespace

// On failure the line is empty and status is the only sign of it; the kind is looked at only after
// the conversion has succeeded.
QString MMSEvent::toCSVLine(const MMSEvent& event, kerr_t& status) {
    int kind = 5;
    QString text;
    // A line break would split the line and forge the next one.
    if (KLIB_FAILED(KVariantToString(event.value, kind, text)) || (kind == 2 && holdsLineBreak(text))) {
        status = KERR_FAIL;
        return QString();
    }
    QString line;
    // 24 covers the fixed parts: up to 20 characters of time, three commas and the kind digit.
    line.reserve(24 + event.address.size() + text.size());
    line += QString::number(event.time);
    line += QLatin1Char(',');
    line += event.address;
    line += QLatin1Char(',');
    line += QString::number(kind);
    line += QLatin1Char(',');
    line += text;
    status = 0;
    return line;
}

// Mirrors toCSVLine case by case. Time 1000, address "/A:0" and the signed value 25 give
// 4+1+4+1+1+1+2 = 14, the length of "1000,/A:0,0,25".
int MMSEvent::csvLineLength(const MMSEvent& event, kerr_t& status) {
    const KVariant& v = event.value;
    bool ok = false;
    int value = 0;
    switch (v.getType()) {
        case 0:
            value = decimalLength(v.toInt32(&ok));
            break;
        case 1:
            value = decimalLength(v.toUInt32(&ok));
            break;
        case 3: {
            char buffer[64];
            const float f = v.toFloat(&ok);
            value = int(std::to_chars(buffer, buffer + sizeof buffer, f).ptr - buffer);
            break;
        }
        case 2: {
            // Decoded first, because the length counts QString's UTF-16 units, as in the finished
            // line, and not the UTF-8 bytes.
            const QString text = QString::fromUtf8(v.toString(&ok));
            ok = ok && !holdsLineBreak(text);
            value = text.size();
            break;
        }
        // Byte blocks and invalid values leave ok false and so end in the failure branch.
        default:
            break;
    }
    if (!ok) {
        status = KERR_FAIL;
        return 0;
    }
    status = 0;
    // time "," address "," kind "," value; the kind is one digit.
    return decimalLength(event.time) + 1 + event.address.size() + 1 + 1 + 1 + value;
}

// The status starts as failed and is cleared only at the end, so each early return reports failure
// without setting it again.
MMSEvent MMSEvent::fromCSVLine(const QString& line, kerr_t& status) {
    status = KERR_FAIL;
    // Only the first three commas separate fields: "1000,/A:0,2,a,b" gives time 1000, address
    // "/A:0", kind 2 and the text "a,b".
    const int first = line.indexOf(QLatin1Char(','));
    const int second = first < 0 ? -1 : line.indexOf(QLatin1Char(','), first + 1);
    const int third = second < 0 ? -1 : line.indexOf(QLatin1Char(','), second + 1);
    if (third < 0) return MMSEvent();
    bool ok = false;
    const qint64 time = line.midRef(0, first).toLongLong(&ok, 10);
    if (!ok) return MMSEvent();
    // A kind that is no number reads as 0, so the line survives only if its value reads as a
    // signed integer. A kind such as 7 becomes 5, which StringToKVariant refuses.
    int kind = line.midRef(second + 1, third - second - 1).toInt(nullptr, 10);
    if (kind < 0 || kind > 4) kind = 5;
    MMSEvent event;
    if (KLIB_FAILED(StringToKVariant(kind, line.mid(third + 1), event.value))) return MMSEvent();
    event.time = time;
    event.address = line.mid(first + 1, second - first - 1);
    (void)event.checkErrorLog();
    status = 0;
    return event;
}

// The mark has no field in the line; it is derived from the address, so this has to run after the
// address is set.
kerr_t MMSEvent::checkErrorLog() {
    isErrorLog = address.contains(kMarkText, Qt::CaseSensitive);
    return 0;
}

kerr_t KVariantToString(const KVariant& value, int& kind, QString& text) {
    kind = value.getType();
    bool ok = false;
    switch (kind) {
        case 0:
            text = QString::number(value.toInt32(&ok));
            break;
        case 1:
            text = QString::number(value.toUInt32(&ok));
            break;
        case 2:
            text = QString::fromUtf8(value.toString(&ok));
            break;
        case 3:
            text = floatText(value.toFloat(&ok));
            break;
        default:
            text.clear();
            return KERR_FAIL;
    }
    return ok ? 0 : KERR_FAIL;
}

kerr_t StringToKVariant(int kind, const QString& text, KVariant& value) {
    bool ok = false;
    switch (kind) {
        case 0:
            (void)value.setInt32(text.toInt(&ok, 10));
            break;
        case 1:
            (void)value.setUInt32(text.toUInt(&ok, 10));
            break;
        case 2: {
            // The length passed on is that of the UTF-8 bytes: one "é" counts as two.
            const QByteArray bytes = text.toUtf8();
            (void)value.setString(bytes.constData(), (unsigned int)bytes.size());
            return 0;
        }
        case 3:
            (void)value.setFloat(readFloat(text, &ok));
            break;
        default:
            (void)value.invalid();
            return KERR_FAIL;
    }
    return ok ? 0 : KERR_FAIL;
}

QString KVariantTypeToString(int kind) { return QString::number(kind); }

// "3" gives 3, "7" gives 5 and "abc" gives 0, the same mapping fromCSVLine applies to its kind
// field.
int StringToKVariantType(const QString& text) {
    const int kind = text.toInt(nullptr, 10);
    return kind < 0 || kind > 4 ? 5 : kind;
}

// target is assigned on every path, failures included, so no earlier content remains in it.
kerr_t KVariantToQVariant(const KVariant& value, QVariant& target) {
    bool ok = false;
    switch (value.getType()) {
        case 0:
            target = QVariant(value.toInt32(&ok));
            break;
        case 1:
            target = QVariant(value.toUInt32(&ok));
            break;
        case 2:
            target = QVariant(QString::fromUtf8(value.toString()));
            return 0;
        case 3:
            target = QVariant(value.toFloat(&ok));
            break;
        default:
            target = QVariant();
            return KERR_FAIL;
    }
    return ok ? 0 : KERR_FAIL;
}

}  // namespace UI
