/*
 * Finds the window for a statistics name and opens it, for the hub's buttons and for callers that
 * know only the name. openerOf() answers with an empty function when the name is unknown or its
 * window does not exist, and the other functions test for that. openStatistic() adds the
 * permission check in front of showStatistic().
 */
#include "reports/tjbb.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "common/Command.h"
#include "common/Permission.h"
#include "reports/hycztj.h"
#include "reports/hyqktj.h"
#include "reports/hyxftj.h"
#include "reports/kcsptj.h"
#include "reports/ygtctj.h"
#include "reports/zhtj.h"
#include "reports/statspage.h"

namespace {

// The screen of a function name and how it opens (prepared for today, modally).
std::function<void()> openerOf(const QString& name) {
    // Built on each call, so it holds the window pointers as they are now; a static table would
    // keep the nulls of an early call.
    const QHash<QString, reports::StatsWindow*> windows{
        {QStringLiteral("会员情况统计"), hyqktjForm}, {QStringLiteral("会员消费统计"), hyxftjForm},
        {QStringLiteral("会员充值统计"), hycztjForm}, {QStringLiteral("兑换商品统计"), dhsptjForm},
        {QStringLiteral("库存商品统计"), kcsptjForm}, {QStringLiteral("商品消费统计"), spxftjForm}};
    if (reports::StatsWindow* w = windows.value(name)) return [w] { w->showModal(); };
    if (name == QStringLiteral("综合统计") && zhtjForm) return [] { zhtjForm->showModal(); };
    // TygtctjForm is a plain QDialog, not a StatsWindow, so it cannot go in the table.
    if (name == QStringLiteral("员工提成统计") && ygtctjForm) return [] { ygtctjForm->showModal(); };
    return {};
}

}  // namespace

namespace reports {

void openStatistic(const QString& name) {
    if (!openerOf(name)) return;
    common::runCommand([&] {
        if (common::CheckPermission(name)) showStatistic(name);
    });
}

void showStatistic(const QString& name) {
    if (const auto open = openerOf(name)) open();
}

}  // namespace reports

const QStringList& TtjbbForm::names() {
    static const QStringList list{QStringLiteral("会员情况统计"), QStringLiteral("会员消费统计"),
                                  QStringLiteral("会员充值统计"), QStringLiteral("兑换商品统计"),
                                  QStringLiteral("库存商品统计"), QStringLiteral("商品消费统计"),
                                  QStringLiteral("综合统计"),     QStringLiteral("员工提成统计")};
    return list;
}

TtjbbForm::TtjbbForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("统计报表"));
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < names().size(); ++i) {
        const QString name = names()[i];
        auto* b = new QPushButton(name, this);
        b->setMinimumSize(150, 56);
        b->setAutoDefault(false);
        buttons_.insert(name, b);
        // Two buttons to a row: index 3 lands in row 1, column 1.
        grid->addWidget(b, i / 2, i % 2);
        // Decided once, here: the statistics windows must exist before the hub is built, or their
        // buttons stay disabled.
        if (!openerOf(name)) {
            b->setEnabled(false);
            b->setToolTip(QStringLiteral("此统计尚未提供"));
            continue;
        }
        connect(b, &QPushButton::clicked, this, [this, name] { openStatistic(name); });
    }
}

void TtjbbForm::openStatistic(const QString& name) { reports::openStatistic(name); }
