#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "Desktop/Host/JavaSide.h"
#include "Engine/Base/Geometry.h"

namespace kro::Desktop {

/// What the activity is on a phone. It launches the game when it is made and takes it down when it dies; its owner
/// has a GL context current and runs the director's frames.
class Host {
public:
    struct Options {
        std::filesystem::path dataFolder;
        std::filesystem::path contentFolder;
        std::string webUrl;
        JavaSide::Options java;
    };

    /// Throws `std::runtime_error`, with a line fit to show, when a folder cannot be used.
    Host(const Options& options, engine::Size surface);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    /// Throws like the constructor unless the folder holds built content.
    static void requireContent(const std::filesystem::path& folder);

    JavaSide& java() const { return *_java; }

private:
    std::unique_ptr<JavaSide> _java;
};

}  // namespace kro::Desktop
