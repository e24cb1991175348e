/*
 * Registers the elements of each snapshot command and passes received values on to the model
 * behind reporter.parameter. The constructors decide which elements belong to a request and which
 * are read from an incoming line, with the category ahead of the others. A received line ends in
 * run or notify, and both go through the class's apply, which refuses a null model, makes one
 * model call with the category and writes a debug line. Except for update, apply returns the
 * model's own result.
 */
#include "SCP/ScpClientSnapshotCommands.h"

#include <string.h>

#include "SCP/ScpHeap.h"

namespace SCP {

namespace {

// For elements that the caller sets and that are also read from an incoming line. kSnapshotIn
// lacks the request bit, for values that only arrive.
constexpr uint8_t kSnapshotBoth = SCP_CLIENT_REQUEST | SCP_CLIENT_INCOMING | SCP_CLIENT_JSON;
constexpr uint8_t kSnapshotIn = SCP_CLIENT_INCOMING | SCP_CLIENT_JSON;

// Makes a terminated ASCII copy, used for log lines and the attribute word. size must be at least
// 1, because the terminator is written even for empty text. With size 33 at most 32 characters are
// kept; one of 0x80 or above becomes a blank, and a zero character ends the copy.
void snapshotAscii(char* out, uint32_t size, const ScpString& text) {
    uint32_t n = 0;
    for (uint32_t i = 0; i < text.size() && n + 1 < size; ++i) {
        const unsigned int c = text[i].get();
        if (c == 0) break;
        out[n++] = c < 0x80 ? (char)c : ' ';
    }
    out[n] = '\0';
}

// Clears the target first, so the two arguments must be different strings. Text beyond the
// target's capacity is cut without an error.
void snapshotCopy(ScpString& to, const ScpString& from) {
    to.clear();
    for (uint32_t i = 0; i < from.size() && to.size() < to.capacity(); ++i) (void)to.append(from[i]);
}

}  // namespace

ScpClientSnapshotCommand::ScpClientSnapshotCommand(const char* word, const char* label, bool withCategory)
    : m_empty(1, "UnicodeString", getScpHeapId()), m_label(label), m_withCategory(withCategory) {
    (void)m_command.set(word);
    // This body runs before the derived constructor's, which puts the category in front of the
    // elements appended there.
    if (withCategory) (void)m_elements.append(&m_category, kSnapshotBoth);
}

int32_t ScpClientSnapshotCommand::receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                                          ScpInfoReporter& reporter) {
    return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
}

// Lowercases the element's own text in place, so m_category stays lowercase afterwards. The result
// refers to a member and must not outlive the command.
const ScpString& ScpClientSnapshotCommand::category() {
    if (!m_withCategory) return m_empty;
    m_category.toLower();
    return m_category.get();
}

// ---------------------------------------------------------------------- num

ScpClientSnapshotNum::ScpClientSnapshotNum(const char* word, const char* label, bool withCategory)
    : ScpClientSnapshotCommand(word, label, withCategory) {
    (void)m_elements.append(&m_number, kSnapshotIn);
}

// The notification flag changes only the log text; the model gets the same call either way.
// Origins are logged from 1, so origin 0 prints as [1].
int32_t ScpClientSnapshotNum::apply(uint8_t origin, ScpInfoReporter& reporter, bool notification) {
    if (reporter.parameter == nullptr) return SCP_E_INTERNAL;
    const int32_t r = reporter.parameter->setSnapshotNum(category(), (uint32_t)m_number.get());
    (void)ScpDebugOutput("\t[%d][%s%s] = %d\n", origin + 1, notification ? "NOTIFY " : "", m_label, m_number.get());
    return r;
}

// --------------------------------------------------------------------- info

ScpClientSnapshotInfo::ScpClientSnapshotInfo(const char* word, const char* label, bool withCategory)
    : ScpClientSnapshotCommand(word, label, withCategory) {
    (void)m_elements.append(&m_index, kSnapshotBoth);
    (void)m_elements.append(&m_numtext, kSnapshotIn);
    (void)m_elements.append(&m_title, kSnapshotIn);
    (void)m_elements.append(&m_comment, kSnapshotIn);
    (void)m_elements.append(&m_attrib, kSnapshotIn);
}

int32_t ScpClientSnapshotInfo::apply(uint8_t origin, ScpInfoReporter& reporter, bool notification) {
    // Has to come before the unsigned cast below, which would turn -1 into 4294967295.
    if (m_index.get() < 0) return SCP_E_INVALID_ARGUMENT;
    if (reporter.parameter == nullptr) return SCP_E_INTERNAL;
    ScpSnapshotAttrib attrib;
    // The model gets these texts with characters outside ASCII intact; the char copies made after
    // the call serve the log.
    snapshotCopy(attrib.numberText, m_numtext.get());
    snapshotCopy(attrib.title, m_title.get());
    snapshotCopy(attrib.comment, m_comment.get());
    char word[33];
    snapshotAscii(word, sizeof word, m_attrib.get());
    ScpSnapshotAttrib::Attrib kind;
    // kind is read only after a successful lookup. With an unknown word the attribute keeps the
    // value it was created with, and the call still goes ahead.
    if (ScpSnapshotAttrib::stringToAttrib(kind, word) >= 0) attrib.attrib = kind;
    const int32_t r = reporter.parameter->setSnapshotAttrib(attrib, category(), (uint32_t)m_index.get(), origin);
    char numtext[80], title[80], comment[210];
    snapshotAscii(numtext, sizeof numtext, m_numtext.get());
    snapshotAscii(title, sizeof title, m_title.get());
    snapshotAscii(comment, sizeof comment, m_comment.get());
    (void)ScpDebugOutput("\t[%d][%s%s] [%d] %s %s %s %s%s\n", origin + 1, notification ? "NOTIFY " : "", m_label,
                         m_index.get(), numtext, title, comment, attrib.attribToString(), r < 0 ? " -- NG\n" : "");
    return r;
}

// ------------------------------------------------------------------ current

ScpClientSnapshotCurrent::ScpClientSnapshotCurrent(const char* word, const char* label, bool withCategory)
    : ScpClientSnapshotCommand(word, label, withCategory) {
    (void)m_elements.append(&m_index, kSnapshotIn);
    (void)m_elements.append(&m_status, kSnapshotIn);
}

// "modified" gives true and "unmodified" gives false; a missing status or another word ends in
// SCP_E_WRONG_FORMAT before the model is touched. compare answers true on a match, hence the
// negation in the second test.
int32_t ScpClientSnapshotCurrent::run(uint8_t origin, ScpInfoReporter& reporter) {
    bool modified = false;
    if (m_status.isSet() && m_status.get().compare(0, "modified")) modified = true;
    else if (!m_status.isSet() || !m_status.get().compare(0, "unmodified")) return SCP_E_WRONG_FORMAT;
    return apply(origin, reporter, modified);
}

// Unlike run, this does not fail over the status: in the _ex form a missing or unknown word counts
// as not modified.
int32_t ScpClientSnapshotCurrent::notify(uint8_t origin, ScpInfoReporter& reporter) {
    // The plain word's notification carries no trusted status.
    const bool modified = m_withCategory && m_status.isSet() && m_status.get().compare(0, "modified");
    return apply(origin, reporter, modified);
}

int32_t ScpClientSnapshotCurrent::apply(uint8_t origin, ScpInfoReporter& reporter, bool modified) {
    if (reporter.parameter == nullptr) return SCP_E_INTERNAL;
    uint32_t index = (uint32_t)m_index.get();
    const int32_t r = reporter.parameter->setCurrentSnapshot(index, modified, origin, category());
    char status[33];
    // Logs the status as received, not the flag passed to the model. A plain notification can
    // therefore print "modified" although the model was given false.
    snapshotAscii(status, sizeof status, m_status.get());
    (void)ScpDebugOutput("\t[%d][%s] = %d (%s)%s\n", origin + 1, m_label, (int)index, status,
                         r < 0 ? " -- NG\n" : "");
    return r;
}

// ------------------------------------------------------------------- recall

ScpClientSnapshotRecall::ScpClientSnapshotRecall(const char* word, const char* label, bool withCategory)
    : ScpClientSnapshotCommand(word, label, withCategory) {
    (void)m_elements.append(&m_index, kSnapshotBoth);
}

int32_t ScpClientSnapshotRecall::apply(uint8_t origin, ScpInfoReporter& reporter, bool notification) {
    // Tested before the model pointer, so a negative index gives SCP_E_INVALID_ARGUMENT even when
    // there is no model.
    if (m_index.get() < 0) return SCP_E_INVALID_ARGUMENT;
    if (reporter.parameter == nullptr) return SCP_E_INTERNAL;
    const int32_t r = reporter.parameter->recallSnapshot(origin, category(), (uint32_t)m_index.get());
    (void)ScpDebugOutput("\t[%d][%s%s] = %d%s\n", origin + 1, notification ? "NOTIFY " : "", m_label, m_index.get(),
                         r < 0 ? " -- NG\n" : "");
    return r;
}

// ------------------------------------------------------------------- update

ScpClientSnapshotUpdate::ScpClientSnapshotUpdate(const char* word, const char* label, bool withCategory)
    : ScpClientSnapshotCommand(word, label, withCategory) {
    (void)m_elements.append(&m_index, kSnapshotIn);
}

int32_t ScpClientSnapshotUpdate::apply(uint8_t origin, ScpInfoReporter& reporter, bool notification) {
    // The one error this command can return from here.
    if (reporter.parameter == nullptr) return SCP_E_INTERNAL;
    (void)reporter.parameter->updateSnapshot(origin, category(), (uint32_t)m_index.get());
    (void)ScpDebugOutput("\t[%d][%s%s] = %d\n", origin + 1, notification ? "NOTIFY " : "", m_label, m_index.get());
    return 0;
}

}  // namespace SCP
