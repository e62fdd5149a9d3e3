#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace kro::Server {

/// Byte strings by kind and key, in an SQLite file, and tables that are kept beside them. Failures throw
/// `std::runtime_error`.
class Database {
public:
    /// Whatever is written while it lives is undone, unless it is committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        void commit();

    private:
        Database& _database;
    };

    explicit Database(const std::filesystem::path& file);

    std::optional<std::string> read(std::string_view kind, std::string_view key);
    std::vector<std::string> keys(std::string_view kind);
    void write(std::string_view kind, std::string_view key, std::string_view bytes);
    void erase(std::string_view kind, std::string_view key);

    /// Strings go in as blobs and come out as strings, as text does.
    using Argument = std::variant<std::nullptr_t, std::int64_t, std::string_view>;
    using Value = std::variant<std::nullptr_t, std::int64_t, std::string>;
    using Row = std::vector<Value>;
    /// Runs one statement on the tables beside the records, numbering its parameters from ?1.
    std::vector<Row> query(const char* sql, std::initializer_list<Argument> arguments = {});

private:
    /// Gives the first column of every row.
    std::vector<std::string> run(const char* sql, std::initializer_list<Argument> arguments = {});

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
    /// While a `Transaction` lives: one that is open without it is what a failed rollback left.
    bool _isInTransaction = false;
};

}  // namespace kro::Server
