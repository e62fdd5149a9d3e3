#pragma once

#include <functional>
#include <string>

#include "Engine/Base/Object.h"
#include "KroFramework/Fptree/FptNode.h"

namespace kro::Core {

class LayoutBindings;

/// What a button calls. The target is not held; both are empty for a name that nobody answers to.
struct Selector {
    engine::Object* target = nullptr;
    std::function<void(engine::Object* sender)> handler;

    explicit operator bool() const { return handler != nullptr; }
};

/// The hooks that the node loader calls on an object that is built from a layout, or that a layout names. By default
/// they answer from `describe`, which is all that most classes override (see `LayoutBindings`).
class DynamicCreationSupport {
public:
    /// The mode of `onAssignMember` that stores the object into the member; any other hands the member out.
    static constexpr int kAssign = 1;
    static constexpr int kFetch = 0;

    virtual ~DynamicCreationSupport() = default;

    /// One child of a layout node's "parameters.object". False when the key is not known.
    virtual bool onAssignCustomProperty(const FptEntry& property);

    /// A layout's "bind". False when there is no such member.
    virtual bool onAssignMember(const std::string& name, engine::Object*& object, int mode);

    /// A button's "handler".
    virtual Selector onResolveSelector(const std::string& name);
    virtual Selector onResolveSecondarySelector(const std::string& /*name*/) { return {}; }

    /// The node's properties, children and custom parameters are all there.
    virtual void onNodeLoaded() {}

    /// The name of the concrete class, such as "CCDialog".
    virtual const char* className() const;

    /// Parse a node's value; an empty one gives zero.
    static void __setValue__(engine::Size& out, const FptNode& node) { out = node.get_value<engine::Size>(); }
    static void __setValue__(engine::Point& out, const FptNode& node) { out = node.get_value<engine::Point>(); }
    static void __setValue__(engine::Rect& out, const FptNode& node) { out = node.get_value<engine::Rect>(); }

protected:
    /// Lists the members, buttons and custom properties that layouts may name. It runs once for each question of the
    /// loader, so it does nothing else.
    virtual void describe(LayoutBindings& /*layout*/) {}
};

/// Takes a class's list of what layouts may name, and answers one question from it. The first entry of a name wins, so
/// a class lists its own entries before those of its base:
///
///     void CCExampleDlg::describe(LayoutBindings& layout) {
///         layout.member("priceLabel", _priceLabel);
///         layout.button("OnBtnBuy", &CCExampleDlg::OnBtnBuy);
///         layout.property("pageid", _pageId);
///         CCDialog::describe(layout);
///     }
class LayoutBindings {
public:
    /// A plain pointer or a `Ref`. A node of another type binds as null, with a warning.
    template <class T>
    void member(std::string_view name, T*& field) {
        bindMember<T>(name, field);
    }

    template <class T>
    void member(std::string_view name, engine::Ref<T>& field) {
        bindMember<T>(name, field);
    }

    /// A member function or a lambda that takes nothing, or the sender as a pointer to any engine class.
    template <class Self, class Signature>
    void button(std::string_view name, Signature Self::*method) {
        if (isAsked(Question::Button, name))
            answerWith(std::bind_front(method, &dynamic_cast<Self&>(_host)));
    }

    template <class Handler>
    void button(std::string_view name, Handler handler) {
        if (isAsked(Question::Button, name))
            answerWith(std::move(handler));
    }

    /// A field of any type that `FptNode::get_value` reads, or a lambda that takes the node.
    template <class Target>
    void property(std::string_view key, Target&& target) {
        if (!isAsked(Question::Property, key))
            return;
        if constexpr (std::is_invocable_v<Target, const FptNode&>)
            target(*_value);
        else
            Utilities::get_from_fpt(*_value, target);
    }

private:
    friend class DynamicCreationSupport;

    enum class Question { AssignMember, FetchMember, Button, Property };

    /// Converts to whichever pointer a handler takes.
    struct Sender {
        engine::Object* object;

        template <class T>
        operator T*() const {
            return dynamic_cast<T*>(object);
        }
    };

    LayoutBindings(DynamicCreationSupport& host, Question question, std::string_view name)
        : _host(host), _question(question), _name(name) {}

    /// True once, for the first entry that answers the question.
    bool isAsked(Question question, std::string_view name);
    void warnOfWrongType(const std::type_info& wanted) const;

    template <class T, class Field>
    void bindMember(std::string_view name, Field& field) {
        if (isAsked(Question::FetchMember, name)) {
            _object = static_cast<T*>(field);
        } else if (isAsked(Question::AssignMember, name)) {
            field = dynamic_cast<T*>(_object);
            if (_object && !field)
                warnOfWrongType(typeid(T));
        }
    }

    template <class Handler>
    void answerWith(Handler handler) {
        _handler = [handler = std::move(handler)]([[maybe_unused]] engine::Object* sender) mutable {
            if constexpr (std::is_invocable_v<Handler&, Sender>)
                handler(Sender{sender});
            else
                handler();
        };
    }

    DynamicCreationSupport& _host;
    Question _question;
    std::string_view _name;
    bool _answered = false;
    engine::Object* _object = nullptr;
    const FptNode* _value = nullptr;
    std::function<void(engine::Object*)> _handler;
};

}  // namespace kro::Core
