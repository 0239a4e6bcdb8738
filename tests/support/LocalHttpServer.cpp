/*
 * Serves prepared answers over loopback, one request per connection. The constructor starts an
 * acceptor thread, which gives each accepted connection its own thread in serve(): that reads the
 * request head, stores it under its path, looks the path up in answers_, sends what it finds and
 * closes. The waits are short polls that recheck stopping_, so the destructor can join the threads
 * soon after setting it. requestHeads_ and released_ are shared with the test under mutexes;
 * answers_ has none, so it must be filled before requests arrive.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace runtime::testing {

using Answer = LocalHttpServer::Answer;

namespace {

// False on a timeout and also when poll() fails; the callers then check stopping_ and try again. A
// connection closed by the client counts as readable, and recv() then returns 0.
bool waitReadable(int socket, int timeoutMs) {
    pollfd entry{socket, POLLIN, 0};
    return poll(&entry, 1, timeoutMs) > 0;
}

void sendAll(int socket, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send() may take only part of the data, so each turn goes on from the first unsent byte.
        // MSG_NOSIGNAL makes a closed connection an error return; without it SIGPIPE would end the
        // test binary.
        ssize_t written = send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) return;  // the client gave up, as it should on a body over its limit
        sent += static_cast<std::size_t>(written);
    }
}

Answer make(int status, std::string body, bool announceLength, bool silent, std::string location) {
    Answer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.announceLength = announceLength;
    answer.silent = silent;
    answer.location = std::move(location);
    return answer;
}

}  // namespace

Answer Answer::ok(std::string body) { return make(200, std::move(body), true, false, ""); }
Answer Answer::withoutLength(std::string body) { return make(200, std::move(body), false, false, ""); }
Answer Answer::never() { return make(200, "", true, true, ""); }
Answer Answer::redirect(std::string location) { return make(302, "", true, false, std::move(location)); }
Answer Answer::notFound() { return make(404, "not here", true, false, ""); }
Answer Answer::encoded(std::string body, std::string encoding) {
    Answer answer = ok(std::move(body));
    answer.encoding = std::move(encoding);
    return answer;
}
Answer Answer::page(int status, const std::string& title) {
    return make(status, "<html><head><title>" + title + "</title></head><body>page</body></html>", true, false, "");
}
Answer Answer::heldBack(std::string body) {
    Answer answer = ok(std::move(body));
    answer.held = true;
    return answer;
}

LocalHttpServer::LocalHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system pick a free one; getsockname() below reads back
    // which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0) {
        throw std::runtime_error("the test server cannot listen");
    }
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptConnections(); });
}

LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    // The acceptor ends first: after that nothing adds to connections_, so the loop can join them
    // without the lock.
    acceptor_.join();
    for (auto& connection : connections_) connection.join();
    close(listener_);
}

void LocalHttpServer::answer(const std::string& path, Answer answer) { answers_[path] = std::move(answer); }

std::string LocalHttpServer::address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string LocalHttpServer::requestHead(const std::string& path) const {
    std::lock_guard lock(requestsMutex_);
    auto found = requestHeads_.find(path);
    return found != requestHeads_.end() ? found->second : "";
}

void LocalHttpServer::release(const std::string& path) {
    std::lock_guard lock(releasedMutex_);
    released_.insert(path);
}

void LocalHttpServer::acceptConnections() {
    while (!stopping_) {
        if (!waitReadable(listener_, 20)) continue;
        int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        std::lock_guard lock(connectionsMutex_);
        connections_.emplace_back([this, connection] { serve(connection); });
    }
}

void LocalHttpServer::serve(int connection) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && !stopping_) {
        if (!waitReadable(connection, 20)) continue;
        ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    // For "GET /a HTTP/1.1" the first space is at 3, so pathStart is 4, and the next space at 6
    // leaves "/a". With no request at all, npos + 1 wraps to 0 and the path is empty.
    std::size_t pathStart = request.find(' ') + 1;
    std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
    {
        std::lock_guard lock(requestsMutex_);
        requestHeads_[path] = request.substr(0, request.find("\r\n\r\n"));
    }
    auto found = answers_.find(path);
    Answer answer = found != answers_.end() ? found->second : Answer::notFound();
    // Paths stay in released_, so a release made before the request counts, and later requests for
    // the path go straight through.
    auto isReleased = [&] {
        std::lock_guard lock(releasedMutex_);
        return released_.count(path) != 0;
    };
    while (answer.held && !isReleased() && !stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The connection stays open until the server stops, since closing it now would show the client
    // an end and not a wait.
    if (answer.silent) {
        while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } else {
        std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " Whatever\r\nConnection: close\r\n";
        if (answer.announceLength) head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
        if (!answer.location.empty()) head += "Location: " + answer.location + "\r\n";
        if (!answer.encoding.empty()) head += "Content-Encoding: " + answer.encoding + "\r\n";
        sendAll(connection, head + "\r\n");
        sendAll(connection, answer.body);
    }
    close(connection);
}

}  // namespace runtime::testing
