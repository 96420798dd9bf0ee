/*
 * Keeps what the store file should hold, built from the records a child sends, and compares it
 * with the real file. An intent waits in inFlight_ until its Done moves it into values_. One still
 * waiting when verify runs was cut off, and the file may hold either outcome; verify settles
 * which, so the next session starts with nothing in flight.
 */
#include "app/SoakStoreModel.h"

#include "platform/PrefStore.h"

namespace nm {
namespace {

std::string describe(const std::optional<SoakRecord::Value>& value) {
    if (!value) return "no value";
    const char* type = value->type == 'i' ? "int" : value->type == 'f' ? "float" : "string";
    return value->text + " (" + type + ")";
}

}  // namespace

void SoakStoreModel::apply(const SoakRecord& record) {
    switch (record.kind) {
        case SoakRecord::Kind::Write:
        case SoakRecord::Kind::Delete:
        case SoakRecord::Kind::Clear:
            inFlight_ = record;
            break;
        case SoakRecord::Kind::Done:
            if (inFlight_) applyTo(values_, *inFlight_);
            inFlight_.reset();
            break;
        default:
            break;
    }
}

void SoakStoreModel::applyTo(Values& values, const SoakRecord& intent) {
    switch (intent.kind) {
        case SoakRecord::Kind::Write:
            values.insert_or_assign(intent.key, intent.value);
            break;
        case SoakRecord::Kind::Delete:
            // The key stays, with no value, so that differences also catches a deleted key that
            // comes back.
            values.insert_or_assign(intent.key, std::nullopt);
            break;
        case SoakRecord::Kind::Clear:
            for (auto& [key, value] : values) value.reset();
            break;
        default:
            break;
    }
}

std::vector<std::string> SoakStoreModel::differences(const Values& values, const PrefStore& store) {
    std::vector<std::string> problems;
    for (const auto& [key, expected] : values) {
        const std::optional<PrefStore::Value> stored = store.get(key);
        std::optional<SoakRecord::Value> found;
        if (stored) found = SoakRecord::Value::of(*stored);
        if (found != expected) {
            problems.push_back(key + ": expected " + describe(expected) + ", found " +
                               describe(found));
        }
    }
    return problems;
}

std::vector<std::string> SoakStoreModel::verify(const PrefStore& store) {
    std::vector<std::string> problems = differences(values_, store);
    if (inFlight_) {
        Values landed = values_;
        applyTo(landed, *inFlight_);
        std::vector<std::string> ifLanded = differences(landed, store);
        if (ifLanded.empty()) values_ = std::move(landed);
        // Reports the closer match. Say x was 3 and a write of 5 was cut off: a file with 3 or 5
        // passes, one with 4 fails both ways, and on such a tie the older expectation is told.
        if (ifLanded.size() < problems.size()) problems = std::move(ifLanded);
        inFlight_.reset();
    }
    return problems;
}

}  // namespace nm
