/*
 * Draws the navigation picture in code and reports presses on it as picture coordinates. A
 * NavPicture decides both the section and the highlighted row; drawing, row counts and spoken
 * names come from one table, so they agree. NavigationArea caches the pixmap, keeps a keyboard row
 * of its own and emits pressed for mouse, keys and screen readers alike. A press does not change
 * the picture by itself; that takes a call of setPicture. The accessible classes present the
 * widget as a list and read the area's state at each query.
 */
#include "shell/navpictures.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>

namespace shell {

namespace {

const QColor kRose(176, 48, 96);
const QColor kRoseLight(236, 150, 180);
const QColor kPanel(253, 236, 242);

struct Row {
    QString caption;
    QString glyph;
};

struct Section {
    QString title;
    QList<Row> rows;
};

// The one source of titles, captions, glyphs and row counts. s must be 1 to 4, as sectionOfPicture
// gives it. Each section needs at least one row, or the clamp in moveFocusRow would get an upper
// bound below its lower one.
const Section& sectionOf(int s) {
    static const Section sections[] = {
        {QStringLiteral("消费开单"),
         {{QStringLiteral("会员消费"), QStringLiteral("消")}, {QStringLiteral("会员统计"), QStringLiteral("统")}}},
        {QStringLiteral("会员管理"),
         {{QStringLiteral("会员列表"), QStringLiteral("列")}, {QStringLiteral("会员分级"), QStringLiteral("级")}}},
        {QStringLiteral("事件提醒"),
         {{QStringLiteral("事件提醒"), QStringLiteral("事")}, {QStringLiteral("到期提醒"), QStringLiteral("期")}}},
        {QStringLiteral("系统设置"),
         {{QStringLiteral("会员等级"), QStringLiteral("等")},
          {QStringLiteral("商品设置"), QStringLiteral("商")},
          {QStringLiteral("提醒设置"), QStringLiteral("提")},
          {QStringLiteral("积分设置"), QStringLiteral("积")},
          {QStringLiteral("员工设置"), QStringLiteral("员")}}},
    };
    return sections[s - 1];
}

QFont boldFont(int pixelSize) {
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(true);
    return f;
}

// S1R1..S3R2 come in pairs per section; S4R1..S4R5 follow.
int sectionOfPicture(NavPicture picture) {
    // Depends on the enumerators keeping that order from 0: number 3 gives 3 / 2 + 1 = 2, the
    // second section; 6 and above give 4.
    const int index = static_cast<int>(picture);
    return index < 6 ? index / 2 + 1 : 4;
}

// The highlighted row, 1 based: number 3 gives 3 % 2 + 1 = 2, number 8 gives 8 - 5 = 3, the third
// row of section 4.
int activeRowOf(NavPicture picture) {
    const int index = static_cast<int>(picture);
    return index < 6 ? index % 2 + 1 : index - 5;
}

}  // namespace

QString navigationTitle(NavPicture picture) { return sectionOf(sectionOfPicture(picture)).title; }

QStringList navigationRowCaptions(NavPicture picture) {
    QStringList captions;
    for (const Row& r : sectionOf(sectionOfPicture(picture)).rows) captions.append(r.caption);
    return captions;
}

// Rows repeat every 80 pixels. Row 5 starts at 51 + 4 * 80 = 371 and ends at 415, within the
// height of 430; a sixth row would not fit.
QRect navigationRowRect(int row) { return QRect(10, 51 + (row - 1) * 80, 167, 44); }

QPixmap navigationPixmap(NavPicture picture) {
    const int active = activeRowOf(picture);
    const Section& s = sectionOf(sectionOfPicture(picture));

    QPixmap pm(kNavigationWidth, kNavigationHeight);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(pm.rect(), kPanel);

    // Section title above the rows.
    p.fillRect(QRect(0, 0, kNavigationWidth, 40), kRose);
    p.setPen(Qt::white);
    p.setFont(boldFont(18));
    p.drawText(QRect(0, 0, kNavigationWidth, 40), Qt::AlignCenter, s.title);

    for (int row = 1; row <= s.rows.size(); ++row) {
        // The band of navigationRowRect, half a pixel in on each side: row 2 is drawn from 131.5
        // to 174.5 inside 131 to 175. Change both together, or the focus outline and the rectangle
        // given to readers no longer match the picture.
        const QRectF band(10.5, 51.5 + (row - 1) * 80, 166, 43);
        const bool on = row == active;
        QPainterPath path;
        path.addRoundedRect(band, 8, 8);
        QLinearGradient fill(band.topLeft(), band.bottomLeft());
        fill.setColorAt(0, on ? kRoseLight : Qt::white);
        fill.setColorAt(1, on ? kRose : QColor(250, 228, 236));
        p.fillPath(path, fill);
        p.strokePath(path, QPen(kRose, 1.5));

        // A round badge with the row's character, then the caption.
        const QRectF badge(band.left() + 8, band.top() + 7, 29, 29);
        p.setBrush(on ? QColor(Qt::white) : kRose);
        p.setPen(Qt::NoPen);
        p.drawEllipse(badge);
        p.setPen(on ? kRose : QColor(Qt::white));
        p.setFont(boldFont(15));
        p.drawText(badge, Qt::AlignCenter, s.rows[row - 1].glyph);
        p.setPen(on ? QColor(Qt::white) : QColor(90, 30, 55));
        p.setFont(boldFont(17));
        p.drawText(band.adjusted(46, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, s.rows[row - 1].caption);
    }
    return pm;
}

void Decoration::paintEvent(QPaintEvent*) {
    const int width = this->width();
    const int height = this->height();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, width, height);
    bg.setColorAt(0, QColor(248, 214, 226));
    bg.setColorAt(1, kRoseLight);
    p.fillRect(rect(), bg);
    // A five-petal flower.
    const QPointF centre(width / 2.0, height / 2.0);
    // Petals reach 2r from the centre, 40 percent of the shorter side, so the flower fits whatever
    // size the widget has.
    const qreal r = qMin(width, height) / 5.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 5; ++i) {
        // Without save and restore the shifts and turns would add up from petal to petal.
        p.save();
        p.translate(centre);
        p.rotate(i * 72);
        p.drawEllipse(QPointF(0, -r), r * 0.75, r);
        p.restore();
    }
    p.setBrush(QColor(250, 200, 60));
    p.drawEllipse(centre, r * 0.5, r * 0.5);
}

QIcon toolIcon(const QString& glyph, const QColor& colour) {
    QPixmap pm(32, 32);
    // A new pixmap has undefined pixels; the corners outside the rounded square must be cleared.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 32);
    fill.setColorAt(0, colour.lighter(140));
    fill.setColorAt(1, colour);
    p.setBrush(fill);
    p.setPen(QPen(colour.darker(130), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    p.setPen(Qt::white);
    p.setFont(boldFont(18));
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

namespace {

// One row of the picture as a reader sees it: a list item that can be pressed.
class NavigationRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    NavigationRowAccessible(NavigationArea* area, int row) : area_(area), row_(row) {}
    // Row objects outlive a picture change: going from five rows to two makes rows 3 to 5 invalid
    // until a longer section returns. area_ turns null when the widget is deleted, hence the tests
    // in the methods below.
    bool isValid() const override { return area_ && row_ <= area_->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return area_ ? area_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(area_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        return navigationRowCaptions(area_->picture()).value(row_ - 1);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!area_) return {};
        const QRect r = navigationRowRect(row_);
        return QRect(area_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        s.selectable = true;
        // Focused is the row the arrow keys are on, selected the one the picture highlights; they
        // differ once the arrow keys move.
        if (area_ && area_->hasFocus() && area_->focusRow() == row_) s.focused = true;
        if (area_ && activeRowOf(area_->picture()) == row_) s.selected = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid()) area_->pressRow(row_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<NavigationArea> area_;
    int row_;
};

// The picture as a list whose items are its rows, named by the section title.
class NavigationAccessible : public QAccessibleWidget {
public:
    explicit NavigationAccessible(NavigationArea* area) : QAccessibleWidget(area, QAccessible::List) {}
    ~NavigationAccessible() override {
        // Registered interfaces sit in Qt's cache, so they are removed by id; a plain delete would
        // leave a dead entry there.
        for (QAccessibleInterface* row : rows_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(row));
    }
    NavigationArea* area() const { return static_cast<NavigationArea*>(widget()); }
    int childCount() const override { return area()->rowCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Rows are made on first request and in order, so rows_[i] is row i + 1: child(4) on an
        // empty list creates five. They are kept for later pictures, so a reader meets the same
        // object for the same row number.
        while (rows_.size() <= index) {
            auto* row = new NavigationRowAccessible(area(), static_cast<int>(rows_.size()) + 1);
            QAccessible::registerAccessibleInterface(row);
            rows_.append(row);
        }
        return rows_[index];
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // rows_ may still hold rows of a longer section; the childCount bound makes those give -1.
        for (int i = 0; i < rows_.size() && i < childCount(); ++i)
            if (rows_[i] == child) return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override { return area()->hasFocus() ? child(area()->focusRow() - 1) : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = area()->mapFromGlobal(QPoint(x, y));
        const int row = navigationRow(p.x(), p.y());
        return row > 0 ? child(row - 1) : nullptr;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return navigationTitle(area()->picture());
        return QAccessibleWidget::text(t);
    }

private:
    mutable QList<QAccessibleInterface*> rows_;
};

QAccessibleInterface* navigationAccessibleFactory(const QString&, QObject* object) {
    // Null for other objects lets Qt go on to its own interfaces.
    if (auto* area = qobject_cast<NavigationArea*>(object)) return new NavigationAccessible(area);
    return nullptr;
}

}  // namespace

// pixmap_ is drawn from picture_, so picture_ must stay declared before it in the class.
NavigationArea::NavigationArea(QWidget* parent) : QWidget(parent), pixmap_(navigationPixmap(picture_)) {
    static const bool installed = [] {
        QAccessible::installFactory(navigationAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFixedSize(kNavigationWidth, kNavigationHeight);
    // Qt no longer clears the background, so paintEvent must cover the whole widget. It does: the
    // pixmap has the same fixed size and is filled completely.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

int NavigationArea::rowCount() const { return static_cast<int>(navigationRowCaptions(picture_).size()); }

void NavigationArea::setPicture(NavPicture p) {
    if (p == picture_) return;
    picture_ = p;
    pixmap_ = navigationPixmap(p);
    // Also keeps the keyboard row in range: after row 5 of section 4, a change to S1R1 puts it on
    // row 1.
    focusRow_ = activeRowOf(p);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    repaint();  // at once: a modal window may open over it next
}

// Sends the middle of the row, so the receiver needs no second path for keys and readers: row 1
// gives (93, 72). Rows outside the section do nothing.
void NavigationArea::pressRow(int row) {
    if (row < 1 || row > rowCount()) return;
    const QPoint centre = navigationRowRect(row).center();
    Q_EMIT pressed(centre.x(), centre.y());
}

// Stops at the ends instead of wrapping: Up on row 1 stays on 1. Readers are told only while the
// widget has the focus, and by the zero-based child index, hence the - 1.
void NavigationArea::moveFocusRow(int row) {
    focusRow_ = std::clamp(row, 1, rowCount());
    update();
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(focusRow_ - 1);
        QAccessible::updateAccessibility(&focus);
    }
}

void NavigationArea::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Up: moveFocusRow(focusRow_ - 1); return;
    case Qt::Key_Down: moveFocusRow(focusRow_ + 1); return;
    case Qt::Key_Home: moveFocusRow(1); return;
    case Qt::Key_End: moveFocusRow(rowCount()); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: pressRow(focusRow_); return;
    // The base class ignores the event, so other keys can reach the parent widget.
    default: QWidget::keyPressEvent(e);
    }
}

void NavigationArea::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // The row stays the same; the call is for the repaint and for the event that tells a reader
    // which row has the focus.
    moveFocusRow(focusRow_);
}

void NavigationArea::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
}

void NavigationArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, pixmap_);
    if (hasFocus()) {
        // The keyboard's row, outlined like a focused button.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 40, 40), 1.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(navigationRowRect(focusRow_)).adjusted(-3, -3, 2, 2), 9, 9);
    }
}

void NavigationArea::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint at = e->position().toPoint();
    // A press between rows leaves the keyboard row alone but is still emitted. The row is set
    // before the signal, so a receiver that calls setPicture has the last word on it.
    if (const int row = navigationRow(at.x(), at.y()); row > 0 && row <= rowCount()) focusRow_ = row;
    Q_EMIT pressed(at.x(), at.y());
}

}  // namespace shell
