// The console family's part of a scene list: "BankA" is bank 0, any other
// name bank 1; numbers are the bank letter and two digits; the scene-list
// fields are "SceneList" (10) and "SceneStatus" (11), bank on the first
// level, scene on the second.
#ifndef MMSFUNC_CONFIG_MMSF_SCENELISTIMPLFORKR_H
#define MMSFUNC_CONFIG_MMSF_SCENELISTIMPLFORKR_H

#include "MMSFunc/mmsf_SceneList.h"

namespace MMSFUNC {

// Supplies the bank-specific answers that a scene list asks for through ISceneListImpl: where each
// piece of scene information is stored, how a scene number maps to an index, and how the fading
// status is brought up to date. The const initialisers fill an address owned by the caller and
// keep no state. Only initializeAddresses changes the object, and the refresh methods depend on it
// having run for the right bank. One object therefore serves one bank at a time.
class SceneListImplForKR : public ISceneListImpl {
public:
    static constexpr unsigned int FIELD_SCENELIST = 10;
    static constexpr unsigned int FIELD_SCENESTATUS = 11;

    kerr_t initializeBank(unsigned int* bank, const char* name) const override;
    kerr_t initializeAddressFileName(MMSAddress& a, unsigned int bank, FieldCollection& f) const override;
    kerr_t initializeAddressDataType(MMSAddress& a, unsigned int bank, FieldCollection& f) const override;
    kerr_t initializeAddressProtect(MMSAddress& a, unsigned int bank, FieldCollection& f) const override;
    kerr_t initializeAddressTitle(MMSAddress& a, unsigned int bank, FieldCollection& f) const override;
    kerr_t initializeAddressComment(MMSAddress& a, unsigned int bank, FieldCollection& f) const override;
    kerr_t initializeAddressYear(MMSAddress& a, unsigned int bank, FieldCollection& f) const override;
    kerr_t initializeAddressMonth(MMSAddress& a, unsigned int bank, FieldCollection& f) const override;
    kerr_t initializeAddressDay(MMSAddress& a, unsigned int bank, FieldCollection& f) const override;
    kerr_t initializeAddressHour(MMSAddress& a, unsigned int bank, FieldCollection& f) const override;
    kerr_t initializeAddressMinute(MMSAddress& a, unsigned int bank, FieldCollection& f) const override;
    kerr_t initializeAddressSecond(MMSAddress& a, unsigned int bank, FieldCollection& f) const override;
    kerr_t initializeAddresses(unsigned int bank, FieldCollection& f) override;
    kerr_t cnvNumber2Index(const std::string& number) const override;
    std::string cnvIndex2Number(unsigned int index, unsigned int bank) const override;
    kerr_t refreshSceneStatus(unsigned int capacity, const std::vector<SceneItem*>& items) override;
    kerr_t refreshSceneStatusRow(unsigned int index, const SceneItem* item) override;

private:
    // Both are bound to a bank on level 0 by initializeAddresses; the refresh methods copy them
    // and set the scene level on the copy.
    MMSAddress m_AddrFadeTime;
    MMSAddress m_AddrFadeOn;
};

}  // namespace MMSFUNC

#endif
