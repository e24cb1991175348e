// A title label over one or more header sections of the channel-names table
// ("CH", "ICON", "NAME", "Color"): a grey caption down to its draw height;
// a press of any button asks the table to select its columns.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESTABLELABEL_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESTABLELABEL_H

#include <QFont>
#include <QString>
#include <QWidget>

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneEditorChNamesTableLabel : public QWidget {
    Q_OBJECT
public:
    explicit OrvaneEditorChNamesTableLabel(QWidget* parent = nullptr);

    kerr_t setText(const QString& text);
    const QString& text() const { return m_Text; }
    // Pixels from the top that the caption covers; the rest shows through.
    kerr_t setDrawHeight(int height);
    int drawHeight() const { return m_DrawHeight; }
    kerr_t setFont(const QFont& font);

signals:
    void columnsIsSelected(bool clicked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_Text;
    int m_DrawHeight;
    QFont m_Font;
};

}  // namespace ORVANE

#endif
