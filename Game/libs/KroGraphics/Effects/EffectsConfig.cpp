/*
 * Loads the three configuration trees on demand and looks up entries and values in them. The
 * lookups return pointers into the held trees, so they last until forgetEffectsConfig drops the
 * tree. The typed getters all go through configValueAt, which decides whether a key holds one
 * value or a list.
 */
#include "KroGraphics/Effects/EffectsConfig.h"

#include "KroFramework/Resources/ResourceManager.h"

namespace kro::EffectsSystem {

namespace {

std::shared_ptr<FptNode> g_fpt_effects;
std::shared_ptr<FptNode> g_fpt_emitter;
std::shared_ptr<FptNode> g_fpt_effectExport;

const FptNode& loaded(std::shared_ptr<FptNode>& tree, std::string_view name) {
    // An empty tree counts as missing, so the next lookup loads again. Until that succeeds,
    // callers search an empty or substitute node and need no null check of their own.
    if (!tree || tree->empty())
        tree = Core::ResourceManager::sharedInstance()->loadOptionalConfiguration(name);
    return tree ? *tree : FptNode::none();
}

template <class T>
T convertedValueAt(const FptNode& entry, std::string_view key, int index) {
    const FptNode* value = configValueAt(entry, key, index);
    return value ? value->get_value<T>() : T{};
}

}  // namespace

const FptNode* effectNamed(std::string_view name) {
    return loaded(g_fpt_effects, "effects.json").get_child_i(name);
}

const FptNode* emitterNamed(std::string_view name) {
    return loaded(g_fpt_emitter, "particle_emitters.json").get_child_i(name);
}

const FptNode* exportNamed(std::string_view name) {
    return loaded(g_fpt_effectExport, "effectExport.json").get_child_optional(name);
}

void forgetEffectsConfig() {
    g_fpt_effects = g_fpt_emitter = g_fpt_effectExport = nullptr;
}

// A value without children serves whatever index is asked for. In a list of 5 and 7, index 1 gives
// 7, and index 2 or a negative one gives null.
const FptNode* configValueAt(const FptNode& entry, std::string_view key, int index) {
    const FptNode* values = entry.get_child_optional(key);
    if (!values || values->size() == 0)
        return values;
    for (const auto& [unused, value] : *values) {
        if (index-- == 0)
            return &value;
    }
    return nullptr;
}

int getConfigValue_int(const FptNode& entry, std::string_view key, int index) {
    return convertedValueAt<int>(entry, key, index);
}

bool getConfigValue_bool(const FptNode& entry, std::string_view key, int index) {
    return convertedValueAt<bool>(entry, key, index);
}

std::string getConfigValue_string(const FptNode& entry, std::string_view key, int index) {
    return convertedValueAt<std::string>(entry, key, index);
}

// A text that is not empty marks a single value: "40" counts as 1, a list of three as 3.
int configValueCount(const FptNode& entry, std::string_view key) {
    const FptNode& values = entry.child(key);
    // An empty list is stored as an empty text.
    return values.text().empty() ? values.size() : 1;
}

std::string getParticleConfigValue_string(std::string_view exportName, std::string_view key) {
    const FptNode* entry = exportNamed(exportName);
    return entry ? entry->get(key, "") : "";
}

}  // namespace kro::EffectsSystem
