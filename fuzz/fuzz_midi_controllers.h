// The MIDI and DAW controllers of the MIDI fuzz targets, on a store built
// once from the installed descriptors, with scene lists in memory and a
// handler that converts what is queued and keeps the last packets. The
// MIDI settings receive and transmit on channel 1 with every function on.
#ifndef FUZZ_FUZZ_MIDI_CONTROLLERS_H
#define FUZZ_FUZZ_MIDI_CONTROLLERS_H

#include <stdarg.h>
#include <string.h>

#include <memory>

#include "OrvaneCore/tests/fake_scene_list.h"
#include "OrvaneMIDI/OrvaneMIDIController/OrvaneDawController.h"
#include "OrvaneMIDI/OrvaneMIDIController/OrvaneMidiController.h"
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"
#include "OrvaneMIDI/tests/midi_store.h"
#include "TMS/SystemThread.h"
#include "fuzz_byte_reader.h"
#include "klib/klib_cfg.h"
#include "klib/tests/klib_quiet_log.h"

namespace fuzzmidi {

// Queued packets must convert and fit a handler buffer; port changes go to
// the parser when there is one.
class CheckingHandler : public ORVANE::IOrvaneMidiHandleApi {
public:
    // Not owned. While it is null, a receive port change returns 0 and goes nowhere.
    ORVANE::OrvaneMidiProtocolHandler* parser = nullptr;
    unsigned int packets = 0;
    kerr_t onInitialize() override { return 0; }
    kerr_t onFinalize() override { return 0; }
    kerr_t execMidiRxPackets() override { return 0; }
    kerr_t execMidiTxPackets() override { return 0; }
    kerr_t changeMidiRxPortNo(unsigned int n) override { return parser ? parser->changeMidiRxPortNo(n) : 0; }
    kerr_t changeMidiTxPortNo(unsigned int) override { return 0; }
    kerr_t setMidiTxPacketData(ORVANE::OrvaneMidiCtrlCommand& command) override { return convert(command); }
    kerr_t sendDirectMidiTxPacket(ORVANE::OrvaneMidiCtrlCommand& command) override { return convert(command); }

private:
    // Queued and direct commands both end here, so each is converted at once and not kept. A
    // failed conversion is allowed and its result goes back to the caller; a successful one must
    // give 1 to 3 bytes. The packet count includes both.
    kerr_t convert(const ORVANE::OrvaneMidiCtrlCommand& command) {
        fuzzinput::check(command.port == 0 || command.port == 1);
        unsigned int length = 0;
        const kerr_t r = m_Convert.convertCommandToPacket(command, m_Packet, sizeof m_Packet, length);
        fuzzinput::check(KLIB_FAILED(r) || (length >= 1 && length <= 3));
        ++packets;
        return r;
    }
    ORVANE::OrvaneMidiProtocolConvert_MIDI m_Convert;
    unsigned char m_Packet[ORVANE::MIDI_BUFFER_SIZE];
};

// Members are destroyed in reverse order, so the store goes before the system, and the log
// backend, which KLIB was given by pointer, goes last.
struct Environment {
    klibtest::QuietLog quiet;
    std::unique_ptr<TMS::TMSystem> system;
    std::unique_ptr<miditest::MidiStore> store;
    orvanetest::FakeSceneList bankA, bankB;

    Environment() {
        // Set before the system starts, so that messages from its start already go to the quiet
        // backend.
        KLIB::SetLogBackend(&quiet);
        system.reset(new TMS::TMSystem());  // it starts the OS layer itself
        fuzzinput::check(system->isStarted());
        store.reset(new miditest::MidiStore());
        fuzzinput::check(store->ready());
        // The keys of both banks are the texts that the program number table below assigns.
        bankA.scenes["A03"] = {3, "A03.scn", false};
        bankB.scenes["B12"] = {12, "B12.scn", false};
        (void)store->write("Setup", "MIDI/Port/Tx", {0, 0, 0}, KVariant("USB", 16));
        (void)store->write("Setup", "MIDI/Port/Rx", {0, 0, 0}, KVariant("USB", 16));
        for (const char* p : {"MIDI/Channel/Tx", "MIDI/Channel/Rx", "MIDI/ProgramChange/Tx", "MIDI/ProgramChange/Rx",
                              "MIDI/ControlChange/Tx", "MIDI/ControlChange/Rx"})
            (void)store->write("Setup", p, {0, 0, 0}, KVariant(1u));
        (void)store->write("Setup", "MIDI/ProgramChange/Mode/Bank", {0, 0, 0, 0}, KVariant(1u));
        // Each t serves as both the third and the fourth index, so 16 entries are filled: t = 0
        // assigns "A03", t = 1 "B12", t = 2 "A03" again.
        for (unsigned int t = 0; t < 16; ++t) {
            (void)store->write("Setup", "MIDI/ProgramChange/Bank/ProgramNumber/AssignedType", {0, 0, t, t, 0},
                               KVariant(1u));
            (void)store->write("Setup", "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber", {0, 0, t, t, 0},
                               KVariant(t % 2 ? "B12" : "A03", 16));
        }
    }
    // Built on the first call and kept until exit, so what one input writes to the store is still
    // there when the next one starts.
    static Environment& get() {
        static Environment environment;
        return environment;
    }
};

class MidiController : public ORVANE::OrvaneMidiController {
public:
    using ORVANE::OrvaneMidiController::OrvaneMidiController;

protected:
    // Gives the shared store's facades for fields 0 and 3; the controller gets null for any other
    // field.
    DeviceControl::IFacade* facadeOf(unsigned int field) const override {
        miditest::MidiStore& s = *Environment::get().store;
        return field == 0 ? s.facade("Mixing") : field == 3 ? s.facade("Setup") : nullptr;
    }
    // Clears the call records of both banks on every lookup, so they do not pile up over a long
    // run. Bank 0 gives bankA, any other number bankB.
    MMSFUNC::ISceneList* sceneListOf(unsigned int bank) const override {
        Environment& e = Environment::get();
        e.bankA.calls.clear();
        e.bankB.calls.clear();
        return bank == 0 ? &e.bankA : &e.bankB;
    }
};

class DawController : public ORVANE::OrvaneDawController {
protected:
    // Takes its facades from the same store as MidiController, under its own field numbers; other
    // fields give null.
    DeviceControl::IFacade* facadeOf(unsigned int field) const override {
        miditest::MidiStore& s = *Environment::get().store;
        return field == 15 ? s.facade("ConsoleSetup") : field == 17 ? s.facade("ConsoleStatus") : nullptr;
    }
};

}  // namespace fuzzmidi

#endif
