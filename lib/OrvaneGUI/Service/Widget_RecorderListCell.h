// One row of the recorder page's title list (718 x 40): the play-state icon,
// the file kind, the play-list mark box, the file name and artist (both
// scrolling while selected) and the play time. A press waits scrollWaitTime
// first so that a finger moving across the list scrolls it; the first tap
// selects the row (pressed), a tap on the row already selected opens it
// (released). The row reads its title's flag word for everything it shows.
// GUI thread only.
#ifndef ORVANEGUI_SERVICE_WIDGET_RECORDERLISTCELL_H
#define ORVANEGUI_SERVICE_WIDGET_RECORDERLISTCELL_H

#include <QColor>

#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Service/ListCellGesture.h"
#include "OrvaneGUI/Service/RecorderItemCache.h"
#include "klib/klib_types.h"

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_Label;

class Widget_RecorderListCell : public OrvaneTableCell, public ListCellGesture {
    Q_OBJECT
public:
    static constexpr int kWidth = 718;
    static constexpr int kHeight = 40;
    static constexpr uint32_t kScrollWait = 120;

    Widget_RecorderListCell(QWidget* parent, unsigned int index, RecorderItemCache* item);
    ~Widget_RecorderListCell() override;

    kerr_t attachRecorderItemCache(unsigned int index, RecorderItemCache* item);
    // 0x80000000 without a recorder item or when the selection is already so.
    kerr_t setSelected(bool on) override;
    bool isSelected() const override;
    // The item, or the process's null item (never valid).
    const RecorderItemCache& recorderItemCache() const;
    bool isEnableFileName() const;
    QColor fileNameColor() const;
    QColor textColor() const;
    // The press and release steps without touch input.
    kerr_t pressedEvent();
    kerr_t releasedEvent();

    UIWidgets::PAButton* markingButton() const { return m_MarkingButton; }
    Widget_Label* fileNameLabel() const { return m_FileNameLabel; }
    Widget_Label* artistLabel() const { return m_ArtistLabel; }
    UIWidgets::PAButton* playingStateButton() const { return m_PlayingStateButton; }
    UIWidgets::PAButton* fileTypeButton() const { return m_FileTypeButton; }
    UIWidgets::PALabel* playTimeLabel() const { return m_PlayTimeLabel; }
    // What the delegates draw now, for a look at the row without pixels.
    QString playingStateImage() const;
    QString fileTypeImage() const;
    QString markingImage() const;
    QString playTimeText() const;

signals:
    void pressed(UIWidgets::PAWidget* cell, ksize32_t index);
    void released(UIWidgets::PAWidget* cell, ksize32_t index);
    void toggledMarking(ksize32_t index);
    void releasedFileKind(ksize32_t index);
    void releasedPlayingMark(ksize32_t index);

public slots:
    void releasedMarking(UIWidgets::PAButton* button);
    void releasedFileKind(UIWidgets::PAButton* button);
    void releasedPlayingMark(UIWidgets::PAButton* button);
    void paintPlayingState(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintFileType(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintMarking(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintFileName(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintPlayTime(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);

protected:
    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    RecorderItemCache* recorderItem() const;
    void attachLabel(Widget_Label& label, const std::string& text, unsigned int fontId, const QColor& colour);
    void selectLabels(bool on);
    QString playingStateImageFor(bool pressed) const;
    QString fileTypeImageFor(bool pressed) const;
    QString markingImageFor(bool pressed) const;

    bool m_WasSelectedAtPress = false;
    UIWidgets::PAButton* m_PlayingStateButton = nullptr;
    UIWidgets::PAButton* m_FileTypeButton = nullptr;
    UIWidgets::PAButton* m_MarkingButton = nullptr;
    Widget_Label* m_FileNameLabel = nullptr;
    Widget_Label* m_ArtistLabel = nullptr;
    UIWidgets::PALabel* m_PlayTimeLabel = nullptr;
};

// "hh:mm:ss", each at least two digits (100 hours read 100:00:00).
QString recorderTimeText(uint32_t seconds);

}  // namespace ORVANE

#endif
