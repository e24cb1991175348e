// Small page widgets of the maintenance view: the three that start an
// initialisation (all memories, the current memory, the Dante module)
// through the confirmation dialog, and the cooling-fan mode setting. Each
// fills the page area (135, 0) 665 x 480 of the view. GUI thread only.
#ifndef ORVANEGUI_DIAG_WIDGET_MAINTENANCEPAGES_H
#define ORVANEGUI_DIAG_WIDGET_MAINTENANCEPAGES_H

#include <QString>

#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

// One "INITIALIZE" button that opens "View_ConfirmInitializeMemory" with
// the widget's "_InitMemoryType".
class Widget_InitMemoryPage : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    Widget_InitMemoryPage(QWidget* parent, const char* objectName, const char* background, const char* initType);
    UIWidgets::PAButton* initializeButton() const { return m_Button; }
    const QString& initType() const { return m_InitType; }

public slots:
    void releaseButton(UIWidgets::PAButton* button);

protected:
    void paintEvent(QPaintEvent* e) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

private:
    QString m_Background;
    QString m_InitType;
    UIWidgets::PAButton* m_Button = nullptr;
};

class Widget_InitAllMemory : public Widget_InitMemoryPage {
    Q_OBJECT
public:
    explicit Widget_InitAllMemory(QWidget* parent);
};

class Widget_InitCurrentMemory : public Widget_InitMemoryPage {
    Q_OBJECT
public:
    explicit Widget_InitCurrentMemory(QWidget* parent);
};

class Widget_InitDante : public Widget_InitMemoryPage {
    Q_OBJECT
public:
    explicit Widget_InitDante(QWidget* parent);
};

// Three radio buttons over "/StaticSetup/Fan:0/Mode:0": High 2, Default 1,
// Low 0.
class Widget_CoolingFanSetting : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    explicit Widget_CoolingFanSetting(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
};

// The colour tone of the touch screen, 0 to 9, chosen with a slider over a
// sample picture and applied to "/Calibration/ScreenCalib:0/ColorTone:0/
// Select:0" with a system backup; it takes effect after a restart.
class Widget_ScreenCalibration : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    explicit Widget_ScreenCalibration(QWidget* parent);
    // The tone of the slider's position; 0 without a slider or with a
    // resolution below 2.
    unsigned int sliderPositionToValue() const;
    kerr_t getModelValue(unsigned int& value, const QString& address) const;
    kerr_t setModelValue(unsigned int value, const QString& address);

public slots:
    void releaseButton(UIWidgets::PAButton* button);
    void sliderValueChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
};

extern const char* const bright_image_names[10];

}  // namespace ORVANE

#endif
