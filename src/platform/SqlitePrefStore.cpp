#include "platform/SqlitePrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/Debug.h"
#include "platform/services/CrashHandler.h"
#include "platform/services/XdgDirectories.h"

// Contents: opening (directories, file mode, integrity, schema, journal, cache), moving an
// unreadable file aside, reads, writes.

namespace nm {
namespace {

namespace fs = std::filesystem;

// Stored in the type column. Floats are kept as their 32-bit pattern in an integer: a REAL
// column would turn NaN into NULL, so only the bits round-trip every float exactly.
enum ValueType : int { IntType = 0, FloatType = 1, StringType = 2 };

// The log's length, in pages, at which the worker folds it back into the file.
constexpr int kCheckpointPages = 256;

// "NMPR" in the file header: a preference store of this game.
constexpr int kApplicationId = 0x4E4D5052;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL CHECK (type BETWEEN 0 AND 2), "
    "value ANY NOT NULL"
    ") STRICT, WITHOUT ROWID";

std::string systemError(int code) {
    return std::generic_category().message(code);
}

const char* orEmpty(const char* text) {
    return text ? text : "";
}

// Runs a pragma and returns the text of its first row.
int pragmaText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) {
        text = orEmpty(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return rc;
}

// What quick_check finds wrong with the file, one finding a line; empty when nothing is. A row
// whose type code breaks the table's CHECK is left out: it reads as absent, like any row
// whose columns disagree, and must not cost the rest of the profile.
int fileProblems(sqlite3* db, std::string& problems) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    if (rc != SQLITE_OK) return rc;
    problems.clear();
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const std::string finding =
            orEmpty(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
        if (finding == "ok" || finding == "CHECK constraint failed in prefs") continue;
        problems += (problems.empty() ? "" : "; ") + finding;
    }
    sqlite3_finalize(raw);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The value of a row (key, type, value), or nullopt when the columns disagree.
std::optional<PrefStore::Value> decodeValue(sqlite3_stmt* row) {
    // All 64 bits: a code past the CHECK must not pass for one of ours in its low 32.
    const sqlite3_int64 type = sqlite3_column_int64(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == StringType && storage == SQLITE_TEXT) {
        const char* text = orEmpty(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)));
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
    }
    if (storage != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    if (type == IntType && number >= std::numeric_limits<int>::min() &&
        number <= std::numeric_limits<int>::max()) {
        return static_cast<int>(number);
    }
    if (type == FloatType && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(number));
    }
    return std::nullopt;
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind SQL NULL rather than the empty string.
    sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                        SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

void SqlitePrefStore::DatabaseCloser::operator()(sqlite3* db) const noexcept {
    sqlite3_close_v2(db);
}

void SqlitePrefStore::StatementCloser::operator()(sqlite3_stmt* statement) const noexcept {
    sqlite3_finalize(statement);
}

SqlitePrefStore::SqlitePrefStore(fs::path path) : path_(std::move(path)) {
    std::string problem;
    OpenResult result = open(problem);
    if (result == OpenResult::Unreadable) {
        if (!moveAside(problem)) return;
        result = open(problem);
    }
    if (result == OpenResult::Refused) {
        Debug::error("Preference store \"" + path_.string() + "\" " + problem +
                     "; it is left as it is and preferences are kept in memory for this run");
    } else if (result != OpenResult::Opened) {
        Debug::error("Preference store \"" + path_.string() + "\" cannot be opened (" + problem +
                     "); preferences are kept in memory for this run");
    }
}

SqlitePrefStore::~SqlitePrefStore() {
    if (!unsaved_.empty()) persist();
    if (!unsaved_.empty()) {
        Debug::error("Preference store: \"" + path_.string() +
                     "\" still refuses writes; the changes since are lost");
    }
    close();
}

SqlitePrefStore::OpenResult SqlitePrefStore::open(std::string& problem) {
    if (path_.empty()) {
        problem = "no data directory: neither XDG_DATA_HOME nor HOME is an absolute path";
        return OpenResult::Failed;
    }
    if (const fs::path parent = path_.parent_path(); !parent.empty()) {
        problem = XdgDirectories::makeDirectories(parent.string(), 0700);
        if (!problem.empty()) return OpenResult::Failed;
    }

    // A device or a FIFO would take SQLite's writes, and it would create a journal beside it.
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        problem = "is not a regular file";
        return OpenResult::Refused;
    }
    // Created here so that the mode is ours and not SQLite's 0644. SQLite gives the -wal
    // file the mode of the database file, so it stays private too.
    lockFd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        problem = systemError(errno);
        return OpenResult::Failed;
    }
    if (::fstat(lockFd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "is not a regular file";
        close();
        return OpenResult::Refused;
    }
    // One copy of the game at a time, decided before SQLite reads: two copies started together
    // would each take a read lock and then wait for the other's to go, and both give up.
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        problem = errno == EWOULDBLOCK ? "in use by another copy of the game" : systemError(errno);
        close();
        return OpenResult::Failed;
    }

    if (const OpenResult identity = identify(problem); identity != OpenResult::Opened) {
        close();
        return identity;
    }
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        problem = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        close();
        return OpenResult::Failed;
    }
    sqlite3_extended_result_codes(db_.get(), 1);

    OpenResult result = prepareSchema(problem);
    if (result == OpenResult::Opened) result = loadCache(problem);
    if (result == OpenResult::Opened && !openJournal(problem)) result = OpenResult::Failed;
    if (result != OpenResult::Opened) close();
    return result;
}

// Replays what a killed run left in the journal. Replaying changes the file took already is
// harmless: applied again in the same order they leave every key as it was.
bool SqlitePrefStore::openJournal(std::string& problem) {
    if (!journal_.open(path_.string() + "-pending")) {
        problem = journal_.error();
        return false;
    }
    PrefChanges recovered;
    for (const std::string& record : journal_.takeRecovered()) {
        if (auto changes = PrefChanges::decode(record)) {
            recovered.merge(std::move(*changes));
        } else {
            Debug::warning("Preference store: a change in the journal of \"" + path_.string() +
                           "\" is unreadable and skipped");
        }
    }
    if (!recovered.empty()) {
        recovered.applyTo(cache_);
        pending_.push_back(std::move(recovered));
        storePending();
    }
    worker_ = std::thread([this] {
        CrashHandler::prepareThread();
        run();
    });
    return true;
}

// Corruption and foreign files are the only failures that justify moving a file aside;
// anything else (locked, unreadable, out of space) leaves it untouched for the next run.
// While the statements are being prepared, a plain SQL error means a table of our name
// but another shape: a file that is not ours.
SqlitePrefStore::OpenResult SqlitePrefStore::classify(int code, bool shapeCheck) {
    const int primary = code & 0xff;
    const bool unreadable = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
                            (shapeCheck && primary == SQLITE_ERROR);
    return unreadable ? OpenResult::Unreadable : OpenResult::Failed;
}

// Ours: our application id, or none and nothing in the file but our table (an older file
// of ours, or a new empty one). Read through an immutable connection, which takes no lock and
// creates, replays or folds back no journal or log: a foreign file stays exactly as it was.
SqlitePrefStore::OpenResult SqlitePrefStore::identify(std::string& problem) {
    std::string uri = "file:";
    for (const unsigned char c : path_.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            static constexpr char digits[] = "0123456789ABCDEF";
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 0xf];
        }
    }
    uri += "?immutable=1";
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &raw,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, DatabaseCloser> probe(raw);
    std::string id;
    std::string objects;
    std::string columns;
    if (rc == SQLITE_OK) rc = pragmaText(raw, "PRAGMA application_id", id);
    if (rc == SQLITE_OK && id == "0") {
        rc = pragmaText(raw, "SELECT group_concat(type || ' ' || name, ',') FROM sqlite_schema",
                        objects);
    }
    if (rc == SQLITE_OK && objects == "table prefs") {
        rc = pragmaText(raw, "SELECT group_concat(name, ',') FROM pragma_table_info('prefs')",
                        columns);
    }
    if (rc != SQLITE_OK) {
        problem = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return classify(rc, false);
    }
    const bool ours = id == std::to_string(kApplicationId) ||
                      (id == "0" && (objects.empty() || columns == "key,type,value"));
    if (!ours) {
        problem = "is another program's database";
        return OpenResult::Refused;
    }
    return OpenResult::Opened;
}

SqlitePrefStore::OpenResult SqlitePrefStore::prepareSchema(std::string& problem) {
    sqlite3* db = db_.get();
    auto fail = [&](int rc, bool shapeCheck) {
        problem = sqlite3_errmsg(db);
        return classify(rc, shapeCheck);
    };

    // Holding the file for the whole run keeps the log index in our memory instead of a
    // shared -shm file, which spares each write its lock calls. Small pages keep each logged
    // write small; they apply only to a file created now.
    int rc = sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA page_size=1024", nullptr,
                          nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);

    // Checked before anything is written, so that a damaged file is moved aside exactly as it
    // was found.
    std::string problems;
    rc = fileProblems(db, problems);
    if (rc != SQLITE_OK) return fail(rc, false);
    if (!problems.empty()) {
        problem = problems;
        return OpenResult::Unreadable;
    }
    rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);
    std::string id;
    rc = pragmaText(db, "PRAGMA application_id", id);
    if (rc == SQLITE_OK && id != std::to_string(kApplicationId)) {
        const std::string mark = "PRAGMA application_id=" + std::to_string(kApplicationId);
        rc = sqlite3_exec(db, mark.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) return fail(rc, false);
    const std::pair<Statement*, const char*> statements[] = {
        {&upsert_,
         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&deleteOne_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteEvery_, "DELETE FROM prefs"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (rc != SQLITE_OK) return fail(rc, true);
    }

    // In WAL mode a commit has been written to the log file when the call returns, so a
    // killed process loses nothing; synchronous=NORMAL skips the fsync, which only power
    // loss or an OS crash would need.
    std::string mode;
    rc = pragmaText(db, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return fail(rc, false);
    if (mode != "wal") {
        problem = "journal mode stays " + mode;
        return OpenResult::Failed;
    }
    // The log is folded back every kCheckpointPages pages and then cut to that size, so it cannot
    // grow into the last free space of a nearly full disk. Our hook replaces SQLite's automatic
    // checkpoint, which would run inside a commit on whichever thread made it: the worker folds
    // the log back instead.
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=262144", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false);
    sqlite3_wal_hook(db, &SqlitePrefStore::walCommitted, this);
    return OpenResult::Opened;
}

SqlitePrefStore::OpenResult SqlitePrefStore::loadCache(std::string& problem) {
    sqlite3* db = db_.get();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &raw, nullptr);
    Statement select(raw);
    if (rc != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        return classify(rc, true);
    }
    PrefMap loaded;
    sqlite3_stmt* row = select.get();
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        const std::string key(orEmpty(reinterpret_cast<const char*>(sqlite3_column_text(row, 0))),
                              static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        if (auto value = decodeValue(row)) {
            loaded.set(key, std::move(*value));
        } else {
            Debug::warning("Preference store: the value of \"" + key +
                           "\" is unreadable; it reads as absent");
        }
    }
    if (rc != SQLITE_DONE) {
        problem = sqlite3_errmsg(db);
        return classify(rc, false);
    }
    cache_ = std::move(loaded);
    return OpenResult::Opened;
}

bool SqlitePrefStore::moveAside(const std::string& problem) {
    const std::string original = path_.string();
    const std::string stamp = original + ".corrupt-" + std::to_string(std::time(nullptr));
    std::string aside = stamp;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = stamp + "-" + std::to_string(n);

    // The log must follow the file: a fresh file beside an old log would replay its pages.
    fs::rename(original, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        if (ec) break;
        const std::string from = original + suffix;
        if (fs::exists(from, ec)) fs::rename(from, aside + suffix, ec);
    }
    if (ec) {
        Debug::error("Preference store \"" + original + "\" is unreadable (" + problem +
                     ") and cannot be moved to \"" + aside + "\" (" + ec.message() +
                     "); preferences are kept in memory for this run");
        return false;
    }
    Debug::error("Preference store \"" + original + "\" is unreadable (" + problem +
                 "); moved it to \"" + aside + "\" and started a fresh one");
    return true;
}

void SqlitePrefStore::stopWorker() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(pendingMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void SqlitePrefStore::close() {
    stopWorker();
    upsert_.reset();
    deleteOne_.reset();
    deleteEvery_.reset();
    db_.reset();
    // Only now: closing any descriptor of the file drops SQLite's locks on it too.
    if (lockFd_ >= 0) ::close(lockFd_);
    lockFd_ = -1;
}

int SqlitePrefStore::getInt(std::string_view key, int fallback) const {
    return cache_.getInt(key, fallback);
}

float SqlitePrefStore::getFloat(std::string_view key, float fallback) const {
    return cache_.getFloat(key, fallback);
}

std::string SqlitePrefStore::getString(std::string_view key, std::string_view fallback) const {
    return cache_.getString(key, fallback);
}

std::optional<PrefStore::Value> SqlitePrefStore::get(std::string_view key) const {
    return cache_.get(key);
}

bool SqlitePrefStore::hasKey(std::string_view key) const {
    return cache_.find(key) != nullptr;
}

void SqlitePrefStore::setInt(std::string_view key, int value) {
    write(key, value);
}
void SqlitePrefStore::setFloat(std::string_view key, float value) {
    write(key, value);
}
void SqlitePrefStore::setString(std::string_view key, std::string_view value) {
    write(key, std::string(value));
}

// A write the journal refuses still reaches the cache: the game reads back what it wrote for
// the rest of the run, and the change is saved once the journal takes writes again.
void SqlitePrefStore::write(std::string_view key, Value value) {
    cache_.set(key, value);
    unsaved_.set(key, value);
    persistSoon();
    notifyWrite(key, value);
}

void SqlitePrefStore::deleteKey(std::string_view key) {
    // Saved even for a key the cache lacks: the file may hold it from an earlier refusal.
    unsaved_.erase(key);
    persistSoon();
    if (cache_.erase(key)) notifyWrite(key, std::nullopt);
}

void SqlitePrefStore::deleteAll() {
    unsaved_.eraseAll();
    persistSoon();
    for (const std::string& key : cache_.clear()) notifyWrite(key, std::nullopt);
}

// Moving the changes in is a commit without a sync; the fold back, with its syncs, is the
// worker's. While the worker holds the file it takes the changes itself.
void SqlitePrefStore::save() {
    if (!db_ || !persist()) return;
    // While the file refuses writes, the worker's retry is waited for: what this save reports
    // must be the outcome of a write made now, not of one made before the disk took writes.
    std::unique_lock database(database_, std::defer_lock);
    if (refusing_) {
        database.lock();
    } else {
        (void)database.try_lock();
    }
    if (database.owns_lock()) {
        storePending();
        database.unlock();
    }
    {
        std::lock_guard lock(pendingMutex_);
        checkpointWanted_ = true;
    }
    wake_.notify_one();
    report({});
}

int SqlitePrefStore::walCommitted(void* self, sqlite3*, const char*, int pages) {
    static_cast<SqlitePrefStore*>(self)->walPages_ = pages;
    return SQLITE_OK;
}

void SqlitePrefStore::checkpoint() {
    if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr) == SQLITE_OK) {
        walPages_ = 0;
    }
}

// While the journal refuses writes, each retry rewrites every change kept since: at most one a
// second, so that a full disk does not cost every frame that writes.
void SqlitePrefStore::persistSoon() {
    if (refusing_ && std::chrono::steady_clock::now() - lastRefusal_ < std::chrono::seconds(1)) {
        return;
    }
    persist();
}

bool SqlitePrefStore::persist() {
    if (!db_) {
        unsaved_ = {};
        return true;
    }
    if (unsaved_.empty()) {
        report({});
        return true;
    }
    const std::string record = unsaved_.encode();
    std::string journalError;
    {
        std::lock_guard lock(pendingMutex_);
        if (journal_.append(record)) {
            pending_.push_back(std::exchange(unsaved_, {}));
        } else {
            journalError = journal_.error();
        }
    }
    if (journalError.empty()) {
        wake_.notify_one();
    } else {
        lastRefusal_ = std::chrono::steady_clock::now();
    }
    report(journalError);
    return journalError.empty();
}

void SqlitePrefStore::report(const std::string& journalError) {
    int fileCode = SQLITE_OK;
    {
        std::lock_guard lock(pendingMutex_);
        fileCode = fileCode_;
    }
    const bool refused = !journalError.empty() || fileCode != SQLITE_OK;
    if (refused == refusing_) return;
    refusing_ = refused;
    if (refused) {
        Debug::error("Preference store: \"" + path_.string() + "\" refuses writes (" +
                     (journalError.empty() ? sqlite3_errstr(fileCode) : journalError) +
                     "); changes are kept in memory and saved once it takes them again");
    } else {
        Debug::log("Preference store: \"" + path_.string() +
                   "\" takes writes again; every change is saved");
    }
}

void SqlitePrefStore::run() {
    std::unique_lock lock(pendingMutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty() || checkpointWanted_; });
        const bool stop = stopping_;
        const bool wanted = std::exchange(checkpointWanted_, false);
        lock.unlock();
        bool stored = false;
        {
            std::lock_guard database(database_);
            stored = storePending();
            if (wanted || walPages_ >= kCheckpointPages) checkpoint();
        }
        lock.lock();
        if (stop) return;
        // A refusing file (a full disk) is tried again a second later; the journal keeps
        // the changes meanwhile.
        if (!stored) wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; });
    }
}

bool SqlitePrefStore::storePending() {
    std::deque<PrefChanges> batches;
    {
        std::lock_guard lock(pendingMutex_);
        batches.swap(pending_);
        journal_.rotate();
    }
    PrefChanges changes;
    for (PrefChanges& batch : batches) changes.merge(std::move(batch));
    int rc = changes.empty() ? SQLITE_DONE : persistChanges(changes);
    if (rc != SQLITE_DONE) {
        // A full log may hold the space the write needs: fold it back, cut it and try again.
        sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        rc = persistChanges(changes);
    }
    {
        std::lock_guard lock(pendingMutex_);
        fileCode_ = rc == SQLITE_DONE ? SQLITE_OK : rc;
        if (rc != SQLITE_DONE) {
            pending_.push_front(std::move(changes));
            return false;
        }
    }
    // Every change journalled before the rotation is in the file now.
    journal_.clearRetired();
    return true;
}

// One statement, or one transaction for several, so that the file never holds half of them.
int SqlitePrefStore::persistChanges(const PrefChanges& changes) {
    sqlite3* db = db_.get();
    const bool several = changes.values().size() + (changes.deletesAll() ? 1 : 0) > 1;
    if (several) {
        const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    int rc = changes.deletesAll() ? step(deleteEvery_.get()) : SQLITE_DONE;
    for (auto it = changes.values().begin(); rc == SQLITE_DONE && it != changes.values().end();
         ++it) {
        const auto& [key, value] = *it;
        if (!value) {
            bindText(deleteOne_.get(), 1, key);
            rc = step(deleteOne_.get());
            continue;
        }
        sqlite3_stmt* statement = upsert_.get();
        bindText(statement, 1, key);
        if (const int* number = std::get_if<int>(&*value)) {
            sqlite3_bind_int(statement, 2, IntType);
            sqlite3_bind_int(statement, 3, *number);
        } else if (const float* real = std::get_if<float>(&*value)) {
            sqlite3_bind_int(statement, 2, FloatType);
            sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
        } else {
            sqlite3_bind_int(statement, 2, StringType);
            bindText(statement, 3, std::get<std::string>(*value));
        }
        rc = step(statement);
    }
    if (several) {
        if (rc == SQLITE_DONE) {
            const int commit = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            if (commit != SQLITE_OK) rc = commit;
        }
        if (rc != SQLITE_DONE && !sqlite3_get_autocommit(db)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    return rc;
}

int SqlitePrefStore::step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc;
}

}  // namespace nm
