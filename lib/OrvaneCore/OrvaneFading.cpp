/*
 * Fades channel levels from where they stood before a scene recall to where the recall put them.
 * preRecallOperation() saves the mixing faders in ConsoleStatus, and postRecallOperation() derives
 * flags, start and target levels per channel and writes them to the Fading field. prepareFading()
 * loads these into the arrays as fader positions, startFading() starts the clock, and onTimer()
 * moves the flagged channels until the time is up. parameterChanged() takes channels whose fader
 * was touched out of the fade. The engine needs the "Fading" and "ConsoleStatus" facades
 * registered first, and "Mixing" as well for touch detection.
 */
#include "OrvaneCore/OrvaneFading.h"

#include <string.h>

#include <new>
#include <vector>

#include "MMS/IField.h"
#include "MMS/Parameter.h"
#include "devctrl/IFacade.h"
#include "klib/KVariantArray.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

// Builds one table row from a string literal, which the compiler joins with its neighbours into
// the paths. The sizes come from sizeof and so count the terminating NUL: "Fading/Mix/On" has 13
// characters and a size of 14.
#define ORVANE_FADE_ROW(count, name, index)                                                                      \
    {count,                                                                                                      \
     "Fading/" name "/On",                                                                                       \
     sizeof("Fading/" name "/On"),                                                                               \
     "Fading/" name "/Level",                                                                                    \
     sizeof("Fading/" name "/Level"),                                                                            \
     "Fading/" name "/Target",                                                                                   \
     sizeof("Fading/" name "/Target"),                                                                           \
     name "/Fader/Level",                                                                                        \
     sizeof(name "/Fader/Level"),                                                                                \
     index}

// The row number is the group number used for the arrays and fast addresses too, so rows must keep
// their places. A row with 0 channels holds its place but is skipped by the recall steps and the
// engine.
const Fading::FadeGroup Fading::m_fadeTbl[GROUP_NUM] = {
    ORVANE_FADE_ROW(16, "InputChannel", 0), ORVANE_FADE_ROW(2, "StInChannel", 1), ORVANE_FADE_ROW(4, "FxRtnChannel", 2),
    ORVANE_FADE_ROW(0, "Group", 3),         ORVANE_FADE_ROW(6, "Mix", 4),         ORVANE_FADE_ROW(0, "StMix", 5),
    ORVANE_FADE_ROW(2, "Matrix", 6),        ORVANE_FADE_ROW(2, "FxBus", 7),       ORVANE_FADE_ROW(2, "Stereo", 8),
    ORVANE_FADE_ROW(0, "Mono", 9),          ORVANE_FADE_ROW(0, "DCA", 10),
};

#undef ORVANE_FADE_ROW

namespace {

const char kFading[] = "Fading";
const char kStatusRoot[] = "ConsoleStatus";
const char kMixingRoot[] = "Mixing";
// Size of the stack copies in prepareFading(). No row of the table may have more channels than
// this.
const unsigned int kMaxChannels = 16;
const unsigned int kZero[5] = {0, 0, 0, 0, 0};

// The fader law, built once from its segments.
struct FaderLaw {
    // Level for each fader position. The segments meet without a jump: position 15 gives -9600, 33
    // gives -7800, 223 gives -4000 and 423 gives -2000, with finer steps towards the top.
    int16_t level[Fading::FADER_POSITIONS];
    FaderLaw() {
        // Position 0 stands apart from the segments; the first of them starts at position 1 with
        // -13800.
        level[0] = Fading::LEVEL_MINUS_INFINITY;
        for (int p = 1; p < (int)Fading::FADER_POSITIONS; ++p) {
            int v;
            if (p <= 15)
                v = -13800 + (p - 1) * 300;
            else if (p <= 33)
                v = -9600 + (p - 15) * 100;
            else if (p <= 223)
                v = -7800 + (p - 33) * 20;
            else if (p <= 423)
                v = -4000 + (p - 223) * 10;
            else
                v = -2000 + (p - 423) * 5;
            level[p] = (int16_t)v;
        }
    }
};

const FaderLaw& law() {
    // Built on first use, and C++ guarantees that this happens once even if threads arrive
    // together.
    static const FaderLaw table;
    return table;
}

// Channel vectors: the group's channel sits at level 1 of the "Fading"
// paths and at level 0 of the "Mixing" fader paths.
void fadingVector(unsigned int* v, unsigned int channel) {
    v[0] = 0;
    v[1] = channel;
    v[2] = 0;
}
void mixingVector(unsigned int* v, unsigned int channel) {
    v[0] = channel;
    v[1] = 0;
    v[2] = 0;
}

// Fails on the first element that cannot be read. out then has its full length but is only partly
// filled, so callers drop it.
bool readInts(std::vector<int>& out, const KVariantArray& values, unsigned int count) {
    out.assign(count, 0);
    for (unsigned int i = 0; i < count; ++i) {
        KVariant v;
        if (values.getValue(&v, i) < 0) return false;
        out[i] = v.toInt32();
    }
    return true;
}

// Copies count values from index first on into elements 0 to count - 1; first + count must not
// exceed the size of the vector.
KVariantArray arrayOf(const std::vector<int>& values, unsigned int first, unsigned int count, int kind) {
    KVariantArray a(kind, 4, count);
    for (unsigned int i = 0; i < count; ++i) (void)a.setValue(i, KVariant(values[first + i]));
    return a;
}

// Field reads and writes by text path over a group's channels.
bool fieldRead(MMS::IField* field, const char* root, const char* path, unsigned int pathSize, bool mixing,
               unsigned int count, std::vector<int>& out, int kind = 0) {
    unsigned int start[3], end[3];
    if (mixing) {
        mixingVector(start, 0);
        mixingVector(end, count - 1);
    } else {
        fadingVector(start, 0);
        fadingVector(end, count - 1);
    }
    KVariantArray values(kind, 4, count);
    if (field->getPrmArray(&values, nullptr, 0, root, path, pathSize, start, end, 3, 0, 0) < 0) return false;
    return readInts(out, values, count);
}

// Writes part of a group in one call. The values are indexed by channel, so first selects both the
// value and the address: first 3 and count 2 write values[3] and values[4] to channels 3 and 4.
// count must not be 0, because the end vector is inclusive.
kerr_t fieldWrite(MMS::IField* field, const char* root, const char* path, unsigned int pathSize,
                  const std::vector<int>& values, unsigned int first, unsigned int count) {
    unsigned int start[3], end[3];
    fadingVector(start, first);
    fadingVector(end, first + count - 1);
    return field->setPrmArray(arrayOf(values, first, count, 0), root, path, pathSize, start, end, 3, 0, 0, 0, 0, 0,
                              0, nullptr, 0);
}

kerr_t fieldWriteAll(MMS::IField* field, const char* root, const char* path, unsigned int pathSize, int value,
                     unsigned int count) {
    return fieldWrite(field, root, path, pathSize, std::vector<int>(count, value), 0, count);
}

}  // namespace

int16_t Fading::positionToLevel(int position) {
    if (position < 0 || position >= (int)FADER_POSITIONS) return LEVEL_MINUS_INFINITY;
    return law().level[position];
}

// Gives the lowest position whose level is not below the one given, so a level between two steps
// goes to the upper one: -13700 lies between -13800 at position 1 and -13500 at position 2 and
// gives 2.
int Fading::levelToPosition(int16_t level) {
    const FaderLaw& l = law();
    int lo = 0, hi = FADER_POSITIONS;  // the law rises: binary search for the first level >= the one given
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (l.level[mid] >= level)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

Fading::Fading() {
    for (Slot& s : m_Slots) s = {nullptr, nullptr};
    for (unsigned int g = 0; g < GROUP_NUM; ++g) {
        const unsigned int n = m_fadeTbl[g].channels;
        m_Arrays[g] = {nullptr, nullptr, nullptr, nullptr};
        if (n != 0) {
            // The arrays start zeroed, so no channel is flagged. An allocation that fails leaves
            // null, and groups with 0 channels have null as well; the engine tests for it before
            // it uses a group.
            m_Arrays[g].flags = new (std::nothrow) uint8_t[n]();
            m_Arrays[g].start = new (std::nothrow) int16_t[n]();
            m_Arrays[g].target = new (std::nothrow) int16_t[n]();
            m_Arrays[g].delta = new (std::nothrow) int16_t[n]();
        }
        m_FastValid[g] = false;
        memset(m_OnFast[g], 0, sizeof m_OnFast[g]);
        memset(m_LevelFast[g], 0, sizeof m_LevelFast[g]);
        memset(m_TargetFast[g], 0, sizeof m_TargetFast[g]);
    }
    memset(m_FadingNode, 0, sizeof m_FadingNode);
    memset(m_StatusNode, 0, sizeof m_StatusNode);
}

// Frees only the arrays and the export buffer. The registered facades are borrowed and are left
// alone.
Fading::~Fading() {
    delete[] m_ExportBuffer;
    for (Arrays& a : m_Arrays) {
        delete[] a.flags;
        delete[] a.start;
        delete[] a.target;
        delete[] a.delta;
    }
}

// Names are compared over at most 24 characters, so two names that differ only after that count as
// the same.
DeviceControl::IFacade* Fading::searchFacade(const char* name) const {
    if (name == nullptr) return nullptr;
    for (const Slot& s : m_Slots)
        if (s.name != nullptr && strncmp(s.name, name, 24) == 0) return s.facade;
    return nullptr;
}

// The slot keeps the name by pointer, so the text must stay valid while registered. A name already
// present gives KERR_CUT and a full table KERR_NOT_FOUND, without changing anything.
kerr_t Fading::registerFacade(const char* name, DeviceControl::IFacade* facade) {
    if (name == nullptr || facade == nullptr) return KERR_INVALID_ARG;
    if (searchFacade(name) != nullptr) return KERR_CUT;
    Slot* free = nullptr;
    for (Slot& s : m_Slots)
        if (s.name == nullptr) {
            free = &s;
            break;
        }
    if (free == nullptr) return KERR_NOT_FOUND;
    *free = {name, facade};
    // Done after the slot is filled, because the resolve methods look the facade up by name and
    // use it without a null test.
    if (strncmp(name, kFading, 24) == 0) resolveFading();
    if (strncmp(name, kStatusRoot, 24) == 0) resolveConsoleStatus();
    return 0;
}

// Empties the slot and hands the facade back if out is given; the facade itself is not released.
// An unknown name gives KERR_CUT and leaves out untouched.
kerr_t Fading::unregisterFacade(const char* name, DeviceControl::IFacade** out) {
    if (name == nullptr) return KERR_INVALID_ARG;
    for (Slot& s : m_Slots) {
        if (s.name != nullptr && strncmp(s.name, name, 24) == 0) {
            if (out != nullptr) *out = s.facade;
            s = {nullptr, nullptr};
            return 0;
        }
    }
    return KERR_CUT;
}

// Looks up the addresses the engine uses on each tick, so that the paths need not be parsed there.
// It runs at each registration of "Fading", so the earlier buffer is freed first.
void Fading::resolveFading() {
    DeviceControl::IFacade* f = searchFacade(kFading);
    delete[] m_ExportBuffer;
    m_ExportBuffer = nullptr;
    m_ExportSize = 0;
    m_FadingNodeLevels = 0;
    // If the node or its export size cannot be had, no buffer is made. announceFadingLevel() then
    // returns KERR_NULL, while the fade itself can still run.
    if (f->cnvStrToFastAddr(m_FadingNode, &m_FadingNodeLevels, 3, kFading, "Fading", sizeof "Fading") < 0 ||
        f->getExportDataSizeFast(&m_ExportSize, kFading, m_FadingNode, m_FadingNodeLevels, 1) < 0 ||
        m_ExportSize == 0) {
        m_FadingNodeLevels = 0;
        m_ExportSize = 0;
    } else {
        m_ExportBuffer = new (std::nothrow) unsigned char[m_ExportSize];
        if (m_ExportBuffer == nullptr) m_ExportSize = 0;
    }
    for (unsigned int g = 0; g < GROUP_NUM; ++g) {
        const FadeGroup& row = m_fadeTbl[g];
        unsigned int n = 0;
        // A group counts as valid only if all three of its addresses resolve; otherwise
        // prepareFading() and fadeOperation() pass it over.
        m_FastValid[g] = f->cnvStrToFastAddr(m_OnFast[g], &n, 3, kFading, row.onPath, row.onLength) >= 0 &&
                         f->cnvStrToFastAddr(m_LevelFast[g], &n, 3, kFading, row.levelPath, row.levelLength) >= 0 &&
                         f->cnvStrToFastAddr(m_TargetFast[g], &n, 3, kFading, row.targetPath, row.targetLength) >= 0;
    }
}

void Fading::resolveConsoleStatus() {
    DeviceControl::IFacade* f = searchFacade(kStatusRoot);
    if (f->cnvStrToFastAddr(m_StatusNode, &m_StatusNodeLevels, 3, kStatusRoot, "Fading", sizeof "Fading") < 0)
        m_StatusNodeLevels = 0;
}

// Fails for a group without channels, whose flags array is null. Output pointers the caller does
// not need may be null.
kerr_t Fading::getFastAddr(unsigned int group, const unsigned int** on, const unsigned int** level,
                           const unsigned int** target) const {
    if (group >= GROUP_NUM || m_Arrays[group].flags == nullptr) return KERR_FAIL;
    if (on) *on = m_OnFast[group];
    if (level) *level = m_LevelFast[group];
    if (target) *target = m_TargetFast[group];
    return 0;
}

// Hands out the live arrays, not copies, so writes through these pointers change a running fade.
// They stay valid as long as this object.
kerr_t Fading::getArrays(unsigned int group, uint8_t** flags, int16_t** start, int16_t** target,
                         int16_t** delta) const {
    if (group >= GROUP_NUM || m_Arrays[group].flags == nullptr || m_Arrays[group].start == nullptr ||
        m_Arrays[group].target == nullptr || m_Arrays[group].delta == nullptr)
        return KERR_FAIL;
    if (flags) *flags = m_Arrays[group].flags;
    if (start) *start = m_Arrays[group].start;
    if (target) *target = m_Arrays[group].target;
    if (delta) *delta = m_Arrays[group].delta;
    return 0;
}

// ---- recall operations ------------------------------------------------------------------

kerr_t Fading::preRecallOperation(MMS::IField* mixing, MMS::IField* consoleStatus, MMS::IField* fading) {
    if (mixing == nullptr || consoleStatus == nullptr || fading == nullptr) return KERR_FAIL;
    KVariant on;
    if (consoleStatus->getPrm(&on, nullptr, kStatusRoot, "Fading/On", sizeof "Fading/On", kZero, 3, 0, 0) < 0)
        return KERR_FAIL;
    for (const FadeGroup& row : m_fadeTbl) {
        if (row.channels == 0) continue;
        std::vector<int> levels, flags;
        if (!fieldRead(mixing, kMixingRoot, row.faderPath, row.faderLength, true, row.channels, levels)) continue;
        // With no fade running, or when the flags cannot be read, all channels of the group are
        // copied.
        if (on.toUInt32() != 0 && fieldRead(fading, kFading, row.onPath, row.onLength, false, row.channels, flags, 1)) {
            // A channel still fading keeps the level it has reached.
            unsigned int j = 0;
            while (j < row.channels) {
                if (flags[j] != 0) {
                    ++j;
                    continue;
                }
                // Collects neighbouring channels that are not fading into one write. Flags 0, 0,
                // 1, 0 give two writes: channels 0 to 1, then channel 3.
                unsigned int k = j;
                while (k < row.channels && flags[k] == 0) ++k;
                (void)fieldWrite(consoleStatus, kStatusRoot, row.levelPath, row.levelLength, levels, j, k - j);
                j = k;
            }
        } else {
            (void)fieldWrite(consoleStatus, kStatusRoot, row.levelPath, row.levelLength, levels, 0, row.channels);
        }
    }
    return 0;
}

// Runs once Mixing holds the recalled faders. Both scene settings are read before anything is
// written, so a failure there leaves the fields as they were. The fade happens only if the scene
// has it switched on with a time other than 0; otherwise the channel flags are cleared in both
// fields.
kerr_t Fading::postRecallOperation(MMS::IField* mixing, MMS::IField* consoleStatus, MMS::IField* fading,
                                   MMS::IField* sceneInfo) {
    if (mixing == nullptr || consoleStatus == nullptr || fading == nullptr || sceneInfo == nullptr) return KERR_FAIL;
    KVariant on, time;
    if (sceneInfo->getPrm(&on, nullptr, "SceneInfo", "Fading/On", sizeof "Fading/On", kZero, 3, 0, 0) < 0 ||
        sceneInfo->getPrm(&time, nullptr, "SceneInfo", "Fading/FadeTime", sizeof "Fading/FadeTime", kZero, 3, 0,
                          0) < 0)
        return KERR_FAIL;
    (void)fading->setPrm(KVariant(time.toUInt32()), kFading, "Fading/Time", sizeof "Fading/Time", kZero, 3, 0, 0, 0,
                         0, 0, nullptr);
    const bool enabled = time.toUInt32() != 0 && on.toUInt32() != 0;
    for (const FadeGroup& row : m_fadeTbl) {
        if (row.channels == 0) continue;
        if (!enabled) {
            (void)fieldWriteAll(fading, kFading, row.onPath, row.onLength, 0, row.channels);
            (void)fieldWriteAll(consoleStatus, kStatusRoot, row.onPath, row.onLength, 0, row.channels);
            continue;
        }
        std::vector<int> flags, start, target;
        // A group that cannot be read completely is left as it is, and the others go on.
        if (!fieldRead(sceneInfo, "SceneInfo", row.onPath, row.onLength, false, row.channels, flags, 1) ||
            !fieldRead(consoleStatus, kStatusRoot, row.levelPath, row.levelLength, false, row.channels, start) ||
            !fieldRead(mixing, kMixingRoot, row.faderPath, row.faderLength, true, row.channels, target))
            continue;
        for (unsigned int j = 0; j < row.channels; ++j) {
            // A channel the scene does not fade starts at its target, and a channel already at its
            // target needs no fade. Flags 1, 1, 0 with starts -1000, -500, -300 and targets -500,
            // -500, -800 become flags 1, 0, 0 and starts -1000, -500, -800.
            if (flags[j] == 0) start[j] = target[j];
            if (start[j] == target[j]) flags[j] = 0;
        }
        (void)fieldWrite(fading, kFading, row.onPath, row.onLength, flags, 0, row.channels);
        (void)fieldWrite(fading, kFading, row.levelPath, row.levelLength, start, 0, row.channels);
        (void)fieldWrite(fading, kFading, row.targetPath, row.targetLength, target, 0, row.channels);
        (void)fieldWrite(consoleStatus, kStatusRoot, row.onPath, row.onLength, flags, 0, row.channels);
        (void)fieldWrite(consoleStatus, kStatusRoot, row.levelPath, row.levelLength, start, 0, row.channels);
    }
    // Written last: prepareFading() looks at this switch first, and by then the flags, levels and
    // targets of the channels are in place.
    if (consoleStatus->setPrm(KVariant(enabled ? 1u : 0u), kStatusRoot, "Fading/On", sizeof "Fading/On", kZero, 3, 0,
                              0, 0, 0, 0, nullptr) < 0)
        return KERR_FAIL;
    return 0;
}

// ---- engine -------------------------------------------------------------------------------

void Fading::clearFlag(unsigned int g, unsigned int j) {
    m_Arrays[g].flags[j] = 0;
    DeviceControl::IFacade* fading = searchFacade(kFading);
    DeviceControl::IFacade* status = searchFacade(kStatusRoot);
    unsigned int ch[3];
    fadingVector(ch, j);
    (void)fading->setPrmFast(KVariant(0u), kFading, m_OnFast[g], ch, 3, 0, 0, 0, 0, nullptr);
    (void)status->setPrm(KVariant(0u), kStatusRoot, m_fadeTbl[g].onPath, m_fadeTbl[g].onLength, ch, 3, 0, 0, 0, 0,
                         nullptr);
}

// Writes the level to Fading and mirrors it to ConsoleStatus. The status returned is that of the
// Fading write alone.
kerr_t Fading::writeLevel(unsigned int g, unsigned int j, int16_t level) {
    DeviceControl::IFacade* fading = searchFacade(kFading);
    DeviceControl::IFacade* status = searchFacade(kStatusRoot);
    unsigned int ch[3];
    fadingVector(ch, j);
    kerr_t r = fading->setPrmFast(KVariant((int)level), kFading, m_LevelFast[g], ch, 3, 0, 0, 0, 0, nullptr);
    (void)status->setPrm(KVariant((int)level), kStatusRoot, m_fadeTbl[g].levelPath, m_fadeTbl[g].levelLength, ch, 3, 0,
                         0, 0, 0, nullptr);
    return r;
}

// Loads the recalled data into the arrays and sets the duration. It returns 0 also when there is
// nothing to fade, but m_Prepared is then false and startFading() refuses. Called during a fade,
// it lets the channels go on from the position they have reached.
kerr_t Fading::prepareFading() {
    DeviceControl::IFacade* fading = searchFacade(kFading);
    DeviceControl::IFacade* status = searchFacade(kStatusRoot);
    if (fading == nullptr || status == nullptr) return KERR_NULL;
    // Used when no new fade follows. A fade still running is brought to its end, the flagged
    // channels going straight to their targets.
    auto endNow = [this] {
        if (m_Active) (void)fadeOperation(0, 0);
        m_Active = false;
        m_Prepared = false;
        return 0;
    };
    KVariant on;
    if (status->getPrm(&on, nullptr, kStatusRoot, "Fading/On", sizeof "Fading/On", kZero, 3, 0) < 0 ||
        on.toUInt32() == 0)
        return endNow();

    KVariant timeValue;
    unsigned int time = 0;
    if (fading->getPrm(&timeValue, nullptr, kFading, "Fading/Time", sizeof "Fading/Time", kZero, 3, 0) >= 0)
        time = timeValue.toUInt32();
    MMS::T_PRM_ATTRIB attrib;
    unsigned int scaling = 1;
    if (fading->getPrmAttrib(&attrib, kFading, "Fading/Time", sizeof "Fading/Time") >= 0 && attrib.scaling != 0)
        scaling = attrib.scaling;
    // The product is taken in 64 bits because a time above about 4.29 million would overflow 32
    // bits. A time of 25 with a scaling of 10 gives 2500 ms; if the product is smaller than the
    // scaling, the raw time is used instead of a duration of 0.
    const uint64_t ms = (uint64_t)time * 1000u;
    const unsigned int duration = ms >= scaling ? (unsigned int)(ms / scaling) : time;

    // Change marks left from before the recall must not read as a touch.
    if (searchFacade(kMixingRoot) != nullptr) (void)takeTouchedFaders(false);

    bool anyDelta = false;
    for (unsigned int g = 0; g < GROUP_NUM; ++g) {
        const unsigned int n = m_fadeTbl[g].channels;
        Arrays& a = m_Arrays[g];
        if (n == 0 || a.flags == nullptr || a.start == nullptr || a.target == nullptr || a.delta == nullptr ||
            !m_FastValid[g])
            continue;
        uint8_t oldFlags[kMaxChannels] = {};
        int16_t oldTarget[kMaxChannels] = {};
        const bool running = m_Active;
        // The loop below overwrites flags and targets, but a running channel needs its old ones to
        // work out how far it has come.
        if (running) {
            memcpy(oldFlags, a.flags, n);
            memcpy(oldTarget, a.target, n * sizeof(int16_t));
        }
        unsigned int first[3], last[3];
        fadingVector(first, 0);
        fadingVector(last, n - 1);
        KVariantArray onValues(1, 4, n), levelValues(0, 4, n), targetValues(0, 4, n);
        std::vector<int> flags, levels, targets;
        if (fading->getPrmArrayFast(&onValues, nullptr, 0, kFading, m_OnFast[g], first, last, 3, 0) < 0 ||
            fading->getPrmArrayFast(&levelValues, nullptr, 0, kFading, m_LevelFast[g], first, last, 3, 0) < 0 ||
            fading->getPrmArrayFast(&targetValues, nullptr, 0, kFading, m_TargetFast[g], first, last, 3, 0) < 0 ||
            !readInts(flags, onValues, n) || !readInts(levels, levelValues, n) || !readInts(targets, targetValues, n))
            continue;
        for (unsigned int j = 0; j < n; ++j) {
            a.flags[j] = (uint8_t)flags[j];
            const int p = levelToPosition((int16_t)targets[j]);
            // An unflagged channel does not fade: its level is set to the target at once. A
            // difference left in delta has no effect, as the engine looks at flagged channels
            // only.
            if (a.flags[j] == 0) {
                (void)writeLevel(g, j, (int16_t)targets[j]);
                a.start[j] = (int16_t)levelToPosition((int16_t)levels[j]);
                a.target[j] = (int16_t)p;
            } else if (running && oldFlags[j] != 0) {
                // The new recall asks for the target the channel is already heading to. It jumps
                // there now, and the zero delta below takes it out of the fade.
                if (p == oldTarget[j]) {
                    a.start[j] = (int16_t)p;
                    (void)writeLevel(g, j, (int16_t)targets[j]);
                } else {
                    // The position reached so far becomes the new start. Here delta, m_Elapsed and
                    // m_Duration still describe the old fade, which is why they are replaced only
                    // later. From 100 to 300 with 500 of 2000 ms gone, od is 200 and from is 50,
                    // so the start is 300 - 200 + 50 = 150.
                    const int32_t od = a.delta[j];
                    const int32_t from = m_Duration != 0 ? od * (int32_t)m_Elapsed / (int32_t)m_Duration : od;
                    a.start[j] = (int16_t)(oldTarget[j] - od + from);
                }
                a.target[j] = (int16_t)p;
            } else {
                a.start[j] = (int16_t)levelToPosition((int16_t)levels[j]);
                a.target[j] = (int16_t)p;
            }
            a.delta[j] = (int16_t)(a.target[j] - a.start[j]);
            // Start and target fall on the same fader position, so there is nothing to move, even
            // if the two levels differ slightly.
            if (a.delta[j] == 0) {
                if (a.flags[j] != 0) clearFlag(g, j);
                a.flags[j] = 0;
            } else if (a.flags[j] != 0) {
                anyDelta = true;
            }
        }
    }
    if (!anyDelta) return endNow();
    // Set only when at least one flagged channel has a way to go. The time values change after the
    // loop because the loop still reads the old ones.
    m_Prepared = true;
    m_Duration = duration;
    m_Elapsed = 0;
    m_LastAnnounce = 0;
    K_LOG("Fading Start(%dms)\n", (int)duration);
    return 0;
}

// Works once per successful prepareFading(). The clock is read here, so the time between preparing
// and starting does not count towards the fade.
kerr_t Fading::startFading() {
    if (!m_Prepared) return KERR_FAIL;
    m_Active = true;
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    m_LastClock = now;
    m_Prepared = false;
    return 0;
}

// Ends the fade at its targets rather than where it stands: equal arguments make fadeOperation()
// write the final levels and clear the flags in the Fading field.
kerr_t Fading::stopFading() {
    const kerr_t r = fadeOperation(0, 0);
    m_Active = false;
    m_Prepared = false;
    return r;
}

// A period of 0xFFFFFFFF skips the clock and finishes the fade at once. Progress follows the
// millisecond clock and not the number of ticks, so late or missed ticks do not lengthen the fade.
kerr_t Fading::onTimer(unsigned int periodMs) {
    if (!m_Active) return 0;
    if (periodMs != 0xFFFFFFFFu) {
        uint32_t now = 0;
        (void)oswrap_Get1msCount(&now);
        // The time since the last tick, modulo 2^32 so that the counter's wrap
        // counts as any other millisecond; a clock that has not moved counts
        // the timer's period.
        const uint32_t increment = now != m_LastClock ? now - m_LastClock : periodMs;
        m_LastClock = now;
        m_Elapsed += increment;
        if (m_Elapsed < m_Duration) return fadeOperation(m_Elapsed, m_Duration);
    }
    const kerr_t r = fadeOperation(m_Duration, m_Duration);
    // On failure the fade stays active, so the next tick tries the final step again.
    if (r >= 0) {
        m_Active = false;
        m_Elapsed = m_Duration;
    }
    return r;
}

// Writes the levels for one moment of the fade and returns the number of flagged channels, or a
// negative status. With elapsed below duration it interpolates; otherwise it writes the targets,
// clears the On flags and switches the fade off in ConsoleStatus.
kerr_t Fading::fadeOperation(unsigned int elapsed, unsigned int duration) {
    DeviceControl::IFacade* fading = searchFacade(kFading);
    DeviceControl::IFacade* status = searchFacade(kStatusRoot);
    if (fading == nullptr || status == nullptr) return KERR_NULL;
    const bool during = elapsed < duration;
    int flagged = 0;
    for (unsigned int g = 0; g < GROUP_NUM; ++g) {
        const unsigned int n = m_fadeTbl[g].channels;
        const Arrays& a = m_Arrays[g];
        if (n == 0 || a.flags == nullptr || !m_FastValid[g]) continue;
        unsigned int j = 0;
        while (j < n) {
            if (a.flags[j] == 0) {
                ++j;
                continue;
            }
            // Neighbouring flagged channels are written as one range. Flags 1, 1, 0, 1 give the
            // ranges 0 to 1 and 3 to 3, so a channel that was taken out is not overwritten.
            unsigned int k = j;
            KVariantArray levels(0, 4, n);
            while (k < n && a.flags[k] != 0) {
                // Interpolates the fader position and not the level, so the fade moves like a
                // fader at constant speed. Start 100 and delta 200 after 500 of 2000 ms give
                // position 150, which is level -5460. The division is reached only while elapsed
                // is below duration, so duration is not 0.
                const int position = during ? a.start[k] + (int32_t)a.delta[k] * (int32_t)elapsed / (int32_t)duration
                                            : a.target[k];
                (void)levels.setValue(k - j, KVariant((int)positionToLevel(position)));
                ++flagged;
                ++k;
            }
            // The run's length is known only now, so its values are copied into an array of
            // exactly that size to match the address range.
            KVariantArray run(0, 4, k - j);
            for (unsigned int i = 0; i < k - j; ++i) {
                KVariant v;
                (void)levels.getValue(&v, i);
                (void)run.setValue(i, v);
            }
            unsigned int first[3], last[3];
            fadingVector(first, j);
            fadingVector(last, k - 1);
            (void)fading->setPrmArrayFast(run, kFading, m_LevelFast[g], first, last, 3, 0, 0, 0, 0,
                                          k == n ? 1 : 0, nullptr);
            j = k;
        }
        // The On flags of the whole group are cleared in the Fading field, while the flags in the
        // array stay set. They do no harm once m_Active is false, since prepareFading() then
        // ignores the old ones.
        if (!during) {
            KVariantArray zero(1, 4, 1);
            (void)zero.setValue(0, KVariant(0u));
            unsigned int first[3], last[3];
            fadingVector(first, 0);
            fadingVector(last, n - 1);
            (void)fading->setPrmArrayFast(zero, kFading, m_OnFast[g], first, last, 3, 0, 1, 0, 0, 0, nullptr);
        }
    }
    if (during) {
        // The copy to ConsoleStatus is made at most about every 100 ms to save work. With ticks at
        // 40, 80, 120, 160, 200 and 240 ms it happens at 120 and 240. With no channel flagged it
        // is made on each call.
        if (elapsed - m_LastAnnounce > 99 || flagged == 0) {
            (void)announceFadingLevel();
            m_LastAnnounce = elapsed;
        }
        return flagged;
    }
    (void)announceFadingLevel();
    m_LastAnnounce = elapsed;
    // The master switch goes off after the final levels have been announced. A failure here is
    // returned as negative, which makes onTimer() repeat the step.
    if (status->setPrm(KVariant(0u), kStatusRoot, "Fading/On", sizeof "Fading/On", kZero, 3, 0, 0, 0, 0, nullptr) < 0)
        return (kerr_t)0x80000006;
    return flagged;
}

// Copies the whole Fading node to ConsoleStatus as one exported block, which brings over all
// groups in a single import. A failed export skips the import and still returns 0.
kerr_t Fading::announceFadingLevel() {
    DeviceControl::IFacade* fading = searchFacade(kFading);
    DeviceControl::IFacade* status = searchFacade(kStatusRoot);
    if (fading == nullptr || status == nullptr || m_ExportBuffer == nullptr) return KERR_NULL;
    unsigned int size = 0;
    const unsigned int none[3] = {0, 0, 0};
    if (fading->exportDataFast(m_ExportBuffer, &size, m_ExportSize, kFading, m_FadingNode, none, m_FadingNodeLevels, 1,
                               0, 0, 0, nullptr) >= 0)
        (void)status->importDataFast(m_ExportBuffer, size, nullptr, 0, kStatusRoot, m_StatusNode, none, m_StatusNodeLevels,
                                     0, 0, 0, nullptr);
    return 0;
}

// Reads and thereby consumes the change marks of the mixing faders. With stopThem a touched
// channel that is fading leaves the fade at the level it has reached; without it the marks are
// merely dropped. Returns whether a channel was stopped. The "Mixing" facade must be registered,
// which both callers check.
bool Fading::takeTouchedFaders(bool stopThem) {
    DeviceControl::IFacade* mixing = searchFacade(kMixingRoot);
    unsigned int roots = 0;
    (void)mixing->getRootNum(&roots);
    bool cleared = false;
    for (unsigned int r = 0; r < roots; ++r) {
        char root[32] = {};
        if (mixing->getRootIdentifier(root, r) < 0) continue;
        for (unsigned int g = 0; g < GROUP_NUM; ++g) {
            const FadeGroup& row = m_fadeTbl[g];
            if (row.channels == 0 || m_Arrays[g].flags == nullptr) continue;
            // Each channel's change mark, taken (cleared) as it is read; the
            // store's walk from a start vector begins after it and would miss
            // the first channel.
            for (unsigned int j = 0; j < row.channels; ++j) {
                unsigned int ch[3];
                mixingVector(ch, j);
                unsigned char changed = 0;
                if (mixing->isChanged(&changed, root, row.faderPath, row.faderLength, ch, 3, 1) < 0 || !changed)
                    continue;
                if (stopThem && m_Arrays[g].flags[j] != 0) {
                    clearFlag(g, j);
                    cleared = true;
                }
            }
        }
    }
    return cleared;
}

// Reacts only to changes of "Mixing" during a fade. The other facades are checked before the marks
// are taken, because clearFlag() uses both without a test.
kerr_t Fading::parameterChanged(const char* fieldName) {
    if (!m_Active || fieldName == nullptr || strncmp(fieldName, kMixingRoot, 24) != 0) return 0;
    DeviceControl::IFacade* mixing = searchFacade(kMixingRoot);
    if (mixing == nullptr) return 0;
    if (searchFacade(kFading) == nullptr || searchFacade(kStatusRoot) == nullptr) return KERR_NULL;
    if (takeTouchedFaders(true)) {
        bool any = false;
        for (unsigned int g = 0; g < GROUP_NUM && !any; ++g)
            for (unsigned int j = 0; j < m_fadeTbl[g].channels && m_Arrays[g].flags != nullptr; ++j)
                if (m_Arrays[g].flags[j] != 0) any = true;
        // The last fading channel was touched, so there is nothing left for the timer to move.
        if (!any) m_Active = false;
    }
    return 0;
}

}  // namespace ORVANE
