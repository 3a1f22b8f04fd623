#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>

#include "reports/mypreview.h"
#include "shell/mainform.h"
#include "support/SampleReports.h"
#include "support/screenfixture.h"

// Every window and every page of the main window at the two screens a shop's
// computer has, 1366 x 768 and 1024 x 768: each window fits the screen, and
// inside it no control is cut off by its parent and no caption is wider than
// its label or button. With MRY_LOOK_DIR set (scripts/look.sh runs this under
// a window manager on a virtual display) every one is also saved as a picture.

namespace {

// Room a window has on the screen: the window manager's title bar takes a
// little of the height.
constexpr int kTitleBar = 30;

QString nameOf(const QWidget* w) {
    QString n = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) n += QLatin1Char('#') + w->objectName();
    if (auto* l = qobject_cast<const QLabel*>(w)) n += QStringLiteral(" \"") + l->text() + QLatin1Char('"');
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) n += QStringLiteral(" \"") + b->text() + QLatin1Char('"');
    return n;
}

// Parts of Qt's own composite widgets place their children as they like.
bool ownsItsInside(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QTabWidget*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           QString::fromLatin1(w->metaObject()->className()).startsWith(QLatin1String("QCalendar"));
}

void inspect(const QWidget* parent, const QString& path, QStringList& problems) {
    if (ownsItsInside(parent)) return;
    for (const QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || !child->isVisibleTo(parent)) continue;
        const QString where = path + QStringLiteral(" > ") + nameOf(child);
        if (!parent->rect().contains(child->geometry())) problems << where + QStringLiteral(": cut off by its parent");
        if (auto* l = qobject_cast<const QLabel*>(child); l && !l->wordWrap() && !l->text().isEmpty() &&
                                                          l->pixmap().isNull() && l->textFormat() != Qt::RichText &&
                                                          l->sizeHint().width() > l->width() + 1)
            problems << where + QStringLiteral(": text wider than the label");
        // A caption wider than its button less the frame (the style may ask
        // more room for a button than a short caption needs).
        if (auto* b = qobject_cast<const QAbstractButton*>(child);
            b && !b->text().isEmpty() && b->icon().isNull() && !qobject_cast<const QCheckBox*>(b) &&
            !qobject_cast<const QRadioButton*>(b) &&
            b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) + 4 > b->width())
            problems << where + QStringLiteral(": text wider than the button");
        inspect(child, where, problems);
    }
}

// Shows a window as the program does (the main window and the preview
// maximised, dialogs at their own size), and waits for a window manager to
// have placed it.
void showOn(QWidget* w, QSize screen) {
    const bool maximised = w->windowState() & Qt::WindowMaximized || qobject_cast<TmainForm*>(w);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // No window manager: the screen's size is set by hand.
        w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
        const QRect whole(0, kTitleBar, screen.width(), screen.height() - kTitleBar);
        if (maximised) w->setGeometry(whole);
        w->show();
        QApplication::processEvents();
        if (maximised) w->setGeometry(whole);
    } else {
        maximised ? w->showMaximized() : w->show();
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < (QGuiApplication::platformName() == QLatin1String("offscreen") ? 0 : 400))
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::processEvents();
}

void picture(QWidget* w, const QString& name, QSize screen) {
    const QString dir = qEnvironmentVariable("MRY_LOOK_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    QScreen* s = w->screen();
    // On a display: the window with the frame the window manager gave it.
    const QRect frame = w->frameGeometry();
    const QPixmap shot = QGuiApplication::platformName() == QLatin1String("offscreen")
                           ? w->grab()
                           : s->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    shot.save(QStringLiteral("%1/%2x%3-%4.png").arg(dir).arg(screen.width()).arg(screen.height()).arg(name));
}

class Look : public support::ScreenTest {};

TEST_F(Look, EveryWindowFitsBothScreens) {
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && !w->windowTitle().isEmpty() && !qobject_cast<QMenu*>(w)) windows.append(w);
    ASSERT_GT(windows.size(), 30);
    QStringList problems;
    QList<QSize> screens{QSize(1366, 768), QSize(1024, 768)};
    // On a display, the one screen it has.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) screens = {QGuiApplication::primaryScreen()->size()};
    for (const QSize screen : screens) {
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
        // The print preview is made per document, as here: one over a list of pages.
        reports::TVornPreview preview(support::sampleStatistics(100));
        QList<QWidget*> all = windows;
        all.append(&preview);
        for (QWidget* w : all) {
            const QString name = QString::fromLatin1(w->metaObject()->className());
            showOn(w, screen);
            auto look = [&](const QString& shown) {
                const QSize need = w->minimumSizeHint().expandedTo(w->minimumSize());
                if (need.width() > screen.width() || need.height() > screen.height() - kTitleBar)
                    problems << QStringLiteral("%1 %2: needs %3 x %4").arg(size, shown).arg(need.width()).arg(need.height());
                const QRect room = QGuiApplication::platformName() == QLatin1String("offscreen")
                                     ? QRect(0, 0, screen.width(), screen.height())
                                     : w->screen()->geometry();
                const QRect placed = QGuiApplication::platformName() == QLatin1String("offscreen")
                                       ? QRect(QPoint(0, kTitleBar), w->size())
                                       : w->frameGeometry();
                if (!room.contains(placed))
                    problems
                        << QStringLiteral("%1 %2: shown %3 x %4").arg(size, shown).arg(placed.width()).arg(placed.height());
                inspect(w, size + QLatin1Char(' ') + shown, problems);
                picture(w, shown, screen);
            };
            if (auto* main = qobject_cast<TmainForm*>(w)) {
                for (int page = 0; page < main->pageArea->count(); ++page) {
                    main->pageArea->setCurrentIndex(page);
                    QApplication::processEvents();
                    look(name + QStringLiteral("-page%1").arg(page));
                }
                main->pageArea->setCurrentIndex(0);
            } else {
                look(name);
            }
            w->hide();
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
