// The real web loader: libcurl's multi interface on one worker thread, so a fetch in flight can
// be woken and ended at once when the loader goes away, whatever the far end does.
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <curl/curl.h>

#include "engine/platform/web_loader.hpp"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Runs from the constructor, ahead of the other libcurl calls. The once_flag lets several loaders
// be created, even on different threads, with a single initialisation.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// to_chars gives the shortest text that reads back as the same double, so 10.0 becomes "10 s" and
// 2.5 becomes "2.5 s".
std::string SecondsText(double seconds) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, seconds).ptr;
    return std::string(buf, end) + " s";
}

// What Collect gathers for one transfer. tooLarge records why it stopped, because libcurl reports
// only a general write error.
struct Body {
    std::string text;
    std::size_t max = 0;
    bool tooLarge = false;
};

// libcurl calls this for each piece of the answer. The size is tested before appending, so text
// never grows past max; an answer of exactly max bytes still fits.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t n = size * count;
    if (body->text.size() + n > body->max) {
        body->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    body->text.append(data, n);
    return n;
}

struct Transfer {
    CURLcode code = CURLE_OK;
    long status = 0;
    Body body;
    std::string redirect;
    std::string error;
    bool cancelled = false;
};

}  // namespace

// State shared by the callers of Get and the worker. The mutex guards waiting and stopping; stop
// repeats the closing signal as an atomic so that Perform can test it during a transfer without
// the lock. Once the worker runs, it alone drives transfers on multi, one at a time.
struct CurlWebLoader::Impl {
    std::filesystem::path contentFolder;
    WebLimits limits;
    CURLM* multi = nullptr;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<WebRequest>> waiting;
    bool stopping = false;
    std::atomic<bool> stop{false};
    std::thread worker;

    void Run() {
        while (true) {
            std::shared_ptr<WebRequest> request;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || !waiting.empty(); });
                if (stopping) break;
                request = std::move(waiting.front());
                waiting.pop_front();
            }
            // The lock is released by now, so Get can queue more requests while this fetch takes
            // its time.
            request->Finish(Fetch(request->address()));
        }
        // Requests still queued at closing are answered as Cancelled instead of being left
        // unfinished.
        std::lock_guard lock(mutex);
        for (const auto& r : waiting) r->Finish({WebOutcome::Cancelled, {}, "the loader closed"});
        waiting.clear();
    }

    // Follows redirects by hand so that every hop passes CheckRemoteAddress. One deadline covers
    // the whole chain: with a 10 s limit, a first hop of 4 s leaves about 6000 ms for the second.
    WebAnswer Fetch(const std::string& address) {
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(limits.timeoutSeconds));
        std::string url = address;
        for (int hop = 0;; ++hop) {
            const Result<RemoteAddress> checked = CheckRemoteAddress(url, contentFolder);
            if (!checked) return {WebOutcome::Refused, {}, "redirect refused: " + checked.error()};
            if (checked->kind == AddressKind::File) {
                return {WebOutcome::Refused, {}, "redirect refused: a web answer never leads to a file"};
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            // Must be caught here, because libcurl takes a timeout of 0 to mean no limit. Less
            // than a whole millisecond left also counts as timed out.
            if (left <= 0) return {WebOutcome::TimedOut, {}, "timed out after " + SecondsText(limits.timeoutSeconds)};

            Transfer t = Perform(*checked, left);
            // The order of these tests matters. A cancelled transfer still has code CURLE_OK, and
            // an oversized one usually ends as a write error, so both must be recognised before
            // the general code check.
            if (t.cancelled) return {WebOutcome::Cancelled, {}, "the loader closed"};
            if (t.body.tooLarge || t.code == CURLE_FILESIZE_EXCEEDED) {
                return {WebOutcome::TooLarge, {}, "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes"};
            }
            if (t.code == CURLE_OPERATION_TIMEDOUT) {
                return {WebOutcome::TimedOut, {}, "timed out after " + SecondsText(limits.timeoutSeconds)};
            }
            if (t.code != CURLE_OK) {
                return {WebOutcome::Failed, {}, t.error.empty() ? curl_easy_strerror(t.code) : t.error};
            }
            if (t.status >= 300 && t.status < 400) {
                if (t.redirect.empty()) return {WebOutcome::Failed, {}, "HTTP " + std::to_string(t.status) + " without a location"};
                // hop counts the redirects already followed. With maxRedirects 3, hops 0 to 2 may
                // redirect and a redirect on hop 3 fails, so at most four requests are made.
                if (hop >= limits.maxRedirects) return {WebOutcome::Failed, {}, "too many redirects"};
                url = t.redirect;
                continue;
            }
            if (t.status < 200 || t.status >= 300) return {WebOutcome::Failed, {}, "HTTP " + std::to_string(t.status)};
            return {WebOutcome::Ok, std::move(t.body.text), {}};
        }
    }

    // Runs one request without following redirects and blocks the worker until it completes, fails
    // or is cancelled. The easy handle holds pointers to t.body and error, so both must stay in
    // place until it is cleaned up.
    Transfer Perform(const RemoteAddress& address, long long millisecondsLeft) {
        Transfer t;
        t.body.max = limits.maxBytes;
        CURL* easy = curl_easy_init();
        if (!easy) {
            t.code = CURLE_OUT_OF_MEMORY;
            return t;
        }
        char error[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(easy, CURLOPT_URL, address.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are checked against the address rules here, one hop at a time.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(millisecondsLeft));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(millisecondsLeft));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t.body);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        // A loopback address goes straight to this machine, never through a proxy.
        if (address.kind == AddressKind::LoopbackHttp) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");

        curl_multi_add_handle(multi, easy);
        int running = 1;
        while (running > 0) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            // A transfer that has just completed is kept even if closing has begun, since this
            // test precedes the one on stop.
            if (running == 0) break;
            if (stop.load()) {
                t.cancelled = true;
                break;
            }
            // Returns early on network activity or on the destructor's curl_multi_wakeup. A wakeup
            // sent just before this call still counts, and stop is tested again straight
            // afterwards.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
            if (stop.load()) {
                t.cancelled = true;
                break;
            }
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) t.code = msg->data.result;
        }
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t.status);
        char* redirect = nullptr;
        // libcurl gives the target as an absolute URL even when the Location header was relative.
        // The string belongs to the easy handle, so it is copied before the cleanup.
        if (curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK && redirect) t.redirect = redirect;
        t.error = error;
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        return t;
    }
};

CurlWebLoader::CurlWebLoader(std::filesystem::path contentFolder, WebLimits limits) : impl_(std::make_unique<Impl>()) {
    GlobalInit();
    impl_->contentFolder = std::move(contentFolder);
    impl_->limits = limits;
}

// The order is essential: both flags are set before the wakeups, so a woken worker sees them; the
// join comes before the multi handle and Impl are destroyed, because the worker uses both.
CurlWebLoader::~CurlWebLoader() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stop = true;
    impl_->wake.notify_all();
    if (impl_->multi) curl_multi_wakeup(impl_->multi);
    if (impl_->worker.joinable()) impl_->worker.join();
    for (const auto& r : impl_->waiting) r->Finish({WebOutcome::Cancelled, {}, "the loader closed"});
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

const WebLimits& CurlWebLoader::limits() const { return impl_->limits; }

// Refusals and file addresses are answered on the calling thread before this returns. Only web
// addresses are queued for the worker.
std::shared_ptr<const WebRequest> CurlWebLoader::Get(std::string_view address) {
    auto request = std::make_shared<WebRequest>(std::string(address));
    const Result<RemoteAddress> checked = CheckRemoteAddress(address, impl_->contentFolder);
    if (!checked) {
        request->Finish({WebOutcome::Refused, {}, "refused: " + checked.error()});
        return request;
    }
    if (checked->kind == AddressKind::File) {
        request->Finish(ReadFileAnswer(*checked, impl_->limits.maxBytes));
        return request;
    }
    std::lock_guard lock(impl_->mutex);
    // The fetch in progress has already left the queue and does not count: with maxWaiting 2, one
    // can run while two wait, and the next is refused.
    if (impl_->waiting.size() >= impl_->limits.maxWaiting) {
        request->Finish({WebOutcome::Refused, {}, "refused: too many fetches waiting"});
        return request;
    }
    if (!impl_->worker.joinable()) {
        // The worker and its curl handle come with the first web fetch; a game that makes
        // none starts no thread.
        impl_->multi = curl_multi_init();
        if (!impl_->multi) {
            request->Finish({WebOutcome::Failed, {}, "libcurl could not start"});
            return request;
        }
        // Starts after multi is set, and Run's first step needs the mutex held here, so the worker
        // cannot look at the queue before the request is in it.
        impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
    }
    impl_->waiting.push_back(request);
    impl_->wake.notify_one();
    return request;
}

}  // namespace engine
