// The scene-recall fade: the recall operations record start levels, targets
// and per-channel fade flags in the parameter store around a recall; the
// engine then moves the flagged channels' levels along the fader law on a
// timer and mirrors them into "ConsoleStatus" at most every 100 ms. The
// editor carries it without running it.
#ifndef ORVANECORE_ORVANEFADING_H
#define ORVANECORE_ORVANEFADING_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace MMS {
class IField;
}
namespace DeviceControl {
class IFacade;
}

namespace ORVANE {

class Fading {
public:
    enum : unsigned int { GROUP_NUM = 11, FACADE_NUM = 4, FADER_POSITIONS = 1024 };
    enum : int16_t { LEVEL_MINUS_INFINITY = -32768 };

    struct FadeGroup {
        unsigned int channels;
        const char* onPath;
        unsigned int onLength;
        const char* levelPath;
        unsigned int levelLength;
        const char* targetPath;
        unsigned int targetLength;
        const char* faderPath;
        unsigned int faderLength;
        unsigned int index;
    };
    static const FadeGroup m_fadeTbl[GROUP_NUM];

    Fading();
    ~Fading();
    Fading(const Fading&) = delete;
    Fading& operator=(const Fading&) = delete;

    kerr_t registerFacade(const char* name, DeviceControl::IFacade* facade);
    kerr_t unregisterFacade(const char* name, DeviceControl::IFacade** out);
    DeviceControl::IFacade* searchFacade(const char* name) const;
    kerr_t getFastAddr(unsigned int group, const unsigned int** on, const unsigned int** level,
                       const unsigned int** target) const;
    kerr_t getArrays(unsigned int group, uint8_t** flags, int16_t** start, int16_t** target, int16_t** delta) const;

    kerr_t prepareFading();
    kerr_t startFading();
    kerr_t stopFading();
    kerr_t onTimer(unsigned int periodMs);
    kerr_t fadeOperation(unsigned int elapsed, unsigned int duration);
    kerr_t announceFadingLevel();
    kerr_t parameterChanged(const char* fieldName);
    static unsigned int sendableCount(unsigned int ms) { return ms < 100 ? 0u : 0xFFFFFFFFu; }

    bool isActive() const { return m_Active; }
    bool isPrepared() const { return m_Prepared; }
    unsigned int duration() const { return m_Duration; }
    unsigned int elapsed() const { return m_Elapsed; }

    static kerr_t preRecallOperation(MMS::IField* mixing, MMS::IField* consoleStatus, MMS::IField* fading);
    static kerr_t postRecallOperation(MMS::IField* mixing, MMS::IField* consoleStatus, MMS::IField* fading,
                                      MMS::IField* sceneInfo);

    // The fader law: the level (0.01 dB) of a position, and the smallest
    // position whose level is at least the given one (1024 above +10 dB).
    static int16_t positionToLevel(int position);
    static int levelToPosition(int16_t level);

private:
    struct Slot {
        const char* name;
        DeviceControl::IFacade* facade;
    };
    struct Arrays {
        uint8_t* flags;
        int16_t* start;
        int16_t* target;
        int16_t* delta;
    };
    void resolveFading();
    void resolveConsoleStatus();
    void clearFlag(unsigned int group, unsigned int channel);
    // Takes the change marks of the fader paths; with stopThem a touched
    // fading channel stops. True when one stopped.
    bool takeTouchedFaders(bool stopThem);
    kerr_t writeLevel(unsigned int group, unsigned int channel, int16_t level);

    Slot m_Slots[FACADE_NUM];
    bool m_Active = false;
    bool m_Prepared = false;
    unsigned int m_Duration = 0;
    unsigned int m_Elapsed = 0;
    unsigned int m_LastClock = 0;
    unsigned int m_LastAnnounce = 0;
    Arrays m_Arrays[GROUP_NUM];
    unsigned int m_OnFast[GROUP_NUM][3];
    unsigned int m_LevelFast[GROUP_NUM][3];
    unsigned int m_TargetFast[GROUP_NUM][3];
    bool m_FastValid[GROUP_NUM];
    unsigned int m_FadingNode[3];
    unsigned int m_FadingNodeLevels = 0;
    unsigned int m_ExportSize = 0;
    unsigned char* m_ExportBuffer = nullptr;
    unsigned int m_StatusNode[3];
    unsigned int m_StatusNodeLevels = 0;
};

}  // namespace ORVANE

#endif
