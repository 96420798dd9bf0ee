#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/AppendJournal.h"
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

// The durable queue of analytics events: a SQLite file in WAL mode with synchronous=NORMAL, fed
// through an append journal beside it (<path>-pending). An event appended is in the journal
// when `append` returns and survives a kill of the process (not necessarily a power cut); a
// worker moves journalled events into the file and folds its log back, and the next open
// replays whatever a kill left in the journal. It keeps at most `capacity` events: appending
// beyond it drops the oldest. The file is locked for this object alone while it is open (that
// spares the file locks of every commit); another process opening it meanwhile gets an error.
// One thread appends (the main thread); reads and removals may run on another one (the
// uploader's), one at a time, and first move the journalled events in, so they see every event
// appended. It does not log: callers report its errors.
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
    // Why the last read or removal failed; for the thread that made it.
    const std::string& lastError() const { return lastError_; }

  private:
    void open(bool create);
    bool prepareSchema();
    bool openJournal();
    void close();
    bool fail(const char* what);
    sqlite3_stmt* prepare(const char* sql);

    void run();
    // Moves the journalled events into the file and empties the journal once all are in;
    // false when the file refuses them (they stay journalled). Holds `database_`.
    bool storePending();
    // Stores records "<uid>\t<time>\t<body>\n", one after the other.
    bool insert(std::string_view records);
    bool dropBeyondCapacity();
    void checkpointIfDue();
    bool removeRangeLocked(std::int64_t first, std::int64_t last);
    // Recounts the events and asks the worker to fold the log back when it is long.
    void afterRemoval();
    static int walCommitted(void* self, sqlite3* db, const char* name, int pages);

    Settings settings_;
    std::string installId_;
    // Ids are <installation>-<session>-<counter>: unique without a stored counter to update.
    std::string session_;
    std::int64_t counter_ = 0;
    std::string openMessage_;
    std::string lastError_;
    // The appending thread's record being written, kept for its capacity.
    std::string record_;

    // The connection, its statements and what they count; the worker's, and the reading
    // thread's for reads and removals.
    std::mutex database_;
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* dropOldest_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* removeRange_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    sqlite3_stmt* markJournalled_ = nullptr;
    std::int64_t rows_ = 0;
    int walPages_ = 0;

    // The journal and the records in it that the file lacks, each ended by a newline (a body
    // has none: its JSON escapes control characters); and the events stored or journalled.
    std::mutex pendingMutex_;
    std::condition_variable wake_;
    AppendJournal journal_;
    std::string pending_;
    std::int64_t pendingCount_ = 0;
    std::int64_t size_ = 0;
    // The records being stored; swapped with `pending_` so that both keep their capacity.
    // Held with `database_`.
    std::string storing_;
    std::int64_t storingCount_ = 0;
    bool checkpointWanted_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace nm
