// The number, delay, channel attribute and library title pages inside the
// console GUI root over fields from the installed descriptors, registered
// in their layers as the editor keeps them; a page of "LayerService" below
// them, the raised warnings, and a double of the channel rights.
#ifndef ORVANEGUI_TESTS_ENTRY_VALUES_FIXTURE_H
#define ORVANEGUI_TESTS_ENTRY_VALUES_FIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "Expression/ExpressionKindTable.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Keyboard/KeyboardViews.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/View_AbstractIncoming.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "gui_root_fixture.h"
#include "keyboard_fixture.h"
#include "warning_recorder.h"

namespace entryvalues {

struct PageRow {
    const char* layer;
    const char* name;
};
const PageRow kPages[] = {
    {"LayerIncoming", "View_KeyboardInputGain"}, {"LayerIncoming", "View_KeyboardOutGain"},
    {"LayerIncoming", "View_KeyboardPFLTrim"},   {"LayerIncoming", "View_KeyboardRTAOffset"},
    {"LayerIncoming", "View_KeyboardDelayTime"}, {"LayerIncoming", "View_KeyboardChAttribute"},
    {"LayerLibrarySub", "View_KeyboardAutoMixerWeight"}, {"LayerLibrarySub", "View_KeyboardLibrary"},
};
const char kSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";

// Refuses channel user level 0 on every channel.
struct NoChannelRights : ORVANE::IChannelRights {
    bool isPermitted(const ORVANE::OrvaneChInfo&, ORVANE::ChannelUserLevel level) const override {
        return level != 0;
    }
};

inline unsigned int packed(int category, int id) { return ORVANE::OrvaneChInfo(category, id, false).toData(); }
inline QString channelAddress(int category, int id) {
    return QString::fromStdString(ORVANE::OrvaneChInfo(category, id, false).toString(0));
}

class EntryValuesTest : public guiroot::GUIRootTest {
protected:
    void SetUp() override {
        GUIRootTest::SetUp();
        if (HasFatalFailure()) return;
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ASSERT_EQ(root->buildModelCore(), 0);
        // The root's start registers the kinds' expressions; this root is
        // not started.
        static const Expression::ExpressionKindTable kinds;
        (void)kinds.registerKinds(
            const_cast<Expression::IExpressionCollection&>(*root->expressionCollection()));
        for (const PageRow& p : kPages) {
            holders.emplace_back(ORVANE::createKeyboardHolder(nullptr, p.layer, p.name, true));
            ASSERT_NE(holders.back(), nullptr) << p.name;
            ASSERT_EQ(root->addViewHolder(*holders.back()), 0) << p.name;
        }
        servicePage = &console->addView("View_ServiceHost", "LayerService", true);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        console->window().show();
        rig::pumpPosted();
    }
    void TearDown() override {
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        for (const char* layer : {"LayerIncoming", "LayerLibrarySub"}) (void)root->closeView(layer, QString());
        rig::pumpPosted();
        GUIRootTest::TearDown();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
    }

    static const char* layerOf(const char* name) {
        for (const PageRow& p : kPages)
            if (qstrcmp(p.name, name) == 0) return p.layer;
        return "LayerIncoming";
    }
    UIWidgets::ViewHolder* holder(const char* name) {
        for (auto& h : holders)
            if (h->viewInfo().viewName() == QLatin1String(name)) return h.get();
        return nullptr;
    }
    // A write through the GUI's models, delivered to the pages as the
    // program delivers it (the store wakes "GUIBridge", the root's dispatch
    // tells the views) and waited for until the dispatch is quiet.
    void set(const QString& address, const KVariant& value) {
        ASSERT_GE(root->setModelValue(address, value), 0) << address.toStdString();
        settle();
    }
    void setText(const QString& address, const std::string& text) {
        set(address, KVariant(text.c_str(), (unsigned int)text.size()));
    }
    std::string text(const QString& address) {
        const KVariant v = root->getModelValue(address);
        return v.toString() != nullptr ? v.toString() : "";
    }
    unsigned int number(const QString& address) { return root->getModelValue(address).toUInt32(); }
    int signedNumber(const QString& address) { return root->getModelValue(address).toInt32(); }
    void select(int category, int id) { set(QLatin1String(kSelectedCh), KVariant(packed(category, id))); }

    // Opens the page; once it stands in its layer (or closed again), the page.
    template <class V>
    V* open(const char* name, const UIWidgets::ViewOptions& options) {
        UIWidgets::ViewHolder* h = holder(name);
        if (h == nullptr) return nullptr;
        (void)root->openView(QLatin1String(name), options);
        V* v = qobject_cast<V*>(h->instance());
        if (v == nullptr) return nullptr;
        const QString layer = QLatin1String(layerOf(name));
        EXPECT_TRUE(rig::pumpUntil(
            [&] {
                return v->slideAnimation().state() == QAbstractAnimation::Stopped &&
                       (v->pos() == QPoint(0, 46) || root->viewOnLayer(layer) == nullptr);
            },
            5000));
        rig::pumpPosted();
        return v;
    }
    bool closed(const char* layer = "LayerIncoming") {
        return rig::pumpUntil([&] { return root->viewOnLayer(QLatin1String(layer)) == nullptr; }, 5000);
    }
    // Still open once the changes written before have reached it (set()
    // waits for their delivery) and what they posted has run.
    bool staysOpen(const char* name) {
        (void)rig::runToIdle();
        return isOpen(name);
    }
    bool isOpen(const char* name) {
        const UIWidgets::ViewHolder* h = root->viewOnLayer(QLatin1String(layerOf(name)));
        return h != nullptr && h->viewInfo().viewName() == QLatin1String(name);
    }
    void closeAll() {
        for (const char* layer : {"LayerIncoming", "LayerLibrarySub"}) (void)root->closeView(layer, QString());
        rig::pumpPosted();
        ASSERT_TRUE(closed("LayerIncoming"));
        ASSERT_TRUE(closed("LayerLibrarySub"));
    }
    void focusField(ORVANE::Widget_LineEdit* edit) {
        ASSERT_NE(edit, nullptr);
        QLineEdit* inner = edit->lineEdit()->lineEdit();
        inner->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::focusWidget() == inner; }, 2000));
        rig::pumpPosted();
    }
    // Replaces the field's text as a user would: select all, then type.
    void retype(ORVANE::Widget_LineEdit* edit, const std::string& typed) {
        focusField(edit);
        QLineEdit* inner = edit->lineEdit()->lineEdit();
        inner->selectAll();
        if (typed.empty())
            QTest::keyClick(inner, Qt::Key_Backspace);
        else
            QTest::keyClicks(inner, QString::fromStdString(typed));
        rig::pumpPosted();
    }
    void pressKey(ORVANE::Widget_LineEdit* edit, int key) {
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit->lineEdit()->lineEdit(), (Qt::Key)key);
        rig::pumpPosted();
    }
    // OK once the header takes touches again (it is locked for a second
    // after each OK).
    void ok(ORVANE::View_AbstractIncoming& v) {
        ASSERT_TRUE(rig::pumpUntil([&] { return v.okButton()->clickable(); }, 3000));
        keyboardtest::touch(v.okButton());
        rig::pumpPosted();
    }
    QString title(ORVANE::View_AbstractIncoming& v) {
        UIWidgets::PALabel* label = v.findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"));
        return label != nullptr ? label->title() : QString();
    }
    // A picture of the page in the program's own output folder (a folder of
    // /tmp is every program's, and another user's); its path.
    std::string grab(QWidget& w, const char* name) {
        const QString path = rig::savePng(w.grab().toImage(), rig::outputDir() + QStringLiteral("/entry_values"),
                                          QString::fromLatin1(name).remove(QStringLiteral(".png")));
        EXPECT_FALSE(path.isEmpty()) << name;
        std::printf("picture: %s\n", qPrintable(path));
        return path.toStdString();
    }

    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> holders;
    rig::HookHolder* servicePage = nullptr;
    guitest::WarningRecorder warnings{true};
};

}  // namespace entryvalues

#endif
