#include "LocalServer/Store/Database.h"

#include <stdexcept>

#include <sqlite3.h>

#include "Engine/Base/Text.h"

namespace kro::Server {

namespace {
constexpr int kBusyMilliseconds = 5000;
}

/// A rollback can fail, for want of memory above all, and SQLite then leaves its transaction open to its caller. The
/// next transaction ends one that nothing owns any more before it begins, so that none outlives its request; if that
/// fails too, its request is refused and the one after tries again.
Database::Transaction::Transaction(Database& database) : _database(database) {
    if (!_database._isInTransaction && !sqlite3_get_autocommit(_database._connection.get()))
        _database.run("ROLLBACK");
    _database.run("BEGIN IMMEDIATE");
    _database._isInTransaction = true;
}

/// Runs while an exception unwinds, so it cannot throw: a rollback that fails is left to the next transaction.
Database::Transaction::~Transaction() {
    sqlite3* connection = _database._connection.get();
    if (!sqlite3_get_autocommit(connection))
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
    _database._isInTransaction = false;
}

void Database::Transaction::commit() {
    _database.run("COMMIT");
}

Database::Database(const std::filesystem::path& file) : _connection(nullptr, sqlite3_close) {
    sqlite3* connection = nullptr;
    const int result = sqlite3_open(file.c_str(), &connection);
    _connection.reset(connection);
    if (result != SQLITE_OK)
        throw std::runtime_error(engine::concat("cannot open ", file.string(), ": ", sqlite3_errstr(result)));
    sqlite3_busy_timeout(connection, kBusyMilliseconds);

    // A commit then outlives the process without waiting for the disk; a power cut can lose the last few, but never
    // corrupts the file.
    run("PRAGMA journal_mode = WAL");
    run("PRAGMA synchronous = NORMAL");
    run("CREATE TABLE IF NOT EXISTS records (kind BLOB, key BLOB, bytes BLOB, PRIMARY KEY (kind, key))");
}

std::optional<std::string> Database::read(std::string_view kind, std::string_view key) {
    auto rows = run("SELECT bytes FROM records WHERE kind = ? AND key = ?", {kind, key});
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

std::vector<std::string> Database::keys(std::string_view kind) {
    return run("SELECT key FROM records WHERE kind = ?", {kind});
}

void Database::write(std::string_view kind, std::string_view key, std::string_view bytes) {
    run("INSERT OR REPLACE INTO records VALUES (?, ?, ?)", {kind, key, bytes});
}

void Database::erase(std::string_view kind, std::string_view key) {
    run("DELETE FROM records WHERE kind = ? AND key = ?", {kind, key});
}

std::vector<std::string> Database::run(const char* sql, std::initializer_list<Argument> arguments) {
    std::vector<std::string> firsts;
    for (Row& row : query(sql, arguments))
        firsts.push_back(std::get<std::string>(std::move(row.front())));
    return firsts;
}

std::vector<Database::Row> Database::query(const char* sql, std::initializer_list<Argument> arguments) {
    const auto expect = [this](int result, int expected) {
        if (result != expected)
            throw std::runtime_error(engine::concat("the player store failed: ", sqlite3_errmsg(_connection.get())));
    };

    sqlite3_stmt* statement = nullptr;
    expect(sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr), SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

    int index = 0;
    for (const Argument& argument : arguments) {
        ++index;
        if (const auto* bytes = std::get_if<std::string_view>(&argument))
            expect(sqlite3_bind_blob64(statement, index, bytes->data(), bytes->size(), SQLITE_STATIC), SQLITE_OK);
        else if (const auto* number = std::get_if<std::int64_t>(&argument))
            expect(sqlite3_bind_int64(statement, index, *number), SQLITE_OK);
        else
            expect(sqlite3_bind_null(statement, index), SQLITE_OK);
    }

    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            switch (sqlite3_column_type(statement, column)) {
                case SQLITE_NULL: row.emplace_back(nullptr); break;
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, column)));
                    break;
                default: {
                    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
                    row.emplace_back(bytes ? std::string(bytes, bytes + sqlite3_column_bytes(statement, column))
                                           : std::string());
                }
            }
        }
    }
    expect(result, SQLITE_DONE);
    return rows;
}

}  // namespace kro::Server
