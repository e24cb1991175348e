// Module types and their screens, access rights between storage save/load,
#include "OrvaneGUI/OrvaneGUIShared_p.h"
// the recorder and log saving, and the log and client-session status.
#include <QCoreApplication>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "klib/klib_cfg.h"


namespace ORVANE {

namespace {

// Must be tested before a row's bit is used as a shift count, as shifting a 32-bit value by 32 or
// more is undefined.
constexpr unsigned int kNoBit = 0xFFFFFFFF;
// Kind 0 is a real kind, that of MODULE_FX_0, so 0 cannot stand for "no kind".
constexpr unsigned int kNoFxKind = 0xFFFFFFFF;

// Ties a module type to its screen and to its bit. The lookups in both directions and hasModule
// read the same rows, so a new module needs one row here.
struct ModuleRow {
    unsigned int type;
    const char* viewName;
    unsigned int fxKind;
    unsigned int bit;  // of the channel's module parameter
};

// Several rows share this name. As the MODULE_NONE row comes first, getModuleType answers
// MODULE_NONE for it.
const char kEmptyView[] = "View_SelChEmpty";
const char kFxView[] = "View_SelChFx";
// The four Fx types share one view, so getViewName writes this option and getModuleType reads it
// to tell them apart.
const char kFxKindOption[] = "_FxKind";

// In the order getModuleType compares the names: the first row carrying a
// name gives its type.
const ModuleRow kModules[] = {
    {MODULE_NONE, kEmptyView, kNoFxKind, kNoBit},
    {MODULE_INPUT, "View_SelChInput", kNoFxKind, 0},
    {MODULE_MEMBER, "View_SelChMember", kNoFxKind, 1},
    {MODULE_SEND_FROM, "View_SelChSendFrom", kNoFxKind, 2},
    {MODULE_EQ, "View_SelChEQ", kNoFxKind, 3},
    {MODULE_GEQ, "View_SelChGEQ", kNoFxKind, 4},
    {5, kEmptyView, kNoFxKind, kNoBit},
    {MODULE_GATE, "View_SelChGate", kNoFxKind, 6},
    {MODULE_COMP, "View_SelChComp", kNoFxKind, 7},
    {MODULE_FX_3, kFxView, 3, 8},
    {MODULE_FX_0, kFxView, 0, 9},
    {MODULE_FX_1, kFxView, 1, 10},
    {MODULE_FX_2, kFxView, 2, 11},
    {MODULE_TO_AUX, "View_SelChToAUX", kNoFxKind, 12},
    {13, kEmptyView, kNoFxKind, kNoBit},
    {14, kEmptyView, kNoFxKind, kNoBit},
    {MODULE_OUTPUT, "View_SelChOutput", kNoFxKind, 15},
    {MODULE_ASSIGN, "View_SelChAssign", kNoFxKind, 16},
    {MODULE_CH_VIEW, "View_ChView", kNoFxKind, 17},
    {MODULE_DELAY, "View_SelChDelay", kNoFxKind, 18},
    {MODULE_INSERT, "View_SelChInsert", kNoFxKind, 20},
};

const ModuleRow* findModule(unsigned int type) {
    for (const ModuleRow& row : kModules)
        if (row.type == type) return &row;
    return nullptr;
}

const char kConsoleStatus[] = "ConsoleStatus";
const char kLogProgressPath[] = "Log/Progress";
constexpr unsigned int kPropertyField = 9;
const char kClientTypePath[] = "Status/CommSession/ClientType";

}  // namespace

// Finds the module's bit number in the table and tests that bit in the channel's parameter. A
// parameter of 0x9 has bits 0 and 3 set, so MODULE_INPUT and MODULE_EQ are present and
// MODULE_MEMBER, bit 1, is not. Types without a row or a bit are never present.
bool OrvaneGUIHelper::hasModule(const OrvaneChInfo& channel, unsigned int moduleType) {
    const ModuleRow* row = findModule(moduleType);
    if (row == nullptr || row->bit == kNoBit) return false;
    if (!channel.isValid()) return false;
    const unsigned int param = (unsigned int)channel.getModuleParam();
    // All ones is taken as no usable parameter; without this test every module with a bit would
    // seem present.
    if (param == 0xFFFFFFFF) return false;
    return (param >> row->bit) & 1u;
}

// The reverse of getViewName. "View_SelChFx" first meets the MODULE_FX_3 row, whose kind only
// shows that the option must decide; with _FxKind 1 the inner loop then finds MODULE_FX_1. A
// missing option, an unknown kind or an unknown view gives MODULE_NONE.
unsigned int OrvaneGUIHelper::getModuleType(const QString& viewName, const QMap<QString, QVariant>& options) {
    for (const ModuleRow& row : kModules) {
        if (viewName != QLatin1String(row.viewName)) continue;
        if (row.fxKind == kNoFxKind) return row.type;
        const QVariant kind = options.value(QLatin1String(kFxKindOption));
        if (!kind.isValid()) return MODULE_NONE;
        // A text that is no number reads as 0, like any unsigned read.
        const unsigned int k = kind.toUInt();
        for (const ModuleRow& fx : kModules)
            if (fx.fxKind != kNoFxKind && fx.fxKind == k) return fx.type;
        return MODULE_NONE;
    }
    return MODULE_NONE;
}

// An unknown type also returns 0 and leaves both outputs as they were, so the caller has to preset
// the name to notice it. For types other than Fx, an _FxKind already in the options is not
// removed.
kerr_t OrvaneGUIHelper::getViewName(QString& viewName, QMap<QString, QVariant>& options, unsigned int moduleType) {
    const ModuleRow* row = findModule(moduleType);
    if (row == nullptr) return 0;
    viewName = QLatin1String(row->viewName);
    if (row->fxKind != kNoFxKind) options.insert(QLatin1String(kFxKindOption), QVariant(row->fxKind));
    return 0;
}

// Save/load, recorder and log saving exclude one another: a target is open only while the other
// two are idle. During a log save, ACCESS_SAVE_LOAD and ACCESS_RECORDER are refused; a target's
// own activity does not close it. Without a GUI root everything is refused.
bool OrvaneGUIHelper::isEnabledAccess(ACCESS_TARGET target) {
    OrvaneGUISystem* root = nullptr;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        for (QObject* o : app->findChildren<QObject*>(QStringLiteral("GUISystem"))) {
            // The object name alone does not prove the class, so objects of another type with that
            // name are passed over.
            root = dynamic_cast<OrvaneGUISystem*>(o);
            if (root != nullptr) break;
        }
    }
    if (root == nullptr) {
        (void)klib_cfg_dbgbrk("lib/OrvaneGUI/OrvaneGUIHelper", 822);
        return false;
    }
    // Both inputs are read every time.
    const bool recorderStopped = RecorderItemCacheList::getInstance().isRecorderStopping();
    const bool savingLog = isSavingLog();
    const bool saveLoad = root->isExecutingSaveLoad();
    switch (target) {
        case ACCESS_SAVE_LOAD: return recorderStopped && !savingLog;
        case ACCESS_RECORDER: return !saveLoad && !savingLog;
        case ACCESS_LOG: return recorderStopped && !saveLoad;
        default: return false;
    }
}

// Progress 1 to 99 counts as saving, while 0 and 100 leave no remainder and do not. A value that
// cannot be read as a number counts as not saving.
bool OrvaneGUIHelper::isSavingLog() {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress address(&fields, kConsoleStatusField, kConsoleStatus, kLogProgressPath);
    bool ok = false;
    const uint32_t progress = address.getValue().toUInt32(&ok);
    return ok && progress % 100 != 0;
}

// Application types other than these two answer false without reading the store. Otherwise one
// non-empty client type among the values read is enough, and a failed read counts as no client.
bool OrvaneGUIHelper::isClientConnecting() {
    const ApplicationType type = OrvaneProductInfo::getInstance()->applicationType();
    if (type != APPLICATION_NONE && type != APPLICATION_FIRMWARE) return false;
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress address(&fields, kPropertyField, nullptr, kClientTypePath);
    address.setAnyChAll();
    std::vector<KVariant> values;
    if (address.getValues(MMSFUNC::MMSAddress::OPE_VALUE, values) != 0) return false;
    for (const KVariant& v : values) {
        bool ok = false;
        const char* text = v.toString(&ok);
        if (ok && text != nullptr && text[0] != '\0') return true;
    }
    return false;
}

}  // namespace ORVANE
