/*
 * Builds one row of the recorder's title list from a layout table, finds the child widgets again
 * by tag and paints them through delegate hooks. The icons and the play time are worked out from
 * the attached item's file info and flag word at each paint, while the two name labels keep their
 * own title, font and colour and are refreshed through selectLabels. Mouse and timer events pass
 * through the ListCellGesture helpers, which lead to pressedEvent and releasedEvent. Those two
 * only emit signals; the selection itself changes in setSelected, which writes the flag, hands it
 * to the host and then restyles the labels.
 */
#include "OrvaneGUI/Service/Widget_RecorderListCell.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

using RecCellWF = OrvaneWidgetFactory;
typedef RecorderItemCacheListCore RecCellFlags;

const char kRecCellOn[] = "#FFFFFF";
const char kRecCellOff[] = "#9A9A9A";
// Left and vertically centred.
const unsigned int kRecCellLeft = 0x81;

const UIWidgets::PAButtonData kRecCellIcon = {
    UIWidgets::PAButton::Push, false, "", kCentred, 1,
    {{KVariant(0), 12, "#808080", nullptr, nullptr, 0, nullptr, nullptr}, {}}, 300};
const UIWidgets::PALabelData kRecCellText = {false, 12, "#808080", kRecCellLeft, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kRecCellArtist = {false, 12, "#808080", 0x1, "", {KVariant(0), 0, nullptr}};

// The number after the name is the tag by which the constructor finds the widget again, so it must
// agree with the recCellTagged calls there. The next four numbers are x, y, width and height: the
// name label, for example, covers x 150 to 428.
const RecCellWF::WidgetData kRecCellLayout[] = {
    {RecCellWF::WT_BUTTON, nullptr, 0, 11, 1, 40, 40, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kRecCellIcon, nullptr},
    {RecCellWF::WT_BUTTON, nullptr, 1, 51, 1, 40, 40, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kRecCellIcon, nullptr},
    {RecCellWF::WT_BUTTON, nullptr, 2, 92, 1, 45, 40, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kRecCellIcon, nullptr},
    {RecCellWF::WT_CONSOLE_LABEL, "filename", 3, 150, 1, 279, 40, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kRecCellText, nullptr},
    {RecCellWF::WT_CONSOLE_LABEL, "artist", 4, 453, 1, 153, 40, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kRecCellArtist, nullptr},
    {RecCellWF::WT_LABEL, "playtime", 5, 619, 1, 100, 40, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kRecCellArtist, nullptr},
    {}};

// Indexed by playingStateImageFor: add 1 for flag bit 0x4, 2 while pressed and 4 for flag bit 0x2.
// The order of the entries is therefore fixed.
const char* const kRecCellPlayingImages[8] = {
    ":/Service/Recorder/rec_icon_speaker",          ":/Service/Recorder/rec_icon_speaker_pause",
    ":/Service/Recorder/rec_icon_speaker_handled",  ":/Service/Recorder/rec_icon_speaker_pause_handled",
    ":/Service/Recorder/rec_icon_recording",        ":/Service/Recorder/rec_icon_recording_pause",
    ":/Service/Recorder/rec_icon_recording_handleed", ":/Service/Recorder/rec_icon_recording_pause_handleed"};
// Indexed by markingImageFor, with other weights than the table above: 1 for the check mark, 2 for
// selected and 4 while pressed.
const char* const kRecCellMarkImages[8] = {
    ":/Common/Button/bt_checkbox_off",          ":/Common/Button/bt_checkbox_on",
    ":/Common/Button/bt_checkbox_selected_off", ":/Common/Button/bt_checkbox_selected_on",
    ":/Common/Button/bt_checkbox_off_handled",  ":/Common/Button/bt_checkbox_on_handled",
    ":/Common/Button/bt_checkbox_selected_off_handled", ":/Common/Button/bt_checkbox_selected_on_handled"};

// Searches direct children only, so a widget nested inside one of the row's children can't be
// taken for a column that has the same tag.
UIWidgets::PAWidget* recCellTagged(const QWidget& cell, unsigned int tag) {
    for (UIWidgets::PAWidget* w : cell.findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->tag() == tag) return w;
    return nullptr;
}

// The cast yields null both for a null widget and for one that is not a button, so either case
// counts as not pressed.
bool recCellPressed(const UIWidgets::PAWidget* w) {
    const UIWidgets::PAButton* b = qobject_cast<const UIWidgets::PAButton*>(w);
    return b != nullptr && b->isPressed();
}

}  // namespace

// Integer division splits the seconds: 3725 gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5,
// so "01:02:05". The width of 2 is a minimum, so longer hour counts are not cut.
QString recorderTimeText(uint32_t seconds) {
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The order matters: the factory creates the children, the lookups fill the member pointers, the
// hooks use those pointers, and attachRecorderItemCache comes last because it writes into the
// labels.
Widget_RecorderListCell::Widget_RecorderListCell(QWidget* parent, unsigned int index, RecorderItemCache* item)
    : OrvaneTableCell(parent, index, item) {
    setScrollWaitTime(kScrollWait);
    setFixedSize(kWidth, kHeight);
    setObjectName(QStringLiteral("Widget_RecorderListCell"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kRecCellLayout);
    // A missing tag or a widget of another type leaves the pointer null. The rest of the class
    // checks for that before it uses a child.
    m_PlayingStateButton = qobject_cast<UIWidgets::PAButton*>(recCellTagged(*this, 0));
    m_FileTypeButton = qobject_cast<UIWidgets::PAButton*>(recCellTagged(*this, 1));
    m_MarkingButton = qobject_cast<UIWidgets::PAButton*>(recCellTagged(*this, 2));
    m_FileNameLabel = qobject_cast<Widget_Label*>(recCellTagged(*this, 3));
    m_ArtistLabel = qobject_cast<Widget_Label*>(recCellTagged(*this, 4));
    m_PlayTimeLabel = qobject_cast<UIWidgets::PALabel*>(recCellTagged(*this, 5));
    typedef void (Widget_RecorderListCell::*Delegate)(UIWidgets::PAWidget*, QPaintEvent&, bool&);
    // The artist label is absent from this list because it shows the title and colour set by
    // selectLabels and needs no paint delegate.
    const struct {
        UIWidgets::PAWidget* widget;
        Delegate slot;
    } kHooks[] = {{m_PlayingStateButton, &Widget_RecorderListCell::paintPlayingState},
                  {m_FileTypeButton, &Widget_RecorderListCell::paintFileType},
                  {m_MarkingButton, &Widget_RecorderListCell::paintMarking},
                  {m_FileNameLabel, &Widget_RecorderListCell::paintFileName},
                  {m_PlayTimeLabel, &Widget_RecorderListCell::paintPlayTime}};
    for (const auto& h : kHooks)
        if (h.widget != nullptr) connect(h.widget, &UIWidgets::PAWidget::delegatePaintEvent, this, h.slot);
    if (m_MarkingButton != nullptr)
        connect(m_MarkingButton, &UIWidgets::PAButton::released, this,
                static_cast<void (Widget_RecorderListCell::*)(UIWidgets::PAButton*)>(
                    &Widget_RecorderListCell::releasedMarking));
    (void)attachRecorderItemCache(index, item);
}

// A press may still be waiting for its timer when the row is destroyed.
Widget_RecorderListCell::~Widget_RecorderListCell() { stopWaitTimer(*this); }

// The base class holds a general item, so the cast gives null when nothing is attached or when the
// item is of another kind.
RecorderItemCache* Widget_RecorderListCell::recorderItem() const {
    return dynamic_cast<RecorderItemCache*>(itemCache());
}

// Never returns a null reference, so the readers below need to test isValid() but not a pointer.
const RecorderItemCache& Widget_RecorderListCell::recorderItemCache() const {
    const RecorderItemCache* item = recorderItem();
    return item != nullptr ? *item : NullRecorderItemCache::instance();
}

bool Widget_RecorderListCell::isSelected() const {
    const RecorderItemCache& item = recorderItemCache();
    return item.isValid() && (item.fileInfo.userFlag & RecCellFlags::USER_FLAG_SELECTED) != 0;
}

// Decides whether the name is drawn bright. A selected song always qualifies, while a selected
// folder also depends on the recorder's state.
bool Widget_RecorderListCell::isEnableFileName() const {
    const RecorderItemCache& item = recorderItemCache();
    if (!isSelected()) return false;
    if (!item.isDirectory()) return true;
    // A folder can be entered only while the recorder stands still.
    const RecorderItemCacheList* list = RecorderItemCacheList::getInstancePtr();
    // With no list instance there is no recorder state to ask, and the folder counts as enterable.
    return list == nullptr || list->isRecorderStopping();
}

QColor Widget_RecorderListCell::fileNameColor() const { return QColor(isEnableFileName() ? kRecCellOn : kRecCellOff); }

QColor Widget_RecorderListCell::textColor() const { return QColor(isSelected() ? kRecCellOn : kRecCellOff); }

// The scroll is reset only when the text differs, so attaching the same title again doesn't throw
// it back from here. The reset comes before setTitle so that new text doesn't start at the old
// offset.
void Widget_RecorderListCell::attachLabel(Widget_Label& label, const std::string& text, unsigned int fontId,
                                          const QColor& colour) {
    const QString title = QString::fromUtf8(text.c_str(), (int)text.size());
    if (title != label.title()) {
        (void)label.stopAnimation();
        (void)label.resetAnimation();
    }
    (void)label.setTitle(title);
    (void)label.setTitleFontId(fontId);
    (void)label.setTitleColor(colour);
}

// The argument picks the font and the animation, but the colours come from fileNameColor and
// textColor, which read the item's flag again. The flag must therefore be written before this
// call, as setSelected does. A selected folder may get font 13 and scroll while its name stays
// grey, if the recorder is not standing still.
void Widget_RecorderListCell::selectLabels(bool on) {
    const RecorderItemCache& item = recorderItemCache();
    const unsigned int font = 12 + (on ? 1 : 0);
    Widget_Label* labels[2] = {m_FileNameLabel, m_ArtistLabel};
    if (m_FileNameLabel != nullptr) attachLabel(*m_FileNameLabel, item.fileInfo.name, font, fileNameColor());
    if (m_ArtistLabel != nullptr) attachLabel(*m_ArtistLabel, item.fileInfo.artist, font, textColor());
    for (Widget_Label* l : labels) {
        if (l == nullptr) continue;
        if (on) {
            (void)l->startAnimation(Widget_Label::ANIMATION_SCROLL);
        } else {
            (void)l->stopAnimation();
            (void)l->resetAnimation();
        }
    }
}

// The item is set before selectLabels runs, because the texts, the colours and isSelected are all
// read through it. A null item leaves the labels with the null item's texts in the unselected
// style.
kerr_t Widget_RecorderListCell::attachRecorderItemCache(unsigned int index, RecorderItemCache* item) {
    setIndex(index);
    setItemCache(item);
    selectLabels(isSelected());
    update();
    return 0;
}

// A call that changes nothing returns early, so it neither writes to the host nor touches the
// label animations again.
kerr_t Widget_RecorderListCell::setSelected(bool on) {
    RecorderItemCache* item = recorderItem();
    if (item == nullptr || !item->isValid()) return kFail;
    const bool now = (item->fileInfo.userFlag & RecCellFlags::USER_FLAG_SELECTED) != 0;
    if (now == on) return kFail;
    // Only the selection bit changes; the check mark and transport bits in the same word must
    // survive.
    if (on)
        item->fileInfo.userFlag |= RecCellFlags::USER_FLAG_SELECTED;
    else
        item->fileInfo.userFlag &= ~(uint32_t)RecCellFlags::USER_FLAG_SELECTED;
    // The host receives the whole flag word under the file's name, not just the changed bit.
    // Without a host the cached flag still changes and the row is still redrawn.
    if (RecPlay::ExclusiveRecPlayHost* host = OrvaneRecPlayFacade().getHost())
        (void)host->setUserFlag(item->fileInfo.name.c_str(), item->fileInfo.userFlag);
    selectLabels(on);
    update();
    return 0;
}

// ---- touch ----------------------------------------------------------------------

kerr_t Widget_RecorderListCell::pressedEvent() {
    // Sampled before the signal goes out, because a handler of pressed may select this row. Read
    // afterwards, the first tap would look like a tap on a selected row and would open it on
    // release.
    m_WasSelectedAtPress = isSelected();
    emit pressed(this, (ksize32_t)index());
    update();
    return 0;
}

kerr_t Widget_RecorderListCell::releasedEvent() {
    // The first tap selects; only a tap on the selected row opens it.
    if (m_WasSelectedAtPress) emit released(this, (ksize32_t)index());
    update();
    return 0;
}

void Widget_RecorderListCell::mousePressEvent(QMouseEvent* e) {
    // Tested before gesturePress so that a touch on the mark box starts no row gesture and emits
    // no pressed. Ignoring the event lets Qt pass it on to the parent widget.
    if (m_MarkingButton != nullptr && m_MarkingButton->geometry().contains(listCellPos(*e))) {
        e->ignore();
        return;
    }
    // True means that the press counts at once. Otherwise the press step can still come from
    // timerEvent or from gestureRelease.
    if (gesturePress(*this, *e)) (void)pressedEvent();
}

void Widget_RecorderListCell::timerEvent(QTimerEvent* e) {
    // Whatever the gesture helper doesn't report as a press goes on to the base class, which may
    // run timers of its own.
    if (gestureTimer(*this, e->timerId()))
        (void)pressedEvent();
    else
        OrvaneTableCell::timerEvent(e);
}

void Widget_RecorderListCell::mouseMoveEvent(QMouseEvent* e) { gestureMove(*this, *e); }

void Widget_RecorderListCell::mouseReleaseEvent(QMouseEvent* e) {
    // Both steps are handed over because the press step may not have run yet when the finger
    // lifts, and releasedEvent relies on the value it stores.
    gestureRelease(*this, *e, [this] { (void)pressedEvent(); }, [this] { (void)releasedEvent(); });
}

// Unlike the two slots below, this needs no earlier selection: a title can be marked without
// opening or selecting its row.
void Widget_RecorderListCell::releasedMarking(UIWidgets::PAButton*) { emit toggledMarking((ksize32_t)index()); }

// The slot shares its name with a signal, and the ksize32_t argument picks the signal. A connect
// by member pointer must name the wanted overload with a cast.
void Widget_RecorderListCell::releasedFileKind(UIWidgets::PAButton*) {
    if (m_WasSelectedAtPress) emit releasedFileKind((ksize32_t)index());
}

void Widget_RecorderListCell::releasedPlayingMark(UIWidgets::PAButton*) {
    if (m_WasSelectedAtPress) emit releasedPlayingMark((ksize32_t)index());
}

// ---- painting -------------------------------------------------------------------

QString Widget_RecorderListCell::playingStateImageFor(bool pressed) const {
    const RecorderItemCache& item = recorderItemCache();
    const uint32_t flag = item.fileInfo.userFlag;
    // An empty string means that nothing is drawn. Folders, invalid items and songs without a
    // transport bit all end here.
    if (!item.isValid() || !item.isSong() || (flag & RecCellFlags::USER_FLAG_TRANSPORT) == 0) return QString();
    // Flag bits 0x2 and 0x4 on a pressed button give 4 + 2 + 1 = 7, the last entry; with 0x4 alone
    // and no press the result is 1.
    const unsigned int i = 4 * ((flag & 0x2) ? 1 : 0) + 2 * (pressed ? 1 : 0) + ((flag & 0x4) ? 1 : 0);
    return QString::fromLatin1(kRecCellPlayingImages[i]);
}

QString Widget_RecorderListCell::fileTypeImageFor(bool pressed) const {
    const RecorderItemCache& item = recorderItemCache();
    if (!item.isValid()) return QString();
    // A song's icon depends on the selection alone; the pressed state matters only for folders.
    if (item.isSong())
        return QString::fromLatin1(isSelected() ? ":/Service/Recorder/rec_icon_quaver_selected"
                                                : ":/Service/Recorder/rec_icon_quaver");
    if (!item.isDirectory()) return QString();
    if (pressed) return QStringLiteral(":/Setting/SaveLoad/svld_icon_folder_handled");
    const RecorderItemCacheList* list = RecorderItemCacheList::getInstancePtr();
    // Stricter than isEnableFileName, since access must be enabled as well. A selected folder can
    // thus have a bright name beside the plain icon.
    const bool open = list == nullptr || (list->isRecorderStopping() && list->isEnabledAccess());
    return QString::fromLatin1(isSelected() && open ? ":/Setting/SaveLoad/svld_icon_folder_selected"
                                                    : ":/Setting/SaveLoad/svld_icon_folder");
}

QString Widget_RecorderListCell::markingImageFor(bool pressed) const {
    const RecorderItemCache& item = recorderItemCache();
    if (!item.isValid() || !item.isSong()) return QString();
    const uint32_t flag = item.fileInfo.userFlag;
    // A checked song on the selected row gives 1 + 2 = 3, and 7 while the box is pressed.
    const unsigned int i = ((flag & RecCellFlags::USER_FLAG_CHECK_MARK) ? 1 : 0) +
                           2 * ((flag & RecCellFlags::USER_FLAG_SELECTED) ? 1 : 0) + 4 * (pressed ? 1 : 0);
    return QString::fromLatin1(kRecCellMarkImages[i]);
}

// Shares its lookup with the paint delegate, so the reported path is the one that would be drawn.
QString Widget_RecorderListCell::playingStateImage() const {
    return playingStateImageFor(recCellPressed(m_PlayingStateButton));
}
QString Widget_RecorderListCell::fileTypeImage() const { return fileTypeImageFor(recCellPressed(m_FileTypeButton)); }
QString Widget_RecorderListCell::markingImage() const { return markingImageFor(recCellPressed(m_MarkingButton)); }

QString Widget_RecorderListCell::playTimeText() const {
    const RecorderItemCache& item = recorderItemCache();
    return item.isValid() && item.isSong() ? recorderTimeText(item.fileInfo.playTime) : QString();
}

void Widget_RecorderListCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(
        p, rect(), UIWidgets::PaintStateInfo::ImageType(2),
        isSelected() ? ":/Service/Recorder/rec_titlelist_bg_selected" : ":/Service/Recorder/rec_titlelist_bg");
}

void Widget_RecorderListCell::paintPlayingState(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    // May run with a null widget, because recCellPressed accepts one; the check below comes before
    // the painter needs it.
    const QString image = playingStateImageFor(recCellPressed(widget));
    if (widget == nullptr || image.isEmpty()) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), image);
}

void Widget_RecorderListCell::paintFileType(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString image = fileTypeImageFor(recCellPressed(widget));
    if (widget == nullptr || image.isEmpty()) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), image);
}

void Widget_RecorderListCell::paintMarking(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString image = markingImageFor(recCellPressed(widget));
    if (widget == nullptr || image.isEmpty()) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), image);
}

void Widget_RecorderListCell::paintFileName(UIWidgets::PAWidget* widget, QPaintEvent&, bool& consumed) {
    // Only a change: a colour set while painting would paint the label again.
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    // A folder's name colour also depends on whether the recorder is running, which can change
    // without a call to setSelected. Comparing at paint time picks that up.
    if (label != nullptr && label->titleColor() != fileNameColor()) (void)label->setTitleColor(fileNameColor());
    // Nothing was drawn here, so the event is left unconsumed for the label to paint its own
    // title.
    consumed = false;
}

void Widget_RecorderListCell::paintPlayTime(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString text = playTimeText();
    if (widget == nullptr || text.isEmpty()) return;
    const bool on = isSelected();
    // The text rectangle starts 6 pixels in: in a 100 x 40 label it runs from (6, 0) to (99, 39),
    // which is 94 pixels wide.
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(6, 0), widget->rect().bottomRight()), text, on ? 13 : 12,
                                          textColor(), kRecCellLeft);
}

}  // namespace ORVANE
