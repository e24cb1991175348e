// What the library page's keys start on the selected item or the page's
// channel: store as a new item, store over the item, edit and delete it
// (through the title keyboard or the library question, a store over an item
// at once when stores are not confirmed), and recall it into the channel as
// a whole or one module, with the target channel's name for the question and
// the result message.
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Service/ServiceLibrary_p.h"
#include "OrvaneGUI/Service/View_ServiceLibrary.h"

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using namespace servicelibrary_p;

namespace {

// The event a recall reports to the question.
const QString& libraryRecalledEventType() {
    static const QString text = QStringLiteral("Recalled");
    return text;
}

KVariant libraryLocalText(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    return KVariant(bytes.constData(), (unsigned int)bytes.size() + 1);
}

}  // namespace

bool View_ServiceLibrary::confirmationSet(const MMSFUNC::MMSAddress& address) const {
    KVariant value;
    (void)address.getValue(value);
    return value.toUInt32() != 0;
}

KVariant View_ServiceLibrary::bankLetter() const {
    return libraryLocalText(QStringLiteral("%0").arg(m_Bank == LibraryItemCacheList::BANK_B ? 'B' : 'A'));
}

void View_ServiceLibrary::releaseButton(UIWidgets::PAButton* button) {
    if (button == nullptr) return;
    switch (button->tag()) {
        case TAG_RECALL_MODULE: (void)exeRecall(true); break;
        case TAG_RECALL_CH: (void)exeRecall(false); break;
        case TAG_STORE_AS: (void)callStoreAsView(); break;
        case TAG_STORE: (void)callStoreView(); break;
        case TAG_EDIT: (void)callEditView(); break;
        default: break;
    }
}

void View_ServiceLibrary::delegatePanelButtonPress(UIWidgets::HUIButtonEvent& event, bool& consumed) {
    consumed = false;
    if (event.panelId().function() == kRecallKey) (void)exeRecall(m_LibraryMode != LibraryItemCache::LIBTYPE_ALL);
}

KVariant View_ServiceLibrary::getCategoryFromChInfo(const OrvaneChInfo& channel) const {
    const QString address = QString::fromStdString(channel.toString(0)) + QLatin1String("/Label:0/Category:0");
    ModelFramework::TempModelData model;
    if (modelData(model, address) < 0 || !model.isValid())
        return KVariant("", 1);
    const KVariant value = model.value(false, nullptr, nullptr);
    return value.toString() != nullptr ? value : KVariant("", 1);
}

// ---- store, store as, edit, delete --------------------------------------------------

kerr_t View_ServiceLibrary::callStoreAsView() {
    if (!isPermitted(kLibraryEditRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return 0;
    }
    if (m_List.bankItemCount() >= LibraryItemCacheList::LibraryMaxCount) {
        (void)WMSG::requestWarningMessage("WMID_OVERED_MAX", bankLetter());
        return 0;
    }
    unsigned int number = 0;
    const LibraryItemCache::ChTypeEnum type = getChTypeFromChInfo(m_Channel, number);
    const LibraryItemCache::CategoryEnum category =
        LibraryItemCacheList::textToCategory(getCategoryFromChInfo(m_Channel).toString(), type);
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Mode"), QStringLiteral("storeAs"));
    options.insert(QStringLiteral("_Bank"), QVariant::fromValue(m_Bank));
    options.insert(QStringLiteral("_ChType"), QVariant::fromValue(type));
    options.insert(QStringLiteral("_Channel"), number);
    options.insert(QStringLiteral("_Category"), QVariant::fromValue(category));
    options.insert(QStringLiteral("_Rating"), QVariant::fromValue(LibraryItemCache::RATING_NONE));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardLibrary"), options, true);
    return 0;
}

kerr_t View_ServiceLibrary::callStoreView() {
    if (!isPermitted(kLibraryEditRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return 0;
    }
    const LibraryItemCache& item = selectedLibrary();
    if (!item.isValid() || item.lock != 0) return kFail;
    unsigned int number = 0;
    const LibraryItemCache::ChTypeEnum type = getChTypeFromChInfo(m_Channel, number);
    const LibraryItemCache::CategoryEnum category =
        LibraryItemCacheList::textToCategory(getCategoryFromChInfo(m_Channel).toString(), type);
    if (confirmationSet(m_StoreConfirmAddress)) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_Mode"), QStringLiteral("store"));
        options.insert(QStringLiteral("_Bank"), QVariant::fromValue(m_Bank));
        options.insert(QStringLiteral("_ChType"), QVariant::fromValue(type));
        options.insert(QStringLiteral("_Channel"), number);
        options.insert(QStringLiteral("_Category"), QVariant::fromValue(category));
        options.insert(QStringLiteral("_Rating"), QVariant::fromValue(item.rating));
        options.insert(QStringLiteral("_Handle"), QVariant::fromValue(item.handle));
        options.insert(QStringLiteral("_Title"), serviceLibraryText(item.title));
        options.insert(QStringLiteral("_Comment"), serviceLibraryText(item.comment));
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmLibrary"), options, true);
        return 0;
    }
    // The rows may go with the reload the store causes: keep copies.
    const MMSFUNC::ListItemHandle handle = item.handle;
    const QByteArray title = serviceLibraryText(item.title).toUtf8();
    const QByteArray comment = serviceLibraryText(item.comment).toUtf8();
    const LibraryItemCache::RatingEnum rating = item.rating;
    const kerr_t r = LibraryItemCacheList::store(m_Bank, handle, type, number, title.constData(), comment.constData(),
                                                 LibraryItemCacheList::categoryToText(category), rating);
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_CANNOT_STORE" : "WMID_STORED_LIBRARY");
    return 0;
}

kerr_t View_ServiceLibrary::callEditView() {
    if (!isPermitted(kLibraryEditRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return 0;
    }
    const LibraryItemCache& item = selectedLibrary();
    if (!item.isValid() || item.lock != 0) return kFail;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Bank"), QVariant::fromValue(m_Bank));
    options.insert(QStringLiteral("_Mode"), QStringLiteral("edit"));
    options.insert(QStringLiteral("_Title"), serviceLibraryText(item.title));
    options.insert(QStringLiteral("_Comment"), serviceLibraryText(item.comment));
    options.insert(QStringLiteral("_ChType"), QVariant::fromValue(item.chType));
    options.insert(QStringLiteral("_Channel"), (unsigned int)item.ch);
    options.insert(QStringLiteral("_Category"), QVariant::fromValue(item.category));
    options.insert(QStringLiteral("_Rating"), QVariant::fromValue(item.rating));
    options.insert(QStringLiteral("_Handle"), QVariant::fromValue(item.handle));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardLibrary"), options, true);
    return 0;
}

void View_ServiceLibrary::menuDelete() {
    // The menu item follows the right, but a command may arrive without it.
    if (!isPermitted(kLibraryEditRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    const LibraryItemCache& item = selectedLibrary();
    if (!item.isValid() || item.lock != 0) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Bank"), QVariant::fromValue(m_Bank));
    options.insert(QStringLiteral("_Mode"), QStringLiteral("delete"));
    options.insert(QStringLiteral("_Title"), serviceLibraryText(item.title));
    options.insert(QStringLiteral("_Handle"), QVariant::fromValue(item.handle));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmLibrary"), options, true);
}

kerr_t View_ServiceLibrary::exeDelete() {
    uint32_t row = 0;
    const LibraryItemCache& item = selectedLibrary(row);
    if (!item.isValid() || item.lock != 0) return kFail;
    const kerr_t r = m_List.remove(row);
    if (r < 0) (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    return r;
}

// ---- recall -------------------------------------------------------------------------

kerr_t View_ServiceLibrary::exeRecall(bool module) {
    if (!isPermitted(kLibraryRecallRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return 0;
    }
    uint32_t row = 0;
    const LibraryItemCache& item = selectedLibrary(row);
    if (!item.handle.isValid()) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return kFail;
    }
    unsigned int number = 0;
    const LibraryItemCache::ChTypeEnum type = getChTypeFromChInfo(m_Channel, number);
    const LibraryItemCache::LibTypeEnum libType = module ? m_RecallLibType : LibraryItemCache::LIBTYPE_ALL;
    const uint32_t filter = module ? 0u : getRecallChFilter();
    const QString destination = module ? m_Destination : QStringLiteral("CH");
    const QString target = makeRecallChannelName();
    const QString title = serviceLibraryText(item.title);
    if (confirmationSet(m_RecallConfirmAddress)) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_Mode"), QStringLiteral("recall"));
        options.insert(QStringLiteral("_Bank"), QVariant::fromValue(m_Bank));
        options.insert(QStringLiteral("_Handle"), QVariant::fromValue(item.handle));
        options.insert(QStringLiteral("_Title"), title);
        options.insert(QStringLiteral("_ChType"), QVariant::fromValue(type));
        options.insert(QStringLiteral("_Channel"), number);
        options.insert(QStringLiteral("_LibType"), QVariant::fromValue(libType));
        options.insert(QStringLiteral("_ChFilter"), filter);
        options.insert(QStringLiteral("_Destination"), destination);
        options.insert(QStringLiteral("_TargetSelCh"), target);
        options.insert(QStringLiteral("_EventType"), libraryRecalledEventType());
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmLibrary"), options, true);
        return 0;
    }
    const kerr_t r = m_List.recall(row, type, number, libType, filter);
    if (r < 0) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return r;
    }
    const QByteArray shown =
        UIWidgets::DrawHelper::elidedText(title, 12, kRecallTitleWidth, QStringLiteral("..")).toUtf8();
    (void)WMSG::requestWarningMessage("WMID_RECALLED_LIBRARY", libraryLocalText(destination),
                                      KVariant(shown.constData(), (unsigned int)shown.size() + 1),
                                      libraryLocalText(target));
    return r;
}

QString View_ServiceLibrary::makeRecallChannelName() const {
    const QString p = QString::fromStdString(m_Channel.toString(3));
    const int id = m_Channel.getId();
    // A linked pair as "m+1/m+2" from the smaller id, else the id's own number.
    auto linked = [&](int offset) {
        if (m_LinkControl.isStereoLink(m_Channel)) {
            OrvaneChInfo pair;
            if (m_LinkControl.getStereoLinkPair(m_Channel, pair) >= 0) {
                const int m = (pair.getId() < id ? pair.getId() : id) + offset;
                return p + QStringLiteral("%1/%2").arg(m + 1).arg(m + 2);
            }
        }
        return p + QString::number(id + offset + 1);
    };
    switch (m_Channel.getCategory()) {
        case OrvaneChInfo::CH_CAT_INPUT:
        case OrvaneChInfo::CH_CAT_AUX:
        case OrvaneChInfo::CH_CAT_MATRIX: return linked(0);
        case OrvaneChInfo::CH_CAT_INPUT_EXT: return linked(OrvaneChInfo::getInputChNum(false));
        case OrvaneChInfo::CH_CAT_STIN:
            if (isConsoleProduct()) return p + QStringLiteral(" L/R");
            return p + QStringLiteral("%1 L/R").arg(id / 2 + 1);
        case OrvaneChInfo::CH_CAT_FX_RTN: return p + QStringLiteral("%1 L/R").arg(id / 2 + 1);
        case OrvaneChInfo::CH_CAT_AUX_EXT: {
            const int a = (OrvaneChInfo::getAUXChNum(false) + id) & ~1;
            return p + QStringLiteral("%1/%2").arg(a + 1).arg(a + 2);
        }
        case OrvaneChInfo::CH_CAT_SUB: return p;
        case OrvaneChInfo::CH_CAT_STEREO: return p + QStringLiteral(" L/R");
        case OrvaneChInfo::CH_CAT_FX_BUS: return p + QString::number(id + 1);
        default: return QString();
    }
}

}  // namespace ORVANE
