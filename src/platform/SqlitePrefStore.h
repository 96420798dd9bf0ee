#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/PrefMap.h"
#include "platform/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace nm {

// The PrefStore of the real game: one SQLite file in WAL mode. Every read is served from a
// cache loaded at open; every write goes to the file, then to the cache, and has reached
// the file when the call returns. The file is held exclusively while the store is open: a
// second store on it, in this process or another, stays in memory.
// Our files carry an application id in their header (an older file without one is ours when
// it holds our table and nothing else, and is then marked). Opening never fails: a damaged
// file of ours is moved aside and a fresh one started; another program's database, a path
// that is not a regular file, a location that cannot be opened or a file another store holds
// is left as it is and the store kept in memory for this run. Each is logged as one error line. A
// write the file refuses (a full disk) stays in the cache and is saved with a later write (retried
// at most once a second), save or close that the file takes again; the condition is logged once,
// and once when it clears. Main thread only.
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
    // Writes are durable already; this only folds the log back into the main file.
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

    void write(std::string_view key, Value value);
    // Saves every change the file has not taken yet; false when it refuses them again.
    bool persist();
    void persistSoon();
    int persistChanges();
    int step(sqlite3_stmt* statement);

    std::filesystem::path path_;
    PrefMap cache_;
    // Holds the file's lock against other copies of the game while the store is open.
    int lockFd_ = -1;
    // Declared before the statements so that they are finalised first.
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
    Statement upsert_;
    Statement deleteOne_;
    Statement deleteEvery_;
    // Changes the file has not taken yet: a value, or nullopt for a deleted key, applied
    // after deleting every key when `unsavedDeleteAll_` is set.
    std::map<std::string, std::optional<Value>, std::less<>> unsaved_;
    bool unsavedDeleteAll_ = false;
    bool refusing_ = false;
    std::chrono::steady_clock::time_point lastRefusal_;
};

}  // namespace nm
