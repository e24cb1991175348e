// The entry widgets inside a console GUI root without threads or a store:
// a host view open in "LayerService" of the rig's window that the widgets
// are built into, a focusable target that records every key it is sent,
// and helpers that touch the keyboard's keys as a finger would.
#ifndef ORVANEGUI_TESTS_KEYBOARD_FIXTURE_H
#define ORVANEGUI_TESTS_KEYBOARD_FIXTURE_H

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneView.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "RigLog.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace keyboardtest {

// Every key press and release it is sent, as "press:<code hex>:<text>:<S|->".
class KeyTarget : public QWidget {
public:
    explicit KeyTarget(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(0, 0, 10, 10);
    }
    std::vector<std::string>* shared = nullptr;  // also written here when set
    std::vector<std::string> keys;

protected:
    void keyPressEvent(QKeyEvent* e) override { record("press", e); }
    void keyReleaseEvent(QKeyEvent* e) override { record("release", e); }
    bool focusNextPrevChild(bool) override { return false; }  // Tab stays a key

private:
    void record(const char* what, QKeyEvent* e) {
        char code[16];
        snprintf(code, sizeof code, "%x", (unsigned int)e->key());
        const std::string line = std::string(what) + ":" + code + ":" + e->text().toStdString() + ":" +
                                 ((e->modifiers() & Qt::ShiftModifier) ? "S" : "-") +
                                 (e->isAutoRepeat() ? ":auto" : "") + (e->count() != 1 ? ":count" : "");
        keys.push_back(line);
        if (shared) shared->push_back(line);
    }
};

class HostView : public ORVANE::OrvaneView {
public:
    HostView(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
        setObjectName(info.viewName());
    }
};

// Touches a key: press and release at its centre.
inline void touch(UIWidgets::PAButton* key) {
    ASSERT_NE(key, nullptr);
    ASSERT_TRUE(key->isEnabled());
    const QPoint centre(key->width() / 2, key->height() / 2);
    QTest::mousePress(key, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(key, Qt::LeftButton, Qt::NoModifier, centre);
}

// Types a text on the keyboard's keys (lower-case letters, digits and the
// unshifted symbols of the layout).
inline void type(ORVANE::Widget_SoftKeyboard& keyboard, const std::string& text) {
    for (char ch : text) {
        unsigned int code = (unsigned char)ch;
        if (ch >= 'a' && ch <= 'z') code = (unsigned int)(ch - 'a' + 'A');
        if (ch == '\n') code = Qt::Key_Enter;
        touch(keyboard.key(code));
    }
}

class KeyboardWidgetTest : public ::testing::Test {
protected:
    KeyboardWidgetTest() : console(root) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        (void)root.addViewHolder(host);
        console.window().show();
        EXPECT_EQ(root.openView(QStringLiteral("View_KeyHost"), {}), UIWidgets::RES_NONE);
        rig::pumpPosted();
        view = static_cast<HostView*>(host.instance());
        target = new KeyTarget(view);
        target->show();
    }
    ~KeyboardWidgetTest() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    }
    void focus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::focusWidget() == w; }, 2000));
    }

    struct AppFirst {
        AppFirst() {
            (void)rig::app();
            static const bool images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE) > 0;
            EXPECT_TRUE(images);
            (void)ORVANE::OrvaneProductInfo::getInstance()->initialize();
        }
    } appFirst;
    UIWidgets::DefaultViewHolder<HostView> host{nullptr, "LayerService", "View_KeyHost", true};
    rig::LogCapture logs;
    ORVANE::OrvaneGUISystem root;
    rig::RigConsole console;
    HostView* view = nullptr;
    KeyTarget* target = nullptr;
};

}  // namespace keyboardtest

#endif
