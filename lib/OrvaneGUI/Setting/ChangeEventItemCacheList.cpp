/*
 * Builds the rows of either MIDI table from the "Setup" field. For program changes, reload first
 * refreshes both shared scene lists, because assignmentText takes titles from them, then resolves
 * two addresses once and moves them from row to row with setChVector. For control changes each row
 * resolves its own address and joins up to three values into one text. A failed read shortens a
 * row's values but does not drop the row, so positions in the list stay predictable.
 */
#include "OrvaneGUI/Setting/ChangeEventItemCacheList.h"

#include <string.h>

#include <string>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const unsigned int kMidiSetupField = 3;
const char kAssignedType[] = "MIDI/ProgramChange/Bank/ProgramNumber/AssignedType";
const char kAssignedNumber[] = "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber";
const char kEventParam[] = "MIDI/ControlChange/Event/Param";

// reload puts these notes in place of the text read from the console and clears assignable;
// controller 98, for example, shows "(NRPN LSB)".
const struct {
    uint32_t controller;
    const char* note;
} kReservedControllers[] = {
    {0, "(Bank Select MSB)"}, {32, "(Bank Select LSB)"}, {96, "(Data Inc)"},  {97, "(Data Dec)"},
    {98, "(NRPN LSB)"},       {99, "(NRPN MSB)"},        {100, "(RPN LSB)"}, {101, "(RPN MSB)"},
};

// The text of a string value, else empty.
std::string textOfValue(const KVariant& v) {
    const char* s = v.toString();
    return s != nullptr ? std::string(s) : std::string();
}

// The size passed includes the terminating zero: "(RPN LSB)" has 9 characters and is passed as 10,
// an empty text as 1.
KVariant textValue(const std::string& text) { return KVariant(text.c_str(), (unsigned int)text.size() + 1); }

}  // namespace

ChangeEventItemCacheList::ChangeEventItemCacheList(uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType)
    : ItemCacheListT<ChangeEventItemCache>(count, dateType, timeType) {}

SceneItemCacheList& ChangeEventItemCacheList::sceneItemCacheList(uint32_t bank) {
    // Created on the first call and kept until the program ends; a bank number other than 1 gets
    // the first list.
    static SceneItemCacheList banks[2] = {
        SceneItemCacheList(0, SceneItemCacheList::DATE_MMDDYYYY, SceneItemCacheList::TIME_24HOUR),
        SceneItemCacheList(0, SceneItemCacheList::DATE_MMDDYYYY, SceneItemCacheList::TIME_24HOUR)};
    return banks[bank == 1 ? 1 : 0];
}

const char* ChangeEventItemCacheList::reservedNote(uint32_t controller) {
    for (const auto& r : kReservedControllers)
        if (r.controller == controller) return r.note;
    return nullptr;
}

kerr_t ChangeEventItemCacheList::reload(uint32_t mode) {
    m_Mode = mode;
    clear();
    if (mode == MODE_PROGRAM_CHANGE) {
        MMSFUNC::ListItemHandle added;
        SceneItemCacheList& a = sceneItemCacheList(0);
        a.setBank(SceneItemCacheList::BANK_A);
        (void)a.reload(added, nullptr);
        SceneItemCacheList& b = sceneItemCacheList(1);
        b.setBank(SceneItemCacheList::BANK_B);
        (void)b.reload(added, nullptr);
        m_Prepared = prepareProgramChange();
        reserve(kBankCount * kProgramCount);
        // Each pass adds one row even when its reads fail, so a row's index is bank * 128 +
        // program: bank 2, program 5 is row 2 * 128 + 5 = 261 of 2048.
        for (uint32_t bank = 0; bank < kBankCount; ++bank) {
            for (uint32_t program = 0; program < kProgramCount; ++program) {
                emplace_back(this);
                back().mode = m_Mode;
                (void)makeProgramChangeItemCache(back(), bank, program);
            }
        }
        // Outside a reload the flag is false, so a direct call of makeProgramChangeItemCache
        // resolves the addresses for itself, and does so on each call because it leaves the flag
        // unset.
        m_Prepared = false;
    } else if (mode == MODE_CONTROL_CHANGE) {
        reserve(kControllerCount);
        for (uint32_t controller = 0; controller < kControllerCount; ++controller) {
            ChangeEventItemCache row(this);
            row.mode = m_Mode;
            // A controller that cannot be read keeps only its number.
            if (makeControlChangeItemCache(row, controller) == 0) {
                // Only a successful read has pushed the second value, so values[1] may be replaced
                // only inside this branch.
                if (const char* note = reservedNote(controller)) {
                    row.values[1] = textValue(note);
                    row.assignable = false;
                }
            }
            push_back(row);
        }
    }
    return 0;
}

// For "B47" the letter picks the second scene list and the last two digits give row 4 * 10 + 7 =
// 47, so the result is "B47", a blank and that row's title. Characters between the letter and the
// last two are not checked but stay in the text. The length test must precede the indexing, since
// length - 2 would wrap for a single letter.
std::string ChangeEventItemCacheList::assignmentText(const char* number) {
    if (number == nullptr) return std::string();
    const size_t length = strlen(number);
    uint32_t bank;
    if (number[0] == 'A')
        bank = 0;
    else if (number[0] == 'B')
        bank = 1;
    else
        return std::string();
    // The last two characters are the scene's row; anything else (too short,
    // not digits, a row the bank's model lacks) names no scene.
    if (length < 3) return std::string();
    const char tens = number[length - 2];
    const char units = number[length - 1];
    if (tens < '0' || tens > '9' || units < '0' || units > '9') return std::string();
    const uint32_t row = (uint32_t)(tens - '0') * 10u + (uint32_t)(units - '0');
    const SceneItemCacheList& scenes = sceneItemCacheList(bank);
    if (row >= scenes.size()) return std::string();
    return std::string(number) + " " + textOfValue(scenes[row].title);
}

bool ChangeEventItemCacheList::prepareProgramChange() {
    MMSFUNC::FieldCollectionForKR fields;
    const kerr_t type = m_AssignedType.setAddress(&fields, kMidiSetupField, "Setup", kAssignedType);
    const kerr_t number = m_AssignedNumber.setAddress(&fields, kMidiSetupField, "Setup", kAssignedNumber);
    // An address that does not resolve stays unbound: its reads fail.
    if (type < 0) m_AssignedType = MMSFUNC::MMSAddress();
    if (number < 0) m_AssignedNumber = MMSFUNC::MMSAddress();
    // True means that resolving was tried, not that it worked; a failed path is therefore not
    // looked up again for every row.
    return true;
}

kerr_t ChangeEventItemCacheList::makeProgramChangeItemCache(ChangeEventItemCache& row, uint32_t bank,
                                                            uint32_t program) {
    row.values.reserve(row.values.size() + 4);
    row.values.push_back(KVariant((unsigned int)bank));
    row.values.push_back(KVariant((unsigned int)program));
    if (!m_Prepared) (void)prepareProgramChange();
    MMSFUNC::MMSAddress& type = m_AssignedType;
    // Only the bank and program indices change here; the path stays resolved from
    // prepareProgramChange.
    if (type.isResolved() && type.setChVector(0, 0, bank, program, 0) == 0) {
        KVariant v;
        if (type.getValue(v) >= 0 && v.isValid()) row.values.push_back(v);
    }
    MMSFUNC::MMSAddress& number = m_AssignedNumber;
    if (number.isResolved() && number.setChVector(0, 0, bank, program, 0) == 0) {
        KVariant v;
        if (number.getValue(v) >= 0 && v.isValid()) row.values.push_back(textValue(assignmentText(v.toString())));
    }
    row.selected = false;
    return 0;
}

kerr_t ChangeEventItemCacheList::makeControlChangeItemCache(ChangeEventItemCache& row, uint32_t controller) {
    row.values.push_back(KVariant((unsigned int)controller));
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress param;
    kerr_t r = param.setAddress(&fields, kMidiSetupField, "Setup", kEventParam);
    if (r >= 0) r = param.setChVector(MMSFUNC::MMSAddress::CH_ANY, MMSFUNC::MMSAddress::CH_ANY, controller,
                                      MMSFUNC::MMSAddress::CH_ANY, 0);
    std::vector<KVariant> values;
    // Each step runs only if the one before succeeded, so r holds the first failure when it is
    // logged.
    if (r >= 0) r = param.getValues(MMSFUNC::MMSAddress::OPE_VALUE, values);
    if (r < 0) {
        K_LOG("[W] ChangeEventItemCacheList - controller %u unreadable (0x%08x)\n", (unsigned int)controller,
              (unsigned int)r);
        return r;
    }
    // A node with fewer than three values fills the rest with empty texts.
    std::string text;
    // Both blanks are added whatever was read: a single value "X" becomes "X" followed by two
    // blanks.
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0) text += ' ';
        if (i < values.size()) text += textOfValue(values[i]);
    }
    row.values.push_back(textValue(text));
    row.selected = false;
    return 0;
}

const ChangeEventItemCache& ChangeEventItemCacheList::changeEventItemCache(uint32_t index) const {
    return index < size() ? (*this)[index] : nullItemCache();
}

}  // namespace ORVANE
