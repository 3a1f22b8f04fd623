// Member rules: the card operations, card change, transfer and the card's figures.
#pragma once
#include <QString>

#include "common/Refusal.h"

namespace members {

using common::Check;

// A card's figures as the card dialogs show them, read from its row.
struct CardRow {
    bool found = false;
    QString card, name, discountMethod, level, state, otherInfo;
    double balance = 0;   // [卡内余额]
    double spending = 0;  // [累计消费]
    bool usable() const { return state == QStringLiteral("可用"); }
    static CardRow read(const QString& card);
};

// What the card change dialog holds when "确定" is pressed.
struct CardChange {
    QString oldCard, newCard, oldPassword, newPassword, confirmation;
};

// What the transfer dialog holds when "确定" is pressed.
struct Transfer {
    QString source, destination;
    bool wholeBalance = true;  // "全部金额"
    double amount = 0;         // "指定金额"
};

// The card operations of the member list: loss report and its cancellation
// (through the member password), card change and transfer of stored value.
// Every command re-reads the rows it changes inside one transaction; a
// refusal comes before the first write.
class CardOperations {
public:
    enum ChangeField { NewCard, OldPassword, NewPassword };
    enum TransferField { Amount, Destination, None };

    // Why the loss report / its cancellation cannot start; nullopt when it can.
    static Check lossMayStart(const CardRow& c, bool report);
    // Why a card change cannot start (the walk-in card, a card not usable).
    static Check changeMayStart(const CardRow& c);
    // Checks of the card change's "确定" against the rows as they are now.
    static Check validateChange(const CardChange& ch);
    // Rewrites the card number in every table that carries it, the member's
    // held bills included, the member row last; stores the new password.
    // A refusal is returned instead and nothing is written.
    static Check change(const CardChange& ch);

    static Check transferMayStart(const CardRow& source);
    // The checks before the password is asked, against the rows as they are now.
    static Check validateTransfer(const Transfer& t);
    // Moves the amount (the whole balance held now, or the given amount).
    static Check transfer(const Transfer& t);
};

}  // namespace members
