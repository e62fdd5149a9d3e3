#include <string>

#include "LocalServer/Network/RequestReader.h"
#include "LocalServer/Network/WebAnswers.h"
#include "Tests/Fuzz/Targets.h"

namespace kro::Fuzz {

void readWebRequest(std::string_view bytes) {
    if (bytes.empty())
        return;
    // The first byte chooses the size of the pieces in which the rest arrives, from one byte to 64 KiB, so that a head
    // or a body may end in any of them.
    const std::size_t piece = std::size_t{1} << (static_cast<unsigned char>(bytes.front()) % 17);
    bytes.remove_prefix(1);
    Server::Http::RequestReader reader;
    using Progress = Server::Http::RequestReader::Progress;
    Progress progress = Progress::Coming;
    for (std::size_t start = 0; start < bytes.size() && progress != Progress::Whole && progress != Progress::Refused;
         start += piece)
        progress = reader.take(bytes.substr(start, piece));
    if (progress != Progress::Whole)
        return;
    // A handler that uses every field that it is given, as the web service does, and compresses when asked to.
    const auto handler = [](const Server::WebRequest& request) -> std::optional<Server::WebResponse> {
        if (request.form.empty())
            return std::nullopt;
        std::string json = request.path + request.host + request.session;
        for (const auto& [name, value] : request.form)
            json += name + value;
        return Server::WebResponse{
            .json = json, .session = request.field("session"), .gzip = !request.field("gzip").empty()};
    };
    // Every answer announces its own length.
    const Server::Http::Answer answer = Server::Http::answerTo(reader.request(), handler);
    if (Server::Http::view(answer[Server::Http::http::field::content_length]) != std::to_string(answer.body().size()))
        __builtin_trap();
}

}  // namespace kro::Fuzz
