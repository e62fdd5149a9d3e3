/*
 * Exercises the platform services against real resources: files in temporary folders, an HTTP stub
 * and a silent socket on the loopback address, and sound files generated on the spot. Each case
 * sets up its resource, calls the service and checks both the result and the warnings logged. The
 * HTTP client and the audio player are shared objects, so what one case leaves in them can reach
 * the next.
 */
#include <cstdlib>

#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Engine/Platform/Audio.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Engine/Platform/NotificationCenter.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/HttpStub.h"
#include "Tests/Support/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace kro::Testing;
using namespace std::chrono_literals;
using namespace testing;

TEST(Files, NamesAreFoundOnTheSearchPathsInOrderAndLastInTheContentFolder) {
    const TemporaryFolder content;
    content.write("first/a", "1");
    content.write("second/a", "2");
    content.write("second/b", "3");
    content.write("c", "4");
    files::setContentFolder(content.path().string());
    files::setSearchPaths({"first", "second/"});

    // The second path was given with its slash and the first without; both come back with exactly
    // one.
    EXPECT_THAT(files::searchPaths(), ElementsAre(content.path() / "first/", content.path() / "second/"));
    EXPECT_EQ(files::read("a"), "1");
    EXPECT_EQ(files::read(files::fullPath("b")), "3");
    EXPECT_EQ(files::read("c"), "4");
    // A folder is not a readable file, and the unknown name below comes back unchanged.
    EXPECT_EQ(files::read("first"), std::nullopt);
    EXPECT_EQ(files::fullPath("d"), "d");
}

TEST(KeyValueStore, KeepsEveryWritePrivatelyAndSetsADamagedFileAside) {
    const TemporaryFolder folder;
    const std::string path = folder.path() / "store";
    const std::string awkward = "a \"b\"\n\\ end";
    // Each line opens a store of its own that is gone at the semicolon, so a value must have
    // reached the file by then, and the second write must keep the first.
    KeyValueStore(path).setString("text", awkward);
    KeyValueStore(path).setInt("number", -7);

    EXPECT_EQ(KeyValueStore(path).getString("text"), awkward);
    EXPECT_EQ(KeyValueStore(path).getInt("number"), -7);
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    // Cuts off the end of the file. The next store falls back to the caller's default, moves the
    // file aside under a new name and warns once.
    fs::resize_file(path, fs::file_size(path) - 8);
    LogCapture log;
    EXPECT_EQ(KeyValueStore(path).getInt("number", 1), 1);
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    EXPECT_THAT(log.takeWarnings(), SizeIs(1));
}

TEST(NotificationCenter, TellsOnlyLivingObserversOfThatName) {
    struct Observer : Object {};
    auto observer = make<Observer>();
    NotificationCenter center;
    int heard = 0;
    center.addObserver(observer, "bell", [&] { ++heard; });

    center.post("bell");
    center.post("horn");
    // Being registered does not keep the observer alive, and once it is gone its callback stays
    // silent.
    observer.reset();
    center.post("bell");
    EXPECT_EQ(heard, 1);
}

HttpResponse post(HttpRequest request) {
    HttpResponse result;
    HttpClient::shared().post(std::move(request), [&](const HttpResponse& response) { result = response; });
    // Waits for the reply before returning, because the callback writes into a local by reference.
    finishHttpRequests();
    return result;
}

TEST(HttpClient, GivesTheRawReplyWhateverItsStatusAndKeepsCookies) {
    HttpStub server;
    // The body claims gzip but is not, so any attempt to unpack it would fail; it has to come back
    // as sent. A 404 still counts as completed, with an empty error.
    server.replyWith({"raw", {{"Set-Cookie", "who=me"}, {"Content-Encoding", "gzip"}}, 404});

    const HttpResponse response = post({server.url() + "/a", "x=1", "tag"});
    EXPECT_THAT(response, FieldsAre("tag", true, 404, "", StartsWith("HTTP/1.1 404"), "raw"));
    post({server.url() + "/b"});
    // The second request carries the cookie set by the first reply, without being told to.
    EXPECT_THAT(server.requests(), ElementsAre(FieldsAre("/a", "x=1", ""), FieldsAre("/b", "", "who=me")));
}

TEST(HttpClient, FailsOnOtherSchemesAndOnSilenceAndShutsDownMidTransfer) {
    EXPECT_FALSE(post({"file:///etc/hostname"}).completed);

    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    // No port is named, so the system picks a free one and getsockname reads it back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
    // Nobody accepts, but the system completes connections from the backlog, so a client connects
    // and then waits for a reply that does not come.
    listen(silent, 4);
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    EXPECT_THAT(post({.url = url, .timeout = 50ms}).error, Not(IsEmpty()));
    // With an hour to wait, only the shutdown can end this request, and it must do so without
    // calling back.
    HttpClient::shared().post({.url = url, .timeout = 1h}, [](const HttpResponse&) { ADD_FAILURE(); });
    HttpClient::shared().shutDown();
    EXPECT_EQ(HttpClient::shared().pendingCount(), 0u);
    close(silent);
}

TEST(Audio, PlaysMp3AndOggAndWarnsOfAFileThatIsNeither) {
    const TemporaryFolder folder;
    const std::string music = folder.path() / "music.mp3", effect = folder.path() / "effect.ogg";
    // Needs the sox program on the path; each file is a fifth of a second of a plain tone.
    for (const std::string& file : {music, effect})
        ASSERT_EQ(std::system(("sox -n -r 22050 " + file + " synth 0.2 sine 440 vol 0.5").c_str()), 0);

    LogCapture log;
    Audio::shared().playMusic(music, /*loop=*/true);
    // Starts 40 effects without a pause, at pitches from 0 to 3.9, so neither the crowd nor a
    // pitch of zero may cause a warning.
    for (int i = 0; i < 40; ++i)
        Audio::shared().playEffect(effect, /*pitch=*/0.1f * static_cast<float>(i), /*pan=*/-1);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
    Audio::shared().playEffect(folder.write("noise.ogg", "not a sound"));
    EXPECT_THAT(log.takeWarnings(), SizeIs(1));
    // Closes the device, so that the next test's choice of driver is read afresh.
    Audio::shared().shutDown();
}

TEST(Audio, RunsSilentWithoutADevice) {
    // Names a driver that does not exist, so no device can be opened. The variable stays set for
    // the rest of the process.
    setenv("SDL_AUDIODRIVER", "none at all", /*overwrite=*/1);
    LogCapture log;
    Audio::shared().playMusic("music.mp3", /*loop=*/true);
    Audio::shared().playEffect("effect.ogg");
    Audio::shared().pauseEffects();
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}

}  // namespace
}  // namespace engine
