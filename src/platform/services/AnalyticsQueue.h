#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/services/AnalyticsEvent.h"

struct sqlite3;
struct sqlite3_stmt;

namespace nm {

// An event as the queue holds it. Its id, unique across installations, lets a collector drop
// a batch it receives twice.
struct StoredAnalyticsEvent {
    std::int64_t sequence = 0;
    std::int64_t timeMs = 0;  // wall clock, milliseconds since the epoch
    std::string id;           // <installation>-<session>-<counter>
    std::string body;         // AnalyticsEvent::toJson()

    // The event as sent and printed: {"id":...,"time":...,"kind":...,...}.
    std::string toJson() const;
};

// The durable queue of analytics events: a SQLite file in WAL mode with synchronous=NORMAL, so
// an event appended is on disk when `append` returns and survives a kill of the process (not
// necessarily a power cut). It keeps at most `capacity` events: appending beyond it drops the
// oldest. The file is locked for this object alone while it is open (that spares the file
// locks of every commit); another process opening it meanwhile gets an error. Main thread
// only. It does not log: callers report its errors.
class AnalyticsQueue {
  public:
    struct Settings {
        std::string path;
        std::int64_t capacity = 100000;
        // Off for readers such as `nearmiss events`: a missing file stays missing.
        bool createIfMissing = true;
    };

    struct AppendResult {
        bool stored = false;
        std::int64_t dropped = 0;  // oldest events dropped to stay within the capacity
        std::string error;
    };

    explicit AnalyticsQueue(Settings settings);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    bool isOpen() const { return db_ != nullptr; }
    // Why the queue is not open, or what was repaired while opening (a corrupt file moved
    // aside); empty when nothing happened.
    const std::string& openMessage() const { return openMessage_; }
    const std::string& installId() const { return installId_; }

    // The event must have no problem (AnalyticsEvent::problem).
    AppendResult append(const AnalyticsEvent& event);
    // Up to `max` events with a sequence above `after`, oldest first; empty on a storage error.
    std::vector<StoredAnalyticsEvent> oldest(std::size_t max, std::int64_t after = 0);
    // Removes the events with sequences in [first, last]; false on a storage error.
    bool removeRange(std::int64_t first, std::int64_t last);
    bool remove(std::span<const std::int64_t> sequences);
    std::int64_t size();
    const std::string& lastError() const { return lastError_; }

  private:
    void open(bool create);
    bool prepareSchema();
    void close();
    bool fail(const char* what);
    sqlite3_stmt* prepare(const char* sql);

    Settings settings_;
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* dropUpTo_ = nullptr;
    sqlite3_stmt* oldestSequence_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* removeRange_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    std::string installId_;
    // Ids are <installation>-<session>-<counter>: unique without a stored counter to update.
    std::string session_;
    std::int64_t counter_ = 0;
    std::string openMessage_;
    std::string lastError_;
    // No event is older than this; lets `append` skip the capacity check while far below it.
    std::int64_t oldestBound_ = 0;
};

}  // namespace nm
