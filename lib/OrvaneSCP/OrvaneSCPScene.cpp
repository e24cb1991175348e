/*
 * Steps from the last recalled scene to the nearest existing one above or below it in the same
 * bank and recalls that one. The starting point is read from the store as text such as B07, the
 * user's right to recall in that bank is checked, and then numbers are tried one by one until the
 * bank's list holds one. A successful recall also writes the new name to the selected scene field.
 * Refusals and failures raise a warning and return a negative status.
 */
#include "OrvaneSCP/OrvaneSCPScene.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "SCP/ScpTypes.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

constexpr int32_t kSceneStepFail = (int32_t)0x80000000;
constexpr unsigned int kSceneStepSetup = 3;
constexpr unsigned int kSceneStepConsoleSetup = 15;
const GeneralUserLevel kSceneStepRecallRight = (GeneralUserLevel)1;

// The last recalled scene's bank and number; A00 when it cannot be read.
void sceneStepStart(unsigned int& bank, int& number) {
    // These defaults stay when the text is unusable: an upward step then tries A01 first, and a
    // downward step finds nothing.
    bank = 0;
    number = 0;
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress last(&fields, kSceneStepSetup, nullptr, "Scene/LastScene");
    const KVariant value = last.getValue();
    const char* text = value.toString();
    if (text == nullptr || strlen(text) < 3 || (text[0] != 'A' && text[0] != 'B')) return;
    if (text[1] < '0' || text[1] > '9' || text[2] < '0' || text[2] > '9') return;
    // B07 gives bank 1 and number 7; characters after the third are ignored.
    bank = text[0] == 'A' ? 0 : 1;
    number = (text[1] - '0') * 10 + (text[2] - '0');
}

MMSFUNC::ListItemHandle sceneStepFind(const MMSFUNC::ISceneList& list, const char* name) {
    for (unsigned int i = 0; i < list.size(); ++i) {
        const MMSFUNC::ListItemHandle handle = list.item(i);
        if (!handle.isValid()) continue;
        const std::string number = list.numberString(handle);
        if (number.size() > 2 && number == name) return handle;
    }
    return MMSFUNC::ListItemHandle();
}

}  // namespace

int32_t OrvaneSCPScene::incRecall() { return recallStep(true); }
int32_t OrvaneSCPScene::decRecall() { return recallStep(false); }

int32_t OrvaneSCPScene::recallStep(bool up) {
    unsigned int bank = 0;
    int number = 0;
    sceneStepStart(bank, number);
    if (!OrvaneUserLevelFacade().isPermitted(kSceneStepRecallRight, bank)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return SCP::SCP_E_NO_PERMISSION;
    }
    MMSFUNC::ISceneList* list = OrvaneSceneListFacade().sceneList(bank);
    if (list == nullptr) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return kSceneStepFail;
    }
    // The bound is tested before the step, so the numbers tried stay within 0 and 99: down from 1
    // still tries 00, up from 99 ends at once. Gaps are passed over: with 03 and 07 stored, up
    // from 03 recalls 07.
    while (up ? number <= 98 : number >= 1) {
        number += up ? 1 : -1;
        char name[8];
        (void)snprintf(name, sizeof name, "%c%02d", bank == 0 ? 'A' : 'B', number);
        const MMSFUNC::ListItemHandle handle = sceneStepFind(*list, name);
        if (!handle.isValid()) continue;
        const kerr_t r = list->recall(handle, 0, nullptr, nullptr);
        if (r < 0) {
            (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
            return kSceneStepFail;
        }
        MMSFUNC::FieldCollectionForKR fields;
        MMSFUNC::MMSAddress selected(&fields, kSceneStepConsoleSetup, nullptr, "Scene/SelectedScene");
        (void)selected.setValueStr(name, 0, 1, 0, 0, 0);
        return (int32_t)r;
    }
    // Nothing further in that direction: a remote client is told so.
    (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
    return kSceneStepFail;
}

}  // namespace ORVANE
