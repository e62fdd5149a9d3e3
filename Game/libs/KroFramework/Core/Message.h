#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "KroFramework/Core/Parameters.h"

namespace kro::Core {

class Message;
using MessagePtr = std::shared_ptr<Message>;

/// An id with named parameters. Every receiver of one sending gets the same object.
class Message {
public:
    /// A message in pooled memory.
    static MessagePtr create(Name id, Parameters parameters = {});

    Message(Name id, Parameters parameters) : _id(id), _parameters(std::move(parameters)) {}

    Name id() const { return _id; }
    const Parameters& parameters() const { return _parameters; }
    bool hasParameter(Name name) const { return _parameters.contains(name); }

    /// The value, or a static empty one.
    const boost::any& parameterOfName(Name name) const { return _parameters.valueOf(name); }

    /// A parameter of exactly this type, or `T{}`: `message.get(PARAMETER_LEVEL)`, `message.get<int>(plainName)`.
    template <class T>
    const T& get(Name name) const {
        return _parameters.get<T>(name);
    }

    template <class T>
    const T& get(const Key<T>& key) const {
        return _parameters.get(key);
    }

private:
    Name _id;
    Parameters _parameters;
};

using MessageCallback = std::function<void(const MessagePtr&)>;

/// Makes a handler of a callable that takes `const Message&`, `const MessagePtr&` (to pass it on) or nothing.
template <class Callable>
MessageCallback makeMessageCallback(Callable callable) {
    if constexpr (std::is_invocable_v<Callable&, const MessagePtr&>)
        return callable;
    else if constexpr (std::is_invocable_v<Callable&, const Message&>)
        return [callable = std::move(callable)](const MessagePtr& message) mutable { callable(*message); };
    else
        return [callable = std::move(callable)](const MessagePtr&) mutable { callable(); };
}

/// The same for a member function. The receiver is not held.
template <class Receiver, class Method>
MessageCallback makeMessageCallback(Receiver* receiver, Method method) {
    return makeMessageCallback(std::bind_front(method, receiver));
}

}  // namespace kro::Core
