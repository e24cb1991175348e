// Two guarded scene banks over the installed scene fields, as the console
// builds them ("BankA" and "BankB", 100 scenes each, one mutex
// "SceneList"), each watching its folder through a trigger the test fires.
#ifndef MMSFUNC_TESTS_SCENE_BANK_FIXTURE_H
#define MMSFUNC_TESTS_SCENE_BANK_FIXTURE_H

#include "FileCache/WatchTrigger.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "console_fixture.h"
#include "console_identity_double.h"
#include "list_test_support.h"

namespace mmsfunctest {

// The family collection with one field that a test can hide (a store then
// cannot capture it).
class HidingCollection : public MMSFUNC::FieldCollection {
public:
    // Keeps only a reference, so the inner collection has to outlive this object. SceneBanks
    // declares console ahead of fields, which gives that order.
    explicit HidingCollection(MMSFUNC::FieldCollection& inner) : m_Inner(inner) {}
    // The index is compared as an int, so the initial -1 hides nothing. With hidden = 1, field(1)
    // is null while fieldInfo(1) and fieldNum() still report the field, so it looks known but not
    // built.
    MMS::IField* field(unsigned int index) override { return (int)index == hidden ? nullptr : m_Inner.field(index); }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int index) const override { return m_Inner.fieldInfo(index); }
    unsigned int fieldNum() const override { return m_Inner.fieldNum(); }
    // Reports success without passing the call on, so the wrapped fields stay in place for the
    // console that holds them.
    kerr_t releaseAll() override { return 0; }
    int hidden = -1;

private:
    MMSFUNC::FieldCollection& m_Inner;
};

// A bank whose operatability the test sets.
class TestBank : public MMSFUNC::ExclusiveSceneList {
public:
    // The one trigger goes to the base class and is also kept here, because check() has to fire it
    // later. This copy must not be deleted.
    explicit TestBank(FW::ManualTrigger* trigger) : ExclusiveSceneList(trigger), m_Trigger(trigger) {}
    bool isOperatable() const override { return operatable; }
    // Applies what the folder's watcher sees now.
    void check() {
        // Fires first, so that the check after it finds the trigger already set. The check's
        // result is dropped; a test judges by the bank's contents.
        m_Trigger->fire();
        (void)cyclicCheck(0);
    }
    using SceneList::correctFileName;
    bool operatable = true;

private:
    FW::ManualTrigger* m_Trigger;    // owned by the folder's watcher
};

struct IdentityForScenes : IdentityDouble {
    IdentityForScenes() {
#ifdef RV8_DESCRIPTOR_DIR
        descriptorDir = RV8_DESCRIPTOR_DIR;
#endif
    }
};

class SceneBanks : public ::testing::Test {
protected:
    // The helpers below name fields by their index in the collection (0, 10 and 11), not by their
    // place in this list of five names.
    SceneBanks() : console(Descriptors::Installed, {"Mixing", "Processing", "FX", "SceneList", "SceneStatus"}),
                   fields(console.collection) {}

    void SetUp() override {
        // Done here and not in the constructor because init() uses ASSERT_EQ, which needs a
        // function returning void.
        sceneFolder = folder.path() + "/SceneList";
        init(a, "BankA");
        init(b, "BankB");
    }
    // A test may call this again to replace a bank, for instance with a smaller capacity. The new
    // bank is constructed before the old one is destroyed.
    void init(std::unique_ptr<TestBank>& bank, const char* name, unsigned int capacity = 100) {
        bank.reset(new TestBank(new FW::ManualTrigger()));
        ASSERT_EQ(bank->initialize(name, mutex, fields, nullptr, nullptr, (sceneFolder + "/" + name).c_str(), capacity,
                                   &recorder),
                  0);
    }
    std::string bankFolder(const TestBank& bank) const { return sceneFolder + (bank.bank() == 0 ? "/BankA" : "/BankB"); }
    std::string filePath(const TestBank& bank, const std::string& name) const { return bankFolder(bank) + "/" + name; }
    std::string undoPath(const char* name) const { return sceneFolder + "/" + name; }

    // The scene-list field entries of a bank.
    std::string entry(unsigned int bank, unsigned int index) {
        // This local hides the fixture's bank of the same name. Level 0 takes the bank and level 1
        // the entry, so entry(1, 4) reads Bank[1]/Info[4]/FileName. Both must be in range: setCh
        // refuses any other index and leaves the 0 of a fresh address, and its result is not
        // looked at.
        MMSFUNC::MMSAddress a(&fields, 10, nullptr, "Bank/Info/FileName");
        a.setCh(0, bank);
        a.setCh(1, index);
        KVariant v = a.getValue();
        return v.toString() ? v.toString() : "<none>";
    }
    void setEntry(unsigned int bank, unsigned int index, const std::string& name) {
        MMSFUNC::MMSAddress a(&fields, 10, nullptr, "Bank/Info/FileName");
        a.setCh(0, bank);
        a.setCh(1, index);
        ASSERT_EQ(a.setValueStr(name.c_str(), 0, 1, 0, 0, 0), 0);
    }
    KVariant status(const char* path, unsigned int bank, unsigned int index) {
        MMSFUNC::MMSAddress a(&fields, 11, nullptr, path);
        a.setCh(0, bank);
        a.setCh(1, index);
        return a.getValue();
    }
    // A parameter of the scene field "Mixing".
    int delay(unsigned int ch = 0) {
        MMSFUNC::MMSAddress a(&fields, 0, nullptr, "InputChannel/Delay/Time");
        a.setCh(0, ch);
        return a.getValue().toInt32();
    }
    void setDelay(int value, unsigned int ch = 0) {
        MMSFUNC::MMSAddress a(&fields, 0, nullptr, "InputChannel/Delay/Time");
        a.setCh(0, ch);
        ASSERT_EQ(a.setValue(KVariant(value), 0, 1, 0, 0, 0), 0);
    }
    // A failed store is only recorded, as a function that returns a value cannot use ASSERT; the
    // handle is then whatever find() gives for that number.
    MMSFUNC::ListItemHandle store(TestBank& bank, const char* number, const char* title) {
        EXPECT_EQ(bank.store(number, title, "", "", 0, 5, nullptr, nullptr), 0) << number;
        return bank.find(number);
    }
    std::string titleOf(TestBank& bank, const char* number) {
        KVariant v;
        if (bank.getInfoPrm(bank.find(number), "Info/Title", nullptr, 0, v, 0) != 0 || !v.toString()) return "<none>";
        return v.toString();
    }

    LogCapture log;
    IdentityForScenes identity;
    Console console;
    HidingCollection fields;
    ScratchFolder folder;
    std::string sceneFolder;
    MMSFUNC::RecursiveMutex mutex{"SceneList"};
    ListRecorder recorder;
    // Declared last and so destroyed first, while the mutex, recorder, fields and folder handed to
    // initialize() still exist.
    std::unique_ptr<TestBank> a, b;
};

}  // namespace mmsfunctest

#endif
