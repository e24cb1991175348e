// Server command words of the snapshots: counting, describing, the current
// one, recalling and storing, each in the plain form (no category, by index),
// the _ex form (a category, by index) and the t_ex form (a category, by name).
#ifndef SCP_SCPSERVERSNAPSHOTCOMMANDS_H
#define SCP_SCPSERVERSNAPSHOTCOMMANDS_H

#include "SCP/ScpServerCommand.h"

namespace SCP {

// Declares the command classes for the server's snapshot words, derived from ScpServerCommand
// directly or, for the three info words, through a common base. The static getCommandName gives
// the word without an object, while run gets the session number and the accessor as arguments, so
// the classes declare no member for either. What a command does hold is its elements, members
// built with a key such as "index" or "category". Of these classes, ssupdate_ex alone also
// overrides decode and isOK, because its index may be left out.
class ScpServerCommandSSNUM : public ScpServerCommand {
public:
    ScpServerCommandSSNUM();
    static const char* getCommandName() { return "ssnum"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementInteger m_number{"number"};
};

class ScpServerCommandSSNUM_EX : public ScpServerCommand {
public:
    ScpServerCommandSSNUM_EX();
    static const char* getCommandName() { return "ssnum_ex"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementAlNum m_category{"category"};
    // An integer here, a count; the words that find a snapshot by name use the same key "number"
    // for a string.
    ScpElementInteger m_number{"number"};
};

// The description fields shared by the three info words.
class ScpServerCommandSnapshotInfoBase : public ScpServerCommand {
protected:
    // Kept in the base so that the three run methods may find the attributes in their own ways, by
    // index or by name, and still fill the elements alike.
    void fill(const ScpSnapshotAttrib& attrib, bool withName);
    // ssinfo takes no category but inherits this element all the same, so the member list alone
    // does not tell which fields a given info word uses.
    ScpElementAlNum m_category{"category"};
    ScpElementInteger m_index{"index"};
    ScpElementString m_numtext{"numtext"};
    ScpElementString m_title{"title"};
    ScpElementString m_comment{"comment"};
    ScpElementAlNum m_attrib{"attrib"};
};

// Adds no element of its own: constructor, word and run are what set the info classes apart.
class ScpServerCommandSSINFO : public ScpServerCommandSnapshotInfoBase {
public:
    ScpServerCommandSSINFO();
    static const char* getCommandName() { return "ssinfo"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
};

class ScpServerCommandSSINFO_EX : public ScpServerCommandSnapshotInfoBase {
public:
    ScpServerCommandSSINFO_EX();
    static const char* getCommandName() { return "ssinfo_ex"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
};

class ScpServerCommandSSINFOT_EX : public ScpServerCommandSnapshotInfoBase {
public:
    ScpServerCommandSSINFOT_EX();
    static const char* getCommandName() { return "ssinfot_ex"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
};

class ScpServerCommandSSCURRENT : public ScpServerCommand {
public:
    ScpServerCommandSSCURRENT();
    static const char* getCommandName() { return "sscurrent"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementInteger m_index{"index"};
    ScpElementAlNum m_status{"status"};
};

class ScpServerCommandSSCURRENT_EX : public ScpServerCommand {
public:
    ScpServerCommandSSCURRENT_EX();
    static const char* getCommandName() { return "sscurrent_ex"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementAlNum m_category{"category"};
    ScpElementInteger m_index{"index"};
    ScpElementAlNum m_status{"status"};
};

class ScpServerCommandSSCURRENTT_EX : public ScpServerCommand {
public:
    ScpServerCommandSSCURRENTT_EX();
    static const char* getCommandName() { return "sscurrentt_ex"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementAlNum m_category{"category"};
    // Held as text, so that "1.10" and "1.1" remain two different numbers; an integer element
    // could carry neither.
    ScpElementString m_number{"number"};
    ScpElementAlNum m_status{"status"};
};

class ScpServerCommandSSRECALL : public ScpServerCommand {
public:
    ScpServerCommandSSRECALL();
    static const char* getCommandName() { return "ssrecall"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementInteger m_index{"index"};
};

class ScpServerCommandSSRECALL_EX : public ScpServerCommand {
public:
    ScpServerCommandSSRECALL_EX();
    static const char* getCommandName() { return "ssrecall_ex"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementAlNum m_category{"category"};
    ScpElementInteger m_index{"index"};
};

class ScpServerCommandSSRECALLT_EX : public ScpServerCommand {
public:
    ScpServerCommandSSRECALLT_EX();
    static const char* getCommandName() { return "ssrecallt_ex"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementAlNum m_category{"category"};
    ScpElementString m_number{"number"};
};

// Keeps the base class's decode and isOK, so the missing index that ssupdate_ex allows gets no
// special treatment here.
class ScpServerCommandSSUPDATE : public ScpServerCommand {
public:
    ScpServerCommandSSUPDATE();
    static const char* getCommandName() { return "ssupdate"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementInteger m_index{"index"};
};

// Without an index it stores the category's current snapshot.
class ScpServerCommandSSUPDATE_EX : public ScpServerCommand {
public:
    ScpServerCommandSSUPDATE_EX();
    static const char* getCommandName() { return "ssupdate_ex"; }
    // Goes together with isOK below: both have to agree that a line with a category and no index
    // is complete, so a change to what may be left out concerns the two of them.
    int32_t decode(ScpUnicodeStringTable& keyTable, ScpDataTable& dataTable) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    bool isOK(uint8_t mask) const override;

private:
    ScpElementAlNum m_category{"category"};
    ScpElementInteger m_index{"index"};
};

// The snapshot is named by its number text, and decode and isOK stay those of the base class; the
// fallback to the current snapshot belongs to ssupdate_ex.
class ScpServerCommandSSUPDATET_EX : public ScpServerCommand {
public:
    ScpServerCommandSSUPDATET_EX();
    static const char* getCommandName() { return "ssupdatet_ex"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementAlNum m_category{"category"};
    ScpElementString m_number{"number"};
};

}  // namespace SCP

#endif
