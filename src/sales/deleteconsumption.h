// 删除当前消费 command of the member page.
#pragma once
#include <QObject>

class MemberPage;

// "删除当前消费" of the member page: the questions, the deletion and what
// the page shows afterwards.
class ConsumptionDeleteCommand : public QObject {
    Q_OBJECT
public:
    explicit ConsumptionDeleteCommand(QObject* parent = nullptr) : QObject(parent) {}
    // Runs on the page's request, once its permission gate has passed.
    void attachTo(MemberPage* page);
    // Deletes the selected consumption of the page; true when deleted.
    bool deleteSelected();

private:
    MemberPage* page_ = nullptr;
};

extern ConsumptionDeleteCommand* consumptionDeleteCommand;
