#pragma once

#include <optional>
#include <string_view>

namespace KVTR {

/// How a channel's SDK says who has logged in.
enum class AnswerForm {
    UserId,  ///< To `OnLogin`.
    Json,    ///< To `OnLogIn`: an object with a "userId".
    Ticket,  ///< To `OnGetUserInfo`: something that a server exchanges for the user id.
};

/// The analytics ids of the Java calls that could not be made; empty reports nothing. Several name another channel or
/// call, and the reports are filed under them.
struct FailureEvents {
    std::string_view launchLogin;
    std::string_view callerLogin;
    std::string_view logout;
};

/// All that sets one distribution channel apart from the others.
struct ChannelRow {
    std::string_view metaValue;
    std::string_view javaClass;
    std::string_view name;
    std::optional<int> platformId;  ///< None: the local account stays as it is.
    FailureEvents failures;
    float startDelay = 1;  ///< Seconds from the login answer to the loading scene.
    AnswerForm answerForm = AnswerForm::UserId;
    bool logsInAtLaunch = true;
    bool loginMayGoUnanswered = false;  ///< Its SDK says nothing when the player backs out.
};

inline constexpr std::string_view kWeiboLoginEvent = "Tencent_WeiboLogin";
inline constexpr std::string_view kWeiboLogoutEvent = "Tencent_WeiboLogout";

// clang-format off
inline constexpr ChannelRow k360{"KRO_CHANNEL_360", "cn/morvu/kro/I360", "channel_360", 2,
    {"Qihoo_Login", kWeiboLoginEvent, "Qihoo_Login"}, /*startDelay=*/1, AnswerForm::Ticket};

inline constexpr ChannelRow kXiaoMi{"KRO_CHANNEL_XIAOMI", "cn/morvu/kro/IXiaoMi", "channel_XiaoMi", 4,
    {"XiaoMi_Login", "XiaoMi_Login", "XiaoMi_Logout"}};

inline constexpr ChannelRow kGfan{"KRO_CHANNEL_GFAN", "cn/morvu/kro/IGfan", "", 3,
    {"GFan_Login", kWeiboLoginEvent, "GFan_Login"}, /*startDelay=*/2, AnswerForm::Json};

inline constexpr ChannelRow kAndroid91{"KRO_CHANNEL_ANDROID91", "cn/morvu/kro/IAndroid91", "channel_Android91", 5,
    {"Android91_Login", kWeiboLoginEvent, "Android91_Logout"}, /*startDelay=*/2};

inline constexpr ChannelRow kWdj{"KRO_CHANNEL_WDJ", "cn/morvu/kro/IWdj", "", 6,
    {"Wdj_Login", kWeiboLoginEvent, "Wdj_Login"}, /*startDelay=*/2, AnswerForm::Json,
    /*logsInAtLaunch=*/true, /*loginMayGoUnanswered=*/true};

inline constexpr ChannelRow kLinkTech{"KRO_CHANNEL_LINKTECH", "cn/morvu/kro/ITencentWeibo", "channel_LinkTech", 1,
    {"", "LinkTech_Login", "LinkTech_Logout"}, /*startDelay=*/0, AnswerForm::UserId, /*logsInAtLaunch=*/false};

inline constexpr ChannelRow kKuaiWan{"KRO_CHANNEL_KUAIWAN", "cn/morvu/kro/IKuaiWan", "", 8,
    {"Qihoo_Login", kWeiboLoginEvent, "Qihoo_Login"}, /*startDelay=*/2, AnswerForm::Ticket,
    /*logsInAtLaunch=*/true, /*loginMayGoUnanswered=*/true};

inline constexpr ChannelRow kHuaWei{"KRO_CHANNEL_HUAWEI", "cn/morvu/kro/IHuaWei", "", 12,
    {"HuaWei_Login", "HuaWei_Login", "HuaWei_Logout"}};

inline constexpr ChannelRow kOpenIAB{"KRO_CHANNEL_OPENIAB_RU", "cn/morvu/kro/IOpenIAB", "channel_XiaoMi", 13, {}};

inline constexpr ChannelRow kYiDongMM{"KRO_CHANNEL_YIDONGMM", "cn/morvu/kro/IYiDongMM", "channel_YiDongMM", {},
    {"YiDongMM_Login", "YiDongMM_Login", "YiDongMM_Login"}};

inline constexpr ChannelRow kNormal{"KRO_CHANNEL_NORMAL", "cn/morvu/kro/INormal", "channel_Normal", 88,
    {"CNormal_Login", "CNormal_Login", ""}};
// clang-format on

}  // namespace KVTR
