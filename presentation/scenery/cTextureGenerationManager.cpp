/*
 * Turns name objects into textures with a coroutine that shares one camera and one render texture
 * across all names. Awake puts the camera and names into an idle, hidden state, and Start begins
 * the first run. In a run each name is shown, drawn after the frame's end, read back and hidden
 * again. GenerateNameTextures can be called again at any point in a run, because it undoes the
 * unfinished one first.
 */
#include "presentation/scenery/cTextureGenerationManager.h"

#include "core/Main.h"
#include "engine/objects/ComponentType.h"
#include "engine/objects/GameObject.h"

JETRACE_COMPONENT(cTextureGenerationManager)

void cTextureGenerationManager::DeclareFields(engine::FieldTable<cTextureGenerationManager>& f) {
    f.Add("m_RenderCamera", &cTextureGenerationManager::m_RenderCamera);
    f.Add("m_RaceTypeNames", &cTextureGenerationManager::m_RaceTypeNames);
}

void cTextureGenerationManager::Awake() {
    Main::TexGenManager = this;
    Main::ClassInitialised(this);
    if (engine::Camera* camera = m_RenderCamera.Get(gameObject())) {
        camera->targetTexture = nullptr;
        camera->forceIntoRenderTexture = true;
        // The camera is disabled as a component too, so activating its object later does not make
        // it draw by itself; RenderNames calls Render when a name is ready.
        camera->SetEnabled(false);
        camera->gameObject().SetActive(false);
    }
    for (auto& name : m_RaceTypeNames)
        if (engine::GameObject* g = name.Get(gameObject())) g->SetActive(false);
    m_bIsBusy = false;
}

void cTextureGenerationManager::Start() { GenerateNameTextures(); }

// The owner is held as an ObjectRef, not a plain pointer, so the routine can tell after each wait
// whether it was destroyed meanwhile.
engine::Routine RenderNames(engine::ObjectRef<cTextureGenerationManager> self) {
    self->m_bIsBusy = true;
    if (engine::Camera* camera = self->m_RenderCamera.get()) camera->gameObject().SetActive(true);
    self->m_RenderTexture = cTextureGenerationManager::CreateRenderTexture(self->m_RenderResolution);
    if (engine::Camera* camera = self->m_RenderCamera.get()) camera->targetTexture = self->m_RenderTexture;
    for (size_t i = 0; i < self->m_RaceTypeNames.size(); ++i) {
        engine::GameObject* name = self->m_RaceTypeNames[i].get();
        if (name) name->SetActive(true);
        // The text is laid out by the end of the frame.
        co_await engine::EndOfFrame{};
        if (!self) co_return;
        const std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
        // The previously active texture is put back after the read, so other rendering is not
        // redirected into this one.
        engine::RenderTexture::setActive(self->m_RenderTexture);
        // The render texture is reused, so without this the previous name would remain behind the
        // next one.
        self->m_RenderTexture->Clear({0, 0, 0, 0});
        if (engine::Camera* camera = self->m_RenderCamera.get()) camera->Render();
        // An entry is added even when the name object is missing, giving a blank texture, because
        // skipping it would shift every later race type by one.
        self->m_RaceNameTextures.push_back(cTextureGenerationManager::CreateTexture2DFromRenderTexture(*self->m_RenderTexture));
        engine::RenderTexture::setActive(previous);
        // The object is looked up again since it may have been destroyed during the wait.
        if ((name = self->m_RaceTypeNames[i].get())) name->SetActive(false);
    }
    engine::Camera* camera = self->m_RenderCamera.get();
    // The camera lets go of the render texture before it is destroyed below.
    if (camera) camera->targetTexture = nullptr;
    self->ReleaseRenderTexture();
    self->m_bIsBusy = false;
    if (camera) camera->gameObject().SetActive(false);
}

void cTextureGenerationManager::GenerateNameTextures() {
    // The old routine must stop first, or it would go on adding entries to the list cleared below.
    if (m_RenderRoutine) StopCoroutine(m_RenderRoutine);
    // A run cut short leaves neither its render texture nor a half list behind.
    if (engine::Camera* camera = m_RenderCamera.get()) camera->targetTexture = nullptr;
    ReleaseRenderTexture();
    for (auto& name : m_RaceTypeNames)
        if (engine::GameObject* g = name.get()) g->SetActive(false);
    m_RaceNameTextures.clear();
    m_RenderRoutine = StartCoroutine(RenderNames(this));
}

void cTextureGenerationManager::ReleaseRenderTexture() {
    if (!m_RenderTexture) return;
    // A texture about to be destroyed must not stay the active render target.
    if (engine::RenderTexture::active() == m_RenderTexture) engine::RenderTexture::setActive(nullptr);
    m_RenderTexture->Release();
    m_RenderTexture->Destroy();
    m_RenderTexture.reset();
}

std::shared_ptr<engine::RenderTexture> cTextureGenerationManager::CreateRenderTexture(Point2 size) {
    auto rt = std::make_shared<engine::RenderTexture>(size.x, size.y, 0, engine::RenderTextureFormat::ARGB32);
    rt->sRGB = true;
    rt->dimension = 2;
    rt->antiAliasing = 1;
    rt->useMipMap = false;
    rt->wrapMode = engine::TextureWrapMode::Clamp;
    rt->filterMode = engine::FilterMode::Bilinear;
    rt->anisoLevel = 1;
    rt->Create();
    return rt;
}

std::shared_ptr<engine::Texture> cTextureGenerationManager::CreateTexture2DFromRenderTexture(const engine::RenderTexture& rt) {
    auto texture = std::make_shared<engine::Texture>("RaceTypeName", rt.width(), rt.height());
    texture->mipChain = false;
    texture->linear = true;
    texture->filterMode = engine::FilterMode::Bilinear;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    texture->ReadPixels(rt);
    texture->Apply();
    return texture;
}

std::shared_ptr<engine::Texture> cTextureGenerationManager::GetNameTexture(int raceType) const {
    // The list grows as names are rendered, so the upper bound also covers a name still to come:
    // with 2 done, race type 3 gives null.
    if (raceType < 0 || static_cast<size_t>(raceType) >= m_RaceNameTextures.size()) return nullptr;
    return m_RaceNameTextures[static_cast<size_t>(raceType)];
}
