// The scene-list operations the scene title page runs: store the mix as a
// scene, retitle a scene with the working fade settings, and copy a scene's
// fade settings into the working ones the page and the fade page show (the
// GUI status "View_ServiceScene/Fading"). They go through a replaceable
// implementation; the default one works on the scene banks of the device
// control's scene list facade. GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_SCENEENTRYOPERATIONS_H
#define ORVANEGUI_KEYBOARD_SCENEENTRYOPERATIONS_H

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "klib/klib_status.h"

namespace MMSFUNC {
class ISceneList;
}

namespace ORVANE {

class SceneEntryOperations {
public:
    enum Bank : int { BANK_A = 0, BANK_B = 1 };

    class IImplementation {
    public:
        virtual ~IImplementation() {}
        // Stores the mix as scene `number` with the working fade settings:
        // 0, or a negative status.
        virtual kerr_t store(Bank bank, const char* number, const char* title, const char* comment) = 0;
        // Sets title and comment and writes the working fade settings into
        // the scene: 0, 0x80000007 for a protected scene, else negative.
        virtual kerr_t changeTitleCommentWithFadingParams(Bank bank, const MMSFUNC::ListItemHandle& item,
                                                          const char* title, const char* comment) = 0;
        // The scene stored under the number in the bank; unset when none.
        virtual MMSFUNC::ListItemHandle getHandle(Bank bank, const char* number) = 0;
        // Copies the scene's fade settings into the working ones: 0, or
        // 0x80000000 for a bank without a list or an unset handle.
        virtual kerr_t pullFadingParams(Bank bank, const MMSFUNC::ListItemHandle& item) = 0;
    };
    // Installs an implementation (null: the scene banks'); the previous one,
    // null for the default. Not owned.
    static IImplementation* setImplementation(IImplementation* implementation);
    static IImplementation& implementation();

    // The bank named by the first letter of a scene number ('A'/'a', 'B'/'b');
    // -1 for anything else.
    static int bankOfNumber(const char* number);
};

}  // namespace ORVANE

#endif
