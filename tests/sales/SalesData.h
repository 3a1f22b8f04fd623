/*
 * Writes members, card levels, goods and points settings straight into the test database with SQL,
 * so that a test can begin from any state without going through the booking code. The defaults
 * describe an ordinary case, and a test spells out just the values it depends on.
 */
#pragma once
// Rows the sales tests start from.
#include <QString>

#include "support/TestDb.h"

namespace salesdata {

// Name, phone and address are the same for every card. The count of remaining uses is not set
// here; a test that needs it updates the row afterwards.
inline void member(support::TestDb& db, const QString& card, const QString& level = QStringLiteral("普通会员"),
                   double balance = 0, double spending = 0, qint64 points = 0, double remainder = 0,
                   const QString& method = QStringLiteral("不优惠"), bool automatic = false,
                   const QString& state = QStringLiteral("可用"), const QString& password = QString()) {
    db.exec(QStringLiteral("insert into [会员信息] ([会员卡号],[会员姓名],[会员卡等级],[会员密码],[优惠方式],[会员积分],"
                           "[当前状态],[卡内余额],[累计消费],[积分余额],[自动升级],[联系电话],[联系地址]) values "
                           "(:k,:n,:l,:p,:m,:j,:s,:b,:f,:e,:a,'13800000000','东街1号')"),
            {{"k", card},
             {"n", QStringLiteral("张丽")},
             {"l", level},
             {"p", password},
             {"m", method},
             {"j", points},
             {"s", state},
             {"b", balance},
             {"f", spending},
             {"e", remainder},
             {"a", automatic ? 1 : 0}});
}

// Each level is inserted under the same card number 09. Note that low goes to the column marked 上
// and high to the one marked 下.
inline void level(support::TestDb& db, const QString& name, double service, double product, int low, int high) {
    db.exec(QStringLiteral("insert into [储值卡等级] ([会员卡编号],[会员卡等级],[服务折扣],[产品折扣],[积分区间（上）],"
                           "[积分区间（下）]) values ('09',:n,:s,:p,:lo,:hi)"),
            {{"n", name}, {"s", service}, {"p", product}, {"lo", low}, {"hi", high}});
}

// The defaults make a stocked product; a service has to pass its own category and a stock of 0.
inline void goods(support::TestDb& db, const QString& number, const QString& name, double price,
                  const QString& category = QStringLiteral("护肤品"), double stock = 10, double minDiscount = 0,
                  int commissionType = 1, double commission = 0, const QString& barcode = QString()) {
    db.exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[预售单价],[数量],[最低折扣],[所属类别],"
                           "[提成类别],[提成比例/金额],[商品条码]) values (:b,:n,:p,:s,:m,:c,:t,:v,:tm)"),
            {{"b", number},
             {"n", name},
             {"p", price},
             {"s", stock},
             {"m", minDiscount},
             {"c", category},
             {"t", commissionType},
             {"v", commission},
             {"tm", barcode}});
}

// Updates the settings in place, so the row must already exist. Referral values left out are
// written as 0, not kept.
inline void pointsSettings(support::TestDb& db, bool enabled, double base, double threshold, int rule, bool carry,
                           bool referral = false, int referralPoints = 0) {
    db.exec(QStringLiteral("update [积分设置] set [启用积分]=:q,[消费积分]=:x,[累计积分]=:l,[积分规则]=:g,[余额累计]=:y,"
                           "[推荐奖励]=:t,[推荐分数]=:f"),
            {{"q", enabled ? 1 : 0},
             {"x", base},
             {"l", threshold},
             {"g", rule},
             {"y", carry ? 1 : 0},
             {"t", referral ? 1 : 0},
             {"f", referralPoints}});
}

}  // namespace salesdata
