#pragma once

#include <string_view>

namespace kro {

class FptNode;

/// Where the texts and nodes of built trees live until the process ends. It has no lock.
class FptStrStore {
public:
    /// A copy of the text with a terminator.
    static char* putOneStr(std::string_view text);
    static FptNode* putNode(const FptNode& node);
};

}  // namespace kro
