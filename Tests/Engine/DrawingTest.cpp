/*
 * Draws small scenes on an offscreen-sized stage and compares single pixels, draw-call counts and
 * measured sizes with values worked out by hand. The shared fixture supplies a stage of 320 by
 * 200, a temporary folder and a log capture, and most pictures come from one three-coloured tile
 * whose corners show at once whether it was flipped, shifted or stretched. Images count y down
 * from the top, while stage pixels count y up from the bottom, so the tile's red top left corner
 * shows high on the stage.
 */
#include <thread>

#include <gmock/gmock.h>

#include "Engine/Graphics/RenderTexture.h"
#include "Engine/Graphics/Renderer.h"
#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Graphics/TextureCache.h"
#include "Engine/Nodes/BitmapLabel.h"
#include "Engine/Nodes/Label.h"
#include "Engine/Nodes/Layer.h"
#include "Engine/Nodes/NineSliceSprite.h"
#include "Engine/Nodes/SpriteBatchNode.h"
#include "Engine/Platform/Files.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Stage.h"

namespace engine {

// GoogleTest finds this by argument-dependent lookup, which does not look inside an unnamed
// namespace, so it has to stay out here.
void PrintTo(Color4 color, std::ostream* out) {
    *out << concat(color.r, ',', color.g, ',', color.b, ',', color.a);
}

namespace {

using kro::Testing::Stage;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color4 kDark{0, 0, 0}, kRedInk{255, 0, 0}, kGreenInk{0, 255, 0}, kBlueInk{0, 0, 255};

// Holds the clip open for the whole visit, so it covers the node's own drawing and all its
// children. The rectangle goes to the renderer as given, without parentToWorld, so moving the node
// does not move its clip.
struct ClippedNode : Node {
    explicit ClippedNode(Rect clip) : clip(clip) {}
    void visit(Renderer& renderer, const Transform& parentToWorld) override {
        const Renderer::Clip scope(renderer, clip);
        Node::visit(renderer, parentToWorld);
    }
    Rect clip;
};

struct Drawing : testing::Test {
    Stage stage{{320, 200}};
    kro::Testing::TemporaryFolder folder;
    kro::Testing::LogCapture log;

    /// 30 pixels square: blue, with a red square of 10 at the top left and a green one in the middle.
    static Image tile() {
        Image image(30, 30, kBlueInk);
        // One counter walks both squares: i = 37 paints (7, 3) red and (17, 13) green.
        for (int i = 0; i < 100; ++i) {
            image.at(i % 10, i / 10) = kRedInk;
            image.at(10 + i % 10, 10 + i / 10) = kGreenInk;
        }
        return image;
    }

    // Goes through a real file to get the encoded bytes. Each call overwrites the same
    // picture.png, which stays in the folder until the test ends.
    std::string png(const Image& image) {
        const auto file = folder.path() / "picture.png";
        image.savePng(file);
        return files::read(file.string()).value();
    }

    // Puts the anchor at the lower left, so the corner is where the node's own (0, 0) lands and
    // pixel positions can be read straight off its content.
    template <class T>
    Ref<T> show(Ref<T> node, Point corner = {}) {
        node->setAnchorPoint({0, 0});
        node->setPosition(corner);
        return stage.add(node);
    }
};

TEST_F(Drawing, SpritesOfOneTextureAreOneCallHoweverManyOrNested) {
    Stage::addFrame("dot", {10, 10}, kRedInk);
    const auto batch = stage.add(SpriteBatchNode::create("dot"));
    for (int i = 0; i < 1000; ++i)
        batch->addChild(Sprite::createWithSpriteFrameName("dot"))->setPosition({50, 50});
    // The first dot is centred on (50, 50) and so starts at (45, 45). A child at its origin covers
    // 40 to 50, and the extra translation moves that to 140 to 150 across, with (145, 45) in its
    // middle.
    Sprite* nested = batch->getChildren()[0]->addChild(Sprite::createWithSpriteFrameName("dot"));
    nested->setAdditionalTransform(Transform::translation({100, 0}));
    EXPECT_EQ(stage.pixel({145, 45}), kRedInk);
    EXPECT_EQ(stage.drawCalls(), 1);

    stage.scene().addChild(make<ColorLayer>(kBlueInk), -1);
    // Glow adds to what lies beneath: red over the blue layer gives (255, 0, 255).
    batch->setBlendFunc(kGlowBlend);
    EXPECT_EQ(stage.pixel({145, 45}), (Color4{255, 0, 255}));

    // Brings the batch to 21,001 sprites, too many for a single call; the expected three include
    // the layer behind.
    for (int i = 0; i < 20'000; ++i)
        batch->addChild(Sprite::createWithSpriteFrameName("dot"));
    stage.frame();
    EXPECT_EQ(stage.drawCalls(), 3);
}

TEST_F(Drawing, AtlasFramesKeepTheirPlaceWhenTrimmedAndFlipped) {
    // The 20 by 20 cut-out sits in a 50 by 40 original, 5 from the left and 0 from the top. It
    // therefore covers x 5 to 25 and y 20 to 40: red around (10, 35), green around (20, 25), and
    // nothing at x = 2.
    const Dictionary frames{
        {"corner", Dictionary{{"rect", "{{0,0},{20,20}}"}, {"originalSize", "{50,40}"}, {"trim", "{5,0}"}}},
        {"broken", Dictionary{}}};
    SpriteFrameCache::shared().addSpriteFrames({{"frames", frames}},
                                               TextureCache::shared().addImageData(png(tile()), "atlas"), "list");
    const auto sprite = show(Sprite::createWithSpriteFrameName("corner"));
    // The sprite must go on drawing from its texture after the cache has let go of it.
    TextureCache::shared().clear();
    EXPECT_EQ(sprite->getContentSize(), (Size{50, 40}));
    EXPECT_EQ(stage.pixel({10, 35}), kRedInk);
    EXPECT_EQ(stage.pixel({20, 25}), kGreenInk);
    EXPECT_EQ(stage.pixel({2, 35}), kDark);

    // Flipping mirrors within the original size, not the cut-out: red moves from x 5 to 15 to x 35
    // to 45, and from y 30 to 40 to y 0 to 10.
    sprite->setFlipX(true);
    sprite->setFlipY(true);
    TextureCache::reloadAllTextures();
    EXPECT_EQ(stage.pixel({40, 5}), kRedInk);
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("broken"));
    EXPECT_EQ(log.takeWarnings().size(), 2u);
}

TEST_F(Drawing, TexturesArePremultipliedAndTakeTheDefaultFormat) {
    const std::string halfRed = png(Image(8, 8, {128, 0, 0, 128}));
    stage.add(make<ColorLayer>(kGreenInk));
    // Red 128 becomes 16 of 31 in five bits, shown as 132, and 8 of 15 in four bits, shown as 136.
    // The green beneath shows through by what alpha leaves: 255 * (1 - 8/15) = 119 with four bits,
    // 127 with eight, and none where alpha is dropped or rounds up to one.
    const std::pair<PixelFormat, Color4> cases[] = {{PixelFormat::RGB565, {132, 0, 0}},
                                                    {PixelFormat::RGB5A1, {132, 0, 0}},
                                                    {PixelFormat::RGBA4444, {136, 119, 0}},
                                                    {PixelFormat::RGBA8888, {128, 127, 0}}};
    for (const auto& [format, expected] : cases) {
        Texture::setDefaultPixelFormat(format);
        const auto sprite = show(Sprite::createWithTexture(Texture::createWithPng(halfRed)));
        const Color4 shown = stage.pixel({4, 4});
        EXPECT_NEAR(shown.r, expected.r, 1);
        EXPECT_NEAR(shown.g, expected.g, 1);
        // Otherwise the next half-transparent sprite would blend over this one instead of over
        // plain green.
        sprite->removeFromParent();
    }
}

TEST_F(Drawing, WhatIsNotAWholePngIsRefused) {
    const std::string whole = png(tile());
    // Tries each proper prefix, from no bytes to all but the last. The single warning expected
    // below also means that none of these refusals logs one.
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(Texture::createWithPng(whole.substr(0, length)));
    EXPECT_FALSE(TextureCache::shared().addImageFile(folder.write("a.pvr.ccz", "CCZ!....").string()));
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("PVR")));
}

// Textures are decoded on a loader thread while the main one saves pictures and draws text.
TEST_F(Drawing, PicturesAreDecodedOnOneThreadWhileAnotherSavesThemAndWritesText) {
    const std::string bytes = png(tile());
    constexpr int kRounds = 200;
    // The thread borrows bytes by reference and must be joined before the test returns. An ASSERT
    // in the loop below could leave early and destroy a joinable thread, which terminates the
    // program, so only EXPECT is used.
    std::thread loader([&] {
        for (int round = 0; round < kRounds; ++round)
            EXPECT_TRUE(Image::decodePng(bytes));
    });
    for (int round = 0; round < kRounds; ++round) {
        EXPECT_TRUE(tile().savePng(folder.path() / "saved.png"));
        // A new size each round, 10 to 209, so no label repeats an earlier request.
        show(Label::create("Ab", "Arial", 10 + round));
    }
    loader.join();
}

TEST_F(Drawing, NineSliceKeepsItsCornersAndLiesUnderItsChildren) {
    const auto frame = make<SpriteFrame>(Texture::createWithImage(tile()), Rect{{}, {30, 30}});
    // Empty insets must cut the frame into thirds, which for 30 pixels is the same as the explicit
    // middle rectangle.
    for (const Rect insets : {Rect{}, Rect{{10, 10}, {10, 10}}}) {
        const auto panel = show(NineSliceSprite::createWithSpriteFrame(frame, insets));
        EXPECT_EQ(panel->getContentSize(), (Size{30, 30}));
        panel->setContentSize({200, 100});
        panel->addChild(make<ColorLayer>(Color4{}, Size{5, 5}), -1);
        // Corners stay 10 pixels square at 200 by 100. Had the whole picture been stretched, red
        // would reach x = 66 and cover (30, 92) too.
        EXPECT_EQ(stage.pixel({8, 92}), kRedInk);
        EXPECT_EQ(stage.pixel({30, 92}), kBlueInk);
        EXPECT_EQ(stage.pixel({30, 75}), kGreenInk);
        EXPECT_EQ(stage.pixel({195, 5}), kBlueInk);
        // The child has a negative z and still shows over the panel.
        EXPECT_EQ(stage.pixel({2, 2}), Color4{});
        panel->removeFromParent();
    }
    // An unknown frame name yields a usable panel that draws nothing, not null.
    show(NineSliceSprite::createWithSpriteFrameName("missing"))->setContentSize({50, 50});
    EXPECT_EQ(stage.pixel({8, 8}), kDark);
}

TEST_F(Drawing, ClipsNestAndCountInDesignPoints) {
    // Half the stage's size each way, so one design point is two pixels.
    GLView::shared().setDesignSize({160, 100});
    const auto outer = stage.add(make<ClippedNode>(Rect{{10, 10}, {50, 50}}));
    // The clips 10 to 60 and 40 to 90 leave 40 to 60 for the red layer. The green one is held by
    // the outer clip alone and shows from 10 to 20.
    outer->addChild(make<ClippedNode>(Rect{{40, 40}, {50, 50}}))->addChild(make<ColorLayer>(kRedInk));
    outer->addChild(make<ColorLayer>(kGreenInk, Size{20, 20}));
    EXPECT_EQ(stage.pixel({59, 59}), kRedInk);
    EXPECT_EQ(stage.pixel({61, 59}), kDark);
    EXPECT_EQ(stage.pixel({39, 59}), kDark);
    EXPECT_EQ(stage.pixel({15, 15}), kGreenInk);
    EXPECT_EQ(stage.pixel({5, 5}), kDark);
}

TEST_F(Drawing, StrokedLabelsShowLatinCyrillicAndChinese) {
    // Two texts of a script would look the same if both came out as the font's missing-glyph box.
    std::vector<std::ptrdiff_t> inks;
    const auto label = show(make<Label>("", FontDefinition{.fontSize = 60, .stroke = TextStroke{kRed, 4}}), {20, 20});
    for (const char* text : {"L", "W", "Г", "Ж", "一", "部"}) {
        label->setString(text);
        const Image screen = stage.capture();
        // Counts exact white, the fill colour; blended edge pixels match neither this nor the
        // stroke count.
        inks.push_back(std::ranges::count(screen.pixels(), Color4{}));
        EXPECT_GT(inks.back(), 50) << text;
        EXPECT_GT(std::ranges::count(screen.pixels(), kRedInk), 50) << text;
    }
    // Texts come in pairs, the one with less ink first.
    for (std::size_t light = 0; light < inks.size(); light += 2)
        EXPECT_LT(inks[light], inks[light + 1]);
}

TEST_F(Drawing, LabelsMeasureWrapAndAlign) {
    const auto sizeOf = [](const char* text, Size box = {}) {
        return Label::create(text, "Arial", 20, box)->getContentSize();
    };
    const float line = sizeOf("").height;
    const float word = sizeOf("gold").width;
    EXPECT_GE(line, 20);
    EXPECT_EQ(sizeOf("").width, 0);
    EXPECT_EQ(sizeOf("gold\ngo"), (Size{word, 2 * line}));
    // Two words and a space need more than 1.8 words, so each word gets its own line. A box height
    // of 0 sets no limit.
    EXPECT_EQ(sizeOf("gold gold gold", {word * 1.8f, 0}).height, 3 * line);
    EXPECT_EQ(sizeOf("goldgold", {word, 0}).height, 2 * line);
    // Text without spaces breaks between characters: three of about 20 points fit into 65, giving
    // lines of 3, 3 and 1, while the width stays that of the box.
    EXPECT_EQ(sizeOf("一二三四五六七", {65, 0}), (Size{65, 3 * line}));
    // Bytes that are not UTF-8, in a box too narrow for a glyph, must still come to an end.
    EXPECT_EQ(sizeOf("\xff\xfe", {1, 0}).width, 1);

    const auto aligned = Label::create("gold", "Arial", 20, {200, 100}, HAlign::Right, VAlign::Bottom);
    EXPECT_LT(distance(aligned->getQuad().corners[1], {200, 0}), 4);
}

TEST_F(Drawing, BitmapLabelsPlaceAndFadeTheirGlyphs) {
    // Called only for the picture.png it leaves beside the font file, which names it as its page.
    png(tile());
    const auto font = folder.write("digits.fnt",
                                   "common lineHeight=12\npage id=0 file=\"picture.png\"\n"
                                   "char id=49 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=20\n"
                                   "char id=50 x=10 y=10 width=10 height=10 xoffset=2 yoffset=2 xadvance=15\n");
    const auto label = show(BitmapLabel::create("12", font.string()));
    // The width is the sum of the advances, 20 + 15. The second glyph starts at 20 + 2 and hangs 2
    // below the top of the line, so it covers x 22 to 32 and y 0 to 10.
    EXPECT_EQ(label->getContentSize(), (Size{35, 12}));
    label->setOpacity(51);
    EXPECT_EQ(stage.pixel({5, 11}), (Color4{51, 0, 0}));
    EXPECT_EQ(stage.pixel({30, 1}), (Color4{0, 51, 0}));
    EXPECT_FALSE(BitmapLabel::create("1", "missing.fnt"));
}

TEST_F(Drawing, AProgramKeepsItsUniformOverAReload) {
    const auto sprite = show(Sprite::createWithSpriteFrame(Stage::addFrame("dot", {10, 10})));
    sprite->setShaderProgram(ShaderProgram::create(
        "precision mediump float; uniform ivec3 u_ink; void main() { gl_FragColor = vec4(u_ink, 1); }"));
    // Set once only; the reload below has to carry the value over to the rebuilt program.
    sprite->getShaderProgram()->setUniform("u_ink", 0, 1, 0);
    EXPECT_EQ(stage.pixel({5, 5}), kGreenInk);
    TextureCache::reloadAllTextures();
    EXPECT_EQ(stage.pixel({5, 5}), kGreenInk);
    EXPECT_FALSE(ShaderProgram::create("not a shader"));
}

TEST_F(Drawing, RenderTextureReadsBackUprightAndLeavesTheScreenAlone) {
    const auto sprite = Sprite::createWithTexture(Texture::createWithImage(tile()));
    sprite->setAnchorPoint({0, 0});
    RenderTexture canvas(40, 30);
    ASSERT_TRUE(canvas.render(*sprite));
    EXPECT_EQ(canvas.getImage().at(0, 0), kRedInk);
    // The sprite is 30 wide on a canvas of 40, so this column was never drawn on and stays
    // transparent.
    EXPECT_EQ(canvas.getImage().at(35, 0).a, 0);
    ASSERT_TRUE(canvas.saveJpeg(folder.path() / "shot.jpg"));
    EXPECT_TRUE(files::read((folder.path() / "shot.jpg").string())->starts_with("\xff\xd8"));
    EXPECT_FALSE(canvas.saveJpeg(folder.path() / "no" / "shot.jpg"));

    Director::shared().overlay().addChild(make<ColorLayer>(kBlueInk));
    // Lies far outside the 40 by 30 canvas, so it would stay dark if the canvas's viewport or
    // target were still in force.
    EXPECT_EQ(stage.pixel({300, 190}), kBlueInk);
}

}  // namespace
}  // namespace engine
