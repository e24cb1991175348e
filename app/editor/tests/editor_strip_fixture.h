// The editor's strip widgets over stores built from the installed
// descriptors (product RV8), with the field broker and the family's field
// collection on the same fields for the link questions, inside one shown
// host widget that hands them the model collection.
#ifndef APP_EDITOR_TESTS_EDITOR_STRIP_FIXTURE_H
#define APP_EDITOR_TESTS_EDITOR_STRIP_FIXTURE_H

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <memory>
#include <vector>

#include "Expression/ExpressionKindTable.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/tests/console_fixture.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "RigLog.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace editorstrips {

const char* const kStripFields[] = {"Mixing", "Setup", "ConsoleSetup", "ConsoleStatus", "Volatile", "StaticSetup"};

inline void setStripProduct(ORVANE::ProductType type) {
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    (void)info->initialize();
    info->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    info->test_SetProductType(type);
    ORVANE::OrvaneChInfo::test_ResetProductType();
}

inline unsigned int packedCh(int category, int id) { return ORVANE::OrvaneChInfo(category, id, false).toData(); }

class StripTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        setStripProduct(ORVANE::PRODUCT_RV8);
        models.reset(new rig::DescriptorModels(std::vector<std::string>(std::begin(kStripFields), std::end(kStripFields))));
        ASSERT_TRUE(models->ok());
        static const Expression::ExpressionKindTable kinds;
        ASSERT_EQ(kinds.registerKinds(models->expressions), 0);
        for (const char* name : kStripFields) broker.add(name, models->field(name));
        previousBroker = MMSFUNC::setFieldBroker(&broker);
        ASSERT_EQ(MMSFUNC::FieldCollectionForKR::initialize(), 0);
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&models->collection(), &models->expressions);
        host->resize(1000, 500);
        // Changes reach shown widgets only.
        host->show();
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
    }
    void TearDown() override {
        host.reset();
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(previousBroker);
        models.reset();
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
        setStripProduct(ORVANE::PRODUCT_NONE);
    }
    // Writes through the store and lets the cores tell their observers.
    kerr_t write(const char* address, const KVariant& value) {
        const kerr_t rc = host->setModelValue(QString::fromLatin1(address), value);
        notifyAll();
        // A positive status is a success that changed the value.
        return rc < 0 ? rc : 0;
    }
    KVariant read(const char* address) const { return host->modelValue(QString::fromLatin1(address)); }
    int readInt(const char* address) const { return read(address).toInt32(); }
    void notifyAll() {
        for (const char* f : kStripFields) (void)models->core(f).notify();
    }
    // A click as a finger gives it: press and release at the centre.
    static void click(QWidget* w) {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const QPointF at(w->width() / 2, w->height() / 2);
            QMouseEvent e(type, at, w->mapToGlobal(at.toPoint()), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            (void)QApplication::sendEvent(w, &e);
        }
    }
    static std::vector<rig::DrawCall> callsOf(QWidget& w, rig::DrawCall::Kind kind) {
        rig::DrawRecorder device(w.size());
        w.render(&device);
        std::vector<rig::DrawCall> out;
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    QString outputDir() const { return rig::outputDir() + "/editor_strips"; }

    std::unique_ptr<rig::DescriptorModels> models;
    mmsfunctest::TestBroker broker;
    MMSFUNC::IFieldBroker* previousBroker = nullptr;
    std::unique_ptr<UIWidgets::PAWidget> host;
};

}  // namespace editorstrips

#endif
