/*
 * Posts form bodies to the game server and turns each reply into a typed result for the caller. A
 * request method builds a Form, send joins the parser and the callback into a record, and
 * HttpRequest posts the body and files the record. onHttpResponse finds that record again by the
 * response's tag, takes it off the list and runs it on the text from replyText. Paths are appended
 * to the address that Init stores, so Init has to come before the requests.
 */
#include "Around/Web/WebDelegate.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>

#include "Around/AppGlobal.h"
#include "Around/Bridge/CSysUtil.h"
#include "Around/Web/WebCoding.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/HttpClient.h"

namespace kro::Game::Around::Web {
namespace {

namespace log = engine::log;

constexpr int kRollsInBatch = 10;
constexpr int kPassTypeFlag = 2;
constexpr std::size_t kRemoteLogBytes = 10240;

/// A request body. Bodies carry account ids, so they are never logged.
class Form {
public:
    // Only the value is encoded, so a name must need no encoding itself. The separator is left out
    // before the first field: adding pid 3 and then sid 7 gives "pid=3&sid=7".
    Form& add(std::string_view name, std::string_view value) {
        _text += engine::concat(_text.empty() ? "" : "&", name, '=', g_URLEncode(value));
        return *this;
    }

    Form& add(std::string_view name, int value) { return add(name, std::to_string(value)); }

    Form& addApp() {
        return add("jver", AppGlobal::s_inst->GetVersionName())
            .add("channel", AppGlobal::s_inst->getUmengChannelName());
    }

    const std::string& text() const { return _text; }

private:
    std::string _text;
};

Form accountForm(std::string_view aid, std::string_view pwd, int pid, int sid, std::string_view did) {
    // The chain ends in a reference to the temporary Form, which is copied into the result before
    // the temporary dies.
    return Form().add("aid", aid).add("pwd", pwd).add("pid", pid).add("sid", sid).add("did", did);
}

/// The header is matched exactly as the server spells it.
bool isGzipped(std::string_view header) {
    // The search skips the first character. In "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\n" the
    // field starts at 17 and its line ends at 39, and "gzip" is looked for only between them. A
    // missing field makes both positions npos, which gives false.
    const auto start = header.find("Content-Encoding:", 1);
    const auto end = header.find("\r\n", start);
    return end != header.npos && header.substr(start, end - start).find("gzip") != header.npos;
}

// Turns any outcome into text for a parser. A transport failure becomes a small JSON object with
// its own code, so callers learn of it the same way as of a server's answer. A reply that does not
// inflate yields an empty text.
std::string replyText(const engine::HttpResponse& response) {
    if (!response.completed) {
        log::info("response failed");
        log::info("error buffer: ", response.error);
        return engine::concat(R"({"code":)", kTransportFailure, '}');
    }
    std::string text;
    if (!isGzipped(response.header))
        text = response.body;
    else if (!g_Ungzip(response.body, text))
        log::warning("the reply to ", response.tag, " does not inflate");
    // Keeps what precedes the first null character; without one, find gives npos and the whole
    // text stays.
    return text.substr(0, text.find('\0'));
}

int OnResponse_BindAccount(const std::string& text) {
    const int code = OnResponse_Code(text);
    log::info("WebDelegate::OnResponse_BindAccount Data : ", text, ", nResult: ", code);
    return code;
}

}  // namespace

WebDelegate* WebDelegate::getInstance() {
    // Never deleted, so the `this` captured by pending HTTP callbacks stays valid until the
    // process ends.
    static auto* const s_inst = new WebDelegate;
    return s_inst;
}

bool WebDelegate::Init(const std::string& baseUrl) {
    _baseUrl = baseUrl;
    return true;
}

template <class Reply>
bool WebDelegate::send(std::string_view path, std::string body, Reply (*parse)(const std::string&),
                       Callback<Reply> callback) {
    // Wrapping the parser and callback in one function of a string lets records for different
    // reply types share a list. Without a callback onResponse stays empty, and the reply is
    // dropped unparsed.
    WebDelegateData record;
    if (callback)
        record.onResponse = [parse, callback = std::move(callback)](const std::string& text) { callback(parse(text)); };
    return HttpRequest(engine::concat(_baseUrl, path), std::move(body), std::move(record));
}

bool WebDelegate::UpdateConfig(int cfgtime, Callback<ConfigReply> callback) {
    // The server expects this one body to start with a separator.
    const std::string body = '&' + Form().addApp().add("cfgtime", cfgtime).add("gzip", 1).text();
    return send("/uptcfg", body, OnResponse_UpdateConfig, std::move(callback));
}

bool WebDelegate::Login(std::string_view aid, std::string_view pwd, int pid, int sid, std::string_view did,
                        Callback<LoginReply> callback, bool passType, bool autoRegister) {
    std::string model, package;
    Jni::CSysUtil::GetBuildModel(model);
    Jni::CSysUtil::GetPackageName(package);

    Form form = accountForm(aid, pwd, pid, sid, did);
    // The passtype field is 2 or 0, while autoregister is 1 or 0.
    form.add("passtype", passType ? kPassTypeFlag : 0).add("autoregister", autoRegister ? 1 : 0);
    form.add("model", model).add("package", package).addApp().add("lang", AppGlobal::s_inst->getLanguage());
    return send("/login", form.text(), OnResponse_Login, std::move(callback));
}

bool WebDelegate::Register(std::string_view aid, std::string_view pwd, int pid, int sid, std::string_view did,
                           Callback<RegisterReply> callback) {
    return send("/register", accountForm(aid, pwd, pid, sid, did).text(), OnResponse_Register, std::move(callback));
}

bool WebDelegate::BindAccount(std::string_view aid, std::string_view pwd, int pid, int sid, std::string_view did,
                              CodeCallback callback) {
    constexpr std::string_view kPath = "/bindaccount";
    log::info(_baseUrl, kPath);
    return send(kPath, accountForm(aid, pwd, pid, sid, did).text(), OnResponse_BindAccount, std::move(callback));
}

bool WebDelegate::Announce(CodeCallback callback) {
    return send("/announce", "", OnResponse_Code, std::move(callback));
}

bool WebDelegate::TurnTableRewards(std::string_view userid, Callback<RewardsReply> callback) {
    return send("/turntable/rewards", Form().add("userid", userid).text(), OnResponse_TurnTableRewards,
                std::move(callback));
}

// A single roll sends no "times" field at all; a batch sends times=10.
bool WebDelegate::TurnTableRoll(std::string_view userid, Callback<RollReply> callback, bool batch) {
    Form form;
    form.add("userid", userid);
    if (batch)
        form.add("times", kRollsInBatch);
    return send("/turntable/roll", form.text(), OnResponse_TurnTableRoll, std::move(callback));
}

bool WebDelegate::ChangeGoods(std::string_view userid, int type, int id, int level, int amount, int reason,
                              CodeCallback callback) {
    Form form;
    form.add("userid", userid)
        .add("type", type)
        .add("id", id)
        .add("level", level)
        .add("amount", amount)
        .add("reason", reason);
    return send("/chggoods", form.text(), OnResponse_Code, std::move(callback));
}

bool WebDelegate::ShareResult(bool read, Callback<ShareReply> callback) {
    // This flag travels as a word, unlike the numeric flags of Login.
    return send("/shareresult", Form().add("read", read ? "true" : "false").text(), OnResponse_ShareResult,
                std::move(callback));
}

bool WebDelegate::RemoteLog(std::string_view uid, std::string_view data, CodeCallback callback) {
    return send("/report/rlog", Form().add("uid", uid).add("data", data).text(), OnResponse_Code, std::move(callback));
}

void WebDelegate::RemoteLog(const char* uid, const char* format, ...) {
    // Checked before formatting, so a disabled log costs almost nothing.
    if (!_remoteLogEnabled)
        return;
    std::array<char, kRemoteLogBytes> line{};
    va_list arguments;
    va_start(arguments, format);
    // Text beyond 10239 bytes is cut, as the last byte is kept for the terminator.
    std::vsnprintf(line.data(), line.size(), format, arguments);
    va_end(arguments);
    // The newline is added after the cut, so even a shortened line ends with one. The std::string
    // argument selects the overload with a callback, not this one again.
    RemoteLog(uid, engine::concat(line.data(), '\n'), [this](int code) { OnRemoteLog(code); });
}

void WebDelegate::OnRemoteLog(int code) {
    // A positive code from the server switches formatted remote logging off; zero and negative
    // codes leave it on.
    if (code > 0)
        _remoteLogEnabled = false;
}

// True means only that the request was handed over. A transport failure reaches the callback
// later, as a reply code.
bool WebDelegate::HttpRequest(const std::string& url, std::string body, WebDelegateData record) {
    engine::HttpClient::shared().post({url, std::move(body), record.tag},
                                      [this](const engine::HttpResponse& response) { onHttpResponse(response); });
    // Moves the record away, so the request above has to take its tag first.
    AddData(std::move(record));
    log::info("post to ", url, " complete");
    return true;
}

// The pointer leads into the pending list and goes stale once RemoveData erases that record.
const WebDelegateData* WebDelegate::GetData(std::string_view tag) const {
    const auto pending = std::ranges::find(_pendingRequests, tag, &WebDelegateData::tag);
    return pending != _pendingRequests.end() ? &*pending : nullptr;
}

void WebDelegate::RemoveData(std::string_view tag) {
    std::erase_if(_pendingRequests, [tag](const WebDelegateData& record) { return record.tag == tag; });
}

void WebDelegate::onHttpResponse(const engine::HttpResponse& response) {
    log::info("onHttpResponse...");
    // Without a tag no record can be found, so no callback runs.
    if (response.tag.empty()) {
        log::info("onHttpResponse tag is null");
        return;
    }
    log::info(response.tag, " completed");
    const WebDelegateData* pending = GetData(response.tag);
    if (!pending) {
        log::info("Can't find tag:", response.tag);
        return;
    }
    // Copied because RemoveData destroys the listed record. Removing it before onResponse runs
    // means that a tag is answered once, and that the callback may post new requests, which change
    // the list.
    const WebDelegateData record = *pending;
    RemoveData(record.tag);

    const std::chrono::duration<double> elapsed = engine::Clock::monotonic() - record.startTime;
    log::info("Http request [", record.tag, "] using time: ", elapsed.count());
    log::info("response code: ", response.status);  // The body decides, whatever the status.
    if (record.onResponse)
        record.onResponse(replyText(response));
}

}  // namespace kro::Game::Around::Web
