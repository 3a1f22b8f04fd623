#include "shell/navpictures.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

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

}  // namespace

QPixmap navigationPixmap(NavPicture picture) {
    const int index = static_cast<int>(picture);
    // S1R1..S3R2 come in pairs per section; S4R1..S4R5 follow.
    const int section = index < 6 ? index / 2 + 1 : 4;
    const int active = index < 6 ? index % 2 + 1 : index - 5;
    const Section& s = sectionOf(section);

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
    const qreal r = qMin(width, height) / 5.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    for (int i = 0; i < 5; ++i) {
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

NavigationArea::NavigationArea(QWidget* parent) : QWidget(parent), pixmap_(navigationPixmap(picture_)) {
    setFixedSize(kNavigationWidth, kNavigationHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void NavigationArea::setPicture(NavPicture p) {
    if (p == picture_) return;
    picture_ = p;
    pixmap_ = navigationPixmap(p);
    repaint();  // at once: a modal window may open over it next
}

void NavigationArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, pixmap_);
}

void NavigationArea::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) Q_EMIT pressed(e->position().toPoint().x(), e->position().toPoint().y());
}

}  // namespace shell
