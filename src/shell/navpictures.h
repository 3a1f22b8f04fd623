// The navigation picture and decorations of the main window, drawn by the program.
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
// What a picture shows: its section's title and the captions of its rows.
QString navigationTitle(NavPicture picture);
QStringList navigationRowCaptions(NavPicture picture);
// The band of a row (1 based) in picture pixels.
QRect navigationRowRect(int row);

// The clickable navigation picture: click positions are picture pixels.
// From the keyboard it takes the focus, the arrow keys move between its
// rows and Enter or Space presses the focused row, as a click on it does;
// readers see it as a list of named rows.
class NavigationArea : public QWidget {
    Q_OBJECT
public:
    explicit NavigationArea(QWidget* parent = nullptr);
    void setPicture(NavPicture p);
    NavPicture picture() const { return picture_; }
    int rowCount() const;
    // The row the keyboard is on (1 based).
    int focusRow() const { return focusRow_; }
    // Presses a row as a click in its middle does.
    void pressRow(int row);

Q_SIGNALS:
    void pressed(int x, int y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void moveFocusRow(int row);
    NavPicture picture_ = NavPicture::S1R1;
    QPixmap pixmap_;
    int focusRow_ = 1;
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
