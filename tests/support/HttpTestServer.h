#pragma once
// A cpp-httplib server on 127.0.0.1 and a free port, run on its own thread for the
// lifetime of the object; with a certificate it speaks https. Handlers that must not answer
// (time-outs, aborts) wait on Hold() until the test ends.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/TlsTestCertificate.h"

namespace testing_support {

class HttpTestServer {
public:
    HttpTestServer() : m_Server(std::make_unique<httplib::Server>()) { Configure(); }
    // An https server with the certificate (which the test must keep alive).
    explicit HttpTestServer(const TlsTestCertificate& certificate)
        : m_Server(std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key())), m_Https(true) {
        Configure();
    }
    ~HttpTestServer() { Stop(); }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    httplib::Server& Server() { return *m_Server; }

    // Binds and starts serving; call after the routes are set.
    bool Start() {
        m_Port = m_Server->bind_to_any_port("127.0.0.1");
        if (m_Port <= 0) return false;
        // The socket is listening already; connections wait in its backlog until the
        // thread accepts them.
        m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
        // stop() only works once the accept loop runs.
        for (int i = 0; i < 5000 && !m_Server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return m_Server->is_running();
    }

    void Stop() {
        Release();
        if (m_Thread.joinable()) {
            m_Server->stop();
            m_Thread.join();
        }
    }

    int Port() const { return m_Port; }
    std::string Url(const std::string& path) const {
        return (m_Https ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(m_Port) + path;
    }

    // Blocks a handler until Release (or a safety limit of 10 s).
    void Hold() {
        ++m_Held;
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Released.wait_for(lock, std::chrono::seconds(10), [this] { return m_Release; });
    }
    int HeldCount() const { return m_Held.load(); }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Release = true;
        }
        m_Released.notify_all();
    }

    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        int port = -1;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

private:
    void Configure() {
        // One request per connection, so stopping never waits on an idle keep-alive.
        m_Server->set_keep_alive_max_count(1);
    }

    std::unique_ptr<httplib::Server> m_Server;
    bool m_Https = false;
    std::thread m_Thread;
    int m_Port = -1;
    std::mutex m_Mutex;
    std::condition_variable m_Released;
    bool m_Release = false;
    std::atomic<int> m_Held{0};
};

}  // namespace testing_support
