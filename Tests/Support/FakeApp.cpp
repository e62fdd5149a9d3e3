/*
 * Records calls to the Java side and to the application shell as text, plays back prepared
 * answers, and starts the application on top of that. Both kinds of call go through record into
 * one list, from which takeCalls removes what it returns. The object installs itself as the bridge
 * and uninstalls on destruction, so it has to outlive the application that uses it.
 */
#include "Tests/Support/FakeApp.h"

#include "Engine/Base/Text.h"
#include "Engine/Platform/Files.h"
#include "KroFramework/Resources/ResourceManager.h"

namespace kro::Testing {
namespace {

namespace java = engine::java;

// Turns a Java value into text for the call list. An array shows only its length, such as "3
// records".
struct Describe {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const java::RecordArray& array) const {
        return engine::concat(array.records.size(), " records");
    }
    std::string operator()(const auto& value) const { return engine::concat(value); }
};

}  // namespace

FakeApp::FakeApp() {
    java::install(this);
}

FakeApp::~FakeApp() {
    java::install(nullptr);
}

std::vector<std::string> FakeApp::takeCalls(std::string_view prefix) {
    std::vector<std::string> taken;
    // The predicate copies each match before it is erased. An empty prefix matches every call.
    std::erase_if(_calls, [&](const std::string& call) {
        if (call.starts_with(prefix))
            taken.push_back(call);
        return call.starts_with(prefix);
    });
    return taken;
}

std::optional<java::Value> FakeApp::call(const java::Method& method, std::span<const java::Value> arguments) {
    record(method.name, arguments);
    // Answers are looked up by name alone, whatever the arguments. A method without one gets a
    // null value, not an empty optional.
    const auto answer = answers.find(method.name);
    return answer != answers.end() ? answer->second : java::Value();
}

void FakeApp::record(std::string_view name, std::span<const java::Value> arguments) {
    std::string text = engine::concat(name, '(');
    for (const java::Value& argument : arguments)
        text += engine::concat(&argument == arguments.data() ? "" : "|", std::visit(Describe(), argument));
    _calls.push_back(text + ')');
}

engine::Ref<AppGlobal> startApp(FakeApp& java, const std::filesystem::path& content,
                                const std::filesystem::path& writable, const std::string& webUrl) {
    // The folders and the web address are set before the objects that may use them are made or
    // initialised.
    engine::files::setContentFolder(content.string());
    engine::files::setWritableFolder(writable.string());
    Core::ResourceManager::sharedInstance();
    AppGlobal::settings().webBaseUrl = webUrl;
    auto app = engine::make<AppGlobal>(java);
    app->Init();
    app->setLanguage("EN");
    return app;
}

}  // namespace kro::Testing
