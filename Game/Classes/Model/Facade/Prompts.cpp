/*
 * Turns events about refused messages, a lost or slow connection, presents and broadcasts into
 * something the player sees. A refused message goes one of two ways: a listed pair of reply type
 * and code becomes a passing line of text, and everything else opens the reload dialog. The
 * lighter notices share one helper, which fixes how long a line stays.
 */
#include "Around/AppGlobal.h"
#include "Engine/Base/Text.h"
#include "KroFramework/Utilities/StringTools.h"
#include "KroFramework/Utilities/Texts.h"
#include "Model/GameModel.h"
#include "Model/ModelFrontend.h"
#include "Model/Net/DataLog.h"

namespace kro::Game::Model {

using namespace Data;
using Utilities::getStringByTID;

namespace {

/// A refusal that leaves client and server in step, so that a line of text is enough.
struct HarmlessRefusal {
    FrameType reply;
    int result;
    const char* textId;
};

// Both the reply type and the code must match. Code 49 in reply to another kind of message still
// ends in the reload dialog.
constexpr HarmlessRefusal kHarmlessRefusals[]{
    {replyTo(FrameType::ReceiveAwards), 49, "TID_KRO_PROMO_NOT_AVAILABLE"},
    {replyTo(FrameType::ReceiveAwards), 48, "TID_KRO_INVALID_PROMO_CODE"},
    // It is meant that this is not the reply to quitting.
    {replyTo(FrameType::BatchUpgrade), 63, "TID_CANNOT_QUIT_DURING_WAR"},
};

void showPrompt(const std::string& text, engine::Color3 color) {
    constexpr float kPromptSeconds = 5;
    ModelFrontend::current().showPrompt(text, color, kPromptSeconds);
}

// Null means that the type has no text here, and `OnNotifyPresentResources` then shows nothing at
// all.
const char* giftTextId(Model::ResourceType type) {
    switch (type) {
        case Model::ResourceType::Gold: return "TID_GOLD";
        case Model::ResourceType::Elixir: return "TID_ELIXIR";
        case Model::ResourceType::Gems: return "TID_DIAMONDS";
        default: return nullptr;
    }
}

}  // namespace

void GameModel::OnNetworkMessageError(const CDataEvent& event) {
    constexpr std::size_t kLongestCause = 99;

    const int type = event.get(PARAMETER_MESSAGE_TYPE);
    const int result = event.get(PARAMETER_MESSAGE_RETCODE);
    const std::string& detail = event.get(PARAMETER_MESSAGE_DETAIL);
    LOG("!!!!!! Message:%d,Result:%d,Detail:%s", type, result, detail.c_str());

    for (const HarmlessRefusal& refusal : kHarmlessRefusals)
        if (toNumber(refusal.reply) == type && refusal.result == result)
            return showPrompt(getStringByTID(refusal.textId), engine::kRed);

    // The limit applies to the cause alone, so a long detail from the server cannot crowd out the
    // translated text in front of it.
    const std::string cause = engine::concat("\nMsg:", type, ",Code:", result, ",Detail:", detail);
    AppGlobal::s_inst->ShowReloadDlg(
        getStringByTID("TID_ERROR_POP_UP_OUT_OF_SYNC_TITLE"),
        engine::concat(getStringByTID("TID_ERROR_POP_UP_OUT_OF_SYNC"), engine::utf8Prefix(cause, kLongestCause)),
        getStringByTID("TID_ERROR_POP_UP_OUT_OF_SYNC_BUTTON"));
}

void GameModel::OnNetworkClose(const CDataEvent& event) {
    // The exchange raises the flag and gives its old value, so the first close gets through and
    // later ones stop here for as long as the flag stays up.
    if (std::exchange(_session.closeReported, true))
        return;
    const int result = event.get(PARAMETER_RESULT_INT);
    const std::string& detail = event.get(PARAMETER_DETAILINFO);
    LOG("Network close:%d,%s", result, detail.c_str());
    AppGlobal::s_inst->OnNetworkClose(result, detail);
}

void GameModel::OnNetworkSpeedLow(const CDataEvent&) {
    showPrompt(getStringByTID("TID_KRO_NETSPEED_TOOSLOW"), engine::kRed);
}

void GameModel::OnNotifyPresentResources(const CDataEvent& event) {
    const char* item = giftTextId(event.get(PARAMETER_RESOURCE_TYPE));
    if (!item)
        return;
    // The translation carries the places "<number>" and "<item>", and may have them in either
    // order.
    std::string text = getStringByTID("TID_KRO_DAILYLOGINDLG_CLAIMPROMPT");
    Utilities::string_replace(text, "<number>", std::to_string(event.get(PARAMETER_RESOURCE_CHANGED)));
    Utilities::string_replace(text, "<item>", getStringByTID(item));
    showPrompt(text, engine::kWhite);
}

void GameModel::OnSystemBroadcast(const std::string& text) {
    constexpr engine::Color3 kAmber{255, 220, 0};

    LOG("System broadcast:%s", text.c_str());
    showPrompt(text, kAmber);
}

}  // namespace kro::Game::Model
