#pragma once
// Advert pictures on a loopback HTTP server: "/a.png" (64 x 64) and "/b.png" (16 x 16) from the
// test images, "/gone.png" answered 404; and frames run until a condition holds, with real time
// for the sockets in between.
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/network/Http.h"
#include "engine/objects/World.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/TestImages.h"

namespace adverts_test {

class PictureServer {
public:
    PictureServer() {
        for (auto [path, file] : {std::pair{"/a.png", "avatar_64x64_rgba.png"}, std::pair{"/b.png", "avatar_16x16_palette.png"}}) {
            const std::vector<std::uint8_t> bytes = testing_support::TestImage(file);
            m_Server.Server().Get(path, [this, bytes](const httplib::Request&, httplib::Response& response) {
                ++m_Hits;
                response.set_content(std::string(bytes.begin(), bytes.end()), "image/png");
            });
        }
        m_Server.Server().Get("/gone.png", [this](const httplib::Request&, httplib::Response& response) {
            ++m_Hits;
            response.status = 404;
        });
    }
    bool Start() { return m_Server.Start(); }
    std::string Url(const std::string& path) const { return m_Server.Url(path); }
    // Requests answered so far.
    int Hits() const { return m_Hits; }

private:
    testing_support::HttpTestServer m_Server;
    std::atomic<int> m_Hits{0};
};

// Frames until done() (at most 10 s of real time); false when it never held.
inline bool RunFramesUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::World::Get().RunFrames(1);
        engine::Http::Wait(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace adverts_test
