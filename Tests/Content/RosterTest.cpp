/*
 * Draws the skins of the entity tables on one large map, saves the picture and checks that each
 * figure can be seen. `startRow` sets a cell, and `lineUp` moves on from it, places an entity and
 * keeps it in `_actors`, which the visibility check reads after the capture.
 */
#include "KroFramework/Resources/ResourceManager.h"
#include "KroGraphics/Models/Model.h"
#include "KroGraphics/Nodes/Sprite.h"
#include "Tests/Content/ContentFixture.h"
#include "Tests/Support/Folders.h"

namespace kro::Testing {
namespace {

constexpr engine::Size kMapSize{2560, 2048};

/// Lines everything up on the map, in rows that run down to the right, for a picture to judge the art by.
class Roster : public Content {
protected:
    Roster() : Content(kMapSize) {}

    void startRow(int x, int y) {
        _x = x;
        _y = y;
    }

    /// The next thing in the row, on a square of `side` cells.
    void lineUp(const FptNode& row, const std::string& skin, const std::string& animation, int side) {
        // Steps before placing, so the thing ends at the new cell. The cells map to a slanted
        // grid: after a start at (29, 33), a side of 3 gives (32, 33), which lies at x = 1280 - 28
        // = 1252 and y = 3179 - 21 * 65 = 1814.
        _x += side;
        const engine::Point front{1280.f + 28.f * static_cast<float>(_x - _y),
                                  3179.f - 21.f * static_cast<float>(_x + _y)};
        const auto entity = puppet(row.get("model", ""), skin);
        entity->setPosition(front);
        // Uses the cell where the square begins, so its size does not lift it over its neighbours:
        // the first thing from (29, 33) gets 62 whatever its side.
        entity->setZOrder(_x + _y - side);
        stage.scene().addChild(entity.get());
        entity->runAnimation(animation);
        if (const auto patch = row.get_optional<std::string>("ExportNameBase"))
            layLand(*patch, front);
        _actors.emplace_back(skin, entity);
    }

    void layLand(const std::string& skin, engine::Point front) {
        const auto model = std::make_shared<Graphics::Model>(Core::ResourceManager::sharedInstance()->loadConfiguration(
            tree("models.json").get("game.land", ""), Core::ResourceManager::kModelsFolder));
        const auto land = stage.add(model->createNodeWithProperties());
        model->skinOfName(skin)->active(dynamic_cast<Graphics::Sprite*>(land.get()));
        land->setPosition(front);
    }

    int _x = 0;
    int _y = 0;
    std::vector<std::pair<std::string, std::shared_ptr<Core::Entity>>> _actors;
};

TEST_F(Roster, EverythingShowsOnTheMap) {
    constexpr int kFirstCell = 29;
    constexpr int kLastCell = 69;
    constexpr int kRowDepth = 4;

    const auto background = puppet("game.background", "megabgr_anim_back");
    stage.scene().addChild(background.get());

    startRow(kFirstCell, kFirstCell + kRowDepth);
    for (const std::string table : {"buildings.json", "traps.json", "obstacles.json", "characters.json"}) {
        for (const auto& [name, row] : tree(table)) {
            const int side = row.get("Width", 1);
            // Breaks the row before an entity and not between its skins, so its looks stand side
            // by side. From cell 29 with a side of 3, thirteen skins end at 68 and fit, while
            // fourteen would reach 71.
            if (_x + side * static_cast<int>(skinsOf(row).size()) > kLastCell)
                startRow(kFirstCell, _y + kRowDepth);
            for (const std::string& skin : skinsOf(row))
                lineUp(row, skin, table == "characters.json" ? "idle.down.right" : skin, side);
        }
    }
    stage.advance(0.5);

    EXPECT_TRUE(stage.capture().savePng(buildFolder() / "roster.png"));

    for (const auto& [skin, actor] : _actors) {
        const auto* figure =
            actor->getObject<engine::Sprite>(actor->getObject("baseSprite") ? "baseSprite" : "mainBuilding");
        ASSERT_TRUE(figure) << skin;
        // A node shows only if its ancestors do too, so the check climbs to the top of the scene.
        for (const engine::Node* node = figure; node; node = node->getParent())
            EXPECT_TRUE(node->isVisible()) << skin;
    }
}

}  // namespace
}  // namespace kro::Testing
