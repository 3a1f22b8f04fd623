// Removing accumulated business records while the master data stays.
#pragma once
#include <QDate>

namespace maintenance {

// Empties the transaction tables in one transaction. Held tickets that are
// not settled ("挂单") keep their header, lines and commission rows, so a
// later "取单" still finds what it books.
void clearAllRecords();

struct Clearing {
    bool consumptions = false;
    QDate consumptionsFrom, consumptionsTo;
    bool exchanges = false;
    QDate exchangesFrom, exchangesTo;
    bool points = false;
};

// The ticked parts of the selective clearing, in one transaction. The "to"
// day counts whole. A consumption goes with all its lines; held tickets stay.
void clearSelected(const Clearing& c);

}  // namespace maintenance
