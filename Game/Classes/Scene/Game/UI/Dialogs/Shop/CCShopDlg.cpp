/*
 * Fills a shop page with its rows and carries out the taps on them. Entering a building page first
 * makes a row for each usable key of the item table; the rows are then drawn according to the
 * page, and last of all they move from the placeholder into a table that scrolls sideways.
 * Building rows get their contents a moment later, when the table already holds them. A row
 * button's tag ties it together, being the key in the item table and what a tap is decided by,
 * while its user data marks a locked row. Building models outlive the dialog in a shared cache.
 */
#include "Scene/Game/UI/Dialogs/Shop/CCShopDlg.h"

#include <charconv>
#include <map>

#include "Around/AppGlobal.h"
#include "Components/ComponentNames.h"
#include "Engine/Actions/Actions.h"
#include "KroFramework/Core/Entity.h"
#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Resources/ResourceManager.h"
#include "KroFramework/Utilities/ClassRegistry.h"
#include "KroFramework/Utilities/NodeTools.h"
#include "KroFramework/Utilities/SpriteTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroFramework/Utilities/ValueTexts.h"
#include "KroGraphics/Nodes/CCLabelTTFStroke.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/GameModel.h"
#include "Scene/Game/GameScene.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/control/CShopTableView.h"
#include "Scene/Game/UIBridge/GuideState.h"

namespace kro::Game::UI {

using engine::MenuItem;
using engine::Node;
using engine::Ref;
using Model::GameModel;
using Model::LevelSpecifiedDataType;
using Model::ResourceType;

namespace {

const Utilities::Creatable<CCShopDlg> kCreatable{"CCShopDlg"};

// The tags of a row image's parts.
enum RowTag : int {
    kCountTag = 100,
    kRequirementTag = 110,
    kFrameTag = 120,
    kDetailsTag = 130,
    kTimeTag = 140,
    kNameTag = 150,
    kPriceTag = 200,
    kElixirIconTag = 300,
    kGoldIconTag = 310,
    kGemIconTag = 320,
    kPictureTag = 400,
    kInfoMenuTag = 500,
    kBackSideTag = 600,
    kRowButtonTag = 1000,
};

// Stored as a button's user data, this makes a tap do nothing and turns the back side gray.
constexpr int kLockedRow = -1;
constexpr int kRequirementZOrder = 200;
constexpr float kRowDrawDelay = 0.1f;
constexpr float kPressedRowScale = 0.98f;
constexpr int kMostWorkerBuildings = 5;

constexpr const char* kInfoFrame = "ui/ui_3/036";
constexpr engine::Point kInfoButtonAt{0.89f, 0.92f};
constexpr float kInfoButtonScale = 0.9f;
constexpr float kInfoPressedScale = 0.95f;
constexpr int kInfoMenuPriority = -225;
constexpr int kInfoMenuZOrder = 100;

constexpr float kFlipSeconds = 0.2f;
constexpr float kInfoReturnDelay = 0.4f;
constexpr float kBackTextSize = 26;
constexpr float kBackStroke = 2;
constexpr engine::Color3 kBackTitleColor{229, 229, 164};

constexpr engine::Point kDefaultPictureAt{0.5f, 0.22f};
constexpr float kDefaultPictureScale = 2;

/// The info button's menu is asked for touches before the shop and its list are, so it refuses them itself while a
/// dialog covers the shop.
class InfoMenu : public engine::Menu {
public:
    bool ccTouchBegan(const engine::Touch& touch) override {
        return !liesUnderADialog(*this) && Menu::ccTouchBegan(touch);
    }
};

/// One model a building and image kind, made on first use and kept for every later shop. It is never destroyed, so
/// that no model dies after the engine that draws it.
std::map<std::string, std::shared_ptr<Core::Entity>>& entityCache() {
    static auto* const cache = new std::map<std::string, std::shared_ptr<Core::Entity>>;
    return *cache;
}

// A missing table and an empty one both come back as null, so callers have one case to test.
const FptNode* itemTable() {
    const auto tree = Core::ResourceManager::sharedInstance()->loadConfiguration(kShopItemTable);
    return tree && tree->size() > 0 ? tree.get() : nullptr;
}

// The whole key has to be a number that fits: "12" gives 12, while "12a", "-1" and an empty key
// give nothing.
std::optional<unsigned> parseTag(std::string_view key) {
    unsigned tag = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), tag);
    if (error != std::errc{} || end != key.data() + key.size() || key.empty())
        return std::nullopt;
    return tag;
}

void forBothImages(MenuItem* item, const std::function<void(Node*)>& draw) {
    if (!item)
        return;
    for (Node* image : {item->getNormalImage(), item->getSelectedImage()})
        if (image)
            draw(image);
}

Graphics::Sprite* spriteTagged(Node* image, int tag) {
    return image ? image->getChildByTag<Graphics::Sprite>(tag) : nullptr;
}

void setChildText(Node* image, int tag, const std::string& text) {
    if (image)
        setText(image->getChildByTag(tag), text);
}

void hideChild(Node* image, int tag) {
    if (Node* child = image ? image->getChildByTag(tag) : nullptr)
        child->setVisible(false);
}

}  // namespace

void fitName(Node* image) {
    // Clear of the info button, which stands at 0.89 of the width.
    constexpr float kNameShare = 0.66f;
    if (Node* label = image ? image->getChildByTag(kNameTag) : nullptr) {
        // A scale left from an earlier fitting is dropped first, so that the fit starts from full
        // size. An image 300 wide leaves the name 198.
        label->setScale(1);
        Utilities::ScaleLabel(label, kNameShare * image->getContentSize().width);
    }
}

// Having exactly the price is enough: 100 gold against a price of 100 is not short. Types without
// a stock to compare, such as None, never count as short.
bool isShortOf(ResourceType type, int price) {
    switch (type) {
        case ResourceType::Gold:
        case ResourceType::Elixir:
        case ResourceType::DarkElixir:
        case ResourceType::Gems: return GameModel::sharedInstance()->localUser()->resources()->resources(type) < price;
        default: return false;
    }
}

// Grays both images of a button. Of the currency icons only a visible one is changed, so this has
// to come after the price has chosen its icon.
void GrayBtn(MenuItem* item) {
    forBothImages(item, [](Node* image) {
        auto* sprite = dynamic_cast<Graphics::Sprite*>(image);
        if (!sprite)
            return;
        sprite->setGray(true);
        for (const int tag : {kGoldIconTag, kElixirIconTag, kGemIconTag})
            if (Graphics::Sprite* icon = spriteTagged(sprite, tag); icon && icon->isVisible())
                icon->setGray(true);
        if (Graphics::Sprite* frame = spriteTagged(sprite, kFrameTag))
            frame->setGray(true);
    });
}

// Shows a price with its currency. The image must not be null. All three icons are hidden first,
// so at most one is seen; a currency without an icon here, such as dark elixir, shows the number
// alone.
void drawResValue(Node* image, int value, bool notAffordable, ResourceType type) {
    for (const int tag : {kGoldIconTag, kElixirIconTag, kGemIconTag})
        hideChild(image, tag);
    const std::map<ResourceType, int> icons{
        {ResourceType::Gems, kGemIconTag}, {ResourceType::Elixir, kElixirIconTag}, {ResourceType::Gold, kGoldIconTag}};
    Node* icon = icons.contains(type) ? image->getChildByTag(icons.at(type)) : nullptr;
    Node* label = image->getChildByTag(kPriceTag);
    if (!label)
        return;
    setText(label, std::to_string(value));
    if (notAffordable)
        label->setColor(engine::kRed);
    if (icon) {
        // The icon follows the end of the number, so the text must be set before the label's box
        // is read. A label ending at 180 puts the icon's x at 180, and its height is kept.
        icon->setPosition({label->getBoundingBox().maxX(), icon->getPosition().y});
        icon->setVisible(true);
    }
}

void CCShopDlg::describe(Core::LayoutBindings& layout) {
    layout.property("shopdlg_tag", _shopTag);
    layout.property("nobackoffset", _noBackOffset);
    layout.member("ItemsNode", _itemsNode);
    layout.button("OnBtnItem", &CCShopDlg::OnBtnItem);
    layout.button("OnBtnInfo", &CCShopDlg::OnBtnInfo);
    CCDialog::describe(layout);
}

void CCShopDlg::onEnter() {
    CCDialog::onEnter();
    if (parameters().contains(PARAMETER_SHOPSTATE))
        _shopState = parameters().get(PARAMETER_SHOPSTATE);
    // The state has to be read before this, because drawing the rows and the table depends on its
    // bits.
    drawBtn();
    if (deviceType() == AppGlobal::kTablet || deviceType() == AppGlobal::kLargeTablet)
        setPosition({});
    // Reaching one of these two pages is itself a step of the running guide.
    if ((_shopTag == kArmyPage || _shopTag == kDefensePage) && GuideState::isRunning())
        GuideState::advance();
}

// These pages take their rows from the item table and get models, counts and info buttons. The
// other pages are drawn in their own ways.
bool CCShopDlg::isBuildingPage() const {
    return _shopTag == kArmyPage || _shopTag == kResourcesPage || _shopTag == kDefensePage;
}

void CCShopDlg::drawBtn() {
    if (isBuildingPage())
        addBuildingBtn();
    else if (_shopTag == kStonePage)
        addStoneBtn();
    if (!_itemsNode || _itemsNode->getChildren().empty())
        return;

    // Backwards, since a row may take itself off the page.
    const auto rows = _itemsNode->getChildren();
    // The loop runs over a copy of the children, which also keeps a row alive while it is being
    // taken off the page.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const Ref<engine::Menu> menu = dynamic_cast<engine::Menu*>(row->get());
        if (!menu)
            continue;
        const auto items = menu->getChildren();
        for (auto child = items.rbegin(); child != items.rend(); ++child) {
            const Ref<MenuItem> item = dynamic_cast<MenuItem*>(child->get());
            if (!item)
                continue;
            switch (_shopTag) {
                case kTreasurePage: drawBtn_treasure(item); break;
                case kArmyPage:
                case kDefensePage: drawBtn_building_act(item); break;
                case kResourcesPage:
                    // With the worker-only bit set, every other row of the resources page is
                    // removed whole, menu and all, not just left undrawn.
                    if ((_shopState & kWorkerOnly) && static_cast<unsigned>(item->getTag()) != kWorkerRow)
                        menu->removeFromParent();
                    else
                        drawBtn_building_act(item);
                    break;
                case kShieldPage: drawBtn_shield(item); break;
                default: break;
            }
            // A row that was just removed has no parent any more, and its remaining items need no
            // drawing.
            if (!menu->getParent())
                break;
        }
    }
    // This comes last because it moves the rows into the table and gives up the placeholder. A
    // page without rows has returned above and gets no table.
    drawShopTable();
}

void CCShopDlg::addBuildingBtn() {
    if (!background() || !_itemsNode)
        return;
    const FptNode* table = itemTable();
    // The table is keyed by page first and by row tag below it, so the page's number selects the
    // items to list.
    const FptNode* page = table ? table->get_child_optional(std::to_string(static_cast<unsigned>(_shopTag))) : nullptr;
    if (!page)
        return;
    for (const auto& [key, item] : *page) {
        const Ref<Node> row =
            Core::NodeLoader(Core::ownedBy(this)).loadNodeFromConfiguration(kShopBuildingItem, _itemsNode);
        const std::optional<unsigned> tag = parseTag(key);
        // A key that is no number could not serve as a tag, so its row is dropped before it joins
        // the page.
        if (!row || !tag)
            continue;
        auto* button = row->getChildByTag<MenuItem>(kRowButtonTag);
        if (button) {
            // The layout gives each button the same tag. The item's own replaces it here, and from
            // then on names, prices and taps are looked up by it.
            button->setTag(static_cast<int>(*tag));
            Node* normal = button->getNormalImage();
            Node* selected = button->getSelectedImage();
            const std::string at = item.get("picpos", "");
            if (normal && selected && !at.empty()) {
                // The place is worked out from the normal image's size and used for both, so that
                // the picture does not jump when the button is pressed.
                const engine::Point point = Utilities::relativePoint(at, normal->getContentSize());
                for (Node* image : {normal, selected})
                    if (Node* picture = image->getChildByTag(kPictureTag))
                        picture->setPosition(point);
            }
            const std::string scale = item.get("scale", "");
            float value = 0;
            const auto [end, error] = std::from_chars(scale.data(), scale.data() + scale.size(), value);
            // Text after the number is tolerated, so "1.5x" gives 1.5. Text that does not start
            // with a number leaves the layout's scale.
            if (normal && selected && !scale.empty() && error == std::errc{})
                for (Node* image : {normal, selected})
                    if (Node* picture = image->getChildByTag(kPictureTag))
                        picture->setScale(value);
        }
        _itemsNode->addChild(row);
    }
}

// The path is page, tag and "name", so tag 12 on page 3 reads "3.12.name". An empty result stands
// for a missing table and an unknown tag alike, and callers take it to mean that the row is no
// building.
std::string CCShopDlg::getItemNameByTag(unsigned tag) const {
    const FptNode* table = itemTable();
    if (!table)
        return {};
    return table->get(std::to_string(static_cast<unsigned>(_shopTag)) + "." + std::to_string(tag) + ".name", "");
}

void CCShopDlg::drawBtn_building_act(MenuItem* item) {
    if (!background())
        return;
    // The delay lets the page and its table come up before the models are loaded. The captured
    // reference keeps the button alive until then, wherever its row has moved.
    background()->runAction(engine::sequence(
        engine::delay(kRowDrawDelay), engine::call([this, item = Ref<MenuItem>(item)] { drawBtn_building(item); })));
}

void CCShopDlg::drawBtn_building(MenuItem* item) {
    Node* normal = item->getNormalImage();
    Node* selected = item->getSelectedImage();
    if (!normal || !selected)
        return;
    const std::string name = getItemNameByTag(static_cast<unsigned>(item->getTag()));
    // Without a building behind it the row keeps its layout as it is, and only its pressed image
    // is made a little smaller.
    if (!isBuildingPage() || name.empty()) {
        selected->setScale(kPressedRowScale);
        return;
    }
    GameModel& model = *GameModel::sharedInstance();
    const auto config = model.buildingConfigOfName(name);
    // A node hangs from one parent at a time, so the normal and the pressed image each need a
    // model of their own, cached under different keys.
    drawEntityOnBtn(name, normal, name + "pNor");
    drawEntityOnBtn(name, selected, name + "pSel");

    int price = config ? config->levelInt(LevelSpecifiedDataType::BuildCost, 0) : 0;
    if (static_cast<unsigned>(item->getTag()) == kWorkerRow) {
        int idle = 0;
        int count = model.localUser()->workerBuildingNum(idle);
        // The price is that of the next worker building: with 2 built it is WorkerCost(3). From 5
        // on the count is no longer raised, so 5 built asks for WorkerCost(5).
        if (count < kMostWorkerBuildings)
            ++count;
        price = model.globals().WorkerCost(count);
    }
    const ResourceType currency = config ? config->buildResource() : ResourceType::None;
    const bool notAffordable = isShortOf(currency, price);

    // The result depends on the building and not on the image, so the second call below is made
    // for its drawing alone.
    const bool locked = drawBuildingCount(normal, name);
    drawBuildingCount(selected, name);
    const std::string title = config ? Utilities::getStringByTID(config->tid()) : std::string();
    // The fraction is cut off, so a build time under one second becomes 0 and reads as instant.
    const int seconds = config ? static_cast<int>(config->levelFloat(LevelSpecifiedDataType::BuildTime, 0)) : 0;
    const std::string time =
        seconds <= 0 ? Utilities::getStringByTID("TID_BUILD_TIME_INSTANT") : Utilities::getTime2BySec(seconds);
    for (Node* image : {normal, selected}) {
        // Red is kept for rows that only the price stands in the way of; a locked row does not get
        // it.
        drawResValue(image, price, notAffordable && !locked, currency);
        drawBuildingName(image, title);
        drawBuildingTime(image, time);
    }
    drawBtnState(normal, selected);
    // Graying waits until the price is drawn, since it looks for the icon that is visible by then.
    // The user data is what later stops the tap.
    if (locked) {
        GrayBtn(item);
        item->setUserData(kLockedRow);
    }
}

// Puts the building's model on the image, loading it on the first call for this key. A building
// without a configuration or model leaves the image as it was, and nothing is cached, so a later
// shop tries again.
void CCShopDlg::drawEntityOnBtn(const std::string& name, Node* image, const std::string& key) {
    auto& cache = entityCache();
    auto found = cache.find(key);
    if (found == cache.end()) {
        const auto config = GameModel::sharedInstance()->buildingConfigOfName(name);
        auto entity = config ? Core::ResourceManager::sharedInstance()->loadEntityWithModelName(
                                   config->model(), Core::ownedBy(nullptr, {"battle"}))
                             : nullptr;
        if (!entity)
            return;
        // A model that knows levels is set to its first, level 0. One that does not gets the skin
        // named for that level instead.
        if (entity->hasProperty(Components::ENTITY_PROPERTY_LEVEL))
            entity->setProperty(Components::ENTITY_PROPERTY_LEVEL, 0);
        else
            entity->changeSkin(config->levelText(LevelSpecifiedDataType::ExportName, 0));
        entity->setProperty(Components::ENTITY_PROPERTY_BUILDING_STATUS, Model::BuildingStatus::Normal);
        found = cache.emplace(key, std::move(entity)).first;
    }
    Core::Entity& entity = *found->second;
    // The layout's picture only marks the spot: the model takes over its position and scale, then
    // its tag, and the picture goes.
    if (Node* spot = image->getChildByTag(kPictureTag)) {
        entity.setPosition(spot->getPosition());
        entity.setScale(spot->getScale());
        spot->removeFromParent();
    } else {
        // Without a marked spot the model stands at half the width and 22 percent of the height,
        // at (100, 66) on an image of 200 by 300.
        const engine::Size size = image->getContentSize();
        entity.setPosition({kDefaultPictureAt.x * size.width, kDefaultPictureAt.y * size.height});
        entity.setScale(kDefaultPictureScale);
    }
    entity.setTag(kPictureTag);
    image->addChild(&entity);
}

// Writes how many of the building stand and how many are allowed, or the town hall it needs, and
// returns whether the row is locked.
bool CCShopDlg::drawBuildingCount(Node* image, const std::string& name) const {
    GameModel& model = *GameModel::sharedInstance();
    const auto config = model.buildingConfigOfName(name);
    const int townHall = model.localUser()->townHallLevel();
    const int required = config ? config->levelInt(LevelSpecifiedDataType::TownHallLevel, 0) : 0;
    Node* requirement = image->getChildByTag(kRequirementTag);
    // The user's level is compared with one less than the required one, so a requirement of 4 is
    // met from a townHallLevel() of 3 on.
    if (townHall >= required - 1) {
        if (requirement)
            requirement->setVisible(false);
        const auto& limits = model.townhallLevels().buildings(townHall);
        const auto limit = limits.find(name);
        // A building that this town hall does not list counts as 0/0, which locks the row too.
        const int most = limit == limits.end() ? 0 : limit->second;
        const int built = limit == limits.end() ? 0 : model.localUser()->BuildingsNum(name);
        setChildText(image, kCountTag, std::to_string(built) + "/" + std::to_string(most));
        // The limit itself locks: 2/2 is locked, 1/2 is not.
        return built >= most;
    }
    if (requirement) {
        setText(requirement, filledText("TID_REQUIRED_TOWN_HALL_LEVEL", {{"<number>", std::to_string(required)}}));
        requirement->setVisible(true);
        requirement->setZOrder(kRequirementZOrder);
    }
    // The requirement stands in place of the count, the time and their frame. Name and price are
    // still drawn by the caller.
    for (const int tag : {kFrameTag, kDetailsTag, kTimeTag, kCountTag})
        hideChild(image, tag);
    return true;
}

// The fitting measures the label, so the text has to be set first.
void CCShopDlg::drawBuildingName(Node* image, const std::string& text) {
    setChildText(image, kNameTag, text);
    fitName(image);
}

void CCShopDlg::drawBuildingTime(Node* image, const std::string& text) {
    setChildText(image, kTimeTag, text);
}

void CCShopDlg::drawBtnState(Node*, Node* selected) {
    selected->setScale(kPressedRowScale);
}

void CCShopDlg::drawShopTable() {
    if (!background() || !_itemsNode)
        return;
    const Ref<CShopTableView> table = CShopTableView::create();
    if (!table)
        return;
    table->setDirection(CShopTableView::Direction::Horizontal);
    // The anchor copied from the placeholder counts only with this switched off; otherwise the
    // table would not cover the same area.
    table->setIgnoreAnchorPointForPosition(false);
    table->setAnchorPoint(_itemsNode->getAnchorPoint());
    table->setPosition(_itemsNode->getPosition());
    table->setContentSize(_itemsNode->getContentSize());
    table->setVisible(_itemsNode->isVisible());
    table->setRowFilledCallback([this](Node* row) { OnShowItem(row); });

    CShopTableView::Rows rows(_itemsNode->getChildren().begin(), _itemsNode->getChildren().end());
    bool fits = false;
    if (!rows.empty()) {
        // The rows are taken to be as wide as the first. Four of 250 need 1000, so a table 1200
        // wide is narrowed to 1000 and then has no reason to scroll.
        const float rowWidth = rows.front()->getContentSize().width;
        const float together = rowWidth * static_cast<float>(rows.size());
        if (table->getContentSize().width >= together) {
            table->setContentSize({together, table->getContentSize().height});
            fits = true;
        }
        // The offset is given in the background's own units, hence the scale: 60 at a scale of 0.5
        // lowers it by 30.
        if (_shopState & kLowered)
            background()->setPositionY(background()->getPosition().y -
                                       static_cast<float>(_noBackOffset) * background()->getScaleY());
        table->SetTableItem(std::move(rows));
    }
    background()->addChild(table);
    table->setEnable(true);
    table->setMoveable(!(_shopState & kFixed) && !fits);
    _itemsNode->removeFromParent();
    // With the member cleared, drawing the page or the table again ends at the early tests.
    _itemsNode = nullptr;
}

// Adds the info button once the table has filled a row in. The same row can come by more than
// once, so a button that already has its info menu is passed over.
void CCShopDlg::OnShowItem(Node* row) {
    if (!isBuildingPage() || !row)
        return;
    for (const Ref<Node>& child : row->getChildren()) {
        auto* button = dynamic_cast<MenuItem*>(child.get());
        if (!button || button->getChildByTag(kInfoMenuTag))
            continue;
        const auto normal = Graphics::Sprite::createWithSpriteFrameName(kInfoFrame);
        const auto pressed = Graphics::Sprite::createWithSpriteFrameName(kInfoFrame);
        if (!normal || !pressed)
            continue;
        normal->setPosition(normal->getContentSize().center());
        pressed->setPosition(pressed->getContentSize().center());
        pressed->setScale(kInfoPressedScale);
        const auto info = MenuItem::create(normal, pressed, nullptr, [this](MenuItem* sender) { OnBtnInfo(sender); });
        const engine::Size size = button->getContentSize();
        info->setPosition({kInfoButtonAt.x * size.width, kInfoButtonAt.y * size.height});
        info->setScale(kInfoButtonScale);
        // The info button gets a menu inside the row's button, as large as that button, so that
        // its tap is kept apart from a tap on the row.
        const auto menu = engine::make<InfoMenu>();
        menu->setAnchorPoint({});
        menu->setPosition({});
        menu->setContentSize(size);
        menu->setTouchPriority(kInfoMenuPriority);
        menu->setTag(kInfoMenuTag);
        menu->addChild(info);
        button->addChild(menu, kInfoMenuZOrder);
    }
}

void CCShopDlg::OnBtnInfo(Node* sender) {
    Node* menu = sender ? sender->getParent() : nullptr;
    // The way up is from the info item to its menu and from there to the row's button. Anything
    // placed otherwise ends here without a sound.
    auto* row = dynamic_cast<MenuItem*>(menu ? menu->getParent() : nullptr);
    if (!row)
        return;
    playClick();
    FlipBtn(row, true);
}

void CCShopDlg::FlipBtn(MenuItem* item, bool toInfo) {
    if (Node* info = item->getChildByTag(kInfoMenuTag)) {
        // The info button goes at once, but returns only after 0.4 s, which is the length of the
        // two halves of the flip at 0.2 s each.
        if (toInfo)
            info->setVisible(false);
        else
            info->runAction(engine::sequence(engine::delay(kInfoReturnDelay), engine::show()));
    }
    auto* normal = dynamic_cast<engine::Sprite*>(item->getNormalImage());
    if (!normal)
        return;

    Node* back = item->getChildByTag(kBackSideTag);
    // The back side is made on the first flip and kept with the button, so its texts and its
    // grayness are those of that moment.
    if (!back) {
        const Ref<Graphics::Sprite> side = Utilities::dupSprite(normal);
        if (!side)
            return;
        side->setGray(item->getUserData() == kLockedRow);
        // By this tag a later tap finds the back side and sees whether it is showing.
        side->setTag(kBackSideTag);
        side->setVisible(false);
        item->addChild(side);
        const std::string name = getItemNameByTag(static_cast<unsigned>(item->getTag()));
        const auto config = name.empty() ? nullptr : GameModel::sharedInstance()->buildingConfigOfName(name);
        const engine::Size size = side->getContentSize();
        const auto title =
            Graphics::CCLabelTTFStroke::create(config ? Utilities::getStringByTID(config->tid()) : "", "Helvetica",
                                               kBackTextSize, kBackStroke, engine::kBlack, engine::HAlign::Center);
        title->setColor(kBackTitleColor);
        title->setAnchorPoint({0, 0.5f});
        title->setPosition({0.08f * size.width, 0.9f * size.height});
        side->addChild(title);
        const auto body = Graphics::CCLabelTTFStroke::create(
            config ? Utilities::getStringByTID(config->infoTid()) : "", "Helvetica", kBackTextSize, kBackStroke,
            engine::kBlack, engine::HAlign::Left, engine::VAlign::Top, {0.85f * normal->getContentSize().width, 0});
        // Anchored at its top left corner, the description grows downwards from just under the
        // title.
        body->setAnchorPoint({0, 1});
        body->setPosition({0.08f * size.width, 0.86f * size.height});
        side->addChild(body);
        back = side;
    }

    Node* leaving = toInfo ? static_cast<Node*>(normal) : back;
    Node* arriving = toInfo ? back : static_cast<Node*>(normal);
    leaving->setScale(1);
    // The arriving side starts with no width at full height, so that it seems to turn into view
    // once the other has narrowed away.
    arriving->setScale(0, 1);
    // A single sequence keeps the halves in order: one side narrows for 0.2 s, then the other
    // widens for 0.2 s. The side that left is hidden before it gets its full width back, so the
    // reset is not seen.
    normal->runAction(engine::sequence(
        engine::targeted(leaving, engine::show()), engine::targeted(leaving, engine::scaleTo(kFlipSeconds, 0, 1)),
        engine::targeted(arriving, engine::show()), engine::targeted(arriving, engine::scaleTo(kFlipSeconds, 1, 1)),
        engine::targeted(leaving, engine::hide()),
        engine::targeted(leaving, engine::call([leaving = Ref<Node>(leaving)] { leaving->setScale(1); }))));
}

void CCShopDlg::OnBtnItem(MenuItem* sender) {
    const int tag = sender->getTag();
    playClick();
    // A tap on a turned row only turns it back. This comes before the test for a lock, so that a
    // locked row can be turned back as well.
    if (const Node* back = sender->getChildByTag(kBackSideTag); back && back->isVisible()) {
        FlipBtn(sender, false);
        return;
    }
    GameScene* scene = GameScene::currentScene();
    if (sender->getUserData() == kLockedRow || !scene)
        return;

    static const std::map<int, const char*> kPages{
        {kTreasurePage, kShopTreasurePage}, {kArmyPage, kShopArmyPage},     {kResourcesPage, kShopResourcesPage},
        {kDefensePage, kShopDefensePage},   {kShieldPage, kShopShieldPage}, {kStonePage, kShopStonePage},
    };
    // A tag that is the number of a page opens that page in place of this one, before it is looked
    // up as an item.
    if (const auto page = kPages.find(tag); page != kPages.end()) {
        openDialog(page->second);
        closeDialog(nullptr);
        return;
    }
    if (tag == kComingSoonPage) {
        promptRefusal("TID_KRO_COMINGSOON");
        return;
    }

    // A tag that the item table names on this page is a building: the scene is told its name, and
    // the shop closes. The fixed tag ranges below apply only to tags without such a name.
    if (const std::string name = getItemNameByTag(static_cast<unsigned>(tag)); !name.empty()) {
        if (GuideState::isRunning())
            GuideState::advance();
        scene->sendMessage(MESSAGE_DIALOG_SHOPDLG_ITEM, {{PARAMETER_SHOPITEMNAME, name}});
        closeDialog(nullptr);
    } else if (tag >= 100006 && tag <= 100008) {
        OnBtnBuyGolds(sender);
    } else if (tag >= 100009 && tag <= 100011) {
        OnBtnBuyElixies(sender);
    } else if (tag >= 600001 && tag <= 600003) {
        onBtnBuyShield(tag);
    } else if (_shopTag == kStonePage) {
        // Here the page decides and not the tag, so this takes whatever the cases above have left
        // over on the stone page.
        OnBtnItem_stone(sender);
    }
}

}  // namespace kro::Game::UI
