/*
 * Turns the product's channel configuration into lists of value and title pairs, and looks choices
 * up in them by stored text or by position. makeChannelItems walks channel categories, names each
 * channel or stereo pair and writes fixed-size entries into an array that the caller then owns.
 * The lookups take either such an item array or a titles function, depending on the row. Title
 * functions share one static string list, so each fill replaces the previous contents.
 */
#include <cstring>
#include <new>

#include <QMap>
#include <QVariant>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/Setting/UserDefinedTables_p.h"

namespace ORVANE {

namespace {

// Static storage plus the member defaults make each list start unbuilt, with null items and count
// 0. channelList indexes this array without a check, so ids must stay within 0 to LIST_COUNT - 1.
ud::ChannelList g_udChannelLists[ud::LIST_COUNT];

bool udProductIsType4() {
    return OrvaneProductInfo::getInstance()->productType() == PRODUCT_DA_VAVE;
}

// Product types 0, 5 and 6 name the stereo input pair without a number.
bool udStInWithoutNumber() {
    const int type = OrvaneProductInfo::getInstance()->productType();
    return type == PRODUCT_NONE || type == PRODUCT_RV8S || type == PRODUCT_RV8;
}

QString udLR(int id) { return (id % 2) == 0 ? QStringLiteral("L") : QStringLiteral("R"); }

QString udNumber(int n) { return QStringLiteral(" ") + QString::number(n); }

}  // namespace

bool Util_userDefinedCore::isMonitorSourceSelect(const QString& function, const QString& param1) {
    return function == QLatin1String("MONITOR") && param1 == QLatin1String("SOURCE SELECT");
}

QString Util_userDefinedCore::replacingParam2ByProduct(const QString& function, const QString& param1,
                                                       const QString& param2) {
    if (!isMonitorSourceSelect(function, param1)) return param2;
    // Type 4 knows only "ST IN" and the other types only "ST IN 1", so a setting stored under one
    // spelling is mapped to the one this product's list contains.
    if (udProductIsType4()) return param2 == QLatin1String("ST IN 1") ? QStringLiteral("ST IN") : param2;
    return param2 == QLatin1String("ST IN") ? QStringLiteral("ST IN 1") : param2;
}

namespace ud {

ChannelList& channelList(int id) { return g_udChannelLists[id]; }

void releaseChannelList(ChannelList& list) {
    delete[] list.items;
    // Clearing the pointer makes a second release harmless, since delete[] on null does nothing.
    list.items = nullptr;
    list.count = 0;
}

void fillTitleItem(TitleItem& item, const QString& value, const QString& title) {
    // Zeroing first and copying at most size - 1 bytes leaves a terminating zero in both fields,
    // which itemValue and itemTitle rely on when they read them as C strings.
    std::memset(&item, 0, sizeof item);
    const QByteArray v = value.toLatin1();
    const QByteArray t = title.toUtf8();
    std::memcpy(item.value, v.constData(), std::min<size_t>(size_t(v.size()), sizeof item.value - 1));
    std::memcpy(item.title, t.constData(), std::min<size_t>(size_t(t.size()), sizeof item.title - 1));
}

QString itemValue(const TitleItem& item) { return QString::fromLatin1(item.value); }
QString itemTitle(const TitleItem& item) { return QString::fromUtf8(item.title); }

// Probes the category through its id 0. The -1 result has to be ruled out before the bit test,
// because -1 has every bit set and would pass as a pair.
bool isStereoPairCategory(int category) {
    const OrvaneChInfo ch(category, 0, true);
    if (!ch.isValid()) return false;
    const int mask = ch.getModuleParam();
    return mask != -1 && (mask & OrvaneChInfo::LR_BUNDLE_BIT) != 0;
}

QString getChannelTitle(const OrvaneChInfo& ch) {
    const int category = ch.getCategory();
    const int id = ch.getId();
    QString text = QString::fromStdString(OrvaneChInfo::getCategoryString(category, false));
    switch (category) {
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_DCA:
    case OrvaneChInfo::CH_CAT_AUX:
    case OrvaneChInfo::CH_CAT_MATRIX:
    case OrvaneChInfo::CH_CAT_FX_BUS: text += udNumber(id + 1); break;
    // Extension ids restart at 0 but the shown number carries on after the base channels: with 32
    // base inputs, id 0 becomes 33.
    case OrvaneChInfo::CH_CAT_INPUT_EXT: text += udNumber(id + OrvaneChInfo::getInputChNum(false) + 1); break;
    case OrvaneChInfo::CH_CAT_STIN:
        if (udStInWithoutNumber())
            text += QStringLiteral(" ") + udLR(id);
        else
            text += udNumber(id / 2 + 1) + udLR(id);
        break;
    case OrvaneChInfo::CH_CAT_FX_RTN:
    case OrvaneChInfo::CH_CAT_DAW: text += udNumber(id / 2 + 1) + udLR(id); break;
    case OrvaneChInfo::CH_CAT_AUX_EXT: text += udNumber(id + OrvaneChInfo::getAUXChNum(false) + 1); break;
    case OrvaneChInfo::CH_CAT_STEREO: text += QStringLiteral(" ") + udLR(id); break;
    default: break;
    }
    return text;
}

// Expects the first, even id of a pair and leaves out the L or R that getChannelTitle adds. Stereo
// falls to the default case and keeps the bare category name.
QString getChannelPairTitle(const OrvaneChInfo& ch) {
    const int category = ch.getCategory();
    const int id = ch.getId();
    QString text = QString::fromStdString(OrvaneChInfo::getCategoryString(category, false));
    switch (category) {
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_DCA:
    case OrvaneChInfo::CH_CAT_AUX:
    case OrvaneChInfo::CH_CAT_MATRIX:
    case OrvaneChInfo::CH_CAT_FX_BUS: text += udNumber(id + 1); break;
    case OrvaneChInfo::CH_CAT_INPUT_EXT: text += udNumber(id + OrvaneChInfo::getInputChNum(false) + 1); break;
    case OrvaneChInfo::CH_CAT_STIN:
        if (!udStInWithoutNumber()) text += udNumber(id / 2 + 1);
        break;
    case OrvaneChInfo::CH_CAT_FX_RTN:
    case OrvaneChInfo::CH_CAT_DAW: text += udNumber(id / 2 + 1); break;
    case OrvaneChInfo::CH_CAT_AUX_EXT: {
        // Both numbers of the pair are shown: with 8 base AUX channels, id 0 gives " 9/10".
        const int first = id + OrvaneChInfo::getAUXChNum(false) + 1;
        text += udNumber(first) + QStringLiteral("/") + QString::number(first + 1);
        break;
    }
    default: break;
    }
    return text;
}

// Works in two passes, counting entries first and then filling them. The old array is deleted at
// once, so items must be null or come from new[] on entry.
kerr_t makeChannelItems(const int* categories, int length, bool pairs, TitleItem*& items, int32_t& count) {
    delete[] items;
    items = nullptr;
    count = 0;
    std::vector<OrvaneChInfo> idents;
    std::vector<bool> paired;
    int32_t total = 0;
    for (int i = 0; i < length; ++i) {
        idents.emplace_back(categories[i], 0, true);
        paired.push_back(pairs && isStereoPairCategory(categories[i]));
        const int n = idents.back().isValid() ? idents.back().getIdNum() : 0;
        // A paired category with 8 ids counts as 4 entries, matching the step of 2 in the fill
        // loop.
        total += paired.back() ? n / 2 : n;
    }
    // No entries is a success, with items null and count 0.
    if (total <= 0) return 0;
    TitleItem* built = new (std::nothrow) TitleItem[size_t(total)];
    if (built == nullptr) return (kerr_t)0x80000000;
    int32_t written = 0;
    for (size_t i = 0; i < idents.size(); ++i) {
        OrvaneChInfo& ch = idents[i];
        if (!ch.isValid()) continue;
        const int n = ch.getIdNum();
        // The check against total keeps writes inside the array even if a category yields more
        // entries than were counted, as an odd id count in a paired category would.
        for (int id = 0; id < n && written < total;) {
            (void)ch.setId(id);
            // The stored value is the packed channel number as decimal text. A pair stores that of
            // its first id.
            const QString value = QString::number(ch.toData());
            if (paired[i]) {
                fillTitleItem(built[written++], value, getChannelPairTitle(ch));
                id += 2;
            } else {
                fillTitleItem(built[written++], value, getChannelTitle(ch));
                id += 1;
            }
        }
    }
    items = built;
    count = written;
    return written == total ? 0 : (kerr_t)0x80000000;
}

QStringList& sharedParam2Titles() {
    static QStringList list;
    return list;
}

// Refills on each call, so a rebuilt channel list shows up at once. A caller that needs the titles
// beyond the next fill must copy them.
const QStringList& channelListTitles(int id) {
    QStringList& list = sharedParam2Titles();
    list.clear();
    const ChannelList& l = channelList(id);
    for (int32_t i = 0; i < l.count; ++i) list.append(itemTitle(l.items[i]));
    return list;
}

int findItemIndex(const TitleItem* items, int count, const QString& value) {
    if (items == nullptr) return -1;
    for (int i = 0; i < count; ++i)
        if (itemValue(items[i]) == value) return i;
    return -1;
}

// Item rows are matched on the stored value, text rows on the title itself, because there the
// title is also what gets stored.
int findParam2Index(const ParamFuncInfo& info, const QString& param2) {
    if (info.fromItems) return findItemIndex(info.items, info.count, param2);
    if (info.titles == nullptr) return -1;
    const QStringList& texts = info.titles(0);
    for (int i = 0; i < info.count && i < texts.size(); ++i)
        if (texts[i] == param2) return i;
    return -1;
}

QString param2Title(const ParamFuncInfo& info, const QString& param2) {
    if (info.fromItems) {
        const int i = findItemIndex(info.items, info.count, param2);
        return i >= 0 ? itemTitle(info.items[i]) : QString();
    }
    return findParam2Index(info, param2) >= 0 ? param2 : QString();
}

// The reverse of findParam2Index: position to stored text.
QString param2Value(const ParamFuncInfo& info, int param2) {
    if (param2 < 0 || param2 >= info.count) return QString();
    if (info.fromItems) return info.items != nullptr ? itemValue(info.items[param2]) : QString();
    if (info.titles == nullptr) return QString();
    const QStringList& texts = info.titles(0);
    return param2 < texts.size() ? texts[param2] : QString();
}

// param1Title is left untouched unless withSel is set. The channel shows as "-" when param2 is
// empty, not a decimal number or not a valid channel.
void getBookmarkDispText(bool withSel, const QString& param2, const QString& option, QString& param1Title,
                         QString& param2Title) {
    if (withSel) {
        QString channel = QStringLiteral("-");
        bool ok = false;
        const unsigned int packed = param2.toUInt(&ok, 10);
        if (!param2.isEmpty() && ok) {
            const OrvaneChInfo ch(packed);
            if (ch.isValid()) channel = QString::fromStdString(ch.toString(5));
        }
        param1Title = QStringLiteral("Bookmark w/%0").replace(QStringLiteral("%0"), channel);
    }
    QString title, view;
    QMap<QString, QVariant> options;
    param2Title = KLIB_FAILED(OrvaneGUIHelper::decodeBookmarkInfo(title, view, options, option)) ? QString() : title;
}

}  // namespace ud
}  // namespace ORVANE
