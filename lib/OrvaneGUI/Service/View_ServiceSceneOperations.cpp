// What the scene page starts on the selected scene, under the user's rights,
// and when its keys and menu items are enabled.
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Service/ServiceScene_p.h"
#include "OrvaneGUI/Service/View_ServiceScene.h"

#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using namespace servicescene_p;

namespace {

// These pass through isPermitted(), which casts them to GeneralUserLevel, so the values must agree
// with that type.
const unsigned int kSceneListEdit = 0;
const unsigned int kSceneListRecall = 1;

// Store, edit and paste accept a row in one of these two states and leave a row in any other state
// alone.
bool isStoredOrEmpty(const SceneItemCache& row) {
    return row.state == SceneItemCache::SCENE_EMPTY || row.state == SceneItemCache::SCENE_STORED;
}

QVariant bankOption(SceneItemCacheList::Bank bank) { return QVariant::fromValue(bank); }

QString utf8Text(const KVariant& v) { return serviceSceneText(v); }

}  // namespace

// The answer holds for the current m_Bank and has to be asked again once the bank changes.
bool View_ServiceScene::isPermitted(unsigned int function) const {
    return OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)function, (unsigned int)m_Bank);
}

// The return codes can be dropped, because a refusal for lack of rights has already raised its
// warning inside the called method.
void View_ServiceScene::releaseButton(UIWidgets::PAButton* button) {
    if (button == nullptr) return;
    switch (button->tag()) {
        case TAG_STORE: (void)callStoreView(); break;
        case TAG_RECALL: (void)exeRecall(); break;
        case TAG_EDIT: (void)callEditView(); break;
        default: break;
    }
}

kerr_t View_ServiceScene::callStoreView() {
    if (!isPermitted(kSceneListEdit)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return kFail;
    }
    const SceneItemCache& row = selectedRow();
    // A valid number is enough here, since an empty row is a proper target and no handle is passed
    // on. An unsuitable row returns 0 without a warning.
    if (!row.number.isValid() || !isStoredOrEmpty(row)) return 0;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Bank"), bankOption(m_Bank));
    options.insert(QStringLiteral("_Number"), serviceSceneText(row.number));
    // Title and comment come from the last-scene members, not from the row, so storing over a
    // stored scene does not offer that row's old texts.
    options.insert(QStringLiteral("_Title"), utf8Text(m_LastSceneTitle));
    options.insert(QStringLiteral("_Comment"), utf8Text(m_LastSceneComment));
    // The same keyboard view serves both jobs: true means store, while callEditView() passes
    // false.
    options.insert(QStringLiteral("_Mode"), true);
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardScene"), options, true);
}

kerr_t View_ServiceScene::callEditView() {
    if (!isPermitted(kSceneListEdit)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return kFail;
    }
    const SceneItemCache& row = selectedRow();
    // Editing needs the handle because it is sent along below; storing gets by with the number.
    if (!row.handle.isValid() || !isStoredOrEmpty(row)) return 0;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Bank"), bankOption(m_Bank));
    options.insert(QStringLiteral("_Number"), serviceSceneText(row.number));
    options.insert(QStringLiteral("_Title"), utf8Text(row.title));
    options.insert(QStringLiteral("_Comment"), utf8Text(row.comment));
    options.insert(QStringLiteral("_Mode"), false);
    options.insert(QStringLiteral("_Handle"), QVariant::fromValue(row.handle));
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardScene"), options, true);
}

kerr_t View_ServiceScene::exeRecall() {
    if (!isPermitted(kSceneListRecall)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return kFail;
    }
    const SceneItemCache& row = selectedRow();
    // Unlike store and edit, a row without a handle is answered with a warning. The state is not
    // tested, so a row that is neither empty nor stored can be recalled as long as it has a
    // handle.
    if (!row.handle.isValid()) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return kFail;
    }
    return _exeRecall(m_Bank, row);
}

kerr_t View_ServiceScene::_exeRecall(SceneItemCacheList::Bank bank, const SceneItemCache& row) {
    KVariant confirm;
    (void)m_RecallConfirmAddress.getValue(confirm);
    // With 0 the recall runs at once and its result is returned. With any other value the
    // confirmation view opens instead, and the return code then tells about opening that view, not
    // about a recall.
    if (confirm.toUInt32() == 0) {
        const kerr_t r = SceneItemCacheList::recall(bank, row.handle);
        if (r < 0) (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return r;
    }
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Mode"), QStringLiteral("recall"));
    options.insert(QStringLiteral("_Bank"), bankOption(m_Bank));
    options.insert(QStringLiteral("_Handle"), QVariant::fromValue(row.handle));
    options.insert(QStringLiteral("_Number"), serviceSceneText(row.number));
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmScene"), options, true);
}

void View_ServiceScene::menuClear() {
    if (!isPermitted(kSceneListEdit)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    const SceneItemCache& row = selectedRow();
    // Nothing is deleted here. The row goes to the view that also confirms recalls, and _Mode
    // tells it which of the two is meant.
    if (!row.handle.isValid() || row.state != SceneItemCache::SCENE_STORED) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Mode"), QStringLiteral("delete"));
    options.insert(QStringLiteral("_Bank"), bankOption(m_Bank));
    options.insert(QStringLiteral("_Title"), utf8Text(row.title));
    options.insert(QStringLiteral("_Handle"), QVariant::fromValue(row.handle));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmScene"), options, true);
}

void View_ServiceScene::toggledLock(UIWidgets::PAButton&, ksize32_t index) {
    if (!isPermitted(kSceneListEdit)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    // The index names the row whose lock was touched, which need not be the selected row, so it is
    // checked against the list itself.
    if (index >= m_List.size()) return;
    const uint32_t state = m_List[index].state;
    if (state == SceneItemCache::SCENE_EMPTY || state == 3) return;
    // The second argument is the wanted protection: a stored row gives true and becomes protected,
    // a row in any remaining state gives false and is released. Buttons, menu and page are
    // refreshed after a failure too.
    const kerr_t r = m_List.changeProtect(index, state == SceneItemCache::SCENE_STORED);
    if (r < 0) (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    (void)setConditionButtons();
    (void)setConditionMenu();
    refreshPage();
}

// Copy asks for no edit right, unlike cut and paste; a valid handle on the selected row is enough.
void View_ServiceScene::menuCopy() {
    if (!enableCopy()) return;
    // The byte array must be a named local, because constData() points into it and has to stay
    // valid during the call.
    const QByteArray number = serviceSceneText(selectedRow().number).toLocal8Bit();
    const kerr_t r = OrvaneCopyBuffer::copyScene((unsigned int)m_Bank, number.constData(), false);
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_OPERATION_FAILED" : "WMID_MENU_GENERIC_COPY");
    (void)setConditionMenu();
}

void View_ServiceScene::menuCut() {
    if (!isPermitted(kSceneListEdit)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    // enableCut() tests the edit right as well, but returns silently; the check above comes first
    // so that the user gets a warning.
    if (!enableCut()) return;
    const QByteArray number = serviceSceneText(selectedRow().number).toLocal8Bit();
    const kerr_t r = OrvaneCopyBuffer::cutScene((unsigned int)m_Bank, number.constData(), false);
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_OPERATION_FAILED" : "WMID_MENU_GENERIC_CUT");
    (void)setConditionMenu();
}

void View_ServiceScene::menuPaste() {
    if (!isPermitted(kSceneListEdit)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    // enablePaste() does not look at rights, so the check above cannot be dropped in its favour.
    if (!enablePaste()) return;
    const QByteArray number = serviceSceneText(selectedRow().number).toLocal8Bit();
    const kerr_t r = OrvaneCopyBuffer::pasteScene((unsigned int)m_Bank, number.constData());
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_OPERATION_FAILED" : "WMID_MENU_GENERIC_PASTE");
    (void)setConditionButtons();
    (void)setConditionMenu();
}

// ---- enabling ------------------------------------------------------------------

kerr_t View_ServiceScene::setConditionButtons() {
    // The conditions repeat the row tests of callStoreView(), exeRecall() and callEditView() and
    // must change with them. Rights are left out, so a key can be enabled and still answer with
    // the permission warning.
    const SceneItemCache& row = selectedRow();
    const bool selected = row.number.isValid();
    if (m_StoreButton != nullptr) m_StoreButton->setEnabled(selected && isStoredOrEmpty(row));
    if (m_RecallButton != nullptr) m_RecallButton->setEnabled(row.handle.isValid());
    if (m_EditButton != nullptr) m_EditButton->setEnabled(row.handle.isValid() && isStoredOrEmpty(row));
    return 0;
}

kerr_t View_ServiceScene::setMenuItemEnable(unsigned int index, bool enable) {
    OrvaneContextMenuItem* item = getContextMenu().getItem(index);
    if (item == nullptr) return kFail;
    item->enabled = enable;
    return 0;
}

// The flags are set first and the menu is refreshed once afterwards. An item that is not in the
// menu is skipped.
kerr_t View_ServiceScene::setConditionMenu() {
    (void)setMenuItemEnable(MENU_COPY, enableCopy());
    (void)setMenuItemEnable(MENU_PASTE, enablePaste());
    (void)setMenuItemEnable(MENU_DELETE, enableClear());
    (void)setMenuItemEnable(MENU_CUT, enableCut());
    (void)refreshContextMenu();
    return 0;
}

bool View_ServiceScene::enableCopy() const { return selectedRow().handle.isValid(); }

bool View_ServiceScene::isEnableClipboard() const {
    const QByteArray number = serviceSceneText(selectedRow().number).toLocal8Bit();
    return OrvaneCopyBuffer::canPasteScene((unsigned int)m_Bank, number.constData(), nullptr);
}

// The number is tested, not the handle, so an empty row can receive a paste. The copy buffer is
// asked last, and only for a row that qualifies.
bool View_ServiceScene::enablePaste() const {
    const SceneItemCache& row = selectedRow();
    return row.number.isValid() && isStoredOrEmpty(row) && isEnableClipboard();
}

// The edit right is part of this test, so delete and cut are disabled for a user without it,
// whereas paste stays enabled and warns.
bool View_ServiceScene::enableClear() const {
    return isPermitted(kSceneListEdit) && selectedRow().state == SceneItemCache::SCENE_STORED;
}

bool View_ServiceScene::enableCut() const { return enableClear(); }

}  // namespace ORVANE
