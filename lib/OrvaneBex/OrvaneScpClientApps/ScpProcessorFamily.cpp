#include "OrvaneBex/OrvaneScpClientApps/ScpProcessorFamily.h"

#include <stdio.h>
#include <string.h>

namespace ORVANE {

namespace {

typedef SCP::ScpAddressAttrib ProcessorAttrib;

#define QD_ITEM(address, id, flagB, min, max, def, unit, actions)                                             \
    {address, id, 1, 1, 1, flagB, KVariant((int)(min)), KVariant((int)(max)), KVariant((int)(def)), unit,      \
     ProcessorAttrib::TYPE_INTEGER, ProcessorAttrib::UI_ANY, ProcessorAttrib::ACCESS_RW, 1, actions}
#define QD_LEVEL(mem, ch) QD_ITEM(L"QDB:mem_512/" mem "/0/" ch "/0/0/0", 3, 0, -6, 66, -6, "dB", 3)
#define QD_SWITCH(mem, ch) QD_ITEM(L"QDB:mem_512/" mem "/0/" ch "/0/1/0", 0, 0, 0, 1, 0, "", 3)
#define QD_ROWS(mem)                                                                                         \
    QD_LEVEL(mem, "0"), QD_LEVEL(mem, "1"), QD_LEVEL(mem, "2"), QD_LEVEL(mem, "3"), QD_LEVEL(mem, "4"),        \
        QD_LEVEL(mem, "5"), QD_LEVEL(mem, "6"), QD_LEVEL(mem, "7"), QD_SWITCH(mem, "0"), QD_SWITCH(mem, "1"),  \
        QD_SWITCH(mem, "2"), QD_SWITCH(mem, "3"), QD_SWITCH(mem, "4"), QD_SWITCH(mem, "5"),                    \
        QD_SWITCH(mem, "6"), QD_SWITCH(mem, "7"), QD_ITEM(L"QDB:IdentifyDev", 19, 1, 5, 5, 5, "", 4)

#define QD_PARAM(mem, ch, sw) {"QDB:mem_512/" mem "/0/" ch "/0/" sw "/0", 1, 1}
#define QD_PARAMS(mem)                                                                                       \
    QD_PARAM(mem, "0", "0"), QD_PARAM(mem, "1", "0"), QD_PARAM(mem, "2", "0"), QD_PARAM(mem, "3", "0"),        \
        QD_PARAM(mem, "4", "0"), QD_PARAM(mem, "5", "0"), QD_PARAM(mem, "6", "0"), QD_PARAM(mem, "7", "0"),    \
        QD_PARAM(mem, "0", "1"), QD_PARAM(mem, "1", "1"), QD_PARAM(mem, "2", "1"), QD_PARAM(mem, "3", "1"),    \
        QD_PARAM(mem, "4", "1"), QD_PARAM(mem, "5", "1"), QD_PARAM(mem, "6", "1"), QD_PARAM(mem, "7", "1")

const T_ASSOCIATE_PARAMS kQdaParams[16] = {QD_PARAMS("20000")};
const T_ASSOCIATE_PARAMS kQdbParams[16] = {QD_PARAMS("50000")};
#define QD_GETS {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}
// A QDA is first told which address mode to use.
const T_ASSOCIATE_ITEMS kQdaCommands[17] = {{15, 1}, QD_GETS, QD_GETS};
const T_ASSOCIATE_ITEMS kQdbCommands[16] = {QD_GETS, QD_GETS};

#undef QD_GETS
#undef QD_PARAMS
#undef QD_PARAM

}  // namespace

const ParamItem ScpParameterList_QDA::m_oParamItem[ROWS] = {QD_ROWS("20000")};
const ParamItem ScpParameterList_QDB::m_oParamItem[ROWS] = {QD_ROWS("50000")};

#undef QD_ROWS
#undef QD_SWITCH
#undef QD_LEVEL
#undef QD_ITEM

namespace {

const FamilyTables& qdaTables() {
    static const FamilyTables t = {ScpParameterList_QDA::m_oParamItem, 17, kQdaParams, 16, kQdaCommands, 17,
                                   nullptr, 0};
    return t;
}

const FamilyTables& qdbTables() {
    static const FamilyTables t = {ScpParameterList_QDB::m_oParamItem, 17, kQdbParams, 16, kQdbCommands, 16,
                                   nullptr, 0};
    return t;
}

}  // namespace

ScpProcessorModelsDef getProcessorModel(const char* productName) {
    if (!productName) return PROCESSOR_MODEL_NONE;
    if (strcmp(productName, "QDB7-C") == 0 || strcmp(productName, "QDB4") == 0) return PROCESSOR_MODEL_QDB;
    if (strcmp(productName, "QDA9-C") == 0) return PROCESSOR_MODEL_QDA;
    return PROCESSOR_MODEL_NONE;
}

uint32_t ScpParameterList_ProcessorBase::getAddressIndexByCommandNo(uint8_t row) {
    if (!m_addressModeEvent) return row;
    if (row == 0) return 0;
    return (uint32_t)row - 1 < ROWS - 1 ? (uint32_t)row - 1 : ROWS - 1;
}

uint32_t ScpParameterList_ProcessorBase::getAddressIndex(uint32_t id, uint32_t x, uint32_t) {
    if (id == LEVEL_ID && x < CHANNELS) return x;
    if (id == SWITCH_ID && x < CHANNELS) return CHANNELS + x;
    if (id == IDENTIFY_ID && x == 0) return ROWS - 1;
    return ROWS;
}

int32_t ScpParameterList_ProcessorBase::getEventData(char* buffer, uint32_t length, uint32_t index, uint32_t,
                                                     uint32_t, const KVariant&) {
    const ParamItem* item = getParameterItem(index);
    if (!buffer || !item) return FAMILY_E_REFUSED;
    if (item->id == IDENTIFY_ID && length > 0)
        (void)snprintf(buffer, length, "duration=%d", (int)item->defaultValue.toUInt32());
    return 0;
}

ScpParameterList_QDA::ScpParameterList_QDA() : ScpParameterList_ProcessorBase(qdaTables(), true) {}
ScpParameterList_QDA& ScpParameterList_QDA::getInstance() {
    static ScpParameterList_QDA list;
    return list;
}

ScpParameterList_QDB::ScpParameterList_QDB() : ScpParameterList_ProcessorBase(qdbTables(), false) {}
ScpParameterList_QDB& ScpParameterList_QDB::getInstance() {
    static ScpParameterList_QDB list;
    return list;
}

ScpMeterList_QDA& ScpMeterList_QDA::getInstance() {
    static ScpMeterList_QDA list;
    return list;
}

ScpMeterList_QDB& ScpMeterList_QDB::getInstance() {
    static ScpMeterList_QDB list;
    return list;
}

IScpParamInterface_Processor* getParamInterface_QDA() { return &ScpParameterList_QDA::getInstance(); }
IScpParamInterface_Processor* getParamInterface_QDB() { return &ScpParameterList_QDB::getInstance(); }
IScpMeterInterface_Processor* getMeterInterface_QDA() { return &ScpMeterList_QDA::getInstance(); }
IScpMeterInterface_Processor* getMeterInterface_QDB() { return &ScpMeterList_QDB::getInstance(); }

IScpParamInterface_Processor* getParamInterface_Processor(uint32_t model) {
    if (model == PROCESSOR_MODEL_QDB) return getParamInterface_QDB();
    if (model == PROCESSOR_MODEL_QDA) return getParamInterface_QDA();
    return nullptr;
}

ScpAssociateSequence_Processor::ScpAssociateSequence_Processor(uint32_t model)
    : m_model(model),
      m_pList(getParamInterface_Processor(model)),
      m_eventId(32, "ScpAssociateSequence_Processor"),
      m_eventData(16, "ScpAssociateSequence_Processor") {
    (void)m_eventId.assignLatin1("QDB:_ParameterSetAddressMode");
    (void)m_eventData.assignLatin1("accessid");
}

uint32_t ScpAssociateSequence_Processor::getCommandNum() const {
    return m_pList ? totalSteps(m_pList->getAssociateCommandTable(), m_pList->getAssociateCommandCount()) : 0;
}

int32_t ScpAssociateSequence_Processor::getCommand(SCP::ScpSequenceItem& item, uint32_t step) const {
    if (step >= getCommandNum()) return FAMILY_E_FAILED;
    const T_ASSOCIATE_ITEMS* table = m_pList->getAssociateCommandTable();
    uint32_t row = 0, before = 0;
    findStepRow(table, m_pList->getAssociateCommandCount(), step, row, before);
    if (table[row].kind == SCP::SCP_SEQ_EVENT) {
        item = SCP::ScpSequenceItem();
        item.command = SCP::SCP_SEQ_EVENT;
        item.firstString = &m_eventId;
        item.secondString = &m_eventData;
        return 0;
    }
    IScpParamInterface_Processor* list = m_pList;
    return fillTableStep(item, table, row, before, step, list->getAssociateParamCount(),
                         [list](uint8_t r) { return list->getAddressIndexByCommandNo(r); });
}

int32_t ScpDeviceReporter_Processor::runEvent(uint8_t session, const SCP::ScpString& eventId,
                                              const SCP::ScpString& data) const {
    if (!eventId.compare(0, "QDB:SynchronizationSetStatus", 1)) return 0;
    if (data.compare(0, "active", 1)) return 0;
    if (data.compare(0, "inactive", 1)) {
        (void)ScpCltUtil::entryAssociateTable(session, 2);
        return 0;
    }
    return FAMILY_E_REFUSED;
}

int32_t ScpParameter_Processor::setCurrentSnapshot(uint32_t&, bool, uint8_t session, const SCP::ScpString&) {
    (void)ScpCltUtil::entryAssociateTable(session, 2);
    return 0;
}

}  // namespace ORVANE
