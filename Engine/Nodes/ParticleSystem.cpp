/*
 * Emits, moves and draws short-lived particles from a pool of fixed size. The first _liveCount
 * entries of _particles are the live ones: emission takes the next entry, and a death swaps the
 * particle with the last live one. Through these swaps a particle keeps its slot, the index of its
 * quad, so texture coordinates set for a slot stay with it. In each update, emission comes first,
 * then ageing, movement and new quad corners, which draw reads later.
 */
#include "Engine/Nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Base/Random.h"
#include "Engine/Graphics/Renderer.h"

namespace engine {
namespace {

constexpr std::array kChannels{&Color4F::r, &Color4F::g, &Color4F::b, &Color4F::a};

// A mean of 10 with a variance of 2 gives a value from 8 to 12, so the variance is the largest
// deviation.
float around(float mean, float variance) {
    return mean + Random::shared().uniform(-variance, variance);
}

float pick(const ParticleSystem::Varying<float>& value) {
    return around(value.mean, value.variance);
}

Color4F pick(const ParticleSystem::Varying<Color4F>& value) {
    Color4F color;
    for (const auto channel : kChannels)
        color.*channel = std::clamp(around(value.mean.*channel, value.variance.*channel), 0.0f, 1.0f);
    return color;
}

// Adding up small steps may carry a channel slightly out of range, and converting such a float to
// a byte would be undefined. A channel of 0.5 gives 127.
std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255);
}

void advance(ParticleSystem::Particle& particle, Point gravity, float dt) {
    particle.velocity += gravity * dt;
    // The position already uses the velocity that gravity has just changed.
    particle.position += particle.velocity * dt;
    particle.size = std::max(particle.size + particle.sizePerSecond * dt, 0.0f);
    particle.spin += particle.spinPerSecond * dt;
    for (const auto channel : kChannels)
        particle.color.*channel += particle.colorPerSecond.*channel * dt;
}

}  // namespace

ParticleSystem::ParticleSystem(std::size_t totalParticles) : _particles(totalParticles), _quads(totalParticles) {
    for (std::size_t slot = 0; slot < totalParticles; ++slot) {
        _particles[slot].slot = slot;
        // A rectangle of 1 by 1, measured against a size of 1 by 1, covers the whole texture
        // before its real size is known.
        _quads[slot].setTexCoords({{}, {1, 1}}, {1, 1});
    }
}

void ParticleSystem::resetSystem() {
    _active = true;
    // The entries need no clearing, as initParticle overwrites all but their slot before they
    // count as live again.
    _liveCount = 0;
    _elapsed = _particlesDue = 0;
}

void ParticleSystem::setTextureRect(std::size_t slot, const Rect& rect) {
    _quads.at(slot).setTexCoords(rect, _texture ? _texture->getSize() : rect.size);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    // New particles must pass through the loop below in the same update, since that gives them
    // their first corners.
    if (_active)
        emit(dt);
    for (std::size_t i = 0; i < _liveCount;) {
        Particle& particle = _particles[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0) {
            advance(particle, _settings.gravity, dt);
            updateQuad(particle);
            ++i;
        } else {
            // The particle swapped in has not been aged yet, so the index stays. With three live
            // and the one at 1 dying, the one from 2 moves to 1 and is handled next.
            std::swap(particle, _particles[--_liveCount]);
        }
    }
}

void ParticleSystem::emit(float dt) {
    // The fraction carries over: a rate of 50 over 0.03 seconds makes 1.5 due, so one is emitted
    // and 0.5 waits.
    _particlesDue += _settings.emissionRate * dt;
    for (; _particlesDue >= 1 && _liveCount < _particles.size(); --_particlesDue)
        initParticle(_particles[_liveCount++]);
    // A full system owes nothing for later.
    _particlesDue = std::min(_particlesDue, 1.0f);

    _elapsed += dt;
    if (_settings.duration != kEndless && _elapsed > _settings.duration)
        stopSystem();
}

void ParticleSystem::initParticle(Particle& particle) {
    constexpr float kShortestLife = 1e-3f;
    // The rates below divide by the life, so it must stay above zero.
    const float life = particle.timeToLive = std::max(pick(_settings.life), kShortestLife);
    particle.position = {around(0, _settings.positionVariance.x), around(0, _settings.positionVariance.y)};

    const float angle = toRadians(pick(_settings.angle));
    particle.velocity = Point{std::cos(angle), std::sin(angle)} * pick(_settings.speed);

    particle.size = std::max(pick(_settings.startSize), 0.0f);
    // A size that goes from 10 to 4 in a life of 2 seconds changes by -3 per second.
    particle.sizePerSecond = (pick(_settings.endSize) - particle.size) / life;
    particle.spin = pick(_settings.startSpin);
    particle.spinPerSecond = (pick(_settings.endSpin) - particle.spin) / life;

    particle.color = pick(_settings.startColor);
    const Color4F endColor = pick(_settings.endColor);
    for (const auto channel : kChannels)
        particle.colorPerSecond.*channel = (endColor.*channel - particle.color.*channel) / life;
}

void ParticleSystem::updateQuad(const Particle& particle) {
    const float angle = toRadians(particle.spin);
    // Half an edge, turned clockwise: at a spin of 90 degrees, right points down and up points to
    // the right.
    const Point right = Point{std::cos(angle), -std::sin(angle)} * (particle.size / 2);
    const Point up{-right.y, right.x};
    const Point center = particle.position;
    // Before any spin, the order is lower left, lower right, upper left, upper right.
    _quads[particle.slot].corners = {center - right - up, center + right - up, center - right + up,
                                     center + right + up};
}

void ParticleSystem::draw(Renderer& renderer, const Transform& nodeToWorld) {
    const BlendFunc blend = _settings.additive ? BlendFunc{BlendFactor::One, BlendFactor::One} : BlendFunc{};
    for (const Particle& particle : std::span(_particles).first(_liveCount)) {
        const auto [r, g, b, a] = particle.color;
        renderer.drawQuad(_quads[particle.slot], nodeToWorld, {toByte(r), toByte(g), toByte(b), toByte(a)},
                          {_texture, nullptr, blend});
    }
}

}  // namespace engine
