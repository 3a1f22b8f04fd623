// Sales rules: where the money of a deleted or returned consumption goes.
#pragma once

namespace sales {

// Where the money of a deleted or returned consumption goes: handed back in
// cash, or onto the stored-value card.
enum class RefundWay { Cash, StoredValue };

}  // namespace sales
