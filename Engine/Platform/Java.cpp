/*
 * Forwards to the bridge installed last; with none, `has` answers false and `call` gives nothing,
 * so callers need no check of their own.
 */
#include "Engine/Platform/Java.h"

namespace engine::java {
namespace {

Bridge* installed = nullptr;

}  // namespace

void install(Bridge* bridge) {
    installed = bridge;
}

bool has(const Method& method) {
    return installed && installed->has(method);
}

std::optional<Value> call(const Method& method, std::initializer_list<Value> arguments) {
    return installed ? installed->call(method, {arguments.begin(), arguments.size()}) : std::nullopt;
}

}  // namespace engine::java
