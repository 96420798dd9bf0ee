/*
 * Keeps analytics events on disk, in an SQLite file backed by a journal, until a caller removes
 * them. append() writes a record to the journal and to a pending buffer; a worker thread gathers
 * such records and stores them in one transaction, after which the journalled copies can go.
 * oldest(), remove() and removeRange() first store what is pending, then work on the table.
 * database_ guards the connection, its statements and rows_, while pendingMutex_ guards the
 * pending buffer, the counts and the journal's appends. A thread that needs both takes database_
 * first.
 */
#include "platform/services/AnalyticsQueue.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/services/CrashHandler.h"
#include "platform/services/XdgDirectories.h"

namespace nm {
namespace {

// SQLite's own threshold for folding the log back, in pages.
constexpr int kCheckpointPages = 1000;
// How long the worker gathers events after the first before it stores them.
constexpr std::chrono::milliseconds kGatherDelay{2};
// A batch buffer grown past this by a long replay or outage is let go once stored.
constexpr std::size_t kKeptBatchBytes = 1 << 20;

// SQLite gives a new row a seq one above the largest present, so ascending seq is the order of
// arrival. meta holds two keys: 'install', the lasting id of this file, and 'journalled', the uid
// of the last event taken from the journal.
constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS events(
    seq INTEGER PRIMARY KEY,
    uid TEXT NOT NULL,
    time_ms INTEGER NOT NULL,
    body TEXT NOT NULL);
)sql";

// Resets a statement whatever way the step ended, so it can be run again.
struct Reset {
    // Clearing the bindings matters as well as the reset: insert() binds text with SQLITE_STATIC,
    // so the statement would otherwise keep pointers into a buffer that is later reused.
    sqlite3_stmt* statement;
    ~Reset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Each word adds eight hex digits, so randomHex(4) gives 32 characters; the ninth char of `part`
// is the terminator.
std::string randomHex(int words) {
    std::random_device device;
    std::string id;
    for (int i = 0; i < words; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

// Wall-clock time, which can jump backwards; the queue therefore orders events by seq and not by
// this.
std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void appendInteger(std::string& out, std::int64_t value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// "/a/q.db" gives "/a", and "/q.db" gives "/".
std::string dirName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

// Splices id and time into the stored object by dropping the body's opening brace:
// {"kind":"design"} becomes {"id":"x","time":5,"kind":"design"}. A body of {} gets no comma. The
// body must not be empty, as append() throws for a start position beyond its end. The id needs no
// escaping, being hex digits, digits and hyphens.
std::string StoredAnalyticsEvent::toJson() const {
    std::string json = "{\"id\":\"" + id + "\",\"time\":" + std::to_string(timeMs);
    if (body.size() > 2) json += ',';
    json.append(body, 1);
    return json;
}

// A failed open does not throw: it leaves db_ null and the reason in openMessage_, and the public
// calls then test db_ before touching the file.
AnalyticsQueue::AnalyticsQueue(Settings settings) : settings_(std::move(settings)) {
    if (settings_.path.empty()) {
        openMessage_ = "no state directory (neither XDG_STATE_HOME nor HOME is an absolute path)";
        return;
    }
    open(settings_.createIfMissing);
}

AnalyticsQueue::~AnalyticsQueue() {
    close();
}

void AnalyticsQueue::open(bool create) {
    const std::string& path = settings_.path;
    if (create) {
        if (std::string problem = XdgDirectories::makeDirectories(dirName(path), 0700);
            !problem.empty()) {
            openMessage_ = problem;
            return;
        }
        // Created here so that the file, and the WAL files SQLite derives from it, are 0600.
        const int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (fd < 0) {
            openMessage_ = "cannot create " + path;
            return;
        }
        ::close(fd);
    } else if (::access(path.c_str(), F_OK) != 0) {
        openMessage_ = "no analytics queue at " + path;
        return;
    }
    // The second attempt happens only after a damaged file was moved aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK &&
            prepareSchema()) {
            // Without its journal the queue is closed again, so db_ is null and append() refuses
            // events.
            if (!openJournal()) close();
            return;
        }
        // Read before close(), which discards the connection along with its error. SQLite leaves
        // db_ null only when it could not allocate the connection.
        const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
        openMessage_ =
            code == SQLITE_BUSY
                ? "analytics queue " + path + " is in use by another process"
                : "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        close();
        // A caller that did not ask for creation gets the error and the file stays where it is; so
        // does a file that is merely busy.
        if (!create || attempt > 0 || (code != SQLITE_NOTADB && code != SQLITE_CORRUPT)) break;
        // A damaged file would stop every event from now on: keep it aside (beside any earlier
        // one) and start afresh.
        std::string aside = path + ".corrupt";
        for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n) {
            aside = path + ".corrupt-" + std::to_string(n);
        }
        // The log and index beside the file belong to the one moved away; a log left behind could
        // be taken for the new file's.
        std::rename(path.c_str(), aside.c_str());
        ::unlink((path + "-wal").c_str());
        ::unlink((path + "-shm").c_str());
        const int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
        // Not cleared when the second attempt succeeds, so the move can still be reported from a
        // working queue.
        openMessage_ = "analytics queue " + path + " was corrupt; moved to " + aside;
    }
}

// Sets up the connection, the statements and the ids. On false the caller reads the SQLite error
// and calls close(), which also finalises the statements prepared so far.
bool AnalyticsQueue::prepareSchema() {
    // Exclusive before WAL: the WAL index then lives in this process's memory, and commits
    // take no file locks.
    if (sqlite3_busy_timeout(db_, 250) != SQLITE_OK ||
        sqlite3_exec(db_,
                     "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; "
                     "PRAGMA synchronous=NORMAL;",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_stmt* addId = prepare("INSERT OR IGNORE INTO meta(key, value) VALUES('install', ?)");
    sqlite3_stmt* readId = prepare("SELECT value FROM meta WHERE key = 'install'");
    insert_ = prepare("INSERT INTO events(uid, time_ms, body) VALUES(?, ?, ?)");
    // The inner query finds the seq at the given offset from the oldest, and the delete takes it
    // and everything before it.
    dropOldest_ = prepare(
        "DELETE FROM events WHERE seq <= (SELECT seq FROM events ORDER BY seq LIMIT 1 OFFSET ?)");
    select_ =
        prepare("SELECT seq, uid, time_ms, body FROM events WHERE seq > ? ORDER BY seq LIMIT ?");
    removeRange_ = prepare("DELETE FROM events WHERE seq BETWEEN ? AND ?");
    count_ = prepare("SELECT COUNT(*) FROM events");
    markJournalled_ = prepare(
        "INSERT INTO meta(key, value) VALUES('journalled', ?) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!addId || !readId || !insert_ || !dropOldest_ || !select_ || !removeRange_ || !count_ ||
        !markJournalled_) {
        return false;
    }
    // The candidate is kept only in a new file: INSERT OR IGNORE leaves an existing id alone, and
    // the SELECT reads back whichever one is stored. session_ is drawn anew at each open, so equal
    // counter values from two runs still give different uids.
    const std::string candidate = randomHex(4);
    session_ = randomHex(2);
    sqlite3_bind_text(addId, 1, candidate.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(addId) != SQLITE_DONE || sqlite3_step(readId) != SQLITE_ROW) return false;
    installId_ = reinterpret_cast<const char*>(sqlite3_column_text(readId, 0));
    sqlite3_reset(readId);
    if (sqlite3_step(count_) != SQLITE_ROW) return false;
    rows_ = sqlite3_column_int64(count_, 0);
    sqlite3_reset(count_);
    // Our hook replaces SQLite's automatic checkpoint, which would run inside a commit on
    // whichever thread made it: the worker folds the log back instead.
    sqlite3_wal_hook(db_, &AnalyticsQueue::walCommitted, this);
    return true;
}

// Replays what a killed run left in the journal: the events after the last one the file took.
bool AnalyticsQueue::openJournal() {
    // Opened after the schema is ready, since the replay below needs the statements and the
    // 'journalled' mark.
    if (!journal_.open(settings_.path + "-pending")) {
        openMessage_ = journal_.error();
        return false;
    }
    std::string journalled;
    {
        sqlite3_stmt* read = prepare("SELECT value FROM meta WHERE key = 'journalled'");
        if (read && sqlite3_step(read) == SQLITE_ROW) {
            journalled = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
        }
        if (read) sqlite3_reset(read);
    }
    const std::vector<std::string> records = journal_.takeRecovered();
    auto first = records.begin();
    for (auto it = records.begin(); it != records.end(); ++it) {
        // The tab keeps mark s-1 from matching s-12. With mark s-7 and records s-6, s-7 and s-8
        // the replay starts at s-8; if no record carries the mark, all are replayed.
        if (!journalled.empty() && it->starts_with(journalled + '\t')) first = it + 1;
    }
    for (auto it = first; it != records.end(); ++it) {
        const auto uidEnd = it->find('\t');
        // insert() splits on two tabs and a newline without checking for them, so a record of any
        // other shape is skipped here.
        if (uidEnd == std::string::npos || it->find('\t', uidEnd + 1) == std::string::npos ||
            it->find('\n') != std::string::npos) {
            continue;
        }
        pending_ += *it;
        pending_ += '\n';
        ++pendingCount_;
    }
    // No lock on database_ is needed, as the worker does not exist yet. If the file refuses the
    // batch it stays in storing_, which is why the size below counts storingCount_ too.
    storePending();
    size_ = std::min(rows_ + pendingCount_ + storingCount_, settings_.capacity);
    // Started last, when everything the thread uses is in place.
    worker_ = std::thread([this] {
        CrashHandler::prepareThread();
        run();
    });
    return true;
}

// The returned statement belongs to statements_, and close() finalises it; callers must not.
sqlite3_stmt* AnalyticsQueue::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        return nullptr;
    }
    statements_.push_back(statement);
    return statement;
}

// The worker makes one last attempt to store what is pending before it ends, so it has to be
// joined before the statements go. They in turn go before the connection, because sqlite3_close
// refuses one with live statements. Calling this twice does no harm, as each part is emptied.
void AnalyticsQueue::close() {
    if (worker_.joinable()) {
        {
            std::lock_guard lock(pendingMutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
    for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
    statements_.clear();
    insert_ = dropOldest_ = select_ = removeRange_ = count_ = markJournalled_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Must run right after the failing call, since the next SQLite call on db_ can replace the
// message.
bool AnalyticsQueue::fail(const char* what) {
    lastError_ = std::string(what) + ": " + sqlite3_errmsg(db_);
    return false;
}

// Called on the committing thread, after the commit, with the length of the log in pages. It only
// notes the number; an error returned here would surface through the statement that committed.
int AnalyticsQueue::walCommitted(void* self, sqlite3*, const char*, int pages) {
    static_cast<AnalyticsQueue*>(self)->walPages_ = pages;
    return SQLITE_OK;
}

void AnalyticsQueue::run() {
    std::unique_lock lock(pendingMutex_);
    bool stored = true;
    for (;;) {
        // A refused batch makes the condition true at once, so the retry does not depend on a new
        // event arriving.
        wake_.wait(lock,
                   [&] { return stopping_ || !stored || !pending_.empty() || checkpointWanted_; });
        // Events come in bursts: a moment's worth goes into one transaction, and the appending
        // thread wakes this one only for the first.
        if (!stopping_ && !checkpointWanted_) {
            wake_.wait_for(lock, kGatherDelay, [this] { return stopping_; });
        }
        // Taken before the lock is released, so the pass that sees the stop still stores what was
        // pending at that moment.
        const bool stop = stopping_;
        checkpointWanted_ = false;
        // Released before database_ is taken: the other callers lock database_ first and then
        // pendingMutex_, and the opposite order here could deadlock.
        lock.unlock();
        {
            std::lock_guard database(database_);
            stored = storePending();
            checkpointIfDue();
        }
        lock.lock();
        if (stop) return;
        // A refusing file (a full disk) is tried again a second later; the journal keeps
        // the events meanwhile.
        if (!stored) wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; });
    }
}

// Moves the pending records to storing_ and inserts them as one batch. The caller holds database_,
// except in openJournal(), before the worker starts. False leaves the batch for the next call.
bool AnalyticsQueue::storePending() {
    {
        std::lock_guard lock(pendingMutex_);
        // After a refusal the new records go behind the old ones, which keeps their order. The
        // usual swap hands the emptied buffer back to pending_, so both keep their capacity.
        if (storing_.empty()) {
            storing_.swap(pending_);
        } else {
            storing_ += pending_;
            pending_.clear();
        }
        storingCount_ += pendingCount_;
        pendingCount_ = 0;
        // Under the same lock as the journal's appends, so the journal is divided exactly where
        // storing_ and pending_ are.
        journal_.rotate();
    }
    // Refused records stay in `storing_` (and journalled) for the next try.
    if (!storing_.empty() && !insert(storing_)) return false;
    storing_.clear();
    storingCount_ = 0;
    if (storing_.capacity() > kKeptBatchBytes) storing_ = std::string();
    // Every event journalled before the rotation is in the file now.
    journal_.clearRetired();
    return true;
}

// One transaction for the batch, its drops and the mark of the last journalled event taken, so
// that a replay neither loses nor repeats one.
bool AnalyticsQueue::insert(std::string_view records) {
    // rows_ changes as the batch goes in, so the value from before is needed if the transaction
    // fails.
    const std::int64_t rowsBefore = rows_;
    std::string_view last;
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t at = 0; ok && at < records.size();) {
        // Each record is uid, tab, time, tab, body, newline, as in s-8, 1700, {"kind":...}. The
        // body's own tabs and newlines are escaped in its JSON, so the first two tabs and the next
        // newline are the separators.
        const std::size_t end = records.find('\n', at);
        const std::string_view record = records.substr(at, end - at);
        at = end + 1;
        const std::size_t uidEnd = record.find('\t');
        const std::size_t timeEnd = record.find('\t', uidEnd + 1);
        std::int64_t timeMs = 0;
        std::from_chars(record.data() + uidEnd + 1, record.data() + timeEnd, timeMs);
        last = record.substr(0, uidEnd);
        const std::string_view body = record.substr(timeEnd + 1);
        Reset reset{insert_};
        // SQLITE_STATIC spares a copy: `records` outlives the step, and Reset drops the pointers
        // at the end of each pass.
        sqlite3_bind_text(insert_, 1, last.data(), static_cast<int>(last.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert_, 2, timeMs);
        sqlite3_bind_text(insert_, 3, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
        ok = sqlite3_step(insert_) == SQLITE_DONE;
        if (ok) ++rows_;
    }
    if (ok) ok = dropBeyondCapacity();
    if (ok) {
        // `last` is now the uid of the batch's final record, the point after which a replay
        // resumes.
        Reset reset{markJournalled_};
        sqlite3_bind_text(markJournalled_, 1, last.data(), static_cast<int>(last.size()),
                          SQLITE_STATIC);
        ok = sqlite3_step(markJournalled_) == SQLITE_DONE;
    }
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // Some errors make SQLite roll back by itself, and a failed BEGIN opens nothing;
        // autocommit is on in both cases and a ROLLBACK would then be an error.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        rows_ = rowsBefore;
    }
    return ok;
}

bool AnalyticsQueue::dropBeyondCapacity() {
    // With 1003 rows and a capacity of 1000 the excess is 3; offset 2 finds the third-oldest row,
    // and the delete removes exactly three. It runs inside insert()'s transaction, so a rollback
    // brings them back.
    const std::int64_t excess = rows_ - settings_.capacity;
    if (excess <= 0) return true;
    Reset reset{dropOldest_};
    sqlite3_bind_int64(dropOldest_, 1, excess - 1);
    if (sqlite3_step(dropOldest_) != SQLITE_DONE) return false;
    rows_ -= sqlite3_changes(db_);
    return true;
}

// The caller holds database_. If the checkpoint fails walPages_ stays high, and the next pass
// tries again.
void AnalyticsQueue::checkpointIfDue() {
    if (walPages_ < kCheckpointPages) return;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) ==
        SQLITE_OK) {
        walPages_ = 0;
    }
}

// Writes the event to the journal and queues it for the worker without waiting for the database.
// It does not call problem(), so the event must already have passed. record_ and counter_ are used
// outside the lock, so calls must not overlap.
AnalyticsQueue::AppendResult AnalyticsQueue::append(const AnalyticsEvent& event) {
    AppendResult result;
    if (!db_) {
        result.error = "analytics queue is not open";
        return result;
    }
    // Written once, in a buffer that keeps its capacity: the journal's record is the pending
    // one.
    record_.clear();
    record_ += session_;
    record_ += '-';
    // counter_ itself goes up only once the event is accepted, so a refused event's number is used
    // by the next.
    appendInteger(record_, counter_ + 1);
    record_ += '\t';
    appendInteger(record_, nowMs());
    record_ += '\t';
    event.appendJson(record_);
    bool first = false;
    {
        std::lock_guard lock(pendingMutex_);
        // The journal comes first: an event it refuses is not queued either, and the caller gets
        // the error.
        if (!journal_.append(record_)) {
            result.error = "cannot store the event: " + journal_.error();
            return result;
        }
        // The worker sleeps only with nothing pending: later records find it woken already.
        first = pending_.empty();
        pending_ += record_;
        pending_ += '\n';
        ++pendingCount_;
        // At capacity each new event pushes out the oldest one. Only the count changes here; the
        // row goes when insert() stores the batch.
        if (++size_ > settings_.capacity) {
            result.dropped = size_ - settings_.capacity;
            size_ = settings_.capacity;
        }
    }
    if (first) wake_.notify_one();
    ++counter_;
    result.stored = true;
    return result;
}

// Called with database_ held, which makes rows_ and walPages_ readable here. A removal also
// lengthens the log but queues no event, so the worker has to be woken explicitly when a
// checkpoint is due.
void AnalyticsQueue::afterRemoval() {
    {
        std::lock_guard lock(pendingMutex_);
        size_ = std::min(rows_ + pendingCount_ + storingCount_, settings_.capacity);
        if (walPages_ < kCheckpointPages) return;
        checkpointWanted_ = true;
    }
    wake_.notify_one();
}

// Returns up to `max` events with a sequence above `after`, oldest first, so passing the last
// sequence received gives the next page. Pending events are stored first and so appear as well,
// unless the file refuses them.
std::vector<StoredAnalyticsEvent> AnalyticsQueue::oldest(std::size_t max, std::int64_t after) {
    std::vector<StoredAnalyticsEvent> events;
    if (!db_) return events;
    std::lock_guard database(database_);
    storePending();
    Reset reset{select_};
    sqlite3_bind_int64(select_, 1, after);
    sqlite3_bind_int64(select_, 2, static_cast<std::int64_t>(max));
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select_)) == SQLITE_ROW) {
        StoredAnalyticsEvent& event = events.emplace_back();
        event.sequence = sqlite3_column_int64(select_, 0);
        // The full id is install id, session and counter joined by hyphens.
        event.id =
            installId_ + "-" + reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
        event.timeMs = sqlite3_column_int64(select_, 2);
        event.body = reinterpret_cast<const char*>(sqlite3_column_text(select_, 3));
    }
    if (code != SQLITE_DONE) {
        fail("cannot read events");
        // A list cut short by an error is dropped, so an empty result can mean a failed read as
        // well as an empty queue.
        events.clear();
    }
    return events;
}

// Needs database_ held. Both ends are included, and a range that matches no row still succeeds.
bool AnalyticsQueue::removeRangeLocked(std::int64_t first, std::int64_t last) {
    Reset reset{removeRange_};
    sqlite3_bind_int64(removeRange_, 1, first);
    sqlite3_bind_int64(removeRange_, 2, last);
    if (sqlite3_step(removeRange_) != SQLITE_DONE) return fail("cannot remove events");
    rows_ -= sqlite3_changes(db_);
    return true;
}

// A single DELETE is a transaction of its own, so unlike remove() this needs no BEGIN.
bool AnalyticsQueue::removeRange(std::int64_t first, std::int64_t last) {
    if (!db_) return false;
    bool ok = false;
    {
        std::lock_guard database(database_);
        storePending();
        ok = removeRangeLocked(first, last);
        afterRemoval();
    }
    return ok;
}

// Removes the given events in one transaction: either all the deletes hold or none does.
bool AnalyticsQueue::remove(std::span<const std::int64_t> sequences) {
    if (!db_) return false;
    std::lock_guard database(database_);
    storePending();
    const std::int64_t rowsBefore = rows_;
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK ||
              fail("cannot remove events");
    for (auto it = sequences.begin(); ok && it != sequences.end(); ++it) {
        ok = removeRangeLocked(*it, *it);
    }
    if (ok) {
        ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ||
             fail("cannot remove events");
    }
    // fail() has already kept the message by now; the ROLLBACK could overwrite it. rows_ goes back
    // because removeRangeLocked() had lowered it for deletes now undone.
    if (!ok) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        rows_ = rowsBefore;
    }
    afterRemoval();
    return ok;
}

// Takes only pendingMutex_, so it does not wait for a running transaction. The count includes
// events not yet stored.
std::int64_t AnalyticsQueue::size() {
    std::lock_guard lock(pendingMutex_);
    return size_;
}

}  // namespace nm
