/*
 * Checks the filter that goodsFilter builds from a category and a typed name, by applying it to
 * the goods dataset. One dataset stays open while the cases set their filters in turn, and the
 * numbers still visible are joined into one string.
 */
#include <gtest/gtest.h>

#include "goods/GoodsFilter.h"
#include "support/TestDb.h"

TEST(GoodsFilter, MatchesTheTypedTextLiterally) {
    support::TestDb db;
    // Some names hold characters that are special in quoted text or patterns: a quote, *, % and _.
    // Each occurs in one name, so treating it as a wildcard would show extra rows.
    const std::vector<std::tuple<QString, QString, QString>> goods = {
        {QStringLiteral("0001"), QStringLiteral("洗发水"), QStringLiteral("洗护用品")},
        {QStringLiteral("0002"), QStringLiteral("洗面奶"), QStringLiteral("护肤品")},
        {QStringLiteral("0003"), QStringLiteral("护发'素"), QStringLiteral("洗护用品")},
        {QStringLiteral("0004"), QStringLiteral("精油*特价"), QStringLiteral("护肤品")},
        {QStringLiteral("0005"), QStringLiteral("100%纯露"), QStringLiteral("护肤品")},
        {QStringLiteral("0006"), QStringLiteral("面部护理"), QStringLiteral("服务类")},
        {QStringLiteral("0007"), QStringLiteral("Spa_洗"), QStringLiteral("服务类")},
    };
    for (const auto& [n, name, cat] : goods)
        db.exec(QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[所属类别]) values (:n,:m,:c)"),
                {{QStringLiteral("n"), n}, {QStringLiteral("m"), name}, {QStringLiteral("c"), cat}});
    data::Dataset& ds = db.dm().ADODS_spxx;
    ds.open();
    // Walks the filtered rows from the start; no match gives an empty string.
    auto shown = [&] {
        QStringList numbers;
        for (ds.first(); !ds.eof(); ds.next()) numbers.append(ds.field(QStringLiteral("商品编号")).toString());
        return numbers.join(',');
    };
    // An empty category and 所有类别 both leave the category open. Blanks around the name are dropped,
    // case is ignored, and category and name must both match.
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        {QStringLiteral("所有类别"), QString(), QStringLiteral("0001,0002,0003,0004,0005,0006,0007")},
        {QString(), QStringLiteral(" 洗 "), QStringLiteral("0001,0002,0007")},
        {QStringLiteral("所有类别"), QStringLiteral("洗"), QStringLiteral("0001,0002,0007")},
        {QStringLiteral("护肤品"), QString(), QStringLiteral("0002,0004,0005")},
        {QStringLiteral("护肤品"), QStringLiteral("洗"), QStringLiteral("0002")},
        {QStringLiteral("护"), QString(), QStringLiteral("0001,0002,0003,0004,0005")},  // a category fragment
        {QString(), QStringLiteral("'"), QStringLiteral("0003")},
        {QString(), QStringLiteral("*"), QStringLiteral("0004")},
        {QString(), QStringLiteral("%"), QStringLiteral("0005")},
        {QString(), QStringLiteral("_"), QStringLiteral("0007")},
        {QString(), QStringLiteral("spa"), QStringLiteral("0007")},
        {QStringLiteral("服务类"), QStringLiteral("*"), QString()},
    };
    for (const auto& [category, name, expected] : cases) {
        ds.setFilter(goods::goodsFilter(category, name));
        EXPECT_EQ(shown(), expected) << category.toStdString() << " / " << name.toStdString();
    }
    // The filter stays in force when the grid is reopened.
    ds.reopen();
    // The last case matched nothing, so a lost filter would bring back all seven rows here.
    EXPECT_EQ(shown(), QString());
}
