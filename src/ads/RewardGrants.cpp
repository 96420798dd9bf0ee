/*
 * Maps reward codes to the functions that grant them, through one shared registry. add() returns a
 * Registration that owns its entries and removes them when it is reset or destroyed.
 */
#include "ads/RewardGrants.h"

#include <algorithm>

namespace nm {
namespace {

struct Entry {
    int id;
    int code;
    RewardGrants::Grant grant;
};

struct Registry {
    std::vector<Entry> entries;  // newest last
    int nextId = 1;
};

// Built on first use, so it exists even for a caller running during static initialisation.
Registry& registry() {
    static Registry instance;
    return instance;
}

// Searches from the back, so the latest entry for a code wins. If ids 1 and 2 share a code, 2
// answers, and 1 does again once 2 is removed. The pointer is valid only until entries change.
const Entry* newest(int code) {
    const auto& entries = registry().entries;
    const auto found = std::find_if(entries.rbegin(), entries.rend(),
                                    [code](const Entry& e) { return e.code == code; });
    return found == entries.rend() ? nullptr : &*found;
}

}  // namespace

RewardGrants::Registration::Registration(Registration&& other) noexcept
    : ids_(std::move(other.ids_)) {
    other.ids_.clear();
}

RewardGrants::Registration& RewardGrants::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // Entries already owned are removed first; otherwise they would stay registered with no
        // owner.
        reset();
        ids_ = std::move(other.ids_);
        other.ids_.clear();
    }
    return *this;
}

RewardGrants::Registration::~Registration() {
    reset();
}

void RewardGrants::Registration::reset() {
    auto& entries = registry().entries;
    std::erase_if(entries, [this](const Entry& e) {
        return std::find(ids_.begin(), ids_.end(), e.id) != ids_.end();
    });
    ids_.clear();
}

RewardGrants::Registration RewardGrants::add(std::initializer_list<std::pair<int, Grant>> grants) {
    std::vector<int> ids;
    for (const auto& [code, grant] : grants) {
        const int id = registry().nextId++;
        registry().entries.push_back({id, code, grant});
        ids.push_back(id);
    }
    return Registration(std::move(ids));
}

bool RewardGrants::run(int code) {
    const Entry* entry = newest(code);
    if (!entry) return false;
    // A copy: the grant may load a scene or replace its own registration.
    const Grant grant = entry->grant;
    grant();
    return true;
}

bool RewardGrants::has(int code) {
    return newest(code) != nullptr;
}

}  // namespace nm
