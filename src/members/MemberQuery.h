// Member rules: the advanced query's criteria as a filter of the member list.
#pragma once
#include <QString>
#include <optional>
#include <utility>

#include "data/Filter.h"
#include "common/Refusal.h"

namespace members {

// The criteria of the advanced query; a criterion is present when its box
// is ticked. Comparisons carry the operator text ("=", ">", "<") and the typed
// value; date ranges the two date texts.
struct AdvancedCriteria {
    using Compare = std::pair<QString, QString>;
    using Range = std::pair<QString, QString>;
    std::optional<QString> card, name, sex, level, discountMethod;
    std::optional<Compare> points, spending, balance;
    std::optional<Range> joined, born;
    std::optional<QString> phone, state, address, other, documentKind, documentNumber, occupation, email;
};

// Member list searches as literal filters over the rows read: typed text is
// never SQL and never a pattern.
class MemberQuery {
public:
    enum Field { Points, Spending, Balance, JoinedFrom, JoinedTo, BornFrom, BornTo };

    // Card number or name contains the trimmed text; empty text: no filter.
    static data::Filter quick(const QString& text);
    // Refuses a comparison value or a date that is none.
    static common::Check validate(const AdvancedCriteria& c);
    // The conjunction of the ticked criteria in their order; none: no filter.
    static data::Filter advanced(const AdvancedCriteria& c);
};

}  // namespace members
