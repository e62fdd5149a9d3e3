/*
 * Builds the small world each graphics test runs in and takes it down again. The constructor
 * points the engine at a temporary content folder and fills the shared caches with one coloured
 * atlas. Because those services are shared between tests, the destructor has to reset them for the
 * next one.
 */
#include "Tests/Framework/Graphics/GraphicsFixture.h"

#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Graphics/TextureCache.h"
#include "Engine/Platform/Audio.h"
#include "Engine/Platform/Files.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroGraphics/Effects/PlayEffect.h"
#include "KroGraphics/Sound/CMusicManager.h"
#include "Tests/Support/Trees.h"

namespace kro::Testing {

GraphicsFixture::GraphicsFixture() {
    engine::files::setContentFolder(content.path().string());
    Core::ResourceManager::sharedInstance();

    constexpr int kSide = 20;
    const std::array names{"red", "green", "blue", "white"};
    const std::array colors{kRed, kGreen, kBlue, kWhite};
    // A strip of 80 by 20 with one square per colour: x = 45 gives 45 / 20 = 2, blue. names and
    // colors must keep the same order.
    engine::Image atlas(kSide * colors.size(), kSide);
    for (int y = 0; y < atlas.height(); ++y) {
        for (int x = 0; x < atlas.width(); ++x)
            atlas.at(x, y) = colors[x / kSide];
    }

    const auto texture = engine::Texture::createWithImage(atlas);
    engine::TextureCache::shared().add(texture, "Particles");
    for (engine::Rect cell{{}, {kSide, kSide}}; const char* name : names) {
        engine::SpriteFrameCache::shared().add(engine::make<engine::SpriteFrame>(texture, cell), name);
        cell.origin.x += kSide;
    }
}

GraphicsFixture::~GraphicsFixture() {
    // This has to be an EXPECT, as GoogleTest does not allow fatal assertions in a destructor.
    EXPECT_THAT(log.takeWarnings(), testing::IsEmpty());
    EffectsSystem::CMusicManager::sharedInstance()->setEnableEffect(false);
    EffectsSystem::CMusicManager::sharedInstance()->setEnableMusic(false);
    EffectsSystem::shutDownEffects();
    engine::Audio::shared().shutDown();
    Core::ResourceManager::destroyInstance();
}

void GraphicsFixture::packConfigurations(const std::map<std::string, std::string>& files) const {
    packFiles(content.path() / "resource/common/configurations", files);
}

void GraphicsFixture::addSound(const std::string& file) const {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes; a plain literal would end at the first one. The number
    // after "data" must equal the count of bytes appended below.
    const std::string header =
        "RIFF\x64\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x44\xAC\0\0\x88\x58\1\0\2\0\x10\0data\x40\0\0\0"s;
    content.write(file, header + std::string(0x40, '\0'));
}

engine::SpriteFrame* GraphicsFixture::frame(std::string_view name) {
    return engine::SpriteFrameCache::shared().get(name);
}

}  // namespace kro::Testing
