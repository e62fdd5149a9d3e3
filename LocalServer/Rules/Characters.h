#pragma once

namespace kro::Server {

/// What a character does where players read what another typed.
enum class Role {
    /// Shows as itself.
    Glyph,
    /// Shows as nothing, or changes how the text around it shows: controls, format characters, separators of lines
    /// and paragraphs, the selectors of variants.
    Unseen,
    /// Parts words as a plain space does.
    Space,
    /// Shows as nothing although it is a letter or a symbol: the fillers of Hangul, the blank of Braille.
    Blank,
    /// Combines with the character before it.
    Mark,
};

Role roleOf(char32_t character);

}  // namespace kro::Server
