// The OSC providers over SCP models: texts cut to the OSC side's room,
// characters outside ASCII, snapshot names, event arguments and the
// callbacks back into the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OSCServer/OscCore/OscScpWrappers.h"
#include "SCP/ScpDecoder.h"

using namespace KOSC;

namespace {

// Characters below 0x100 become one byte each, not UTF-8, and the others become '?', so U+FFFD
// can't be told from a real question mark here.
std::string wrapNarrow(const SCP::ScpString& s) {
    std::string out;
    for (uint32_t i = 0; i < s.size(); ++i) out.push_back(s[i].get() < 0x100 ? (char)s[i].get() : '?');
    return out;
}

// Stands in for the device model: it answers with success and records its arguments, so a test can
// see what the wrapper passed on and whether a call got through at all.
class WrapDevice : public SCP::ScpDeviceController {
public:
    int32_t getDeviceInfo(SCP::ScpString& data, const SCP::ScpString& tag) override {
        key = wrapNarrow(tag);
        (void)data.assignLatin1(std::string(80, 'd').c_str());
        return 0;
    }
    int32_t runEvent(uint8_t session, const SCP::ScpString& id, SCP::ScpUnicodeStringTable& data) override {
        factor = session;
        event = wrapNarrow(id);
        // Texts are appended and never cleared, so a test that compares the whole list needs a new
        // device for each event.
        for (uint32_t i = 0; i < data.size(); ++i) texts.push_back(wrapNarrow(*data.at(i)));
        return 0;
    }
    int32_t runIdentify(uint32_t) override {
        ++identified;
        return 0;
    }
    std::string key, event;
    uint8_t factor = 0;
    std::vector<std::string> texts;
    int identified = 0;
};

class WrapParameter : public SCP::ScpParameter {
public:
    // Yields four characters, the last being U+00E9, to show what the wrapper does with a
    // character outside ASCII.
    int32_t getText(SCP::ScpString& text, uint8_t, uint32_t, uint32_t, uint32_t) override {
        text.clear();
        KLIB::KUnicode e;
        (void)e.set(0xE9);
        (void)text.assignLatin1("Caf");
        (void)text.append(e);
        return 0;
    }
    int32_t setText(uint8_t, uint32_t, uint32_t, uint32_t, const SCP::ScpString& text) override {
        // Kept as code numbers rather than narrowed, so that a replacement character stays visible
        // as 0xFFFD.
        for (uint32_t i = 0; i < text.size(); ++i) written.push_back(text[i].get());
        return 0;
    }
    int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib& a, const SCP::ScpString&, uint32_t) override {
        fill(a);
        return 0;
    }
    // Only this overload records the name, which lets a test check the text that reached the model
    // after the wrapper's own parsing.
    int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib& a, const SCP::ScpString&, const SCP::ScpString& name,
                              uint32_t& number) override {
        lastName = wrapNarrow(name);
        number = 5;
        fill(a);
        return 0;
    }
    int32_t recallSnapshot(uint8_t, const SCP::ScpString&, const SCP::ScpString& name) override {
        lastName = wrapNarrow(name);
        return 0;
    }
    std::vector<unsigned> written;
    std::string lastName;

private:
    // The title has 64 characters, enough to show the difference between the two lookups: one
    // returns all 64, the other 63.
    static void fill(SCP::ScpSnapshotAttrib& a) {
        (void)a.numberText.assignLatin1("05");
        (void)a.title.assignLatin1(std::string(64, 't').c_str());
        (void)a.comment.assignLatin1("c");
        a.attrib = SCP::ScpSnapshotAttrib::ATTRIB_USER;
    }
};

// Plays the server's side of the callbacks. The two snapshot overloads leave different texts in
// seen, so a test notices when the wrapper picks the wrong one.
class SnapshotRecorder : public IOscParameterCallback {
public:
    int32_t onParameterChanged(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onFoundDirty(uint8_t factor, uint32_t index, uint32_t, uint32_t) override {
        // Packs both numbers into one decimal value: factor 234 and index 9 give 234009. This
        // stays unambiguous only for an index below 1000.
        dirty.push_back(factor * 1000 + index);
        return 0;
    }
    int32_t onFoundDirtyWithTarget(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onSnapshotChanged(uint8_t factor, const std::string& c, uint32_t number, SSChangeReason r) override {
        seen = std::to_string(factor) + " " + c + " " + std::to_string(number) + " " + std::to_string(r);
        return 0;
    }
    int32_t onSnapshotChanged(uint8_t, const std::string&, const std::string& name, SSChangeReason) override {
        seen = "name form " + name;
        return 0;
    }
    std::string seen;
    std::vector<uint32_t> dirty;
};

TEST(OscScpWrappers, TextsAreCutToTheOscSideAndLeaveAsciiOnly) {
    WrapDevice device;
    OscScpDeviceControllerWrapper d(&device);
    std::string out;
    EXPECT_EQ(d.getDeviceInfo(out, "productname"), 0);
    EXPECT_EQ(device.key, "productname");
    EXPECT_EQ(out, std::string(64, 'd')) << "80 characters arrive as 64";

    WrapParameter model;
    OscScpParameterWrapper p(&model);
    OscArgs text;
    EXPECT_EQ(p.getText(text, 1, 0, 0, 0), 0);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_STREQ(text[0].toString(), "Caf ") << "U+00E9 as a blank";
    // Bytes above 0x7F have no ASCII meaning on the way in.
    EXPECT_EQ(p.setText(1, 0, 0, 0, {KVariant("a\xC3\xA9", 1023)}), 0);
    // The two UTF-8 bytes of U+00E9 are not joined into one character; each turns into U+FFFD, so
    // three bytes arrive as three characters.
    EXPECT_EQ(model.written, (std::vector<unsigned>{'a', 0xFFFD, 0xFFFD}));
    // An empty argument list is an error, not a request to write an empty text.
    EXPECT_EQ(p.setText(1, 0, 0, 0, {}), OSC_E_INVALID_ARGUMENT);
}

TEST(OscScpWrappers, SnapshotNamesAndTitles) {
    WrapParameter model;
    OscScpParameterWrapper p(&model);
    OscSnapshotAttrib byNumber, byName;
    // The type of the last argument selects the lookup: 5u goes by number, the std::string below
    // by name.
    EXPECT_EQ(p.getSnapshotAttrib(byNumber, "scene_a", 5u), 0);
    EXPECT_EQ(byNumber.title.size(), 64u) << "\"ssinfo_ex\" returns the title whole";
    EXPECT_EQ(byNumber.numberText, "05");
    EXPECT_EQ(p.getSnapshotAttrib(byName, "scene_a", std::string("05")), 0);
    EXPECT_EQ(byName.title.size(), 63u) << "\"ssinfot_ex\" one character less";
    EXPECT_EQ(model.lastName, "05") << "an unquoted name passes unchanged";

    struct Case {
        std::string category, name;
        int32_t rc;
    };
    // The accepted row has to stay last, because lastName holds only the latest name that reached
    // the model. In that row the quote after a discards the a, the backslash and n become a line
    // feed, and the closing quote is left out, which gives b, line feed, c.
    for (const Case& c : std::vector<Case>{{"scene_a", "\"05\"", OSC_E_INVALID_ARGUMENT},
                                           {"scene_a", "", OSC_E_INVALID_ARGUMENT},
                                           {"", "05", OSC_E_INVALID_ARGUMENT},
                                           {"scene_a", "a\"b\\nc\"", 0}})
        EXPECT_EQ(p.recallSnapshot(1, c.category, c.name), c.rc) << c.name;
    EXPECT_EQ(model.lastName, "b\nc") << "a quote inside starts the name over";
    EXPECT_EQ(p.setCurrentSnapshot(std::string("5x"), false, 1, "scene_a"), OSC_E_INVALID_ARGUMENT);
}

TEST(OscScpWrappers, EventsTakeTheirTextArgumentsAndIdentifyIsUnsupported) {
    WrapDevice device;
    OscScpDeviceControllerWrapper d(&device);
    // The number between the two texts is dropped without an error and leaves no gap, so the model
    // receives a and b as neighbours.
    EXPECT_EQ(d.runEvent(3, "MIXER:Event", {KVariant("a", 1023), KVariant(5), KVariant("b", 1023)}), 0);
    EXPECT_EQ(device.event, "MIXER:Event");
    EXPECT_EQ(device.factor, 3);
    EXPECT_EQ(device.texts, (std::vector<std::string>{"a", "b"}));
    // The wrapper answers by itself for every duration tried, 0 included; the counter below proves
    // that the model was never asked.
    for (uint32_t seconds : {0u, 5u, 3600u}) EXPECT_EQ(d.runIdentify(seconds), OSC_E_UNSUPPORTED_COMMAND);
    EXPECT_EQ(device.identified, 0);
}

TEST(OscScpWrappers, CallbacksReachTheServerWithoutTheSnapshotName) {
    WrapParameter model;
    OscScpParameterWrapper p(&model);
    SnapshotRecorder server;
    // This call registers the wrapper as the model's callback and must come first, since the test
    // then raises its events through model.callback().
    ASSERT_EQ(p.initialize(&server), 0);
    ASSERT_NE(model.callback(), nullptr);
    SCP::ScpString category(16, "test"), name(16, "test");
    (void)category.assignLatin1("scene_b");
    (void)name.assignLatin1("Intro");
    EXPECT_EQ(model.callback()->onSnapshotChanged(255, category, 7, name, SCP::IScpParameterCallback::SS_CURRENT), 0);
    // The trailing 1 is the reason SS_CURRENT as it arrives on the server's side.
    EXPECT_EQ(server.seen, "255 scene_b 7 1") << "the number form, the name left out";
    EXPECT_EQ(model.callback()->onFoundDirty(234, 9, 0, 0), 0);
    EXPECT_EQ(server.dirty, (std::vector<uint32_t>{234009}));
}

// Calls that return a status report an internal error, while the counts answer 0, so a loop over
// the addresses simply has nothing to do. Identify gives the same refusal as with a delegate.
TEST(OscScpWrappers, WithoutADelegateEverythingFailsButTheCounts) {
    OscScpParameterWrapper p(nullptr);
    OscScpMeterWrapper m(nullptr);
    OscScpDeviceControllerWrapper d(nullptr);
    OscArgs values;
    std::string out;
    EXPECT_EQ(p.getValue(values, 1, 0, 0, 0), OSC_E_INTERNAL);
    EXPECT_EQ(p.getAddressNum(), 0u);
    EXPECT_EQ(p.getSnapshotNum("scene_a"), 0u);
    EXPECT_EQ(m.getAddressNum(), 0u);
    EXPECT_EQ(m.initialize(), OSC_E_INTERNAL);
    EXPECT_EQ(d.getDeviceInfo(out, "productname"), OSC_E_INTERNAL);
    EXPECT_EQ(d.runIdentify(1), OSC_E_UNSUPPORTED_COMMAND);
}

}  // namespace
