#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kro {
class FptNode;
}

namespace kro::Core {
class Entity;
}

namespace kro::Graphics {

class Model;

/// Is told the name of each animation of a chain as it completes, before the next one starts.
using AnimationDone = std::function<void(const std::string& name)>;

/// A named animation of a model. Its entry has these keys:
///
///     "animations"             parts that play together, each a "target" node and the path of a skin's "animation"
///     "next"                   the animation that follows; its own name makes each part loop by itself for ever
///     "stopPrevoiusAnimation"  whether all that the targets are doing is stopped first, as it is by default
class ModelAnimator {
public:
    ModelAnimator(const Model& model, std::string name, const FptNode& entry);

    /// The run completes when every part has, so never if a part is interrupted or cannot start.
    void run(Core::Entity& entity, const AnimationDone& done) const;

private:
    struct Part {
        std::string target;
        std::string animation;
    };
    struct Run;

    const Model& _model;
    std::string _name;
    std::string _next;
    std::vector<Part> _parts;
    bool _stopsPrevious;
};

}  // namespace kro::Graphics
