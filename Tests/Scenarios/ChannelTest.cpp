/*
 * Launches the game under different channels and checks which platform account is stored after
 * login, logout, bad answers and no answer at all. The channel must be chosen before the launch.
 * The loading scene marks the moment the game goes on without the channel.
 */
#include "Around/AppGlobal.h"
#include "Around/Channel/Channels.h"
#include "LoadingScene.h"
#include "Tests/Support/GameDriver.h"

namespace kro::Testing {
namespace {

using namespace std::chrono_literals;

class Channel : public Scenario {
protected:
    void launchUnder(const KVTR::ChannelRow& row) {
        game.options.java.channel = row.metaValue;
        game.server.prepareNewPlayers([](auto& player) { player.skipGuide(); });
        game.launch();
    }

    bool isLoading() const { return game.find<Game::LoadingScene>() != nullptr; }

    static int platform() {
        std::string id;
        int platform = 0;
        int savedAt = 0;
        // The call fills its arguments by reference, and the platform stays 0 if it writes
        // nothing.
        AppGlobal::s_inst->GetLocalAccount(id, platform, savedAt);
        return platform;
    }
};

class EachChannel : public Channel, public testing::WithParamInterface<std::size_t> {};

TEST_P(EachChannel, ReachesTheVillageAndLogsOutAndInWithoutASecondLoadingScene) {
    const KVTR::ChannelRow& row = KVTR::channelClasses()[GetParam()].row;
    launchUnder(row);
    game.waitForVillage();
    EXPECT_EQ(platform(), row.logsInAtLaunch ? row.platformId.value_or(0) : 0);

    std::vector<int> answers;
    const auto record = [&](int code, const char*) { answers.push_back(code); };
    KVTR::KVTRIChannel& channel = *AppGlobal::s_inst->channel;
    channel.logout(record);
    game.settle();
    EXPECT_EQ(platform(), 0);

    channel.login(engine::make<engine::Node>(), record);
    game.advance(3s, 500ms);
    EXPECT_EQ(platform(), row.platformId.value_or(0));
    // The logout and the login answer once each, both with code 0.
    EXPECT_THAT(answers, testing::ElementsAre(0, 0));
    EXPECT_TRUE(game.isInGame());
    EXPECT_THAT(game.log.text(), testing::Not(testing::HasSubstr(AppGlobal::s_inst->mobileId)));
}

INSTANTIATE_TEST_SUITE_P(Channels, EachChannel, testing::Range<std::size_t>(0, KVTR::channelClasses().size()),
                         [](const auto& test) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores, so a channel's metaValue has to keep to
                             // that.
                             return std::string(KVTR::channelClasses()[test.param].row.metaValue);
                         });

TEST_F(Channel, AFailedOrEmptyAnswerGoesOnWithTheAccountAsItWas) {
    game.options.java.channelLoginCode = -1;
    launchUnder(KVTR::kGfan);
    EXPECT_EQ(KVTR::KVTRWdjChannel::shared(), nullptr);
    KVTR::KVTRGfanChannel::shared()->OnLogIn(0, "{not JSON");
    KVTR::KVTRGfanChannel::shared()->OnLogIn(0, R"({"userId": ""})");
    // Neither bad answer may start the game at once. At 1.9 s it still waits, and at 2.1 s it is
    // loading.
    game.advance(1900ms);
    EXPECT_FALSE(isLoading());
    game.advance(200ms);
    EXPECT_TRUE(isLoading());
    EXPECT_EQ(platform(), 0);
}

TEST_F(Channel, ComingBackFromAnUnansweredLoginStartsTheGame) {
    // An empty login code leaves the login unanswered, so waiting 5 s changes nothing until the
    // player returns. The first channel then loads at once, the second about 2 s later.
    game.options.java.channelLoginCode.reset();
    launchUnder(KVTR::kWdj);
    game.advance(5s, 1s);
    EXPECT_FALSE(isLoading());
    game.stayAway(1s);
    EXPECT_TRUE(isLoading());

    launchUnder(KVTR::kKuaiWan);
    game.stayAway(1s).advance(1900ms);
    EXPECT_FALSE(isLoading());
    game.advance(200ms);
    EXPECT_TRUE(isLoading());
}

}  // namespace
}  // namespace kro::Testing
