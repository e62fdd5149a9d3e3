#pragma once

#include <functional>

#include "Engine/Nodes/Node.h"

namespace kro::Utilities {

/// An instant action that calls a function once. Run on a node, it puts work on the next frame.
class CallFunctionImmediately final : public engine::InstantAction {
public:
    using Function = std::function<void()>;

    /// Null for an empty function.
    static engine::Ref<CallFunctionImmediately> create(Function function) {
        return function ? engine::make<CallFunctionImmediately>(std::move(function)) : nullptr;
    }

    explicit CallFunctionImmediately(Function function) : _function(std::move(function)) {}

    engine::Ref<engine::Action> clone() const override { return engine::make<CallFunctionImmediately>(_function); }

private:
    void perform(engine::Node&) override {
        if (_function)
            _function();
    }

    Function _function;
};

/// The same with the node that runs it, which arrives as null when it is not a `T`.
template <class T = engine::Node>
class CallFunctionImmediatelyOnTarget final : public engine::InstantAction {
public:
    using Function = std::function<void(T*)>;

    static engine::Ref<CallFunctionImmediatelyOnTarget> create(Function function) {
        return function ? engine::make<CallFunctionImmediatelyOnTarget>(std::move(function)) : nullptr;
    }

    explicit CallFunctionImmediatelyOnTarget(Function function) : _function(std::move(function)) {}

    engine::Ref<engine::Action> clone() const override {
        return engine::make<CallFunctionImmediatelyOnTarget>(_function);
    }

private:
    void perform(engine::Node& target) override {
        if (_function)
            _function(dynamic_cast<T*>(&target));
    }

    Function _function;
};

}  // namespace kro::Utilities
