#include "engine/rendering/RenderTexture.h"

#include "engine/objects/World.h"

namespace engine {

namespace {
struct State {
    std::shared_ptr<RenderTexture> active;
    int created = 0;
    State() {
        World::Get().AddServiceHook(FramePhase::WorldReset, [this] { active.reset(); });
    }
};
State& S() {
    static auto* state = new State();  // never destroyed: render textures alive at exit still reach it
    return *state;
}
}  // namespace

RenderTexture::~RenderTexture() { Release(); }

bool RenderTexture::Create() {
    if (!m_bCreated && width() > 0 && height() > 0) {
        m_bCreated = true;
        ++S().created;
    }
    return m_bCreated;
}

void RenderTexture::Release() {
    if (!m_bCreated) return;
    m_bCreated = false;
    --S().created;
}

void RenderTexture::Clear(Color32 colour) { std::fill(pixels().begin(), pixels().end(), colour); }

std::shared_ptr<RenderTexture> RenderTexture::active() { return S().active; }
void RenderTexture::setActive(std::shared_ptr<RenderTexture> texture) { S().active = std::move(texture); }
int RenderTexture::CreatedCount() { return S().created; }

}  // namespace engine
