/*
 * Leads from the start of the game to the game server: web configuration, web login, connection.
 * Each good reply starts the next step, while a failure shows a dialog and ends the chain. Some
 * login codes show a dialog and still let the login go on behind it. The login reply leaves the
 * user id and session key in `_session` before the connection is opened.
 */
#include <algorithm>
#include <array>

#include "Around/AppGlobal.h"
#include "Around/Bridge/CSysUtil.h"
#include "Around/Web/WebDelegate.h"
#include "Engine/Base/Log.h"
#include "KroFramework/Utilities/JsonReader.h"
#include "KroFramework/Utilities/ProgressIndicator.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Model/ModelFrontend.h"
#include "Model/Net/DataLog.h"

namespace kro::Game::Model {

using namespace Data;
using Around::Jni::CSysUtil;
using Around::Web::LoginReply;
using Around::Web::WebDelegate;
using boost::property_tree::ptree;
using Utilities::getStringByTID;

namespace {

/// The codes of the web login that have a meaning of their own.
enum LoginCode { kLoggedIn = 0, kUpdateOffered = 11, kUpdateRequired = 12, kNotice = 13, kFinalNotice = 14 };

// The server can set these keys and no others; a new one has no effect until it is listed here.
constexpr std::array kDynamicKeys{DYNC_CFG_RESOURCE_PRODUCT_BOOST_MINS, DYNC_CFG_BARRACKS_BOOST_MINS,
                                  DYNC_CFG_SPELLFACTORY_BOOST_MINS,     DYNC_CFG_RESOURCE_PRODUCT_BOOST_MULTIPLIER,
                                  DYNC_CFG_BARRACKS_BOOST_MULTIPLIER,   DYNC_CFG_SPELLFACTORY_BOOST_MULTIPLIER,
                                  DYNC_CFG_RESOURCE_PRODUCT_BOOST_COST, DYNC_CFG_BARRACKS_BOOST_COST,
                                  DYNC_CFG_SPELLFACTORY_BOOST_COST,     DYNC_CFG_NEWUSER_STAT_POINT};

AppGlobal& app() {
    return *AppGlobal::s_inst;
}

/// Text that is not JSON counts as absent.
ptree optionalJson(const char* member, const std::string& text) {
    // Empty text gives an empty tree without a warning. Broken text gives a warning and the same
    // empty tree, so callers can read either with their defaults.
    std::optional<ptree> tree = text.empty() ? ptree() : Utilities::readJson(text);
    if (!tree)
        engine::log::warning("the web login's \"", member, "\" is not JSON");
    return tree.value_or(ptree());
}

/// Ends the game with a text that has one place, "%d" or "%s", for the cause.
void showFailure(const char* titleId, const char* textId, const std::string& cause) {
    constexpr std::size_t kLongestText = 255;

    std::string text = getStringByTID(textId);
    // `find` gives `npos`, the largest value, for a place that is missing, so the minimum picks
    // the one that exists. In "Error %d" that is 6, and the cause "12" makes it "Error 12". The
    // translation is never used as a format string, so a wrong place in it does no harm.
    if (const std::size_t place = std::min(text.find("%d"), text.find("%s")); place != std::string::npos)
        text.replace(place, 2, cause);
    app().ShowExitDlg(getStringByTID(titleId), engine::utf8Prefix(text, kLongestText));
}

void showNetworkFailure(const std::string& cause) {
    showFailure("TID_KRO_WEBLOGIN_NETFAIL_TITLE", "TID_KRO_WEBLOGIN_RESULT_FAIL_HTTPRESPONSE", cause);
}

void showNotice(const ptree& notice) {
    app().ShowPromptDlg(notice.get("title", ""), notice.get("prompt", ""), notice.get("btn", ""),
                        notice.get("action", ""));
}

void showUpdate(const ptree& update, bool required) {
    // The dialogs below get only a title and a text, so the address has to be stored before they
    // open.
    app().updateUrl = update.get("url", "");
    const std::string title = getStringByTID("TID_KRO_WEBLOGIN_VERSION_TITLE");
    std::string text = update.get("prompt", "");
    // The server's own wording comes first, and the translation only fills in when there is none.
    if (text.empty())
        text = getStringByTID(required ? "TID_KRO_WEBLOGIN_RESULT_VERSION_FORBIDDEN"
                                       : "TID_KRO_WEBLOGIN_RESULT_VERSION_UPDATE");
    if (required)
        app().ShowForceUpdatePromptDlg(title, text);
    else
        app().ShowUpdatePromptDlg(title, text);
}

/// Shows the dialog for a code other than success, and says whether the login goes on behind it.
bool explain(const LoginReply& reply) {
    // The codes come in pairs. 11 and 13 inform the player and give true, so `OnWebLogin` carries
    // on to the connection; 12 and 14 show the same kind of dialog and stop there.
    switch (reply.code) {
        case kUpdateOffered:
        case kUpdateRequired:
            showUpdate(optionalJson("promptjson", reply.promptJson), reply.code == kUpdateRequired);
            return reply.code == kUpdateOffered;
        case kNotice:
        case kFinalNotice: showNotice(optionalJson("promptjson", reply.promptJson)); return reply.code == kNotice;
        case Around::Web::kTransportFailure: showNetworkFailure({}); return false;
        default:
            showFailure("TID_KRO_WEBLOGIN_LOGINFAIL_TITLE", "TID_KRO_WEBLOGIN_RESULT_FAIL", std::to_string(reply.code));
            return false;
    }
}

void addDynamicConfig(const ptree& values) {
    for (const auto& [key, value] : values) {
        // A value that is not a whole number is skipped without stopping the rest: "30" is taken,
        // "fast" is not.
        const auto number = value.get_value_optional<int>();
        if (number && std::ranges::count(kDynamicKeys, key, &Name::text) > 0)
            app().AddDyncConfig(key, *number);
    }
}

}  // namespace

bool GameModel::requestWebConfig() {
    // The reply may arrive after the model has been destroyed. The weak reference neither keeps
    // the model alive nor calls into a dead one.
    return WebDelegate::getInstance()->UpdateConfig(0, [self = engine::WeakRef(this)](const auto& reply) {
        if (const auto model = self.lock())
            model->OnWebUpdateConfig(reply.code, reply.text);
    });
}

void GameModel::OnWebUpdateConfig(int code, const std::string& reply) {
    if (code == 0) {
        // Text that is not JSON and JSON without "magicstone_info" end alike: the code becomes
        // `kUnreadableReply` and the failure is shown below.
        const ptree config = Utilities::readJson(reply).value_or(ptree());
        if (const auto stones = config.get_child_optional("magicstone_info")) {
            magicStones().initialize(*stones);
            // A reply without a price keeps the one in force.
            app().renameCost = config.get("setname_cost", app().renameCost);
            WebLogin();
            return;
        }
        code = Around::Web::kUnreadableReply;
    }

    if (code == Around::Web::kTransportFailure)
        showNetworkFailure(std::to_string(code));
    else
        showFailure("TID_KRO_UPDATECONFIG_FAIL_TITLE", "TID_KRO_UPDATECONFIG_RESULT_FAIL", std::to_string(code));
}

// True means only that the request is on its way; the outcome comes to `OnWebLogin`.
bool GameModel::WebLogin() {
    std::string deviceId = app().getMobileID();
    if (deviceId.empty())
        deviceId = "000000";

    std::string account;
    int platform = AppGlobal::kDevicePlatform;
    int savedAt = 0;
    if (!app().GetLocalAccount(account, platform, savedAt)) {
        // With no stored account, the device id is saved as one, so that the next login finds it.
        app().SetLocalAccount(deviceId, platform);
        account = deviceId;
        platform = AppGlobal::kDevicePlatform;
    }

    // The account is also the password, and the device id the default account, so neither is logged.
    LOG("WebLogin platform:%d", platform);
    CSysUtil::TCAgentEvent("W_Login", "Call");
    const auto onReply = [self = engine::WeakRef(this)](const LoginReply& reply) {
        if (const auto model = self.lock())
            model->OnWebLogin(reply);
    };
    if (WebDelegate::getInstance()->Login(account, account, platform, /*sid=*/0, deviceId, onReply, /*passType=*/false,
                                          /*autoRegister=*/true))
        return true;
    CSysUtil::TCAgentEvent("W_Login", "CallFail");
    LOG("Web login fail!");
    return false;
}

void GameModel::OnWebLogin(const LoginReply& reply) {
    // Any reply moves the bar, a refusal too. The web login is worth 0.3, and with 0.3 for the
    // connection and 0.4 for the login reply the bar comes to 1.
    _session.advance(Session::kWebLoginShare);
    if (reply.code == kLoggedIn) {
        CSysUtil::TCAgentEvent("W_Login_R", "Success");
        CSysUtil::SetJPushAlias(reply.uid);
    } else {
        CSysUtil::TCAgentEvent("W_Login_R", std::to_string(reply.code));
        LOG("OnWebLogin:%d", reply.code);
        if (!explain(reply))
            return;
    }

    if (reply.newbie) {
        CSysUtil::TCAgentEvent("W_Newbie");
        ModelFrontend::current().enableGuide();
    }
    LOG("OnWebLogin code:%d,host:%s,port:%d,uid:%s", reply.code, reply.gameHost.c_str(), reply.gamePort,
        reply.uid.c_str());
    _session.userId = reply.uid;
    _session.key = reply.sessionKey;

    // The reply can set the very value that the next test reads, so its configuration has to go in
    // first.
    addDynamicConfig(optionalJson("dyncfg", reply.dynCfg));
    // Any other value puts the statistics off until the player has come further.
    if (app().DyncConfig_NewUserStatPoint() == 0)
        CSysUtil::EnableStat();
    connectToGameServer(reply.gameHost, reply.gamePort);
}

}  // namespace kro::Game::Model
