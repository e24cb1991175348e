// Patch information: output, insert-out and input patch searches.
#include "MMS/IField.h"
#include "MMSFunc/MMSAddress.h"
#include "klib/KVariantArray.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

namespace ORVANE {

namespace {

// These index the field collection, and each must go with the root name beside it in the rows
// below.
enum : unsigned int { F_MIXING = 0, F_PROCESSING = 1, F_SETUP = 3 };

// The output and insert-out tables; the counts are read from the product
// when a table is first used and kept.
PatchSearchEntry omniOut() {
    // After the path come the index level, the count and the category. The level is the place in
    // the path of the part that is counted: OutputPort is the second part, so level 1.
    return {F_PROCESSING, "Processing", "Omni/OutputPort/Patch/Source", 1, OrvanePortInfo::getOmniOutPortNum(),
            OrvanePortInfo::PORT_OMNI_OUT};
}
PatchSearchEntry usbOut() {
    return {F_PROCESSING, "Processing", "USBToHost/OutputPort/Patch/Source", 1,
            OrvanePortInfo::getUsbHostOutPortNum(), OrvanePortInfo::PORT_USB_HOST_OUT};
}
// OutputPort is the third part of this path, hence level 2 where the other outputs have 1.
PatchSearchEntry recIn() {
    return {F_SETUP, "Setup", "Recorder/Record/OutputPort/Patch/Source", 2, OrvanePortInfo::getRecInPortNum(),
            OrvanePortInfo::PORT_REC_IN};
}
// Unlike the other rows, the count is fixed at 16 and not asked of OrvanePortInfo.
PatchSearchEntry danteOut() {
    return {F_PROCESSING, "Processing", "Dante/OutputPort/Patch/Source", 1, 16, OrvanePortInfo::PORT_DANTE_OUT};
}

bool isRV8S() { return OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8S; }

struct Rows4 {
    PatchSearchEntry rows[4];
};
struct Rows3 {
    PatchSearchEntry rows[3];
};

// The order of the rows matters: a single search reports the first port that carries the source.
// If a USB and a Dante port both carry it, an RV8S reports the USB port and the other products the
// Dante port. Both tables are built at first use, so the port counts must be right by then.
const PatchSearchEntry* outputRows() {
    // USB OUT comes before REC IN in both orders.
    static const Rows4 rv8s = {{omniOut(), usbOut(), recIn(), danteOut()}};
    static const Rows4 others = {{omniOut(), danteOut(), usbOut(), recIn()}};
    return isRV8S() ? rv8s.rows : others.rows;
}

// The same ranking as in outputRows, but without the recorder, so an insert out is never reported
// on a recorder port.
const PatchSearchEntry* insertOutRows() {
    static const Rows3 rv8s = {{omniOut(), usbOut(), danteOut()}};
    static const Rows3 others = {{omniOut(), danteOut(), usbOut()}};
    return isRV8S() ? rv8s.rows : others.rows;
}

// These rows search the other way, from a source to the channels that take it. Their last value is
// therefore a channel category, not a port category, and getPatchValueToInputPatch_ChInfo hands it
// to the channel.
const Rows3& inputRows() {
    static const Rows3 rows = {{
        {F_MIXING, "Mixing", "InputChannel/Patch/Source", 0, (unsigned int)OrvaneChInfo::getInputChNum(false),
         OrvaneChInfo::CH_CAT_INPUT},
        {F_MIXING, "Mixing", "StInChannel/Patch/Source", 0, (unsigned int)OrvaneChInfo::getStInChNum(false),
         OrvaneChInfo::CH_CAT_STIN},
        {F_MIXING, "Mixing", "FxRtnChannel/Patch/Source", 0, (unsigned int)OrvaneChInfo::getFXRtnChNum(false),
         OrvaneChInfo::CH_CAT_FX_RTN},
    }};
    return rows;
}

// Pairs a channel category with the two patch categories of its signal. A 0 under insertOut marks
// a category that has no insert-out category.
struct OutputCategory {
    int channelCategory;
    unsigned int output;
    unsigned int insertOut;
};
const OutputCategory kOutputCategories[] = {
    {OrvaneChInfo::CH_CAT_INPUT, PATCH_CAT_CH, PATCH_CAT_INS_CH},
    {OrvaneChInfo::CH_CAT_STIN, PATCH_CAT_STIN, 0},
    {OrvaneChInfo::CH_CAT_FX_RTN, PATCH_CAT_FX_RTN, 0},
    {OrvaneChInfo::CH_CAT_AUX, PATCH_CAT_MIX, PATCH_CAT_INS_MIX},
    {OrvaneChInfo::CH_CAT_STEREO, PATCH_CAT_STEREO, PATCH_CAT_INS_STEREO},
    {OrvaneChInfo::CH_CAT_MATRIX, PATCH_CAT_MATRIX, PATCH_CAT_INS_MATRIX},
};

// A channel category without a row also gives 0.
unsigned int outputCategory(const OrvaneChInfo& channel, bool insertOut) {
    for (const OutputCategory& row : kOutputCategories)
        if (row.channelCategory == channel.getCategory()) return insertOut ? row.insertOut : row.output;
    return 0;
}

// The n counts on from the channel's own id: id 4 with n 1 gives channel number 5. Every patch
// value for a channel is made here, so queries and getters agree on the coding.
void setOutput(const OrvaneChInfo& channel, unsigned int n, PatchValue& value, bool insertOut) {
    (void)value.setCategory(outputCategory(channel, insertOut));
    (void)value.setChannelNo((unsigned int)channel.getId() + n);
}

// Steps 3 and 4 of every port query: the found port, or no port.
kerr_t toPort(kerr_t status, const OrvaneGUIHelper::PATCH_CATEGORY_ID& result, OrvanePortInfo& port) {
    // A failed search leaves the port as it was. A search without a hit is a success and gives the
    // PORT_NONE port, which getOutputPortName shows as "---".
    if (status < 0) return status;
    port = result.found ? OrvanePortInfo((OrvanePortInfo::PortCategory)result.category, 0, result.id)
                        : OrvanePortInfo(OrvaneGUIHelper::PORT_NONE, 0, 0);
    return 0;
}

// Codes the channel as a patch value, looks for that value among the port sources and turns the
// hit into a port. The flag behind multiple is written only on success, and it can become true
// only with multi set, because a single search ends at its first hit.
kerr_t portQuery(const OrvaneChInfo& channel, unsigned int n, bool insertOut, bool multi, OrvanePortInfo& port,
                 bool* multiple) {
    PatchValue value;
    setOutput(channel, n, value, insertOut);
    OrvaneGUIHelper::PATCH_TABLE table;
    if (insertOut)
        (void)OrvaneGUIHelper::setTargetInsertOutPatchTable(table, value.toData(), multi);
    else
        (void)OrvaneGUIHelper::setTargetOutputPatchTable(table, value.toData(), multi);
    // The search never clears found and treats a set one as an earlier hit, so it has to start
    // false.
    OrvaneGUIHelper::PATCH_CATEGORY_ID result = {0, 0, false, false};
    const kerr_t status = toPort(OrvaneGUIHelper::getPatchValueCategoryAndId(table, result), result, port);
    if (status == 0 && multiple != nullptr) *multiple = result.multiple;
    return status;
}

}  // namespace

kerr_t OrvaneGUIHelper::getOutputPatchValue(const OrvaneChInfo& channel, unsigned int n, PatchValue& value) {
    setOutput(channel, n, value, false);
    return 0;
}

// The category and channel number equal those of getOutputPatchValue; the slot number 3 sets this
// value apart.
kerr_t OrvaneGUIHelper::getEQOutputPatchValue(const OrvaneChInfo& channel, unsigned int n, PatchValue& value) {
    setOutput(channel, n, value, false);
    (void)value.setSlotNo(3);
    return 0;
}

// Differs from the EQ value only in the slot number, 4 instead of 3.
kerr_t OrvaneGUIHelper::getGEQOutputPatchValue(const OrvaneChInfo& channel, unsigned int n, PatchValue& value) {
    setOutput(channel, n, value, false);
    (void)value.setSlotNo(4);
    return 0;
}

kerr_t OrvaneGUIHelper::getInsOutPatchValue(const OrvaneChInfo& channel, unsigned int n, PatchValue& value) {
    setOutput(channel, n, value, true);
    return 0;
}

// The table only points to the rows. They are static, so it stays valid after the call. The count
// must match the length of the rows.
kerr_t OrvaneGUIHelper::setTargetOutputPatchTable(PATCH_TABLE& table, unsigned int patchValue, bool multi) {
    table = {outputRows(), 4, patchValue, multi};
    return 0;
}

kerr_t OrvaneGUIHelper::setTargetInsertOutPatchTable(PATCH_TABLE& table, unsigned int patchValue, bool multi) {
    table = {insertOutRows(), 3, patchValue, multi};
    return 0;
}

// Goes through the rows in order and compares each source with the patch value. The first hit sets
// category and id; with multi set the search goes on, and a second hit only sets multiple. If Omni
// index 2 and Dante index 5 carry the value, both kinds of search report Omni 2, and only the
// multi search flags the second. The caller must pass found as false. No hit also returns 0.
kerr_t OrvaneGUIHelper::getPatchValueCategoryAndId(const PATCH_TABLE& table, PATCH_CATEGORY_ID& result) {
    result.multiple = false;
    if (table.entries == nullptr) return kFail;
    // Every unpatched point holds the no-assign value: it patches nothing.
    if (PatchValue::isNoAssign(table.patchValue)) return 0;
    MMSFUNC::FieldCollectionForKR fields;
    for (unsigned int r = 0; r < table.entryCount; ++r) {
        const PatchSearchEntry& row = table.entries[r];
        MMSFUNC::MMSAddress address;
        // A row whose address cannot be set is left out, and the other rows are still searched.
        if (address.setAddress(&fields, row.fieldIndex, row.rootName, row.path) != 0) continue;
        // The row's sources in one read of the field where it can take them,
        // else one by one.
        KVariantArray sources(1, 4, row.count);  // unsigned 32-bit values
        bool whole = false;
        // The level has to exist before it indexes the range, and a count of 0 would make count -
        // 1 wrap to 0xFFFFFFFF.
        if (address.isResolved() && row.indexLevel < address.levelNum() && row.count > 0) {
            unsigned int start[5] = {}, end[5] = {};
            // The range includes its end: 16 ports give 0 to 15 at this level, while the other
            // levels stay at index 0.
            end[row.indexLevel] = row.count - 1;
            whole = address.field()->getPrmArrayFast(&sources, nullptr, 0, address.root(), address.fastAddress(),
                                                     start, end, address.levelNum(), 0, 0) >= 0;
        }
        for (unsigned int i = 0; i < row.count; ++i) {
            bool ok = false;
            if (whole) {
                KVariant source;
                ok = sources.getValue(&source, i) >= 0;
                // The conversion sets ok before the last test reads it, so a source that is no
                // number is not a hit even if the number returned equals the patch value.
                if (!ok || source.toUInt32(&ok) != table.patchValue || !ok) continue;
            } else {
                // The slower way, which moves the address to one port at a time. A port that
                // cannot be addressed is passed over.
                if (address.setCh(row.indexLevel, i) != 0 || !address.isResolved()) continue;
                if (address.getValue().toUInt32(&ok) != table.patchValue || !ok) continue;
            }
            // Category and id keep the first hit; two hits are all that multiple needs, so the
            // search ends.
            if (result.found) {
                result.multiple = true;
                return 0;
            }
            result.category = row.categoryId;
            result.id = i;
            result.found = true;
            if (!table.multi) return 0;
        }
    }
    return 0;
}

kerr_t OrvaneGUIHelper::getOutPortInfo(const OrvaneChInfo& channel, unsigned int n, OrvanePortInfo& port) {
    return portQuery(channel, n, false, false, port, nullptr);
}

// Searches past the first hit, so multiple tells whether further ports carry the same source; port
// is the first of them in table order.
kerr_t OrvaneGUIHelper::getOutPortInfo(const OrvaneChInfo& channel, unsigned int n, OrvanePortInfo& port,
                                       bool& multiple) {
    return portQuery(channel, n, false, true, port, &multiple);
}

// For a table the caller has prepared with one of the setTarget functions. Whether multiple can
// become true depends on the multi flag given there.
kerr_t OrvaneGUIHelper::getOutputPortInfo(const PATCH_TABLE& table, OrvanePortInfo& port, bool& multiple) {
    PATCH_CATEGORY_ID result = {0, 0, false, false};
    const kerr_t status = toPort(getPatchValueCategoryAndId(table, result), result, port);
    if (status == 0) multiple = result.multiple;
    return status;
}

kerr_t OrvaneGUIHelper::getInsOutPortInfo(const OrvaneChInfo& channel, unsigned int n, OrvanePortInfo& port) {
    return portQuery(channel, n, true, false, port, nullptr);
}

kerr_t OrvaneGUIHelper::getInsOutPortInfo(const OrvaneChInfo& channel, unsigned int n, OrvanePortInfo& port,
                                          bool& multiple) {
    return portQuery(channel, n, true, true, port, &multiple);
}

// Without a hit the channel keeps its old content and the call still returns 0, so a caller that
// must notice this has to preset the channel.
kerr_t OrvaneGUIHelper::getPatchValueToInputPatch_ChInfo(unsigned int patchValue, bool multi, OrvaneChInfo& channel,
                                                         bool& multiple) {
    const Rows3& rows = inputRows();
    const PATCH_TABLE table = {rows.rows, 3, patchValue, multi};
    PATCH_CATEGORY_ID result = {0, 0, false, false};
    const kerr_t status = getPatchValueCategoryAndId(table, result);
    if (status < 0) return status;
    if (result.found) (void)channel.set((int)result.category, (int)result.id, -2);
    multiple = result.multiple;
    return 0;
}

// The flag is dropped, as a search that ends at the first hit cannot set it.
kerr_t OrvaneGUIHelper::getPatchValueToInputPatch_ChInfoSingle(unsigned int patchValue, OrvaneChInfo& channel) {
    bool multiple = false;
    return getPatchValueToInputPatch_ChInfo(patchValue, false, channel, multiple);
}

kerr_t OrvaneGUIHelper::getPatchValueToInputPatch_ChInfoMulti(unsigned int patchValue, OrvaneChInfo& channel,
                                                              bool& multiple) {
    return getPatchValueToInputPatch_ChInfo(patchValue, true, channel, multiple);
}

// PORT_NONE counts as valid, because an unpatched output is a normal state. Otherwise a '+' after
// the name marks a source that goes to further ports. An invalid port still gets its name, and
// only valid tells.
QString OrvaneGUIHelper::getOutputPortName(OrvanePortInfo port, bool& multiple, bool& valid) {
    if (port.getCategory() == PORT_NONE) {
        valid = true;
        return QStringLiteral("---");
    }
    QString name = QString::fromStdString(port.toString(4));
    if (multiple) name += QLatin1Char('+');
    valid = port.isValid();
    return name;
}

}  // namespace ORVANE
