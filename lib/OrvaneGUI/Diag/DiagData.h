// The fixed vocabulary of the self-diagnosis screen: the four diagnosis
// types, the 13 categories, each category's commands (framework id, how the
// run handles it, timeout, button name, operator prompt), which categories
// and commands belong to a type and are selected by default, the
// measurement-support commands and the title-bar texts. Constant tables and
// static lookups; the product column is chosen once per process by
// setDiagProductType.
#ifndef ORVANEGUI_DIAG_DIAGDATA_H
#define ORVANEGUI_DIAG_DIAGDATA_H

#include <stdint.h>

#include <QString>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "klib/klib_status.h"

namespace ORVANE {

// One command of a category's list.
struct DiagSubCmdData {
    int32_t commandId;
    int32_t seqType;  // DiagData::DiagSeqType
    int32_t timeout;  // ms
    const char* name;
    const char* prompt;  // may be empty
};

struct DiagSubCmdTable {
    uint64_t count;
    const DiagSubCmdData* rows;  // followed by an end row (id -1)
};

// applicable: 1 belongs to the type; defaultTarget: 2 selected by default,
// 1 not, 0 not applicable.
struct DiagItemData {
    uint32_t applicable;
    uint32_t defaultTarget;
};

struct DiagMainItemData {
    uint32_t category;
    uint32_t reserved;
    uint32_t applicable;
    uint32_t defaultTarget;
};

struct DiagMeasureCmdData {
    uint64_t commandId;  // 0 in the end row
    const char* tag;
    const char* description;
};

class DiagData {
public:
    enum DiagType : int32_t { DIAG_TYPE_TOTAL = 0, DIAG_TYPE_RV = 1, DIAG_TYPE_PN = 2, DIAG_TYPE_AIO = 3 };
    enum DiagCategory : int32_t {
        CATEGORY_VERSION = 0,
        CATEGORY_CPU_PORT = 1,
        CATEGORY_FPGA = 2,
        CATEGORY_DSP = 3,
        CATEGORY_AIN_AOUT = 4,
        CATEGORY_LCD = 5,
        CATEGORY_SWITCH = 6,
        CATEGORY_ALL_LED = 7,
        CATEGORY_LED = 8,
        CATEGORY_ENCODER = 9,
        CATEGORY_FADER = 10,
        CATEGORY_HA_GAIN = 11,
        CATEGORY_DANTE = 12,
        CATEGORY_NUM = 13,
    };
    enum DiagSeqType : int32_t {
        SEQ_AUTOMATIC = 0,
        SEQ_OPERATION = 1,
        SEQ_JUDGMENT = 2,
        SEQ_RESERVED = 3,
        SEQ_EXTERNAL = 4,
    };
    enum : int32_t { NO_COMMAND = 10000, MAX_SUB_COMMANDS = 10, MEASURE_COMMANDS = 10 };

    virtual ~DiagData() {}

    static int32_t diagDataProductType;  // 1 on "RV8", else 0

    static kerr_t setDiagProductType(ProductType type);
    static bool isInvalidDiagType(DiagType type);
    static bool isInvalidDiagCategory(DiagCategory category);
    static const DiagMainItemData* getDiagMainItemData(DiagType type, DiagCategory category);
    static QString getProductName();
    static QString getDiagStartTitle();
    static QString getDiagMainTitle(DiagType type);
    static QString getDiagCategoryTitle(DiagCategory category);
    // The category button's caption ("01:VERSION"); empty when not valid.
    static QString getDiagCategoryCaption(DiagCategory category);
    static QString getDiagCommandName(int id);
    static bool isInvalidDiagSeqCommandId(int id);
    static bool isInvalidDiagCommandId(int id);
    static DiagSubCmdTable getDiagSubCmdTable(DiagCategory category);
    static int getDiagCommandMinId() { return 0; }
    static int getDiagCommandCategoryMinId(DiagCategory category);
    static const DiagSubCmdData* getDiagSubCmdData(DiagCategory category);
    static unsigned int getDiagSubCmdNum(DiagCategory category);
    static kerr_t getDiagCommandIdToCategorySubCommandId(int id, DiagCategory& category, unsigned int& row);
    static unsigned int getDiagCommandOffset(DiagCategory category);
    static int getDiagSubCmdDataCommandId(DiagCategory category, unsigned int row);
    static int getDiagSubSeqType(DiagCategory category, unsigned int row);
    static int getDiagSubTimeOutValue(DiagCategory category, unsigned int row);
    static const DiagItemData* getDiagSubItemData(DiagCategory category, DiagType type);
    static const DiagMeasureCmdData* getDiagMeasureCmdTable();
};

}  // namespace ORVANE

#endif
