// A value write by fast address takes one of three roads: the store mutex's
// write compiled into one function, a field without the store mutex, and a
// root with a plug-in, whose write goes down the tree's own recursion. The
// same writes on all three must give the same answers, values, writer marks
// and change flags (the element's and each level's summary), for one and for
// eight subscribers, and the same subscribers woken.
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/BasedPlugin.h"
#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/XmlParser.h"

using namespace MMS;

// Named: the test sources are compiled together.
namespace write_roads {

// Ch[4] { Level int16, Send[3] { Level int16 -100..1000, On bit, Gain uint8 ..200 } }
const char* const kDescriptor =
    "<function name=\"W\" collections=\"3\" parameters=\"4\"><collections>"
    "<collection name=\"Ch\" arraysize=\"4\"><parameter name=\"Level\" type=\"int16_t\">"
    "<minimum>-32768</minimum><maximum>1000</maximum><default>0</default></parameter>"
    "<collection name=\"Send\" arraysize=\"3\"><parameter name=\"Level\" type=\"int16_t\">"
    "<minimum>-100</minimum><maximum>1000</maximum><default>0</default></parameter>"
    "<parameter name=\"On\" type=\"bit\"><maximum>1</maximum><default>1</default></parameter>"
    "<parameter name=\"Gain\" type=\"uint8_t\"><maximum>200</maximum><default>0</default></parameter>"
    "</collection></collection></collections></function>";

// On the channel collection: does nothing, so the write goes on as without it.
class PassPlugin : public BasedPlugin {
public:
    kerr_t execute(const KVariant&, const KVariant*, unsigned int, const unsigned int*, const unsigned int*,
                   unsigned int, ILinkReason&, MMS_PLUGIN_STRUCT*) override {
        return 0;
    }

protected:
    kerr_t getAddrTable(PLUGIN_ADDR_INFO** out, unsigned int* count) override {
        *out = &m_Table;
        *count = 1;
        return 0;
    }

private:
    PLUGIN_ADDR_INFO m_Table{"", {}, 99, 9};
};

// Each wake-up as the writer and the subscribers it went to.
class RecordingTrigger : public IEventFlagTrigger {
public:
    kerr_t trigger(unsigned char includeSelf, unsigned int writerId, T_TASK_LIST* tasks) override {
        log += std::to_string(includeSelf) + ":" + std::to_string(writerId) + ":";
        T_TASK_LIST cursor = *tasks;
        while (T_TASK_ITEM* item = getTaskItem(&cursor)) log += std::to_string(item->id) + ",";
        log += ' ';
        return 0;
    }
    std::string log;
};

struct Write {
    std::vector<unsigned int> fast, channel;
    KVariant value;
    unsigned char writerMark;
    unsigned char includeSelf;
    unsigned short limitOptions;
    unsigned char notifyOptions;
    unsigned int writerId;
};

// The leaf addresses a write may have touched, and their collections.
const std::vector<std::vector<unsigned int>> kLeafFast = {{0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 1, 2}};

class Road {
public:
    enum Kind { STORE_MUTEX, NO_MUTEX, PLUGIN };
    Road(Kind kind, unsigned int subscribers) {
        field.reset(new Field(&trigger, kind == NO_MUTEX ? nullptr : &mutex, nullptr, nullptr, nullptr));
        EXPECT_EQ(XmlParser::Parse(field.get(), "W", 2, "W", 2, kDescriptor, (unsigned int)strlen(kDescriptor),
                                   BUILD_OPTION_LINK),
                  0);
        if (kind == PLUGIN) {
            const unsigned int ch[1] = {0};
            EXPECT_EQ(field->appendPluginFast(&plugin, "W", ch, 1), 0);
        }
        EXPECT_EQ(field->finishBuild(1), 0);
        // Subscriber 3 leaves out the notify mode that notify option 0x01 gives.
        for (unsigned int id = 1; id <= subscribers; ++id)
            EXPECT_EQ(field->subscribe(id == 3 ? 2 : 0, id, 1, false), 0);
        this->subscribers = subscribers;
    }
    kerr_t write(const Write& w) {
        return field->setPrmFast(w.value, "W", w.fast.data(), w.channel.data(), (unsigned int)w.fast.size(),
                                 w.writerMark, w.includeSelf, w.limitOptions, w.notifyOptions, w.writerId, nullptr);
    }
    // Every element's value, writer mark and, per subscriber, its change
    // flag and the summary flags of its send and channel elements.
    std::string state() {
        std::string s = trigger.log + "| ";
        for (const auto& fast : kLeafFast) {
            for (unsigned int ch = 0; ch < 4; ++ch) {
                for (unsigned int send = 0; send < (fast.size() == 3 ? 3u : 1u); ++send) {
                    const unsigned int channel[3] = {ch, send, 0};
                    KVariant v;
                    unsigned char mark = 0;
                    field->getPrmFast(&v, &mark, "W", fast.data(), channel, (unsigned int)fast.size(), 0, 0);
                    s += std::to_string(v.toInt32()) + "/" + std::to_string(mark);
                    for (unsigned int id = 1; id <= subscribers; ++id) {
                        for (unsigned int depth = (unsigned int)fast.size(); depth >= 1; --depth) {
                            unsigned char changed = 0;
                            field->isChangedFast(&changed, "W", fast.data(), channel, depth, 0, id);
                            s += changed ? '1' : '0';
                        }
                    }
                    s += ' ';
                }
            }
        }
        // What a change walk finds for each subscriber (it passes over
        // whatever a summary flag says is clear).
        for (unsigned int id = 1; id <= subscribers; ++id) {
            unsigned int from[5] = {}, fromChannel[5] = {}, fromLevels = 0;
            unsigned int fast[5] = {}, channel[5] = {}, levels = 0;
            s += "| ";
            while (field->getChangedPrmAddrFast(fast, channel, &levels, 5, "W", from, fromChannel, fromLevels, 0, id) >=
                   0) {
                for (unsigned int k = 0; k < levels; ++k)
                    s += std::to_string(fast[k]) + "." + std::to_string(channel[k]) + " ";
                memcpy(from, fast, sizeof from);
                memcpy(fromChannel, channel, sizeof fromChannel);
                fromLevels = levels;
            }
        }
        return s;
    }

    DeviceControl::MMSMutex mutex;
    RecordingTrigger trigger;
    PassPlugin plugin;  // outlives the field, which removes it
    std::unique_ptr<Field> field;
    unsigned int subscribers = 0;
};

TEST(FieldWriteRoadsTest, TheThreeRoadsGiveTheSameAnswersValuesMarksAndFlags) {
    const std::vector<Write> writes = {
        {{0, 1, 0}, {2, 1, 0}, KVariant(7), 0x11, 0, 0, 0, 1},                       // in range
        {{0, 1, 0}, {2, 1, 0}, KVariant(7), 0x22, 0, 0, 0, 2},                       // unchanged
        {{0, 1, 0}, {3, 2, 0}, KVariant(5000), 0x33, 0, 0, 0, 2},                    // above the maximum
        {{0, 1, 0}, {0, 0, 0}, KVariant(-500), 0x34, 0, 0, 0, 4},                    // below the minimum
        {{0, 1, 0}, {1, 0, 0}, KVariant(5000), 0x35, 0, MMS_OPT_REFUSE_ABOVE_MAX, 0, 1},
        {{0, 1, 0}, {1, 0, 0}, KVariant(-500), 0x36, 0, MMS_OPT_REFUSE_BELOW_MIN, 0, 1},
        {{0, 1, 0}, {1, 1, 0}, KVariant(40000u), 0x37, 0, 0, 0, 5},                  // unsigned, past int32
        {{0, 0}, {1, 0}, KVariant(-9), 0x44, 0, 0, 0, 1},                            // one level up
        {{0, 1, 1}, {2, 2, 0}, KVariant(0), 0x55, 0, 0, 0, 8},                       // a bit
        {{0, 1, 1}, {2, 2, 0}, KVariant(3), 0x56, 0, 0, 0, 8},                       // a bit set by any value
        {{0, 1, 2}, {3, 0, 0}, KVariant(250), 0x66, 0, 0, 0, 6},                     // uint8 above
        {{0, 1, 2}, {3, 1, 0}, KVariant(-3), 0x67, 0, 0, 0, 6},                      // uint8 below zero
        {{0, 1, 2}, {0, 2, 0}, KVariant(12), 0x68, 1, 0, 0, 2},                      // the writer sees it too
        {{0, 1, 0}, {0, 2, 0}, KVariant(12), 0x69, 0, 0, 0x01, 2},                   // another notify mode
        {{0, 1, 0}, {0, 1, 0}, KVariant(2.5f), 0x6A, 0, 0, 0, 3},                    // a float
        {{0, 1, 0}, {4, 0, 0}, KVariant(1), 0x70, 0, 0, 0, 1},                       // channel past the array
        {{0, 1, 0}, {0, 3, 0}, KVariant(1), 0x71, 0, 0, 0, 1},                       // send past the array
        {{0, 3, 0}, {0, 0, 0}, KVariant(1), 0x72, 0, 0, 0, 1},                       // no such child
        {{0, 1}, {0, 0}, KVariant(1), 0x73, 0, 0, 0, 1},                             // a collection
        {{0, 1, 0, 0}, {0, 0, 0, 0}, KVariant(1), 0x74, 0, 0, 0, 1},                 // below a parameter
        {{}, {}, KVariant(1), 0x75, 0, 0, 0, 1},                                     // no address
        {{0, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, KVariant(1), 0x76, 0, 0, 0, 1},     // too deep
    };
    for (unsigned int subscribers : {1u, 8u}) {
        SCOPED_TRACE(subscribers);
        Road store(Road::STORE_MUTEX, subscribers), bare(Road::NO_MUTEX, subscribers),
            plugged(Road::PLUGIN, subscribers);
        for (size_t n = 0; n < writes.size(); ++n) {
            SCOPED_TRACE(n);
            const kerr_t rc = store.write(writes[n]);
            EXPECT_EQ(bare.write(writes[n]), rc);
            EXPECT_EQ(plugged.write(writes[n]), rc);
            const std::string state = store.state();
            EXPECT_EQ(bare.state(), state);
            EXPECT_EQ(plugged.state(), state);
        }
        // A few answers pinned, so that all three cannot drift together.
        EXPECT_EQ(store.write(writes[0]), 0);
        EXPECT_EQ(store.write({{0, 1, 0}, {2, 0, 0}, KVariant(5000), 1, 0, 0, 0, 1}), MMS_CHANGED | MMS_ADJUSTED);
        EXPECT_EQ(store.write(writes[4]), MMS_E_REFUSED);
        EXPECT_EQ(store.write(writes[15]), MMS_E_ARG);
        EXPECT_EQ(store.write(writes[17]), MMS_E_NOT_FOUND);
    }
}

}  // namespace write_roads
