/*
 * Holds the server's texts in three languages and tidies what players type. translate picks a row
 * by its id and a column by the reader's language, then puts the argument into the text. cleaned
 * and showsSomething both sort characters by roleOf: the first drops or replaces them, the second
 * only looks for one that can be seen. The two belong together for typed names and the like, since
 * a cleaned text can still consist of nothing but spaces.
 */
#include "LocalServer/Rules/Texts.h"

#include <algorithm>

#include "Engine/Base/Text.h"
#include "LocalServer/Rules/Characters.h"

namespace kro::Server {

namespace {

// The views point at string literals, which live as long as the program, so rows can be read at
// any time without copying.
struct Text {
    // The rows are filled in by position, so a new language needs its text at the same place in
    // each row.
    std::string_view id, english, chinese, russian;
};

// clang-format off
constexpr Text kTexts[]{
    {"mail.welcome", "Welcome to your new village! Here is something to get you started.",
     "欢迎来到你的新村庄！这是一份见面礼。", "Добро пожаловать в вашу деревню! Вот небольшой подарок для начала."},
    {"mail.giftCode", "A traveller left a parcel for you. Type the gift code {} to open it.",
     "一位旅人给你留下了包裹，输入礼包码 {} 即可打开。", "Путник оставил вам посылку. Введите подарочный код {}, чтобы открыть её."},
    {"mail.joinRequest", "{} asks to join your union.", "{} 申请加入你的联盟。", "{} просится в ваш союз."},
    {"mail.joinRefused", "{} has turned your request down.", "{} 拒绝了你的申请。", "Союз {} отклонил вашу заявку."},
    {"mail.removed", "You are no longer a member of {}.", "你已被移出 {}。", "Вы исключены из союза {}."},
    {"mail.leader", "You now lead {}.", "你已成为 {} 的盟主。", "Теперь вы вожак союза {}."},
    {"mail.referral", "You and {} are friends now. Here is a gift!", "你和 {} 成为了好友，请收下礼物！",
     "Вы с игроком {} теперь друзья. Вот ваш подарок!"},
    {"mail.prize", "You have earned a prize for place {} last week.", "你上周获得第 {} 名，请领取奖励。",
     "Награда за {}-е место на прошлой неделе."},

    {"rank.mine", "Your place: {}", "我的排名：{}", "Ваше место: {}"},
    {"rank.global", "Best players", "玩家排行", "Лучшие игроки"},
    {"rank.unions", "Union league", "联盟联赛", "Лига союзов"},
    {"rank.open", "Open league", "公开联赛", "Открытая лига"},
    {"rank.division0", "Copper league", "赤铜联赛", "Медная лига"},
    {"rank.division1", "Iron league", "黑铁联赛", "Железная лига"},
    {"rank.division2", "Amber league", "琥珀联赛", "Янтарная лига"},
    {"rank.division3", "Star league", "星辰联赛", "Звёздная лига"},
    {"rank.rules", "Win a raid and end the week in the top three.", "赢得一场进攻，并在本周结束时进入前三名。",
     "Победите в набеге и закончите неделю в тройке."},

    {"war.begun", "The war with {} has begun!", "与 {} 的战争开始了！", "Война с союзом {} началась!"},
    {"war.leaderOnly", "Only a union's leader can declare war.", "只有盟主才能宣战。", "Объявить войну может только вожак союза."},
    {"war.noEnemy", "That union cannot be attacked.", "无法进攻该联盟。", "На этот союз нельзя напасть."},
    {"war.busy", "{} is already at war.", "{} 正在交战中。", "Союз {} уже воюет."},
    {"war.ready", "Open", "可进攻", "Доступен"},
    {"war.online", "Online", "在线", "В игре"},
    {"war.shielded", "Shielded", "护盾中", "Под щитом"},
    {"war.underAttack", "In battle", "交战中", "В бою"},
    {"war.stars", "Stars: {}", "星数：{}", "Звёзды: {}"},

    {"task.101", "Dig deeper", "深挖金矿", "Копать глубже"},
    {"task.101.goal", "Upgrade a gold mine to level 2.", "将金矿升到2级。", "Улучшите золотой рудник до 2-го уровня."},
    {"task.102", "A second gun", "第二门炮", "Вторая пушка"},
    {"task.102.goal", "Have two cannons.", "拥有两门橡果炮。", "Постройте две пушки."},
    {"task.103", "Good fences", "筑起围墙", "Крепкая ограда"},
    {"task.103.goal", "Build 20 pieces of wall.", "建造20段围墙。", "Постройте 20 секций стены."},
    {"task.104", "Bright ideas", "奇思妙想", "Светлые головы"},
    {"task.104.goal", "Build a laboratory.", "建造一座实验室。", "Постройте лабораторию."},
    {"task.105", "A growing village", "日益兴旺", "Деревня растёт"},
    {"task.105.goal", "Upgrade the town hall to level 3.", "将村庄大厅升到3级。", "Улучшите ратушу до 3-го уровня."},
    {"task.106", "A little magic", "一点魔法", "Немного магии"},
    {"task.106.goal", "Build a spell forge.", "建造一座法术工坊。", "Постройте кузницу чар."},
    {"task.107", "A seat of power", "一方霸主", "Твердыня"},
    {"task.107.goal", "Upgrade the town hall to level 5.", "将村庄大厅升到5级。", "Улучшите ратушу до 5-го уровня."},
    {"task.201", "On campaign", "踏上征途", "В поход"},
    {"task.201.goal", "Earn 6 stars in the campaign.", "在单人战役中获得6颗星。", "Получите 6 звёзд в походе."},
    {"task.202", "Raider", "劫掠者", "Налётчик"},
    {"task.202.goal", "Win 3 raids on other villages.", "赢得3场对其他村庄的进攻。", "Победите в 3 набегах на другие деревни."},
    {"task.203", "Making a name", "崭露头角", "Громкое имя"},
    {"task.203.goal", "Reach 200 trophies.", "奖杯数达到200。", "Наберите 200 трофеев."},
    {"task.301", "Daily gift", "每日礼物", "Подарок дня"},
    {"task.301.goal", "Come back every day. The seventh gift is the best!", "每天都来看看吧，第七份礼物最丰厚！",
     "Заходите каждый день. Седьмой подарок — лучший!"},
    {"task.401", "Tidying up", "清理家园", "Уборка"},
    {"task.401.goal", "Clear 3 trees or rocks.", "清除3处树木或岩石。", "Уберите 3 дерева или камня."},
    {"task.402", "A watchful eye", "登高望远", "Зоркий глаз"},
    {"task.402.goal", "Build a ranger tower.", "建造一座游侠塔。", "Постройте вышку следопыта."},
    {"task.403", "Rich pickings", "满载而归", "Богатая добыча"},
    {"task.403.goal", "Loot 10000 gold in raids.", "在进攻中掠夺10000金币。", "Добудьте 10000 золота в набегах."},

    {"share.title", "Victory!", "大获全胜！", "Победа!"},
    {"share.invite", "Come and play with me. My code is {}.", "快来和我一起玩，我的邀请码是 {}。", "Играйте со мной. Мой код: {}."},
};
// clang-format on

/// A character takes no more marks than this: a stack of them would spill over the lines around it.
constexpr int kMostMarks = 3;

}  // namespace

// An unknown id is no error: the argument itself comes back, or an empty text when none was given.
std::string translate(const Stored::Player& reader, std::string_view textId, std::string_view argument) {
    // Goes through the rows one by one and takes the first match, so a second row with the same id
    // would never be used.
    const auto row = std::ranges::find(kTexts, textId, &Text::id);
    if (row == std::end(kTexts))
        return std::string(argument);

    // Any language other than these two codes, an unset one included, reads English. This makes a
    // copy, as the table itself is constant.
    std::string text(reader.language() == "CN"   ? row->chinese
                     : reader.language() == "RU" ? row->russian
                                                 : row->english);
    constexpr std::string_view kPlaceholder = "{}";
    // Fills the first placeholder only, so a text can take one argument. The argument is not
    // searched in turn: a player named "{}" stays as typed. With "7", "Your place: {}" becomes
    // "Your place: 7"; with no argument the placeholder just disappears.
    if (const auto place = text.find(kPlaceholder); place != std::string::npos)
        text.replace(place, kPlaceholder.size(), argument);
    return text;
}

// Works on decoded characters instead of bytes, so the limit can't cut one in half. The result may
// take more bytes than mostCharacters, as a Chinese character needs three or four in UTF-8.
std::string cleaned(std::string_view typed, std::size_t mostCharacters) {
    std::u32string kept;
    // How many marks have come since the last kept character that is not a mark.
    int marks = 0;
    for (char32_t character : engine::decodeUtf8(typed)) {
        // Tested before a character is added, so a limit of 0 gives an empty text. Marks count
        // towards the limit too, and those that follow the last character that fits are cut off
        // with the rest.
        if (kept.size() == mostCharacters)
            break;
        const Role role = roleOf(character);
        // The count goes up only for marks, as the second half is skipped for the other roles. A
        // letter with five marks keeps three and takes up four characters. An unseen character
        // leaves the count as it is, so putting one between marks does not make room for more.
        if (role == Role::Unseen || (role == Role::Mark && ++marks > kMostMarks))
            continue;
        // A space starts a new count just as a letter does.
        if (role != Role::Mark)
            marks = 0;
        // Each space becomes one plain space; runs of them are neither joined nor trimmed.
        kept += role == Role::Space ? U' ' : character;
    }
    return engine::encodeUtf8(kept);
}

// False for an empty text. A text of three spaces comes through cleaned with its length unchanged,
// and only this check tells that nothing would show.
bool showsSomething(std::string_view text) {
    return std::ranges::any_of(engine::decodeUtf8(text),
                               [](char32_t character) { return roleOf(character) == Role::Glyph; });
}

}  // namespace kro::Server
