#include "OrvaneGUI/Keyboard/SceneEntryOperations.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/config/SceneItemImplForKR.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "klib/KVariant.h"

namespace ORVANE {

namespace sceneentry_p {


// The per-channel fade switches the working settings and a scene both keep.
struct FadeGroup {
    const char* path;
    unsigned int count;
};
const FadeGroup kGroups[] = {
    {"InputChannel", 16}, {"StInChannel", 2}, {"FxRtnChannel", 4}, {"Mix", 6},
    {"Matrix", 2},        {"FxBus", 2},       {"Stereo", 2},
};

MMSFUNC::MMSAddress working(const std::string& path) {
    MMSFUNC::FieldCollectionForKR fields;
    return MMSFUNC::MMSAddress(&fields, kConsoleStatusField, nullptr,
                               ("GUI:0/View_ServiceScene:0/Fading:0/" + path).c_str());
}

// Working settings into the scene (push) or the scene's into them (pull).
kerr_t copyFading(MMSFUNC::ISceneList& list, const MMSFUNC::ListItemHandle& item, bool push) {
    kerr_t result = 0;
    // info: the scene's path; indices of its levels (Fading, group).
    auto one = [&](const std::string& workingPath, const std::string& info, const unsigned int* indices,
                   unsigned int count) {
        MMSFUNC::MMSAddress a = working(workingPath);
        if (!a.isResolved()) return;
        if (push) {
            result |= list.setInfoPrm(item, info.c_str(), indices, count, a.getValue(), 0);
        } else {
            KVariant v;
            if (list.getInfoPrm(item, info.c_str(), indices, count, v, 0) >= 0) (void)a.setValue(v, 0, 1, 0, 0, 0);
        }
    };
    one("FadeTime:0", "Fading/FadeTime", nullptr, 0);
    one("On:0", "Fading/On", nullptr, 0);
    for (const FadeGroup& g : kGroups) {
        for (unsigned int i = 0; i < g.count; ++i) {
            const unsigned int indices[2] = {0, i};
            one(std::string(g.path) + ":" + std::to_string(i) + "/On:0", std::string("Fading/") + g.path + "/On",
                indices, 2);
        }
    }
    return result;
}

MMSFUNC::ISceneList* bankList(SceneEntryOperations::Bank bank) {
    return OrvaneSceneListFacade().sceneList(bank == SceneEntryOperations::BANK_B ? 1 : 0);
}

class SceneBanks : public SceneEntryOperations::IImplementation {
public:
    kerr_t store(SceneEntryOperations::Bank bank, const char* number, const char* title,
                 const char* comment) override {
        MMSFUNC::ISceneList* list = bankList(bank);
        if (list == nullptr || number == nullptr || title == nullptr) return kFail;
        kerr_t r = list->store(number, title, comment != nullptr ? comment : "", nullptr, 0, 0, nullptr, nullptr);
        if (r < 0) return kFail;
        const MMSFUNC::ListItemHandle item = list->find(number);
        if (!item.isValid() || list->beginEditPrm(item) < 0) return kFail;
        r = copyFading(*list, item, true);
        r |= list->endEditPrm(item);
        return r < 0 ? kFail : 0;
    }
    kerr_t changeTitleCommentWithFadingParams(SceneEntryOperations::Bank bank, const MMSFUNC::ListItemHandle& item,
                                              const char* title, const char* comment) override {
        MMSFUNC::ISceneList* list = bankList(bank);
        if (list == nullptr || !item.isValid() || title == nullptr) return kFail;
        const std::string c = comment != nullptr ? comment : "";
        kerr_t r = list->beginEditPrm(item);
        if (r < 0) return r;
        r = list->setInfoStringPrm(item, MMSFUNC::SceneItemImplForKR::ADDR_TITLE, nullptr, 0, title, 0);
        if (r >= 0) r = list->setInfoStringPrm(item, MMSFUNC::SceneItemImplForKR::ADDR_COMMENT, nullptr, 0, c.c_str(), 0);
        if (r >= 0) r = copyFading(*list, item, true);
        const kerr_t end = list->endEditPrm(item);
        return r < 0 ? r : end;
    }
    MMSFUNC::ListItemHandle getHandle(SceneEntryOperations::Bank bank, const char* number) override {
        MMSFUNC::ISceneList* list = bankList(bank);
        return list != nullptr && number != nullptr ? list->find(number) : MMSFUNC::ListItemHandle();
    }
    kerr_t pullFadingParams(SceneEntryOperations::Bank bank, const MMSFUNC::ListItemHandle& item) override {
        MMSFUNC::ISceneList* list = bankList(bank);
        if (list == nullptr || !item.isValid()) return kFail;
        (void)copyFading(*list, item, false);
        return 0;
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
