/*
 * Gathers pending preference changes and turns them into a byte record and back. Each key keeps
 * just its latest change, and a flag says whether all older keys go first. applyTo and merge both
 * rely on that order: the flag comes before the values. encode and decode must agree on the layout
 * byte for byte.
 */
#include "platform/PrefChanges.h"

#include <bit>
#include <cstdint>

namespace nm {
namespace {

// A flag byte for deleting every key, then each change: the key, a tag and the value.
enum Tag : char { IntTag = 'i', FloatTag = 'f', StringTag = 's', DeletedTag = 'd' };

void putWord(std::string& out, std::uint32_t word) {
    // Lowest byte first on any machine: 258 is written as 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i) out += static_cast<char>(word >> (8 * i));
}

void putText(std::string& out, std::string_view text) {
    // The length in front lets keys and values contain any bytes, even ones that look like tags.
    putWord(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// Reads the record front to back; every read fails once one has run past the end.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    bool done() const { return bytes_.empty(); }
    std::optional<std::uint32_t> word() {
        if (bytes_.size() < 4) return std::nullopt;
        std::uint32_t word = 0;
        // Without the unsigned step, a byte of 0x80 or more could be sign-extended and spoil the
        // higher bits.
        for (int i = 0; i < 4; ++i)
            word |= std::uint32_t(static_cast<unsigned char>(bytes_[i])) << (8 * i);
        bytes_.remove_prefix(4);
        return word;
    }
    std::optional<char> byte() {
        if (bytes_.empty()) return std::nullopt;
        const char c = bytes_.front();
        bytes_.remove_prefix(1);
        return c;
    }
    std::optional<std::string> text() {
        const auto length = word();
        // Checks the length against what is left, so a damaged length fails here before any text
        // is copied.
        if (!length || bytes_.size() < *length) return std::nullopt;
        std::string text(bytes_.substr(0, *length));
        bytes_.remove_prefix(*length);
        return text;
    }

  private:
    std::string_view bytes_;
};

}  // namespace

void PrefChanges::set(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

void PrefChanges::erase(std::string_view key) {
    // Keeps the key with an empty value instead of dropping it, since the target table may still
    // hold it.
    values_.insert_or_assign(std::string(key), std::nullopt);
}

void PrefChanges::eraseAll() {
    // Earlier changes no longer matter; ones made afterwards apply on top of the emptied table.
    values_.clear();
    deletesAll_ = true;
}

void PrefChanges::merge(PrefChanges later) {
    // A later delete of everything cancels all that came before, so the later changes replace
    // these whole.
    if (later.deletesAll_) {
        *this = std::move(later);
        return;
    }
    // The later change wins for each key, and an earlier deletesAll_ stays set.
    for (auto& [key, value] : later.values_) values_.insert_or_assign(key, std::move(value));
}

void PrefChanges::applyTo(PrefMap& map) const {
    // Must come first, or it would wipe the values written below.
    if (deletesAll_) map.clear();
    for (const auto& [key, value] : values_) {
        if (value) {
            map.set(key, *value);
        } else {
            map.erase(key);
        }
    }
}

std::string PrefChanges::encode() const {
    // Deleting only the key "ab" gives eight bytes: '0', the length 2 in four bytes, 'a', 'b' and
    // 'd'.
    std::string out(1, deletesAll_ ? '1' : '0');
    for (const auto& [key, value] : values_) {
        putText(out, key);
        if (!value) {
            out += DeletedTag;
        } else if (const int* number = std::get_if<int>(&*value)) {
            out += IntTag;
            putWord(out, static_cast<std::uint32_t>(*number));
        } else if (const float* real = std::get_if<float>(&*value)) {
            out += FloatTag;
            // Stores the bits themselves, so the float comes back exactly.
            putWord(out, std::bit_cast<std::uint32_t>(*real));
        } else {
            out += StringTag;
            putText(out, std::get<std::string>(*value));
        }
    }
    return out;
}

std::optional<PrefChanges> PrefChanges::decode(std::string_view record) {
    Reader reader(record);
    const auto flag = reader.byte();
    if (!flag || (*flag != '0' && *flag != '1')) return std::nullopt;
    PrefChanges changes;
    changes.deletesAll_ = *flag == '1';
    while (!reader.done()) {
        auto key = reader.text();
        const auto tag = reader.byte();
        if (!key || !tag) return std::nullopt;
        // Stays empty for a deleted key, which is how a deletion is held in values_.
        std::optional<Value> value;
        if (*tag == IntTag || *tag == FloatTag) {
            const auto word = reader.word();
            if (!word) return std::nullopt;
            if (*tag == IntTag) {
                value = static_cast<int>(*word);
            } else {
                value = std::bit_cast<float>(*word);
            }
        } else if (*tag == StringTag) {
            auto text = reader.text();
            if (!text) return std::nullopt;
            value = std::move(*text);
        } else if (*tag != DeletedTag) {
            // An unknown tag has no known length, so nothing after it could be read.
            return std::nullopt;
        }
        changes.values_.insert_or_assign(std::move(*key), std::move(value));
    }
    return changes;
}

}  // namespace nm
