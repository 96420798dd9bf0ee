/*
 * Wraps a PrefStore and sends a record to the sink on each side of a change: intent() tells what
 * is coming, the inner store makes the change, and done() closes it. An intent with no Done after
 * it means that the change may or may not have been made. Reads and save() go straight to the
 * inner store without a record.
 */
#include "app/SoakJournalStore.h"

#include <utility>

namespace nm {

SoakJournalStore::SoakJournalStore(std::unique_ptr<PrefStore> inner, Sink sink)
    : inner_(std::move(inner)), sink_(std::move(sink)) {
    // Passes writes heard on the inner store on to this store's own listener. The lambda keeps
    // `this`, so the object must stay where it was built.
    inner_->setWriteListener([this](std::string_view key, const std::optional<Value>& value) {
        notifyWrite(key, value);
    });
}

int SoakJournalStore::getInt(std::string_view key, int fallback) const {
    return inner_->getInt(key, fallback);
}

float SoakJournalStore::getFloat(std::string_view key, float fallback) const {
    return inner_->getFloat(key, fallback);
}

std::string SoakJournalStore::getString(std::string_view key, std::string_view fallback) const {
    return inner_->getString(key, fallback);
}

std::optional<PrefStore::Value> SoakJournalStore::get(std::string_view key) const {
    return inner_->get(key);
}

bool SoakJournalStore::hasKey(std::string_view key) const {
    return inner_->hasKey(key);
}

void SoakJournalStore::setInt(std::string_view key, int value) {
    const Value v = value;
    intent(SoakRecord::Kind::Write, key, &v);
    inner_->setInt(key, value);
    done();
}

void SoakJournalStore::setFloat(std::string_view key, float value) {
    const Value v = value;
    intent(SoakRecord::Kind::Write, key, &v);
    inner_->setFloat(key, value);
    done();
}

void SoakJournalStore::setString(std::string_view key, std::string_view value) {
    const Value v = std::string(value);
    intent(SoakRecord::Kind::Write, key, &v);
    inner_->setString(key, value);
    done();
}

// Should the inner call throw, done() is not reached and the intent stays open; the setters behave
// alike.
void SoakJournalStore::deleteKey(std::string_view key) {
    intent(SoakRecord::Kind::Delete, key, nullptr);
    inner_->deleteKey(key);
    done();
}

void SoakJournalStore::deleteAll() {
    intent(SoakRecord::Kind::Clear, {}, nullptr);
    inner_->deleteAll();
    done();
}

void SoakJournalStore::save() {
    inner_->save();
}

// `value` is null for a delete or a clear, and the record then keeps its default value.
void SoakJournalStore::intent(SoakRecord::Kind kind, std::string_view key, const Value* value) {
    SoakRecord record;
    record.kind = kind;
    record.key = std::string(key);
    if (value) record.value = SoakRecord::Value::of(*value);
    sink_(record);
}

// Names no key, so a reader can match it to its intent by order alone.
void SoakJournalStore::done() {
    SoakRecord record;
    record.kind = SoakRecord::Kind::Done;
    sink_(record);
}

}  // namespace nm
