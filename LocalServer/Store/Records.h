#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "LocalServer/Store/Database.h"

namespace kro::Server {

/// Records that have no columns in a table beside them.
struct NoColumns {
    using Columns = std::monostate;
    template <class Record>
    static Columns of(const Record&) {
        return {};
    }
    static void write(Database&, const std::string&, const Columns*) {}
};

/// The records of one kind during one transaction. Each is read when first asked for and stays at its address;
/// callers change it in place, and `save` writes back those that differ.
///
/// `Index` may keep some of each record's fields in a table of its own: `Index::of(record)` gives them, and
/// `Index::write(database, key, columns)` stores them, or removes the key's row when given null.
template <class Record, class Index = NoColumns>
class Records {
public:
    Records(Database& database, std::string_view kind) : _database(database), _kind(kind) {}

    Record* find(const std::string& key) {
        auto& record = load(key).record;
        return record ? &*record : nullptr;
    }

    /// For a key that another record names, and which must therefore exist.
    Record& at(const std::string& key) {
        Record* record = find(key);
        if (!record)
            throw std::invalid_argument("there is no " + _kind + " \"" + key + '"');
        return *record;
    }

    /// A blank record, in place of any that had the key.
    Record& create(const std::string& key) { return load(key).record.emplace(); }

    void erase(const std::string& key) { load(key).record.reset(); }

    /// In the order of their keys.
    std::vector<Record*> all() {
        for (const std::string& key : _database.keys(_kind))
            load(key);
        std::vector<Record*> records;
        for (auto& [key, entry] : _entries) {
            if (entry.record)
                records.push_back(&*entry.record);
        }
        return records;
    }

    void save() {
        for (const auto& [key, entry] : _entries) {
            if (!entry.record) {
                if (entry.stored)
                    _database.erase(_kind, key);
            } else if (const std::string bytes = entry.record->SerializeAsString(); bytes != entry.stored) {
                _database.write(_kind, key, bytes);
            }
        }
        saveColumns();
    }

    /// Brings the table beside the records up to the changes made so far, within the transaction, so that a query
    /// of it sees them. Only the columns are written, and only those that changed.
    void saveColumns() {
        for (auto& [key, entry] : _entries) {
            std::optional<typename Index::Columns> columns;
            if (entry.record)
                columns = Index::of(*entry.record);
            if (columns != entry.columns) {
                Index::write(_database, key, columns ? &*columns : nullptr);
                entry.columns = std::move(columns);
            }
        }
    }

private:
    struct Entry {
        std::optional<std::string> stored;
        std::optional<Record> record;
        /// As the table beside the records holds them.
        std::optional<typename Index::Columns> columns;
    };

    Entry& load(const std::string& key) {
        const auto [place, isNew] = _entries.try_emplace(key);
        Entry& entry = place->second;
        if (isNew) {
            entry.stored = _database.read(_kind, key);
            if (entry.stored && !entry.record.emplace().ParseFromString(*entry.stored))
                throw std::runtime_error("the stored " + _kind + " \"" + key + "\" is damaged");
            if (entry.record)
                entry.columns = Index::of(*entry.record);
        }
        return entry;
    }

    Database& _database;
    std::string _kind;
    std::map<std::string, Entry> _entries;
};

}  // namespace kro::Server
