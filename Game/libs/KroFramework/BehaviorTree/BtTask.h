#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kro::BehaviorTree {

enum BT_RESULT {
    BT_SUCCESS = 0,
    BT_FAILURE = 1,
    BT_RUNNING = 2,  ///< the next tick resumes the task
};

/// How a composite ticks its children. Any other kind fails at once.
enum BT_NODE_TYPE : int {
    BT_SEQUENCE = 2,               ///< from the first, on every tick, until one does not succeed
    BT_PRIORITY_SELECTOR = 3,      ///< from the first, on every tick, until one does not fail
    BT_NON_PRIORITY_SELECTOR = 4,  ///< from the running one until one does not fail
    BT_PARALLEL = 6,               ///< as a sequence
};

/// A node of a behaviour tree.
class BtTask {
public:
    virtual ~BtTask() = default;

    /// Starts the task unless it is running, updates it, and terminates it unless it runs on.
    BT_RESULT tick();

protected:
    virtual BT_RESULT update() = 0;
    virtual void onInitialize() {}

    /// Not called for a running task that another pre-empts; that one resumes when its turn comes again.
    virtual void onTerminate(BT_RESULT /*status*/) {}

private:
    bool _fresh = true;
};

/// A condition or an action. Without a callback it succeeds.
class BtLeafTask : public BtTask {
public:
    explicit BtLeafTask(std::string name = {}, std::function<BT_RESULT()> callback = nullptr)
        : _name(std::move(name)), _callback(std::move(callback)) {}

    const std::string& name() const { return _name; }

protected:
    BT_RESULT update() override { return _callback ? _callback() : BT_SUCCESS; }

private:
    std::string _name;
    std::function<BT_RESULT()> _callback;
};

class BtComposite : public BtTask {
public:
    /// Takes any number of children, so that a tree is written as one nested expression.
    template <class... Tasks>
    BtComposite(BT_NODE_TYPE kind, std::string name, std::unique_ptr<Tasks>... children)
        : _kind(kind), _name(std::move(name)) {
        (addChild(std::move(children)), ...);
    }

    void addChild(std::unique_ptr<BtTask> child) { _children.push_back(std::move(child)); }

    BT_NODE_TYPE kind() const { return _kind; }
    const std::string& name() const { return _name; }
    const std::vector<std::unique_ptr<BtTask>>& children() const { return _children; }

protected:
    BT_RESULT update() override;
    void onInitialize() override { _current = 0; }

private:
    /// Ticks the children from the current one on, for as long as they answer `passing`.
    BT_RESULT tickWhile(BT_RESULT passing);

    BT_NODE_TYPE _kind;
    std::string _name;
    std::vector<std::unique_ptr<BtTask>> _children;
    std::size_t _current = 0;
};

}  // namespace kro::BehaviorTree
