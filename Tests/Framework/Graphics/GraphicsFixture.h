#pragma once

#include <map>
#include <string>

#include <gmock/gmock.h>

#include "Tests/Support/Folders.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Stage.h"

namespace kro::Testing {

/// A stage with a content folder of its own and the atlas "Particles", whose frames "red", "green", "blue" and "white"
/// are 20 pixels square. A test fails on any warning that it does not take.
class GraphicsFixture : public testing::Test {
protected:
    static constexpr engine::Color4 kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{}, kBlack{0, 0, 0};

    GraphicsFixture();
    ~GraphicsFixture() override;

    void packConfigurations(const std::map<std::string, std::string>& files) const;

    /// A short silence under this name.
    void addSound(const std::string& file) const;

    static engine::SpriteFrame* frame(std::string_view name);

    Stage stage{{400, 300}};
    TemporaryFolder content;
    LogCapture log;
};

MATCHER_P2(IsNear, x, y, "") {
    *result_listener << "is (" << arg.x << ", " << arg.y << ")";
    return std::abs(arg.x - x) < 0.01 && std::abs(arg.y - y) < 0.01;
}

MATCHER_P(LooksLike, color, "") {
    *result_listener << "is (" << +arg.r << ", " << +arg.g << ", " << +arg.b << ")";
    return std::abs(arg.r - color.r) <= 2 && std::abs(arg.g - color.g) <= 2 && std::abs(arg.b - color.b) <= 2;
}

}  // namespace kro::Testing
