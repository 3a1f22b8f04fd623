/*
 * Gives the shared import dialog its texts, runs GoodsImport with the current operator and today's
 * date, and supplies the refresh of the goods lists.
 */
#include "goods/drspxx.h"

#include "common/Clock.h"
#include "common/Session.h"
#include "data/GlossdeskDM.h"
#include "goods/GoodsImport.h"

TdrspxxForm* drspxxForm = nullptr;

TdrspxxForm::TdrspxxForm(QWidget* parent)
    : common::ImportDialog(
          {QStringLiteral("导入商品信息"), QStringLiteral("注：导入文件中的商品编号在所有商品信息中要保证唯一性！"),
           QStringLiteral("请选择导入商品的Execl文件！")},
          parent) {}

common::Check TdrspxxForm::importSheet(const QList<QStringList>& sheet, const common::ImportProgress& progress) {
    return goods::GoodsImport::run(sheet, common::currentOperator(), common::clock().today(), progress);
}

void TdrspxxForm::reopenLists() {
    // The catalogue and the points page's goods list.
    TglossdeskDMForm& m = dm();
    m.ADODS_spxx.reopen();
    // Reopened only if it is open already, so an import does not load this list before it is
    // needed.
    if (m.ADODS_spxm.isOpen()) m.ADODS_spxm.reopen();
}
