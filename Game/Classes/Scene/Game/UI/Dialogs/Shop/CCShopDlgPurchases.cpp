/*
 * Fills the rows of the treasure, shield and stone pages and handles the purchases made on them.
 * Drawing a row also leaves on its button what the purchase needs, so a row has to be drawn before
 * it can be tapped: a pack keeps its amount in the user data, a stone keeps its level there and
 * its colour in the user object. Packs are handed to the gems dialog, whose result decides whether
 * the shop closes. Shields and stones are bought from the model directly; a bought shield closes
 * the shop, while a stone leaves it open with its owned count redrawn.
 */
#include <array>

#include "KroFramework/Layout/NodeLoader.h"
#include "KroFramework/Utilities/Icons.h"
#include "KroFramework/Utilities/Texts.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Model/Config/MagicStoneConfig.h"
#include "Model/GameModel.h"
#include "Model/Village/CPlayerData_i.h"
#include "Scene/Game/UI/Common/Screen.h"
#include "Scene/Game/UI/Common/Widgets.h"
#include "Scene/Game/UI/Dialogs/DialogNames.h"
#include "Scene/Game/UI/Dialogs/Generic/CCUseGemsDlg.h"
#include "Scene/Game/UI/Dialogs/Shop/CCShopDlg.h"
#include "Scene/Game/UI/Dialogs/Shop/TextObject.h"

namespace kro::Game::UI {

using engine::MenuItem;
using engine::Node;
using engine::Ref;
using Model::GameModel;
using Model::ResourceType;

namespace {

constexpr int kPackAmountTag = 210;
constexpr int kPackIconTag = 220;
constexpr int kCoolDownTag = 230;
constexpr int kNameTag = 150;
// Same number as kPackIconTag without a clash, because the two are looked up on the rows of
// different pages.
constexpr int kEffectTag = 220;
constexpr int kOwnedTag = 130;
constexpr int kRowButtonTag = 1000;
// Goes into the user data of a shield button while that shield is still cooling down.
constexpr int kLockedRow = -1;
constexpr float kPressedRowScale = 0.98f;

// A fraction of the row image's content size, not pixels: on an image of 200 by 100 the stone
// stands at (100, 55).
constexpr engine::Point kStoneAt{0.5f, 0.55f};
constexpr float kStoneScale = 1.5f;

/// What a pack of the treasure page holds: a share of the storage, or all that is free in it.
struct Pack {
    int tag;
    ResourceType resource;
    double share;  ///< 0 fills the storage.
};

// The tags must match those of the buttons in the treasure rows, as they are the only link between
// a button and its pack.
constexpr std::array kPacks{
    Pack{100006, ResourceType::Gold, 0.1},   Pack{100007, ResourceType::Gold, 0.5},
    Pack{100008, ResourceType::Gold, 0},     Pack{100009, ResourceType::Elixir, 0.1},
    Pack{100010, ResourceType::Elixir, 0.5}, Pack{100011, ResourceType::Elixir, 0},
};

// The position of a shield in kShields is also its index in the village's cool-down list, so the
// entries can't be reordered freely.
struct Shield {
    int tag;
    int days;
    int gems;
    const char* tid;
};

// The third shield has always given five days, although its name says seven.
constexpr std::array kShields{
    Shield{600001, 1, 100, "TID_SHOP_SHIELD_1D"},
    Shield{600002, 2, 150, "TID_SHOP_SHIELD_2D"},
    Shield{600003, 5, 250, "TID_SHOP_SHIELD_7D"},
};

// The result points into kShields itself, which lets drawBtn_shield work out the index from it.
// Null means that no shield has this tag.
const Shield* shieldOfTag(int tag) {
    for (const Shield& shield : kShields)
        if (shield.tag == tag)
            return &shield;
    return nullptr;
}

// The colour is held by reference, so it must be bound to a string that outlives the table, as the
// model's constants do.
struct StoneLook {
    const std::string& colour;
    const char* nameTid;
    const char* effectTid;
    bool percent;
};

// The order of the entries is the order in which the colours appear on the stone page.
const std::array<StoneLook, 3>& stoneLooks() {
    static const std::array<StoneLook, 3> looks{
        StoneLook{Model::MAGICSTONE_TYPE_RED_STR, "TID_KRO_MAGICSTONE_RED", "TID_KRO_LIFEPOINT", false},
        StoneLook{Model::MAGICSTONE_TYPE_PURPLE_STR, "TID_KRO_MAGICSTONE_PURPLE", "TID_KRO_ATTACKSPEED", true},
        StoneLook{Model::MAGICSTONE_TYPE_BLUE_STR, "TID_KRO_MAGICSTONE_BLUE", "TID_KRO_ATTACKPOWER", true},
    };
    return looks;
}

int gems() {
    return GameModel::sharedInstance()->localUser()->resources()->gems();
}

// Skips a missing image and otherwise runs the drawing once per image, so whatever the callback
// creates is created separately for each.
void forBothImages(MenuItem* item, const std::function<void(Node*)>& draw) {
    for (Node* image : {item->getNormalImage(), item->getSelectedImage()})
        if (image)
            draw(image);
}

}  // namespace

// Works out the pack's amount from the storage and removes the row if that amount doesn't fit.
// With a capacity of 1000 and 950 held, 50 are free: the 0.1 pack would bring 100 and goes, while
// the filling pack stays and offers 50.
void CCShopDlg::drawBtn_treasure(MenuItem* item) {
    if (!item->getNormalImage() || !item->getSelectedImage())
        return;
    const auto& player = *GameModel::sharedInstance()->localUser();
    int amount = 0;
    for (const Pack& pack : kPacks) {
        if (pack.tag != item->getTag())
            continue;
        const int capacity = player.resourceStorageCapacity(pack.resource);
        const int free = capacity - player.resources()->resources(pack.resource);
        // The cast drops the fraction, so a tenth of 1255 is 125.
        const int share = static_cast<int>(capacity * pack.share);
        amount = pack.share > 0 ? share : free;
        // The first test is needed for the filling pack, whose amount equals the free space and so
        // never exceeds it, even at zero. A share that fits exactly is kept.
        if (free <= 0 || free < amount) {
            if (Node* menu = item->getParent())
                menu->removeFromParent();
            // Leaves the whole method, not just the loop: the button went with its parent and may
            // no longer exist.
            return;
        }
    }
    // buyPack reads this amount back and derives the price from it again, so the dialog asks for
    // what the row shows.
    item->setUserData(amount);
    const int price = Model::GlobalsConfig::ResourceToPrice(amount);
    forBothImages(item, [&](Node* image) {
        if (Node* label = image->getChildByTag(kPackAmountTag)) {
            setText(label, std::to_string(amount));
            // The icon follows the right edge of the label, which is known only once the text is
            // set. Its height stays as laid out.
            if (Node* icon = image->getChildByTag(kPackIconTag))
                icon->setPosition({label->getBoundingBox().maxX(), icon->getPosition().y});
        }
        drawResValue(image, price, gems() < price, ResourceType::Gems);
    });
}

void CCShopDlg::OnBtnBuyGolds(MenuItem* item) {
    buyPack(item, ResourceType::Gold);
}

void CCShopDlg::OnBtnBuyElixies(MenuItem* item) {
    buyPack(item, ResourceType::Elixir);
}

// Changes no resources itself; it passes the kind, price and amount to the gems dialog and waits
// for the result.
void CCShopDlg::buyPack(MenuItem* item, ResourceType type) {
    if (_isUseGemsOpen)
        return;
    const bool gold = type == ResourceType::Gold;
    const int amount = item->getUserData();
    const int price = Model::GlobalsConfig::ResourceToPrice(amount);
    const std::string name = Utilities::getStringByTID(gold ? "TID_GOLD" : "TID_ELIXIR");
    const std::string hint =
        filledText("TID_BUY_RESOURCE_PACK_TEXT", {{"<count>", std::to_string(amount)}, {"<resource>", name}});
    const std::string title = filledText("TID_BUY_RESOURCE_PACK_HEADER", {{"<resource>", name}});

    // Set before the dialog opens, so that further taps on a pack are ignored until the result
    // arrives.
    _isUseGemsOpen = true;
    openDialog(kUseGemsDialog,
               {{PARAMETER_TITLE, title},
                {PARAMETER_HINTTXT, hint},
                {PARAMETER_OBJECTID, 0},
                {PARAMETER_USEGEMS_TYPE, gold ? kGemsBuyGold : kGemsBuyElixir},
                {PARAMETER_USEGEMS_GEMS, price},
                {PARAMETER_USEGEMS_RES, amount}},
               [self = Ref<CCShopDlg>(this)](int, const Core::Parameters& result) {
                   // Cleared for every result, so after a cancelled purchase the shop stays open
                   // and can sell again. The captured reference keeps the shop alive until then.
                   self->_isUseGemsOpen = false;
                   if (isConfirmed(result))
                       self->closeDialog(nullptr);
               });
}

// Needs both images and both labels, or the row is left as laid out. Without village data only the
// price is drawn.
void CCShopDlg::drawBtn_shield(MenuItem* item) {
    Node* normal = item->getNormalImage();
    Node* selected = item->getSelectedImage();
    Node* coolLabel = normal ? normal->getChildByTag(kCoolDownTag) : nullptr;
    Node* nameLabel = normal ? normal->getChildByTag(kNameTag) : nullptr;
    if (!selected || !coolLabel || !nameLabel)
        return;
    const Shield* shield = shieldOfTag(item->getTag());
    const int price = shield ? shield->gems : 0;
    if (const Model::Data::CPlayerData_i* village = GameModel::sharedInstance()->localUserReally()->villageState();
        village && shield) {
        const std::vector<int> cool = village->CoolTime();
        // The distance from the start of the table is the index: tag 600002 gives 1 and so reads
        // the second cool-down.
        const auto entry = static_cast<std::size_t>(shield - kShields.data());
        if (entry < cool.size()) {
            if (cool[entry] >= 1) {
                setText(coolLabel, Utilities::getTime2BySec(cool[entry]));
                GrayBtn(item);
                item->setUserData(kLockedRow);
            }
            coolLabel->setVisible(true);
            setText(nameLabel, Utilities::getStringByTID(shield->tid));
        }
    }
    selected->setScale(kPressedRowScale);
    forBothImages(item, [&](Node* image) { drawResValue(image, price, gems() < price, ResourceType::Gems); });
}

// A tag without a shield and a purchase the model turns down end the same way, with the refusal
// shown and the shop still open.
void CCShopDlg::onBtnBuyShield(int tag) {
    const Shield* shield = shieldOfTag(tag);
    GameModel& model = *GameModel::sharedInstance();
    if (!shield || !model.BuyShield(shield->days, shield->gems)) {
        promptRefusal("TID_ADDED_0925_36");
        return;
    }
    // A translation is text, never a format: its one "%s" takes the shield's name.
    std::string message = Utilities::getStringByTID("TID_ADDED_0925_46");
    // A translation without the placeholder is shown as it stands.
    if (const auto at = message.find("%s"); at != std::string::npos)
        message.replace(at, 2, Utilities::getStringByTID(shield->tid));
    prompt(message, engine::kWhite);
    model.refleshShieldCoolTime();
    closeDialog(nullptr);
}

// Adds one row for each level that has a price currency, colour by colour.
void CCShopDlg::addStoneBtn() {
    if (!_itemsNode)
        return;
    GameModel& model = *GameModel::sharedInstance();
    for (const StoneLook& look : stoneLooks()) {
        const auto& levels = model.magicStoneConfigOfName(look.colour);
        for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
            const auto& level = levels[static_cast<std::size_t>(i)];
            // Skipped levels still count in the index: if the first has no price, the first row
            // shows level 2 and stores 1.
            if (!level || level->priceResource == ResourceType::None)
                continue;
            const Ref<Node> row =
                Core::NodeLoader(Core::ownedBy(this)).loadNodeFromConfiguration(kShopStoneItem, _itemsNode);
            if (!row)
                continue;
            if (auto* button = row->getChildByTag<MenuItem>(kRowButtonTag)) {
                const bool notAffordable = isShortOf(level->priceResource, level->priceAmount);
                const std::string levelText = filledText("TID_LEVEL_NUM", {{"<number>", std::to_string(i + 1)}});
                const std::string name = levelText + Utilities::getStringByTID(look.nameTid);
                // The effect is cut to a whole number, so 12.5 reads as 12.
                const std::string effect = "+" + std::to_string(static_cast<int>(level->effectValue)) +
                                           (look.percent ? "%" : "") + Utilities::getStringByTID(look.effectTid);
                forBothImages(button, [&](Node* image) {
                    drawResValue(image, level->priceAmount, notAffordable, level->priceResource);
                    if (Node* label = image->getChildByTag(kNameTag))
                        setText(label, name);
                    // Has to follow the setting of the name, since it fits the text that is there.
                    fitName(image);
                });
                forBothImages(button, [&](Node* image) {
                    const Ref<Graphics::Sprite> icon = Utilities::getMagicStoneIcon(look.colour, i);
                    // Without an icon this image also goes without its effect text and owned
                    // count.
                    if (!icon)
                        return;
                    const engine::Size size = image->getContentSize();
                    icon->setPosition({kStoneAt.x * size.width, kStoneAt.y * size.height});
                    icon->setScale(kStoneScale);
                    image->addChild(icon);
                    if (Node* label = image->getChildByTag(kEffectTag))
                        setText(label, effect);
                    setOwnStoneCnt(image, look.colour, i);
                });
                // Colour and zero-based level together identify the stone for OnBtnItem_stone.
                button->setUserObject(engine::make<TextObject>(look.colour));
                button->setUserData(i);
            }
            _itemsNode->addChild(row);
        }
    }
}

// The level is zero-based, as stored on the button. A stone the player doesn't have shows 0.
void CCShopDlg::setOwnStoneCnt(Node* image, const std::string& colour, int level) {
    int owned = 0;
    for (const kro::PackItem& item : GameModel::sharedInstance()->localUser()->GetPackItems())
        if (Model::MagicStoneTypeToString(item.type().id()) == colour && item.type().level() == level)
            owned = item.total();
    if (Node* label = image->getChildByTag(kOwnedTag))
        setText(label, std::to_string(owned));
}

// Buys a single stone per tap. A button without a colour object is ignored.
void CCShopDlg::OnBtnItem_stone(MenuItem* item) {
    const auto* colour = dynamic_cast<const TextObject*>(item->getUserObject());
    if (!colour)
        return;
    const int level = item->getUserData();
    if (GameModel::sharedInstance()->MagicStone_Buy(Model::MagicStoneTypeToInt(colour->text), level, 1)) {
        promptNews("TID_KRO_SHOPDLG_BUYSTONE_OK");
        forBothImages(item, [&](Node* image) { setOwnStoneCnt(image, colour->text, level); });
    } else {
        promptRefusal("TID_KRO_SHOPDLG_BUYSTONE_FAIL");
    }
}

}  // namespace kro::Game::UI
