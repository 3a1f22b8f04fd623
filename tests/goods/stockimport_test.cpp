/*
 * Drives the goods page and the member list through their own buttons and checks what stock
 * returns and spreadsheet imports leave in the database. A handler given to dialogs.on before a
 * click plays the user inside the dialog which that click opens, and files.answer sets beforehand
 * the path the file chooser returns. Afterwards the tests read the tables through db and the
 * messages through msgs. Rights depend on the operator set with setCurrentOperator, so a switch of
 * operator has to come before the click it should affect.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/Session.h"
#include "common/grid.h"
#include "goods/drspxx.h"
#include "goods/goodspage.h"
#include "goods/spjth.h"
#include "members/drhyxx.h"
#include "members/memberlist.h"
#include "support/screenfixture.h"
#include "support/fakefiles.h"

namespace {

class StockScreens : public support::StartUpTest {
protected:
    void SetUp() override {
        // The clock and the two goods are in place before startUp(), so the pages come up with
        // them. 0007 is an ordinary article with 5 in stock, 0100 a service with none.
        ScreenTest::SetUp();
        clock.set(QDateTime(QDate(2025, 3, 7), QTime(10, 30)));
        db.exec(
            "insert into [商品信息] ([商品编号],[商品名称],[所属类别],[数量],[进货单价],[预售单价]) "
            "values ('0007','洗发水','洗护用品',5,20,38.5), ('0100','面部护理','服务类',0,0,128)");
        startUp();
        common::setCurrentOperator("超级用户");
    }
    void select(const QString& number) {
        common::Grid* g = goodsPage->goodsGrid;
        auto& ds = g->datasetModel()->dataset();
        // The loop sees fetched rows only, so the rest is loaded first. A number that is not found
        // leaves the current row as it was.
        ds.fetchAll();
        for (int r = 0; r < ds.fetchedCount(); ++r)
            if (ds.value(r, ds.columnIndex("商品编号")).toString() == number) g->setCurrentIndex(g->model()->index(r, 1));
    }
    double stock(const QString& n) {
        return db.scalar("select [数量] from [商品信息] where [商品编号]=:n", {{"n", n}}).toDouble();
    }
    support::FakeFiles files;
};

}  // namespace

TEST_F(StockScreens, ReturnFromTheGoodsPageShowsTheItemAndBooksTheMovement) {
    select("0007");
    dialogs.on<TspjthForm>([](TspjthForm& f) {
        EXPECT_EQ(f.windowTitle(), "商品进退货");
        EXPECT_TRUE(f.receiveRadio->isChecked());
        EXPECT_EQ(f.numberLabel->text(), "0007");
        EXPECT_EQ(f.nameLabel->text(), "洗发水");
        EXPECT_EQ(f.purchasePriceLabel->text(), "20元");
        EXPECT_EQ(f.salePriceLabel->text(), "38.5元");
        EXPECT_EQ(f.stockLabel->text(), "5");
        EXPECT_EQ(f.quantityCaption->text(), "进货数量：");
        EXPECT_TRUE(f.quantityEdit->text().isEmpty());
        f.returnRadio->setChecked(true);
        EXPECT_EQ(f.quantityCaption->text(), "退货数量：");
        // Returned goods leave the shop: 5 in stock less 3 gives the 2 expected after the click.
        f.quantityEdit->setText("3");
        // The blanks around the remark must not reach the table, where 破损 alone is expected.
        f.remarkEdit->setText(" 破损 ");
        f.okButton->click();
    });
    goodsPage->stockButton->click();
    EXPECT_EQ(stock("0007"), 2);
    EXPECT_EQ(db.scalar("select [备注] from [商品进退单]").toString(), "破损");
    EXPECT_TRUE(msgs.texts().isEmpty());

    // A service keeps no stock: refused before the dialog opens.
    select("0100");
    goodsPage->stockButton->click();
    EXPECT_EQ(msgs.texts(), (QStringList{"服务类商品不能进退货！"}));
}

TEST_F(StockScreens, GoodsImportFromTheTemplateFolderWithProgressAndSuccess) {
    files.answer(QStringLiteral(MRY_SHEETS "/goods.xlsx"));
    dialogs.on<TdrspxxForm>([](TdrspxxForm& f) {
        EXPECT_EQ(f.windowTitle(), "导入商品信息");
        EXPECT_EQ(f.titleLabel->text(), "数据导入");
        EXPECT_EQ(f.chooseButton->text(), "选择Execl文件");
        EXPECT_EQ(f.noteLabel->text(), "注：导入文件中的商品编号在所有商品信息中要保证唯一性！");
        EXPECT_TRUE(f.fileEdit->text().isEmpty());
        // This click yields the first of the two messages expected below and must leave the dialog
        // open for the steps that follow.
        f.importButton->click();  // no file yet
        f.chooseButton->click();
        EXPECT_TRUE(f.fileEdit->text().endsWith("goods.xlsx"));
        f.importButton->click();
    });
    goodsPage->importButton->click();
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_TRUE(files.asked[0].path.endsWith("/模板文件"));
    EXPECT_EQ(files.asked[0].filter, "*.xls;;*.xlsx;;*.csv");
    EXPECT_EQ(msgs.texts(), (QStringList{"请选择导入商品的Execl文件！", "数据导入成功！"}));
    EXPECT_EQ(db.count("商品信息"), 6);
    // The catalogue shows the new goods at once.
    auto& ds = goodsPage->goodsGrid->datasetModel()->dataset();
    ds.fetchAll();
    EXPECT_EQ(ds.fetchedCount(), 6);
}

TEST_F(StockScreens, MemberImportAsksTheRightToAddMembers) {
    // The new operator gets a row but no rights, which is enough for the import to be refused.
    db.exec("insert into [操作人员] values ('王丽','x')");
    common::setCurrentOperator("王丽");
    memberListPage->importButton->click();
    EXPECT_EQ(msgs.texts(), (QStringList{"对不起，您无权进行添加会员操作！"}));

    common::setCurrentOperator("超级用户");
    QTemporaryDir dir;
    const QString path = dir.filePath("members.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "会员卡号,会员姓名,性别,联系电话,联系地址,出生日期,会员卡等级,优惠方式,卡内余额,会员积分,加入日期,备注\n"
        "1001,张三,女,13900000001,,1980-05-06,普通会员,不优惠,100,10,2020-01-02,\n");
    // Closing flushes the text to disk before the import reads the file by its path.
    f.close();
    files.answer(path);
    dialogs.on<TdrhyxxForm>([](TdrhyxxForm& f) {
        EXPECT_EQ(f.windowTitle(), "导入会员信息");
        f.chooseButton->click();
        f.importButton->click();
    });
    memberListPage->importButton->click();
    // The refusal from the first half is still in the list, so only the last message is compared.
    EXPECT_EQ(msgs.texts().last(), "数据导入成功！");
    EXPECT_EQ(db.count("会员信息", "[会员卡号]='1001'"), 1);
}
