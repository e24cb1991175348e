// The client's device, list and mode commands: device information and status
// by tag, the device's mode, events, device-side lists and the settings of
// the connection itself.
#ifndef SCP_SCPCLIENTDEVICECOMMANDS_H
#define SCP_SCPCLIENTDEVICECOMMANDS_H

#include "SCP/ScpClientCommand.h"

namespace SCP {

// What the device words share: every answer word but NOTIFY goes to run.
class ScpClientPlainCommand : public ScpClientCommand {
public:
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override {
        return receiveLine(keys, tokens, reporter, origin, origin, origin, true);
    }
};

// devinfo and devstatus: a tag and its text.
class ScpClientDeviceText : public ScpClientPlainCommand {
public:
    int32_t set(const char* tag) { return m_tag.set(tag); }
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, false); }
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, true); }

protected:
    ScpClientDeviceText(const char* word, const char* label, bool status);
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, bool notification);
    ScpElementAlNum m_tag{"tag"};
    ScpElementString m_data{"data"};
    const char* m_label;
    bool m_status;
};

class ScpClientCommandDEVINFO : public ScpClientDeviceText {
public:
    ScpClientCommandDEVINFO() : ScpClientDeviceText(getCommandName(), "DEVINFO", false) {}
    static const char* getCommandName() { return "devinfo"; }
};

class ScpClientCommandDEVSTATUS : public ScpClientDeviceText {
public:
    ScpClientCommandDEVSTATUS() : ScpClientDeviceText(getCommandName(), "DEVSTATUS", true) {}
    static const char* getCommandName() { return "devstatus"; }
};

class ScpClientCommandDEVMODE : public ScpClientPlainCommand {
public:
    ScpClientCommandDEVMODE();
    static const char* getCommandName() { return "devmode"; }
    int32_t set(const char* mode) { return m_mode.set(mode); }
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

private:
    ScpElementAlNum m_mode{"mode"};
};

class ScpClientCommandEVENT : public ScpClientPlainCommand {
public:
    ScpClientCommandEVENT();
    static const char* getCommandName() { return "event"; }
    int32_t set(const char* eventId, const char* data);
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, false); }
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, true); }

private:
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, bool notification);
    ScpElementAlNum m_eventId{"eventid"};
    ScpElementString m_data{"data"};
};

class ScpClientCommandLISTITEMNUM : public ScpClientPlainCommand {
public:
    ScpClientCommandLISTITEMNUM();
    static const char* getCommandName() { return "LISTITEMNUM"; }
    int32_t set(const char* category) { return m_category.set(category); }
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override { return run(origin, reporter); }

private:
    ScpElementAlNum m_category{"category"};
    ScpElementInteger m_number{"number"};
    ScpElementInteger m_head{"head"};
    ScpElementInteger m_tail{"tail"};
};

class ScpClientCommandLISTITEM : public ScpClientPlainCommand {
public:
    ScpClientCommandLISTITEM();
    static const char* getCommandName() { return "LISTITEM"; }
    int32_t set(const char* category, int32_t index);
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override { return run(origin, reporter); }

private:
    ScpElementAlNum m_category{"category"};
    ScpElementInteger m_index{"index"};
    ScpElementParameter m_data{"data"};
};

// A setting of the connection, applied when the device confirms it.
class ScpClientCommandSCPMODE : public ScpClientPlainCommand {
public:
    ScpClientCommandSCPMODE();
    static const char* getCommandName() { return "scpmode"; }
    int32_t set(const char* tag, const char* value);
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, false); }
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override { return apply(origin, reporter, true); }

private:
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, bool notification);
    int32_t applySetting(ScpSessionData& session);
    ScpElementAlNum m_tag{"tag"};
    ScpElementAlNum m_data{"data"};
};

}  // namespace SCP

#endif
