/*
 * Plays a named animation as a set of parts, each an action of the current skin on a target node.
 * `run` stops the targets, then starts the parts with a shared `Run` that counts how many are
 * left. The last part to end reports to `done` and asks the model for the next animation, which
 * leads to a new `run`.
 */
#include "KroGraphics/Models/ModelAnimator.h"

#include "Engine/Actions/Actions.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Core/MemPool.h"
#include "KroGraphics/Models/Model.h"

namespace kro::Graphics {

/// What the parts of one run share.
struct ModelAnimator::Run {
    Run(const ModelAnimator& animator, Core::Entity& entity, AnimationDone done)
        : model(animator._model.shared_from_this()),
          animator(animator),
          entity(&entity),
          done(std::move(done)),
          partsLeft(animator._parts.size()) {}

    void completePart() {
        // With two parts the first to end leaves 1 and returns; the second reaches 0 and moves the
        // chain on.
        if (--partsLeft > 0)
            return;
        if (done)
            done(animator._name);
        // The entity is held weakly, so it may be gone by now; the model then gets null and the
        // chain ends. `done` is passed on, so it hears of every later animation too.
        if (!animator._next.empty())
            model->runAnimation(animator._next, entity.get(), done);
    }

    std::shared_ptr<const Model> model;  ///< Keeps the animator alive.
    const ModelAnimator& animator;
    engine::WeakRef<Core::Entity> entity;
    AnimationDone done;
    std::size_t partsLeft;
};

ModelAnimator::ModelAnimator(const Model& model, std::string name, const FptNode& entry)
    : _model(model),
      _name(std::move(name)),
      _next(entry.get("next", "")),
      _stopsPrevious(entry.get("stopPrevoiusAnimation", true)) {
    for (const auto& [key, config] : entry.child("animations")) {
        Part part{config.get("target", ""), config.get("animation", "")};
        // An incomplete part could never play. Counted in `partsLeft`, it would keep the run from
        // completing.
        if (!part.target.empty() && !part.animation.empty())
            _parts.push_back(std::move(part));
    }
}

void ModelAnimator::run(Core::Entity& entity, const AnimationDone& done) const {
    // All are stopped before any starts, since two parts may share a target.
    for (const Part& part : _parts) {
        if (engine::Node* target = targetNamed(entity, part.target); target && _stopsPrevious)
            target->stopAllActions();
    }

    // The targets have been stopped by now, so an entity without a skin is left with its old
    // actions ended and no new ones.
    const auto& skin = entity.currentSkin();
    if (!skin)
        return;
    // An "idle" whose next is "idle" loops. Its parts repeat independently, with no `Run`, so
    // `done` is never called.
    const bool loops = _next == _name;
    const auto shared = loops ? nullptr : makePooled<Run>(*this, entity, done);
    for (const Part& part : _parts) {
        engine::Node* target = targetNamed(entity, part.target);
        const auto action = target ? skin->animationOfPath(part.animation) : nullptr;
        // Each callback holds the `Run`, which therefore lives as long as any part may still end.
        if (action && loops)
            target->runAction(engine::repeatForever(action));
        else if (action && shared)
            target->runAction(engine::sequence(action, engine::call([shared] { shared->completePart(); })));
    }
}

}  // namespace kro::Graphics
