// The goods import dialog "导入商品信息".
#pragma once
#include "common/importdialog.h"

// Plugs the goods import into the shared dialog through two overrides: one writes the sheet, the
// other refreshes the lists.
class TdrspxxForm : public common::ImportDialog {
    Q_OBJECT
public:
    explicit TdrspxxForm(QWidget* parent = nullptr);

protected:
    common::Check importSheet(const QList<QStringList>& sheet, const common::ImportProgress& progress) override;
    void reopenLists() override;
};

extern TdrspxxForm* drspxxForm;
