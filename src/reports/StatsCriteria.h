// Report rules: a statistics page's criteria as a filter.
#pragma once
#include <QString>
#include <QStringList>

#include "data/Filter.h"

namespace reports {

// The criteria of a statistics page as a filter over the rows already read:
// each active criterion adds one condition and all must hold. A drop-down
// restricts only when an entry other than its first ("所有类型", ...) is
// chosen; a text box only when its trimmed text is not empty, and then the
// column must contain that text taken literally.
class Criteria {
public:
    Criteria& choice(const QString& column, const QString& chosen, const QString& noRestriction);
    Criteria& contains(const QString& column, const QString& typed);
    // One box serving several columns: any of them may contain the text.
    Criteria& containsAny(const QStringList& columns, const QString& typed);
    Criteria& atLeast(const QString& column, const QVariant& value);
    Criteria& atMost(const QString& column, const QVariant& value);
    const data::Filter& filter() const { return filter_; }

private:
    data::Filter filter_;
};

}  // namespace reports
