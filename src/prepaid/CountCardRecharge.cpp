/*
 * Opens and books the sale of prepaid uses for one member. Opening checks the card and fills the
 * working set with the items held; booking checks the card again and writes everything in a single
 * transaction.
 */
#include "prepaid/CountCardRecharge.h"

#include "data/Connection.h"
#include "data/GlossdeskDM.h"
#include "members/MemberEditor.h"
#include "prepaid/CountCardAccount.h"
#include "prepaid/StoredValueRecharge.h"
#include "sales/Checkout.h"

namespace prepaid {

namespace {
const QString kUnusable = QStringLiteral("该会员卡的状态是不可用，不能续费！");
}

CountCardRecharge::Opening CountCardRecharge::open(const QString& card, const QDateTime& now) {
    Opening o;
    const RechargeOpening r = rechargeable(card, kUnusable);
    o.refusal = r.refusal;
    // Without a row the refusal may or may not be set, and the working set is left untouched.
    if (!r.row) return o;
    const sales::MemberRow& m = *r.row;
    CountCardItems::listHeld(m.card, now);
    o.member = CountCardMember{m.card, m.name, m.discountMethod, m.phone};
    return o;
}

QString CountCardRecharge::paymentQuestion(const QString& method, double total) {
    return members::MemberEditor::paymentQuestion(method, total);
}

CountCardRecharge::Booked CountCardRecharge::book(const QString& card, const QString& method, const QString& operatorName) {
    data::Transaction tx(dm().mainADOC);
    // The card is read again because its state may have changed while the window was open.
    const sales::MemberRow m = usableAtBooking(card, kUnusable);
    Booked b;
    b.card = m.card;
    b.name = m.name;
    b.phone = m.phone;
    b.written = CountCardItems::book({m.card, m.name, m.level, method, operatorName});
    // Uses the count just booked on the items, so the total and the item rows move together.
    b.memberTotal = CountCardAccount::moveMemberTotal(m.card, b.written.uses);
    tx.commit();
    return b;
}

}  // namespace prepaid
