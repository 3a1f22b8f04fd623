// Maintenance rules: the backup, the restore and the compaction of the
// database file, each answering with a refusal instead of an exception.
#pragma once
#include <QString>

#include "common/Refusal.h"

namespace data {
class Connection;
}

namespace maintenance {

// The fields of the backup and restore dialogs that a refusal points at.
enum class CopyField { Path = 0 };

// Writes mry.clb into `folder` (as typed; a missing folder is refused, never
// created).
common::Check backUp(data::Connection& live, const QString& folder, const QString& key);

// The backup `file` chosen for a restore, examined before anything closes:
// a foreign, wrongly keyed or damaged one never replaces the database.
common::Check checkRestore(const QString& file, const QString& key);

// Puts the checked backup `file` in place of the database at `livePath`;
// `live` is closed for the swap and open again afterwards whenever the
// database can be opened.
common::Check restoreFrom(data::Connection& live, const QString& file, const QString& livePath, const QString& key);

// Compacts the database at `livePath`; `live` is closed meanwhile and open
// again afterwards.
common::Check compact(data::Connection& live, const QString& livePath, const QString& key);

}  // namespace maintenance
