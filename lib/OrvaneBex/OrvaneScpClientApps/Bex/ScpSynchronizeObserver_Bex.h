// The I/O rack family's session phases: the associate sequence that reads a
// rack's parameters after negotiation, and the observer that starts it and
// hands the rack's product name and parameter-set versions to the list.
#ifndef ORVANEBEX_BEX_SCPSYNCHRONIZEOBSERVER_BEX_H
#define ORVANEBEX_BEX_SCPSYNCHRONIZEOBSERVER_BEX_H

#include <stdint.h>

#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameter_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpNegotiateSequence.h"
#include "SCP/ScpClient.h"

namespace ORVANE {

// Fills a step of an associate command table: PRMNUM, PRMINFO by position,
// GET of a parameter row's element x. The row's address index comes from
// addressOf(row - 2). 0; 0x80000000 for a step outside the table or a kind
// the table may not hold.
template <class AddressOf>
int32_t fillAssociateStep(SCP::ScpSequenceItem& item, const T_ASSOCIATE_ITEMS* table, uint32_t rows,
                          uint32_t step, AddressOf addressOf);

class ScpAssociateSequence_Bex : public SCP::IScpConnectSequence {
public:
    explicit ScpAssociateSequence_Bex(uint8_t channels) : m_channels(channels) {}
    ~ScpAssociateSequence_Bex() override = default;
    uint32_t getCommandNum() const override;
    int32_t getCommand(SCP::ScpSequenceItem& item, uint32_t step) const override;
    void setParameterList(ScpParameterList_Bex* list) { m_pList = list; }
    uint8_t channels() const { return m_channels; }

private:
    // 0 for 32 channels, 1 for 64; false for any other count.
    bool mode(uint32_t& out) const;

    uint8_t m_channels;
    ScpParameterList_Bex* m_pList = nullptr;
};

class ScpSynchronizeObserver_Bex : public SCP::IScpSynchronizeObserver {
public:
    enum : uint32_t { TEXT_CHARS = 64 };

    explicit ScpSynchronizeObserver_Bex(uint8_t channels) : m_associate(channels) {}
    ~ScpSynchronizeObserver_Bex() override = default;

    // Starts the associate sequence in GET direction.
    void onNegotiated(SCP::IScpClient& client) override;
    void onAssociated(SCP::IScpClient& client) override;

    void SetParameterBex(ScpParameter_Bex* parameter);
    // 0; the text goes on to the parameter list when there is one.
    int32_t StoreScpParameterSetVer(const char* text, uint32_t length);
    // 0; 0x80000000 for no text or no parameter.
    int32_t StoreScpParameterProductName(const char* text, uint32_t length);

    ScpNegotiateSequence& negotiateSequence() { return m_negotiate; }
    ScpAssociateSequence_Bex& associateSequence() { return m_associate; }
    const char* parameterSetVer() const { return m_setVer; }
    const char* productName() const { return m_productName; }

private:
    ScpNegotiateSequence m_negotiate;
    ScpAssociateSequence_Bex m_associate;
    ScpParameter_Bex* m_pParameter = nullptr;
    char m_setVer[TEXT_CHARS + 1] = {};
    char m_productName[TEXT_CHARS + 1] = {};
};

template <class AddressOf>
int32_t fillAssociateStep(SCP::ScpSequenceItem& item, const T_ASSOCIATE_ITEMS* table, uint32_t rows,
                          uint32_t step, AddressOf addressOf) {
    if (!table || rows == 0) return (int32_t)0x80000000;
    // The step's row is the first at which the running remainder goes below
    // zero; the step equal to the count falls back on row 0.
    uint32_t row = 0;
    uint32_t before = 0;
    int64_t remainder = step;
    for (uint32_t r = 0; r < rows; ++r) {
        remainder -= table[r].count;
        if (remainder < 0) {
            row = r;
            break;
        }
        before += table[r].count;
    }
    if (remainder >= 0) {
        row = 0;
        before = 0;
    }
    item = SCP::ScpSequenceItem();
    switch (table[row].kind) {
    case SCP::SCP_SEQ_PRMNUM: item.command = SCP::SCP_SEQ_PRMNUM; return 0;
    case SCP::SCP_SEQ_PRMINFO:
        item.command = SCP::SCP_SEQ_PRMINFO;
        item.firstNumber = step - (row > 0 ? table[row - 1].count : 0);
        return 0;
    case SCP::SCP_SEQ_PARAMETER:
        if (row < 2) return (int32_t)0x80000000;
        item.command = SCP::SCP_SEQ_PARAMETER;
        item.firstNumber = addressOf(row - 2);
        item.secondNumber = step - before;
        item.thirdNumber = 0;
        return 0;
    default: return (int32_t)0x80000000;
    }
}

}  // namespace ORVANE

#endif
