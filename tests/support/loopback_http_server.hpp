#pragma once
// A tiny HTTP server on a loopback port of its own, for the web loader's tests and benchmarks:
// one thread with a listening socket, each path answered with the raw bytes it was given (or
// never answered, a hang). It counts what it was asked and how many connections were open at
// once. Stopping wakes the thread through a pipe; nothing here sleeps or waits on a timer.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/frame_loop.hpp"

namespace bwtest {

// Runs whole frames until `done` holds, for answers that arrive from another thread. The bound
// is real time, since how many frames a loopback answer takes depends on the machine; a hang
// shows as false once it has passed.
template <class Pred>
bool RunFramesUntil(engine::FrameLoop& loop, Pred done, double boundSeconds = 30.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                             std::chrono::duration<double>(boundSeconds));
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        loop.RunFrames(1);
    }
    return true;
}

class LoopbackHttpServer {
public:
    struct Reply {
        std::string raw;  // the whole response, status line to body
        bool hang = false;
    };

    static Reply Text(std::string_view body, int status = 200) {
        std::string raw = "HTTP/1.1 " + std::to_string(status) + (status < 300 ? " OK" : " Not OK") + "\r\n";
        raw += "Content-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        raw += body;
        return {raw, false};
    }
    // A body sent without a length, in chunks: the size is known only as it arrives.
    static Reply Chunked(std::string_view body) {
        std::string raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        for (std::size_t i = 0; i < body.size(); i += 100) {
            const std::string_view part = body.substr(i, 100);
            char size[16];
            std::snprintf(size, sizeof size, "%zx\r\n", part.size());
            raw += size;
            raw += part;
            raw += "\r\n";
        }
        return {raw + "0\r\n\r\n", false};
    }
    static Reply Redirect(std::string_view location, int status = 302) {
        return {"HTTP/1.1 " + std::to_string(status) + " Found\r\nLocation: " + std::string(location) +
                    "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                false};
    }
    static Reply Raw(std::string raw) { return {std::move(raw), false}; }
    static Reply Hang() { return {{}, true}; }

    LoopbackHttpServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listen_ < 0) throw std::runtime_error("socket failed");
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;  // a free port, chosen by the system
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 16) != 0) {
            ::close(listen_);
            throw std::runtime_error("bind or listen failed");
        }
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        if (::pipe2(wake_, O_CLOEXEC) != 0) {
            ::close(listen_);
            throw std::runtime_error("pipe failed");
        }
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        const char stop = 's';
        (void)!::write(wake_[1], &stop, 1);
        thread_.join();
        ::close(wake_[0]);
        ::close(wake_[1]);
        ::close(listen_);
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }

    // Unknown paths get a 404.
    void Set(std::string path, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[std::move(path)] = std::move(reply);
    }
    int Requests(std::string_view path) const {
        std::lock_guard lock(mutex_);
        const auto it = counts_.find(std::string(path));
        return it == counts_.end() ? 0 : it->second;
    }
    int TotalRequests() const {
        std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& [path, count] : counts_) n += count;
        return n;
    }
    int MaxOpenAtOnce() const { return maxOpen_.load(); }

private:
    struct Conn {
        int fd;
        std::string in;
        bool hung = false;
    };

    void Serve() {
        std::vector<Conn> conns;
        while (true) {
            std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
            for (const Conn& c : conns) fds.push_back({c.fd, POLLIN, 0});
            if (::poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (fds[0].revents != 0) break;
            std::vector<int> closed;
            for (std::size_t i = 0; i + 2 < fds.size(); ++i) {
                if (fds[i + 2].revents == 0) continue;
                Conn& c = conns[i];
                char buf[2048];
                const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
                if (n <= 0) {  // the client went away (a hung request it gave up on, too)
                    closed.push_back(c.fd);
                    continue;
                }
                if (c.hung) continue;
                c.in.append(buf, static_cast<std::size_t>(n));
                if (c.in.find("\r\n\r\n") == std::string::npos) continue;
                const Reply reply = Answer(PathOf(c.in));
                if (reply.hang) {
                    c.hung = true;
                    continue;
                }
                Send(c.fd, reply.raw);
                closed.push_back(c.fd);
            }
            for (int fd : closed) {
                ::close(fd);
                conns.erase(std::find_if(conns.begin(), conns.end(), [fd](const Conn& c) { return c.fd == fd; }));
            }
            // New connections after the closed ones, so a client that hangs up and calls again
            // counts as one open at a time.
            if (fds[1].revents & POLLIN) {
                const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    conns.push_back({fd, {}, false});
                    maxOpen_ = std::max(maxOpen_.load(), static_cast<int>(conns.size()));
                }
            }
        }
        for (const Conn& c : conns) ::close(c.fd);
    }

    static std::string PathOf(const std::string& request) {
        const std::size_t start = request.find(' ');
        const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        return end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
    }

    Reply Answer(const std::string& path) {
        std::lock_guard lock(mutex_);
        ++counts_[path];
        const auto it = replies_.find(path);
        return it == replies_.end() ? Text("no such page", 404) : it->second;
    }

    static void Send(int fd, const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;  // the client stopped reading (an answer it refused as too large)
            sent += static_cast<std::size_t>(n);
        }
        ::shutdown(fd, SHUT_WR);
    }

    int listen_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> counts_;
    std::atomic<int> maxOpen_{0};
};

}  // namespace bwtest
