/*
 * Keeps one constant factory object per client command class and finds the one whose word matches
 * the current token. The lookup walks the table from the front and asks scpClientTokenIs about one
 * entry after another; the words themselves come from the command classes. The factory found then
 * creates the command object on the SCP heap, and the object goes back through destroy.
 */
#include "SCP/ScpClientCommandTable.h"

#include "SCP/ScpClientCommands.h"
#include "SCP/ScpClientDeviceCommands.h"
#include "SCP/ScpClientMeterCommands.h"
#include "SCP/ScpClientSnapshotCommands.h"
#include "SCP/ScpHeap.h"

namespace SCP {

int32_t IScpClientCommandFactory::destroy(ScpClientCommand* command) const {
    if (command == nullptr) return SCP_E_INTERNAL;
    return scpDeleteObject(command) < 0 ? SCP_E_INTERNAL : 0;
}

namespace {

template <class T>
class ClientFactoryOf : public IScpClientCommandFactory {
public:
    // The label is kept as a bare pointer, so it must outlive the factory; the string literals
    // from the macro below do.
    explicit ClientFactoryOf(const char* label) : m_label(label) {}
    const char* getCommandName() const override { return T::getCommandName(); }
    ScpClientCommand* create() const override { return scpNew<T>(m_label); }

private:
    const char* m_label;
};

// Pastes the suffix into both names: SCP_CLIENT_FACTORY(GET) defines g_scpClientFactoryGET for
// ScpClientCommandGET, labelled "ScpClientCommandGET".
#define SCP_CLIENT_FACTORY(name) \
    const ClientFactoryOf<ScpClientCommand##name> g_scpClientFactory##name("ScpClientCommand" #name)

SCP_CLIENT_FACTORY(MTR);
SCP_CLIENT_FACTORY(SET);
SCP_CLIENT_FACTORY(GET);
SCP_CLIENT_FACTORY(EVENT);
SCP_CLIENT_FACTORY(MTRSTART);
SCP_CLIENT_FACTORY(MTRSTOP);
SCP_CLIENT_FACTORY(SCPMODE);
SCP_CLIENT_FACTORY(DEVINFO);
SCP_CLIENT_FACTORY(DEVMODE);
SCP_CLIENT_FACTORY(DEVSTATUS);
SCP_CLIENT_FACTORY(SETN);
SCP_CLIENT_FACTORY(SETR);
SCP_CLIENT_FACTORY(SETT);
SCP_CLIENT_FACTORY(GETN);
SCP_CLIENT_FACTORY(GETT);
SCP_CLIENT_FACTORY(PRMINFO);
SCP_CLIENT_FACTORY(PRMNUM);
SCP_CLIENT_FACTORY(MTRINFO);
SCP_CLIENT_FACTORY(MTRNUM);
SCP_CLIENT_FACTORY(SSCURRENT_EX);
SCP_CLIENT_FACTORY(SSINFO_EX);
SCP_CLIENT_FACTORY(SSNUM_EX);
SCP_CLIENT_FACTORY(SSRECALL_EX);
SCP_CLIENT_FACTORY(SSUPDATE_EX);
SCP_CLIENT_FACTORY(LISTITEMNUM);
SCP_CLIENT_FACTORY(LISTITEM);
SCP_CLIENT_FACTORY(SSCURRENT);

#undef SCP_CLIENT_FACTORY

// The size constant and this list must change together: a surplus entry does not compile, and a
// missing one leaves a null pointer at the end that the search would dereference.
const IScpClientCommandFactory* const g_scpClientCommandTable[SCP_CLIENT_COMMAND_TABLE_SIZE] = {
    &g_scpClientFactoryMTR,          &g_scpClientFactorySET,         &g_scpClientFactoryGET,
    &g_scpClientFactoryEVENT,        &g_scpClientFactoryMTRSTART,    &g_scpClientFactoryMTRSTOP,
    &g_scpClientFactorySCPMODE,      &g_scpClientFactoryDEVINFO,     &g_scpClientFactoryDEVMODE,
    &g_scpClientFactoryDEVSTATUS,    &g_scpClientFactorySETN,        &g_scpClientFactorySETR,
    &g_scpClientFactorySETT,         &g_scpClientFactoryGETN,        &g_scpClientFactoryGETT,
    &g_scpClientFactoryPRMINFO,      &g_scpClientFactoryPRMNUM,      &g_scpClientFactoryMTRINFO,
    &g_scpClientFactoryMTRNUM,       &g_scpClientFactorySSCURRENT_EX, &g_scpClientFactorySSINFO_EX,
    &g_scpClientFactorySSNUM_EX,     &g_scpClientFactorySSRECALL_EX, &g_scpClientFactorySSUPDATE_EX,
    &g_scpClientFactoryLISTITEMNUM,  &g_scpClientFactoryLISTITEM,    &g_scpClientFactorySSCURRENT,
};

}  // namespace

// The current token equals the word, any letter case; quotes around it kept
// by the JSON decoder do not count.
bool scpClientTokenIs(const ScpDataTable& tokens, const char* word) {
    if (tokens.compareCurrent(word, 1)) return true;
    const uint32_t at = tokens.currentOffset();
    if (at >= tokens.size() || tokens[at].get() != '"') return false;
    uint32_t n = 0;
    while (word[n] != 0) ++n;
    uint32_t end = at + 1;
    while (end < tokens.size() && !tokens[end].isNull()) ++end;
    // The length must match before single characters are compared, which also keeps the loop below
    // inside the token. For GET, n is 3, so the quoted token must span 5 characters, the last one
    // a quote.
    if (end - at != n + 2 || tokens[end - 1].get() != '"') return false;
    for (uint32_t k = 0; k < n; ++k) {
        KLIB::KUnicode have = tokens[at + 1 + k];
        // The cast through unsigned char keeps a char above 0x7F from being sign-extended into a
        // huge code point.
        KLIB::KUnicode want((unsigned int)(unsigned char)word[k]);
        have.toLower();
        want.toLower();
        if (have != want) return false;
    }
    return true;
}

const IScpClientCommandFactory* const* getScpClientCommandTable() { return g_scpClientCommandTable; }

const IScpClientCommandFactory* findScpClientCommandFactory(const ScpDataTable& tokens) {
    for (const IScpClientCommandFactory* f : g_scpClientCommandTable)
        if (scpClientTokenIs(tokens, f->getCommandName())) return f;
    return nullptr;
}

}  // namespace SCP
