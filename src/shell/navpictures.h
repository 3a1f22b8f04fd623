#pragma once
#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include "shell/Navigation.h"

namespace shell {

// The pictures of the main window, drawn by the program itself.
inline constexpr int kNavigationWidth = 187;
inline constexpr int kNavigationHeight = 430;
QPixmap navigationPixmap(NavPicture picture);  // kNavigationWidth x kNavigationHeight
QIcon toolIcon(const QString& glyph, const QColor& colour);

// The clickable navigation picture: click positions are picture pixels.
class NavigationArea : public QWidget {
    Q_OBJECT
public:
    explicit NavigationArea(QWidget* parent = nullptr);
    void setPicture(NavPicture p);
    NavPicture picture() const { return picture_; }

Q_SIGNALS:
    void pressed(int x, int y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    NavPicture picture_ = NavPicture::S1R1;
    QPixmap pixmap_;
};

}  // namespace shell

namespace shell {

// The decorative picture below the navigation, drawn at whatever size the
// left panel leaves it.
class Decoration : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace shell
