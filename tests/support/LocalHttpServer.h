// A tiny HTTP server on 127.0.0.1 for the tests of downloads and web pages, answering each path as it was told to.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace runtime::testing {

class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        bool announceLength = true;  // false: no Content-Length, the body ends when the connection closes
        bool silent = false;         // true: takes the request and never answers
        std::string location;        // sent as Location, for redirects
        std::string encoding;        // sent as Content-Encoding
        bool held = false;           // true: answers only once the test releases the path

        static Answer ok(std::string body);
        static Answer withoutLength(std::string body);
        static Answer never();
        static Answer redirect(std::string location);
        static Answer notFound();
        static Answer encoded(std::string body, std::string encoding);
        // A small HTML page with the title, under the status.
        static Answer page(int status, const std::string& title);
        // Answers like ok, once release(path) has been called.
        static Answer heldBack(std::string body);
    };

    LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;
    ~LocalHttpServer();

    // Call before the first request; unknown paths get 404.
    void answer(const std::string& path, Answer answer);
    std::string address(const std::string& path) const;
    // The head of the last request for the path, empty while none arrived.
    std::string requestHead(const std::string& path) const;
    // Lets the held answers of the path go out.
    void release(const std::string& path);

private:
    void acceptConnections();
    void serve(int connection);

    int listener_;
    int port_;
    std::atomic<bool> stopping_{false};
    std::map<std::string, Answer> answers_;
    mutable std::mutex requestsMutex_;
    std::map<std::string, std::string> requestHeads_;
    std::mutex releasedMutex_;
    std::set<std::string> released_;
    std::mutex connectionsMutex_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace runtime::testing
