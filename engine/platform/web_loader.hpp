#pragma once
// Small plain-text answers fetched by address, for the remote switches. The game never waits:
// Get returns at once with a request that the main thread polls (a routine's WaitUntil on
// done()), and the answer is read only after done() is true.
//
// Addresses: "https://" to any host; "http://" only to this machine (localhost, 127.x.x.x or
// [::1]), so tests can run a local server; "file:" only inside the content folder the loader
// was given ("file:remote/x.txt" relative to it, or "file:///abs/path" inside it). Anything else
// is refused, at settings load (CheckRemoteAddress) and again at fetch time, for redirects too
// (a redirect never leads to a file:). Every answer is capped in size and every web fetch in
// time: a slow or hostile host costs a time-out, never a stall or a large read.
//
// The real loader fetches with libcurl on one worker thread of its own, one request at a time
// in the order asked; file: answers are read at once (a capped read of a regular file). The
// fake one answers from a script and records what was asked, for tests and seeded runs.
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/result.hpp"

namespace engine {

struct WebLimits {
    double timeoutSeconds = 10.0;  // a whole web fetch, redirects included
    std::size_t maxBytes = 1024;   // an answer's body
    int maxRedirects = 3;
    std::size_t maxWaiting = 8;    // requests queued behind the one in flight; more are refused
};

enum class AddressKind { Https, LoopbackHttp, File };

struct RemoteAddress {
    AddressKind kind = AddressKind::Https;
    std::string url;             // as fetched: the address itself, or "file:" + the absolute path
    std::filesystem::path file;  // for File: the file, absolute and normalised
};

// The address as the loader would fetch it, or why it is refused ("must start with ...").
// File addresses must resolve inside `contentFolder` (links followed), which must be given.
Result<RemoteAddress> CheckRemoteAddress(std::string_view address, const std::filesystem::path& contentFolder);
// localhost, a dotted 127.x.x.x address, or [::1].
bool IsLoopbackHost(std::string_view host);

enum class WebOutcome {
    Ok,         // a 2xx answer within the limits
    Refused,    // the address (or a redirect) breaks the rules; nothing was fetched from it
    Failed,     // no connection, an HTTP error status, a broken answer, a missing file
    TimedOut,
    TooLarge,
    Cancelled,  // the loader went away first
};
const char* WebOutcomeName(WebOutcome outcome);

struct WebAnswer {
    WebOutcome outcome = WebOutcome::Failed;
    std::string text;     // the body, when Ok
    std::string message;  // why not, otherwise
    bool ok() const { return outcome == WebOutcome::Ok; }
};

// One fetch, shared between the loader and the caller.
class WebRequest {
public:
    explicit WebRequest(std::string address) : address_(std::move(address)) {}
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& address() const { return address_; }
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Valid once done(); before that it reads as a failure.
    const WebAnswer& answer() const;

    // A loader's side: gives the answer; later calls are ignored.
    void Finish(WebAnswer answer);

private:
    std::string address_;
    WebAnswer answer_;
    std::atomic<bool> finishing_{false};
    std::atomic<bool> done_{false};
};

class WebLoader {
public:
    virtual ~WebLoader() = default;
    // Never blocks on the network. The request may already be done (a refused address, a file).
    virtual std::shared_ptr<const WebRequest> Get(std::string_view address) = 0;
};

// The answer for a file: address, read now within the limits.
WebAnswer ReadFileAnswer(const RemoteAddress& address, std::size_t maxBytes);

// libcurl on a worker thread. Certificates are checked as the system's libcurl does; proxies
// from the environment apply to https only. Destroying the loader ends the fetch in flight at
// once and cancels the waiting ones.
class CurlWebLoader final : public WebLoader {
public:
    explicit CurlWebLoader(std::filesystem::path contentFolder, WebLimits limits = {});
    ~CurlWebLoader() override;
    CurlWebLoader(const CurlWebLoader&) = delete;
    CurlWebLoader& operator=(const CurlWebLoader&) = delete;

    std::shared_ptr<const WebRequest> Get(std::string_view address) override;
    const WebLimits& limits() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Tests and seeded runs: http(s) addresses get their scripted answer (an unscripted one fails
// with "no answer scripted"), at once or when released; file: addresses are read for real
// inside the content folder. Single-threaded: everything happens in the caller's thread.
class FakeWebLoader final : public WebLoader {
public:
    explicit FakeWebLoader(std::filesystem::path contentFolder = {}, WebLimits limits = {});

    std::shared_ptr<const WebRequest> Get(std::string_view address) override;

    void SetAnswer(std::string address, WebAnswer answer);
    void SetText(std::string address, std::string text) { SetAnswer(std::move(address), {WebOutcome::Ok, std::move(text), {}}); }
    // Requests to `address` stay pending until Release, which answers them as scripted.
    void Hold(std::string address);
    void Release(std::string_view address);

    // Every address asked for, in order, refused ones included.
    const std::vector<std::string>& Requested() const { return requested_; }
    // How many of them went to the web (http or https and allowed).
    int WebCalls() const { return webCalls_; }

private:
    WebAnswer Scripted(const std::string& address) const;

    std::filesystem::path contentFolder_;
    WebLimits limits_;
    std::map<std::string, WebAnswer, std::less<>> answers_;
    std::map<std::string, std::vector<std::shared_ptr<WebRequest>>, std::less<>> held_;
    std::vector<std::string> requested_;
    int webCalls_ = 0;
};

}  // namespace engine
