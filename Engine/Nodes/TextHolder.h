#pragma once

#include <string>
#include <string_view>

namespace engine {

/// What both kinds of label are, for code that sets a text on either.
class TextHolder {
public:
    virtual const std::string& getString() const = 0;
    /// Takes UTF-8. The node's size is right as soon as this returns.
    virtual void setString(std::string_view text) = 0;

protected:
    ~TextHolder() = default;
};

}  // namespace engine
