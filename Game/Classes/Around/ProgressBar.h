#pragma once

#include <functional>
#include <memory>

#include "Engine/Nodes/NineSliceSprite.h"
#include "KroFramework/Utilities/ProgressIndicator.h"

namespace kro::Utilities {

std::shared_ptr<ProgressIndicator> newPooledProgressIndicator();

}  // namespace kro::Utilities

namespace kro::Game {

/// The loading screen's bar: a nine-slice picture whose width follows its own progress indicator.
class ProgressBar : public engine::NineSliceSprite {
public:
    ProgressBar();

    const std::shared_ptr<Utilities::ProgressIndicator>& indicator() const { return _indicator; }

    /// Called at every change that lands on 1.
    const std::function<void()>& progressFinishedEventHandler() const { return _finishedHandler; }
    void setProgressFinishedEventHandler(std::function<void()> handler) { _finishedHandler = std::move(handler); }

    /// Both take a progress from 0 to 1.
    void onProgressChanged(float progress);
    void setProgressPercent(float progress) { onProgressChanged(progress); }

    /// The size at progress 1.
    engine::Size fullSize;

protected:
    ~ProgressBar() override;

private:
    std::shared_ptr<Utilities::ProgressIndicator> _indicator = Utilities::newPooledProgressIndicator();
    std::function<void()> _finishedHandler;
};

}  // namespace kro::Game
