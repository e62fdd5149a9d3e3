/*
 * Loads layouts from JSON and checks the nodes, bindings and button calls that come out.
 * NodeLoader builds the tree and connects it to a Panel, whose describe names the members,
 * properties and handlers a layout may use. The part after @ picks the receiver: the layout's
 * root, the parent, the owner or an object passed in by name. The last test applies properties to
 * a sprite directly, without a loader.
 */
#include "Engine/Graphics/SpriteFrameCache.h"
#include "Engine/Nodes/Menu.h"
#include "Engine/Nodes/NineSliceSprite.h"
#include "Engine/Nodes/SpriteBatchNode.h"
#include "KroFramework/Core/DynamicCreationSupport.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Layout/NodeProperties.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Tests/Framework/Graphics/GraphicsFixture.h"
#include "Tests/Support/Trees.h"

namespace kro::Testing {
namespace {

using engine::Node;
using engine::Ref;
using testing::ElementsAre;
using testing::HasSubstr;

struct Panel : Node, Core::DynamicCreationSupport, Core::ObjectContrainer {
    void describe(Core::LayoutBindings& layout) override {
        layout.member("title", title);
        layout.member("ok", ok);
        layout.property("page", page);
        layout.button("OnBtnOk", [this](engine::MenuItem* sender) { senders.push_back(sender); });
    }
    // Records whether title was bound and page set by the time of this call; the loader must do
    // both first.
    void onNodeLoaded() override { wasCompleteWhenLoaded = title && page != 0; }

    engine::Label* title = nullptr;
    engine::MenuItem* ok = nullptr;
    int page = 0;
    bool wasCompleteWhenLoaded = false;
    std::vector<engine::MenuItem*> senders;
};

const Utilities::Creatable<Panel> kCreatable{"LoaderTestPanel"};

class Layouts : public GraphicsFixture {
protected:
    static Ref<Node> load(std::string_view json, Core::NodeLoaderProperties properties = {}, Node* parent = nullptr) {
        return Core::NodeLoader(std::move(properties)).loadNodeFromConfigurationNode(*treeFromJson(json), parent);
    }

    static std::string buttonGroup(const std::vector<std::string>& handlers) {
        std::string buttons;
        for (const std::string& handler : handlers) {
            buttons += std::string(buttons.empty() ? "" : ",") + R"({"handler": ")" + handler + R"(", "status":
                {"normal": {"type": "sprite", "parameters": {"node": {"displayFrame": "red"}}}}})";
        }
        return R"({"type": "buttonGroup", "parameters": {"node": {"buttons": [)" + buttons + "]}}}";
    }
};

TEST_F(Layouts, APackedLayoutDrawsBindsAndFiresItsButton) {
    packConfigurations({{"texts.json", R"({"TID_HI": {"CN": "Hi", "EN": "Hi", "RU": "Hi"}})"}, {"ui/panel.json", R"({
        "class": "LoaderTestPanel", "type": "sprite", "name": "self",
        "parameters": {"object": {"page": 3}},
        "properties": {"contentSize": "%{1, 1}"},
        "children": [
            {"type": "scale9", "name": "board", "parameters": {"node": {"displayFrame": "blue"}},
             "properties": {"position": "%{0.5, 0.5}", "contentSize": "{300, 200}"}},
            {"type": "strokeLabel", "bind": "title@root", "parameters": {"node": {"tid": "TID_HI", "font": {
                "name": "Arial", "size": 20, "dimensions": "%{0.5, 0.1}", "alignment": {"horizontal": "right"}}}}},
            {"type": "buttonGroup", "parameters": {"node": {"buttons": [{
                "handler": "OnBtnOk@owner", "bind": "ok@parent", "name": "okButton",
                "properties": {"position": "%{0.5, 0.25}"},
                "status": {"normal": {"type": "sprite", "parameters": {"node": {"displayFrame": "green"}}}}}]}}}
        ]})"}});
    // The owner is a Panel too, which shows where each connection goes: the members are set on the
    // loaded panel, but the handler runs on the owner.
    const auto owner = stage.add(engine::make<Panel>());
    owner->setContentSize({400, 300});
    const auto loader = Core::NodeLoader::create();
    loader->setProperty(Core::NODE_LOADER_PROPERTY_OWNER, static_cast<engine::Object*>(owner));
    auto* panel = dynamic_cast<Panel*>(owner->addChild(loader->loadNodeFromConfiguration("ui/panel.json")));

    ASSERT_TRUE(panel && panel->wasCompleteWhenLoaded);
    EXPECT_EQ(panel->title->getString(), "Hi");
    // Shares of the 400 by 300 area: 0.5 * 400 = 200 and 0.1 * 300 = 30.
    EXPECT_EQ(panel->title->getDimensions(), (engine::Size{200, 30}));
    EXPECT_EQ(panel->title->getFontDefinition().hAlign, engine::HAlign::Right);
    EXPECT_EQ(panel->getObject("okButton"), panel->ok);
    EXPECT_EQ(panel->getObject("self"), panel);
    // The board spans 50 to 350 by 50 to 250, and the button, centred on (200, 75), 190 to 210 by
    // 65 to 85. Both points lie near a corner, so a wrong size or place would miss them.
    EXPECT_THAT(stage.pixel({70, 230}), LooksLike(kBlue));
    EXPECT_THAT(stage.pixel({193, 68}), LooksLike(kGreen));

    stage.touchDown({200, 75});
    // A held button is drawn darker, at about 0.65 of its brightness: 255 * 0.65 is about 166.
    EXPECT_THAT(stage.pixel({207, 82}), LooksLike(engine::Color4{0, 166, 0}));
    stage.touchUp({200, 75});
    EXPECT_THAT(owner->senders, ElementsAre(panel->ok));

    // The panel's names must not keep board alive. panel is a raw pointer that counts on the tree
    // to hold it, so it is not used after the removal.
    const engine::WeakRef<Node> board = panel->getObject("board");
    panel->removeFromParent();
    stage.frame();
    EXPECT_FALSE(board);
}

TEST_F(Layouts, BuildEveryPlainKind) {
    engine::Image(8, 8, kWhite).savePng(content.path() / "font.png");
    // Character 55 is the digit 7. With an advance of 8 each, the text 77 is 16 wide.
    content.write("font.fnt", "common lineHeight=8\npage file=\"font.png\"\nchar id=55 width=8 height=8 xadvance=8\n");
    const auto root = load(R"({"type": "node", "children": [
        {"type": "layer", "properties": {"anchorPoint": "{1, 1}", "contentSize": "{10, 10}", "touchPriority": -7}},
        {"type": "batchNode", "parameters": {"node": {"texture": "Particles"}}},
        {"type": "textLabel", "parameters": {"node": {"font": {"name": "Arial"}}}},
        {"type": "bmpLabel", "parameters": {"node": {"text": "77", "font": {"name": "font.fnt"}}}},
        {"type": "scale9", "parameters": {"node": {"texture": "Particles", "rect": "{{0, 0}, {40, 20}}",
                                                   "inset": "{{1, 2}, {3, 4}}"}}},
        {"type": "sprite", "properties": {"anchorPoint": "{0, 0}", "position": "{100, 100}"},
         "parameters": {"node": {"texture": "Particles", "rect": "{{22, 2}, {16, 16}}",
                                 "vertexies": ["{0, 0}", "{100, 0}", "{40, 50}", "{60, 50}", "{9, 9}"]}}}]})");
    const auto& children = root->getChildren();
    ASSERT_EQ(children.size(), 6u);
    // Anchored at its top right corner and placed at the origin, the 10 by 10 layer starts at -10.
    EXPECT_EQ(children[0]->getBoundingBox().origin, (engine::Point{-10, -10}));
    EXPECT_EQ(dynamic_cast<engine::Layer&>(*children[0]).getTouchPriority(), -7);
    EXPECT_TRUE(dynamic_cast<engine::SpriteBatchNode*>(children[1].get()));
    EXPECT_EQ(dynamic_cast<engine::Label&>(*children[2]).getString(), " ");
    EXPECT_EQ(children[3]->getContentSize().width, 16);
    EXPECT_EQ(dynamic_cast<engine::NineSliceSprite&>(*children[4]).getCapInsets(), (engine::Rect{{1, 2}, {3, 4}}));

    stage.add(root);
    // The corners run bottom left, bottom right, top left, top right and make a trapezoid standing
    // on (100, 100). At height 45 of 50 its left edge is at 36, so x = 150 is inside and x = 110
    // is not.
    EXPECT_THAT(stage.pixel({150, 145}), LooksLike(kGreen));
    EXPECT_THAT(stage.pixel({110, 145}), LooksLike(kBlack));
}

TEST_F(Layouts, LeaveOutWhatCannotBeBuiltAndSaySo) {
    // load gets no owner here, so OnBtnOk@owner has no receiver. OnBtnOther is no handler of
    // Panel, and the last entry names no receiver at all. Each of these costs the whole button
    // group, while the plain node after it must still be built.
    const std::vector<std::string> broken{
        R"({"class": "NoSuchClass"})",
        R"({"type": "hologram"})",
        R"({"type": "sprite"})",
        R"({"type": "sprite", "parameters": {"node": {"displayFrame": "absent"}}})",
        R"({"type": "scale9", "parameters": {"node": {"texture": "absent"}}})",
        R"({"type": "textLabel", "parameters": {"node": {"text": "no font"}}})",
        buttonGroup({"OnBtnOk@owner"}),
        buttonGroup({"OnBtnOther@root"}),
        buttonGroup({"OnBtnOk"}),
    };
    for (const std::string& child : broken) {
        const auto root = load(R"({"class": "LoaderTestPanel", "children": [)" + child + R"(, {"type": "node"}]})");
        EXPECT_EQ(root->getChildren().size(), 1u) << child;
        EXPECT_EQ(log.takeWarnings().size(), 1u) << child;
    }

    // A binding that finds no member only warns; the node itself is kept.
    EXPECT_TRUE(load(R"({"class": "LoaderTestPanel", "bind": "nobody@root"})"));
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("nobody@root")));
}

TEST_F(Layouts, ANamedHandlerIsCalledOnlyWhileItLives) {
    auto helper = engine::make<Panel>();
    const auto menu =
        stage.add(load(buttonGroup({"OnBtnOk@helper"}), Core::ownedBy(nullptr, {}, {{"helper", helper}})));
    EXPECT_EQ(dynamic_cast<engine::Menu&>(*menu).getTouchPriority(), -200);
    // The 20-pixel button is centred on the origin, so (1, 1) hits it.
    stage.tap({1, 1});
    EXPECT_EQ(helper->senders.size(), 1u);
    helper.reset();
    // The helper is gone by now, and the tap must pass without reaching it.
    stage.tap({1, 1});
}

TEST_F(Layouts, CommonPropertiesChangeOnlyWhatTheyName) {
    const auto sprite = Graphics::Sprite::createWithSpriteFrameName("red");
    const auto apply = [&](std::string_view json) {
        Utilities::setCommonPropertiesForObject(sprite, nullptr, *treeFromJson(json));
    };
    apply(R"({"scale": " {2, 0.5}", "rotation": 30, "tag": 4, "zOrder": " 3 ", "opacity": 0.5, "color": "{1, 0.5, 0}",
              "flipY": true, "blend": true, "visible": "True", "displayFrame": "green", "cascadeOpacity": true})");
    // A sign makes zOrder relative: 3 and then +2 gives 5, and the later -7 gives -2. blend false
    // leaves the glow as it was.
    apply(R"({"zOrder": "+2", "position": "", "blend": false})");
    EXPECT_EQ(sprite->getScaleY(), 0.5f);
    EXPECT_EQ(sprite->getRotation(), 30);
    EXPECT_EQ(sprite->getTag(), 4);
    EXPECT_EQ(sprite->getZOrder(), 5);
    EXPECT_EQ(sprite->getDisplayedColor(), (engine::Color4{255, 127, 0, 127}));
    // The text "True" does not count as true, unlike the plain true used further down, so the
    // sprite is hidden.
    EXPECT_TRUE(sprite->isFlipY() && sprite->isCascadeOpacityEnabled() && !sprite->isVisible());
    EXPECT_EQ(sprite->getBlendFunc(), engine::kGlowBlend);
    EXPECT_EQ(sprite->getDisplayFrame(), frame("green"));

    apply(R"({"zOrder": "-7", "displayFrame": "{{1, 2}, {3, 4}}@Particles"})");
    EXPECT_EQ(sprite->getZOrder(), -2);
    EXPECT_EQ(sprite->getTextureRect(), (engine::Rect{{1, 2}, {3, 4}}));

    const std::vector<Ref<engine::SpriteFrame>> frames{frame("red"), frame("blue")};
    engine::AnimationCache::shared().add(engine::make<engine::Animation>(frames, 1.0f), "blink");
    // Frames of an animation count from zero, so 1 is blue.
    apply(R"({"displayFrame": "1@blink"})");
    // Four unusable values give three warnings, and the sprite keeps its frame and scale.
    apply(R"({"displayFrame": "absent", "scale": "big", "zOrder": "top", "hsbcolor": "{1, 2}"})");
    EXPECT_EQ(log.takeWarnings().size(), 3u);
    EXPECT_EQ(sprite->getDisplayFrame(), frame("blue"));
    EXPECT_EQ(sprite->getScaleX(), 2);

    // With no parent given, the share is taken of the 400 by 300 stage. Turning blue's hue of 240
    // by 120 gives 360, which is red.
    apply(R"({"position": "%{0.5, 0.5}", "visible": true, "hsbcolor": "{120, 0, 0}"})");
    stage.add(sprite);
    EXPECT_THAT(stage.pixel({200, 150}), LooksLike(kRed));
}

}  // namespace
}  // namespace kro::Testing
