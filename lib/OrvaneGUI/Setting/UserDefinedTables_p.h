// The tables the key, knob and foot switch vocabularies share: the channel
// choice lists built from the product's channel configuration, the keys'
// parameter tables (the foot switches reuse their rows and lists) and the
// lookups that every vocabulary runs on its own rows.
#ifndef ORVANEGUI_SETTING_USERDEFINEDTABLES_P_H
#define ORVANEGUI_SETTING_USERDEFINEDTABLES_P_H

#include <vector>

#include "OrvaneGUI/Setting/Util_userDefinedCore.h"
#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneChInfo;

namespace ud {

// One channel choice list; no items and count 0 while it is not built.
struct ChannelList {
    TitleItem* items = nullptr;
    int32_t count = 0;
};

enum ChannelListId : int {
    LIST_AUTOMIXER = 0,
    LIST_CH_ON,
    LIST_CH_SELECT,
    LIST_CUE,
    LIST_OSCILLATOR,
    LIST_SOF_BUSES,
    LIST_KNOB_SEND,
    LIST_COUNT,
};

ChannelList& channelList(int id);
// Releases one list: no items, count 0.
void releaseChannelList(ChannelList& list);
// Builds one list from the categories in order; a paired category gives
// one entry per stereo pair when pairs is set. 0x80000000 when memory
// fails or the entries do not come out at the computed count.
kerr_t makeChannelItems(const int* categories, int length, bool pairs, TitleItem*& items, int32_t& count);
QString getChannelTitle(const OrvaneChInfo& ch);
QString getChannelPairTitle(const OrvaneChInfo& ch);
bool isStereoPairCategory(int category);
// The titles of a channel list, in the shared parameter-2 list.
const QStringList& channelListTitles(int id);

// Value and title cut to their fields.
void fillTitleItem(TitleItem& item, const QString& value, const QString& title);
QString itemValue(const TitleItem& item);
QString itemTitle(const TitleItem& item);

// The one list every parameter-2 titles function fills.
QStringList& sharedParam2Titles();

// The keys' parameter tables, one row per function.
std::vector<ParamFuncInfo>& keyParam1Table();
std::vector<std::vector<ParamFuncInfo>>& keyParam2Table();
// The parameter-2 list the knobs' SELECTED CH / SEND LEVEL offers.
ParamFuncInfo& knobSendLevelInfo();

// Lookups on one list; -1, "" when out of range or not found.
int findItemIndex(const TitleItem* items, int count, const QString& value);
int findParam2Index(const ParamFuncInfo& info, const QString& param2);
QString param2Title(const ParamFuncInfo& info, const QString& param2);
QString param2Value(const ParamFuncInfo& info, int param2);
// The bookmark rows' second and third display texts.
void getBookmarkDispText(bool withSel, const QString& param2, const QString& option, QString& param1Title,
                         QString& param2Title);

}  // namespace ud
}  // namespace ORVANE

#endif
