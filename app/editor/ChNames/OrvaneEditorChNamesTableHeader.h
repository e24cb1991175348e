// The channel-names table's horizontal header: every section drawn from the
// model's header data (background, text, alignment) with a thin black frame
// on its right and bottom edges.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESTABLEHEADER_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESTABLEHEADER_H

#include <QHeaderView>

namespace ORVANE {

class OrvaneEditorChNamesTableHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit OrvaneEditorChNamesTableHeader(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

}  // namespace ORVANE

#endif
