// 选择兑换商品 window: the goods a member takes for points, and 修改兑换商品.
#pragma once
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
namespace common {
class Grid;
}

// "选择兑换商品": the goods a member takes for points.
class TxzdhspForm : public QDialog {
    Q_OBJECT
public:
    explicit TxzdhspForm(QWidget* parent = nullptr);
    // Opens for the member; the points left when the exchange was booked.
    std::optional<qint64> exchangeFor(const QString& card, const QString& name, qint64 points);
    qint64 pointsNeeded() const { return needed_; }

    common::Grid* goodsGrid = nullptr;
    QLineEdit* quantityEdit = nullptr;
    QPushButton* addButton = nullptr;
    common::Grid* chosenGrid = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    void reject() override;

private:
    void addClick();
    void removeClick();
    void okClick();
    void closeDatasets();
    QString card_, name_;
    qint64 points_ = 0;
    qint64 needed_ = 0;
    std::optional<qint64> left_;
};

// "修改兑换商品": the pieces of one exchange.
class TdhslForm : public QDialog {
    Q_OBJECT
public:
    explicit TdhslForm(QWidget* parent = nullptr);
    // The points after the change; nullopt when nothing changed.
    std::optional<qint64> changePieces(qint64 recordKey, qint64 pieces);

    QLineEdit* quantityEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void okClick();
    qint64 key_ = 0;
    std::optional<qint64> points_;
};

extern TxzdhspForm* xzdhspForm;
extern TdhslForm* dhslForm;
