#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace kro::Server {

/// Byte strings by kind and key, in an SQLite file. Failures throw `std::runtime_error`.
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

private:
    /// Gives the first column of every row.
    std::vector<std::string> run(const char* sql, std::initializer_list<std::string_view> arguments = {});

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

}  // namespace kro::Server
