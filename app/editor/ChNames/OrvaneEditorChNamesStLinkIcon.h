// The small image between the two rows of a stereo pair in the channel-names
// table: it knows its pair and link state and signals every change of a mix
// or matrix stereo-link relation, after which the table works out every
// icon again.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESSTLINKICON_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESSTLINKICON_H

#include <QPixmap>
#include <QPushButton>

#include "ChNames/ZozoParameterFacade.h"
#include "OrvaneCore/OrvaneChInfo.h"

namespace ORVANE {

class OrvaneEditorChNamesStLinkIcon : public QPushButton, public ZOZO::IParameterObserver {
    Q_OBJECT
public:
    enum State : int {
        STATE_FIXED = 0,     // fixed pair: drawn linked, never re-evaluated
        STATE_LINKED = 1,
        STATE_UNLINKED = 2,
        STATE_ACCEPTED = 3,  // drawn empty
    };
    static constexpr int kWidth = 9;
    static constexpr int kHeight = 31;

    explicit OrvaneEditorChNamesStLinkIcon(QWidget* parent = nullptr);
    ~OrvaneEditorChNamesStLinkIcon() override;

    // 0x80000000, the old pair kept, unless both are valid and second is the
    // channel after first.
    kerr_t setCh(const OrvaneChInfo& first, const OrvaneChInfo& second);
    const OrvaneChInfo& firstCh() const { return m_First; }
    const OrvaneChInfo& secondCh() const { return m_Second; }
    kerr_t setIconState(int state);
    int IconState() const { return m_State; }
    kerr_t setRow(int row);
    int row() const { return m_Row; }
    const QPixmap& iconPixmap() const;

    void onValueChanged(ZOZO::ParameterAccessor accessor) override;

signals:
    void linkStatusChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_Row;
    int m_State;
    OrvaneChInfo m_First;
    OrvaneChInfo m_Second;
};

}  // namespace ORVANE

#endif
