// The effect type information of the effect engine, which lives above this
// module: per effect type (by plug-in name) its parameter list with range,
// default and value kind. The effect layer registers its table at start-up
// (setFxTypeInfoTable); without one no effect type is known and the effect
// conversions of older data change nothing.
#ifndef MMSFUNC_IFXTYPEINFO_H
#define MMSFUNC_IFXTYPEINFO_H

namespace MMSFUNC {

struct FxParamTypeInfo {
    unsigned int index;  // the parameter's bank value index
    const char* name;
    int minimum;
    int maximum;
    int defaultValue;
    unsigned int kind;  // value kind (13: a delay of the initial-delay table)
};

struct FxTypeInfo {
    const char* name;  // plug-in name
    const FxParamTypeInfo* parameters;
    unsigned int parameterCount;
};

class IFxTypeInfoTable {
public:
    virtual ~IFxTypeInfoTable() {}
    // Null for an unknown plug-in name.
    virtual const FxTypeInfo* getFxTypeInfo(const char* pluginName) = 0;
};

// Returns the previous table; the table is not owned.
IFxTypeInfoTable* setFxTypeInfoTable(IFxTypeInfoTable* table);
IFxTypeInfoTable* getFxTypeInfoTable();
// The registered table's answer, null without one.
const FxTypeInfo* getFxTypeInfo(const char* pluginName);

}  // namespace MMSFUNC

#endif
