/*
 * Turns soak records into lines of text and back. encode() writes the kind's name, then that
 * kind's fields with a tab before each, then a newline. Escapes keep tabs and newlines out of the
 * fields, which lets decode() split on tabs and SoakRecordReader on newlines. A stored value
 * travels as a type letter, a hash of its whole text and a text cut for display. The reader takes
 * bytes in pieces of any size and holds an unfinished line until its newline arrives.
 */
#include "app/SoakRecord.h"

#include <array>
#include <charconv>
#include <iterator>

namespace nm {
namespace {

// In bytes. Only the displayed text is cut; the hash covers the whole value, so long strings with
// the same start can still be told apart.
constexpr size_t kTextShown = 48;

// Read both ways, by encode() and decode(). A new kind needs a row here, a larger array size and a
// case in both switches; without a row its line would start with an empty name, which decode()
// refuses.
constexpr std::array<std::pair<SoakRecord::Kind, std::string_view>, 7> kKindNames{{
    {SoakRecord::Kind::Step, "step"},
    {SoakRecord::Kind::Write, "write"},
    {SoakRecord::Kind::Delete, "delete"},
    {SoakRecord::Kind::Clear, "clear"},
    {SoakRecord::Kind::Done, "done"},
    {SoakRecord::Kind::End, "end"},
    {SoakRecord::Kind::Fault, "fault"},
}};

// 64-bit FNV-1a. The type letter goes in first, so that the int 1 and the string "1", whose bytes
// are the same, do not hash the same input.
uint64_t fnv1a(char type, std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](unsigned char c) {
        hash ^= c;
        hash *= 1099511628211ull;
    };
    mix(static_cast<unsigned char>(type));
    for (char c : bytes) mix(static_cast<unsigned char>(c));
    return hash;
}

// The backslash is escaped as well, so a text that holds a backslash and a `t` does not come back
// as a tab.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
}

// Undoes appendEscaped. A backslash at the very end, or before a character appendEscaped does not
// write, makes the whole text invalid.
std::optional<std::string> unescaped(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            default:
                return std::nullopt;
        }
    }
    return out;
}

// Gives at least one part, even for an empty line, so decode() may read parts[0] unchecked. Two
// tabs in a row give an empty field. The views point into `line` and are good only as long as its
// bytes are.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string_view::npos;
         tab = line.find('\t', start)) {
        parts.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    parts.push_back(line.substr(start));
    return parts;
}

// The whole text has to be the number: an empty text, `12x` or a number too large for T all fail.
// `value` may have changed even then, so callers throw the record away.
template <class T>
bool parseNumber(std::string_view text, T& value, int base = 10) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, base);
    return !text.empty() && ec == std::errc() && ptr == end;
}

std::string hex(uint64_t value) {
    // 64 bits need at most 16 hex digits. to_chars writes no closing null, hence the string is
    // built up to `ptr`.
    char buffer[17];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    return std::string(buffer, ptr);
}

}  // namespace

// Hashes the value as text and not as raw memory: the int 7 becomes type `i` and text `7`. Anyone
// comparing values must go through here to get the same hash.
SoakRecord::Value SoakRecord::Value::of(const PrefStore::Value& value) {
    Value out;
    std::string bytes;
    if (const int* i = std::get_if<int>(&value)) {
        out.type = 'i';
        bytes = std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
        out.type = 'f';
        // The shortest text that reads back as the same float.
        char buffer[32];
        auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, *f);
        bytes.assign(buffer, ptr);
    } else {
        out.type = 's';
        bytes = std::get<std::string>(value);
    }
    out.hash = fnv1a(out.type, bytes);
    // A string of 60 bytes shows its first 48 and "...", while one of exactly 48 is shown whole.
    out.text = bytes.size() > kTextShown ? bytes.substr(0, kTextShown) + "..." : bytes;
    return out;
}

// A new counter must be added here, in the tally lists of encode() and decode(), and in the field
// numbers decode() expects.
SoakRecord::Tally& SoakRecord::Tally::operator+=(const Tally& other) {
    taps += other.taps;
    grants += other.grants;
    shows += other.shows;
    returns += other.returns;
    playing += other.playing;
    return *this;
}

// `kind` is not assigned, so SoakRecord's default has to be Step for encode() to write the step
// fields.
SoakRecord SoakRecord::stepStart(long session, long step, long checks, const Tally& tally) {
    SoakRecord record;
    record.session = session;
    record.step = step;
    record.checks = checks;
    record.tally = tally;
    return record;
}

SoakRecord SoakRecord::sessionEnd(long session, long checks, const Tally& tally) {
    SoakRecord record;
    record.kind = Kind::End;
    record.session = session;
    record.checks = checks;
    record.tally = tally;
    return record;
}

SoakRecord SoakRecord::fault(std::string text) {
    SoakRecord record;
    record.kind = Kind::Fault;
    record.text = std::move(text);
    return record;
}

std::string SoakRecord::encode() const {
    std::string line;
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) line = std::string(name);
    }
    // The tab leads each field, so a kind without fields is its bare name.
    auto field = [&line](std::string_view text) {
        line += '\t';
        appendEscaped(line, text);
    };
    auto tallyFields = [&field, this] {
        // The order is part of the format and must match `counts` in decode().
        for (long count : {tally.taps, tally.grants, tally.shows, tally.returns, tally.playing}) {
            field(std::to_string(count));
        }
    };
    switch (kind) {
        case Kind::Step:
            field(std::to_string(session));
            field(std::to_string(step));
            field(std::to_string(checks));
            tallyFields();
            break;
        case Kind::End:
            field(std::to_string(session));
            field(std::to_string(checks));
            tallyFields();
            break;
        case Kind::Write:
            field(key);
            field(std::string(1, value.type));
            field(hex(value.hash));
            field(value.text);
            break;
        case Kind::Delete:
            field(key);
            break;
        case Kind::Fault:
            field(text);
            break;
        case Kind::Clear:
        case Kind::Done:
            break;
    }
    // Marks the line as whole: one cut short by a kill has no newline, and the reader never hands
    // it out.
    line += '\n';
    return line;
}

// Takes a line without its newline. An unknown name, a wrong number of fields or one bad field
// refuses the whole line, so no half-filled record gets out.
std::optional<SoakRecord> SoakRecord::decode(std::string_view line) {
    const std::vector<std::string_view> parts = fields(line);
    SoakRecord record;
    bool named = false;
    for (const auto& [k, name] : kKindNames) {
        if (name == parts[0]) {
            record.kind = k;
            named = true;
        }
    }
    if (!named) return std::nullopt;
    // `n` leaves out the name in parts[0]. A step has 3 numbers and 5 counts, so 8 fields and 9
    // parts.
    auto expectFields = [&parts](size_t n) { return parts.size() == n + 1; };
    // The five counts of the tally, from field `first` on.
    auto parseTally = [&parts, &record](size_t first) {
        Tally& t = record.tally;
        long* counts[] = {&t.taps, &t.grants, &t.shows, &t.returns, &t.playing};
        for (size_t i = 0; i < std::size(counts); ++i) {
            if (!parseNumber(parts[first + i], *counts[i])) return false;
        }
        return true;
    };
    switch (record.kind) {
        case Kind::Step:
            // The field count is tested first, and || stops there when it is wrong, so the indexes
            // that follow stay within `parts`.
            if (!expectFields(8) || !parseNumber(parts[1], record.session) ||
                !parseNumber(parts[2], record.step) || !parseNumber(parts[3], record.checks) ||
                !parseTally(4)) {
                return std::nullopt;
            }
            return record;
        case Kind::End:
            if (!expectFields(7) || !parseNumber(parts[1], record.session) ||
                !parseNumber(parts[2], record.checks) || !parseTally(3)) {
                return std::nullopt;
            }
            return record;
        case Kind::Write: {
            // The size test also guards parts[2][0], which an empty field would not have. The hash
            // is read in base 16, as hex() wrote it.
            if (!expectFields(4) || parts[2].size() != 1 ||
                std::string_view("ifs").find(parts[2][0]) == std::string_view::npos ||
                !parseNumber(parts[3], record.value.hash, 16)) {
                return std::nullopt;
            }
            auto key = unescaped(parts[1]);
            auto text = unescaped(parts[4]);
            if (!key || !text) return std::nullopt;
            record.key = std::move(*key);
            record.value.type = parts[2][0];
            record.value.text = std::move(*text);
            return record;
        }
        case Kind::Delete: {
            auto key = expectFields(1) ? unescaped(parts[1]) : std::nullopt;
            if (!key) return std::nullopt;
            record.key = std::move(*key);
            return record;
        }
        case Kind::Fault: {
            auto text = expectFields(1) ? unescaped(parts[1]) : std::nullopt;
            if (!text) return std::nullopt;
            record.text = std::move(*text);
            return record;
        }
        case Kind::Clear:
        case Kind::Done:
            if (!expectFields(0)) return std::nullopt;
            return record;
    }
    return std::nullopt;
}

// Returns the records whose lines end within these bytes, which may be none. Fed `do` it returns
// nothing; fed `ne`, a newline and `clear` next, it returns the Done record and keeps `clear`.
std::vector<SoakRecord> SoakRecordReader::feed(std::string_view bytes) {
    pending_ += bytes;
    std::vector<SoakRecord> records;
    size_t start = 0;
    for (size_t end = pending_.find('\n'); end != std::string::npos;
         end = pending_.find('\n', start)) {
        if (auto record =
                SoakRecord::decode(std::string_view(pending_).substr(start, end - start))) {
            records.push_back(std::move(*record));
        } else {
            // A bad line is counted and dropped, and reading goes on with the next one.
            ++rejected_;
        }
        start = end + 1;
    }
    // Erased once, after the loop: `start` and `end` are offsets into `pending_`, and removing
    // text earlier would shift them.
    pending_.erase(0, start);
    return records;
}

}  // namespace nm
