/*
 * Checks how a web request is read, with no socket opened: strings go straight to formIn and
 * sessionIn, or piece by piece into a RequestReader. A request that the reader finds whole goes on
 * to answerTo with a small handler, and one that it refuses gives its status from the refusal's
 * own status line. Most tests are tables whose rows run in a loop, each traced by SCOPED_TRACE and
 * each with a fresh reader, so no row depends on another.
 */
#include <array>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "LocalServer/Network/HttpRules.h"
#include "LocalServer/Network/RequestReader.h"
#include "LocalServer/Network/WebAnswers.h"

namespace kro::Server::Http {

// GoogleTest finds this by the argument's namespace, so it has to stand in the namespace of
// RequestReader and not among the tests. With it a failed comparison of steps prints names where
// it would otherwise print bare values.
void PrintTo(RequestReader::Progress progress, std::ostream* out) {
    // The enumerator's value is the index, so the names keep the order in which Progress declares
    // its values. One added there needs a name here, or the lookup goes past the end of the array.
    constexpr std::array kNames{"Coming", "Continue", "Whole", "Refused"};
    *out << kNames[static_cast<std::size_t>(progress)];
}

}  // namespace kro::Server::Http

namespace kro::Testing {
namespace {

using namespace Server::Http;
using Progress = RequestReader::Progress;

// An escape that is cut short or has no hex digits stays as it was sent, so "%4" and "%zz" come
// back unchanged. Empty pieces between two '&' are passed over.
TEST(HttpRules, AFormReadsAsTheJavaSideEncodesIt) {
    const struct {
        const char* body;
        const char* name;
        const char* value;
    } fields[]{
        // A space is sent as '+', and a '+' as "%2B".
        {"name=a+b", "name", "a b"},
        {"name=1%2B1", "name", "1+1"},
        {"a+b=1", "a b", "1"},
        // An escape at the very end of the body.
        {"x=1&name=%41", "name", "A"},
        {"name=%4", "name", "%4"},
        {"name=%zz", "name", "%zz"},
        // The first of a repeated name holds.
        {"name=first&name=second", "name", "first"},
        {"name", "name", ""},
        {"other=1&&name=2", "name", "2"},
    };
    for (const auto& [body, name, value] : fields) {
        SCOPED_TRACE(body);
        const auto form = formIn(body);
        // The lookup below needs the name to be present, so a form without it ends the test here.
        ASSERT_EQ(form.count(name), 1u);
        EXPECT_EQ(form.at(name), value);
    }
    // Both fields have nothing before their '=', and a field without a name is dropped.
    EXPECT_TRUE(formIn("=1&=").empty());
}

// The name has to match whole, from the start of a cookie to its first '=': neither "xsession" nor
// "sessionx" counts, and "a=session=b" is a cookie named a. The space after a semicolon may be
// missing.
TEST(HttpRules, ASessionIsTheCookieOfThatNameAlone) {
    const std::pair<const char*, const char*> cookies[]{
        {"session=abc", "abc"},
        {"xsession=a; session=b", "b"},
        {"lang=en;session=b; theme=dark", "b"},
        {"sessionx=a", ""},
        {"a=session=b", ""},
        {"", ""},
    };
    for (const auto& [header, session] : cookies) {
        SCOPED_TRACE(header);
        EXPECT_EQ(sessionIn(header), session);
    }
}

/// The request's progress once each piece has been taken, and its status once it has gone as far as it goes.
struct Reading {
    // One entry for each piece, in order, those taken after a refusal included.
    std::vector<Progress> steps;
    // Stays 0 when the last piece leaves the request unfinished.
    int status = 0;
};

// Needs at least one piece, since the last step decides where the status comes from.
Reading read(const std::vector<std::string>& pieces) {
    Reading reading;
    RequestReader reader;
    for (const std::string& piece : pieces)
        reading.steps.push_back(reader.take(piece));
    if (reading.steps.back() == Progress::Refused) {
        // The number follows the nine characters of "HTTP/1.1 ", and atoi stops at the first
        // character that is no digit. The copy into a string gives atoi the terminating zero that
        // a string_view does not promise.
        reading.status = std::atoi(std::string(reader.refusal().substr(std::string_view("HTTP/1.1 ").size())).c_str());
    } else if (reading.steps.back() == Progress::Whole) {
        const auto handler = [](const Server::WebRequest& request) {
            return Server::WebResponse{.json = request.field("id")};
        };
        reading.status = static_cast<int>(answerTo(reader.request(), handler).result());
    }
    return reading;
}

TEST(RequestReading, SaysHowFarARequestHasComeAndHowItEnds) {
    const std::string host = "Host: 127.0.0.1\r\n";
    // Holds the rest of the head, the blank line and the body, so it has to come last. Rows cut it
    // by counting from its end: without its last 4 characters it is all head, and without its last
    // 2 it ends in "id", which leaves "=" and "7" to come. The length announced has to stay that
    // of the body.
    const std::string form = "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 4\r\n\r\nid=7";
    const struct {
        const char* what;
        std::vector<std::string> pieces;
        // As many as the pieces, since read notes a step after each.
        std::vector<Progress> steps;
        int status;
    } requests[]{
        {"a form post", {"POST /echo HTTP/1.1\r\n" + host + form}, {Progress::Whole}, 200},
        {"a form post whose head ends in its second piece",
         {"POST /echo HTTP/1.1\r\nHost: 127", ".0.0.1\r\n" + form},
         {Progress::Coming, Progress::Whole},
         200},
        {"a form whose body comes a byte at a time",
         {"POST /echo HTTP/1.1\r\n" + host + form.substr(0, form.size() - 2), "=", "7"},
         {Progress::Coming, Progress::Coming, Progress::Whole},
         200},
        {"a client that waits to hear that its head is taken",
         {"POST /echo HTTP/1.1\r\n" + host + "Expect: 100-continue\r\n" + form.substr(0, form.size() - 4), "id=7"},
         {Progress::Continue, Progress::Whole},
         200},
        // The port's own scan finds a bare line feed that comes after the request's line, which the parser would
        // wait on for ever.
        {"a bare line feed in the second piece of a head",
         {"POST /login HTTP/1.1\r\nHost: 127", ".0.0.1\nContent-Length: 0\n\n"},
         {Progress::Coming, Progress::Refused},
         400},
        {"a bare line feed in a line of its own, later",
         {"POST /login HTTP/1.1\r\n" + host, "\n"},
         {Progress::Coming, Progress::Refused},
         400},
        {"a POST without a length", {"POST /echo HTTP/1.1\r\n" + host + "\r\n"}, {Progress::Refused}, 411},
        {"a chunked POST without a length",
         {"POST /echo HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n"},
         {Progress::Refused},
         400},
        {"a chunked GET",
         {"GET / HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\n"},
         {Progress::Refused},
         400},
        {"bytes after a refusal",
         {"POST /echo HTTP/1.1\r\n" + host + "\r\n", form},
         {Progress::Refused, Progress::Refused},
         411},
        {"two Host fields", {"POST /echo HTTP/1.1\r\n" + host + host + form}, {Progress::Refused}, 400},
        {"two Host fields that agree on nothing",
         {"POST /echo HTTP/1.1\r\n" + host + "Host: example.com\r\n" + form},
         {Progress::Refused},
         400},
        // A later minor version is read as 1.1, which names its host; a later major version is another protocol.
        {"HTTP/1.2", {"POST /echo HTTP/1.2\r\n" + host + form}, {Progress::Whole}, 200},
        {"HTTP/1.2 without a host", {"POST /echo HTTP/1.2\r\n" + form}, {Progress::Refused}, 400},
        // However its line comes in pieces.
        {"HTTP/1.2 whose line ends in the next piece",
         {"POST /echo HTTP/1.2", "\r", "\n" + host + form},
         {Progress::Coming, Progress::Coming, Progress::Whole},
         200},
        {"HTTP/2.0 whose line ends in the next piece",
         {"POST /echo HTTP/2.0", "\r\n" + host, form},
         {Progress::Coming, Progress::Refused, Progress::Refused},
         505},
        {"HTTP/1.2 whose line ends in a bare line feed",
         {"POST /echo HTTP/1.2", "\n" + host + form},
         {Progress::Coming, Progress::Refused},
         400},
        {"HTTP/2.0", {"POST /echo HTTP/2.0\r\n" + host + form}, {Progress::Refused}, 505},
        {"HTTP/3.0 without a host", {"POST /echo HTTP/3.0\r\n" + form}, {Progress::Refused}, 505},
        {"the preface of HTTP/2", {"PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n"}, {Progress::Refused}, 505},
        {"HTTP/0.9", {"POST /echo HTTP/0.9\r\n" + host + form}, {Progress::Refused}, 505},
        {"a version of two digits", {"POST /echo HTTP/1.10\r\n" + host + form}, {Progress::Refused}, 400},
        {"a version without its point", {"POST /echo HTTP/2\r\n" + host + form}, {Progress::Refused}, 400},
    };
    for (const auto& [what, pieces, steps, status] : requests) {
        SCOPED_TRACE(what);
        const Reading reading = read(pieces);
        // The whole list is compared, so a refusal that comes a piece too early or too late fails
        // even when its status is right.
        EXPECT_EQ(reading.steps, steps);
        EXPECT_EQ(reading.status, status);
    }
}

TEST(RequestReading, AnAbsoluteTargetIsServedAtItsPathWithItsAuthorityForTheHost) {
    const struct {
        const char* target;
        // Null sends no Host field at all.
        const char* hostField;
        int status;
        /// What the handler is given.
        const char* path;
        const char* host;
    } requests[]{
        {"http://127.0.0.1:8780/login", "127.0.0.1:8780", 200, "/login", "127.0.0.1"},
        {"HTTP://Game.Example/login?x=1", "127.0.0.1", 200, "/login", "Game.Example"},
        {"http://[::1]:8780/login", "elsewhere.example", 200, "/login", "::1"},
        {"/login", "127.0.0.1:8780", 200, "/login", "127.0.0.1"},
        // It names no resource of ours.
        {"http://127.0.0.1:8780", "127.0.0.1", 404, "", ""},
        {"http://127.0.0.1:8780?x=1", "127.0.0.1", 404, "", ""},
        {"ftp://127.0.0.1/login", "127.0.0.1", 404, "", ""},
        // Its authority is a host as a Host field's is, and the field is still needed.
        {"http:///login", "127.0.0.1", 400, "", ""},
        {"http://user@127.0.0.1/login", "127.0.0.1", 400, "", ""},
        {"http://127.0.0.1:80x/login", "127.0.0.1", 400, "", ""},
        {"http://127.0.0.1/login", nullptr, 400, "", ""},
        {"http://127.0.0.1/login", "a b", 400, "", ""},
    };
    for (const auto& [target, hostField, status, path, host] : requests) {
        SCOPED_TRACE(target);
        RequestReader reader;
        const std::string head = std::string("POST ") + target + " HTTP/1.1\r\n" +
                                 (hostField ? std::string("Host: ") + hostField + "\r\n" : std::string());
        // Filled only by the handler, so the rows with 400 and 404 expect it to be as it was made:
        // such a request never gets that far.
        Server::WebRequest seen;
        int answered = 0;
        // Head and body come in one piece with the right length, so the request is either refused
        // or whole, and the other branch may ask for it.
        if (reader.take(head + "Content-Length: 4\r\n\r\nid=7") == Progress::Refused) {
            answered = std::atoi(std::string(reader.refusal().substr(std::string_view("HTTP/1.1 ").size())).c_str());
        } else {
            // The read helper keeps no more than a status, so this handler notes the request
            // itself for the comparison of path and host.
            const auto handler = [&seen](const Server::WebRequest& request) {
                seen = request;
                return Server::WebResponse{};
            };
            answered = static_cast<int>(answerTo(reader.request(), handler).result());
        }
        EXPECT_EQ(answered, status);
        EXPECT_EQ(seen.path, path);
        EXPECT_EQ(seen.host, host);
    }
}

TEST(RequestReading, AMethodThatCarriesNoBodyNeedsNoLength) {
    const std::string host = "Host: 127.0.0.1\r\n";
    for (const std::string method : {"GET", "HEAD", "DELETE", "OPTIONS"}) {
        SCOPED_TRACE(method);
        for (const std::string length : {"", "Content-Length: 0\r\n"}) {
            const Reading reading = read({method + " /login HTTP/1.1\r\n" + host + length + "\r\n"});
            // The blank line alone completes such a request, whether a length of 0 is announced or
            // none.
            EXPECT_EQ(reading.steps, std::vector{Progress::Whole});
            // The reader lets the request through, and the 404 comes from answerTo.
            EXPECT_EQ(reading.status, 404);
        }
    }
    // Those that may carry one still announce its length.
    for (const std::string method : {"POST", "PUT", "PATCH"}) {
        SCOPED_TRACE(method);
        // The head ends here without a length, so the reader refuses it at once and does not wait
        // for a body.
        EXPECT_EQ(read({method + " /login HTTP/1.1\r\n" + host + "\r\n"}).status, 411);
    }
}

}  // namespace
}  // namespace kro::Testing
