/*
 * Decides which addresses may be loaded, and provides a loader that answers without a network.
 * CheckRemoteAddress tests length and characters, then branches on the scheme: web addresses have
 * their host and port checked, file addresses are resolved and must land inside the content
 * folder. FakeWebLoader runs this check on every Get, reads files at once, and takes web answers
 * from a script, either immediately or when a held address is released. A WebRequest accepts one
 * answer and publishes it through an atomic flag.
 */
#include "engine/platform/web_loader.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "engine/platform/files.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxAddressLength = 2048;

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string Quoted(std::string_view s) {
    // Shown in messages: long or odd addresses are cut and their control bytes replaced.
    constexpr std::size_t kShown = 120;
    std::string out = "\"";
    // The length is cut before the loop, so at most 120 bytes are copied however long the address
    // is.
    for (char c : s.substr(0, kShown)) out += (c > 0x20 && c < 0x7f) || c == ' ' ? c : '?';
    if (s.size() > kShown) out += "...";
    return out + "\"";
}

bool Printable(std::string_view s) {
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
    // 0x7f.
    return std::all_of(s.begin(), s.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// A decimal part of a dotted IPv4 address: 0-255, no leading zero (which some resolvers read
// as octal, so "0127.0.0.1" would not be the address it looks like).
bool ByteDecimal(std::string_view s) {
    // At most three digits keeps v at 999 or below, so the sum cannot overflow before the final
    // comparison.
    if (s.empty() || s.size() > 3 || (s.size() > 1 && s[0] == '0')) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return v <= 255;
}

bool LoopbackIpv4(std::string_view host) {
    int parts = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = host.find('.', start);
        const std::string_view part = host.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (!ByteDecimal(part)) return false;
        if (parts == 0 && part != "127") return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts == 4;
}

bool HostName(std::string_view host) {
    // 253 characters is the longest name DNS allows. The character list below also shuts out '%'
    // and '\\', which URL parsers do not all read alike.
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.front() == '-') return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
    });
}

bool Ipv6Literal(std::string_view host) {
    // The shortest literal is "[::]", four characters, which also makes the substr below valid.
    if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
    const std::string_view inner = host.substr(1, host.size() - 2);
    return std::all_of(inner.begin(), inner.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
}

Result<RemoteAddress> WebAddress(std::string_view address, AddressKind kind, std::size_t schemeLength) {
    const std::string_view rest = address.substr(schemeLength);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty()) return Error{"has no host: " + Quoted(address)};
    // A user part lets "http://127.0.0.1@example.com" look local; none is ever needed here.
    if (authority.find('@') != std::string_view::npos) {
        return Error{"must not carry a user name or password: " + Quoted(address)};
    }
    std::string_view host = authority;
    std::string_view port;
    // An IPv6 host contains colons itself, so the port separator is looked for only after the
    // bracket: "[::1]:8080" splits into "[::1]" and "8080".
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return Error{"has a broken host: " + Quoted(address)};
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return Error{"has a broken host: " + Quoted(address)};
            port = after.substr(1);
        }
        if (!Ipv6Literal(host)) return Error{"has a broken host: " + Quoted(address)};
    } else {
        // The split is at the first colon, so "host:1:2" has the port "1:2", which the digit test
        // refuses.
        const std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (!HostName(host)) return Error{"has a broken host: " + Quoted(address)};
    }
    // "localhost:" leaves port empty just as "localhost" does; the trailing colon is what tells
    // them apart, and it is refused.
    if (!port.empty() || authority.back() == ':') {
        int value = 0;
        // Five digits at most keeps value at 99999 or below, so it cannot overflow before the
        // range test.
        const bool digits = !port.empty() && port.size() <= 5 &&
                            std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits) {
            for (char c : port) value = value * 10 + (c - '0');
        }
        if (!digits || value < 1 || value > 65535) return Error{"has a port outside 1-65535: " + Quoted(address)};
    }
    if (kind == AddressKind::LoopbackHttp && !IsLoopbackHost(host)) {
        return Error{"http:// is allowed only to this machine (localhost, 127.x.x.x or [::1]); use https:// for " +
                     Quoted(address)};
    }
    return RemoteAddress{kind, std::string(address), {}};
}

// Inside `root`, and not `root` itself: every component of root starts the path.
bool Inside(const fs::path& path, const fs::path& root) {
    // Whole components are compared, not text: with root /data/web, the path /data/web2/a fails at
    // web2, although a plain prefix test would let it through.
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *r) return false;
    }
    // A path equal to root has no component left at this point and is refused.
    return p != path.end() && !p->empty();
}

Result<RemoteAddress> FileAddress(std::string_view address, const fs::path& contentFolder) {
    std::string_view rest = address.substr(5);
    if (StartsWith(rest, "//")) {
        // Only the empty host: "file:///abs/path".
        rest.remove_prefix(2);
        if (!StartsWith(rest, "/")) return Error{"file: addresses name no host; use file:///path or file:name: " + Quoted(address)};
    }
    if (rest.empty() || rest.find_first_of("?#") != std::string_view::npos) {
        return Error{"must name a file inside the content folder: " + Quoted(address)};
    }
    if (contentFolder.empty()) return Error{"file: addresses need a content folder: " + Quoted(address)};
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::absolute(contentFolder, ec), ec);
    if (ec) return Error{"the content folder cannot be resolved: " + ec.message()};
    const fs::path given(rest);
    const fs::path joined = given.is_absolute() ? given : root / given;
    // Links are followed, so a link inside the folder that points outside is refused too.
    const fs::path resolved = fs::weakly_canonical(joined, ec);
    if (ec || !Inside(resolved, root)) {
        return Error{"file: is allowed only inside the content folder " + root.generic_string() + ", got " +
                     Quoted(address)};
    }
    // Address text and path both carry the resolved form, so what is read later is the path that
    // was compared with root, not the spelling given.
    return RemoteAddress{AddressKind::File, "file:" + resolved.generic_string(), resolved};
}

}  // namespace

bool IsLoopbackHost(std::string_view host) {
    std::string lower(host);
    // Host names ignore case, so "LOCALHOST" counts too. The cast is needed because tolower is
    // undefined for negative values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "localhost" || lower == "[::1]" || LoopbackIpv4(lower);
}

Result<RemoteAddress> CheckRemoteAddress(std::string_view address, const fs::path& contentFolder) {
    // Tested first, so the scans that follow work on a bounded length.
    if (address.size() > kMaxAddressLength) {
        return Error{"is longer than " + std::to_string(kMaxAddressLength) + " characters"};
    }
    if (!Printable(address)) return Error{"must not hold spaces or control characters: " + Quoted(address)};
    if (StartsWith(address, "https://")) return WebAddress(address, AddressKind::Https, 8);
    if (StartsWith(address, "http://")) return WebAddress(address, AddressKind::LoopbackHttp, 7);
    if (StartsWith(address, "file:")) return FileAddress(address, contentFolder);
    return Error{"must start with https://, http:// (to this machine only) or file: (inside the content folder), got " +
                 Quoted(address)};
}

const char* WebOutcomeName(WebOutcome outcome) {
    // With no default case, compilers can warn when a new outcome lacks a name. The return after
    // the switch covers values outside the enum.
    switch (outcome) {
        case WebOutcome::Ok: return "ok";
        case WebOutcome::Refused: return "refused";
        case WebOutcome::Failed: return "failed";
        case WebOutcome::TimedOut: return "timed out";
        case WebOutcome::TooLarge: return "too large";
        case WebOutcome::Cancelled: return "cancelled";
    }
    return "?";
}

const WebAnswer& WebRequest::answer() const {
    static const WebAnswer pending{WebOutcome::Failed, {}, "not answered yet"};
    // Until done() is true the caller gets the fixed placeholder, so answer_ is not read while
    // Finish may still be writing it.
    return done() ? answer_ : pending;
}

void WebRequest::Finish(WebAnswer answer) {
    // The exchange lets just the first caller through; a later answer is dropped and cannot change
    // what readers already hold.
    if (finishing_.exchange(true)) return;
    answer_ = std::move(answer);
    // This must come after answer_ is filled: the release store makes the whole answer visible to
    // a thread that sees the flag through an acquire load.
    done_.store(true, std::memory_order_release);
}

WebAnswer ReadFileAnswer(const RemoteAddress& address, std::size_t maxBytes) {
    if (!files::FileExists(address.file)) {
        return {WebOutcome::Failed, {}, "no such file: " + address.file.generic_string()};
    }
    std::error_code ec;
    const auto size = fs::file_size(address.file, ec);
    // Checking the size first is what gives TooLarge its own outcome. A file of exactly maxBytes
    // passes. If the size cannot be had or the file grows meanwhile, ReadFile applies the same
    // limit and the outcome is Failed.
    if (!ec && size > maxBytes) {
        return {WebOutcome::TooLarge, {}, "larger than " + std::to_string(maxBytes) + " bytes: " + address.file.generic_string()};
    }
    Result<std::string> text = files::ReadFile(address.file, maxBytes);
    if (!text) return {WebOutcome::Failed, {}, text.error()};
    return {WebOutcome::Ok, std::move(*text), {}};
}

FakeWebLoader::FakeWebLoader(fs::path contentFolder, WebLimits limits)
    : contentFolder_(std::move(contentFolder)), limits_(limits) {}

std::shared_ptr<const WebRequest> FakeWebLoader::Get(std::string_view address) {
    auto request = std::make_shared<WebRequest>(std::string(address));
    // Recorded before the check, so refused addresses are listed too, whereas webCalls_ counts
    // only web addresses that passed.
    requested_.emplace_back(address);
    const Result<RemoteAddress> checked = CheckRemoteAddress(address, contentFolder_);
    if (!checked) {
        request->Finish({WebOutcome::Refused, {}, "refused: " + checked.error()});
        return request;
    }
    if (checked->kind == AddressKind::File) {
        request->Finish(ReadFileAnswer(*checked, limits_.maxBytes));
        return request;
    }
    ++webCalls_;
    if (const auto held = held_.find(address); held != held_.end()) {
        // The caller and the waiting list share the request, which stays unanswered until Release
        // finishes it.
        held->second.push_back(request);
        return request;
    }
    request->Finish(Scripted(std::string(address)));
    return request;
}

WebAnswer FakeWebLoader::Scripted(const std::string& address) const {
    const auto it = answers_.find(address);
    if (it == answers_.end()) return {WebOutcome::Failed, {}, "no answer scripted for " + address};
    return it->second;
}

void FakeWebLoader::SetAnswer(std::string address, WebAnswer answer) { answers_[std::move(address)] = std::move(answer); }

// try_emplace keeps the waiting list of an address already held; assigning a new one would drop
// its requests unanswered.
void FakeWebLoader::Hold(std::string address) { held_.try_emplace(std::move(address)); }

void FakeWebLoader::Release(std::string_view address) {
    const auto it = held_.find(address);
    if (it == held_.end()) return;
    // The list is taken out and the hold removed before any request finishes, so a later Get for
    // this address is answered at once. Scripted runs only now, so an answer set while the
    // requests were waiting is the one they receive.
    const std::vector<std::shared_ptr<WebRequest>> waiting = std::move(it->second);
    held_.erase(it);
    for (const auto& r : waiting) r->Finish(Scripted(r->address()));
}

}  // namespace engine
