#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PrefStore.h"

namespace nm {

// One line of what a soak's playing process tells the process that watches it, in the order it
// happens. A store write is told before it is made (an intent) and again once it returned
// (`Done`), so that after a hard kill the watcher knows which writes must be in the file and
// which one may or may not have landed.
struct SoakRecord {
    enum class Kind {
        Step,    // `session` starts `step`; `checks` made since the last Step; `tally` so far
        Write,   // intent: `key` gets `value`
        Delete,  // intent: `key` goes
        Clear,   // intent: every key goes
        Done,    // the last intent has returned
        End,     // `session` ended cleanly; `checks` made since the last Step; its `tally`
        Fault,   // a broken invariant, described in `text`
    };

    // A stored value as the watcher compares it: its type, a hash of its exact bytes and a
    // short text for messages.
    struct Value {
        char type = 'i';  // i, f or s
        uint64_t hash = 0;
        std::string text;

        static Value of(const PrefStore::Value& value);
        friend bool operator==(const Value& a, const Value& b) {
            return a.type == b.type && a.hash == b.hash;
        }
    };

    // What a session did, for the soak's figures.
    struct Tally {
        long taps = 0;
        long grants = 0;   // rewards paid
        long shows = 0;    // full-screen ads shown
        long returns = 0;  // times the network came back
        long playing = 0;  // steps that started in a run
        Tally& operator+=(const Tally& other);
    };

    Kind kind = Kind::Step;
    long session = 0;
    long step = 0;
    long checks = 0;
    Tally tally;
    std::string key;
    Value value;
    std::string text;

    static SoakRecord stepStart(long session, long step, long checks, const Tally& tally);
    static SoakRecord sessionEnd(long session, long checks, const Tally& tally);
    static SoakRecord fault(std::string text);

    // One line, ending in a newline; fields are tab-separated and escaped.
    std::string encode() const;
    // Nothing for a line that is not a record.
    static std::optional<SoakRecord> decode(std::string_view line);
};

// Splits a byte stream into records. A trailing piece without its newline (a write cut short by
// a kill) is never returned.
class SoakRecordReader {
  public:
    // Appends bytes; returns the records they completed.
    std::vector<SoakRecord> feed(std::string_view bytes);
    // Lines that were not records (counted so that the watcher can refuse them).
    int rejected() const { return rejected_; }

  private:
    std::string pending_;
    int rejected_ = 0;
};

}  // namespace nm
