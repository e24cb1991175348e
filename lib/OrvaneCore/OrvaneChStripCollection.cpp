/*
 * Answers questions about a strip by passing them to the bank registered for its kind, with fixed
 * answers when that kind has none. Banks come in through addFaderBank, for the base layouts from
 * the factory at the end, and belong to the collection until its destructor. The active bank is no
 * plain member: it is a parameter written and read through m_SelectedBank, so constractStripChList
 * looks it up afresh on each call. The static factor functions need no bank and convert by a fixed
 * offset.
 */
#include "OrvaneCore/OrvaneChStripCollection.h"

#include <new>
#include <set>

#include "OrvaneCore/FaderBank/AbstractFaderBank.h"
#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUIFaderBank.h"

namespace ORVANE {

using FaderBank::AbstractFaderBank;
using FaderBank::KindOfFaderBank;

namespace {
}

// m_SelectedBank is given the address of m_Fields, so m_Fields has to stay declared before it in
// the class: members are built in declaration order and destroyed in reverse.
OrvaneChStripCollection::OrvaneChStripCollection()
    : m_SelectedBank(&m_Fields, kConsoleSetup, "ConsoleSetup", "FaderBank/SelectedBank") {}

OrvaneChStripCollection::~OrvaneChStripCollection() {
    // A bank registered under two kinds is deleted once.
    std::set<FaderBank::IChStripCollection*> banks;
    // A null entry may land in the set too; deleting a null pointer does nothing.
    for (auto& entry : m_Banks) banks.insert(entry.second);
    for (FaderBank::IChStripCollection* bank : banks) delete bank;
}

kerr_t OrvaneChStripCollection::addFaderBank(KindOfFaderBank kind, FaderBank::IChStripCollection* bank) {
    m_Banks[kind] = bank;
    return 0;
}

// A kind that was never added and a kind registered with null look the same to callers: both give
// null.
FaderBank::IChStripCollection* OrvaneChStripCollection::bank(KindOfFaderBank kind) const {
    auto it = m_Banks.find(kind);
    return it != m_Banks.end() ? it->second : nullptr;
}

unsigned int OrvaneChStripCollection::getChStripNum(KindOfFaderBank kind) const {
    FaderBank::IChStripCollection* b = bank(kind);
    return b != nullptr ? b->getChStripNum() : 9;
}

OrvaneChInfo OrvaneChStripCollection::getChInfo(KindOfFaderBank kind, unsigned int strip) {
    FaderBank::IChStripCollection* b = bank(kind);
    return b != nullptr ? b->getChInfo(strip) : noneChInfo();
}

OrvaneChInfo OrvaneChStripCollection::getChInfo(KindOfFaderBank kind, unsigned int strip, bool& rollOut) {
    FaderBank::IChStripCollection* b = bank(kind);
    if (b == nullptr) return noneChInfo();
    rollOut = b->isRollOut(strip);
    return b->getChInfo(strip);
}

bool OrvaneChStripCollection::isRollOut(KindOfFaderBank kind, unsigned int strip) {
    FaderBank::IChStripCollection* b = bank(kind);
    return b != nullptr && b->isRollOut(strip);
}

// The parameter holds the number exchangeFaderBank makes of the kind, not the kind itself, so a
// reader has to convert it with exchangeBankSelect as getFaderBankMode does.
kerr_t OrvaneChStripCollection::setFaderBankMode(KindOfFaderBank kind) {
    (void)m_SelectedBank.setValue(KVariant(AbstractFaderBank::exchangeFaderBank(kind)), 0, 1, 0, 0, 0);
    return 0;
}

KindOfFaderBank OrvaneChStripCollection::getFaderBankMode() {
    KVariant value;
    // A failed read counts as the first input bank, so callers get a usable kind in this case too.
    if (m_SelectedBank.getValue(value) != 0) return FaderBank::FADERBANK_INPUT1;
    return (KindOfFaderBank)AbstractFaderBank::exchangeBankSelect(value.toInt32());
}

kerr_t OrvaneChStripCollection::setModelDataCollection(ModelFramework::IModelDataCollection* collection) {
    for (auto& entry : m_Banks)
        if (entry.second != nullptr) (void)entry.second->setModelDataCollection(collection);
    return 0;
}

kerr_t OrvaneChStripCollection::constractStripChList() {
    FaderBank::IChStripCollection* b = bank(getFaderBankMode());
    if (b != nullptr) (void)b->constractStripChList();
    return 0;
}

kerr_t OrvaneChStripCollection::getDCAStripChList(unsigned int dca, std::vector<OrvaneChInfo>& out) {
    out = FaderBank::DCAChList::getInstance()->getDCAStripChList(dca);
    return 0;
}

kerr_t OrvaneChStripCollection::getDCAStripChList(OrvaneChInfo dca, std::vector<OrvaneChInfo>& out) {
    return getDCAStripChList((unsigned int)dca.getId(), out);
}

MMS_FACTOR OrvaneChStripCollection::getChStripFactor(int strip) {
    // The cast folds both range ends into one test: strip -1 becomes a huge unsigned number and
    // gives 0. Strip 47 gives 0x61 + 47 = 0x90.
    return (unsigned int)strip <= 47u ? (MMS_FACTOR)(MMS_FACTOR_CHSTRIP_FIRST + strip) : 0;
}

int OrvaneChStripCollection::getChStripNo(unsigned char factor) {
    // The subtraction wraps within a byte, so one upper limit is enough: 0x90 gives 0x2F, strip
    // 47, while 0x60 wraps to 0xFF and gives -1.
    const unsigned char d = (unsigned char)(factor - MMS_FACTOR_CHSTRIP_FIRST);
    return d <= 0x2F ? (int)d : -1;
}

int OrvaneChStripCollection::getChStripNoExceptedStrip(KindOfFaderBank kind, unsigned char) const {
    (void)getChStripNum(kind);
    return -1;
}

OrvaneChStripCollection* OrvaneChStripCollectionFactory::create() {
    OrvaneChStripCollection* collection = new (std::nothrow) OrvaneChStripCollection();
    if (collection == nullptr) return nullptr;
    FaderBank::IChStripCollection* input1 = new (std::nothrow) OrvaneHUIFaderBankInput1();
    FaderBank::IChStripCollection* input2 = new (std::nothrow) OrvaneHUIFaderBankInput2();
    FaderBank::IChStripCollection* stin = new (std::nothrow) OrvaneHUIFaderBankStIn();
    FaderBank::IChStripCollection* output = new (std::nothrow) OrvaneHUIFaderBankOutput();
    FaderBank::IChStripCollection* group = new (std::nothrow) OrvaneHUIFaderBankGroup();
    FaderBank::IChStripCollection* custom = new (std::nothrow) OrvaneHUIFaderBankCustom();
    FaderBank::IChStripCollection* custom2 = new (std::nothrow) OrvaneHUIFaderBankCustom2();
    FaderBank::IChStripCollection* remote = new (std::nothrow) OrvaneHUIFaderBankRemote();
    const std::pair<KindOfFaderBank, FaderBank::IChStripCollection*> banks[] = {
        {FaderBank::FADERBANK_INPUT1, input1},   {FaderBank::FADERBANK_INPUT2, input2},
        {FaderBank::FADERBANK_STIN, stin},       {FaderBank::FADERBANK_OUTPUT, output},
        {FaderBank::FADERBANK_GROUP, group},     {FaderBank::FADERBANK_CUSTOM, custom},
        {FaderBank::FADERBANK_CUSTOM2, custom2}, {FaderBank::FADERBANK_REMOTE, remote}};
    // A bank that could not be allocated is left out, and its kind then gets the fixed answers;
    // the others pass into the collection's ownership.
    for (const auto& entry : banks)
        if (entry.second != nullptr) (void)collection->addFaderBank(entry.first, entry.second);
    return collection;
}

}  // namespace ORVANE
