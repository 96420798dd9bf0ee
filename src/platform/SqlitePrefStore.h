#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/AppendJournal.h"
#include "platform/PrefChanges.h"
#include "platform/PrefMap.h"
#include "platform/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace nm {

// The PrefStore of the real game: one SQLite file in WAL mode, fed through an append journal
// beside it (<file>-pending). Every read is served from a cache loaded at open; every write
// goes to the cache and to the journal, and has reached it when the call returns, so that a
// killed process loses nothing; a worker moves journalled changes into the file and folds its
// log back, and the next open replays whatever a kill left in the journal. The file is held
// exclusively while the store is open: a second store on it, in this process or another,
// stays in memory.
// Our files carry an application id in their header (an older file without one is ours when
// it holds our table and nothing else, and is then marked). Opening never fails: a damaged
// file of ours is moved aside and a fresh one started; another program's database, a path
// that is not a regular file, a location that cannot be opened or a file another store holds
// is left as it is and the store kept in memory for this run. Each is logged as one error line. A
// write the journal or the file refuses (a full disk) stays in the cache and is saved with a later
// write (retried at most once a second), save or close that they take again; the condition is
// logged once, and once when it clears. Main thread only.
class SqlitePrefStore final : public PrefStore {
  public:
    explicit SqlitePrefStore(std::filesystem::path path);
    ~SqlitePrefStore() override;
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    // False when the file could not be opened and nothing outlives this object.
    bool persistent() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    int getInt(std::string_view key, int fallback = 0) const override;
    float getFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view fallback = {}) const override;
    std::optional<Value> get(std::string_view key) const override;

    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;

    bool hasKey(std::string_view key) const override;
    // The listener hears only keys that were present.
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    // Writes are durable already; this moves them into the file and has the worker fold its
    // log back soon.
    void save() override;

  private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const noexcept;
    };
    struct StatementCloser {
        void operator()(sqlite3_stmt* statement) const noexcept;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;
    // Refused: not ours (another program's database, or not a regular file), left as it is.
    enum class OpenResult { Opened, Unreadable, Failed, Refused };

    static OpenResult classify(int code, bool shapeCheck);
    OpenResult open(std::string& problem);
    OpenResult identify(std::string& problem);
    OpenResult prepareSchema(std::string& problem);
    OpenResult loadCache(std::string& problem);
    bool moveAside(const std::string& problem);
    void close();

    bool openJournal(std::string& problem);
    void stopWorker();

    void write(std::string_view key, Value value);
    // Hands every change the journal has not taken yet to it; false when it refuses them again.
    bool persist();
    void persistSoon();
    // Logs when the journal or the file starts or stops refusing writes.
    void report(const std::string& journalError);

    void run();
    // Moves the journalled changes into the file and empties the journal once all are in;
    // false when the file refuses them (they stay journalled). Holds `database_`.
    bool storePending();
    int persistChanges(const PrefChanges& changes);
    void checkpoint();
    static int walCommitted(void* self, sqlite3* db, const char* name, int pages);
    int step(sqlite3_stmt* statement);

    std::filesystem::path path_;
    PrefMap cache_;
    // Holds the file's lock against other copies of the game while the store is open.
    int lockFd_ = -1;
    // Changes the journal has not taken yet.
    PrefChanges unsaved_;
    bool refusing_ = false;
    std::chrono::steady_clock::time_point lastRefusal_;

    // The connection and its statements: the worker's, and the main thread's when it saves.
    std::mutex database_;
    // Declared before the statements so that they are finalised first.
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    Statement upsert_;
    Statement deleteOne_;
    Statement deleteEvery_;
    int walPages_ = 0;

    // The journal, the changes in it that the file lacks, and what the file last answered.
    std::mutex pendingMutex_;
    std::condition_variable wake_;
    AppendJournal journal_;
    std::deque<PrefChanges> pending_;
    int fileCode_ = 0;
    bool checkpointWanted_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace nm
