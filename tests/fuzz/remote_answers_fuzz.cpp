// libFuzzer target: any bytes as a remote answer and as a remote address. The readers never
// throw, and what they accept is exactly what they promise: a switch number is the answer's
// digits, a priority text is 1 to 10 network digits, an identifier keeps to its alphabet and
// length, each the answer less its surrounding white space; a log form is short and printable;
// an accepted address has the scheme and the host its kind says, and a file inside the folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/platform/web_loader.hpp"
#include "game/ads/remote_answers.hpp"

namespace {

void Check(bool holds) {
    if (!holds) std::abort();
}

const std::filesystem::path& ContentFolder() {
    static const std::filesystem::path dir = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bw-fuzz-content-XXXXXX").string();
        Check(::mkdtemp(tmpl.data()) != nullptr);
        return std::filesystem::canonical(tmpl);
    }();
    return dir;
}

bool Allowed(char c, std::string_view extra) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           extra.find(c) != std::string_view::npos;
}

void SwitchNumber(std::string_view answer) {
    const auto number = brindlewick::ParseSwitchNumber(answer);
    if (!number) return;
    Check(*number >= 0);
    std::string_view digits = brindlewick::TrimWhiteSpace(answer);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    Check(digits == std::to_string(*number));
}

void PriorityText(std::string_view answer) {
    const auto text = brindlewick::ParsePriorityText(answer);
    if (!text) return;
    Check(!text->empty() && text->size() <= 10);
    for (char c : *text) Check(c >= '1' && c <= '5');
    Check(*text == brindlewick::TrimWhiteSpace(answer));
}

void Identifier(std::string_view answer) {
    const auto id = brindlewick::ParseIdentifier(answer);
    if (!id) return;
    Check(!id->empty() && id->size() <= 128);
    for (char c : *id) Check(Allowed(c, "-_/:."));
    Check(*id == brindlewick::TrimWhiteSpace(answer));
}

void LogForm(std::string_view answer) {
    const std::string shown = brindlewick::ShortForLog(answer);
    Check(shown.size() <= 32 + 5);
    for (char c : shown) Check(c >= 0x20 && c < 0x7f);
}

void Address(std::string_view address) {
    const engine::Result<engine::RemoteAddress> checked = engine::CheckRemoteAddress(address, ContentFolder());
    if (!checked) {
        Check(!checked.error().empty());
        return;
    }
    for (char c : address) Check(c > 0x20 && c < 0x7f);
    switch (checked->kind) {
        case engine::AddressKind::Https:
            Check(address.substr(0, 8) == "https://" && checked->url == address);
            break;
        case engine::AddressKind::LoopbackHttp: {
            Check(address.substr(0, 7) == "http://" && checked->url == address);
            const std::string_view rest = address.substr(7);
            std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
            Check(host.find('@') == std::string_view::npos);
            if (host.front() == '[') {
                host = host.substr(0, host.find(']') + 1);
            } else {
                host = host.substr(0, host.find(':'));
            }
            Check(engine::IsLoopbackHost(host));
            break;
        }
        case engine::AddressKind::File: {
            Check(address.substr(0, 5) == "file:");
            const std::string root = ContentFolder().generic_string() + "/";
            Check(checked->file.generic_string().substr(0, root.size()) == root);
            Check(checked->file.generic_string().size() > root.size());
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SwitchNumber(bytes);
    PriorityText(bytes);
    Identifier(bytes);
    LogForm(bytes);
    Address(bytes);
    return 0;
}
