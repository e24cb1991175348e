#include "OrvaneGUI/Keyboard/SceneEntryOperations.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"

namespace ORVANE {

namespace sceneentry_p {

SceneItemCacheList::Bank listBank(SceneEntryOperations::Bank bank) {
    return bank == SceneEntryOperations::BANK_B ? SceneItemCacheList::BANK_B : SceneItemCacheList::BANK_A;
}

// The scene list model's operations, which carry the working fade settings
// into the scene with their units (milliseconds there, tenths here).
class SceneBanks : public SceneEntryOperations::IImplementation {
public:
    kerr_t store(SceneEntryOperations::Bank bank, const char* number, const char* title,
                 const char* comment) override {
        return SceneItemCacheList::store(listBank(bank), number, title, comment);
    }
    kerr_t changeTitleCommentWithFadingParams(SceneEntryOperations::Bank bank, const MMSFUNC::ListItemHandle& item,
                                              const char* title, const char* comment) override {
        return SceneItemCacheList::changeTitleCommentWithFadingParams(listBank(bank), item, title, comment);
    }
    MMSFUNC::ListItemHandle getHandle(SceneEntryOperations::Bank bank, const char* number) override {
        MMSFUNC::ISceneList* list = SceneItemCacheList::sceneList(listBank(bank));
        return list != nullptr && number != nullptr ? list->find(number) : MMSFUNC::ListItemHandle();
    }
    kerr_t pullFadingParams(SceneEntryOperations::Bank bank, const MMSFUNC::ListItemHandle& item) override {
        MMSFUNC::ISceneList* list = SceneItemCacheList::sceneList(listBank(bank));
        if (list == nullptr || !item.isValid()) return kFail;
        return SceneItemCacheList::pullFadingParams(*list, item);
    }
};

SceneBanks g_SceneBanks;
SceneEntryOperations::IImplementation* g_SceneEntryImplementation = nullptr;

}  // namespace sceneentry_p

using namespace sceneentry_p;

SceneEntryOperations::IImplementation* SceneEntryOperations::setImplementation(IImplementation* implementation) {
    IImplementation* previous = g_SceneEntryImplementation;
    g_SceneEntryImplementation = implementation;
    return previous;
}

SceneEntryOperations::IImplementation& SceneEntryOperations::implementation() {
    return g_SceneEntryImplementation != nullptr ? *g_SceneEntryImplementation : g_SceneBanks;
}

int SceneEntryOperations::bankOfNumber(const char* number) {
    if (number == nullptr) return -1;
    if (number[0] == 'A' || number[0] == 'a') return BANK_A;
    if (number[0] == 'B' || number[0] == 'b') return BANK_B;
    return -1;
}

}  // namespace ORVANE
