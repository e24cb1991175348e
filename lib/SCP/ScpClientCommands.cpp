/*
 * Applies incoming lines about parameter values, ratios, texts and descriptions to the model
 * behind reporter.parameter, and fills the matching requests. A constructor registers the elements
 * that make up a line, set fills those a request needs, and receive hands an incoming line to
 * receiveLine. run and notify work from the element values, so these must be filled first. Where
 * they write to a cell, they look up the address, check x and y, call the model and print a report
 * line. Negative codes are errors, and several reports show a result of 1 as "modified".
 */
#include "SCP/ScpClientCommands.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "SCP/ScpHeap.h"
#include "SCP/ScpSessionData.h"

namespace SCP {

namespace {

// Elements with kBoth carry the request flag as well, while kIn marks those that come only with an
// incoming line.
constexpr uint8_t kBoth = SCP_CLIENT_REQUEST | SCP_CLIENT_INCOMING | SCP_CLIENT_JSON;
constexpr uint8_t kIn = SCP_CLIENT_INCOMING | SCP_CLIENT_JSON;
constexpr uint32_t kClientTextChars = 33;

// One report line, built piece by piece and handed to the debug output whole.
class ClientReportLine {
public:
    void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        if (m_length >= sizeof m_text - 1) return;
        va_list args;
        va_start(args, format);
        const int n = vsnprintf(m_text + m_length, sizeof m_text - m_length, format, args);
        va_end(args);
        // vsnprintf returns the length it wanted, not what fitted, so the count is clamped to the
        // space left. At m_length 1190 there are 10 bytes left; a piece of 25 characters writes 9
        // and a NUL, and m_length becomes 1199. Later calls then return at once.
        if (n > 0) m_length += (size_t)n < sizeof m_text - m_length ? (size_t)n : sizeof m_text - 1 - m_length;
    }
    void text(const ScpString& s) {
        for (uint32_t i = 0; i < s.size() && m_length < sizeof m_text - 1; ++i) {
            const unsigned int c = s[i].get();
            // A zero or a character outside ASCII becomes a blank, since a zero would end the C
            // string early and cut off the rest of the report.
            m_text[m_length++] = c < 0x80 && c != 0 ? (char)c : ' ';
        }
        m_text[m_length] = '\0';
    }
    // A value as "%s" when it is text, else "%d".
    void value(const char* head, int32_t x, int32_t y, const KVariant& v, const char* integerTail) {
        // toString sets the flag that picks the form. With head "  Res: ", x 3, y 0 and the
        // integer 5 the result is "  Res: (3, 0) = 5" plus the tail; text gets no tail.
        bool isText = false;
        const char* t = v.toString(&isText);
        if (isText) add("%s(%d, %d) = %s", head, x, y, t ? t : "");
        else add("%s(%d, %d) = %d%s", head, x, y, v.toInt32(), integerTail);
    }
    // The line goes out as an argument of "%s", so a percent sign in a parameter text is not read
    // as a format.
    void flush() { (void)ScpDebugOutput("%s", m_text); }

private:
    char m_text[1200] = {};
    size_t m_length = 0;
};

// The address's index in the model: 0, 0x80000005 for one it does not know.
int32_t clientLookup(ScpInfoReporter& reporter, const ScpElementAlNum& address, uint32_t& index) {
    // This is the null check for the model that callers rely on: once the result is 0, they use
    // reporter.parameter without testing it again.
    if (reporter.parameter == nullptr) return SCP_E_INTERNAL;
    return reporter.parameter->getIndexFromAddress(index, address.get()) < 0 ? SCP_E_UNKNOWN_ADDRESS : 0;
}

// Tests the sign alone, because the callers cast x and y to unsigned afterwards and -1 would turn
// into 4294967295.
int32_t clientCheckSubAddress(int32_t x, int32_t y) { return x < 0 || y < 0 ? SCP_E_INVALID_ARGUMENT : 0; }

uint32_t clientResolution(const ScpInfoReporter& reporter) {
    return reporter.session != nullptr ? reporter.session->getResolution() : 0;
}

void clientSetAddress(ScpElementAlNum& element, const char* address) { (void)element.set(address); }

}  // namespace

// ----------------------------------------------------------------------- get

ScpClientCommandGET::ScpClientCommandGET() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, kBoth);
    (void)m_elements.append(&m_x, kBoth);
    (void)m_elements.append(&m_y, kBoth);
    (void)m_elements.append(&m_param, kIn);
}

// Leaves m_param alone, as the value comes with the incoming line and is no part of the request.
int32_t ScpClientCommandGET::set(const ScpString& address, int32_t x, int32_t y) {
    (void)m_address.set(address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    return 0;
}

int32_t ScpClientCommandGET::set(const char* address, int32_t x, int32_t y) {
    clientSetAddress(m_address, address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    return 0;
}

int32_t ScpClientCommandGET::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                     ScpInfoReporter& reporter) {
    // Two of the origin values carry the extra bit 0x20 and the third 0x80: origin 1 gives 0x21,
    // 0x21 and 0x81. GETN and GETT pass the plain origin three times.
    return receiveLine(keys, tokens, reporter, origin | 0x20, origin | 0x20, origin | 0x80, true);
}

int32_t ScpClientCommandGET::run(uint8_t origin, ScpInfoReporter& reporter) {
    uint32_t index = 0;
    int32_t r = clientLookup(reporter, m_address, index);
    if (r < 0) return r;
    const int32_t x = m_x.get(), y = m_y.get();
    if ((r = clientCheckSubAddress(x, y)) < 0) return r;
    const KVariant received(m_param.get());
    // Must follow the sign check, since x and y are cast to unsigned here. A negative result
    // leaves before anything is printed; 0 or more is kept as the return value.
    r = reporter.parameter->setValue(origin, index, (uint32_t)x, (uint32_t)y, received);
    if (r < 0) return r;
    // Read back after the write, so the report can set the value the model now holds (Mem) beside
    // the one that was received (Res).
    KVariant stored;
    (void)reporter.parameter->getValue(stored, origin, index, (uint32_t)x, (uint32_t)y);
    ClientReportLine line;
    line.add("\t[%d][GET] ", origin + 1);
    line.text(m_address.get());
    line.value("  Res: ", x, y, received, "");
    line.add(" ");
    line.value("  Mem: ", x, y, stored, " ");
    if (r == 1) line.add(" modified");
    line.add("\n");
    line.flush();
    return r;
}

// A GET cannot be notified: the line is reported as NG with its address and refused, and the model
// is not touched. GETN and GETT do the same.
int32_t ScpClientCommandGET::notify(uint8_t origin, ScpInfoReporter&) {
    ClientReportLine line;
    line.add("\t[%d][NOTIFY GET] = ", origin + 1);
    line.text(m_address.get());
    line.add(" -- NG\n\n");
    line.flush();
    return SCP_E_WRONG_FORMAT;
}

// ---------------------------------------------------------------------- getn

ScpClientCommandGETN::ScpClientCommandGETN() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, kBoth);
    (void)m_elements.append(&m_x, kBoth);
    (void)m_elements.append(&m_y, kBoth);
    (void)m_elements.append(&m_nparam, kIn);
}

int32_t ScpClientCommandGETN::set(const char* address, int32_t x, int32_t y) {
    clientSetAddress(m_address, address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    return 0;
}

int32_t ScpClientCommandGETN::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                      ScpInfoReporter& reporter) {
    return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
}

int32_t ScpClientCommandGETN::run(uint8_t origin, ScpInfoReporter& reporter) {
    uint32_t index = 0;
    int32_t r = clientLookup(reporter, m_address, index);
    if (r < 0) return r;
    const int32_t x = m_x.get(), y = m_y.get();
    if ((r = clientCheckSubAddress(x, y)) < 0) return r;
    const uint32_t resolution = clientResolution(reporter);
    // The write and the read back below use the same resolution, so Res and Mem are on one scale.
    r = reporter.parameter->setRatio(origin, index, (uint32_t)x, (uint32_t)y, (uint32_t)m_nparam.get(), resolution);
    if (r < 0) return r;
    uint32_t stored = 0;
    (void)reporter.parameter->getRatio(stored, resolution, origin, index, (uint32_t)x, (uint32_t)y);
    ClientReportLine line;
    line.add("\t[%d][GETN] ", origin + 1);
    line.text(m_address.get());
    line.add("  Res: (%d, %d) = %d", x, y, m_nparam.get());
    line.add(" ");
    line.add("  Mem: (%d, %d) = %d ", x, y, (int32_t)stored);
    if (r == 1) line.add(" modified");
    line.add("\n");
    line.flush();
    return r;
}

int32_t ScpClientCommandGETN::notify(uint8_t origin, ScpInfoReporter&) {
    ClientReportLine line;
    line.add("\t[%d][NOTIFY GETN] = ", origin + 1);
    line.text(m_address.get());
    line.add(" -- NG\n\n");
    line.flush();
    return SCP_E_WRONG_FORMAT;
}

// ---------------------------------------------------------------------- gett

ScpClientCommandGETT::ScpClientCommandGETT() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, kBoth);
    (void)m_elements.append(&m_x, kBoth);
    (void)m_elements.append(&m_y, kBoth);
    (void)m_elements.append(&m_text, kIn);
}

int32_t ScpClientCommandGETT::set(const char* address, int32_t x, int32_t y) {
    clientSetAddress(m_address, address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    return 0;
}

int32_t ScpClientCommandGETT::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                      ScpInfoReporter& reporter) {
    return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
}

int32_t ScpClientCommandGETT::run(uint8_t origin, ScpInfoReporter& reporter) {
    uint32_t index = 0;
    int32_t r = clientLookup(reporter, m_address, index);
    if (r < 0) return r;
    const int32_t x = m_x.get(), y = m_y.get();
    if ((r = clientCheckSubAddress(x, y)) < 0) return r;
    // The received text is copied into a string of 33 characters on the SCP heap, so a longer one
    // is cut for the model. Of 40 characters at most the first 33 are passed on, while the Res
    // part of the report takes the text as received.
    ScpString text(kClientTextChars, "UnicodeString", getScpHeapId());
    for (uint32_t i = 0; i < m_text.get().size() && i < kClientTextChars; ++i) (void)text.append(m_text.get()[i]);
    r = reporter.parameter->setText(origin, index, (uint32_t)x, (uint32_t)y, text);
    if (r < 0) return r;
    ScpString stored(kClientTextChars, "UnicodeString", getScpHeapId());
    (void)reporter.parameter->getText(stored, origin, index, (uint32_t)x, (uint32_t)y);
    ClientReportLine line;
    line.add("\t[%d][GET] ", origin + 1);
    line.text(m_address.get());
    line.add("  Res: (%d, %d) = ", x, y);
    line.text(m_text.get());
    line.add(" ");
    line.add("  Mem: (%d, %d) = ", x, y);
    line.text(stored);
    line.add(" ");
    if (r == 1) line.add(" modified");
    line.add("\n");
    line.flush();
    return r;
}

int32_t ScpClientCommandGETT::notify(uint8_t origin, ScpInfoReporter&) {
    ClientReportLine line;
    line.add("\t[%d][NOTIFY GETT] = ", origin + 1);
    line.text(m_address.get());
    line.add(" -- NG\n\n");
    line.flush();
    return SCP_E_WRONG_FORMAT;
}

// ----------------------------------------------------------------------- set

ScpClientCommandSET::ScpClientCommandSET() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, kBoth);
    (void)m_elements.append(&m_x, kBoth);
    (void)m_elements.append(&m_y, kBoth);
    (void)m_elements.append(&m_param, kBoth);
    (void)m_elements.append(&m_text, kIn);
}

int32_t ScpClientCommandSET::set(const char* address, int32_t x, int32_t y, const KVariant& value) {
    clientSetAddress(m_address, address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    (void)m_param.set(value);
    return 0;
}

// Names the same optional element as isOK below; the two must stay in step, or a line could pass
// one and fail the other.
int32_t ScpClientCommandSET::decode(ScpUnicodeStringTable& keys, ScpDataTable& tokens) {
    return decodeOptional(keys, tokens, "text");
}

bool ScpClientCommandSET::isOK(uint8_t mask) const { return isOKOptional(mask, "text"); }

int32_t ScpClientCommandSET::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                     ScpInfoReporter& reporter) {
    // Three different origin values go in: for origin 1 these are 0x01, 0x41 and 0x81. This is
    // also the only receive in these classes that passes false as the last argument.
    return receiveLine(keys, tokens, reporter, origin, origin | 0x40, origin | 0x80, false);
}

int32_t ScpClientCommandSET::run(uint8_t origin, ScpInfoReporter& reporter) {
    uint32_t index = 0;
    // Kept apart from r because overrideError needs both at the end; past the next line lookup is
    // 0, as clientLookup returns 0 or a negative code.
    const int32_t lookup = clientLookup(reporter, m_address, index);
    if (lookup < 0) return lookup;
    const int32_t x = m_x.get(), y = m_y.get();
    int32_t r = clientCheckSubAddress(x, y);
    if (r < 0) return r;
    r = reporter.parameter->setValue(origin, index, (uint32_t)x, (uint32_t)y, m_param.get());
    if (r < 0) return r;
    KVariant stored;
    (void)reporter.parameter->getValue(stored, origin, index, (uint32_t)x, (uint32_t)y);
    ClientReportLine line;
    line.add("\t[%d][SET] ", origin + 1);
    line.text(m_address.get());
    line.value("  Mem: ", x, y, stored, "");
    line.add(" ");
    line.value("  Res: ", x, y, m_param.get(), "");
    line.add(" \"");
    line.text(m_text.get());
    line.add("\"\n");
    line.flush();
    return overrideError(r, lookup);
}

// Writes the value as run does, but marks a result of 1 as modified, prints no text and returns
// the model's result without passing it through overrideError.
int32_t ScpClientCommandSET::notify(uint8_t origin, ScpInfoReporter& reporter) {
    uint32_t index = 0;
    int32_t r = clientLookup(reporter, m_address, index);
    if (r < 0) return r;
    const int32_t x = m_x.get(), y = m_y.get();
    if ((r = clientCheckSubAddress(x, y)) < 0) return r;
    r = reporter.parameter->setValue(origin, index, (uint32_t)x, (uint32_t)y, m_param.get());
    if (r < 0) return r;
    KVariant stored;
    (void)reporter.parameter->getValue(stored, origin, index, (uint32_t)x, (uint32_t)y);
    ClientReportLine line;
    line.add("\t[%d][NOFITY SET] ", origin + 1);
    line.text(m_address.get());
    line.value("  Res: ", x, y, m_param.get(), "");
    line.add(" ");
    line.value("  Mem: ", x, y, stored, "");
    if (r == 1) line.add(" modified");
    line.add("\n");
    line.flush();
    return r;
}

// ---------------------------------------------------------------------- setn

ScpClientCommandSETN::ScpClientCommandSETN() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, kBoth);
    (void)m_elements.append(&m_x, kBoth);
    (void)m_elements.append(&m_y, kBoth);
    (void)m_elements.append(&m_param, kBoth);
    (void)m_elements.append(&m_text, kIn);
}

int32_t ScpClientCommandSETN::set(const char* address, int32_t x, int32_t y, int32_t ratio) {
    clientSetAddress(m_address, address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    (void)m_param.set(ratio);
    return 0;
}

int32_t ScpClientCommandSETN::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                      ScpInfoReporter& reporter) {
    return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
}

int32_t ScpClientCommandSETN::run(uint8_t origin, ScpInfoReporter& reporter) {
    uint32_t index = 0;
    const int32_t lookup = clientLookup(reporter, m_address, index);
    if (lookup < 0) return lookup;
    // One axis may be given as all, but not both at once. An axis on all must still return 0 or
    // more from get(), or the first two tests refuse it.
    if (m_x.get() < 0 || m_y.get() < 0 || (m_x.isAll() && m_y.isAll())) return SCP_E_INVALID_ARGUMENT;
    ScpAddressAttrib attrib;
    (void)reporter.parameter->getAttrib(attrib, index);
    // Half-open ranges: an axis on all runs from 0 up to the count in attrib, a fixed one covers
    // just its own value. With x on all, xnum 4 and y 2, the loops visit x 0 to 3 at y 2. A count
    // of 0 means no pass, and the result stays 0.
    const int32_t x0 = m_x.isAll() ? 0 : m_x.get();
    const int32_t x1 = m_x.isAll() ? attrib.xnum : m_x.get() + 1;
    const int32_t y0 = m_y.isAll() ? 0 : m_y.get();
    const int32_t y1 = m_y.isAll() ? attrib.ynum : m_y.get() + 1;
    const int32_t param = m_param.get();
    // A negative param is written as ratio 0: -5 becomes 0, where a plain cast would give
    // 4294967291. The report shows both, the ratio after Mem and the raw param after Res.
    const uint32_t ratio = param < 0 ? 0 : (uint32_t)param;
    const uint32_t resolution = clientResolution(reporter);
    int32_t result = 0;
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            const int32_t r = reporter.parameter->setRatio(origin, index, (uint32_t)x, (uint32_t)y, ratio, resolution);
            if (r < 0) {
                // A refused write is not returned as its own code: a negative param gives 1,
                // otherwise the result is lookup, which is 0 at this point. Refused cells print no
                // report line.
                result = param < 0 ? 1 : lookup;
                // Leaves the x loop only. With x on all this ends the work, since y then has a
                // single value; with y on all the next y is still tried.
                break;
            }
            ClientReportLine line;
            line.add("\t[%d][SET] ", origin + 1);
            line.text(m_address.get());
            line.add("  Mem: (%d, %d) = %d", x, y, (int32_t)ratio);
            line.add(" ");
            line.add("  Res: (%d, %d) = %d", x, y, param);
            line.add(" \"");
            line.text(m_text.get());
            line.add("\"\n");
            line.flush();
            // Overwritten cell by cell, so the caller gets the outcome of the last one tried.
            result = overrideError(r, lookup);
        }
    }
    return result;
}

int32_t ScpClientCommandSETN::notify(uint8_t origin, ScpInfoReporter& reporter) {
    uint32_t index = 0;
    const int32_t lookup = clientLookup(reporter, m_address, index);
    if (lookup < 0) return lookup;
    const int32_t x = m_x.get(), y = m_y.get();
    int32_t r = clientCheckSubAddress(x, y);
    if (r < 0) return r;
    const int32_t param = m_param.get();
    const uint32_t ratio = param < 0 ? 0 : (uint32_t)param;
    const uint32_t resolution = clientResolution(reporter);
    r = reporter.parameter->setRatio(origin, index, (uint32_t)x, (uint32_t)y, ratio, resolution);
    // Maps a refused write as run does, but goes on: the read back and the report follow in either
    // case.
    const int32_t result = r >= 0 ? r : (param < 0 ? 1 : lookup);
    uint32_t stored = 0;
    (void)reporter.parameter->getRatio(stored, resolution, origin, index, (uint32_t)x, (uint32_t)y);
    ClientReportLine line;
    line.add("\t[%d][NOFITY SET] ", origin + 1);
    line.text(m_address.get());
    line.add("  Res: (%d, %d) = %d", x, y, (int32_t)ratio);
    line.add(" ");
    line.add("  Mem: (%d, %d) = %d ", x, y, (int32_t)stored);
    if (result == 1) line.add(" modified");
    else if (result < 0) line.add(" -- NG\n");
    line.add("\n");
    line.flush();
    return result;
}

// ---------------------------------------------------------------------- setr

ScpClientCommandSETR::ScpClientCommandSETR() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, kBoth);
    (void)m_elements.append(&m_x, kBoth);
    (void)m_elements.append(&m_y, kBoth);
    (void)m_elements.append(&m_param, kBoth);
}

int32_t ScpClientCommandSETR::set(const char* address, int32_t x, int32_t y, int32_t step) {
    clientSetAddress(m_address, address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    (void)m_param.set(step);
    return 0;
}

int32_t ScpClientCommandSETR::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                      ScpInfoReporter& reporter) {
    return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
}

// The answer to a request of this kind changes nothing in the model and prints nothing; the write
// happens in notify.
int32_t ScpClientCommandSETR::run(uint8_t, ScpInfoReporter&) { return 0; }

int32_t ScpClientCommandSETR::notify(uint8_t origin, ScpInfoReporter& reporter) {
    uint32_t index = 0;
    int32_t r = clientLookup(reporter, m_address, index);
    if (r < 0) return r;
    const int32_t x = m_x.get(), y = m_y.get();
    if ((r = clientCheckSubAddress(x, y)) < 0) return r;
    // m_param goes to the model as a plain integer through setValue, not through setRatio. The
    // cast to int picks the KVariant constructor, as int32_t is not int on every platform.
    r = reporter.parameter->setValue(origin, index, (uint32_t)x, (uint32_t)y, KVariant((int)m_param.get()));
    if (r < 0) return r;
    KVariant stored;
    (void)reporter.parameter->getValue(stored, origin, index, (uint32_t)x, (uint32_t)y);
    ClientReportLine line;
    line.add("\t[%d][NOFITY SETR] ", origin + 1);
    line.text(m_address.get());
    line.add("  Res: (%d, %d) = %d", x, y, m_param.get());
    line.add(" ");
    line.add("  Mem: (%d, %d) = %d ", x, y, stored.toInt32());
    if (r == 1) line.add(" modified");
    line.add("\n");
    line.flush();
    return r;
}

// ---------------------------------------------------------------------- sett

ScpClientCommandSETT::ScpClientCommandSETT() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, kBoth);
    (void)m_elements.append(&m_x, kBoth);
    (void)m_elements.append(&m_y, kBoth);
    (void)m_elements.append(&m_text, kBoth);
}

int32_t ScpClientCommandSETT::set(const char* address, int32_t x, int32_t y, const ScpString& text) {
    clientSetAddress(m_address, address);
    (void)m_x.set(x);
    (void)m_y.set(y);
    (void)m_text.set(text);
    return 0;
}

int32_t ScpClientCommandSETT::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                      ScpInfoReporter& reporter) {
    return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
}

// As with SETR, the answer has no effect; notify is what stores the text.
int32_t ScpClientCommandSETT::run(uint8_t, ScpInfoReporter&) { return 0; }

int32_t ScpClientCommandSETT::notify(uint8_t origin, ScpInfoReporter& reporter) {
    uint32_t index = 0;
    int32_t r = clientLookup(reporter, m_address, index);
    if (r < 0) return r;
    const int32_t x = m_x.get(), y = m_y.get();
    if ((r = clientCheckSubAddress(x, y)) < 0) return r;
    // The write has to come first, because m_text is replaced further down by what the model
    // holds.
    r = reporter.parameter->setText(origin, index, (uint32_t)x, (uint32_t)y, m_text.get());
    if (r < 0) return r;
    // Address and text are read back from the model and put into the elements, so after notify the
    // object holds the model's version and no longer the received one. The report below prints
    // these replaced elements, so it shows one value instead of a Res and Mem pair.
    ScpString canonical(201, "UnicodeString", getScpHeapId());
    (void)reporter.parameter->getAddress(canonical, index);
    ScpString stored(kClientTextChars, "UnicodeString", getScpHeapId());
    (void)reporter.parameter->getText(stored, origin, index, (uint32_t)x, (uint32_t)y);
    (void)m_address.set(canonical);
    (void)m_text.set(stored);
    ClientReportLine line;
    line.add("\t[%d][NOTIFY SETT] ", origin + 1);
    line.text(m_address.get());
    line.add("(%d, %d) = ", x, y);
    line.text(m_text.get());
    if (r == 1) line.add(" modified");
    line.add("\n");
    line.flush();
    return r;
}

// -------------------------------------------------------------------- prmnum

ScpClientCommandPRMNUM::ScpClientCommandPRMNUM() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_number, kIn);
}

int32_t ScpClientCommandPRMNUM::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                        ScpInfoReporter& reporter) {
    return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
}

// Shared by run and notify, which differ only in the head printed in the report. There is no
// address to look up, so the model is checked for null here and not by clientLookup.
int32_t ScpClientCommandPRMNUM::apply(uint8_t origin, ScpInfoReporter& reporter, const char* head) {
    if (reporter.parameter == nullptr) return SCP_E_INTERNAL;
    const int32_t r = reporter.parameter->setAddressNum((uint32_t)m_number.get());
    // The report is printed whatever setAddressNum returned; a failure shows only in the result.
    ClientReportLine line;
    line.add("\t[%d][%s] = %d\n", origin + 1, head, m_number.get());
    line.flush();
    return r;
}

int32_t ScpClientCommandPRMNUM::run(uint8_t origin, ScpInfoReporter& reporter) {
    return apply(origin, reporter, "PRMNUM");
}

int32_t ScpClientCommandPRMNUM::notify(uint8_t origin, ScpInfoReporter& reporter) {
    return apply(origin, reporter, "NOTIFY PRMNUM");
}

// ------------------------------------------------------------------- prminfo

namespace {

// Code points as ASCII, a blank for the rest, at most 32, up to a NUL.
void clientAscii32(char (&out)[33], const ScpString& text) {
    // n stops at 32, which leaves the last of the 33 places for the NUL: a text of 40 characters
    // gives 32 characters and a NUL in out[32].
    uint32_t n = 0;
    for (uint32_t i = 0; i < text.size() && n < 32; ++i) {
        const unsigned int c = text[i].get();
        if (c == 0) break;
        out[n++] = c < 0x80 ? (char)c : ' ';
    }
    out[n] = '\0';
}

}  // namespace

// m_index is the only element registered with the request flag: a request names an index, and the
// description of the parameter comes in the others.
ScpClientCommandPRMINFO::ScpClientCommandPRMINFO() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_index, kBoth);
    ScpElement* incoming[] = {&m_address, &m_xnum, &m_ynum, &m_min,    &m_max,    &m_default,
                              &m_unit,    &m_type, &m_ui,   &m_attrib, &m_scaling};
    for (ScpElement* e : incoming) (void)m_elements.append(e, kIn);
}

// Returns the element's own result, where the other set methods here return 0.
int32_t ScpClientCommandPRMINFO::set(int32_t index) { return m_index.set(index); }

int32_t ScpClientCommandPRMINFO::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                         ScpInfoReporter& reporter) {
    return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
}

// Rebuilds a full ScpAddressAttrib from the elements and stores it under m_index. The answer flag
// changes the report text, not what is stored.
int32_t ScpClientCommandPRMINFO::apply(uint8_t origin, ScpInfoReporter& reporter, bool answer) {
    if (m_index.get() < 0) return SCP_E_INVALID_ARGUMENT;
    if (reporter.parameter == nullptr) return SCP_E_INTERNAL;
    char type[33], ui[33], access[33], unit[33];
    clientAscii32(type, m_type.get());
    clientAscii32(ui, m_ui.get());
    clientAscii32(access, m_attrib.get());
    clientAscii32(unit, m_unit.get());
    ScpAddressAttrib attrib;
    // An address longer than attrib.address can hold is cut at its capacity.
    for (uint32_t i = 0; i < m_address.get().size() && attrib.address.size() < attrib.address.capacity(); ++i)
        (void)attrib.address.append(m_address.get()[i]);
    attrib.xnum = m_xnum.get();
    attrib.ynum = m_ynum.get();
    attrib.min = m_min.get();
    attrib.max = m_max.get();
    attrib.defaultValue = KVariant((int)m_default.get());
    attrib.scaling = m_scaling.get();
    // The three enum fields are assigned only after a successful conversion. A word that is not
    // recognised leaves its field as the ScpAddressAttrib constructor set it, and the line is
    // still applied.
    ScpAddressAttrib::Type t;
    if (ScpAddressAttrib::stringToType(t, type) >= 0) attrib.type = t;
    ScpAddressAttrib::UiType u;
    if (ScpAddressAttrib::stringToUiType(u, ui) >= 0) attrib.uiType = u;
    ScpAddressAttrib::Access a;
    if (ScpAddressAttrib::stringToAccess(a, access) >= 0) attrib.access = a;
    attrib.unit = unit;
    // The result is held back until the report is out, so a refused description is printed too,
    // marked NG.
    const int32_t r = reporter.parameter->setAttrib(attrib, (uint32_t)m_index.get());
    ClientReportLine line;
    line.add(answer ? "\t[%d][PRMINFO] [%d]" : "\t[%d][NOTIFY PRMINFO] [%d]", origin + 1, m_index.get());
    line.text(m_address.get());
    line.add(" = num:(%d x %d) min:%d max:%d default:%d unit:\"%s\"", attrib.xnum, attrib.ynum, attrib.min,
             attrib.max, m_default.get(), unit);
    // These words come from attrib, not from the received line, so they show the values in use
    // even if a received word was not recognised.
    line.add(" type:%s uitype:%s access:%s", attrib.typeToString(), attrib.uiTypeToString(),
             attrib.accessToString());
    // Scaling is stored in both cases but printed for an answer only.
    if (answer) line.add(" scaling:%d", attrib.scaling);
    if (r < 0) line.add(" -- NG\n");
    line.add("\n");
    line.flush();
    return r;
}

int32_t ScpClientCommandPRMINFO::run(uint8_t origin, ScpInfoReporter& reporter) { return apply(origin, reporter, true); }

int32_t ScpClientCommandPRMINFO::notify(uint8_t origin, ScpInfoReporter& reporter) {
    return apply(origin, reporter, false);
}

}  // namespace SCP
