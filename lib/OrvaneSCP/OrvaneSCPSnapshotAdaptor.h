// The console's two scene banks as SCP snapshots: category "scene_a" is bank
// A and "scene_b" bank B, 100 slots each, a snapshot named by its number
// (0 to 99) or by a number text of one or two digits. The current scene and
// its edit flag are read from "Scene/LastScene" and "Scene/EditFlag" of the
// field "Setup". Used only on the thread of the server that owns it.
#ifndef ORVANESCP_ORVANESCPSNAPSHOTADAPTOR_H
#define ORVANESCP_ORVANESCPSNAPSHOTADAPTOR_H

#include <stdint.h>

#include <string>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/mmsf_ListItemHandle.h"
#include "SCPMMS/scpmms_ScpParameter.h"

namespace MMSFUNC {
class ISceneList;
}
namespace TMS {
class AbstractMessage;
}

namespace ORVANE {

class OrvaneSCPSnapshotAdaptor : public SCPMMS::ISnapshotAdaptor {
public:
    static constexpr uint32_t MAX_ORVANE_SCENE_NUM = 100;

    OrvaneSCPSnapshotAdaptor() = default;

    int32_t initialize() override;
    uint32_t getSnapshotNum(const SCP::ScpString& list) override;
    int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, const SCP::ScpString& list, uint32_t number) override;
    int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, uint32_t& number, const SCP::ScpString& list,
                              const char* name) override;
    int32_t getCurrentSnapshot(uint32_t& number, bool& edited, const SCP::ScpString& list) override;
    int32_t getCurrentSnapshot(std::string& name, bool& edited, const SCP::ScpString& list) override;
    int32_t recallSnapshot(uint8_t factor, const SCP::ScpString& list, uint32_t number) override;
    int32_t recallSnapshot(uint8_t factor, const SCP::ScpString& list, const char* name) override;
    int32_t updateSnapshot(uint8_t factor, const SCP::ScpString& list, uint32_t number) override;
    int32_t updateSnapshot(uint8_t factor, const SCP::ScpString& list, const char* name) override;

    // A scene's number text ("B07") as its category text and number.
    int32_t getSnapshotIndex(SCP::ScpString& category, uint32_t& number, const char* text, uint32_t length) const;
    // A scene-list category (0 bank A, 1 bank B) as its category text.
    int32_t getSnapshotCategory(SCP::ScpString& category, uint32_t sceneListCategory) const;

    // With a thread set, a store or recall that "DeviceControl" carries
    // out is answered SCP::SCP_R_ANSWER_LATER and its end is posted to that
    // thread as a "Re:Scene" message (OrvaneSceneList::storeAnswered,
    // recallAnswered).
    void setAnswerThread(const char* thread) { m_AnswerTo = thread; }
    // Whether a "Re:Scene" message ends the store or recall last posted for
    // its factor (then no longer awaited), and its status as SCP's.
    bool takeSceneAnswer(const TMS::AbstractMessage& message, uint8_t& factor, int32_t& status);

private:
    // 0 bank A, 1 bank B, 2 none.
    static uint32_t getCategory(const SCP::ScpString& list);
    static MMSFUNC::ISceneList* getSceneList(uint32_t category);
    static MMSFUNC::ListItemHandle getHandle(MMSFUNC::ISceneList& sceneList, uint32_t category, uint32_t number);
    // A number text of one or two decimal digits, as its number.
    static bool isCorrectFormat(uint32_t& number, const char* text);
    static int32_t index2string(std::string& text, uint32_t category, uint32_t number);
    static int32_t splitNumberString(char& letter, uint32_t& number, const char* text, uint32_t length);
    static bool isEqualCategory(uint32_t category, char letter);
    // The current scene's number text and its parts.
    int32_t readLastScene(char& letter, uint32_t& number) const;
    int32_t recallScene(uint8_t factor, uint32_t category, uint32_t number);
    int32_t updateScene(uint8_t factor, uint32_t category, uint32_t number);
    int32_t storeScene(uint8_t factor, MMSFUNC::ISceneList& sceneList, uint32_t category, uint32_t number);
    // Posts with a new ticket and awaits its answer for the factor.
    template <typename Post>
    int32_t awaitAnswer(uint8_t factor, Post post);

    MMSFUNC::MMSAddress m_LastScene;
    MMSFUNC::MMSAddress m_EditFlag;
    const char* m_AnswerTo = nullptr;
    uint32_t m_LastTicket = 0;
    // Per factor, the ticket of the store or recall whose end is awaited (0
    // none): an end that comes for an older one (its session closed) is
    // dropped.
    uint32_t m_AwaitedTicket[256] = {};
};

}  // namespace ORVANE

#endif
