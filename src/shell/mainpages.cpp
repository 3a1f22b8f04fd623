#include "shell/mainform.h"

#include "goods/goodspage.h"
#include "staff/employeepage.h"

// Pages of the page area, by index:
// 0 member page, 1 member list, 2 member tree, 3 event reminders,
// 4 levels and discount methods, 5 goods, 6 reminder settings and data
// clearing, 7 points settings, 8 employees.
void TmainForm::createPages() {
    goodsPage = new GoodsPage;
    setPage(5, goodsPage);
    employeePage = new EmployeePage;
    setPage(8, employeePage);
}
