// The member import dialog "导入会员信息".
#pragma once
#include "common/importdialog.h"

class TdrhyxxForm : public common::ImportDialog {
    Q_OBJECT
public:
    explicit TdrhyxxForm(QWidget* parent = nullptr);

protected:
    // Returns MemberImport's verdict unchanged; progress is passed through to it.
    common::Check importSheet(const QList<QStringList>& sheet, const common::ImportProgress& progress) override;
    // Reopens ADODS_hyxx, so its rows are read again.
    void reopenLists() override;
};

extern TdrhyxxForm* drhyxxForm;
