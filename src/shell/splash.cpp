/*
 * Paints the start-up window directly, without child widgets: a diagonal gradient, then three
 * centred lines of text.
 */
#include "shell/splash.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

TsplashForm* splashForm = nullptr;

TsplashForm::TsplashForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setFixedSize(500, 228);
    // Centres within the area left free by task bars; without a screen the position is left to the
    // system.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

void TsplashForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, width(), height());
    g.setColorAt(0, QColor(196, 58, 110));
    g.setColorAt(1, QColor(250, 190, 210));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 50, width(), 60), Qt::AlignCenter, QStringLiteral("禾朗美容院管理系统"));
    f.setPointSize(11);
    f.setBold(false);
    // The painter holds its own copy of the font, so changes to f count only after another
    // setFont.
    p.setFont(f);
    p.drawText(QRect(0, 120, width(), 30), Qt::AlignCenter, QStringLiteral("管理软件  禾朗更专业"));
    p.drawText(QRect(0, 180, width(), 30), Qt::AlignCenter, QStringLiteral("正在启动，请稍候……"));
}
