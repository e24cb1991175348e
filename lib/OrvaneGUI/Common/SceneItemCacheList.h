// One scene bank as the scene pages show it: always 100 rows, A00..A99 or
// B00..B99, each an empty slot or a stored scene (title, comment, fade time
// and switch, protection, time stamp) with a mark on the last recalled one.
// Everything is read from the bank's scene list of the scene list facade;
// store, recall, remove, protect, retitle and renumber go to it. The model
// also carries the fade settings between the fade pages' working
// parameters (below "/ConsoleStatus/GUI/View_ServiceScene/Fading") and a
// scene: the current scene info or a stored scene. The static operations
// work on either bank without a model. GUI thread only; each scene list
// call holds the lists' own mutex, so a reload followed by a sort is not
// one step for other threads.
#ifndef ORVANEGUI_COMMON_SCENEITEMCACHELIST_H
#define ORVANEGUI_COMMON_SCENEITEMCACHELIST_H

#include <QMetaType>

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneGUI/Common/ItemCacheListT.h"
#include "OrvaneGUI/Common/ListMetaTypes.h"

namespace MMSFUNC {
class ISceneList;
}

namespace ORVANE {

class SceneItemCacheList;

class SceneItemCache : public ItemCache {
public:
    enum StateEnum : uint32_t { SCENE_EMPTY = 0, SCENE_STORED = 1, SCENE_PROTECTED = 2 };

    explicit SceneItemCache(ItemCacheListBase* list = nullptr)
        : ItemCache(list), title("", 1), fadeTimeText("", 1), comment("", 1), dateTimeText("", 1) {}

    // The scene number.
    KVariant uniqueID() const override { return number; }

    bool lastSceneMark = false;
    KVariant number;
    KVariant title;
    KVariant fadeTimeText;  // "2.5s"
    uint32_t fadeTime = 0;  // milliseconds
    bool fadeOn = false;
    KVariant comment;
    KVariant dateTimeText;  // date, line feed, time
    uint32_t state = SCENE_EMPTY;
    MMSFUNC::ListItemHandle handle;
};

class SceneItemCacheList : public ItemCacheListT<SceneItemCache> {
public:
    enum Bank : int { BANK_A = 0, BANK_B = 1 };
    enum SortModeEnum : uint32_t {
        SORT_NUMBER = 0,
        SORT_TITLE = 1,
        SORT_FADE_TIME = 2,
        SORT_COMMENT = 3,
        SORT_LOCK = 4,
        SORT_TIMESTAMP = 5,
    };
    static constexpr uint32_t SceneMaxCount = 100;
    static constexpr uint32_t ClipbardIndex = 100;

    // One fade setting carried between the working parameters and a scene.
    struct FadingParamInfo {
        const char* sceneInfoPath;      // also the scene item's info address
        const char* consoleStatusPath;  // the working parameter
        const char* itemAddress;
        uint32_t level;  // of the channel in the scene path; two deeper in the working one
        uint32_t scale;  // working value = scene value x scale
        uint32_t count;
    };
    static const FadingParamInfo fadingParamTable[9];

    SceneItemCacheList(uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType);

    Bank bank() const { return m_Bank; }
    void setBank(Bank bank) { m_Bank = bank; }

    // Rebuilds the 100 rows from the bank's list and marks lastNumber's row
    // (may be null); added: the first stored scene no row had before, else
    // unset. 0x80000000, rows unchanged, without a list.
    kerr_t reload(MMSFUNC::ListItemHandle& added, const char* lastNumber);
    // Every stored scene gets the number of its place in the list's order.
    kerr_t renumber();
    kerr_t recall(uint32_t index);
    kerr_t remove(const SceneItemCache& row);
    // The row's state follows once the list took the write.
    kerr_t changeProtect(uint32_t index, bool protect);
    // The first row of that number, else an empty row (reset on every miss).
    SceneItemCache& searchItemCache(const KVariant& number);
    kerr_t setLastSceneMark(uint32_t index);
    const SceneItemCache& getLastScene(uint32_t& index) const;
    SortModeEnum getSortModeEnum() const;

    uint32_t sortHistoryLimit() const override { return 6; }
    int32_t sortCore(uint32_t mode, bool reverse, const SceneItemCache& a, const SceneItemCache& b,
                     bool primary) const override;

    // ---- static operations ----
    static KVariant makeNumber(Bank bank, uint32_t n);
    static Bank decodeBankEnum(int value) { return value == 1 ? BANK_B : BANK_A; }
    static int encodeBankEnum(Bank bank) { return (int)bank; }
    // The bank's list; null without one.
    static MMSFUNC::ISceneList* sceneList(Bank bank);
    // Whether a number's first letter names the bank ('A'/'a', 'B'/'b').
    static bool isNumberLetterOfBank(Bank bank, const char* number);
    // Stores the mix with the working fade settings under the number;
    // 0x80000000 for a null text, a number of another bank or no list.
    static kerr_t store(Bank bank, const char* number, const char* title, const char* comment);
    static kerr_t recall(Bank bank, const MMSFUNC::ListItemHandle& handle);
    static kerr_t remove(Bank bank, const MMSFUNC::ListItemHandle& handle);
    static kerr_t remove(MMSFUNC::ISceneList* list, const MMSFUNC::ListItemHandle& handle);
    static kerr_t changeTitleComment(Bank bank, const MMSFUNC::ListItemHandle& handle, const char* title,
                                     const char* comment);
    static kerr_t changeTitleCommentWithFadingParams(Bank bank, const MMSFUNC::ListItemHandle& handle,
                                                     const char* title, const char* comment);
    // By the number's first letter; null for anything else.
    static MMSFUNC::ISceneList* getSceneList(const KVariant& number);
    static MMSFUNC::ListItemHandle getHandle(const KVariant& number);
    static kerr_t getTitleComment(const KVariant& number, KVariant& title, KVariant& comment);
    static kerr_t getFadingParams(const KVariant& number, KVariant& text, uint32_t unused, bool unused2);
    static KVariant getNumberFromHand(Bank bank, const MMSFUNC::ListItemHandle& handle);
    static bool isNumberOfBank(Bank bank, const KVariant& number);
    static kerr_t setChVector(uint32_t* indices, uint32_t count, uint32_t value, uint32_t level);
    // Working values into the current scene info, and back.
    static kerr_t pushFadingParams();
    static kerr_t pullFadingParams();
    static kerr_t copyFadingParams(bool toScene);
    // Working values into a stored scene, and a stored scene's into them.
    static kerr_t pushFadingParams(MMSFUNC::ISceneList& list, const MMSFUNC::ListItemHandle& handle);
    static kerr_t pullFadingParams(MMSFUNC::ISceneList& list, const MMSFUNC::ListItemHandle& handle);

    static int32_t compareByNumber(const SceneItemCache& a, const SceneItemCache& b);
    static int32_t compareByTitle(const SceneItemCache& a, const SceneItemCache& b);
    static int32_t compareByComment(const SceneItemCache& a, const SceneItemCache& b);
    static int32_t compareByKVariantStr(const KVariant& a, const KVariant& b);
    static int32_t compareByFadeTime(const SceneItemCache& a, const SceneItemCache& b);
    static int32_t compareByLock(const SceneItemCache& a, const SceneItemCache& b);
    static int32_t compareByTimestamp(const SceneItemCache& a, const SceneItemCache& b);

private:
    Bank m_Bank = BANK_A;
};

}  // namespace ORVANE

Q_DECLARE_METATYPE(ORVANE::SceneItemCacheList::Bank)

#endif
