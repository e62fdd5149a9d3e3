// What the scene graph costs: the same moving sprites as nodes, and as one hand-written draw call.

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "Desktop/Window.h"
#include "Engine/Application/Director.h"
#include "Engine/Base/Random.h"
#include "Engine/Graphics/Renderer.h"
#include "Engine/Nodes/Scene.h"
#include "Engine/Nodes/Sprite.h"

namespace {

using namespace engine;

// Four vertices a sprite make 20,000, which 16-bit indices can still address; past 16,384 sprites
// the hand-written draw would need wider ones.
constexpr std::size_t kSpriteCount = 5000;
constexpr float kSide = 16;
constexpr int kTilesAcross = 16;
constexpr int kAtlasSide = kTilesAcross * static_cast<int>(kSide);

struct Mover {
    Point position;
    Point velocity;
    Rect tile;

    Point advance(Size field) {
        // The position is not clamped. In a field 800 wide, 799 moving by 2 gives 801 and turns
        // the velocity round, and the next step brings it back to 799.
        position += velocity;
        if (position.x < 0 || position.x > field.width)
            velocity.x = -velocity.x;
        if (position.y < 0 || position.y > field.height)
            velocity.y = -velocity.y;
        return position;
    }
};

// The order of the members matters: the window comes first, because the field takes its size and
// the texture needs its GL context.
struct Swarm {
    kro::Desktop::Window window{{.headless = true}};
    Size field = window.size();
    Ref<Texture> atlas = Texture::createWithImage(Image(kAtlasSide, kAtlasSide, {160, 120, 40, 200}));
    std::vector<Mover> movers{kSpriteCount};

    Swarm() {
        // The fixed seed gives both benchmarks the same sprites.
        Random random(1);
        const auto tileEdge = [&] { return kSide * static_cast<float>(random.below(kTilesAcross)); };
        for (Mover& mover : movers) {
            mover = {{random.uniform(0, field.width), random.uniform(0, field.height)},
                     {random.uniform(-2, 2), random.uniform(-2, 2)},
                     {{tileEdge(), tileEdge()}, {kSide, kSide}}};
        }
    }
};

void throughTheEngine(benchmark::State& state) {
    Swarm swarm;
    Director& director = Director::shared();
    GLView::shared().setFrameSize(swarm.field);
    Renderer::shared().setRasterising(true);
    const auto scene = make<Scene>();
    for (const Mover& mover : swarm.movers)
        scene->addChild(Sprite::createWithTexture(swarm.atlas, mover.tile));
    director.runWithScene(scene);
    // One frame before the timing, finished by the GPU, keeps first-use costs out of the
    // measurement.
    director.runFrame();
    glFinish();

    for ([[maybe_unused]] auto frame : state) {
        // Pairs each child with its mover by index, so the children must stay in the order they
        // were added.
        for (std::size_t i = 0; i < kSpriteCount; ++i)
            scene->getChildren()[i]->setPosition(swarm.movers[i].advance(swarm.field));
        director.runFrame();
        // Waits until the drawing is done, so that a pass covers more than handing over the
        // commands.
        glFinish();
    }
    state.counters["drawCalls"] = Renderer::shared().getDrawCallCount();
    // Runs while the swarm's window is still open, since the locals are destroyed after it.
    director.reset();
}

void byHand(benchmark::State& state) {
    struct Vertex {
        Point position;
        Point texCoord;
        Color4 color;
    };

    Swarm swarm;
    std::vector<Vertex> vertices;
    std::vector<GLushort> indices;
    for (const Mover& mover : swarm.movers) {
        // Two triangles share the corners 1 and 2. The indices are taken before the sprite's four
        // vertices are added, so the second sprite gets 4, 5, 6, 7, 6, 5.
        for (const unsigned corner : {0u, 1u, 2u, 3u, 2u, 1u})
            indices.push_back(static_cast<GLushort>(vertices.size() + corner));
        Quad quad;
        quad.setTexCoords(mover.tile, swarm.atlas->getSize());
        for (const Point texCoord : quad.texCoords)
            vertices.push_back({{}, texCoord, {}});
    }
    Quad shape;
    shape.setCorners({{-kSide / 2, -kSide / 2}, {kSide, kSide}});

    // Maps the field to clip space, from -1 to 1 on each axis: x = 0 gives -1 and x = width gives
    // 1.
    ShaderProgram::standard().use({2 / swarm.field.width, 0, 0, 2 / swarm.field.height, -1, -1});
    swarm.atlas->bind();
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    // This blending expects colours already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const GLuint attribute : {ShaderProgram::kPosition, ShaderProgram::kTexCoord, ShaderProgram::kColor})
        glEnableVertexAttribArray(attribute);
    // With no buffer bound, these are addresses in the vector's own memory, so it must not grow
    // from here on.
    glVertexAttribPointer(ShaderProgram::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].position);
    glVertexAttribPointer(ShaderProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &vertices[0].texCoord);
    glVertexAttribPointer(ShaderProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &vertices[0].color);

    const auto drawFrame = [&] {
        Vertex* vertex = vertices.data();
        for (Mover& mover : swarm.movers) {
            const Point center = mover.advance(swarm.field);
            // Overwrites the positions alone; the corners must come in the same order as the
            // texture coordinates stored above.
            for (const Point corner : shape.corners)
                vertex++->position = center + corner;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, indices.data());
        glFinish();
    };
    drawFrame();
    for ([[maybe_unused]] auto frame : state)
        drawFrame();
}

// Wall time, because the main thread's CPU time would miss what it spends waiting in glFinish.
BENCHMARK(throughTheEngine)->Name("Sprites/Engine")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(byHand)->Name("Sprites/RawDraw")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
