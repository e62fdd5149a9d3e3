#pragma once

#include <functional>
#include <memory>

namespace kro::Utilities {

/// Adds up the progress of some work, from 0 to 1, and tells a listener after every step.
class ProgressIndicator {
public:
    using Handler = std::function<void(float progress)>;

    virtual ~ProgressIndicator() = default;

    /// Progress stops at 1. Fractions that add up to 1 arrive at exactly 1, whatever their rounding.
    virtual void step(float delta);

    float progress() const { return _progress; }
    const Handler& progressChangedEventHandler() const { return _handler; }
    void setProgressChangedEventHandler(Handler handler) { _handler = std::move(handler); }

private:
    float _progress = 0;
    Handler _handler;
};

/// One of `steps` equal stages of its parent: while this one goes from 0 to 1, the parent moves by 1 / `steps`.
class NestedProgressIndicator : public ProgressIndicator {
public:
    static std::shared_ptr<NestedProgressIndicator> nestedProgressIndicatorWithParent(
        std::shared_ptr<ProgressIndicator> parent, int steps);

    NestedProgressIndicator(std::shared_ptr<ProgressIndicator> parent, int steps);

    /// The parent's listener hears of it first.
    void step(float delta) override;

private:
    std::shared_ptr<ProgressIndicator> _parent;
    int _steps;
};

}  // namespace kro::Utilities
