#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

/// The one narrow way from the game to the app's Java side. The host installs what stands behind it: a real virtual
/// machine (`JniBridge`) or a stand-in.
namespace engine::java {

/// An object to make with its class's plain constructor and fill field by field.
struct Record {
    std::vector<std::pair<std::string, std::variant<int, float, std::string>>> fields;
};

struct RecordArray {
    std::string classPath;
    std::vector<Record> records;
};

/// An argument or a result. The first alternative is both `null` and the result of a void method.
using Value = std::variant<std::monostate, bool, int, std::string, RecordArray>;

struct Method {
    std::string_view classPath;
    std::string_view name;
    std::string_view signature;

    /// Empty for a static method. Otherwise the class's static "()Ljava/lang/Object;" method that gives the object to
    /// call this one on.
    std::string_view receiverGetter = {};
};

class Bridge {
public:
    virtual ~Bridge() = default;

    virtual bool has(const Method& method) = 0;

    /// Nothing when there is no such method, or when it threw.
    virtual std::optional<Value> call(const Method& method, std::span<const Value> arguments) = 0;
};

/// The host keeps the bridge alive until it installs another, or null. With none, no method exists.
void install(Bridge* bridge);

bool has(const Method& method);
std::optional<Value> call(const Method& method, std::initializer_list<Value> arguments = {});

/// The result when the call was made and gave a `T`.
template <class T>
std::optional<T> callFor(const Method& method, std::initializer_list<Value> arguments = {}) {
    const std::optional<Value> result = call(method, arguments);
    const T* value = result ? std::get_if<T>(&*result) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

}  // namespace engine::java
