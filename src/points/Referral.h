#pragma once
#include <QString>

namespace points {

// The level a point total belongs to: the first level in table order whose
// range holds the points and whose name differs from the current level.
// Empty when no level fits.
QString levelForPoints(qint64 points, const QString& currentLevel);

// The one-off reward of a member who recommended a new member: when the
// reward is switched on the referrer gains its points and, with automatic
// upgrade on, takes the level of the new total. Nothing happens for a card
// that has no member. Runs inside the caller's transaction.
void applyReferralReward(const QString& referrerCard);

}  // namespace points
