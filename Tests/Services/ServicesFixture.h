/*
 * Sets up an initialised AppGlobal for the service tests, with a temporary folder, a local web
 * server and a fake Java side, and checks at the end that the device id stayed out of the log.
 */
#pragma once

#include <gmock/gmock.h>

#include "Around/AppGlobal.h"
#include "Engine/Platform/Files.h"
#include "Tests/Support/FakeApp.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/HttpStub.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/Stage.h"

namespace kro::Testing {

/// The application state between a recording Java side and a real web server.
struct ServicesFixture : testing::Test {
    // Must keep the word that the destructor searches the log for.
    static constexpr const char* kDeviceId = "secret-device";

    ServicesFixture() {
        engine::files::setWritableFolder(data.path().string());
        fake.answers["getMobileID"] = kDeviceId;
        AppGlobal::settings().webBaseUrl = server.url();
        app.Init();
        // Forgets the calls made by Init, so a test starts with an empty record.
        fake.takeCalls();
    }

    ~ServicesFixture() override { EXPECT_THAT(log.text(), testing::Not(testing::HasSubstr("secret"))); }

    // Members are built in this order and destroyed in reverse: app is given fake, so it comes
    // after it.
    Stage stage;
    TemporaryFolder data;
    LogCapture log{engine::log::Level::Debug};
    HttpStub server;
    FakeApp fake;
    AppGlobal app{fake};
};

}  // namespace kro::Testing
