/*
 * Serves five library requests with one dialog: it confirms a store, a recall or a delete, or
 * reports a store or paste that exceeded the size limit. eventOpen turns "_Mode" into m_Mode and
 * copies the options this mode needs into members; onDone branches on m_Mode and acts on those
 * members without checking them again. The actions report their outcome as a warning message,
 * except that a successful Dante patch recall opens a further view instead. The base class handler
 * runs after the action even when it failed.
 */
#include "OrvaneGUI/Confirm/View_ConfirmLibrary.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"
#include "klib/KVariant.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const unsigned int kTitleFont = 12;

// An enumeration option: the registered type as it is, a number converted,
// anything else 0.
template <typename E>
E readEnum(const UIWidgets::ViewOptions& options, const char* key) {
    // A result of 0 may also mean that the key is missing, so callers cannot tell an absent option
    // from the value 0. Numeric text converts as well: "3" gives the enumerator value 3, without a
    // check against the range of E.
    const QVariant v = options.value(QLatin1String(key));
    if (v.userType() == qMetaTypeId<E>()) return v.value<E>();
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? static_cast<E>(n) : static_cast<E>(0);
}

// A missing or differently typed option gives a default-constructed handle. Store and delete test
// it with isValid; recall passes it on as it is.
MMSFUNC::ListItemHandle readHandle(const UIWidgets::ViewOptions& options) {
    const QVariant v = options.value(QStringLiteral("_Handle"));
    if (v.userType() == qMetaTypeId<MMSFUNC::ListItemHandle>()) return v.value<MMSFUNC::ListItemHandle>();
    return MMSFUNC::ListItemHandle();
}

// The length is given in bytes, not characters: one "é" counts as 2.
KVariant utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return KVariant(bytes.constData(), (unsigned int)bytes.size());
}

}  // namespace

View_ConfirmLibrary::View_ConfirmLibrary(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmationSelCh(info, parent) {
    (void)LibraryItemCacheList::registerMetaType();
}

// Only the options of the chosen mode are read, and the other members keep the values of an
// earlier opening. A new action must therefore read every member it uses in its own branch. The
// shared title, level and button text are set after the branches, so a refused request returns
// before them.
kerr_t View_ConfirmLibrary::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmationSelCh::eventOpen(rect, options);
    if (r < 0) return r;
    const QString mode = options.value(QStringLiteral("_Mode")).toString();
    auto text = [&](const char* key) { return options.value(QLatin1String(key)).toString(); };
    auto number = [&](const char* key) { return options.value(QLatin1String(key)).toUInt(); };
    // Confirmations keep the warning level; the two size-limit reports raise it to an error.
    ConfirmationLevel level = LEVEL_WARNING;
    if (mode == QLatin1String("store")) {
        m_Mode = MODE_STORE;
        m_Bank = readEnum<LibraryItemCacheList::Bank>(options, "_Bank");
        m_ChType = readEnum<LibraryItemCache::ChTypeEnum>(options, "_ChType");
        m_Channel = number("_Channel");
        m_Category = readEnum<LibraryItemCache::CategoryEnum>(options, "_Category");
        m_Rating = readEnum<LibraryItemCache::RatingEnum>(options, "_Rating");
        m_Handle = readHandle(options);
        // Refused at opening, because exeStore hands the item over without another test.
        if (!m_Handle.isValid()) {
            K_LOG("[W] View_ConfirmLibrary::eventOpen - store without an item\n");
            return kFail;
        }
        m_Title = text("_Title");
        if (m_Title.isEmpty()) {
            K_LOG("[W] View_ConfirmLibrary::eventOpen - store without a title\n");
            return kFail;
        }
        // Unlike the title, the comment may be empty.
        m_Comment = text("_Comment");
        (void)setType(TYPE_OK_CANCEL);
        (void)setMessage(QStringLiteral("Item Already Exists. Replace it?"));
    } else if (mode == QLatin1String("dontStoreAs")) {
        m_Mode = MODE_STORE_FAILED;
        (void)setType(TYPE_CLOSE);
        (void)setMessage(QStringLiteral("Store Failed.\nOvered Maximum Size 1000."));
        level = LEVEL_ERROR;
    } else if (mode == QLatin1String("dontPaste")) {
        m_Mode = MODE_PASTE_FAILED;
        (void)setType(TYPE_CLOSE);
        (void)setMessage(QStringLiteral("Paste Failed.\nOvered Maximum Size 1000."));
        level = LEVEL_ERROR;
    } else if (mode == QLatin1String("recall")) {
        m_Mode = MODE_RECALL;
        m_Bank = readEnum<LibraryItemCacheList::Bank>(options, "_Bank");
        m_Handle = readHandle(options);
        m_Title = text("_Title");
        m_ChType = readEnum<LibraryItemCache::ChTypeEnum>(options, "_ChType");
        m_Channel = number("_Channel");
        m_LibType = readEnum<LibraryItemCache::LibTypeEnum>(options, "_LibType");
        m_ChFilter = number("_ChFilter");
        // Shown in the question here and again in the message after a successful recall.
        m_Destination = text("_Destination");
        m_TargetSelCh = text("_TargetSelCh");
        // Without the option the member keeps its present value, which callRecallView later passes
        // on.
        if (options.contains(QStringLiteral("_RightButton"))) m_RightButton = options.value(QStringLiteral("_RightButton"));
        (void)setType(TYPE_OK_CANCEL);
        (void)setMessage(QStringLiteral("Recall %0 Parameters from the Library?").arg(m_Destination));
    } else if (mode == QLatin1String("delete")) {
        m_Mode = MODE_DELETE;
        m_Bank = readEnum<LibraryItemCacheList::Bank>(options, "_Bank");
        m_Title = text("_Title");
        m_Handle = readHandle(options);
        // Same rule as for store, since exeDelete does not test the handle either. The title is
        // only shown, so an empty one is accepted.
        if (!m_Handle.isValid()) {
            K_LOG("[W] View_ConfirmLibrary::eventOpen - delete without an item\n");
            return kFail;
        }
        (void)setType(TYPE_OK_CANCEL);
        (void)setMessage(QStringLiteral("Delete?\n%0").arg(m_Title));
    } else {
        K_LOG("[W] View_ConfirmLibrary::eventOpen - unknown mode %s\n", qUtf8Printable(mode));
        return kFail;
    }
    (void)setTitle(QStringLiteral("Library"));
    (void)setConfirmationLevel(level);
    (void)changeButtonText();
    return r;
}

// The size-limit reports have a single button, and it reads "OK" instead of its usual text. This
// depends on m_Mode, so eventOpen calls it after the mode is settled.
kerr_t View_ConfirmLibrary::changeButtonText() {
    if ((m_Mode == MODE_STORE_FAILED || m_Mode == MODE_PASTE_FAILED) && closeButton() != nullptr)
        closeButton()->setTitle(QStringLiteral("OK"));
    return 0;
}

kerr_t View_ConfirmLibrary::onDone() {
    // Only a recall puts its status here. A failed store or delete reaches the user as a message
    // but not the caller, while a negative recall status survives the OR below whatever the base
    // returns. The two size-limit modes have no action and go straight to the base handler.
    kerr_t acted = 0;
    switch (m_Mode) {
        case MODE_DELETE: (void)exeDelete(); break;
        case MODE_RECALL: acted = exeRecall(); break;
        case MODE_STORE: (void)exeStore(); break;
        default: break;
    }
    return View_AbstractConfirmationSelCh::onDone() | acted;
}

kerr_t View_ConfirmLibrary::exeStore() {
    // Both byte arrays must outlive the store call, as constData() points into them.
    const QByteArray title = m_Title.toUtf8();
    const QByteArray comment = m_Comment.toUtf8();
    const kerr_t r = LibraryItemCacheList::store(m_Bank, m_Handle, m_ChType, m_Channel, title.constData(),
                                                 comment.constData(), LibraryItemCacheList::categoryToText(m_Category),
                                                 m_Rating);
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_CANNOT_STORE" : "WMID_STORED_LIBRARY");
    return 0;
}

kerr_t View_ConfirmLibrary::exeRecall() {
    const kerr_t r = LibraryItemCacheList::recall(m_Bank, m_Handle, m_ChType, m_Channel, m_LibType, m_ChFilter);
    // A failure ends here, so neither the follow-up view nor the success message appears.
    if (r < 0) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return r;
    }
    // A Dante patch continues in a view of its own instead of showing the message. callRecallView
    // returns 0, so the OR leaves r unchanged.
    if (m_LibType == LibraryItemCache::LIBTYPE_DANTEPATCH) return callRecallView() | r;
    // Shortened with ".." to kTitleWidth for the message only; m_Title itself stays whole.
    const QString title =
        UIWidgets::DrawHelper::elidedText(m_Title, kTitleFont, kTitleWidth, QStringLiteral(".."));
    (void)WMSG::requestWarningMessage("WMID_RECALLED_LIBRARY", utf8(m_Destination), utf8(title), utf8(m_TargetSelCh));
    return r;
}

// Passes the full title, as the opened view receives it under "_SelectPatch" to name the patch.
// The status of the send is dropped.
kerr_t View_ConfirmLibrary::callRecallView() {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_RightButton"), m_RightButton);
    options.insert(QStringLiteral("_SelectPatch"), m_Title);
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingDantePatchLibraryRecall"), options, true);
    return 0;
}

// The outcome is told only by the message; the result is 0 even when the removal fails.
kerr_t View_ConfirmLibrary::exeDelete() {
    const kerr_t r = LibraryItemCacheList::remove(m_Bank, m_Handle);
    (void)WMSG::requestWarningMessage(r >= 0 ? "WMID_MENU_GENERIC_DELETE" : "WMID_OPERATION_FAILED");
    return 0;
}

}  // namespace ORVANE
