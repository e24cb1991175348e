/*
 * Asks before a scene is stored, recalled or deleted, then does the work itself. eventOpen turns
 * the opener's options into members and refuses incomplete ones. OK leads to onDone, which picks
 * the operation by m_Mode and hands the stored members to SceneItemCacheList. Store and recall
 * share setSelectedSceneNo, which runs only after the list has accepted the operation. Separately,
 * the constructor binds the pairing parameters, and modelValueChanged uses them to withdraw an
 * open store question.
 */
#include "OrvaneGUI/Confirm/View_ConfirmScene.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "ModelFramework/IModelData.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// The pairings of input channels, mixes and matrices (every channel).
const char* const kConfirmSceneRelations[3] = {"/Mixing/InputChannel/Signal/Relation", "/Mixing/Mix/Signal/Relation",
                                               "/Mixing/Matrix/Signal/Relation"};

}  // namespace

View_ConfirmScene::View_ConfirmScene(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {
    (void)registerListMetaTypes();
    // The indices 0 to 2 given here are the ones modelValueChanged tests, so a longer table needs
    // both the loop bound and that test changed.
    for (unsigned int i = 0; i < 3; ++i) setParameterName(QLatin1String(kConfirmSceneRelations[i]), i, true);
}

// The base class opens first, and its failure ends the call before any option is read. Each branch
// sets m_Mode only after its own checks have passed, while m_Bank is already overwritten by then.
kerr_t View_ConfirmScene::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    const QString mode = options.value(QStringLiteral("_Mode")).toString();
    auto text = [&](const char* key) { return options.value(QLatin1String(key)).toString(); };
    const QVariant bank = options.value(QStringLiteral("_Bank"));
    // The opener may pass the bank as the enum or as a plain integer. Both end up as an int that
    // decodeBankEnum turns into a bank, so the branches below needn't care which came.
    m_Bank = SceneItemCacheList::decodeBankEnum(bank.userType() == qMetaTypeId<SceneItemCacheList::Bank>()
                                                    ? (int)bank.value<SceneItemCacheList::Bank>()
                                                    : bank.toInt());
    const QVariant handle = options.value(QStringLiteral("_Handle"));
    // A missing option or one of another type gives a default-constructed handle, which the delete
    // branch tests with isValid().
    const MMSFUNC::ListItemHandle item = handle.userType() == qMetaTypeId<MMSFUNC::ListItemHandle>()
                                             ? handle.value<MMSFUNC::ListItemHandle>()
                                             : MMSFUNC::ListItemHandle();
    if (mode == QLatin1String("store")) {
        m_Number = text("_Number");
        if (m_Number.isEmpty()) {
            K_LOG("[W] View_ConfirmScene::eventOpen - store without a number\n");
            return kFail;
        }
        const QByteArray number = m_Number.toLocal8Bit();
        // Tested in the same local 8-bit form that exeStore later passes to the list, so the
        // number checked is the number stored.
        if (!SceneItemCacheList::isNumberLetterOfBank(m_Bank, number.constData())) {
            K_LOG("[W] View_ConfirmScene::eventOpen - %s is not a number of bank %d\n", number.constData(),
                  (int)m_Bank);
            return kFail;
        }
        m_Mode = MODE_STORE;
        m_Title = text("_Title");
        m_Comment = text("_Comment");
        (void)setType(TYPE_OK_CANCEL);
        (void)setMessage(QStringLiteral("Store to Scene Memory #%0?").arg(m_Number));
    } else if (mode == QLatin1String("recall")) {
        m_Mode = MODE_RECALL;
        m_Number = text("_Number");
        m_Handle = item;
        (void)setType(TYPE_OK_CANCEL);
        (void)setMessage(QStringLiteral("Recall Scene #%0?").arg(m_Number));
    } else if (mode == QLatin1String("delete")) {
        if (!item.isValid()) {
            K_LOG("[W] View_ConfirmScene::eventOpen - delete without a scene\n");
            return kFail;
        }
        m_Mode = MODE_DELETE;
        m_Title = text("_Title");
        m_Handle = item;
        (void)setType(TYPE_OK_CANCEL);
        (void)setMessage(QStringLiteral("Delete?\n%0").arg(m_Title));
    } else {
        K_LOG("[W] View_ConfirmScene::eventOpen - unknown mode '%s'\n", qUtf8Printable(mode));
        return kFail;
    }
    m_RequestCloseView = text("_RequestCloseView");
    m_RequestCloseLayer.clear();
    // Clearing the view name when the layer is empty lets onDone test the view name alone.
    if (!m_RequestCloseView.isEmpty()) {
        m_RequestCloseLayer = text("_RequestCloseLayer");
        if (m_RequestCloseLayer.isEmpty()) m_RequestCloseView.clear();
    }
    (void)setTitle(QStringLiteral("Scene"));
    (void)setConfirmationLevel(LEVEL_WARNING);
    return r;
}

// The status of the operation is dropped on purpose of flow: a failure has already raised its
// warning, and the named view is asked to close either way. The base class runs last and supplies
// the result.
kerr_t View_ConfirmScene::onDone() {
    switch (m_Mode) {
        case MODE_DELETE: (void)exeDelete(); break;
        case MODE_RECALL: (void)exeRecall(); break;
        case MODE_STORE: (void)exeStore(); break;
    }
    if (!m_RequestCloseView.isEmpty())
        (void)getGUISystem().sendCloseViewEvent(m_RequestCloseLayer, m_RequestCloseView, false);
    return View_AbstractConfirmation::onDone();
}

// The byte arrays are named locals because constData() points into them and they must outlive the
// call to store(). The number goes out in the local 8-bit encoding, title and comment in UTF-8.
kerr_t View_ConfirmScene::exeStore() {
    const QByteArray number = m_Number.toLocal8Bit();
    const QByteArray title = m_Title.toUtf8();
    const QByteArray comment = m_Comment.toUtf8();
    const kerr_t r = SceneItemCacheList::store(m_Bank, number.constData(), title.constData(), comment.constData());
    if (r < 0) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_STORE");
        return r;
    }
    (void)setSelectedSceneNo();
    (void)WMSG::requestWarningMessage("WMID_STORED_SCENE");
    return r;
}

// The list recalls by handle, but the selected scene is written from the number text, so the
// opener must pass a handle and number of the same scene. Success raises no warning here, unlike
// store and delete.
kerr_t View_ConfirmScene::exeRecall() {
    const kerr_t r = SceneItemCacheList::recall(m_Bank, m_Handle);
    if (r < 0) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return r;
    }
    (void)setSelectedSceneNo();
    return r;
}

// Leaves the selected scene number as it is, and reports success as well as failure.
kerr_t View_ConfirmScene::exeDelete() {
    const kerr_t r = SceneItemCacheList::remove(m_Bank, m_Handle);
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_OPERATION_FAILED" : "WMID_MENU_GENERIC_DELETE");
    return r;
}

kerr_t View_ConfirmScene::setSelectedSceneNo() {
    // Through the model, so that every page bound to it follows at once.
    const QByteArray number = m_Number.toLocal8Bit();
    // The size includes the terminating zero: the number "12" is written as 3 bytes.
    return setModelValue(QStringLiteral("/ConsoleSetup/Scene:0/SelectedScene:0"),
                         KVariant(number.constData(), (unsigned int)number.size() + 1));
}

// Any non-zero value at one of the three bound relations withdraws the question, while a relation
// going back to 0 does not. Recall and delete questions stay open, since only MODE_STORE passes
// the test.
kerr_t View_ConfirmScene::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractConfirmation::modelValueChanged(index, data);
    if (index <= 2 && m_Mode == MODE_STORE && data.value().toUInt32() != 0) {
        (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerConfirmation"), QStringLiteral("View_ConfirmScene"),
                                                true);
        (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerIncoming"), QStringLiteral("View_KeyboardScene"),
                                                true);
    }
    return r;
}

}  // namespace ORVANE
