#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameterList_Bex.h"

#include <string.h>

#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const int32_t kBexFailed = (int32_t)0x80000000;
const int32_t kBexRefused = (int32_t)0x80000004;

bool sameModel(const char* modelName, const char* productName) {
    return modelName && productName && strcmp(modelName, productName) == 0;
}

// Algorithm of every set table: row 0, replaced by each row that applies to
// a device version, the last replacement winning.
template <class Row, class Table>
void chooseRow(const Row* rows, uint32_t rowCount, const ParamSetVerList& versions, const Table*& table,
               uint32_t& count) {
    table = rows[0].table;
    count = rows[0].count;
    for (const ParamSetVer& device : versions)
        for (uint32_t r = 0; r < rowCount; ++r)
            if (ScpParameterList_Bex::appliesTo(rows[r].version, device)) {
                table = rows[r].table;
                count = rows[r].count;
            }
}

}  // namespace

ScpParameterList_Bex::ScpParameterList_Bex(uint32_t mode) : m_mode(mode) {
    m_versions.reserve(2);
    m_versions.resize(2);
    chooseSubset();
}

void ScpParameterList_Bex::chooseSubset() {
    (void)getParamSubsetTable(m_pSubset, m_subsetCount, m_productName.c_str(), m_versions);
}

bool ScpParameterList_Bex::appliesTo(const ParamSetVerDef& table, const ParamSetVer& device) {
    const int32_t r = ScpCltUtil::compareParamSetVer(table.name, table.major, table.minor, table.sub, device);
    return r == PSV_EQUAL || r == PSV_OLDER;
}

int32_t ScpParameterList_Bex::getParamSetTable32(const char* productName, const ParamSetItem*& table,
                                                 uint32_t& count) {
    for (const ModelParamSet& row : m_oModelParamSetTable)
        if (sameModel(row.modelName, productName)) {
            table = row.table;
            count = row.count;
            return 0;
        }
    table = m_oParamSetTable32_IO;
    count = 2;
    return 0;
}

int32_t ScpParameterList_Bex::getCommandSetTable32(const char* productName, const CommandSetItem*& table,
                                                   uint32_t& count) {
    for (const ModelCommandSet& row : m_oModelCommandSetTable)
        if (sameModel(row.modelName, productName)) {
            table = row.table;
            count = row.count;
            return 0;
        }
    table = m_oCommandSetTable32_IO;
    count = 2;
    return 0;
}

int32_t ScpParameterList_Bex::getParamSetTable64(const char*, const ParamSetItem*& table, uint32_t& count) {
    table = m_oParamSetTable64_IO;
    count = 2;
    return 0;
}

int32_t ScpParameterList_Bex::getCommandSetTable64(const char*, const CommandSetItem*& table, uint32_t& count) {
    table = m_oCommandSetTable64_IO;
    count = 2;
    return 0;
}

int32_t ScpParameterList_Bex::getParamSetTable(uint32_t mode, const char* productName, const ParamSetItem*& table,
                                               uint32_t& count) {
    if (mode == MODE_32) return getParamSetTable32(productName, table, count);
    if (mode == MODE_64) return getParamSetTable64(productName, table, count);
    return kBexFailed;
}

int32_t ScpParameterList_Bex::getCommandSetTable(uint32_t mode, const char* productName,
                                                 const CommandSetItem*& table, uint32_t& count) {
    if (mode == MODE_32) return getCommandSetTable32(productName, table, count);
    if (mode == MODE_64) return getCommandSetTable64(productName, table, count);
    return kBexFailed;
}

int32_t ScpParameterList_Bex::getParamSubsetTable(const ParamItemSubset*& subset, uint32_t& count,
                                                  const char* productName, const ParamSetVerList& versions) {
    const ModelParamSubset* row = &m_oModelParamSubsetTable[0];
    for (const ModelParamSubset& r : m_oModelParamSubsetTable)
        if (sameModel(r.modelName, productName)) {
            row = &r;
            break;
        }
    subset = nullptr;
    count = 0;
    for (const ParamSetVer& device : versions)
        if (appliesTo(row->first.version, device)) {
            subset = row->first.subset;
            count = row->first.count;
        }
    for (const ParamSetVer& device : versions)
        if (appliesTo(row->second.version, device)) {
            subset = row->second.subset;
            count = row->second.count;
        }
    return 0;
}

int32_t ScpParameterList_Bex::getAssociateParamTable(const T_ASSOCIATE_PARAMS*& table, uint32_t& count,
                                                     uint32_t mode, const char* productName,
                                                     const ParamSetVerList& versions) {
    const ParamSetItem* rows = nullptr;
    uint32_t rowCount = 0;
    if (getParamSetTable(mode, productName, rows, rowCount) != 0 || !rows || rowCount == 0) return kBexFailed;
    chooseRow(rows, rowCount, versions, table, count);
    return table ? 0 : kBexFailed;
}

int32_t ScpParameterList_Bex::getAssociateCommandTable(const T_ASSOCIATE_ITEMS*& table, uint32_t& count,
                                                       uint32_t mode, const char* productName,
                                                       const ParamSetVerList& versions) {
    const CommandSetItem* rows = nullptr;
    uint32_t rowCount = 0;
    if (getCommandSetTable(mode, productName, rows, rowCount) != 0 || !rows || rowCount == 0) return kBexFailed;
    chooseRow(rows, rowCount, versions, table, count);
    return table ? 0 : kBexFailed;
}

void ScpParameterList_Bex::chooseParams(uint32_t mode, const T_ASSOCIATE_PARAMS*& table, uint32_t& count) const {
    if (getAssociateParamTable(table, count, mode, m_productName.c_str(), m_versions) != 0) {
        table = m_oAssociateParam32;
        count = 19;
    }
}

void ScpParameterList_Bex::chooseCommands(uint32_t mode, const T_ASSOCIATE_ITEMS*& table, uint32_t& count) const {
    if (getAssociateCommandTable(table, count, mode, m_productName.c_str(), m_versions) != 0) {
        table = m_oAssociateCommand32;
        count = 21;
    }
}

uint32_t ScpParameterList_Bex::getAssociateParamCount(uint32_t mode) {
    const T_ASSOCIATE_PARAMS* table = nullptr;
    uint32_t count = 0;
    chooseParams(mode, table, count);
    return count;
}

uint32_t ScpParameterList_Bex::getAssociateCommandCount(uint32_t mode) {
    const T_ASSOCIATE_ITEMS* table = nullptr;
    uint32_t count = 0;
    chooseCommands(mode, table, count);
    return count;
}

const T_ASSOCIATE_PARAMS* ScpParameterList_Bex::getAssociateParamTable(uint32_t mode) {
    const T_ASSOCIATE_PARAMS* table = nullptr;
    uint32_t count = 0;
    chooseParams(mode, table, count);
    return table;
}

const T_ASSOCIATE_ITEMS* ScpParameterList_Bex::getAssociateCommandTable(uint32_t mode) {
    const T_ASSOCIATE_ITEMS* table = nullptr;
    uint32_t count = 0;
    chooseCommands(mode, table, count);
    return table;
}

uint32_t ScpParameterList_Bex::getAssociateCommandTotalCount(uint32_t mode) {
    const T_ASSOCIATE_ITEMS* table = nullptr;
    uint32_t count = 0;
    chooseCommands(mode, table, count);
    if (!table) return 0;
    uint32_t total = 0;
    for (uint32_t r = 0; r < count; ++r) total += table[r].count;
    return total;
}

uint32_t ScpParameterList_Bex::getAddressIndexByCommandNo(uint32_t mode, uint32_t paramNo) {
    const T_ASSOCIATE_PARAMS* table = nullptr;
    uint32_t count = 0;
    chooseParams(mode, table, count);
    if (!table || paramNo >= count) return paramNo;
    const char* address = table[paramNo].address;
    uint32_t index = ADDRESS_NUM;
    (void)getIndexFromAddress(index, address, address ? (uint32_t)strlen(address) : 0);
    if (index >= ADDRESS_NUM && !m_warned) {
        m_warned = true;
        K_LOG("[W] getAddressIndexByCommandNo: [%-16s] [%3d] unknown address : [%2d] [%s].\n",
              KLIB::LogText(m_productName.c_str()).c_str(), (int)paramNo, (int)index, address ? address : "");
    }
    return index;
}

const ParamItem* ScpParameterList_Bex::getParameterItem(uint32_t index) {
    if (index >= ADDRESS_NUM) return nullptr;
    const ParamItem* item = &m_oParamItem[index];
    for (uint32_t i = 0; m_pSubset && i < m_subsetCount; ++i)
        if (m_pSubset[i].index == index && m_pSubset[i].item) {
            item = m_pSubset[i].item;
            break;
        }
    // The 64-channel rack caches all of its inputs: the shared items declare 32.
    if (m_mode == MODE_64 && index < INPUT_PARAMS) {
        m_wideItems[index] = *item;
        m_wideItems[index].xnum = CHANNELS_64;
        return &m_wideItems[index];
    }
    return item;
}

uint32_t ScpParameterList_Bex::getAddressIndex(uint32_t id) {
    for (uint32_t i = 0; i < ADDRESS_NUM; ++i)
        if (m_oParamItem[i].id == id) return i;
    return ADDRESS_NUM;
}

int32_t ScpParameterList_Bex::getIndexFromAddress(uint32_t& out, const char* text, uint32_t length) {
    out = ADDRESS_NUM;
    if (!text || length == 0) return kBexFailed;
    char want[128];
    uint32_t n = 0;
    for (; n < length && n + 1 < sizeof want && text[n] != '\0'; ++n) want[n] = text[n];
    want[n] = '\0';
    for (uint32_t i = 0; i < ADDRESS_NUM; ++i) {
        const ParamItem* item = getParameterItem(i);
        char have[128];
        if (!item) continue;
        (void)ScpCltUtil::toNarrow(have, sizeof have, item->address);
        if (ScpCltUtil::equalsIgnoreCase(want, have)) {
            out = i;
            break;
        }
    }
    return 0;
}

int32_t ScpParameterList_Bex::convertParameterValue(uint32_t index, KVariant&) {
    return getParameterItem(index) ? 0 : kBexRefused;
}

int32_t ScpParameterList_Bex::setParamSetVer(const char* text, uint32_t length) {
    if (!text || length == 0) return kBexRefused;
    m_versions.clear();
    m_versions.reserve(2);
    const int32_t r = ScpCltUtil::parseParamSetVer(m_versions, text, length);
    chooseSubset();
    return r == 0 ? 0 : kBexRefused;
}

int32_t ScpParameterList_Bex::setProductName(const char* text, uint32_t length) {
    if (!text || length == 0) return kBexRefused;
    m_productName.assign(text, strnlen(text, length));
    chooseSubset();
    return 0;
}

}  // namespace ORVANE
