// The scene key: steps the selected scene number, stores and recalls scenes,
// and gives one key a fixed scene that a short press recalls and a hold
// stores to. It checks the user's rights and finds the scene in its bank's
// list, then hands the work to the list or to the confirmation or title
// page that carries it out. GUI thread only.
#ifndef ORVANEUDKEY_ORVANEUDKEYSCENE_H
#define ORVANEUDKEY_ORVANEUDKEYSCENE_H

#include <string>

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"
#include "OrvaneGUI/OrvaneSceneFacade.h"
#include "OrvaneUDKey/OrvaneUDKey.h"

namespace MMSFUNC {
class ISceneList;
}

namespace ORVANE {

class OrvaneUDKeyScene : public OrvaneUDKey, public OrvaneSceneFacade::ICallback {
public:
    enum SubId : unsigned int {
        SUB_INC = 0,
        SUB_DEC = 1,
        SUB_STORE = 2,
        SUB_RECALL = 3,
        SUB_INC_RECALL = 4,
        SUB_DEC_RECALL = 5,
        SUB_DIRECT = 6,
    };
    typedef SceneItemCacheList::Bank Bank;

    OrvaneUDKeyScene(const UIWidgets::PanelId& id, unsigned int subId);
    ~OrvaneUDKeyScene() override;

    kerr_t initialize() override { return updateLED(); }
    kerr_t press() override;
    kerr_t hold() override;
    kerr_t release() override;
    kerr_t updateLED() override { return setLEDCondition(); }
    void notifySceneRefresh() override { (void)updateLED(); }

    // "A" or "B" and the number in two digits ("B07").
    static std::string generateSceneNoStr(Bank bank, unsigned int number);
    // Bank A, number 0 first; 0 only for exactly a bank letter and two
    // digits (what every scene list names), else 0x80000000 with A and 0.
    static kerr_t getSceneNoFromStr(const char* text, Bank& bank, unsigned int& number);

    unsigned int lastSceneNo(Bank& bank) const;
    // LastScene's when SelectedScene names no scene.
    unsigned int selectedSceneNo(Bank& bank) const;
    kerr_t setSelectedSceneNo(Bank bank, unsigned int number);

    kerr_t store();
    kerr_t recall();
    kerr_t incDecRecall(bool up);
    kerr_t directRecall();
    kerr_t directRecallStore();
    static MMSFUNC::ListItemHandle searchSceneByNumber(const MMSFUNC::ISceneList& list, const std::string& number);

    bool held() const { return m_Held; }

private:
    kerr_t setLEDCondition();
    // Recalls a found scene, through the confirmation page when asked for.
    kerr_t recallFound(MMSFUNC::ISceneList& list, const MMSFUNC::ListItemHandle& handle, Bank bank,
                       unsigned int number);
    static std::string text(const MMSFUNC::MMSAddress& address);

    MMSFUNC::MMSAddress m_LastSceneAddress;
    MMSFUNC::MMSAddress m_SelectedSceneAddress;
    MMSFUNC::MMSAddress m_ConfirmRecallAddress;
    MMSFUNC::MMSAddress m_ConfirmStoreAddress;
    bool m_Held = false;
    bool m_Registered = false;
};

}  // namespace ORVANE

#endif
