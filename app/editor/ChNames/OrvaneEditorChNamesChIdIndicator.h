// Draws a channel-number cell: a 10-pixel bar in the channel's colour at the
// left edge and the number beside it.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESCHIDINDICATOR_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESCHIDINDICATOR_H

#include <QStyledItemDelegate>

namespace ORVANE {

class OrvaneEditorChNamesChIdIndicator : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kBarWidth = 10;
    static constexpr int kTextIndent = 15;

    explicit OrvaneEditorChNamesChIdIndicator(QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace ORVANE

#endif
