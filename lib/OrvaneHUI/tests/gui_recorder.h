// What the GUI system would get from the panel: an object named
// "GUISystem" that keeps the panel key, knob and open-view events posted to
// it, and the one Qt application of a test program.
#ifndef ORVANEHUI_TESTS_GUI_RECORDER_H
#define ORVANEHUI_TESTS_GUI_RECORDER_H

#include <QCoreApplication>
#include <QObject>

#include <ostream>
#include <string>
#include <vector>

#include "UI/GUISystem/gui_Events.h"

namespace huitest {

struct GuiEvent {
    QEvent::Type type;
    uint32_t id;
    int ticks;
    unsigned speed;
    bool pressed;
    bool operator==(const GuiEvent& o) const {
        return type == o.type && id == o.id && ticks == o.ticks && speed == o.speed && pressed == o.pressed;
    }
};

inline std::ostream& operator<<(std::ostream& out, const GuiEvent& e) {
    return out << "{type " << (int)e.type << " id 0x" << std::hex << e.id << std::dec << " ticks " << e.ticks
               << " speed " << e.speed << " pressed " << e.pressed << "}";
}

inline GuiEvent buttonEvent(QEvent::Type type, uint32_t id) { return {type, id, 0, 0, false}; }

// What the GUI system receives from the panel.
class GuiRecorder : public QObject {
public:
    GuiRecorder() { setObjectName(QStringLiteral("GUISystem")); }
    bool event(QEvent* e) override {
        using namespace UIWidgets;
        if (e->type() == HUIEncoderEvent::EncoderTick) {
            auto* x = static_cast<HUIEncoderEvent*>(e);
            got.push_back({e->type(), x->panelId().value(), x->ticks(), x->speed(), x->pressed()});
            return true;
        }
        if (e->type() == HUIButtonEvent::ButtonPress || e->type() == HUIButtonEvent::ButtonRelease) {
            got.push_back(buttonEvent(e->type(), static_cast<HUIEvent*>(e)->panelId().value()));
            return true;
        }
        if (e->type() == GUIOpenViewEvent::EventTypeOpenView) {
            views.push_back(static_cast<GUIOpenViewEvent*>(e)->viewName().toStdString());
            return true;
        }
        return QObject::event(e);
    }
    // The events posted so far, delivered and taken.
    std::vector<GuiEvent> take() {
        QCoreApplication::sendPostedEvents(this);
        std::vector<GuiEvent> out;
        out.swap(got);
        return out;
    }
    std::vector<GuiEvent> got;
    std::vector<std::string> views;
};

inline QCoreApplication* qtApp() {
    static int argc = 1;
    static char name[] = "orvanehui_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    return QCoreApplication::instance();
}

}  // namespace huitest

#endif
