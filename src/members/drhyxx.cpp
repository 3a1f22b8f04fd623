/*
 * Fits the shared import dialog to members. The constructor passes the texts to the base class;
 * the overrides hand the sheet to MemberImport with the current time and operator, and reopen the
 * member list.
 */
#include "members/drhyxx.h"

#include "common/Clock.h"
#include "common/Session.h"
#include "data/GlossdeskDM.h"
#include "members/MemberImport.h"

TdrhyxxForm* drhyxxForm = nullptr;

TdrhyxxForm::TdrhyxxForm(QWidget* parent)
    : common::ImportDialog(
          {QStringLiteral("导入会员信息"), QStringLiteral("注：导入文件中的会员卡号在所有会员信息中要保证唯一性！"),
           QStringLiteral("请选择导入会员的Execl文件！")},
          parent) {}

common::Check TdrhyxxForm::importSheet(const QList<QStringList>& sheet, const common::ImportProgress& progress) {
    return members::MemberImport::run(sheet, common::clock().now(), common::currentOperator(), progress);
}

void TdrhyxxForm::reopenLists() { dm().ADODS_hyxx.reopen(); }
