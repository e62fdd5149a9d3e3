/*
 * Keeps three separate name tables, for engine objects, lists and single values, in one store that
 * is made on first use. Objects and lists are written once, while single values are overwritten
 * and can serve as counters. A name in one table says nothing about the same name in another.
 */
#include "KroGraphics/Effects/CEffectsCache.h"

#include <map>

#include "Engine/Base/Object.h"
#include "KroFramework/Utilities/NeverDestroyed.h"

namespace kro::EffectsSystem {

namespace {

struct Store {
    std::map<std::string, engine::Ref<engine::Object>> objects;
    std::map<std::string, std::vector<boost::any>> vectors;
    std::map<std::string, boost::any> values;
};

Store& store() {
    static Utilities::NeverDestroyed<Store> instance;
    return *instance;
}

int addToCount(const std::string& key, int amount) {
    boost::any& value = store().values[key];
    // The pointer form of any_cast gives null for another type, and also for the empty value that
    // operator[] has just made. So decKV on an absent key stores -1.
    const int* before = boost::any_cast<int>(&value);
    const int count = (before ? *before : 0) + amount;
    value = count;
    return count;
}

}  // namespace

engine::Object* CEffectsCache::getValueCCObj(const std::string& name) {
    const auto found = store().objects.find(name);
    return found == store().objects.end() ? nullptr : found->second.get();
}

void CEffectsCache::addValueCCObj(const std::string& name, engine::Object* object) {
    // A null is not stored, because try_emplace would then keep it and block a later object of
    // that name.
    if (object)
        store().objects.try_emplace(name, object);
}

bool CEffectsCache::getValueVector(const std::string& name, std::vector<boost::any>& out) {
    const auto found = store().vectors.find(name);
    if (found == store().vectors.end())
        return false;
    out = found->second;
    return true;
}

void CEffectsCache::addValueVector(const std::string& name, const std::vector<boost::any>& values) {
    store().vectors.try_emplace(name, values);
}

void CEffectsCache::setKV(const std::string& key, const boost::any& value) {
    store().values[key] = value;
}

boost::any CEffectsCache::getKV(const std::string& key) {
    const auto found = store().values.find(key);
    return found == store().values.end() ? boost::any(0) : found->second;
}

bool CEffectsCache::hasKV(const std::string& key) {
    return store().values.contains(key);
}

int CEffectsCache::incKV(const std::string& key) {
    return addToCount(key, 1);
}

int CEffectsCache::decKV(const std::string& key) {
    return addToCount(key, -1);
}

void CEffectsCache::purge() {
    store() = {};
}

}  // namespace kro::EffectsSystem
