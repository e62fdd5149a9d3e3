#pragma once

#include <gmock/gmock.h>

#include "Model/ModelNames.h"
#include "Model/Village/CPlayerData_i.h"
#include "Tests/Model/Support/SmallTables.h"
#include "Tests/Support/LogCapture.h"

namespace kro::Game::Model::Data {

/// One own village on small tables of round numbers, with no game model and no server. It starts with a town hall that
/// holds 1000 of each resource and is full, one worker and 100 gems.
class VillageFixture : public testing::Test, public IDataEventListener, public VillageHost {
protected:
    static constexpr auto kGold = Model::ResourceType::Gold;
    static constexpr auto kElixir = Model::ResourceType::Elixir;
    static constexpr auto kMileage = Model::ResourceType::DarkElixir;
    static constexpr auto kGems = Model::ResourceType::Gems;
    static constexpr int kTownHallId = 1;
    static constexpr int kWorkerId = 2;

    // The server's type ids.
    static constexpr int kArcher = 2;
    static constexpr int kGiant = 4;
    static constexpr int kLightning = 16;

    VillageFixture();
    ~VillageFixture() override;

    /// Loads a building as the server would send it, at a time when the two clocks agree, and gives its id.
    int add(int typeId, const std::string& extra = {}, int level = 0,
            Data::BuildingStatus status = BuildingStatus_Normal);
    int addObstacle(int lootGems);

    /// Lets whole seconds pass, one at a time.
    void pass(int seconds);

    /// That many seconds from now, as a JSON number.
    static std::string at(int seconds);

    /// Takes the events of that name out of those heard so far.
    std::vector<CDataEvent> take(Name name);

    /// The same, reduced to one parameter.
    template <class T>
    std::vector<T> take(Name name, const Key<T>& key) {
        std::vector<T> values;
        for (const auto& event : take(name))
            values.push_back(event.get(key));
        return values;
    }

    /// Expects that an action fails without any event, which also means that nothing was paid.
    void expectRefused(const std::function<bool()>& action, const char* why);

    CDataBuilding& building(int id) { return *village.GetBuilding(id); }
    int gold() const { return village.Resource(kGold); }
    int elixir() const { return village.Resource(kElixir); }
    int gems() const { return village.Resource(kGems); }

    int OnDataEvent(CDataEvent* event) override;
    bool isReplaying() const override { return replaying; }
    bool gotUserGemMileage() override { return ++mileageRequests; }
    bool showClaimGemGot(const google::protobuf::RepeatedPtrField<kro::GameAward>&) override { return true; }

    Testing::LogCapture log;
    Testing::SmallTables tables;
    CPlayerData_i village;
    std::vector<CDataEvent> events;
    bool replaying = false;
    int mileageRequests = 0;
};

}  // namespace kro::Game::Model::Data
