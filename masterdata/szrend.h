#pragma once

#include <QString>

// The chart of accounts (SZREND): the class of an account decides which lines it is
// classified under.
namespace Szrend {

enum class AccountClass {
    None,    // empty, or not beginning with 1 to 9: no classification list
    Balance, // 1 to 4: balance-sheet lines (MERLEG)
    Profit,  // 5 to 9: profit-statement lines (EREDKIM)
};

// The class of an account by the first character of its number. An account beginning with
// 0 belongs to neither list.
AccountClass accountClass(const QString& fkv);

} // namespace Szrend
