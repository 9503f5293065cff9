/*
 * One thread accepts connections and hands each to a thread of its own, which reads the request up
 * to the blank line, looks the path up among the routes, lets the handler write the answer and
 * closes the socket. Routes, hit counts and the list of connection threads are shared under one
 * mutex, which is not held while a handler runs. The stop flag is polled by both kinds of thread
 * and passed to handlers, so a handler that waits must watch it or Stop will hang in its join.
 */
#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: a handler per path, one thread per connection, and
// a stop that ends every connection (a handler that never answers included) within a fraction of a second.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
  public:
    // Writes the answer on `fd`; `stopping` turns true when the server stops.
    using Handler = std::function<void(int fd, const std::atomic<bool>& stopping)>;

    LocalHttpServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        // The port stays zero from the initializer, so the system picks a free one; getsockname
        // below reads it back for Url.
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        listen(listen_, 16);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~LocalHttpServer() { Stop(); }

    void Stop() {
        // The exchange lets only the first call do the work, so the destructor may follow an
        // explicit Stop.
        if (stopping_.exchange(true)) return;
        // The acceptor goes first: once it has ended, nothing polls the listening socket and no
        // connection thread can be added.
        acceptor_.join();
        close(listen_);
        std::vector<std::thread> open;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Taken out under the lock but joined outside it, since a connection thread needs the
            // same mutex to find its route and would otherwise deadlock with the join.
            open.swap(connections_);
        }
        for (auto& t : open) t.join();
    }

    void On(const std::string& path, Handler h) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = std::move(h);
    }
    // A fixed answer.
    void Serve(const std::string& path, int status, const std::string& body,
               const std::string& type = "text/plain", const std::string& extraHeaders = "") {
        // Captures copies of the arguments, as the handler outlives this call.
        On(path, [=](int fd, const std::atomic<bool>&) {
            Send(fd, Head(status, body.size(), type, extraHeaders) + body);
        });
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Requests are counted before their handler runs, unrouted paths included. Asking for an
        // unknown path adds a zero entry.
        return hits_[path];
    }

    // Each line in `extra` must bring its own CRLF, because the Connection header follows
    // directly.
    static std::string Head(int status, size_t length, const std::string& type,
                            const std::string& extra = "") {
        return "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") +
               "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(length) + "\r\n" +
               extra + "Connection: close\r\n\r\n";
    }
    static bool Send(int fd, const std::string& data) {
        size_t off = 0;
        while (off < data.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that has gone away into an error return instead of a SIGPIPE that would end the test
            // process.
            const ssize_t n = send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return false;
            off += size_t(n);
        }
        return true;
    }

  private:
    void Accept() {
        while (!stopping_) {
            pollfd p{listen_, POLLIN, 0};
            // The 50 ms limit brings the loop back to the stop flag even when nobody connects.
            if (poll(&p, 1, 50) <= 0) continue;
            const int fd = accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            connections_.emplace_back([this, fd] { Answer(fd); });
        }
    }
    void Answer(int fd) {
        std::string req;
        char buf[2048];
        // Ends at the blank line after the headers, at 64 KB, when the peer closes or on stop. A
        // body is not waited for.
        while (req.find("\r\n\r\n") == std::string::npos && req.size() < 65536 && !stopping_) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, size_t(n));
        }
        const size_t sp1 = req.find(' '), sp2 = req.find(' ', sp1 + 1);
        // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, giving the six characters
        // "/a?x=1"; a query string is thus part of the route key.
        const std::string path = sp1 == std::string::npos ? "" : req.substr(sp1 + 1, sp2 - sp1 - 1);
        Handler h;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++hits_[path];
            auto it = routes_.find(path);
            // Copied so that it can run without the lock, even if On replaces the route meanwhile.
            if (it != routes_.end()) h = it->second;
        }
        if (h)
            h(fd, stopping_);
        else
            Send(fd, Head(404, 9, "text/plain") + "not found");
        shutdown(fd, SHUT_RDWR);
        // The descriptor is closed here, so a handler must not close it itself: the number could
        // already belong to another connection.
        close(fd);
    }

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::map<std::string, Handler> routes_;
    std::map<std::string, int> hits_;
};

}  // namespace testing_support
