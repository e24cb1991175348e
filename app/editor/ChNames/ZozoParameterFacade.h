// The channel-names window's own small parameter facade: a fixed table of the
// label parameters (name, colour, icon, category) and stereo-link relations of
// the "Mixing" field, each reached through a ready-made accessor, and a list
// of observers that the editor's GUI root feeds with every changed address of
// the store.
//
// GUI thread only. The recursive mutex lets an observer read and write
// through the facade from inside onValueChanged.
#ifndef APP_EDITOR_CHNAMES_ZOZOPARAMETERFACADE_H
#define APP_EDITOR_CHNAMES_ZOZOPARAMETERFACADE_H

#include <stdint.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Expression/ExpressionCollection.h"
#include "Expression/IExpression.h"
#include "Expression/PrmAttribute.h"
#include "MMSFunc/MMSAddress.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMSFUNC {
class FieldCollectionForKR;
}
namespace TMS {
class TMSMutex;
}
namespace ORVANE {
class IEditorParameterFacade;
}

namespace ZOZO {

enum ModuleType : uint32_t {
    MODTYPE_NONE = 0,
    MODTYPE_INPUT = 1,
    MODTYPE_STIN = 2,
    MODTYPE_FXRTN = 3,
    MODTYPE_MIX = 4,
    MODTYPE_MATRIX = 5,
    MODTYPE_FXBUS = 6,
    MODTYPE_STEREO = 7,
};

enum ParameterType : uint32_t {
    PRMTYPE_NONE = 0,
    PRMTYPE_LABEL_CATEGORY = 1,
    PRMTYPE_LABEL_NAME = 2,
    PRMTYPE_LABEL_COLOR = 3,
    PRMTYPE_LABEL_ICON = 4,
    PRMTYPE_STEREO_LINK = 5,
};

// Passed unchanged to the expression as its fineness option.
enum Fineness : uint32_t {
    FINENESS_FINE = Expression::FINENESS_FINE,
    FINENESS_NORMAL = Expression::FINENESS_NORMAL,
};

enum ValueType : uint32_t {
    VALUETYPE_NONE = 0,
    VALUETYPE_INT = 1,
    VALUETYPE_UINT = 2,
    VALUETYPE_FLOAT = 3,
    VALUETYPE_STRING = 5,
    VALUETYPE_OTHER = 7,
};

// The enumerator's name; "UNKNOWN" beyond the last.
const char* moduleTypeToString(uint32_t type);
const char* parameterTypeToString(uint32_t type);

// The facade's own expressions, kinds 0 to 43, filled on first use.
Expression::ExpressionCollection& getExpressionCollection();

// One parameter of the table, aimed at a channel. A plain value: copies are
// independent except for the shared expression and attribute. Writes go
// through the store's user-level check (0x8000000e when refused).
class ParameterAccessor {
public:
    static constexpr unsigned int kTextSize = 128;

    ParameterAccessor();
    virtual ~ParameterAccessor() {}
    ParameterAccessor(const ParameterAccessor&) = default;
    ParameterAccessor& operator=(const ParameterAccessor&) = default;

    // 0x80000000, unchanged, for a null argument.
    kerr_t initialize(const MMSFUNC::MMSAddress* address, const Expression::IExpression* expression,
                      Expression::PrmAttribute* attribute, ModuleType moduleType, ParameterType parameterType,
                      int32_t pos0, int32_t pos1);

    bool isValid() const { return m_Address.levelNum() >= 1; }
    uint32_t depth() const { return m_Depth; }
    ModuleType moduleType() const { return m_ModuleType; }
    ParameterType parameterType() const { return m_ParameterType; }
    int32_t toMMSAddressPos(uint32_t level) const;
    uint32_t index(uint32_t level) const;
    uint32_t indexMax(uint32_t level) const;
    bool isValidIndex(uint32_t index, uint32_t level) const;
    kerr_t setIndex(uint32_t index, uint32_t level);

    KVariant value() const;
    int32_t valueInt() const;
    uint32_t valueUInt() const;
    float valueFloat() const;
    // UTF-8; empty when the value holds no text.
    std::string valueString() const;
    ValueType valueType() const;

    kerr_t setValue(const KVariant& value);
    kerr_t setValueInt(int32_t value);
    kerr_t setValueUInt(uint32_t value);
    kerr_t setValueFloat(float value);
    kerr_t setValueString(const std::string& text);
    kerr_t setDefault();
    kerr_t setMinimum();
    kerr_t setMaximum();
    kerr_t setNominal();

    uint32_t ratio(uint32_t resolution) const;
    kerr_t setRatio(uint32_t ratio, uint32_t resolution);
    uint32_t degree() const;
    kerr_t setDegree(uint32_t angle);
    std::string text(uint16_t flags) const;
    kerr_t setText(const std::string& text);
    // Never steps across the nominal value: it stops on it.
    kerr_t incDec(int32_t steps, uint32_t speed, Fineness fineness);

    bool isEqual(const ParameterAccessor& other) const;

    const MMSFUNC::MMSAddress& address() const { return m_Address; }

private:
    kerr_t write(const KVariant& value);

    MMSFUNC::MMSAddress m_Address;
    const Expression::IExpression* m_Expression;
    Expression::PrmAttribute* m_Attribute;
    ModuleType m_ModuleType;
    ParameterType m_ParameterType;
    uint32_t m_Depth;
    int32_t m_Pos0;
    int32_t m_Pos1;
};

// Which (module type, parameter type) pairs an observer wants; duplicates
// allowed.
class ParameterSubscription {
public:
    // 0; 0x80000000 and nothing added for a pair the facade does not hold
    // (or before the facade is initialised).
    kerr_t add(ModuleType moduleType, ParameterType parameterType);
    // Every pair of the table, unchecked. 0.
    kerr_t addAll();
    bool hasSubscription(ModuleType moduleType, ParameterType parameterType) const;

private:
    std::multimap<ModuleType, ParameterType> m_Pairs;
};

class IParameterObserver {
public:
    virtual ~IParameterObserver() {}
    virtual void onValueChanged(ParameterAccessor accessor) = 0;
    // The facade was initialised again after a finalize (the store was built
    // anew) and has taken this observer back: accessors held from before
    // are stale. Nothing by default.
    virtual void onResubscribed() {}
};

class ParameterFacade {
public:
    static ParameterFacade* getInstance();

    // 0; 0x80000000 when the mutex or the field collection cannot be made.
    // Observers that finalize dropped are taken back (see onResubscribed).
    kerr_t initialize();
    // Empties the table and the observer list. 0; a second call is harmless.
    kerr_t finalize();
    bool isInitialized() const { return m_Fields != nullptr; }

    // A copy of the row's accessor; an empty one (with a debug line) for a
    // pair the table does not hold.
    ParameterAccessor accessor(ModuleType moduleType, ParameterType parameterType) const;
    bool hasAccessor(ModuleType moduleType, ParameterType parameterType) const;
    // 0x80000000 for null. An observer added twice is called twice.
    kerr_t addObserver(IParameterObserver* observer, const ParameterSubscription& subscription);
    // Every entry of the observer. 0x80000000 for null, else 0.
    kerr_t removeObserver(IParameterObserver* observer);
    // One changed address of a field; 0x80000000 when the table has no such
    // parameter (and nobody is called).
    kerr_t onChangeMMSParam(uint32_t fieldIndex, const char* rootName, const uint32_t* fastAddress,
                            const uint32_t* indexes, uint32_t levelCount);

    // What the editor's GUI root feeds.
    ORVANE::IEditorParameterFacade* editorFacade();

    ~ParameterFacade();

private:
    struct Entry {
        IParameterObserver* observer;
        ParameterSubscription subscription;
    };
    class Lock;

    ParameterFacade();
    ParameterFacade(const ParameterFacade&) = delete;
    ParameterFacade& operator=(const ParameterFacade&) = delete;

    std::vector<Entry> m_Observers;
    TMS::TMSMutex* m_Mutex;
    MMSFUNC::FieldCollectionForKR* m_Fields;
    // Dropped by finalize; taken back by the next initialize unless they
    // remove themselves first.
    std::vector<Entry> m_Dormant;
    std::unique_ptr<ORVANE::IEditorParameterFacade> m_EditorFacade;
};

}  // namespace ZOZO

#endif
