// The graphic-EQ editor over real model cores from the installed
// descriptors, on a page that resolves "#SEL_CH", under an application type.
#ifndef ORVANEGUI_TESTS_GEQ_EDITOR_FIXTURE_H
#define ORVANEGUI_TESTS_GEQ_EDITOR_FIXTURE_H

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/tests/console_fixture.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "Expression/ExpressionCollection.h"
#include "RigConsole.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_GEQ.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

using namespace ORVANE;

namespace geqtest {

// Subscribes five console fields, wraps each in a model core and installs the cores in one
// collection, from which the page and the editor on it take their values. Tests write to the
// fields through addresses, call notify to carry the changes to the widgets, and then check the
// widgets or a grab of the graph. Each test runs once per application type given as its parameter.
// The page has to know its channel before the editor is built, and the widgets have to go before
// the cores.
constexpr unsigned kGui = 0x40000000u;
constexpr unsigned kConsoleSetup = 15;
// The colours of the placeholder images as registered.
inline QColor imageColour(const char* path) { return QImage(QString::fromLatin1(path)).pixelColor(0, 0); }
inline QColor background() { return imageColour(":/GEQ/GEQ_bg_graph"); }
inline QColor rtaColour() { return imageColour(":/GEQ/GEQ_bg_graph_RTA"); }

// The owning page: it resolves "#SEL_CH" to its channel.
class Page : public UIWidgets::PAWidget {
public:
    // An address without the placeholder is left as it is and reported as not handled.
    bool evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const override {
        if (!address.contains(QLatin1String("#SEL_CH"))) return false;
        address.replace(QLatin1String("#SEL_CH"), QString::fromStdString(channel.toString(0)));
        return true;
    }
    OrvaneChInfo channel{OrvaneChInfo::CH_CAT_AUX, 3, 0};
};

class Offset : public Widget_GEQ::ICallBack {
public:
    unsigned getRTAOffset() const override { return value; }
    unsigned value = 0;
};

// Catches the views the editor asks the GUI system for.
class OpenRecorder : public QObject {
public:
    // Returning true stops the request here, so no view is really opened. Names pile up in order,
    // while the options are those of the latest request alone.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == UIWidgets::GUIOpenViewEvent::EventTypeOpenView) {
            auto* o = static_cast<UIWidgets::GUIOpenViewEvent*>(e);
            views << o->viewName();
            options = o->options();
            return true;
        }
        return false;
    }
    QStringList views;
    UIWidgets::ViewOptions options;
};

}  // namespace geqtest

using namespace geqtest;

class GEQEditorTest : public ::testing::TestWithParam<ApplicationType> {
protected:
    // The images the editor draws: the table's placeholders here.
    virtual bool registerImages() {
        // The static runs the registration once per process and later tests reuse its count. A
        // derived fixture can override this to supply other images.
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        return images > 0;
    }
    void SetUp() override {
        (void)rig::app();
        // Made here and not as a plain member, because Qt allows no widget before the application
        // object exists, and members are constructed ahead of SetUp.
        pagePtr.reset(new Page);
        ASSERT_TRUE(registerImages());
        product()->test_SetProductType(PRODUCT_RV8);
        product()->test_SetApplicationType(GetParam());
        OrvaneChInfo::test_ResetProductType();
        for (const char* name : {"Mixing", "ConsoleSetup", "ConsoleStatus", "Setup", "Volatile"}) {
            MMS::IField* f = console.field(name);
            ASSERT_NE(f, nullptr) << name;
            ASSERT_GE(f->subscribe(6, kGui, 1, false), 0);
            cores.emplace_back(new ModelFramework::ModelCore(*f, true, nullptr, kGui));
            // The model name is the first part of the addresses widgets use: the field "Mixing"
            // serves the addresses that begin with "/Mixing".
            const std::string model = std::string("/") + name;
            ASSERT_GE(collection.addModelName(model.c_str()), 0);
            ASSERT_GE(collection.installModel(*cores.back(), model.c_str()), 0);
        }
        (void)page().setCollections(&collection, &expressions);
        page().resize(700, 440);
    }
    void TearDown() override {
        // The editor goes first and takes itself out of its parent's children, so the page does
        // not delete it again. Both are gone before the models they read are uninstalled; without
        // a call to build the pointer is null and the delete does nothing.
        delete editor;
        pagePtr.reset();
        for (auto& c : cores) (void)collection.uninstallModel(*c);
        product()->test_SetApplicationType(APPLICATION_NONE);
        product()->test_SetProductType(PRODUCT_NONE);
        OrvaneChInfo::test_ResetProductType();
    }
    static OrvaneProductInfo* product() { return OrvaneProductInfo::getInstance(); }
    bool firmware() const { return GetParam() == APPLICATION_FIRMWARE; }

    void build(OrvaneChInfo channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 3, 0)) {
        // Set ahead of the editor, so that any "#SEL_CH" address resolved during its construction
        // already yields this channel.
        page().channel = channel;
        editor = new Widget_GEQ(&page(), Widget_GEQ::GEQ_TYPE_DEFAULT, channel, &offset);
        editor->setGeometry(0, 0, 700, 440);
        page().show();
        QApplication::setActiveWindow(&page());
        (void)editor->setSelChInfo(channel);
        notify();
    }
    void notify() {
        // The cores report their changes first; the pump then handles the events that this has
        // posted.
        for (auto& c : cores) (void)c->notify();
        rig::pumpPosted();
    }
    MMSFUNC::MMSAddress at(unsigned field, const char* root, const char* path, unsigned i0, unsigned i1 = 0,
                          unsigned i2 = 0) {
        MMSFUNC::MMSAddress a(&console.collection, field, root, path);
        (void)a.setChVector(i0, i1, i2, 0, 0);
        return a;
    }
    // Writes straight to the field and does not notify, so call notify before expecting the editor
    // to follow.
    void setMixing(const char* path, unsigned ch, unsigned i1, unsigned i2, const KVariant& v, unsigned char writer) {
        MMSFUNC::MMSAddress a = at(mmsfunctest::kMixing, "Mixing", path, ch, i1, i2);
        ASSERT_GE(a.setValue(v, writer, 1, 0, 0, 0), 0) << path;
    }
    void setGain(unsigned band, int centiDb, unsigned char writer = 0) {
        // The band goes in the third index and the channel in the first: setGain(5, -600) after a
        // plain build writes band 5 of aux 3.
        setMixing("Mix/GEQ/Band/Gain", page().channel.getId(), 0, band, KVariant(centiDb), writer);
    }
    void scroll(int offset) { editor->faderScroll()->setOffsetValue(offset); }
    UIWidgets::PAButton* key(const char* name) { return editor->findChild<UIWidgets::PAButton*>(name); }
    UIWidgets::PALabel* label(const char* name) { return editor->findChild<UIWidgets::PALabel*>(name); }
    QImage grabGraph(const QString& name) {
        // Paints at once, so the grab does not depend on a pending update. The suffix keeps the
        // images of the two application types apart: "flat" becomes "flat_firmware" or
        // "flat_editor".
        editor->graphOverview()->repaint();
        return rig::grabWidget(*editor->graphOverview(), rig::outputDir(),
                               name + (firmware() ? "_firmware" : "_editor"));
    }
    void panelKey(QWidget* target, unsigned kind, QEvent::Type type) {
        // The kind sits in the upper 16 bits of the id: 3 becomes 0x30000.
        UIWidgets::HUIButtonEvent e(UIWidgets::PanelId(kind << 16), type);
        QCoreApplication::sendEvent(target, &e);
    }
    void mouse(QEvent::Type type, int x) {
        QMouseEvent e(type, QPointF(x, 20), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->graphOverview(), &e);
    }

    // Members are destroyed in reverse order, so the console, declared first, outlives the cores
    // that refer to its fields.
    mmsfunctest::Console console{mmsfunctest::Descriptors::Installed,
                                 {"Mixing", "ConsoleSetup", "ConsoleStatus", "Setup", "Volatile"}};
    std::vector<std::unique_ptr<ModelFramework::ModelCore>> cores;
    ModelFramework::ModelCoreCollection collection;
    Expression::ExpressionCollection expressions;
    std::unique_ptr<Page> pagePtr;
    Page& page() { return *pagePtr; }
    Offset offset;
    Widget_GEQ* editor = nullptr;
    rig::HookLog hookLog;
    bool expand(QString& address) const {
        // Calls through the base type, so the access level of an override in the editor does not
        // matter. The editor must have been built.
        const UIWidgets::PAWidget* w = editor;
        return w->evaluateParameterAddress(*w, address);
    }
};

#endif
