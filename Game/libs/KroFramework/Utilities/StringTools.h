#pragma once

#include <string>

namespace kro::Utilities {

/// Replaces every `from` by `to`, left to right, without searching what it has inserted. It always gives -1.
int string_replace(std::string& text, const std::string& from, const std::string& to);

/// Converts UTF-8 characters of up to three bytes into 16-bit units and gives their number, or -1 for bad arguments or
/// when more than `outCount` are needed. It stops at `inLength`, a zero byte or a cut character, and skips other bytes.
int Utf82Unicode(char16_t* out, int outCount, const char* in, int inLength);

}  // namespace kro::Utilities
