// Bookmarks of the console views, and the options a view needs when it is
// opened without a context.
#include <string.h>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneView.h"

namespace ORVANE {

// Turns a console view into a bookmark text, and supplies fixed options by view name for a view
// that is opened without a context. A bookmark comes from the named view, or from the current
// bookmark view when the name is empty, and fails unless a bookmarkable OrvaneView stands behind
// that name. The default options come from one chain of name comparisons and reach the caller only
// when the name has an entry. Channel identities travel through these maps in the packed form that
// toData() gives.
kerr_t OrvaneGUISystem::makeBookmark(QString& text, const QString& viewName,
                                     const QMap<QString, QVariant>& options) const {
    QString name = viewName;
    if (name.isEmpty() && (!findCurrentBookmarkView(name) || name.isEmpty())) return KERR_FAIL;
    UIWidgets::ViewHolder* holder = viewHolder(name);
    OrvaneView* view = holder != nullptr ? qobject_cast<OrvaneView*>(holder->instance()) : nullptr;
    if (view == nullptr || !view->isBookmarkable()) return KERR_FAIL;
    QString title;
    (void)view->getBookmarkTitle(title);
    // The caller's options go in first, so the view gets them in the map it fills and has the last
    // word on a key that both set.
    QMap<QString, QVariant> all = options;
    (void)view->getBookmarkOptions(all);
    return OrvaneGUIHelper::encodeBookmarkInfo(text, title, name, all);
}

namespace {

QVariant packed(int category) { return QVariant(OrvaneChInfo(category, 0, 0).toData()); }

QMap<QString, QVariant> viewTypeOptions(const char* name) {
    QMap<QString, QVariant> o;
    auto is = [name](const char* v) { return strcmp(name, v) == 0; };
    const QString mms = QStringLiteral("_MMSAddress");
    if (is("View_Overview")) {
        o["_SelectedChannel"] = packed(3);
        o["_Reason"] = QStringLiteral("Bookmark");
    } else if (is("View_SelChGEQ")) {
        o["_SelectedChannel"] = packed(9);
    } else if (is("View_SelChMember")) {
        o["_SelectedChannel"] = packed(7);
    } else if (is("View_SelChFx") || is("View_ServiceFx")) {
        o["_SelectedChannel"] = packed(15);
        o["_FxKind"] = 3u;
    } else if (is("View_SelChEmpty")) {
        o["_preModule"] = 0;
    } else if (is("View_SelChDelay")) {
        o["_SelectedChannel"] = packed(3);
    } else if (is("View_KeyboardLibrary")) {
        o["_Mode"] = QStringLiteral("store");
    } else if (is("View_ConfirmCustomFaderBank")) {
        o["_ConfirmMode"] = 0;
    } else if (is("View_ConfirmSaveLoad")) {
        o["_Mode"] = QStringLiteral("load");
    } else if (is("View_ConfirmLibrary") || is("View_ConfirmScene")) {
        o["_Mode"] = QStringLiteral("recall");
    } else if (is("View_ConfirmGEQLinkOn")) {
        o["_ChInfoData"] = packed(13);
    } else if (is("View_ConfirmChangePatchSelect")) {
        o["_ConfirmMode"] = QString();
        o[mms] = QString();
    } else if (is("View_FxSelectType")) {
        // The identity travels packed: it has no default construction for
        // Qt's meta-type system.
        o["_ChInfo"] = packed(15);
        o["_FxKind"] = 0;
        o["_FxId"] = 0;
    } else if (is("View_KeyboardPFLTrim") || is("View_KeyboardRTAOffset") || is("View_KeyboardAutoMixerWeight")) {
        o[mms] = QString();
    }
    // A name without a branch leaves the map empty, which getViewTypeOptions takes to mean that
    // there are no defaults.
    return o;
}

}  // namespace

// The view is only tested for null; the name alone picks the options.
kerr_t getViewTypeOptions(const char* viewName, UIWidgets::View* view, QMap<QString, QVariant>& options) {
    if (view == nullptr) return KERR_FAIL;
    const QMap<QString, QVariant> fresh = viewTypeOptions(viewName ? viewName : "");
    // This replaces the map and does not merge: for View_SelChDelay the caller is left with
    // _SelectedChannel alone. An unknown or null name keeps the caller's map and still returns 0.
    if (!fresh.isEmpty()) options = fresh;
    return 0;
}

bool isCloseViewType(const char* viewName) {
    if (viewName == nullptr) return true;
    return strcmp(viewName, "View_SettingUserDefined") != 0 && strcmp(viewName, "View_SettingLog") != 0;
}

}  // namespace ORVANE
