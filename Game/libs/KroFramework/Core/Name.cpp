#include "KroFramework/Core/Name.h"

#include <mutex>
#include <set>

#include "KroFramework/Utilities/NeverDestroyed.h"

namespace kro {

std::string_view Name::intern(std::string_view text) {
    struct Table {
        std::mutex mutex;
        std::set<std::string, std::less<>> texts;
    };
    static Utilities::NeverDestroyed<Table> table;

    const std::lock_guard lock(table->mutex);
    const auto known = table->texts.find(text);
    return known != table->texts.end() ? *known : *table->texts.emplace(text).first;
}

}  // namespace kro
