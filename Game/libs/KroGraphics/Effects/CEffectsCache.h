#pragma once

#include <string>
#include <vector>

#include <boost/any.hpp>

namespace engine {
class Object;
}

namespace kro::EffectsSystem {

/// What the effects and the sound manager have built or measured, by name, for the life of the process.
/// It belongs to the main thread.
class CEffectsCache {
public:
    CEffectsCache() = delete;

    /// Engine objects, which the cache holds. The first one under a name stays.
    static engine::Object* getValueCCObj(const std::string& name);
    static void addValueCCObj(const std::string& name, engine::Object* object);

    /// Lists. The first one under a name stays, and an absent name leaves `out` alone.
    static bool getValueVector(const std::string& name, std::vector<boost::any>& out);
    static void addValueVector(const std::string& name, const std::vector<boost::any>& values);

    /// Single values. An absent key reads as the int 0.
    static void setKV(const std::string& key, const boost::any& value);
    static boost::any getKV(const std::string& key);
    static bool hasKV(const std::string& key);

    /// These give the new count; a value that is no int counts as 0.
    static int incKV(const std::string& key);
    static int decKV(const std::string& key);

    /// Forgets everything, for when the engine shuts down before the process does.
    static void purge();
};

}  // namespace kro::EffectsSystem
