/*
 * Keeps a single texture behind a function-local static, made on the first request.
 */
#include "engine/rendering/ScreenBuffer.h"

#include <memory>

#include "engine/device/Screen.h"
#include "engine/objects/World.h"

namespace engine {
namespace {
struct State {
    std::unique_ptr<Texture> buffer;
    State() {
        World::Get().AddServiceHook(FramePhase::WorldReset, [this] { buffer.reset(); });
    }
};
State& S() {
    static State state;
    return state;
}
}  // namespace

Texture& ScreenBuffer::Current() {
    std::unique_ptr<Texture>& buffer = S().buffer;
    // Replacing the buffer destroys the old texture, so callers should fetch it anew rather than
    // hold a reference across a size change or world reset.
    if (!buffer || buffer->width() != Screen::width() || buffer->height() != Screen::height())
        buffer = std::make_unique<Texture>("Screen", Screen::width(), Screen::height(), TextureFormat::RGB24);
    return *buffer;
}

}  // namespace engine
