/*
 * Turns typed text into a number, or into the message that refuses it, within the limits a
 * NumberBox sets. The form is scanned first, then sign, decimals and ceiling are checked in that
 * order, so the first broken rule gives the message. The box builders start from the defaults and
 * change what differs; parseAmount and parseQuantity pass straight on to parseNumber.
 */
#include "data/Amount.h"

#include <QStringView>

#include "data/Money.h"

namespace data {

namespace {

// The word for 0 is empty because a box without decimals gets its own message and does not come
// here.
QString decimalsText(int n) {
    static const char* const words[] = {"", "一", "两", "三", "四"};
    return n < 5 ? QString::fromUtf8(words[n]) : QString::number(n);
}

}  // namespace

Typed parseNumber(const QString& text, const QString& field, const NumberBox& box) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        // The box's own value for an empty field is returned as it is, without the checks below.
        if (box.empty) return Typed::of(*box.empty);
        return Typed::refused(field + QStringLiteral("不是有效的") + box.kind + QStringLiteral("！"));
    }
    // Scanned by hand rather than by a pattern: an import checks every
    // number of every row. Only ASCII digits count.
    const auto digit = [&t](qsizetype i) { return i < t.size() && t.at(i) >= u'0' && t.at(i) <= u'9'; };
    qsizetype i = 0;
    const QChar sign = (t.at(0) == u'+' || t.at(0) == u'-') ? t.at(0) : QChar();
    if (!sign.isNull()) ++i;
    const qsizetype wholeStart = i;
    while (digit(i)) ++i;
    const qsizetype wholeLength = i - wholeStart;
    QStringView fraction;
    if (i < t.size() && t.at(i) == u'.') {
        const qsizetype start = ++i;
        while (digit(i)) ++i;
        fraction = QStringView(t).mid(start, i - start);
    }
    // "5." and ".5" pass, a lone "." does not; "1.2.3" stops the scan at its second point and is
    // refused.
    if (i != t.size() || (wholeLength == 0 && fraction.isEmpty()))
        return Typed::refused(field + QStringLiteral("不是有效的") + box.kind + QStringLiteral("！"));
    const bool minus = sign == u'-';
    // "+5" is refused here as malformed and "-5" as negative.
    if (!sign.isNull() && !box.negative) {
        if (minus) return Typed::refused(field + QStringLiteral("不能是负数！"));
        return Typed::refused(field + QStringLiteral("不是有效的") + box.kind + QStringLiteral("！"));
    }
    // Trailing zeros beyond the shown decimals change nothing; any other
    // digit there would be cut silently.
    for (qsizetype d = box.decimals; d < fraction.size(); ++d) {
        // With two decimals "12.500" passes, while "12.505" is refused for its third digit.
        if (fraction.at(d) != QLatin1Char('0')) {
            if (box.decimals == 0) return Typed::refused(field + QStringLiteral("必须是整数！"));
            return Typed::refused(field + QStringLiteral("最多只能有") + decimalsText(box.decimals) +
                                  QStringLiteral("位小数！"));
        }
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    const auto limit = [&box] { return Money::fixed(box.ceiling, box.decimals); };
    if (!ok || v > box.ceiling) return Typed::refused(field + QStringLiteral("不能超过") + limit() + QStringLiteral("！"));
    if (v < -box.ceiling) return Typed::refused(field + QStringLiteral("不能低于-") + limit() + QStringLiteral("！"));
    return Typed::of(v == 0 ? 0.0 : v);  // no "-0"
}

Typed parseAmount(const QString& text, const QString& field, NumberBox box) { return parseNumber(text, field, box); }

NumberBox quantityBox(int decimals) {
    NumberBox b;
    b.decimals = decimals;
    b.ceiling = kQuantityCeiling;
    b.kind = QStringLiteral("数量");
    return b;
}

NumberBox pointsBox() {
    NumberBox b = quantityBox(0);
    b.ceiling = 99999999;
    b.kind = QStringLiteral("整数");
    return b;
}

NumberBox rateBox() {
    NumberBox b;
    // The two decimals of the default stay: 0.85 passes, 0.855 and 1.01 are refused.
    b.ceiling = 1;
    b.kind = QStringLiteral("折扣率");
    return b;
}

Typed parseQuantity(const QString& text, const QString& field, NumberBox box) { return parseNumber(text, field, box); }

}  // namespace data
