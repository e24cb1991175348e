// The channel library's questions: replace an item by a store, recall an
// item into a channel, delete an item, and the notices that a store or a
// paste failed because the library is full. OK runs the operation on the
// library list and reports the outcome as a warning. Closes with its
// selected-channel base. GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMLIBRARY_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMLIBRARY_H

#include <QVariant>

#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmLibrary : public View_AbstractConfirmationSelCh {
    Q_OBJECT
public:
    enum Mode : int32_t { MODE_STORE = 0, MODE_STORE_FAILED = 1, MODE_PASTE_FAILED = 2, MODE_RECALL = 3, MODE_DELETE = 4 };
    // The width the recalled message leaves a title, in font 12.
    static constexpr int kTitleWidth = 410;

    View_ConfirmLibrary(UIWidgets::ViewInfo& info, QWidget* parent);

    // 0x80000000 for an unknown mode, a store without a valid handle or a
    // title, or a delete without a valid handle.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

    kerr_t changeButtonText();
    kerr_t exeStore();
    kerr_t exeRecall();
    kerr_t callRecallView();
    kerr_t exeDelete();

    int32_t mode() const { return m_Mode; }

private:
    int32_t m_Mode = MODE_STORE;
    LibraryItemCacheList::Bank m_Bank = LibraryItemCacheList::BANK_A;
    LibraryItemCache::ChTypeEnum m_ChType = LibraryItemCache::CHTYPE_CH;
    uint32_t m_Channel = 0;
    LibraryItemCache::CategoryEnum m_Category = LibraryItemCache::CategoryEnum(0);
    LibraryItemCache::RatingEnum m_Rating = LibraryItemCache::RATING_NONE;
    MMSFUNC::ListItemHandle m_Handle;
    QString m_Title;
    QString m_Comment;
    LibraryItemCache::LibTypeEnum m_LibType = LibraryItemCache::LIBTYPE_ALL;
    uint32_t m_ChFilter = 0;
    QString m_Destination;
    QString m_TargetSelCh;
    QVariant m_RightButton;
};

}  // namespace ORVANE

#endif
