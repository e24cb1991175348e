/*
 * Shows one model parameter as a row and carries edits back to it. The row owns one reference to
 * its model data and is registered as its observer from construction on: update() fills the
 * columns, and later changes arrive through dataChanged, which redraws the Current column and
 * colours it red. In the other direction, typed text is checked by typedValue and then written
 * with setValue. The hexadecimal mode is a single flag shared by all rows, and it governs both how
 * integers are shown and how typed ones are read.
 */
#include "MMSExplorer/MonitoringParameterListItem.h"

#include <limits.h>
#include <math.h>

#include <QBrush>
#include <QTreeWidget>

#include "klib/klib_cfg.h"

namespace UI {

// Shared by all rows; changing it does not redraw them, so the list calls toggleHex on each.
bool MonitoringParameterListItem::m_isDisplayHex = false;

namespace {

bool isIntegerCode(unsigned int code) {
    return code == EXPLORER_TYPE_S8 || code == EXPLORER_TYPE_S16 || code == EXPLORER_TYPE_S32 ||
           code == EXPLORER_TYPE_U8 || code == EXPLORER_TYPE_U16 || code == EXPLORER_TYPE_U32;
}

bool isSignedCode(unsigned int code) {
    return code == EXPLORER_TYPE_S8 || code == EXPLORER_TYPE_S16 || code == EXPLORER_TYPE_S32;
}

// Meaningful for integer codes only: other codes also end in 32, so callers test isIntegerCode
// first.
int widthOf(unsigned int code) {
    switch (code) {
        case EXPLORER_TYPE_S8: case EXPLORER_TYPE_U8: return 8;
        case EXPLORER_TYPE_S16: case EXPLORER_TYPE_U16: return 16;
        default: return 32;
    }
}

// An integer limit of the parameter, its 32 bits read as the parameter's
// type reads them; false when it has none.
bool integerLimit(const KVariant& v, bool isSigned, long long* out) {
    if (v.getType() != 0 && v.getType() != 1) return false;
    *out = isSigned ? (long long)v.toInt32() : (long long)v.toUInt32();
    return true;
}

// Reads a limit of variant type 0 (signed), 1 (unsigned) or 3 (float) as a double. Other types
// mean there is no limit, and out is left untouched.
bool floatLimit(const KVariant& v, double* out) {
    if (v.getType() != 0 && v.getType() != 1 && v.getType() != 3) return false;
    *out = v.getType() == 3 ? (double)v.toFloat() : (v.getType() == 0 ? (double)v.toInt32() : (double)v.toUInt32());
    return true;
}

}  // namespace

// Takes over the caller's reference to data, which the destructor gives back. The status is
// written only when data is null, so the caller has to initialise it. Registration comes last,
// when the columns, including the type code that showValue reads, are already filled.
MonitoringParameterListItem::MonitoringParameterListItem(IExplorerModelData* data, QTreeWidget* view,
                                                         unsigned int* status)
    : QTreeWidgetItem(view), mp_modelData(data) {
    if (mp_modelData == nullptr) {
        if (status != nullptr) *status = (unsigned int)KERR_FAIL;
        return;
    }
    (void)update();
    setToolTip(COLUMN_ADDRESS, text(COLUMN_ADDRESS));
    setToolTip(COLUMN_CURRENT, text(COLUMN_CURRENT));
    (void)mp_modelData->registerObserver(this);
}

// Unregisters before releasing: the release may end the object's life, and until then it could
// still notify this row.
MonitoringParameterListItem::~MonitoringParameterListItem() {
    if (mp_modelData != nullptr) {
        (void)mp_modelData->unregisterObserver(this);
        (void)mp_modelData->release();
    }
}

// Read back from the column that update() filled, so it is 0 until update() has run.
unsigned int MonitoringParameterListItem::typeCode() const { return text(COLUMN_TYPE_CODE).toUInt(); }

// Reads everything from the model again and fills the columns. The type comes before the value,
// because the code decides whether the value is shown in hexadecimal.
kerr_t MonitoringParameterListItem::update() {
    if (mp_modelData == nullptr) return KERR_FAIL;
    const QString address = QString::fromStdString(mp_modelData->address());
    setText(COLUMN_ADDRESS, address);
    setToolTip(COLUMN_ADDRESS, address);
    unsigned int error = 0;
    const unsigned int code = mp_modelData->valueType(&error);
    setText(COLUMN_TYPE, TypeNotoString(code));
    setText(COLUMN_TYPE_CODE, QString::number(code));
    showCurrent(mp_modelData->value(&error), code);
    setText(COLUMN_MAX, ValuttoString(mp_modelData->maximumValue(&error)));
    setText(COLUMN_MIN, ValuttoString(mp_modelData->minimumValue(&error)));
    setText(COLUMN_DEFAULT, ValuttoString(mp_modelData->defaultValue()));
    setText(COLUMN_STATE, QString::number(mp_modelData->state()));
    return (kerr_t)error;
}

// The quick path for value changes: it uses the type code stored in its column, so update() has to
// have run for the present data.
void MonitoringParameterListItem::showValue() { showCurrent(mp_modelData->value(), typeCode()); }

// From the value itself, not from the column's text, so a second switch to
// hexadecimal (or a typed text) changes nothing.
void MonitoringParameterListItem::showCurrent(const KVariant& value, unsigned int code) {
    setText(COLUMN_CURRENT, m_isDisplayHex && isIntegerCode(code) ? hexText(value, code) : ValuttoString(value));
    setToolTip(COLUMN_CURRENT, text(COLUMN_CURRENT));
}

void MonitoringParameterListItem::toggleHex(bool hex) {
    m_isDisplayHex = hex;
    if (mp_modelData != nullptr) showValue();
}

// Called once the edited text stands in the column. A refused text, or a value the model does not
// take, is replaced by the model's value. After a successful write nothing is redrawn here; that
// happens when the model reports the change to dataChanged.
kerr_t MonitoringParameterListItem::currentDataChange() {
    if (mp_modelData == nullptr) return KERR_FAIL;
    const QString typed = text(COLUMN_CURRENT);
    const unsigned int code = mp_modelData->valueType();
    KVariant value;
    if (!typedValue(typed, code, m_isDisplayHex, mp_modelData->minimumValue(), mp_modelData->maximumValue(),
                    &value)) {
        K_LOG("[W] MonitoringParameterListItem::currentDataChange - [%s] refused for %s\n",
              typed.toUtf8().constData(), mp_modelData->address().c_str());
        showValue();
        return KERR_FAIL;
    }
    const kerr_t rc = mp_modelData->setValue(value);
    if (KLIB_FAILED(rc)) showValue();
    return rc;
}

// Adds one to an integer. At the maximum, and for strings and floats, nothing is written and the
// result is 0, so this is no failure.
kerr_t MonitoringParameterListItem::currentDataInc() {
    if (mp_modelData == nullptr) return KERR_FAIL;
    const unsigned int code = mp_modelData->valueType();
    if (isSignedCode(code)) {
        const int value = mp_modelData->value().toInt32(), top = mp_modelData->maximumValue().toInt32();
        // Compared before adding: the value is below top here, so value + 1 cannot overflow, even
        // with top at the largest int.
        return value < top ? mp_modelData->setValue(KVariant(value + 1)) : 0;
    }
    if (isIntegerCode(code)) {
        const unsigned int value = mp_modelData->value().toUInt32(), top = mp_modelData->maximumValue().toUInt32();
        return value < top ? mp_modelData->setValue(KVariant(value + 1u)) : 0;
    }
    return 0;
}

// The mirror image of currentDataInc, with the minimum as its stop.
kerr_t MonitoringParameterListItem::currentDataDec() {
    if (mp_modelData == nullptr) return KERR_FAIL;
    const unsigned int code = mp_modelData->valueType();
    if (isSignedCode(code)) {
        const int value = mp_modelData->value().toInt32(), bottom = mp_modelData->minimumValue().toInt32();
        return value > bottom ? mp_modelData->setValue(KVariant(value - 1)) : 0;
    }
    if (isIntegerCode(code)) {
        const unsigned int value = mp_modelData->value().toUInt32(), bottom = mp_modelData->minimumValue().toUInt32();
        // An unsigned value above bottom is at least 1, so the subtraction cannot wrap: with value
        // and minimum both 0 nothing is written.
        return value > bottom ? mp_modelData->setValue(KVariant(value - 1u)) : 0;
    }
    return 0;
}

kerr_t MonitoringParameterListItem::dataChanged(const IExplorerModelData& data, unsigned int kind) {
    // Compares identity, so a notice from an object this row does not hold is turned away.
    if (&data != mp_modelData) return KERR_FAIL;
    if (kind != EXPLORER_CHANGED) return 0;
    showValue();
    // The colour stays through further changes until resetColor.
    setForeground(COLUMN_CURRENT, QBrush(Qt::red, Qt::SolidPattern));
    return 0;
}

// An empty brush removes the row's own colour, and the view's normal text colour applies again.
void MonitoringParameterListItem::resetColor() { setForeground(COLUMN_CURRENT, QBrush()); }

// Moves the row to other data, or detaches it when data is null; the column texts then stay as
// they were. The new data's reference passes to the row, as in the constructor.
kerr_t MonitoringParameterListItem::changeModelData(IExplorerModelData* data) {
    // Going on with the same object would release the reference the row still depends on.
    if (data == mp_modelData) return 0;
    if (mp_modelData != nullptr) {
        const kerr_t rc = mp_modelData->unregisterObserver(this);
        // The old data would go on notifying this row, so the row keeps it, reference included.
        if (KLIB_FAILED(rc)) return rc;
        (void)mp_modelData->release();
        mp_modelData = nullptr;
    }
    if (data == nullptr) return 0;
    const kerr_t rc = data->registerObserver(this);
    if (KLIB_FAILED(rc)) return rc;
    mp_modelData = data;
    return update();
}

// Converts decimal text without reporting errors: text that does not parse becomes 0 or 0.0, and
// an unknown code leaves a default KVariant. Checked input goes through typedValue, which uses
// this method for strings only.
KVariant MonitoringParameterListItem::StringtoValue(const QString& text, unsigned int code) {
    bool ok = false;
    KVariant value;
    switch (code) {
        case EXPLORER_TYPE_S8: {
            const short n = text.toShort(&ok, 10);
            value = (int)(signed char)(ok ? n : 0);
            break;
        }
        case EXPLORER_TYPE_S16: {
            // toShort fails outside -32768 to 32767, so "40000" becomes 0 here, while the unsigned
            // 16-bit case takes it as 40000.
            const short n = text.toShort(&ok, 10);
            value = (int)(ok ? n : 0);
            break;
        }
        case EXPLORER_TYPE_S32: {
            const qlonglong n = text.toLongLong(&ok, 10);
            value = (int)(uint32_t)(ok ? n : 0);
            break;
        }
        case EXPLORER_TYPE_U8: {
            const ushort n = text.toUShort(&ok, 10);
            value = (unsigned int)(unsigned char)(ok ? n : 0);
            break;
        }
        case EXPLORER_TYPE_U16: {
            const ushort n = text.toUShort(&ok, 10);
            value = (unsigned int)(ok ? n : 0);
            break;
        }
        case EXPLORER_TYPE_U32: {
            const qulonglong n = text.toULongLong(&ok, 10);
            value = (unsigned int)(ok ? n : 0);
            break;
        }
        case EXPLORER_TYPE_STRING: {
            // The length is counted in UTF-8 bytes, not in characters, so "ä" passes 2.
            const QByteArray bytes = text.toUtf8();
            (void)value.setString(bytes.constData(), (unsigned int)bytes.size());
            break;
        }
        case EXPLORER_TYPE_FLOAT: {
            const float f = text.toFloat(&ok);
            value = ok ? f : 0.0f;
            break;
        }
        default:
            break;
    }
    return value;
}

// Chooses by the variant's own type, not by the parameter's type code: 0 is signed, 1 unsigned, 2
// a UTF-8 string, 3 float. Other types show as empty text.
QString MonitoringParameterListItem::ValuttoString(const KVariant& value) {
    switch (value.getType()) {
        case 0: return QString::number(value.toInt32());
        case 1: return QString::number(value.toUInt32());
        case 2: return QString::fromUtf8(value.toString());
        // Six significant digits, so 0.1234567 shows as "0.123457"; reading the text back may not
        // give the exact value.
        case 3: return QString::number((double)value.toFloat(), 'g', 6);
        default: return QString();
    }
}

QString MonitoringParameterListItem::TypeNotoString(unsigned int code) {
    switch (code) {
        case EXPLORER_TYPE_S8: return QStringLiteral("Signed BYTE");
        case EXPLORER_TYPE_S16: return QStringLiteral("Signed Short");
        case EXPLORER_TYPE_S32: return QStringLiteral("Signed Long");
        case EXPLORER_TYPE_U8: return QStringLiteral("Unsigned BYTE");
        case EXPLORER_TYPE_U16: return QStringLiteral("Unsigned Short");
        case EXPLORER_TYPE_U32: return QStringLiteral("Unsigned Long");
        case EXPLORER_TYPE_STRING: return QStringLiteral("String");
        case EXPLORER_TYPE_FLOAT: return QStringLiteral("float");
        default: return QString();
    }
}

// Shows an integer at its type's full width. A signed 8-bit -1 has the bits 0xFFFFFFFF, is masked
// to 0xFF and shows as "0xFF"; an unsigned 16-bit 10 shows as "0x000A".
QString MonitoringParameterListItem::hexText(const KVariant& value, unsigned int code) {
    const unsigned int bits = value.getType() == 0 ? (unsigned int)value.toInt32() : value.toUInt32();
    const int width = widthOf(code);
    // Width 32 is kept apart because shifting a 32-bit value by 32 is undefined.
    const unsigned int shown = width == 32 ? bits : bits & ((1u << width) - 1u);
    // toUpper applies to the digits only, so the prefix keeps its small x.
    return QLatin1String("0x") + QStringLiteral("%1").arg(shown, width / 4, 16, QLatin1Char('0')).toUpper();
}

// Decides whether typed text is a value the parameter may take. False means refused, with value
// left as it was. Numbers must fit both the type's range and the limits, where the parameter has
// them.
bool MonitoringParameterListItem::typedValue(const QString& text, unsigned int code, bool hex,
                                             const KVariant& minimum, const KVariant& maximum, KVariant* value) {
    if (value == nullptr) return false;
    const QString typed = text.trimmed();
    // Strings are taken as typed, with surrounding spaces and without a limit check; only numbers
    // use the trimmed text.
    if (code == EXPLORER_TYPE_STRING) {
        *value = StringtoValue(text, code);
        return true;
    }
    if (code == EXPLORER_TYPE_FLOAT) {
        bool ok = false;
        const float f = typed.toFloat(&ok);
        // NaN has to be caught here: it compares false against both limits and would pass the
        // tests below.
        if (!ok || !isfinite(f)) return false;
        double low = 0, high = 0;
        if (floatLimit(minimum, &low) && (double)f < low) return false;
        if (floatLimit(maximum, &high) && (double)f > high) return false;
        *value = f;
        return true;
    }
    if (!isIntegerCode(code)) return false;

    // Decimal in decimal mode; C notation (0x, a leading 0 for octal) in
    // hexadecimal mode.
    bool ok = false;
    // Base 0 goes by the prefix: in hexadecimal mode "0x10" is 16 and "010" is 8, but a plain "10"
    // is still ten.
    long long n = typed.toLongLong(&ok, hex ? 0 : 10);
    if (!ok) return false;
    const int width = widthOf(code);
    // The number of values the type has, 256 for 8 bits. It is computed in 64 bits because 1 << 32
    // would not fit an int.
    const long long span = 1LL << width;
    if (isSignedCode(code)) {
        // What the column shows for a negative value reads back as it.
        if (hex && n >= span / 2 && n < span) n -= span;
        // For 8 signed bits this admits -128 to 127. In hexadecimal mode "0xFF" was read as 255
        // and has already become -1 by now; in decimal mode 255 is refused.
        if (n < -span / 2 || n >= span / 2) return false;
    } else if (n < 0 || n >= span) {
        return false;
    }
    // A limit is compared only when integerLimit finds one, so a parameter without limits is bound
    // by its type's range alone.
    long long lowest = 0, highest = 0;
    if ((integerLimit(minimum, isSignedCode(code), &lowest) && n < lowest) ||
        (integerLimit(maximum, isSignedCode(code), &highest) && n > highest))
        return false;
    // The variant gets the signedness of the parameter, which ValuttoString later goes by; the
    // range check above makes both casts lossless.
    if (isSignedCode(code)) *value = (int)n;
    else *value = (unsigned int)n;
    return true;
}

}  // namespace UI
