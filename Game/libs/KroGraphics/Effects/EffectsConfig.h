#pragma once

#include <string>
#include <string_view>

#include "KroFramework/Fptree/FptNode.h"

/// The three trees that describe effects. Each is loaded when first needed, tried again while it is missing, and then
/// held.
namespace kro::EffectsSystem {

/// Entries of "effects.json", "particle_emitters.json" and "effectExport.json"; null when there is none.
const FptNode* effectNamed(std::string_view name);
const FptNode* emitterNamed(std::string_view name);
const FptNode* exportNamed(std::string_view name);

/// Lets go of the trees, and so ends the life of their entries.
void forgetEffectsConfig();

/// A key holds one value for every index, or a list with a value for each. Null when it has none for this index.
const FptNode* configValueAt(const FptNode& entry, std::string_view key, int index);

/// The same value converted; 0, false or the empty text when there is none.
int getConfigValue_int(const FptNode& entry, std::string_view key, int index);
bool getConfigValue_bool(const FptNode& entry, std::string_view key, int index);
std::string getConfigValue_string(const FptNode& entry, std::string_view key, int index);

/// How many indices a key gives values of their own: 0 when it is absent, and 1 for a single value.
int configValueCount(const FptNode& entry, std::string_view key);

/// A text of a particle export, or the empty text.
std::string getParticleConfigValue_string(std::string_view exportName, std::string_view key);

}  // namespace kro::EffectsSystem
