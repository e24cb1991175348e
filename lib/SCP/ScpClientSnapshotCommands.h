// The client's snapshot commands: counts, descriptions, the current snapshot
// with its modified flag, recall and update, each in a plain form (the
// device's only list) and an _ex form naming a category first.
#ifndef SCP_SCPCLIENTSNAPSHOTCOMMANDS_H
#define SCP_SCPCLIENTSNAPSHOTCOMMANDS_H

#include "SCP/ScpClientCommand.h"

namespace SCP {

// What the snapshot words share: the category element of the _ex words and
// the receive path (every answer word but NOTIFY to run).
class ScpClientSnapshotCommand : public ScpClientCommand {
public:
    // Subclasses leave this path alone and supply run and notify; the current-snapshot command
    // also replaces decode and isOK.
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;

protected:
    // withCategory settles both whether the category element is registered and what category()
    // returns, so the two cannot disagree.
    ScpClientSnapshotCommand(const char* word, const char* label, bool withCategory);
    // The category lowercased (_ex words), or empty (plain words).
    const ScpString& category();
    // Has an effect in the _ex words only: a plain word does not register the element, and
    // category() ignores it.
    int32_t setCategory(const char* category) { return m_category.set(category); }

    ScpElementAlNum m_category{"category"};
    // Lets category() return a reference in the plain form too, so the apply methods need no
    // separate call without a category.
    ScpString m_empty;
    // Kept as a pointer and not copied, so the text must outlive the command; the subclasses pass
    // string literals.
    const char* m_label;
    // Also read by the current-snapshot notify, where it decides whether the status word counts.
    bool m_withCategory;
};

// Hands a received count to the model. The number is registered as incoming only, so a request has
// no argument besides the category of the _ex form.
class ScpClientSnapshotNum : public ScpClientSnapshotCommand {
public:
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, false); }
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, true); }

protected:
    ScpClientSnapshotNum(const char* word, const char* label, bool withCategory);
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, bool notification);
    ScpElementInteger m_number{"number"};
};

// Plain form: no element belongs to its request, hence no set method.
class ScpClientCommandSSNUM : public ScpClientSnapshotNum {
public:
    ScpClientCommandSSNUM() : ScpClientSnapshotNum(getCommandName(), "SSNUM", false) {}
    // Static because the constructor passes the name to its base class before this object's own
    // part is built.
    static const char* getCommandName() { return "ssnum"; }
};

class ScpClientCommandSSNUM_EX : public ScpClientSnapshotNum {
public:
    ScpClientCommandSSNUM_EX() : ScpClientSnapshotNum(getCommandName(), "SSNUM_EX", true) {}
    static const char* getCommandName() { return "ssnum_ex"; }
    int32_t set(const char* category) { return setCategory(category); }
};

// The index goes both ways: a caller sets it for the request, and apply reads it to know which
// entry the received texts belong to. The four text elements only arrive.
class ScpClientSnapshotInfo : public ScpClientSnapshotCommand {
public:
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, false); }
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, true); }

protected:
    ScpClientSnapshotInfo(const char* word, const char* label, bool withCategory);
    // Shared by run and notify, which differ only in the notification flag and so in the log line.
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, bool notification);
    ScpElementInteger m_index{"index"};
    ScpElementString m_numtext{"numtext"};
    ScpElementString m_title{"title"};
    ScpElementString m_comment{"comment"};
    ScpElementAlNum m_attrib{"attrib"};
};

class ScpClientCommandSSINFO : public ScpClientSnapshotInfo {
public:
    ScpClientCommandSSINFO() : ScpClientSnapshotInfo(getCommandName(), "SSINFO", false) {}
    static const char* getCommandName() { return "ssinfo"; }
    int32_t set(int32_t index) { return m_index.set(index); }
};

class ScpClientCommandSSINFO_EX : public ScpClientSnapshotInfo {
public:
    ScpClientCommandSSINFO_EX() : ScpClientSnapshotInfo(getCommandName(), "SSINFO_EX", true) {}
    static const char* getCommandName() { return "ssinfo_ex"; }
    // The returned code is that of the index alone.
    int32_t set(const char* category, int32_t index) {
        (void)setCategory(category);
        return m_index.set(index);
    }
};

// The current snapshot; "status" may be missing.
class ScpClientSnapshotCurrent : public ScpClientSnapshotCommand {
public:
    int32_t decode(ScpUnicodeStringTable& keys, ScpDataTable& tokens) override {
        // The name must match the key of m_status and the one given in isOK, or the two checks
        // would treat different elements as optional. The leniency serves notify; run still turns
        // down a line without a status.
        return decodeOptional(keys, tokens, "status");
    }
    bool isOK(uint8_t mask) const override { return isOKOptional(mask, "status"); }
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

protected:
    ScpClientSnapshotCurrent(const char* word, const char* label, bool withCategory);
    // The last argument is the modified flag, not the notification flag that the other apply
    // methods take. Both are bool, so the compiler does not catch a mix-up.
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, bool modified);
    ScpElementInteger m_index{"index"};
    ScpElementAlNum m_status{"status"};
};

// Neither index nor status is part of a request, so this form has nothing to set.
class ScpClientCommandSSCURRENT : public ScpClientSnapshotCurrent {
public:
    ScpClientCommandSSCURRENT() : ScpClientSnapshotCurrent(getCommandName(), "SSCURRENT", false) {}
    static const char* getCommandName() { return "sscurrent"; }
};

class ScpClientCommandSSCURRENT_EX : public ScpClientSnapshotCurrent {
public:
    ScpClientCommandSSCURRENT_EX() : ScpClientSnapshotCurrent(getCommandName(), "SSCURRENT_EX", true) {}
    static const char* getCommandName() { return "sscurrent_ex"; }
    int32_t set(const char* category) { return setCategory(category); }
};

// Asks the model to recall when an incoming line reaches run or notify, not when set is called.
// The index is registered for both directions, so the request names the snapshot as well.
class ScpClientSnapshotRecall : public ScpClientSnapshotCommand {
public:
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, false); }
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, true); }

protected:
    ScpClientSnapshotRecall(const char* word, const char* label, bool withCategory);
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, bool notification);
    ScpElementInteger m_index{"index"};
};

class ScpClientCommandSSRECALL : public ScpClientSnapshotRecall {
public:
    ScpClientCommandSSRECALL() : ScpClientSnapshotRecall(getCommandName(), "SSRECALL", false) {}
    static const char* getCommandName() { return "ssrecall"; }
    int32_t set(int32_t index) { return m_index.set(index); }
};

class ScpClientCommandSSRECALL_EX : public ScpClientSnapshotRecall {
public:
    ScpClientCommandSSRECALL_EX() : ScpClientSnapshotRecall(getCommandName(), "SSRECALL_EX", true) {}
    static const char* getCommandName() { return "ssrecall_ex"; }
    // Takes both arguments at once because category and index are both request elements in this
    // form.
    int32_t set(const char* category, int32_t index) {
        (void)setCategory(category);
        return m_index.set(index);
    }
};

// Update reports success whatever the model answers.
class ScpClientSnapshotUpdate : public ScpClientSnapshotCommand {
public:
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, false); }
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, true); }

protected:
    ScpClientSnapshotUpdate(const char* word, const char* label, bool withCategory);
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, bool notification);
    // Incoming only, unlike the recall index: the request names no snapshot, and the received line
    // supplies the index given to updateSnapshot.
    ScpElementInteger m_index{"index"};
};

class ScpClientCommandSSUPDATE : public ScpClientSnapshotUpdate {
public:
    ScpClientCommandSSUPDATE() : ScpClientSnapshotUpdate(getCommandName(), "SSUPDATE", false) {}
    static const char* getCommandName() { return "ssupdate"; }
};

// The category is the only request element here, so set takes no index, in contrast to the recall
// and info forms.
class ScpClientCommandSSUPDATE_EX : public ScpClientSnapshotUpdate {
public:
    ScpClientCommandSSUPDATE_EX() : ScpClientSnapshotUpdate(getCommandName(), "SSUPDATE_EX", true) {}
    static const char* getCommandName() { return "ssupdate_ex"; }
    int32_t set(const char* category) { return setCategory(category); }
};

}  // namespace SCP

#endif
