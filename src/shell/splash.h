// Splash window shown at start-up.
#pragma once
#include <QWidget>

// The start-up splash: borderless, 500 x 228, centred, until a login succeeds.
class TsplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TsplashForm(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

extern TsplashForm* splashForm;
