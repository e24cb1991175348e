// The vocabulary behind a MIDI event assignment: for each function the
// choices of its first parameter, for each first parameter those of the
// second, every choice with the value written into the parameter store and
// the title a picker shows; and the way back from a stored value to a
// choice. The MIDI setting pages fill their three pickers through it.
#ifndef ORVANEGUI_SETTING_UTIL_CHANGEEVENTCORE_H
#define ORVANEGUI_SETTING_UTIL_CHANGEEVENTCORE_H

#include <stdint.h>

#include <QString>
#include <QStringList>

#include "OrvaneGUI/Setting/Util_userDefinedCore.h"
#include "klib/KVariant.h"

namespace ORVANE {

// One choice; an invalid value writes nothing.
struct ItemInfo {
    KVariant value;
    QString title;
};

// TitleListFunc: clears and refills one of the class's shared title lists.

struct Param1Info {
    TitleListFunc titleFunc;
    int32_t count;
    const ItemInfo* items;
};

struct Param2Info {
    TitleListFunc titleFunc;
    int32_t count;
    ItemInfo* items;  // null while the list is not built
    bool lookupOff;
};

class Util_changeEventCore {
public:
    virtual const QStringList& getTitleFunc() const = 0;
    virtual TitleListFunc getFuncGetTitleParam1(int f) const = 0;
    virtual TitleListFunc getFuncGetTitleParam2(int f, int p1) const = 0;
    virtual bool checkSelectedFuncValue(int f) const = 0;
    virtual bool checkSelectedParam1Value(int f, int p1) const = 0;
    virtual bool checkSelectedParam2Value(int f, int p1, int p2) const = 0;
    virtual KVariant getMMSValueFunc(int f) const = 0;
    virtual KVariant getMMSValueParam1(int f, int p1) const = 0;
    virtual KVariant getMMSValueParam2(int f, int p1, int p2) const = 0;
    virtual int getFuncIndex(const KVariant& value) const = 0;
    virtual int getParam1Index(int f, const KVariant& value) const = 0;
    virtual int getParam2Index(int f, int p1, const KVariant& value) const = 0;

protected:
    // One process-wide object of each class; never deleted through this interface.
    ~Util_changeEventCore() = default;
};

// The overrides every change-event vocabulary declares.
#define UTIL_CHANGE_EVENT_OVERRIDES()                                         \
    const QStringList& getTitleFunc() const override;                         \
    TitleListFunc getFuncGetTitleParam1(int f) const override;                \
    TitleListFunc getFuncGetTitleParam2(int f, int p1) const override;        \
    bool checkSelectedFuncValue(int f) const override;                        \
    bool checkSelectedParam1Value(int f, int p1) const override;              \
    bool checkSelectedParam2Value(int f, int p1, int p2) const override;      \
    KVariant getMMSValueFunc(int f) const override;                           \
    KVariant getMMSValueParam1(int f, int p1) const override;                 \
    KVariant getMMSValueParam2(int f, int p1, int p2) const override;         \
    int getFuncIndex(const KVariant& value) const override;                   \
    int getParam1Index(int f, const KVariant& value) const override;          \
    int getParam2Index(int f, int p1, const KVariant& value) const override;  \
                                                                              \
    static kerr_t initialize();                                               \
    static kerr_t deleteItemInfo();                                           \
    static const QStringList& getTitleParam1Text(int f);                      \
    static const QStringList& getTitleParam1Empty(int);                       \
    static const QStringList& getTitleParam2Empty(int);

// The operations over one class's tables, shared by both classes.
namespace ChangeEventTables {
struct Tables {
    const ItemInfo* funcs;
    int funcCount;
    const Param1Info* param1;
    Param2Info* const* param2;
};
bool checkFunc(const Tables& t, int f);
bool checkParam1(const Tables& t, int f, int p1);
TitleListFunc param2Title(const Tables& t, int f, int p1);
bool checkParam2(const Tables& t, int f, int p1, int p2);
KVariant valueParam2(const Tables& t, int f, int p1, int p2);
int funcIndex(const Tables& t, const KVariant& value);
int param1Index(const Tables& t, int f, const KVariant& value);
int param2Index(const Tables& t, int f, int p1, const KVariant& value);
void fillTitles(QStringList& list, const ItemInfo* items, int count);
}  // namespace ChangeEventTables

}  // namespace ORVANE

#endif
