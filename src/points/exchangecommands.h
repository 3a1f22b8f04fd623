// 兑换商品 tab commands of the member page: add, change and delete an exchange.
#pragma once
#include <QObject>

class MemberPage;

// "增加商品", "修改商品" and "删除商品" of the member page's tab "兑换商品".
class ExchangeCommands : public QObject {
    Q_OBJECT
public:
    explicit ExchangeCommands(QObject* parent = nullptr) : QObject(parent) {}
    // Runs on the page's requests, once their permission gates have passed.
    void attachTo(MemberPage* page);
    void addExchange();
    void modifyExchange();
    void deleteExchange();

Q_SIGNALS:
    // Exchange goods stock changed: the goods page's panel reopens.
    void stockChanged();

private:
    void booked(qint64 points);
    MemberPage* page_ = nullptr;
};

extern ExchangeCommands* exchangeCommands;
