#include "OrvaneTestControlPages.h"

#include <utility>

#include "OrvaneGUI/OrvaneGUISystem.h"

namespace ORVANE {

namespace {

// "KEY=VALUE" words into options; false for a word without its "=" or key.
bool readOptions(const QList<QByteArray>& words, UIWidgets::ViewOptions& options) {
    for (const QByteArray& w : words) {
        const int eq = w.indexOf('=');
        if (eq <= 0) return false;
        const QString key = QString::fromUtf8(w.left(eq));
        const QByteArray value = w.mid(eq + 1);
        bool number = false;
        const int n = value.toInt(&number);
        options.insert(key, number ? QVariant(n) : QVariant(QString::fromUtf8(value)));
    }
    return true;
}

}  // namespace

OrvaneTestControl::CommandHandler pageCommands(OrvaneGUISystem& gui, std::function<QStringList()> registered) {
    OrvaneGUISystem* root = &gui;
    return [root, registered = std::move(registered)](const ControlCommand& command, QByteArray& answer) {
        if (command.name == "pages") {
            answer = "OK";
            for (const QString& name : registered()) answer += ' ' + name.toLatin1();
            return true;
        }
        if (command.name != "open" && command.name != "close") return false;
        QList<QByteArray> words = command.argument.simplified().split(' ');
        const QString view = QString::fromLatin1(words.takeFirst());
        if (view.isEmpty() || root->viewHolder(view) == nullptr) {
            answer = "ERR no such view";
            return true;
        }
        const QString layer = root->viewToLayer(view).name();
        if (command.name == "close") {
            if (!words.isEmpty()) {
                answer = "ERR usage: close VIEW";
                return true;
            }
            (void)root->sendCloseViewEvent(layer, view, false);
            answer = "OK";
            return true;
        }
        UIWidgets::ViewOptions options;
        if (!readOptions(words, options)) {
            answer = "ERR usage: open VIEW [KEY=VALUE ...]";
            return true;
        }
        // Delivered at once, as the root's own requests are: it has run when
        // the call returns.
        (void)root->sendOpenViewEvent(view, options, false);
        answer = root->viewLayer(layer).viewName() == view ? "OK" : "ERR not shown";
        return true;
    };
}

}  // namespace ORVANE
