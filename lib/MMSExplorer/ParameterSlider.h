// The explorer's slider: the value of the integer parameter in focus in the
// monitoring list as a position between its minimum and maximum. It follows
// the parameter's changes; the developer's moves reach the explorer window,
// which writes them (the slider itself never writes). Positions the program
// sets (an attach, a refresh, a followed change) are set silently, so they
// are never written back. A range that does not fit the slider's signed
// positions (an unsigned 32-bit maximum above 2147483647) is not shown: the
// slider stays disabled for that parameter.
#ifndef MMSEXPLORER_PARAMETERSLIDER_H
#define MMSEXPLORER_PARAMETERSLIDER_H

#include <QSlider>

#include "MMSExplorer/IExplorerModelData.h"

namespace UI {

class MMSExplorer;

class ParameterSlider : public QSlider, public IExplorerModelDataObserver {
public:
    // Vertical, as Qt's slider; explorer is the parent and receives the
    // moves (may be null: nobody does).
    explicit ParameterSlider(MMSExplorer* explorer);
    ParameterSlider(Qt::Orientation orientation, MMSExplorer* explorer);
    ~ParameterSlider() override;

    // Attaches to data (registered as its observer), or detaches for null.
    kerr_t changeModelData(IExplorerModelData* data);
    // Range and position from the attached parameter; 0x80000000 when its
    // range does not fit.
    kerr_t update();
    kerr_t dataChanged(const IExplorerModelData& data, unsigned int kind) override;

    IExplorerModelData* modelData() const { return mp_modelData; }

private:
    void connectExplorer();
    void setSilently(int position);

    MMSExplorer* mp_explorer;
    IExplorerModelData* mp_modelData;
    bool m_Ranged;  // the attached parameter's range is shown
};

}  // namespace UI

#endif
