// The common widgets over stores built from the installed descriptors, on
// the rig's placeholder images, inside one host widget that hands them the
// model collection.
#ifndef ORVANEGUI_TESTS_COMMON_WIDGETS_FIXTURE_H
#define ORVANEGUI_TESTS_COMMON_WIDGETS_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>

#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace commonwidgets {

// Both calls belong together; SetUp and TearDown go through here so that neither is forgotten when
// the type changes.
inline void setProduct(ORVANE::ProductType type) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
    ORVANE::OrvaneChInfo::test_ResetProductType();
}

// Tests make their widgets under the host and change parameters with write(), which sets the value
// through the host and then notifies the six cores.
class CommonWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        // Stops the test at once if no placeholder image was registered.
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        setProduct(ORVANE::PRODUCT_RV8);
        // The same six fields are listed in notifyAll(); one added only here would be loaded but
        // its observers not told of writes.
        models.reset(new rig::DescriptorModels(
            {"Mixing", "Setup", "ConsoleSetup", "ConsoleStatus", "Volatile", "StaticSetup"}));
        ASSERT_TRUE(models->ok());
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&models->collection(), &models->expressions);
        host->resize(800, 480);
    }
    void TearDown() override {
        // The host holds pointers to the collection and the expressions inside the models, so it
        // must go first.
        host.reset();
        models.reset();
        setProduct(ORVANE::PRODUCT_NONE);
    }
    // Writes through the store and lets the cores tell their observers.
    kerr_t write(const char* address, const KVariant& value) {
        // The store's result is kept across the notification, which runs even when the write
        // failed.
        const kerr_t rc = host->setModelValue(QString::fromLatin1(address), value);
        notifyAll();
        return rc;
    }
    KVariant read(const char* address) const { return host->modelValue(QString::fromLatin1(address)); }
    void notifyAll() {
        for (const char* f : {"Mixing", "Setup", "ConsoleSetup", "ConsoleStatus", "Volatile", "StaticSetup"})
            (void)models->core(f).notify();
    }
    QString outputDir() const { return rig::outputDir() + "/common_widgets"; }

    // Declared before the host, so that it is also destroyed after it when members are torn down
    // in reverse order.
    std::unique_ptr<rig::DescriptorModels> models;
    std::unique_ptr<UIWidgets::PAWidget> host;
};

}  // namespace commonwidgets

#endif
