/*
 * Gives a scene list its bank numbers, field addresses and scene-number text, and mirrors the
 * fading values of scenes into the status field. Each address initialiser goes through bind, which
 * fixes the bank on level 0. initializeAddresses prepares the two fading addresses kept as
 * members, so it has to run before either refresh method. The refreshes differ in reach: one
 * writes a single scene's row, the other rebuilds the rows of the whole bank in two bulk writes.
 */
#include "MMSFunc/config/mmsf_SceneListImplForKR.h"

#include <stdio.h>
#include <string.h>

namespace MMSFUNC {

namespace {

// Level 1, the scene, is left open here for the later user of the address. The results of both
// calls are dropped, so the return value says nothing about whether the path was found.
kerr_t bind(MMSAddress& a, FieldCollection& f, unsigned int field, const char* path, unsigned int bank) {
    (void)a.setAddress(&f, field, nullptr, path);
    (void)a.setCh(0, bank);
    return MMSFUNC_OK;
}

// A scene's fade time and fade switch, each left as it stands where the
// scene has none.
void readFading(const SceneItem& item, KVariant& fadeTime, KVariant& fadeOn) {
    KVariant value;
    if (KLIB_SUCCEEDED(item.getInfoPrm("Fading/FadeTime", nullptr, 0, value, 0))) fadeTime = value;
    if (KLIB_SUCCEEDED(item.getInfoPrm("Fading/On", nullptr, 0, value, 0))) fadeOn = value;
}

}  // namespace

kerr_t SceneListImplForKR::initializeBank(unsigned int* bank, const char* name) const {
    // The limit of 10 reaches past the terminator of "BankA", so the whole name must match:
    // "BankA" gives 0, while "BankA2", "bankA" and a null name give 1.
    if (bank == nullptr) return MMSFUNC_E_GENERAL;
    *bank = name != nullptr && strncmp(name, "BankA", 10) == 0 ? 0 : 1;
    return MMSFUNC_OK;
}

kerr_t SceneListImplForKR::initializeAddressFileName(MMSAddress& a, unsigned int bank, FieldCollection& f) const {
    // The file name is bound to the scene-list field; the other initialisers bind to the status
    // field.
    return bind(a, f, FIELD_SCENELIST, "Bank/Info/FileName", bank);
}
kerr_t SceneListImplForKR::initializeAddressDataType(MMSAddress& a, unsigned int bank, FieldCollection& f) const {
    return bind(a, f, FIELD_SCENESTATUS, "Bank/Info/DataType", bank);
}
kerr_t SceneListImplForKR::initializeAddressProtect(MMSAddress& a, unsigned int bank, FieldCollection& f) const {
    return bind(a, f, FIELD_SCENESTATUS, "Bank/Info/Protect", bank);
}
kerr_t SceneListImplForKR::initializeAddressTitle(MMSAddress& a, unsigned int bank, FieldCollection& f) const {
    return bind(a, f, FIELD_SCENESTATUS, "Bank/Info/Title", bank);
}
kerr_t SceneListImplForKR::initializeAddressComment(MMSAddress& a, unsigned int bank, FieldCollection& f) const {
    return bind(a, f, FIELD_SCENESTATUS, "Bank/Info/Comment", bank);
}
kerr_t SceneListImplForKR::initializeAddressYear(MMSAddress& a, unsigned int bank, FieldCollection& f) const {
    return bind(a, f, FIELD_SCENESTATUS, "Bank/Info/TimeStamp/Year", bank);
}
kerr_t SceneListImplForKR::initializeAddressMonth(MMSAddress& a, unsigned int bank, FieldCollection& f) const {
    return bind(a, f, FIELD_SCENESTATUS, "Bank/Info/TimeStamp/Month", bank);
}
kerr_t SceneListImplForKR::initializeAddressDay(MMSAddress& a, unsigned int bank, FieldCollection& f) const {
    return bind(a, f, FIELD_SCENESTATUS, "Bank/Info/TimeStamp/Day", bank);
}
kerr_t SceneListImplForKR::initializeAddressHour(MMSAddress& a, unsigned int bank, FieldCollection& f) const {
    return bind(a, f, FIELD_SCENESTATUS, "Bank/Info/TimeStamp/Hour", bank);
}
kerr_t SceneListImplForKR::initializeAddressMinute(MMSAddress& a, unsigned int bank, FieldCollection& f) const {
    return bind(a, f, FIELD_SCENESTATUS, "Bank/Info/TimeStamp/Minute", bank);
}
kerr_t SceneListImplForKR::initializeAddressSecond(MMSAddress& a, unsigned int bank, FieldCollection& f) const {
    return bind(a, f, FIELD_SCENESTATUS, "Bank/Info/TimeStamp/Second", bank);
}

kerr_t SceneListImplForKR::initializeAddresses(unsigned int bank, FieldCollection& f) {
    (void)bind(m_AddrFadeTime, f, FIELD_SCENESTATUS, "Bank/Info/Fading/FadeTime", bank);
    (void)bind(m_AddrFadeOn, f, FIELD_SCENESTATUS, "Bank/Info/Fading/On", bank);
    return MMSFUNC_OK;
}

// Skips the first character without checking it, then reads up to two digits and stops at the
// first non-digit: "A07" gives 7, "B1x" gives 1 and "A" alone gives 0.
kerr_t SceneListImplForKR::cnvNumber2Index(const std::string& number) const {
    if (number.empty()) return MMSFUNC_E_GENERAL;
    kerr_t index = 0;
    for (size_t i = 1; i < number.size() && i <= 2; ++i) {
        const char c = number[i];
        if (c < '0' || c > '9') break;
        index = index * 10 + (c - '0');
    }
    return index;
}

std::string SceneListImplForKR::cnvIndex2Number(unsigned int index, unsigned int bank) const {
    char text[16];
    // Bank 1 with index 5 gives "B05". The width is only a minimum, so cnvNumber2Index gets the
    // same index back for 0 to 99, but reads "A100" as 10.
    snprintf(text, sizeof text, "%c%02u", (char)('A' + bank), index);
    return text;
}

kerr_t SceneListImplForKR::refreshSceneStatusRow(unsigned int index, const SceneItem* item) {
    // A null item keeps these zeros, so passing null clears the scene's row.
    KVariant fadeTime((unsigned short)0), fadeOn((unsigned char)0);
    if (item != nullptr) readFading(*item, fadeTime, fadeOn);
    // The scene index is set on copies, so the member addresses stay bound to the bank alone for
    // the next refresh.
    MMSAddress time = m_AddrFadeTime;
    MMSAddress on = m_AddrFadeOn;
    if (KLIB_SUCCEEDED(time.setCh(1, index))) (void)time.setValue(fadeTime, 0, 1, 0, 0, 0);
    if (KLIB_SUCCEEDED(on.setCh(1, index))) (void)on.setValue(fadeOn, 0, 1, 0, 0, 0);
    return MMSFUNC_OK;
}

kerr_t SceneListImplForKR::refreshSceneStatus(unsigned int capacity, const std::vector<SceneItem*>& items) {
    // Starting from zeros clears the rows of scenes that no longer exist, since the bulk write
    // below covers those rows too.
    std::vector<KVariant> fadeTime(capacity, KVariant((unsigned short)0));
    std::vector<KVariant> fadeOn(capacity, KVariant((unsigned char)0));
    for (const SceneItem* item : items) {
        if (item == nullptr) continue;
        const kerr_t index = cnvNumber2Index(item->numberString());
        // The negative test comes first, because the cast would turn a negative answer into a
        // large index. With capacity 100, indices 0 to 99 pass.
        if (index < 0 || (unsigned int)index >= capacity) continue;
        readFading(*item, fadeTime[index], fadeOn[index]);
    }
    MMSAddress time = m_AddrFadeTime;
    MMSAddress on = m_AddrFadeOn;
    // Opens level 1 to every scene, so that one setValues call takes the whole vector, element i
    // for scene i.
    time.setAnyCh(1);
    on.setAnyCh(1);
    (void)time.setValues(fadeTime, 0, 1, 0, 0, 0);
    (void)on.setValues(fadeOn, 0, 1, 0, 0, 0);
    return MMSFUNC_OK;
}

}  // namespace MMSFUNC
