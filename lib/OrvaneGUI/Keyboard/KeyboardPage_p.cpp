#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"

#include <new>
#include <string>

#include <QKeyEvent>
#include <QRegExpValidator>

#include "OrvaneCore/OrvaneSecrets.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"

namespace ORVANE {

namespace keyboardpage {

Widget_SoftKeyboard* createBottomKeyboard(QWidget& page, Widget_SoftKeyboard::KeyboardType type) {
    Widget_SoftKeyboard* keyboard = new (std::nothrow) Widget_SoftKeyboard(&page, type);
    if (keyboard != nullptr) keyboard->move(0, page.height() - keyboard->height());
    return keyboard;
}

void handShift(QWidget& page, bool shift) {
    for (Widget_LineEdit* edit : page.findChildren<Widget_LineEdit*>())
        if (edit->lineEdit() != nullptr) edit->lineEdit()->setShiftOnEncoder(shift);
}

QRegExpValidator* createValidator(QObject* owner, const char* expression) {
    return new (std::nothrow)
        QRegExpValidator(QRegExp(QLatin1String(expression), Qt::CaseSensitive, QRegExp::RegExp), owner);
}

bool focusEdit(Widget_LineEdit* edit) {
    if (edit == nullptr || edit->lineEdit() == nullptr) return false;
    (void)edit->lineEdit()->setFocus();
    return true;
}

bool enterReachesEdit(std::initializer_list<Widget_LineEdit*> edits) {
    for (Widget_LineEdit* edit : edits)
        if (edit != nullptr && edit->hasFocusChildren()) return true;
    return false;
}

namespace {

QString textOf(const KVariant& value) {
    const char* text = value.isValid() ? value.toString() : nullptr;
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

}  // namespace

QString slotText(const UIWidgets::PAWidget& widget, unsigned int slot) {
    return widget.modelData(slot) != nullptr ? textOf(widget.modelValue(slot)) : QString();
}

QString addressText(const UIWidgets::PAWidget& widget, const QString& address) {
    return textOf(widget.modelValue(address));
}

KVariant utf8Value(const QString& text, int maxBytes) {
    QByteArray bytes = text.toUtf8();
    if (maxBytes >= 0 && bytes.size() > maxBytes) {
        int cut = maxBytes;
        // Back to the first byte of the character that does not fit.
        while (cut > 0 && ((unsigned char)bytes[cut] & 0xC0) == 0x80) --cut;
        bytes.truncate(cut);
    }
    return KVariant(bytes.constData(), (unsigned int)bytes.size());
}

QString storedPassword(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return QString::fromLatin1(passwordDigestText(bytes.constData(), (size_t)bytes.size()).c_str());
}

void expandAccount(QString& address, unsigned int account) {
    address.replace(QLatin1String("#ACCOUNT"), QStringLiteral("Account:%1").arg(account));
}

void takeAccountIndex(const QMap<QString, QVariant>& options, unsigned int& account) {
    const auto it = options.constFind(QStringLiteral("_UserAccountIndex"));
    if (it == options.constEnd()) return;
    bool ok = false;
    const unsigned int value = it.value().toUInt(&ok);
    if (ok) account = value;
}

bool isFinishKey(const QKeyEvent* event) {
    return event != nullptr && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

const UIWidgets::PABaseData kUserNameIcon = {{KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                              ":/Setting/UserAccount/icon_username"}};
const UIWidgets::PABaseData kPasswordIcon = {{KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                              ":/Setting/UserAccount/icon_password"}};

}  // namespace keyboardpage

}  // namespace ORVANE
