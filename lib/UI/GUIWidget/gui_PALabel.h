// A text label: its own title (or, for a title ":/...", that image) or the
// text of the parameter in slot 0, over an optional background state.
#ifndef UI_GUIWIDGET_GUI_PALABEL_H
#define UI_GUIWIDGET_GUI_PALABEL_H

#include <QColor>
#include <QString>

#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUISystem/gui_PaintStateCopy.h"
#include "klib/KVariant.h"

namespace UIWidgets {

class PALabel : public PAWidget {
    Q_OBJECT
public:
    explicit PALabel(QWidget* parent = nullptr);

    // The setters store, repaint and answer 0.
    virtual kerr_t setUseModel(bool use);
    bool useModel() const { return m_UseModel; }
    // Replaces the background state (path copied).
    virtual kerr_t addState(const KVariant& value, PaintStateInfo::ImageType imageType, const char* imagePath);
    virtual QString title() const { return m_Title; }
    virtual kerr_t setTitleFontId(unsigned id);
    virtual kerr_t setTitleColor(const QColor& colour);
    virtual kerr_t setAlignment(unsigned flags);
    virtual kerr_t setTitle(const QString& title);
    virtual kerr_t setTextOption(uint16_t option);
    virtual uint16_t textOption() const { return m_TextOption; }
    virtual unsigned titleFontId() const { return m_TitleFontId; }
    virtual QColor titleColor() const { return m_TitleColor; }
    virtual unsigned alignment() const { return m_Alignment; }
    // What the label shows as text now (the parameter's or the title).
    QString shownText() const;
    // The background state drawn under the text.
    const PaintStateInfo& backgroundState() const { return m_Background.info(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_UseModel = false;
    KVariant m_BackgroundValue;
    PaintStateCopy m_Background;
    unsigned m_TitleFontId = 0;
    QColor m_TitleColor{Qt::white};
    unsigned m_Alignment = Qt::AlignCenter;
    QString m_Title;
    ParameterAccessor m_Accessor;
    uint16_t m_TextOption = 1;
};

}  // namespace UIWidgets

#endif
