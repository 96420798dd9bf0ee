#pragma once

#include <string_view>

namespace nm {

class PrefStore;

// Read-modify-write of the stored balances ("Coins", "Gold", "XP"). The store is read on
// every call, so no balance is cached beyond the call.
class Wallet {
  public:
    // The balance, 0 when absent.
    static int balance(const PrefStore& store, std::string_view key);
    // Adds a non-negative amount (false, nothing changed, for a negative one); the balance
    // stops at the largest int instead of wrapping.
    static bool add(PrefStore& store, std::string_view key, int amount);
    // Takes the price if the balance covers it; otherwise (or for a negative price)
    // changes nothing and returns false.
    static bool trySpend(PrefStore& store, std::string_view key, int price);
};

}  // namespace nm
