#include "SCP/ScpServerCommands.h"

#include "SCP/ScpFile.h"
#include "SCP/ScpInterfaces.h"
#include "SCP/ScpSessionData.h"
#include "SCP/ScpUtil.h"
#include "klib/klib_printf.h"
#include "klib/klib_string.h"

namespace SCP {

namespace {

constexpr uint8_t kRequestReply = SCP_ELEMENT_REQUEST | SCP_ELEMENT_REPLY;

// The number of a "resolution" or "keepalive" data word: 0x80000000 for an
// empty text or one above 14 characters, 0x80000004 below the minimum.
int32_t scpmodeNumber(const ScpString& text, int32_t minimum, int32_t& value) {
    if (text.size() == 0 || text.size() > 14) return SCP_E_INTERNAL;
    char ascii[16];
    uint32_t n = 0;
    for (; n < text.size(); ++n) {
        char c = ' ';
        if (text[n].toAscii(c, ' ') != 0) c = ' ';
        ascii[n] = c;
    }
    ascii[n] = 0;
    const char* start = ascii[0] == '"' ? ascii + 1 : ascii;
    value = 0;
    char* end = nullptr;
    (void)klib_strntol(&value, start, &end, 10, (uint32_t)(ascii + n - start));
    if (end == start || value < minimum) return SCP_E_INVALID_ARGUMENT;
    return 0;
}

bool scpmodeIs(const ScpString& text, const char* word) { return text.compare(0, word, 0); }

// A block count a file block can satisfy, and a position in the file.
bool fileCountValid(int32_t count) { return count >= 0 && count <= (int32_t)SCP_FILE_BLOCK_SIZE; }

}  // namespace

// ---- scpmode -----------------------------------------------------------------

ScpServerCommandSCPMODE::ScpServerCommandSCPMODE() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_tag, kRequestReply);
    (void)m_elements.append(&m_data, kRequestReply);
}

int32_t ScpServerCommandSCPMODE::run(uint8_t, ScpInfoAccessor& accessor) {
    ScpSessionData* s = accessor.session;
    if (s == nullptr) return SCP_E_INTERNAL;
    const ScpString& tag = m_tag.get();
    const ScpString& data = m_data.get();
    if (scpmodeIs(tag, "format")) {
        if (scpmodeIs(data, "raw")) return s->changeScpFormat(SCP_FORMAT_RAW);
        if (scpmodeIs(data, "json")) return s->changeScpFormat(SCP_FORMAT_JSON);
        return SCP_E_INVALID_ARGUMENT;
    }
    if (scpmodeIs(tag, "encoding")) {
        if (scpmodeIs(data, "ascii")) return s->setEncoding(SCP_ENCODING_ASCII);
        if (scpmodeIs(data, "utf8")) return s->setEncoding(SCP_ENCODING_UTF8);
        return SCP_E_INVALID_ARGUMENT;
    }
    if (scpmodeIs(tag, "valuetype")) {
        if (scpmodeIs(data, "raw")) return s->setValueType(SCP_VALUE_RAW);
        if (scpmodeIs(data, "normalized")) return s->setValueType(SCP_VALUE_NORMALIZED);
        return SCP_E_INVALID_ARGUMENT;
    }
    if (scpmodeIs(tag, "sstype")) {
        if (scpmodeIs(data, "text")) return s->setSsNotifyType(SCP_SSNOTIFY_TEXT);
        if (scpmodeIs(data, "index")) return s->setSsNotifyType(SCP_SSNOTIFY_INDEX);
        return SCP_E_INVALID_ARGUMENT;
    }
    const bool resolution = scpmodeIs(tag, "resolution");
    if (!resolution && !scpmodeIs(tag, "keepalive")) return SCP_E_INVALID_ARGUMENT;
    int32_t value = 0;
    int32_t r = scpmodeNumber(data, resolution ? 100 : 1000, value);
    if (r < 0) return r;
    // Twice the client's interval, saturated at the largest signed 32-bit
    // count of milliseconds the timer takes.
    const uint64_t doubled = 2ull * (uint64_t)value;
    r = resolution ? s->setResolution((uint32_t)value)
                   : s->setKeepAliveInterval(doubled > 0x7FFFFFFFull ? 0x7FFFFFFFu : (uint32_t)doubled);
    if (r < 0) return r;
    char text[12];
    uint32_t n = 0;
    (void)klib_snprintf(text, sizeof text, &n, "%d", (int)value);
    (void)m_data.set(text);
    return 0;
}

// ---- meters ------------------------------------------------------------------

ScpServerCommandMTRINFO::ScpServerCommandMTRINFO() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_index, kRequestReply);
    (void)m_elements.append(&m_address, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_num, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_type, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandMTRINFO::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.meter == nullptr) return SCP_E_INTERNAL;
    if (m_index.get() < 0) return SCP_E_INVALID_ARGUMENT;
    ScpMeterAttrib attrib;
    const int32_t r = accessor.meter->getAttrib(attrib, (uint32_t)m_index.get());
    // A null name leaves the field unset: the reply check answers WrongFormat.
    if (attrib.address != nullptr) (void)m_address.set(attrib.address);
    (void)m_num.set((int32_t)attrib.num);
    (void)m_type.set(attrib.typeToString());
    return r;
}

ScpServerCommandMTRNUM::ScpServerCommandMTRNUM() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_number, SCP_ELEMENT_REPLY);
}

int32_t ScpServerCommandMTRNUM::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.meter == nullptr) return SCP_E_INTERNAL;
    (void)m_number.set((int32_t)accessor.meter->getAddressNum());
    return 0;
}

int32_t ScpServerCommandMTRSTART::run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address,
                                      int32_t interval) {
    (void)m_address.set(address);
    (void)m_interval.set(interval);
    if (!isOK(SCP_ELEMENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return run(session, accessor);
}

int32_t ScpServerCommandMTRSTOP::run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address) {
    (void)m_address.set(address);
    if (!isOK(SCP_ELEMENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return run(session, accessor);
}

int32_t ScpServerCommandSCPMODE::run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& tag,
                                     const ScpString& data) {
    (void)m_tag.set(tag);
    (void)m_data.set(data);
    if (!isOK(SCP_ELEMENT_REQUEST)) return SCP_E_WRONG_FORMAT;
    return run(session, accessor);
}

ScpServerCommandMTRSTART::ScpServerCommandMTRSTART() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, kRequestReply);
    (void)m_elements.append(&m_interval, SCP_ELEMENT_REQUEST);
}

int32_t ScpServerCommandMTRSTART::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.meter == nullptr || accessor.session == nullptr) return SCP_E_INTERNAL;
    uint32_t index = 0;
    if (accessor.meter->getIndexFromAddress(index, m_address.get()) < 0) return SCP_E_UNKNOWN_ADDRESS;
    if (m_interval.get() < 0) return SCP_E_INVALID_ARGUMENT;
    const int32_t r = accessor.session->setMeterStart(index, (uint32_t)m_interval.get());
    ScpString canonical(201, "UnicodeString", getScpHeapId());
    if (accessor.meter->getAddress(canonical, index) >= 0) (void)m_address.set(canonical);
    return r;
}

ScpServerCommandMTRSTOP::ScpServerCommandMTRSTOP() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_address, kRequestReply);
}

int32_t ScpServerCommandMTRSTOP::run(uint8_t, ScpInfoAccessor& accessor) {
    if (accessor.meter == nullptr || accessor.session == nullptr) return SCP_E_INTERNAL;
    uint32_t index = 0;
    if (accessor.meter->getIndexFromAddress(index, m_address.get()) < 0) return SCP_E_UNKNOWN_ADDRESS;
    const int32_t r = accessor.session->setMeterStop(index);
    ScpString canonical(201, "UnicodeString", getScpHeapId());
    if (accessor.meter->getAddress(canonical, index) >= 0) (void)m_address.set(canonical);
    return r;
}

// ---- files -------------------------------------------------------------------

ScpServerCommandFOPENR::ScpServerCommandFOPENR() { initCore(); }

ScpServerCommandFOPENR::ScpServerCommandFOPENR(const ScpString& path, uint32_t filesize, uint32_t checksum,
                                               uint32_t blocksize) {
    initCore();
    (void)m_path.set(path);
    (void)m_filesize.set((int32_t)filesize);
    (void)m_checksum.set((int32_t)checksum);
    (void)m_blocksize.set((int32_t)blocksize);
}

void ScpServerCommandFOPENR::initCore() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_path, kRequestReply);
    (void)m_elements.append(&m_filesize, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_checksum, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_blocksize, SCP_ELEMENT_REPLY);
    m_answerLater = 1;
}

int32_t ScpServerCommandFOPENR::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.file == nullptr) return SCP_E_INTERNAL;
    return accessor.file->fileopenr(session, m_path.get());
}

ScpServerCommandFOPENW::ScpServerCommandFOPENW() { initCore(); }

ScpServerCommandFOPENW::ScpServerCommandFOPENW(const ScpString& path, uint32_t blocksize) {
    initCore();
    (void)m_path.set(path);
    (void)m_blocksize.set((int32_t)blocksize);
}

void ScpServerCommandFOPENW::initCore() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_path, kRequestReply);
    (void)m_elements.append(&m_filesize, SCP_ELEMENT_REQUEST);
    (void)m_elements.append(&m_checksum, SCP_ELEMENT_REQUEST);
    (void)m_elements.append(&m_blocksize, SCP_ELEMENT_REPLY);
    m_answerLater = 1;
}

int32_t ScpServerCommandFOPENW::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.file == nullptr) return SCP_E_INTERNAL;
    if (m_filesize.get() < 0) return SCP_E_INVALID_ARGUMENT;
    return accessor.file->fileopenw(session, m_path.get(), (uint32_t)m_filesize.get(),
                                    (uint16_t)m_checksum.get());
}

ScpServerCommandFREAD::ScpServerCommandFREAD() { initCore(); }

ScpServerCommandFREAD::ScpServerCommandFREAD(const ScpString& path, uint32_t startpos, uint32_t readbytes,
                                             uint32_t encodedbytes, uint32_t checksum, const uint8_t* data) {
    initCore();
    (void)m_path.set(path);
    (void)m_startpos.set((int32_t)startpos);
    (void)m_readbytes.set((int32_t)readbytes);
    (void)m_encodedbytes.set((int32_t)encodedbytes);
    (void)m_checksum.set((int32_t)checksum);
    (void)m_datablock.set(data, readbytes);
}

void ScpServerCommandFREAD::initCore() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_path, kRequestReply);
    (void)m_elements.append(&m_startpos, kRequestReply);
    (void)m_elements.append(&m_readbytes, kRequestReply);
    (void)m_elements.append(&m_encodedbytes, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_checksum, SCP_ELEMENT_REPLY);
    (void)m_elements.append(&m_datablock, SCP_ELEMENT_REPLY);
    m_answerLater = 1;
}

int32_t ScpServerCommandFREAD::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.file == nullptr) return SCP_E_INTERNAL;
    // A reply block holds at most 512 bytes.
    if (m_startpos.get() < 0 || !fileCountValid(m_readbytes.get())) return SCP_E_INVALID_ARGUMENT;
    return accessor.file->readfile(session, m_path.get(), (uint32_t)m_startpos.get(), (uint32_t)m_readbytes.get());
}

ScpServerCommandFWRITE::ScpServerCommandFWRITE() { initCore(); }

ScpServerCommandFWRITE::ScpServerCommandFWRITE(const ScpString& path, uint32_t startpos, uint32_t writebytes) {
    initCore();
    (void)m_path.set(path);
    (void)m_startpos.set((int32_t)startpos);
    (void)m_writebytes.set((int32_t)writebytes);
}

void ScpServerCommandFWRITE::initCore() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_path, kRequestReply);
    (void)m_elements.append(&m_startpos, kRequestReply);
    (void)m_elements.append(&m_writebytes, kRequestReply);
    (void)m_elements.append(&m_encodedbytes, SCP_ELEMENT_REQUEST);
    (void)m_elements.append(&m_checksum, SCP_ELEMENT_REQUEST);
    (void)m_elements.append(&m_datablock, SCP_ELEMENT_REQUEST);
    m_answerLater = 1;
}

int32_t ScpServerCommandFWRITE::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.file == nullptr) return SCP_E_INTERNAL;
    // The decoded block holds 512 bytes: a larger count cannot come from it.
    if (m_startpos.get() < 0 || !fileCountValid(m_writebytes.get())) return SCP_E_INVALID_ARGUMENT;
    const uint8_t* block = nullptr;
    if (m_datablock.data(block) < 0) return SCP_E_WRONG_FORMAT;
    return accessor.file->writefile(session, m_path.get(), (uint32_t)m_startpos.get(), (uint32_t)m_writebytes.get(),
                                    (uint16_t)m_checksum.get(), block);
}

ScpServerCommandFCLOSE::ScpServerCommandFCLOSE() { initCore(); }

ScpServerCommandFCLOSE::ScpServerCommandFCLOSE(const ScpString& path) {
    initCore();
    (void)m_path.set(path);
}

void ScpServerCommandFCLOSE::initCore() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_path, kRequestReply);
    m_answerLater = 1;
}

int32_t ScpServerCommandFCLOSE::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.file == nullptr) return SCP_E_INTERNAL;
    return accessor.file->fileclose(session, m_path.get());
}

ScpServerCommandFABORT::ScpServerCommandFABORT() { initCore(); }

ScpServerCommandFABORT::ScpServerCommandFABORT(const ScpString& path) {
    initCore();
    (void)m_path.set(path);
}

void ScpServerCommandFABORT::initCore() {
    (void)m_command.set(getCommandName());
    (void)m_elements.append(&m_path, kRequestReply);
    m_answerLater = 1;
}

int32_t ScpServerCommandFABORT::run(uint8_t session, ScpInfoAccessor& accessor) {
    if (accessor.file == nullptr) return SCP_E_INTERNAL;
    return accessor.file->abort(session, m_path.get());
}

}  // namespace SCP
