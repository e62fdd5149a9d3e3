/*
 * Drives a long table view by touch, in two window sizes, to check scrolling, clipping, row taps
 * and row buttons, and then pinch zoom on the scroll view alone. The list tests give points in the
 * panel's own coordinates and turn them into world points, so the same figures serve both windows;
 * rows record their taps and presses in two lists.
 */
#include <gmock/gmock.h>

#include "Scene/Game/UI/UILayer.h"
#include "Scene/Game/UI/control/CShopTableView.h"
#include "Tests/Support/Stage.h"

namespace kro::Testing {
namespace {

using namespace Game::UI;
using engine::Point;
using engine::Ref;
using engine::Size;
using testing::ElementsAre;
using testing::IsEmpty;

/// 200 red rows in a fitted panel that shows five. The right end of each row is a button.
class List : public testing::TestWithParam<Size> {
protected:
    List() {
        panel->setPosition({100, 100});
        UILayer::scaleNodeByScreenSize(panel);
        engine::Node* placeholder = panel->addChild(engine::make<engine::Node>());
        placeholder->setContentSize({600, 500});
        list = CShopTableView::inPlaceOf(placeholder, CShopTableView::Direction::Vertical);
        list->setRowClickedCallback([this](engine::Node* row) { tapped.push_back(row->getTag()); });
        for (int i = 0; i < 200; ++i)
            list->GetTableItem().push_back(makeRow(i));
        list->Refresh();
    }

    Ref<engine::Node> makeRow(int index) {
        const auto row = engine::make<engine::ColorLayer>(engine::Color4{255, 0, 0, 255}, Size{600, 100});
        const auto button =
            engine::MenuItem::create(nullptr, nullptr, nullptr, [=, this](auto*) { pressed.push_back(index); });
        button->setContentSize({100, 100});
        button->setPosition({550, 50});
        row->addChild(engine::make<engine::Menu>())->addChild(button);
        row->setTag(index);
        return row;
    }

    Point at(float x, float y) const { return panel->convertToWorldSpace({x, y}); }
    /// How far the rows have moved up.
    float scrolled() const {
        // 200 rows of 100 are 20000 high and 500 show, so at the top the content offset is 500 -
        // 20000 = -19500, and this gives 0.
        return 19500 + static_cast<CCScrollView*>(list->getChildren()[0].get())->getContentOffset().y;
    }

    Stage stage{GetParam()};
    Ref<engine::Node> panel = stage.add(engine::make<engine::Node>());
    Ref<CShopTableView> list;
    std::vector<int> tapped;
    std::vector<int> pressed;
};

INSTANTIATE_TEST_SUITE_P(Windows, List, testing::Values(Size{1280, 760}, Size{800, 600}));

TEST_P(List, FlingsBothWaysClipsAndTapsTheRowUnderTheFinger) {
    stage.tap(at(100, 450));
    stage.drag(at(100, 50), at(100, 450));
    EXPECT_NEAR(scrolled(), 400, 0.1);
    stage.advance(5);
    const float far = scrolled();
    EXPECT_GT(far, 1500);
    stage.tap(at(100, 250));
    stage.tap(at(100, 520));
    // y 250 is 250 below the top edge, so with the rows 1600 up it hits row 18. The tap at y 520
    // is above the panel and counts for nothing.
    EXPECT_THAT(tapped, ElementsAre(0, static_cast<int>((far + 250) / 100)));
    // Rows out of view have no parent; at most six overlap 500 points, when the first and last are
    // cut.
    EXPECT_LE(std::ranges::count_if(list->GetTableItem(), [](auto& row) { return row->getParent(); }), 6);

    for (const auto& [y, color] :
         {std::pair{-4, engine::kBlack}, {4, engine::kRed}, {496, engine::kRed}, {504, engine::kBlack}})
        EXPECT_EQ(stage.pixel(at(100, static_cast<float>(y))).rgb(), color) << y;

    stage.drag(at(100, 450), at(100, 250));
    stage.advance(5);
    EXPECT_LT(scrolled(), far - 600);
}

TEST_P(List, BouncesBackFromItsEnd) {
    stage.drag(at(100, 450), at(100, 50));
    // The finger goes 400 down, but the rows follow it only 100 past their end.
    EXPECT_NEAR(scrolled(), -100, 0.1);
    stage.advance(0.3);
    EXPECT_EQ(scrolled(), 0);
}

TEST_P(List, AButtonFiresUnlessTheTouchBecomesADragOrIsCancelled) {
    // The touch starts just above the lower edge of row 1, which spans 300 to 400, and so leaves
    // room for the finger to rise: 51 world points make it a drag, 49 still a press.
    const Point button = at(550, 305);
    list->setMoveable(false);
    stage.drag(button, button + Point{0, 51});
    stage.touchDown(button);
    engine::GLView::shared().cancelTouches();
    EXPECT_THAT(pressed, IsEmpty());
    EXPECT_EQ(scrolled(), 0);

    stage.drag(button, button + Point{0, 49});
    EXPECT_THAT(pressed, ElementsAre(1));
}

TEST_P(List, FewRowsStayAtTheTop) {
    list->SetTableItem({makeRow(7), makeRow(8)});
    stage.drag(at(100, 450), at(100, 50));
    stage.advance(1);
    stage.tap(at(550, 350));
    EXPECT_THAT(pressed, ElementsAre(8));
}

TEST(ScrollView, APinchZoomsAboutItsMiddleAndAThirdFingerIsRefused) {
    Stage stage;
    const auto view = stage.add(CCScrollView::create({400, 400}));
    view->setZoomRange(1, 3);
    stage.touchDown({150, 200}, 0);
    stage.touchDown({250, 200}, 1);
    stage.touchDown({50, 50}, 2);
    stage.touchMove({300, 300}, 2);
    // The fingers go from 100 to 200 apart, so the zoom is 2. The point midway at the start, (200,
    // 200), keeps its place: 200 * 2 - 200 = 200. The third finger's move changes neither.
    stage.touchMove({350, 200}, 1);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
    EXPECT_EQ(view->getContentOffset(), (Point{-200, -200}));
}

}  // namespace
}  // namespace kro::Testing
