// The account, PIN, unit-name and mute-group-name entry pages inside the
// console GUI root over fields from the installed descriptors: every page
// registered in "LayerIncoming" as the editor keeps them, the login and lock
// pages as recording views, a page of "LayerService" to see it closed, and
// the raised warnings.
#ifndef ORVANEGUI_TESTS_ENTRY_PAGES_FIXTURE_H
#define ORVANEGUI_TESTS_ENTRY_PAGES_FIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneSecrets.h"
#include "OrvaneGUI/Keyboard/KeyboardViews.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGUI/View_AbstractIncoming.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "gui_root_fixture.h"
#include "keyboard_fixture.h"
#include "warning_recorder.h"

namespace entrytest {

const char* const kEntryPages[] = {"View_KeyboardAuthorization", "View_KeyboardUserPassword",
                                   "View_KeyboardUserNameComment", "View_KeyboardPIN",
                                   "View_KeyboardMuteGroupName", "View_KeyboardUnitname"};
const char kCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kConsoleLock[] = "/Volatile/ConsoleLock:0/Lock:0";

inline QString accountAddress(unsigned int account, const char* item) {
    return QStringLiteral("/Security/UserAccount:0/RV8:0/Account:%1/%2:0").arg(account).arg(QLatin1String(item));
}

inline std::string digest(const std::string& text) { return ORVANE::passwordDigestText(text.c_str(), text.size()); }

class EntryPagesTest : public guiroot::GUIRootTest {
protected:
    // The administrator's password is copied into the unit password.
    bool withLinkPlugins() const override { return true; }
    void SetUp() override {
        GUIRootTest::SetUp();
        if (HasFatalFailure()) return;
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ASSERT_EQ(root->buildModelCore(), 0);
        for (const char* name : kEntryPages) {
            holders.emplace_back(ORVANE::createKeyboardHolder(nullptr, "LayerIncoming", name, true));
            ASSERT_NE(holders.back(), nullptr) << name;
            ASSERT_EQ(root->addViewHolder(*holders.back()), 0) << name;
        }
        lockPage = &console->addView("View_Lock", "LayerLogin", true);
        loginPage = &console->addView("View_SettingLogin", "LayerService", true);
        servicePage = &console->addView("View_ServiceHost", "LayerService", true);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        console->window().show();
        rig::pumpPosted();
    }
    void TearDown() override {
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        (void)root->closeView("LayerIncoming", QString());
        rig::pumpPosted();
        GUIRootTest::TearDown();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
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
    // An account's name and stored password (the plain text's stored form).
    void account(unsigned int index, const std::string& name, const std::string& password) {
        setText(accountAddress(index, "UserName"), name);
        setText(accountAddress(index, "Password"), digest(password));
    }

    // Opens the page; once it stands in its layer (or closed again at
    // once), the page.
    template <class V>
    V* open(const char* name, const UIWidgets::ViewOptions& options) {
        UIWidgets::ViewHolder* h = holder(name);
        if (h == nullptr) return nullptr;
        EXPECT_GE(root->openView(QLatin1String(name), options), 0);
        V* v = qobject_cast<V*>(h->instance());
        if (v == nullptr) return nullptr;
        EXPECT_TRUE(rig::pumpUntil(
            [&] {
                return v->slideAnimation().state() == QAbstractAnimation::Stopped &&
                       (v->pos() == QPoint(0, 46) || root->viewOnLayer("LayerIncoming") == nullptr);
            },
            5000));
        rig::pumpPosted();
        return v;
    }
    bool closed() {
        return rig::pumpUntil([&] { return root->viewOnLayer("LayerIncoming") == nullptr; }, 5000);
    }
    bool isOpen(const char* name) {
        const UIWidgets::ViewHolder* h = root->viewOnLayer("LayerIncoming");
        return h != nullptr && h->viewInfo().viewName() == QLatin1String(name);
    }
    void focusField(ORVANE::Widget_LineEdit* edit) {
        ASSERT_NE(edit, nullptr);
        QLineEdit* inner = edit->lineEdit()->lineEdit();
        inner->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::focusWidget() == inner; }, 2000));
        rig::pumpPosted();
    }
    bool focused(ORVANE::Widget_LineEdit* edit) {
        return edit != nullptr && rig::pumpUntil([&] { return edit->hasFocusChildren(); }, 2000);
    }
    // Types into the field on the page's keyboard.
    void typeInto(ORVANE::Widget_SoftKeyboard* keyboard, ORVANE::Widget_LineEdit* edit, const std::string& text) {
        ASSERT_NE(keyboard, nullptr);
        focusField(edit);
        // Focusing selects the text; type behind it instead.
        QTest::keyClick(edit->lineEdit()->lineEdit(), Qt::Key_End);
        keyboardtest::type(*keyboard, text);
        rig::pumpPosted();
    }
    void pressKey(ORVANE::Widget_LineEdit* edit, int key) {
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit->lineEdit()->lineEdit(), (Qt::Key)key);
        rig::pumpPosted();
    }
    void ok(ORVANE::View_AbstractIncoming& v) {
        keyboardtest::touch(v.okButton());
        rig::pumpPosted();
    }
    QString title(ORVANE::View_AbstractIncoming& v) {
        UIWidgets::PALabel* label = v.findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"));
        return label != nullptr ? label->title() : QString();
    }
    // The openings and the closings of "LayerService" posted since the
    // last call, in order ("open:View", "close:LayerService/").
    std::vector<std::string> posted() {
        std::vector<std::string> out;
        for (const QString& r : console->recorder().requests)
            if (r.startsWith(QLatin1String("open:")) || r.startsWith(QLatin1String("close:LayerService")))
                out.push_back(r.toStdString());
        console->recorder().requests.clear();
        return out;
    }
    // A picture of the page in the program's own output folder (a folder of
    // /tmp is every program's, and another user's); its path.
    std::string grab(QWidget& w, const char* name) {
        const QString path = rig::savePng(w.grab().toImage(), rig::outputDir() + QStringLiteral("/entry_pages"),
                                          QString::fromLatin1(name).remove(QStringLiteral(".png")));
        EXPECT_FALSE(path.isEmpty()) << name;
        return path.toStdString();
    }

    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> holders;
    rig::HookHolder* lockPage = nullptr;
    rig::HookHolder* loginPage = nullptr;
    rig::HookHolder* servicePage = nullptr;
    guitest::WarningRecorder warnings{true};
};

}  // namespace entrytest

#endif
