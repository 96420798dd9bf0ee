#include "platform/services/AnalyticsQueue.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "platform/services/XdgDirectories.h"

namespace nm {
namespace {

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
    sqlite3_stmt* statement;
    ~Reset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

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

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string dirName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::string StoredAnalyticsEvent::toJson() const {
    std::string json = "{\"id\":\"" + id + "\",\"time\":" + std::to_string(timeMs);
    if (body.size() > 2) json += ',';
    json.append(body, 1);
    return json;
}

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
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK &&
            prepareSchema()) {
            return;
        }
        const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
        openMessage_ =
            code == SQLITE_BUSY
                ? "analytics queue " + path + " is in use by another process"
                : "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        close();
        if (!create || attempt > 0 || (code != SQLITE_NOTADB && code != SQLITE_CORRUPT)) break;
        // A damaged file would stop every event from now on: keep it aside (beside any earlier
        // one) and start afresh.
        std::string aside = path + ".corrupt";
        for (int n = 2; ::access(aside.c_str(), F_OK) == 0; ++n) {
            aside = path + ".corrupt-" + std::to_string(n);
        }
        std::rename(path.c_str(), aside.c_str());
        ::unlink((path + "-wal").c_str());
        ::unlink((path + "-shm").c_str());
        const int fd = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
        openMessage_ = "analytics queue " + path + " was corrupt; moved to " + aside;
    }
}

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
    dropUpTo_ = prepare("DELETE FROM events WHERE seq <= ?");
    oldestSequence_ = prepare("SELECT COALESCE(MIN(seq), 0) FROM events");
    select_ =
        prepare("SELECT seq, uid, time_ms, body FROM events WHERE seq > ? ORDER BY seq LIMIT ?");
    removeRange_ = prepare("DELETE FROM events WHERE seq BETWEEN ? AND ?");
    count_ = prepare("SELECT COUNT(*) FROM events");
    if (!addId || !readId || !insert_ || !dropUpTo_ || !oldestSequence_ || !select_ ||
        !removeRange_ || !count_) {
        return false;
    }
    const std::string candidate = randomHex(4);
    session_ = randomHex(2);
    sqlite3_bind_text(addId, 1, candidate.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(addId) != SQLITE_DONE || sqlite3_step(readId) != SQLITE_ROW) return false;
    installId_ = reinterpret_cast<const char*>(sqlite3_column_text(readId, 0));
    sqlite3_reset(readId);
    if (sqlite3_step(oldestSequence_) != SQLITE_ROW) return false;
    oldestBound_ = sqlite3_column_int64(oldestSequence_, 0);
    sqlite3_reset(oldestSequence_);
    return true;
}

sqlite3_stmt* AnalyticsQueue::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        return nullptr;
    }
    statements_.push_back(statement);
    return statement;
}

void AnalyticsQueue::close() {
    for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
    statements_.clear();
    insert_ = dropUpTo_ = oldestSequence_ = select_ = removeRange_ = count_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool AnalyticsQueue::fail(const char* what) {
    lastError_ = std::string(what) + ": " + sqlite3_errmsg(db_);
    return false;
}

AnalyticsQueue::AppendResult AnalyticsQueue::append(const AnalyticsEvent& event) {
    AppendResult result;
    if (!db_) {
        result.error = "analytics queue is not open";
        return result;
    }
    const std::string body = event.toJson();
    const std::string uid = session_ + "-" + std::to_string(counter_ + 1);
    std::int64_t sequence = 0;
    {
        Reset reset{insert_};
        sqlite3_bind_text(insert_, 1, uid.data(), static_cast<int>(uid.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert_, 2, nowMs());
        sqlite3_bind_text(insert_, 3, body.data(), static_cast<int>(body.size()), SQLITE_STATIC);
        if (sqlite3_step(insert_) != SQLITE_DONE) {
            fail("cannot store the event");
            result.error = lastError_;
            return result;
        }
        sequence = sqlite3_last_insert_rowid(db_);
    }
    ++counter_;
    result.stored = true;
    // Sequences start again at 1 once every event has been delivered.
    oldestBound_ = std::min(oldestBound_, sequence);
    const std::int64_t limit = sequence - settings_.capacity;
    if (limit < oldestBound_) return result;
    {
        Reset reset{dropUpTo_};
        sqlite3_bind_int64(dropUpTo_, 1, limit);
        if (sqlite3_step(dropUpTo_) != SQLITE_DONE) return result;
        result.dropped = sqlite3_changes(db_);
    }
    if (result.dropped > 0) {
        oldestBound_ = limit + 1;
    } else {
        // Another connection delivered the old events: learn where the queue starts now.
        Reset reset{oldestSequence_};
        if (sqlite3_step(oldestSequence_) == SQLITE_ROW) {
            oldestBound_ =
                std::max<std::int64_t>(sqlite3_column_int64(oldestSequence_, 0), limit + 1);
        }
    }
    return result;
}

std::vector<StoredAnalyticsEvent> AnalyticsQueue::oldest(std::size_t max, std::int64_t after) {
    std::vector<StoredAnalyticsEvent> events;
    if (!db_) return events;
    Reset reset{select_};
    sqlite3_bind_int64(select_, 1, after);
    sqlite3_bind_int64(select_, 2, static_cast<std::int64_t>(max));
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(select_)) == SQLITE_ROW) {
        StoredAnalyticsEvent& event = events.emplace_back();
        event.sequence = sqlite3_column_int64(select_, 0);
        event.id =
            installId_ + "-" + reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
        event.timeMs = sqlite3_column_int64(select_, 2);
        event.body = reinterpret_cast<const char*>(sqlite3_column_text(select_, 3));
    }
    if (code != SQLITE_DONE) {
        fail("cannot read events");
        events.clear();
    }
    return events;
}

bool AnalyticsQueue::removeRange(std::int64_t first, std::int64_t last) {
    if (!db_) return false;
    Reset reset{removeRange_};
    sqlite3_bind_int64(removeRange_, 1, first);
    sqlite3_bind_int64(removeRange_, 2, last);
    return sqlite3_step(removeRange_) == SQLITE_DONE || fail("cannot remove events");
}

bool AnalyticsQueue::remove(std::span<const std::int64_t> sequences) {
    if (!db_) return false;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail("cannot remove events");
    }
    for (std::int64_t sequence : sequences) {
        if (!removeRange(sequence, sequence)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ||
           fail("cannot remove events");
}

std::int64_t AnalyticsQueue::size() {
    if (!db_) return 0;
    Reset reset{count_};
    return sqlite3_step(count_) == SQLITE_ROW ? sqlite3_column_int64(count_, 0) : 0;
}

}  // namespace nm
