// Staff rules: the commission of a line and its split among employees.
#pragma once
#include <QString>
#include <QStringList>

namespace data {
class Dataset;
}

namespace staff {

// What one [员工提成] row is worth. Type 1: the share is a percentage of the
// list price per unit; any other type: an amount in yuan per unit. Both are
// multiplied by the quantity and rounded half to even on the cent.
double commissionMoney(int type, double listPrice, double quantity, double share);
// The service volume of a row: list price times quantity.
double serviceVolume(double listPrice, double quantity);

// The split of one goods line among the employees who served it, kept in the
// working tables [所有员工] (still available) and [临时提成] (given so far)
// until it is handed to the ticket's [临时员工提成].
class CommissionSplit {
public:
    // Every employee available again, no share given.
    static void begin();
    // A share may not exceed what remains (a ten-thousandth of tolerance).
    static bool exceeds(double share, double remaining);
    static void give(const QString& employee, double share);
    // The employee is available again; returns the share taken back.
    static double takeBack(const QString& employee);
    static int givenCount();
    // The list of the shares given (ADODS_tmptc) with its share column named
    // for the line's type: "提成比例(%)" for type 1, "提成金额" otherwise.
    // Not opened: the window binds it first.
    static data::Dataset& sharesList(int type);
    // Copies the shares to the ticket's working set for the line; returns the
    // employees' names each followed by ";".
    static QString confirm(int type, double listPrice, double quantity, qint64 lineKey);
};

}  // namespace staff
