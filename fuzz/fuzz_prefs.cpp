// The preference file as a later run finds it. The first byte picks what the rest is:
// even, rows (key, type code, value of any SQLite storage class) written straight into a
// file of ours, as a damaged file or a future version might hold them; odd, the whole file.
// Every row reads back as the store documents it (a value when type and storage agree,
// absent otherwise), and a write made after opening survives a reopen.
#include <sqlite3.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Debug.h"
#include "platform/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

struct Row {
    int64_t type = 0;
    int storage = SQLITE_INTEGER;
    int64_t integer = 0;
    double real = 0;
    std::string bytes;
};

class Input {
  public:
    explicit Input(std::string_view data) : data_(data) {}
    bool empty() const { return data_.empty(); }
    uint8_t byte() { return empty() ? 0 : take(1)[0]; }
    template <typename T>
    T number() {
        T value{};
        const std::string_view bytes = take(sizeof(T));
        std::memcpy(&value, bytes.data(), bytes.size());
        return value;
    }
    std::string text() { return std::string(take(byte())); }
    std::string_view rest() { return take(data_.size()); }

  private:
    std::string_view take(size_t n) {
        const std::string_view part = data_.substr(0, n);
        data_.remove_prefix(part.size());
        return part;
    }
    std::string_view data_;
};

const fs::path& directory() {
    // Never destroyed, so the exit handler that removes it still has it.
    static const fs::path& dir = *[] {
        // Memory-backed where there is one: every input opens, writes and syncs the file.
        const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "nm-fuzz-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        std::atexit([] { fs::remove_all(directory()); });
        return new fs::path(pattern);
    }();
    return dir;
}

void check(bool condition) {
    if (!condition) std::abort();
}

// A fault of this harness, not of the store: says what SQLite refused.
void checkSql(sqlite3* db, int rc, int expected) {
    if (rc == expected) return;
    std::fprintf(stderr, "fuzz_prefs: sqlite: %s\n", sqlite3_errmsg(db));
    std::abort();
}

// The store's decoding of a row, as its header tells it.
std::optional<nm::PrefStore::Value> expected(const Row& row) {
    if (row.type == 2 && row.storage == SQLITE_TEXT) return row.bytes;
    if (row.storage != SQLITE_INTEGER) return std::nullopt;
    if (row.type == 0 && row.integer >= std::numeric_limits<int>::min() &&
        row.integer <= std::numeric_limits<int>::max()) {
        return static_cast<int>(row.integer);
    }
    if (row.type == 1 && row.integer >= 0 && row.integer <= std::numeric_limits<uint32_t>::max()) {
        return std::bit_cast<float>(static_cast<uint32_t>(row.integer));
    }
    return std::nullopt;
}

bool same(const std::optional<nm::PrefStore::Value>& a,
          const std::optional<nm::PrefStore::Value>& b) {
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->index() != b->index()) return false;
    if (const float* f = std::get_if<float>(&*a)) {
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(*b));
    }
    return *a == *b;
}

std::map<std::string, Row> readRows(Input& in) {
    std::map<std::string, Row> rows;
    while (!in.empty()) {
        std::string key = in.text();
        Row row;
        row.type = static_cast<int8_t>(in.byte());
        if (in.byte() & 0x80) row.type += in.number<int64_t>();
        switch (in.byte() % 4) {
            case 0:
                row.integer = in.number<int64_t>();
                break;
            case 1:
                row.storage = SQLITE_FLOAT;
                row.real = in.number<double>();
                // SQLite keeps NaN as NULL, which the table refuses.
                if (std::isnan(row.real)) row.real = 0;
                break;
            case 2:
                row.storage = SQLITE_TEXT;
                row.bytes = in.text();
                break;
            default:
                row.storage = SQLITE_BLOB;
                row.bytes = in.text();
                break;
        }
        rows[std::move(key)] = std::move(row);
    }
    return rows;
}

void writeRows(const fs::path& file, const std::map<std::string, Row>& rows) {
    { nm::SqlitePrefStore fresh(file); }
    sqlite3* db = nullptr;
    checkSql(db, sqlite3_open(file.c_str(), &db), SQLITE_OK);
    checkSql(db, sqlite3_exec(db, "PRAGMA ignore_check_constraints = 1", nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    checkSql(db,
             sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2, ?3)", -1, &insert,
                                nullptr),
             SQLITE_OK);
    for (const auto& [key, row] : rows) {
        sqlite3_bind_text64(insert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int64(insert, 2, row.type);
        if (row.storage == SQLITE_INTEGER) sqlite3_bind_int64(insert, 3, row.integer);
        if (row.storage == SQLITE_FLOAT) sqlite3_bind_double(insert, 3, row.real);
        if (row.storage == SQLITE_TEXT) {
            sqlite3_bind_text64(insert, 3, row.bytes.data(), row.bytes.size(), SQLITE_STATIC,
                                SQLITE_UTF8);
        }
        if (row.storage == SQLITE_BLOB) {
            sqlite3_bind_blob64(insert, 3, row.bytes.data(), row.bytes.size(), SQLITE_STATIC);
        }
        checkSql(db, sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    checkSql(db, sqlite3_close(db), SQLITE_OK);
}

// Every reader of every type on a key; none may fail, whatever the key holds.
void readAllWays(const nm::PrefStore& store, const std::string& key) {
    const auto value = store.get(key);
    check(store.hasKey(key) == value.has_value());
    const int i = store.getInt(key, 7);
    const float f = store.getFloat(key, 7.0f);
    const std::string s = store.getString(key, "fallback");
    check(std::holds_alternative<int>(value.value_or(0.0f)) || i == 7);
    check(std::holds_alternative<std::string>(value.value_or(0)) || s == "fallback");
    (void)f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        nm::Debug::setSink([](nm::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    Input in(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& entry : fs::directory_iterator(directory())) fs::remove_all(entry.path());
    const fs::path file = directory() / "prefs.db";
    std::map<std::string, Row> rows;
    if (in.byte() % 2 == 0) {
        rows = readRows(in);
        writeRows(file, rows);
    } else {
        std::ofstream(file, std::ios::binary) << in.rest();
    }
    bool persistent = false;
    {
        nm::SqlitePrefStore store(file);
        persistent = store.persistent();
        for (const auto& [key, row] : rows) {
            check(same(store.get(key), expected(row)));
            readAllWays(store, key);
        }
        readAllWays(store, "Coins");
        store.setInt("Coins", 1234);
    }
    nm::SqlitePrefStore reopened(file);
    if (persistent) check(reopened.getInt("Coins") == 1234);
    return 0;
}
