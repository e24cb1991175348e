#include "OrvaneGUI/Common/SceneItemCacheList.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <stdio.h>
#include <string.h>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const unsigned int kSceneInfoFieldIndex = 12;
const char kSceneTitle[] = "Info/Title";
const char kSceneComment[] = "Info/Comment";
const char kSceneProtect[] = "Info/Protect";
const char kSceneFadeTime[] = "Fading/FadeTime";
const char kSceneFadeOn[] = "Fading/On";
// Below the field's root, as the addresses resolve them.
const char kSceneWorkingPrefix[] = "GUI/View_ServiceScene/";

const char* sceneText(const KVariant& v) {
    const char* t = v.toString();
    return t != nullptr ? t : "";
}

// Byte-wise: positive when a's text sorts first.
int32_t sceneTextOrder(const KVariant& a, const KVariant& b) {
    const int c = strcmp(sceneText(a), sceneText(b));
    return c < 0 ? 1 : c > 0 ? -1 : 0;
}

int32_t sceneOrder(uint32_t a, uint32_t b) { return a < b ? 1 : a > b ? -1 : 0; }

MMSFUNC::MMSAddress sceneWorkingAddress(MMSFUNC::FieldCollection& fields, const SceneItemCacheList::FadingParamInfo& row) {
    return MMSFUNC::MMSAddress(&fields, kConsoleStatusField, nullptr,
                               (std::string(kSceneWorkingPrefix) + row.consoleStatusPath).c_str());
}

kerr_t writeSceneWorking(MMSFUNC::MMSAddress& a, const KVariant& value) { return a.setValue(value, 0, 1, 0, 0, 0); }

// Read from the working parameters: a scene value.
KVariant workingToScene(const KVariant& working, uint32_t scale) { return KVariant(working.toUInt32() / (scale ? scale : 1)); }

KVariant sceneToWorking(const KVariant& scene, uint32_t scale) {
    const uint64_t v = (uint64_t)scene.toUInt32() * scale;
    return KVariant(v > 0xFFFFFFFFu ? 0xFFFFFFFFu : (uint32_t)v);
}

}  // namespace

const SceneItemCacheList::FadingParamInfo SceneItemCacheList::fadingParamTable[9] = {
    {"Fading/FadeTime", "Fading/FadeTime", "Fading/FadeTime", 1, 100, 1},
    {"Fading/On", "Fading/On", "Fading/On", 1, 1, 1},
    {"Fading/InputChannel/On", "Fading/InputChannel/On", "Fading/InputChannel/On", 1, 1, 16},
    {"Fading/StInChannel/On", "Fading/StInChannel/On", "Fading/StInChannel/On", 1, 1, 2},
    {"Fading/FxRtnChannel/On", "Fading/FxRtnChannel/On", "Fading/FxRtnChannel/On", 1, 1, 4},
    {"Fading/Mix/On", "Fading/Mix/On", "Fading/Mix/On", 1, 1, 6},
    {"Fading/Matrix/On", "Fading/Matrix/On", "Fading/Matrix/On", 1, 1, 2},
    {"Fading/FxBus/On", "Fading/FxBus/On", "Fading/FxBus/On", 1, 1, 2},
    {"Fading/Stereo/On", "Fading/Stereo/On", "Fading/Stereo/On", 1, 1, 2},
};

SceneItemCacheList::SceneItemCacheList(uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType)
    : ItemCacheListT<SceneItemCache>(count, dateType, timeType) {}

// ---- members ----------------------------------------------------------------

kerr_t SceneItemCacheList::reload(MMSFUNC::ListItemHandle& added, const char* lastNumber) {
    (void)added.clear();
    MMSFUNC::ISceneList* list = sceneList(m_Bank);
    if (list == nullptr) return kFail;
    const unsigned int n = list->size();
    for (unsigned int i = 0; i < n; ++i) {
        const MMSFUNC::ListItemHandle h = list->item(i);
        if (!h.isValid()) continue;
        bool known = false;
        for (const SceneItemCache& row : *this) {
            if (row.handle.fileName() == h.fileName()) {
                known = true;
                break;
            }
        }
        if (!known) {
            added = h;
            break;
        }
    }
    clear();
    reserve(SceneMaxCount);
    for (uint32_t k = 0; k < SceneMaxCount; ++k) {
        emplace_back(this);
        back().number = makeNumber(m_Bank, k);
    }
    const MMSFUNC::ListItemHandle last = lastNumber != nullptr ? list->find(lastNumber) : MMSFUNC::ListItemHandle();
    for (unsigned int i = 0; i < n; ++i) {
        const MMSFUNC::ListItemHandle h = list->item(i);
        if (!h.isValid()) continue;
        const std::string t = list->numberString(h);
        if (t.empty()) continue;
        SceneItemCache& row = searchItemCache(KVariant(t.c_str(), (unsigned int)t.size()));
        if (!row.number.isValid()) continue;
        row.handle = h;
        row.lastSceneMark = last.isValid() && last == h;
        KVariant protect, fadeTime, fadeOn;
        bool ok = list->getInfoPrm(h, kSceneTitle, nullptr, 0, row.title, 0) >= 0;
        ok = list->getInfoPrm(h, kSceneComment, nullptr, 0, row.comment, 0) >= 0 && ok;
        ok = list->dateTime(h, row.dateTime, true) >= 0 && ok;
        ok = list->getInfoPrm(h, kSceneProtect, nullptr, 0, protect, 0) >= 0 && ok;
        ok = list->getInfoPrm(h, kSceneFadeTime, nullptr, 0, fadeTime, 0) >= 0 && ok;
        const uint32_t v = fadeTime.toUInt32();
        char text[64];
        (void)snprintf(text, sizeof text, "%.*fs", 1, v / 10.0);
        row.fadeTimeText = KVariant(text, sizeof text);
        row.fadeTime = sceneToWorking(KVariant(v), 100).toUInt32();
        ok = list->getInfoPrm(h, kSceneFadeOn, nullptr, 0, fadeOn, 0) >= 0 && ok;
        row.fadeOn = fadeOn.toUInt32() != 0;
        if (!ok) continue;
        row.state = protect.toUInt32() != 0 ? SceneItemCache::SCENE_PROTECTED : SceneItemCache::SCENE_STORED;
        row.dateTimeText = dateTime(row.dateTime);
        row.selected = false;
    }
    return 0;
}

kerr_t SceneItemCacheList::renumber() {
    MMSFUNC::ISceneList* list = sceneList(m_Bank);
    if (list == nullptr) return kFail;
    kerr_t r = 0;
    const unsigned int n = list->size();
    for (unsigned int i = 0; i < n; ++i) {
        const MMSFUNC::ListItemHandle h = list->item(i);
        if (!h.isValid()) {
            r |= kFail;
            continue;
        }
        r |= list->changeNumber(h, sceneText(makeNumber(m_Bank, i))) & kFail;
    }
    return r;
}

kerr_t SceneItemCacheList::recall(uint32_t index) {
    if (index >= size()) return kFail;
    return recall(m_Bank, (*this)[index].handle);
}

kerr_t SceneItemCacheList::remove(const SceneItemCache& row) { return remove(m_Bank, row.handle); }

kerr_t SceneItemCacheList::changeProtect(uint32_t index, bool protect) {
    if (index >= size()) return kFail;
    MMSFUNC::ISceneList* list = sceneList(m_Bank);
    SceneItemCache& row = (*this)[index];
    if (list == nullptr || !row.handle.isValid()) return kFail;
    if (list->beginEditPrm(row.handle) < 0) return kFail;
    const kerr_t set = list->setInfoPrm(row.handle, kSceneProtect, nullptr, 0, KVariant((uint32_t)protect), 0);
    const kerr_t end = list->endEditPrm(row.handle);
    const kerr_t r = (set | end) & kFail;
    // The row shows what the list holds: a refused write leaves it.
    if (r == 0) row.state = protect ? SceneItemCache::SCENE_PROTECTED : SceneItemCache::SCENE_STORED;
    return r;
}

SceneItemCache& SceneItemCacheList::searchItemCache(const KVariant& number) {
    for (SceneItemCache& row : *this)
        if (row.number.isValid() && row.number == number) return row;
    static SceneItemCache none(nullptr);
    none = SceneItemCache(nullptr);
    return none;
}

kerr_t SceneItemCacheList::setLastSceneMark(uint32_t index) {
    for (size_t i = 0; i < size(); ++i) (*this)[i].lastSceneMark = i == index;
    return 0;
}

const SceneItemCache& SceneItemCacheList::getLastScene(uint32_t& index) const {
    for (size_t i = 0; i < size(); ++i) {
        if ((*this)[i].lastSceneMark) {
            index = (uint32_t)i;
            return (*this)[i];
        }
    }
    index = NO_INDEX;
    return nullItemCache();
}

SceneItemCacheList::SortModeEnum SceneItemCacheList::getSortModeEnum() const {
    const uint32_t m = sortMode();
    return m < 6 ? (SortModeEnum)m : SORT_NUMBER;
}

int32_t SceneItemCacheList::sortCore(uint32_t mode, bool reverse, const SceneItemCache& a, const SceneItemCache& b,
                                     bool primary) const {
    const SceneItemCache& x = reverse ? b : a;
    const SceneItemCache& y = reverse ? a : b;
    switch (mode) {
        case SORT_NUMBER: return compareByNumber(x, y);
        case SORT_TITLE: return compareByTitle(x, y);
        case SORT_FADE_TIME: return compareByFadeTime(x, y);
        case SORT_COMMENT: return compareByComment(x, y);
        case SORT_LOCK: return primary ? compareByLock(x, y) : 0;
        case SORT_TIMESTAMP: return compareByTimestamp(x, y);
        default: return (int32_t)kFail;
    }
}

// ---- static operations ------------------------------------------------------

KVariant SceneItemCacheList::makeNumber(Bank bank, uint32_t n) {
    char text[16];
    (void)klib_snprintf(text, sizeof text, nullptr, bank == BANK_B ? "B%02d" : "A%02d", (int)n);
    return KVariant(text, sizeof text);
}

MMSFUNC::ISceneList* SceneItemCacheList::sceneList(Bank bank) {
    return OrvaneSceneListFacade().sceneList(bank == BANK_B ? 1 : 0);
}

bool SceneItemCacheList::isNumberLetterOfBank(Bank bank, const char* number) {
    if (number == nullptr) return false;
    const char c = number[0];
    return bank == BANK_B ? (c == 'B' || c == 'b') : (c == 'A' || c == 'a');
}

kerr_t SceneItemCacheList::store(Bank bank, const char* number, const char* title, const char* comment) {
    if (number == nullptr || title == nullptr) return kFail;
    // "_Bank" and the number travel apart: a number of the other bank would
    // land in a bank that does not show it.
    if (!isNumberLetterOfBank(bank, number)) {
        K_LOG("[W] SceneItemCacheList::store - %s is not a number of bank %d\n", number, (int)bank);
        return kFail;
    }
    MMSFUNC::ISceneList* list = sceneList(bank);
    if (list == nullptr) return kFail;
    (void)pushFadingParams();
    const kerr_t r =
        list->store(number, title, comment != nullptr ? comment : "", nullptr, 0, 0, nullptr, nullptr);
    return r & kFail;
}

kerr_t SceneItemCacheList::recall(Bank bank, const MMSFUNC::ListItemHandle& handle) {
    MMSFUNC::ISceneList* list = sceneList(bank);
    if (list == nullptr) return kFail;
    return list->recall(handle, 0, nullptr, nullptr) & kFail;
}

kerr_t SceneItemCacheList::remove(Bank bank, const MMSFUNC::ListItemHandle& handle) {
    return remove(sceneList(bank), handle);
}

kerr_t SceneItemCacheList::remove(MMSFUNC::ISceneList* list, const MMSFUNC::ListItemHandle& handle) {
    if (list == nullptr || !handle.isValid()) return kFail;
    return list->remove(handle) & kFail;
}

kerr_t SceneItemCacheList::changeTitleComment(Bank bank, const MMSFUNC::ListItemHandle& handle, const char* title,
                                              const char* comment) {
    MMSFUNC::ISceneList* list = sceneList(bank);
    if (list == nullptr || title == nullptr || !handle.isValid()) return kFail;
    if (list->beginEditPrm(handle) < 0) return kFail;
    kerr_t set = list->setInfoStringPrm(handle, kSceneTitle, nullptr, 0, title, 0);
    if (set >= 0) set = list->setInfoStringPrm(handle, kSceneComment, nullptr, 0, comment != nullptr ? comment : "", 0);
    const kerr_t end = list->endEditPrm(handle);
    return set < 0 ? set : end;
}

kerr_t SceneItemCacheList::changeTitleCommentWithFadingParams(Bank bank, const MMSFUNC::ListItemHandle& handle,
                                                              const char* title, const char* comment) {
    MMSFUNC::ISceneList* list = sceneList(bank);
    if (list == nullptr || title == nullptr || !handle.isValid()) return kFail;
    if (list->beginEditPrm(handle) < 0) return kFail;
    kerr_t set = list->setInfoStringPrm(handle, kSceneTitle, nullptr, 0, title, 0);
    if (set >= 0) set = list->setInfoStringPrm(handle, kSceneComment, nullptr, 0, comment != nullptr ? comment : "", 0);
    if (set >= 0) {
        MMSFUNC::FieldCollectionForKR fields;
        for (const FadingParamInfo& row : fadingParamTable) {
            MMSFUNC::MMSAddress working = sceneWorkingAddress(fields, row);
            if (!working.isResolved()) continue;
            for (uint32_t i = 0; i < row.count; ++i) {
                if (working.setCh(row.level + 2, i) < 0) break;
                KVariant v;
                if (working.getValue(v) < 0) continue;
                uint32_t indices[2] = {0, 0};
                indices[row.level] = i;
                (void)list->setInfoPrm(handle, row.itemAddress, indices, row.level + 1, workingToScene(v, row.scale), 0);
            }
        }
    }
    const kerr_t end = list->endEditPrm(handle);
    return set < 0 ? set : end;
}

MMSFUNC::ISceneList* SceneItemCacheList::getSceneList(const KVariant& number) {
    const char* t = number.toString();
    if (t == nullptr) return nullptr;
    if (t[0] == 'A' || t[0] == 'a') return sceneList(BANK_A);
    if (t[0] == 'B' || t[0] == 'b') return sceneList(BANK_B);
    return nullptr;
}

MMSFUNC::ListItemHandle SceneItemCacheList::getHandle(const KVariant& number) {
    MMSFUNC::ISceneList* list = getSceneList(number);
    if (list == nullptr) return MMSFUNC::ListItemHandle();
    return list->find(number.toString());
}

kerr_t SceneItemCacheList::getTitleComment(const KVariant& number, KVariant& title, KVariant& comment) {
    title = KVariant();
    comment = KVariant();
    MMSFUNC::ISceneList* list = getSceneList(number);
    if (list == nullptr) return kFail;
    const MMSFUNC::ListItemHandle h = list->find(number.toString());
    if (!h.isValid()) return kFail;
    const kerr_t t = list->getInfoPrm(h, kSceneTitle, nullptr, 0, title, 0);
    const kerr_t c = list->getInfoPrm(h, kSceneComment, nullptr, 0, comment, 0);
    return (t | c) & kFail;
}

kerr_t SceneItemCacheList::getFadingParams(const KVariant& number, KVariant& text, uint32_t, bool) {
    MMSFUNC::ISceneList* list = getSceneList(number);
    if (list == nullptr) return kFail;
    const MMSFUNC::ListItemHandle h = list->find(number.toString());
    if (!h.isValid()) return kFail;
    KVariant time, on;
    const kerr_t t = list->getInfoPrm(h, kSceneFadeTime, nullptr, 0, time, 0);
    const kerr_t o = list->getInfoPrm(h, kSceneFadeOn, nullptr, 0, on, 0);
    char buffer[64];
    (void)snprintf(buffer, sizeof buffer, "%.*fs", 0, time.toUInt32() / 10.0);
    text = KVariant(buffer, sizeof buffer);
    return (t | o) & kFail;
}

KVariant SceneItemCacheList::getNumberFromHand(Bank bank, const MMSFUNC::ListItemHandle& handle) {
    MMSFUNC::ISceneList* list = sceneList(bank);
    if (list == nullptr) return KVariant("", 1);
    const std::string t = list->numberString(handle);
    return KVariant(t.c_str(), (unsigned int)t.size() + 1);
}

bool SceneItemCacheList::isNumberOfBank(Bank bank, const KVariant& number) {
    MMSFUNC::ISceneList* list = sceneList(bank);
    if (list == nullptr) return false;
    const char* wanted = number.toString();
    if (wanted == nullptr) return false;
    const unsigned int n = list->size();
    for (unsigned int i = 0; i < n; ++i) {
        const MMSFUNC::ListItemHandle h = list->item(i);
        if (!h.isValid()) continue;
        const std::string t = list->numberString(h);
        if (!t.empty() && t == wanted) return true;
    }
    return false;
}

kerr_t SceneItemCacheList::setChVector(uint32_t* indices, uint32_t count, uint32_t value, uint32_t level) {
    if (indices == nullptr || level >= count) return kFail;
    for (uint32_t i = 0; i <= level; ++i) indices[i] = i == level ? value : 0;
    return 0;
}

// Copies each fade setting between the working parameters and the scene
// info (toScene: working into scene), channel by channel.
kerr_t SceneItemCacheList::copyFadingParams(bool toScene) {
    MMSFUNC::FieldCollectionForKR fields;
    for (const FadingParamInfo& row : fadingParamTable) {
        MMSFUNC::MMSAddress working = sceneWorkingAddress(fields, row);
        MMSFUNC::MMSAddress scene(&fields, kSceneInfoFieldIndex, nullptr, row.sceneInfoPath);
        if (!working.isResolved() || !scene.isResolved()) continue;
        MMSFUNC::MMSAddress& from = toScene ? working : scene;
        MMSFUNC::MMSAddress& to = toScene ? scene : working;
        const uint32_t fromLevel = toScene ? row.level + 2 : row.level;
        const uint32_t toLevel = toScene ? row.level : row.level + 2;
        for (uint32_t i = 0; i < row.count; ++i) {
            if (from.setCh(fromLevel, i) < 0) break;
            KVariant v;
            if (from.getValue(v) < 0) continue;
            if (to.setCh(toLevel, i) < 0) break;
            if (toScene)
                (void)scene.setValue(workingToScene(v, row.scale), 0, 1, 0, 0, 0);
            else
                (void)writeSceneWorking(working, sceneToWorking(v, row.scale));
        }
    }
    return 0;
}

kerr_t SceneItemCacheList::pushFadingParams() { return copyFadingParams(true); }

kerr_t SceneItemCacheList::pullFadingParams() { return copyFadingParams(false); }

kerr_t SceneItemCacheList::pushFadingParams(MMSFUNC::ISceneList& list, const MMSFUNC::ListItemHandle& handle) {
    if (list.beginEditPrm(handle) < 0) return kFail;
    bool failed = false;
    MMSFUNC::FieldCollectionForKR fields;
    for (const FadingParamInfo& row : fadingParamTable) {
        MMSFUNC::MMSAddress working = sceneWorkingAddress(fields, row);
        if (!working.isResolved()) {
            failed = true;
            continue;
        }
        for (uint32_t i = 0; i < row.count; ++i) {
            KVariant v;
            if (working.setCh(row.level + 2, i) < 0 || working.getValue(v) < 0) {
                failed = true;
                continue;
            }
            uint32_t indices[2] = {0, 0};
            indices[row.level] = i;
            if (list.setInfoPrm(handle, row.itemAddress, indices, row.level + 1, workingToScene(v, row.scale), 0) < 0)
                failed = true;
        }
    }
    const kerr_t end = list.endEditPrm(handle);
    return failed ? kFail : end;
}

kerr_t SceneItemCacheList::pullFadingParams(MMSFUNC::ISceneList& list, const MMSFUNC::ListItemHandle& handle) {
    MMSFUNC::FieldCollectionForKR fields;
    for (const FadingParamInfo& row : fadingParamTable) {
        MMSFUNC::MMSAddress working = sceneWorkingAddress(fields, row);
        if (!working.isResolved()) continue;
        for (uint32_t i = 0; i < row.count; ++i) {
            uint32_t indices[2] = {0, 0};
            indices[row.level] = i;
            KVariant v;
            if (list.getInfoPrm(handle, row.itemAddress, indices, row.level + 1, v, 0) < 0) continue;
            if (working.setCh(row.level + 2, i) < 0) break;
            (void)writeSceneWorking(working, sceneToWorking(v, row.scale));
        }
    }
    return 0;
}

int32_t SceneItemCacheList::compareByNumber(const SceneItemCache& a, const SceneItemCache& b) {
    return compareByKVariantStr(a.number, b.number);
}
int32_t SceneItemCacheList::compareByTitle(const SceneItemCache& a, const SceneItemCache& b) {
    return compareByKVariantStr(a.title, b.title);
}
int32_t SceneItemCacheList::compareByComment(const SceneItemCache& a, const SceneItemCache& b) {
    return compareByKVariantStr(a.comment, b.comment);
}
int32_t SceneItemCacheList::compareByKVariantStr(const KVariant& a, const KVariant& b) { return sceneTextOrder(a, b); }

int32_t SceneItemCacheList::compareByFadeTime(const SceneItemCache& a, const SceneItemCache& b) {
    const bool aStored = a.state != SceneItemCache::SCENE_EMPTY, bStored = b.state != SceneItemCache::SCENE_EMPTY;
    if (aStored != bStored) return aStored ? 1 : -1;
    if (!aStored) return 0;
    if (a.fadeOn != b.fadeOn) return a.fadeOn ? 1 : -1;
    return sceneOrder(a.fadeTime, b.fadeTime);
}

int32_t SceneItemCacheList::compareByLock(const SceneItemCache& a, const SceneItemCache& b) {
    return sceneOrder(a.state, b.state);
}

int32_t SceneItemCacheList::compareByTimestamp(const SceneItemCache& a, const SceneItemCache& b) {
    const FILECACHE::FileAccessor::DateTime &x = a.dateTime, &y = b.dateTime;
    const uint32_t ax[6] = {x.year, x.month, x.day, x.hour, x.minute, x.second};
    const uint32_t bx[6] = {y.year, y.month, y.day, y.hour, y.minute, y.second};
    for (int i = 0; i < 6; ++i)
        if (ax[i] != bx[i]) return sceneOrder(ax[i], bx[i]);
    return 0;
}

}  // namespace ORVANE
