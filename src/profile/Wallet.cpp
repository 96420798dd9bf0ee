#include "profile/Wallet.h"

#include <limits>
#include <string>

#include "platform/Debug.h"
#include "platform/PrefStore.h"

namespace nm {
namespace {

// A negative amount is a caller's mistake that would turn a spend into a gain or the
// reverse; refuse it loudly rather than move the balance the wrong way.
bool refuseNegative(std::string_view action, std::string_view key, int amount) {
    if (amount >= 0) return false;
    Debug::error("Wallet: refused to " + std::string(action) + " " + std::to_string(amount) + " " +
                 std::string(key));
    return true;
}

}  // namespace

int Wallet::balance(const PrefStore& store, std::string_view key) {
    return store.getInt(key, 0);
}

bool Wallet::add(PrefStore& store, std::string_view key, int amount) {
    if (refuseNegative("add", key, amount)) return false;
    const int current = balance(store, key);
    constexpr int kMax = std::numeric_limits<int>::max();
    const bool overflows = current > 0 && amount > kMax - current;
    store.setInt(key, overflows ? kMax : current + amount);
    return true;
}

bool Wallet::trySpend(PrefStore& store, std::string_view key, int price) {
    if (refuseNegative("spend", key, price)) return false;
    const int current = balance(store, key);
    if (current < price) return false;
    store.setInt(key, current - price);
    return true;
}

}  // namespace nm
