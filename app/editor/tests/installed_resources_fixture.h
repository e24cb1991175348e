// The program's "Resources" over the installed descriptors and presets, for
// tests that run the real thread tree and store. Needs RV8_DESCRIPTOR_DIR and
// RV8_RESOURCES_DIR from the build.
#ifndef APP_EDITOR_TESTS_INSTALLED_RESOURCES_FIXTURE_H
#define APP_EDITOR_TESTS_INSTALLED_RESOURCES_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>

#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneTimeZone.h"
#include "OrvaneCore/tests/core_test_util.h"
#include "fsw/fsw.h"
#include "vsock/OSSupportNetwork.h"

namespace editortest {

inline int32_t noTimeZone(int32_t) { return 0; }

// The editor's settings in a scratch folder, and the product information
// read from them.
inline void prepareInstalledResources(const coretest::ScratchDir& dir, ORVANE::ProductType type) {
    coretest::makeDir(dir / "bin");
    coretest::makeDir(dir / "Resources");
    ASSERT_EQ(fsw_copyDir(RV8_DESCRIPTOR_DIR, (dir / "Resources/Descriptor").c_str()), 0);
    ASSERT_EQ(fsw_copyDir(RV8_RESOURCES_DIR "/FactoryPreset", (dir / "Resources/FactoryPreset").c_str()), 0);
    coretest::writeFile(dir / "Resources/SystemSetting.ini",
                        "[ProductInfo]\nApplicationType = EDITOR\n[Setting]\nUserDataPath = " + (dir / "user") +
                            "\nStoragePath = " + (dir / "storage") + "\n");
    ORVANE::OrvaneProductInfo::test_SetExecutableDir((dir / "bin").c_str());
    ORVANE::OrvaneTimeZone::test_SetTimeZoneFunction(noTimeZone);
    ORVANE::OrvaneFacadeCollectionFactory::install();
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    (void)info->finalize();
    ASSERT_EQ(info->initialize(), 0);
    ASSERT_EQ(info->setProductType(type, false), 0);
}

// Undoes prepareInstalledResources: the product information read afresh
// from the build's own settings.
inline void releaseInstalledResources() {
    ORVANE::OrvaneFacadeCollectionFactory::install(false);
    ORVANE::OrvaneTimeZone::test_SetTimeZoneFunction(nullptr);
    ORVANE::OrvaneProductInfo::test_SetExecutableDir(nullptr);
    (void)ORVANE::OrvaneProductInfo::getInstance()->finalize();
    (void)ORVANE::OrvaneProductInfo::getInstance()->initialize();
}

// Takes down an editor's GUI root over the real thread tree, then what
// prepareInstalledResources set up: the window's last close, the thread tree,
// the GUI root, the interface query and the product information.
template <class Gui, class Root>
void stopEditorTree(std::unique_ptr<Gui>& gui, std::unique_ptr<Root>& system) {
    if (gui) gui->onCloseLastWindow();
    if (system) (void)system->release();
    system.reset();
    gui.reset();
    OSSUPPORT::SetNetworkInterfaceQuery(nullptr);
    releaseInstalledResources();
}

}  // namespace editortest

#endif
