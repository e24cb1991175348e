// Server command words of the session and meter subscriptions ("scpmode",
// "mtrstart", "mtrstop") and of file transfer ("fopenr", "fopenw", "fread",
// "fwrite", "fclose", "fabort"). The file words answer later: their run hands
// the request to the file controller, and the server answers when the
// controller reports completion, on an object made with the reply values.
#ifndef SCP_SCPSERVERCOMMANDS_H
#define SCP_SCPSERVERCOMMANDS_H

#include "SCP/ScpServerCommand.h"

namespace SCP {

class ScpServerCommandSCPMODE : public ScpServerCommand {
public:
    ScpServerCommandSCPMODE();
    static const char* getCommandName() { return "scpmode"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& tag, const ScpString& data);

private:
    ScpElementAlNum m_tag{"tag"};
    ScpElementAlNum m_data{"data"};
};

class ScpServerCommandMTRSTART : public ScpServerCommand {
public:
    ScpServerCommandMTRSTART();
    static const char* getCommandName() { return "mtrstart"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address, int32_t interval);

private:
    ScpElementAlNum m_address{"address"};
    ScpElementInteger m_interval{"interval"};
};

class ScpServerCommandMTRSTOP : public ScpServerCommand {
public:
    ScpServerCommandMTRSTOP();
    static const char* getCommandName() { return "mtrstop"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address);

private:
    ScpElementAlNum m_address{"address"};
};

class ScpServerCommandMTRINFO : public ScpServerCommand {
public:
    ScpServerCommandMTRINFO();
    static const char* getCommandName() { return "mtrinfo"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementInteger m_index{"index"};
    ScpElementString m_address{"address"};
    ScpElementInteger m_num{"num"};
    ScpElementAlNum m_type{"type"};
};

class ScpServerCommandMTRNUM : public ScpServerCommand {
public:
    ScpServerCommandMTRNUM();
    static const char* getCommandName() { return "mtrnum"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementInteger m_number{"number"};
};

class ScpServerCommandFOPENR : public ScpServerCommand {
public:
    ScpServerCommandFOPENR();
    ScpServerCommandFOPENR(const ScpString& path, uint32_t filesize, uint32_t checksum, uint32_t blocksize);
    static const char* getCommandName() { return "fopenr"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    void initCore();
    ScpElementString m_path{"path"};
    ScpElementInteger m_filesize{"filesize"};
    ScpElementInteger m_checksum{"checksum"};
    ScpElementInteger m_blocksize{"blocksize"};
};

class ScpServerCommandFOPENW : public ScpServerCommand {
public:
    ScpServerCommandFOPENW();
    ScpServerCommandFOPENW(const ScpString& path, uint32_t blocksize);
    static const char* getCommandName() { return "fopenw"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    void initCore();
    ScpElementString m_path{"path"};
    ScpElementInteger m_filesize{"filesize"};
    ScpElementInteger m_checksum{"checksum"};
    ScpElementInteger m_blocksize{"blocksize"};
};

class ScpServerCommandFREAD : public ScpServerCommand {
public:
    ScpServerCommandFREAD();
    // Copies readbytes bytes of data into the block.
    ScpServerCommandFREAD(const ScpString& path, uint32_t startpos, uint32_t readbytes, uint32_t encodedbytes,
                          uint32_t checksum, const uint8_t* data);
    static const char* getCommandName() { return "fread"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    void initCore();
    ScpElementString m_path{"path"};
    ScpElementInteger m_startpos{"startpos"};
    ScpElementInteger m_readbytes{"readbytes"};
    ScpElementInteger m_encodedbytes{"encodedbytes"};
    ScpElementInteger m_checksum{"checksum"};
    ScpElementBinary m_datablock{"datablock"};
};

class ScpServerCommandFWRITE : public ScpServerCommand {
public:
    ScpServerCommandFWRITE();
    ScpServerCommandFWRITE(const ScpString& path, uint32_t startpos, uint32_t writebytes);
    static const char* getCommandName() { return "fwrite"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    void initCore();
    ScpElementString m_path{"path"};
    ScpElementInteger m_startpos{"startpos"};
    ScpElementInteger m_writebytes{"writebytes"};
    ScpElementInteger m_encodedbytes{"encodedbytes"};
    ScpElementInteger m_checksum{"checksum"};
    ScpElementBinary m_datablock{"datablock"};
};

class ScpServerCommandFCLOSE : public ScpServerCommand {
public:
    ScpServerCommandFCLOSE();
    explicit ScpServerCommandFCLOSE(const ScpString& path);
    static const char* getCommandName() { return "fclose"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    void initCore();
    ScpElementString m_path{"path"};
};

class ScpServerCommandFABORT : public ScpServerCommand {
public:
    ScpServerCommandFABORT();
    explicit ScpServerCommandFABORT(const ScpString& path);
    static const char* getCommandName() { return "fabort"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    void initCore();
    ScpElementString m_path{"path"};
};

}  // namespace SCP

#endif
