/*
 * Covers the console with a lock screen that a touch and hold removes, and with a black overlay
 * for power saving. A press starts the one time line, whose steps repaint the growing ripple and
 * whose end calls unlocked(); an earlier release stops it without unlocking. The mode chosen in
 * eventOpen and kept in m_ScreenLock then picks the administrator's or the current user's login,
 * which opens the password keyboard where one is needed and closes the layer. Lock value, user
 * index and password are followed as model slots, so a lock cleared elsewhere closes a console
 * lock too.
 */
#include "OrvaneGUI/Setting/View_Lock.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

namespace {

const char kLockAddress[] = "/Volatile/ConsoleLock:0/Lock:0";
// A template, not a finished address: evaluateParameterAddress puts the current account in place
// of "#ACCOUNT". The administrator's password below has a fixed address, Account:0.
const char kLockPassword[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/Password:0";
const char kLockCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kLockAdminPassword[] = "/Security/UserAccount:0/RV8:0/Account:0/Password:0";
const char kLockSendsOnFader[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";
const char kLockAccountMacro[] = "#ACCOUNT";
const char kLockKeyboard[] = "View_KeyboardAuthorization";
const char kLockLayer[] = "LayerLogin";
const unsigned int kLockUnlockMode = 3;

const char kLockConsolePicture[] = ":/Setting/Background/stt_bg_consolelock";
const char kLockScreenPicture[] = ":/Setting/Background/stt_bg_screenlock";
const char kLockIcon[] = ":/Setting/Login/icon_consolelock";
const char kLockTextColour[] = "#bababa";
const unsigned int kLockFont = 12;
const int kLockBarY = 450;
const QPoint kLockRippleCentre(400, 285);

const UIWidgets::PABaseData kPowerSavingBlank = {
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#000000"}};
const OrvaneWidgetFactory::WidgetData kPowerSavingLayout[] = {
    {OrvaneWidgetFactory::WT_BASE, "blank", 0, 0, 0, 1024, 600, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kPowerSavingBlank, nullptr},
    {}};
const char kPowerSavingStatus[] = "/ConsoleStatus/Brightness:0/PowerSaving:0";

// A value that cannot be read is not empty, so the password tests below answer true for it and the
// login goes by the keyboard. A valid value is empty when its text is null or has no characters.
bool emptyText(const KVariant& v) {
    if (!v.isValid()) return false;
    const char* text = v.toString();
    return text == nullptr || text[0] == '\0';
}

}  // namespace

View_Lock::View_Lock(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractService(info, parent) {
    // 1000 ms in steps of 50 ms gives about twenty repaints for a hold. The single loop makes
    // finished(), and with it the unlock, come once for a completed hold.
    m_TimeLine.setDuration(kHoldTime);
    m_TimeLine.setUpdateInterval(kRippleInterval);
    m_TimeLine.setLoopCount(1);
    m_TimeLine.setEasingCurve(QEasingCurve::OutCurve);
    (void)connect(&m_TimeLine, &QTimeLine::valueChanged, this, [this](qreal) { update(); });
    (void)connect(&m_TimeLine, &QTimeLine::finished, this, &View_Lock::unlocked);
    setObjectName(QStringLiteral("View_Lock"));
    setParameterName(QLatin1String(kLockAddress), SLOT_LOCK, true);
    // The index first: the password's address names the current account.
    setParameterName(QLatin1String(kLockCurrentUser), SLOT_CURRENT_USER, true);
    setParameterName(QLatin1String(kLockPassword), SLOT_PASSWORD, true);
    (void)setEnableRightButton(false);
}

View_Lock::~View_Lock() = default;

// Without a readable index this gives 0xFFFFFFFF rather than 0, as 0 is the administrator's
// account.
unsigned int View_Lock::currentUserIndex() const {
    const KVariant v = modelValue(SLOT_CURRENT_USER);
    return v.isValid() ? v.toUInt32() : 0xFFFFFFFFu;
}

// The base class resolves the address first, then the macro is replaced in its result. With user
// index 2 the password slot follows "/Security/UserAccount:0/RV8:0/Account:2/Password:0".
bool View_Lock::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool r = View_AbstractService::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String(kLockAccountMacro)))
        address.replace(QLatin1String(kLockAccountMacro), QStringLiteral("Account:%1").arg(currentUserIndex()));
    return r;
}

// Setting the same template again after a user change makes the password address be worked out
// with the new index. A lock value of 0 closes the layer for a visible console lock; a screen lock
// ignores it, since it writes that 0 itself when it opens.
kerr_t View_Lock::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractService::modelValueChanged(index, data);
    if (index == SLOT_CURRENT_USER) {
        // The password followed is always the current account's.
        setParameterName(QLatin1String(kLockPassword), SLOT_PASSWORD, true);
    } else if (index == SLOT_LOCK && !m_ScreenLock && isVisible()) {
        const KVariant v = data.value();
        if (v.isValid() && v.toUInt32() == 0)
            (void)getGUISystem().sendCloseViewEvent(QLatin1String(kLockLayer), QString(), true);
    }
    return r;
}

QPixmap View_Lock::loadUserPicture(const QString& path, const QSize& size) {
    if (path.isEmpty()) return QPixmap();
    QImageReader reader(path);
    // The size comes from the picture's header, so the limit applies before memory for the pixels
    // is needed. A side of 4096 still passes, 4097 does not.
    const QSize stored = reader.size();
    // A picture whose header gives no size, or a huge one, is not decoded.
    if (!stored.isValid() || stored.width() > kMaxPictureSide || stored.height() > kMaxPictureSide)
        return QPixmap();
    QImage image;
    if (!reader.read(&image) || image.isNull() || size.isEmpty()) return QPixmap();
    // Flattened onto the screen's black once, so that a paint draws it alone.
    QImage flat(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without the fill, the transparent parts of a picture
    // would show them.
    flat.fill(Qt::black);
    QPainter p(&flat);
    p.drawImage(QRect(QPoint(0, 0), size), image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The painter has to let go of the image before it is converted.
    p.end();
    return QPixmap::fromImage(flat);
}

kerr_t View_Lock::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractService::eventOpen(rect, options);
    setGeometry(rect);
    // The view is reused between openings, so the mode starts as a console lock each time. It has
    // to be settled before the lock value is written below, because modelValueChanged reads it to
    // tell a screen lock's 0 from an unlock.
    m_ScreenLock = false;
    const auto mode = options.constFind(QStringLiteral("_LockMode"));
    if (mode != options.constEnd() && mode.value().toString() == QLatin1String("ScreenLock")) m_ScreenLock = true;
    if (m_ScreenLock) (void)setModelValue(QLatin1String(kLockSendsOnFader), KVariant(0u));
    if (modelData(SLOT_LOCK) != nullptr) (void)setModelValue(KVariant(m_ScreenLock ? 0u : 1u), SLOT_LOCK);
    // Clears what an earlier hold left behind, so that the screen opens without a ripple.
    m_TimeLine.stop();
    m_TimeLine.setCurrentTime(0);
    // Loaded once per opening: the ripple repaints every 50 ms.
    const QString picture = OrvaneGUIHelper::getUserLockScreen();
    m_UserPicture = picture.isEmpty() ? QPixmap() : loadUserPicture(picture, rect.size());
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerService"), QString(), true);
    return r;
}

kerr_t View_Lock::eventClose() {
    m_TimeLine.stop();
    m_UserPicture = QPixmap();
    // The keyboard lives in "LayerIncoming": the service close would shut it.
    if (m_ScreenLock || hasCurUserPassword()) return OrvaneView::eventClose();
    // Reached for a console lock whose user has no password: closing is then the unlock itself, so
    // the value goes from 1 back to 0. In the other cases above the lock value stays as it is.
    const KVariant lock = modelValue(SLOT_LOCK);
    if (lock.isValid() && lock.toUInt32() == 1) (void)setModelValue(KVariant(0u), SLOT_LOCK);
    return View_AbstractService::eventClose();
}

kerr_t View_Lock::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    clearFocus();
    return 0;
}

bool View_Lock::hasCurUserPassword() const { return !emptyText(modelValue(SLOT_PASSWORD)); }

bool View_Lock::hasAdminUserPassword() const { return !emptyText(modelValue(QLatin1String(kLockAdminPassword))); }

void View_Lock::unlocked() {
    if (m_ScreenLock)
        (void)loginToAdmin();
    else
        (void)loginToCurrentUser();
}

// With a password the keyboard is asked for before this layer closes, and the account index tells
// it whose password to check. Without one, closing the layer is enough, as eventClose then clears
// the lock.
kerr_t View_Lock::loginToCurrentUser() {
    if (hasCurUserPassword()) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_UserAccountIndex"), currentUserIndex());
        options.insert(QStringLiteral("_Mode"), kLockUnlockMode);
        (void)getGUISystem().sendOpenViewEvent(QLatin1String(kLockKeyboard), options, true);
    }
    (void)getGUISystem().sendCloseViewEvent(QLatin1String(kLockLayer), QString(), true);
    return 0;
}

// Account 0 is the administrator. Without a password for it the console is handed over at once, by
// making 0 the current user.
kerr_t View_Lock::loginToAdmin() {
    kerr_t r = 0;
    if (hasAdminUserPassword()) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_UserAccountIndex"), 0u);
        options.insert(QStringLiteral("_Mode"), kLockUnlockMode);
        r = getGUISystem().sendOpenViewEvent(QLatin1String(kLockKeyboard), options, true);
    } else {
        r = setModelValue(KVariant(0u), SLOT_CURRENT_USER);
    }
    // The two results are joined bit by bit, so the sum is 0 only if both steps gave 0.
    return r | getGUISystem().sendCloseViewEvent(QLatin1String(kLockLayer), QString(), true);
}

void View_Lock::mousePressEvent(QMouseEvent* event) {
    if (hasCurUserPassword()) m_TimeLine.setDuration(kPasswordHoldTime);
    m_TimeLine.start();
    if (event != nullptr) event->accept();
}

void View_Lock::mouseReleaseEvent(QMouseEvent* event) {
    // stop() does not emit finished(), which is why letting go early does not unlock. Going back
    // to time 0 brings the ripple's radius to 0 for the repaint.
    m_TimeLine.stop();
    m_TimeLine.setCurrentTime(0);
    update();
    if (event != nullptr) event->accept();
}

void View_Lock::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_UserPicture.isNull()) {
        p.drawPixmap(rect(), m_UserPicture);
    } else {
        p.fillRect(rect(), Qt::black);
        UIWidgets::DrawHelper::drawImage(
            p, QPoint(0, 0), QLatin1String(m_ScreenLock ? kLockScreenPicture : kLockConsolePicture));
    }

    // The text bar is laid out from its own corner, 450 pixels down. The restore takes the shift
    // back, otherwise the ripple's centre would move down with it.
    p.save();
    p.translate(0, kLockBarY);
    p.setOpacity(0.8);
    p.fillRect(QRect(0, 0, 800, 30), Qt::black);
    p.setOpacity(1.0);
    UIWidgets::DrawHelper::drawImage(p, QPoint(1, 1), QLatin1String(kLockIcon));
    p.setFont(UIWidgets::StyleCollection::getInstance().getFont(kLockFont));
    p.setPen(QColor(QLatin1String(kLockTextColour)));
    p.drawText(QRect(35, 1, 140, 28), Qt::AlignLeft | Qt::AlignVCenter,
               m_ScreenLock ? QStringLiteral("Screen Locked") : QStringLiteral("Console Locked"));
    p.drawText(QRect(466, 1, 327, 28), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Touch and hold the screen to unlock"));
    p.restore();

    const qreal v = m_TimeLine.currentValue();
    // The ripple grows and fades together: at a value of 0.5 its radius is 250 and its opacity
    // 0.3, at 1.0 it is 500 wide from the centre and fully transparent. At 0 nothing is drawn.
    const int radius = (int)(v * kRippleRadius);
    if (radius > 0) {
        p.setOpacity((double)((1.0f - (float)v) * 0.6f));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(kLockRippleCentre, radius, radius);
    }
}

// The power-saving overlay.

View_PowerSaving::View_PowerSaving(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
    setObjectName(QStringLiteral("View_PowerSaving"));
    setParameterName(QLatin1String(kPowerSavingStatus), 0, true);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kPowerSavingLayout);
    // Presses on the black area reach the view.
    if (QWidget* blank = findChild<QWidget*>(QStringLiteral("blank")))
        blank->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

View_PowerSaving::~View_PowerSaving() = default;

// An unreadable status closes the overlay as well, so that a lost value does not leave the screen
// black.
kerr_t View_PowerSaving::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    if (index != 0) return 0;
    const KVariant v = data.value();
    if (isVisible() && (!v.isValid() || v.toUInt32() != kPowerSavingActive)) (void)closeView();
    return 0;
}

void View_PowerSaving::mousePressEvent(QMouseEvent* event) {
    if (event != nullptr) event->accept();
    (void)closeView();
}

}  // namespace ORVANE
