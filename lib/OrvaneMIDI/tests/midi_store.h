// The fields the MIDI controllers read ("Mixing", "Setup", "ConsoleSetup",
// "ConsoleStatus"), built from the installed descriptors, with the MIDI
// thread's facades (subscriber 11) onto them. Writes go straight to the
// fields, as another thread's would, and mark the changes for the facades.
// Made once the thread system stands. No test framework here: the fuzz
// targets use it too.
#ifndef ORVANEMIDI_TESTS_MIDI_STORE_H
#define ORVANEMIDI_TESTS_MIDI_STORE_H

#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "devctrl/ReadonlyFacade.h"

namespace miditest {

class MidiStore {
public:
    static constexpr unsigned int kSubscriber = 11;

    MidiStore() : m_Mutex(new DeviceControl::MMSMutex()) {
        for (const char* name : {"Mixing", "Setup", "ConsoleSetup", "ConsoleStatus"}) {
            std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, m_Mutex.get(), nullptr, nullptr, nullptr));
            const std::string folder = RV8_DESCRIPTOR_DIR;
            const std::string file = std::string("mms_") + name + ".xml";
            const bool built =
                field->startBuild() == 0 &&
                MMS::XmlParser::Parse(field.get(), name, 24, name, 24, folder.c_str(), (unsigned)folder.size() + 1,
                                      file.c_str(), (unsigned)file.size() + 1, MMS::BUILD_OPTION_NONE) == 0 &&
                field->linkBuild(1) == 0 && field->finishBuild(1) == 0 &&
                field->subscribe(0, kSubscriber, 1, false) == 0;
            if (!built) return;
            m_Facades[name].reset(new DeviceControl::ReadwriteFacade(field.get(), kSubscriber));
            m_Fields[name] = std::move(field);
        }
    }
    ~MidiStore() {
        m_Facades.clear();
        m_Fields.clear();
    }
    bool ready() const { return m_Fields.size() == 4; }
    MMS::IField* field(const std::string& name) {
        auto it = m_Fields.find(name);
        return it != m_Fields.end() ? it->second.get() : nullptr;
    }
    DeviceControl::IFacade* facade(const std::string& field) {
        auto it = m_Facades.find(field);
        return it != m_Facades.end() ? it->second.get() : nullptr;
    }
    // 0 once written (the store's own success codes are positive).
    kerr_t write(const std::string& field, const char* path, std::vector<unsigned int> channels,
                 const KVariant& value) {
        const kerr_t r = m_Fields[field]->setPrm(value, field.c_str(), path, (unsigned)strlen(path) + 1,
                                                 channels.data(), (unsigned)channels.size(), 0, 0, 0, 0, 0, nullptr);
        return KLIB_SUCCEEDED(r) ? 0 : r;
    }
    // An invalid value when it does not read.
    KVariant read(const std::string& field, const char* path, std::vector<unsigned int> channels) {
        KVariant value;
        if (KLIB_FAILED(m_Facades[field]->getPrm(&value, nullptr, nullptr, path, (unsigned)strlen(path) + 1,
                                                 channels.data(), (unsigned)channels.size(), 0)))
            return KVariant();
        return value;
    }
    // Takes every change record of a field off the facade's subscriber.
    void clearChanges(const std::string& field) {
        unsigned int fast[8] = {}, channel[8] = {}, levels = 0;
        for (int i = 0; i < 100000; ++i)
            if (m_Facades[field]->getChangedPrmAddrFast(fast, channel, &levels, 8, nullptr, nullptr, nullptr, 0, 1) < 0)
                break;
    }

private:
    std::unique_ptr<DeviceControl::MMSMutex> m_Mutex;
    std::map<std::string, std::unique_ptr<MMS::Field>> m_Fields;
    std::map<std::string, std::unique_ptr<DeviceControl::ReadwriteFacade>> m_Facades;
};

}  // namespace miditest

#endif
