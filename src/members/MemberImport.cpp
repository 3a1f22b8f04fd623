/*
 * Brings spreadsheet rows in as members in two passes. check goes through the rows without writing
 * and gathers every problem by row number; run repeats that check, stops at a refusal, and only
 * then books all rows through ImportedMembers in one transaction. Both passes build their fields
 * with canonicalLevel and fieldsOf and parse numbers with the same boxes. run reads parsed
 * balances and dates without testing them, so a rule loosened in check must be matched in run.
 */
#include "members/MemberImport.h"

#include <QHash>
#include <QSet>

#include "data/Amount.h"
#include "data/Connection.h"
#include "data/DateText.h"
#include "data/GlossdeskDM.h"
#include "data/Money.h"
#include "data/Scratch.h"
#include "data/Sql.h"
#include "members/CardLevels.h"
#include "members/MemberEditor.h"

namespace members {

namespace {

// Cell positions within a row, in the order of the sheet's columns. A new column must be added
// here at its place and in kColumns together, or later cells are read as the wrong field. Discount
// holds the name of a discount method, not a rate.
enum Column { Card, Name, Sex, Phone, Address, BirthDate, Level, Discount, Balance, Points, Joined, Remark };

// An empty balance cell counts as 0. check and run share this box, so a cell that passed the check
// parses again under the same rules.
data::NumberBox balanceBox() {
    data::NumberBox b;
    b.empty = 0.0;
    return b;
}

// The data:: qualifier on the inner call is needed: without it the function would call itself.
data::NumberBox pointsBox() {
    data::NumberBox b = data::pointsBox();
    b.empty = 0.0;
    return b;
}

// The service rate of each level: a new member's rate, as the editor sets it.
QHash<QString, double> levelRates() {
    // Keys are lower case, so look-ups must lower the level name too. The walk-in level is left
    // out because imported members cannot be given it.
    QHash<QString, double> rates;
    for (const QVariantMap& r :
         data::sql::rows(QStringLiteral("select [会员卡等级],[服务折扣] from [储值卡等级] where [会员卡等级]<>'无卡客户'")))
        rates.insert(r.value(QStringLiteral("会员卡等级")).toString().toLower(),
                     r.value(QStringLiteral("服务折扣")).toDouble());
    return rates;
}

// Finds the configured spelling of a typed name, ignoring case: "gold" gives "Gold" when that is
// how the list has it. It serves discount methods as well as levels. Empty text means no match,
// which check reports as an unknown name.
QString canonicalLevel(const QStringList& levels, const QString& typed) {
    for (const QString& l : levels)
        if (l.compare(typed, Qt::CaseInsensitive) == 0) return l;
    return {};
}

// Cells are indexed without a bounds check, so a row must carry all twelve. Fields the sheet has
// no column for keep the defaults of MemberFields: no password, no end date, usable, automatic
// upgrade on.
MemberFields fieldsOf(const QStringList& cell, const QString& level, const QString& method, double rate) {
    MemberFields f;
    f.card = cell[Card];
    f.name = cell[Name];
    f.sex = cell[Sex];
    f.phone = cell[Phone];
    f.address = cell[Address];
    f.birthDate = cell[BirthDate];
    f.level = level;
    f.discountMethod = method;
    f.points = cell[Points].isEmpty() ? QStringLiteral("0") : cell[Points];
    f.discountRate = data::Money::shortest(rate);
    f.remark = cell[Remark];
    return f;
}

}  // namespace

// A row with several faults yields one entry with the texts joined; a row without faults yields
// none, so an empty list means that everything may be booked.
QList<common::RowProblem> MemberImport::check(const QList<common::SheetRow>& rows) {
    const QStringList levels = CardLevels::memberLevels();
    const QStringList methods = DiscountMethods::names();
    // The cards already taken, read once: a look-up per row would dominate a
    // large import.
    QSet<QString> taken;
    for (const QString& card :
         data::listColumn(QStringLiteral("select [会员卡号] from [会员信息]"), QStringLiteral("会员卡号")))
        taken.insert(card.toLower());
    QHash<QString, int> inFile;
    QList<common::RowProblem> problems;
    for (const common::SheetRow& r : rows) {
        const QStringList& cell = r.cells;
        QStringList why;
        const QString level = canonicalLevel(levels, cell[Level]);
        const QString method = canonicalLevel(methods, cell[Discount]);
        // An unknown level or method goes in as typed, so that the editor's checks see the text
        // and not an empty field. The rate 1 is enough here because nothing of f is stored; run
        // looks up the level's own rate.
        MemberFields f = fieldsOf(cell, level.isEmpty() ? cell[Level] : level, method.isEmpty() ? cell[Discount] : method, 1);
        // The editor's own checks first (card, name, level, method, points,
        // birth date, a card number already taken).
        if (const common::Check c = MemberEditor::validate(f, false)) why.append(c->text);
        // validate ran with adding off, so it does not look for taken cards; the set read above
        // answers that here, ignoring case.
        if (!cell[Card].isEmpty() && taken.contains(cell[Card].toLower())) why.append(QStringLiteral("重复的会员卡号！"));
        if (!cell[Card].isEmpty()) {
            // value() gives 0 for a card not seen yet, which is why only a number above 0 means a
            // repeat. The first row stays recorded: with one card in rows 2, 5 and 9, both 5 and 9
            // point to row 2.
            if (const int first = inFile.value(cell[Card].toLower()); first > 0)
                why.append(QStringLiteral("会员卡号“%1”与第%2行重复").arg(cell[Card]).arg(first));
            else
                inFile.insert(cell[Card].toLower(), r.number);
        }
        if (!cell[Level].isEmpty() && level.isEmpty()) why.append(QStringLiteral("会员卡等级“%1”不存在").arg(cell[Level]));
        if (!cell[Discount].isEmpty() && method.isEmpty())
            why.append(QStringLiteral("优惠方式“%1”不存在").arg(cell[Discount]));
        // An empty sex passes; run fills it in before booking.
        if (!cell[Sex].isEmpty() && cell[Sex] != QStringLiteral("男") && cell[Sex] != QStringLiteral("女"))
            why.append(QStringLiteral("性别只能是男或女"));
        if (const data::Typed t = data::parseAmount(cell[Balance], QStringLiteral("卡内余额"), balanceBox()); !t)
            why.append(t.refusal());
        if (const data::Typed t = data::parseNumber(cell[Points], QStringLiteral("会员积分"), pointsBox()); !t)
            why.append(t.refusal());
        if (!cell[Joined].isEmpty() && !data::DateText::parseDate(cell[Joined]))
            why.append(QStringLiteral("加入日期不是有效的日期！"));
        // The editor's checks and the direct ones above can give the same text for one cell; it is
        // shown once.
        why.removeDuplicates();
        if (!why.isEmpty()) problems.append({r.number, why.join(QStringLiteral("；"))});
    }
    return problems;
}

// A refusal returns before the transaction opens. The lists are read again because check does not
// hand back what it resolved.
common::Check MemberImport::run(const QList<QStringList>& sheet, const QDateTime& now, const QString& operatorName,
                                const common::ImportProgress& progress) {
    const QList<common::SheetRow> rows = common::dataRows(sheet, kColumns);
    if (const common::Check refused = common::problemsRefusal(check(rows))) return refused;
    const QStringList levels = CardLevels::memberLevels();
    const QStringList methods = DiscountMethods::names();
    const QHash<QString, double> rates = levelRates();
    data::Transaction t(dm().mainADOC);
    // Every row was checked: none can fail on its own, so no savepoint per
    // row; a failing write ends the whole import with nothing written.
    ImportedMembers booked(now, operatorName);
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList& cell = rows[i].cells;
        const QString level = canonicalLevel(levels, cell[Level]);
        // The discount rate comes from the level, not from the sheet; a level missing from the
        // rates gets 1.
        MemberFields f = fieldsOf(cell, level, canonicalLevel(methods, cell[Discount]), rates.value(level.toLower(), 1));
        if (f.sex.isEmpty()) f.sex = QStringLiteral("男");
        // Dereferenced without a test because check parsed this cell with the same box. The label
        // is empty since it would only appear in a refusal.
        const double balance = *data::parseAmount(cell[Balance], {}, balanceBox());
        // The join day of the old system keeps the member's history; without
        // one the member joins today.
        const QDate joined = cell[Joined].isEmpty() ? now.date() : *data::DateText::parseDate(cell[Joined]);
        booked.add(f, balance, joined);
        // Reported while the transaction is still open: even the last call, with i + 1 equal to
        // the row count, comes before the commit.
        common::reportProgress(progress, i + 1, static_cast<int>(rows.size()));
    }
    t.commit();
    return std::nullopt;
}

}  // namespace members
