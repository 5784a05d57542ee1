#pragma once
// The name textures of the special race types for the start line's banner. The names are UI texts
// in the current language, so at game start each race type's name object is rendered once,
// through the dedicated camera into a small render texture, and read back into a texture of its
// own, one name per frame. Registers itself in Main (TexGenManager) when created; the race-type
// manager hands the textures out (GetRaceTypeNameTexture).
#include <memory>
#include <vector>

#include "core/utilities/Point2.h"
#include "engine/rendering/Camera.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Routine.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/ui/ObjectLink.h"

namespace engine {
class Texture;
}

class cTextureGenerationManager : public engine::Component {
public:
    engine::ui::ObjectLink<engine::Camera> m_RenderCamera;
    Point2 m_RenderResolution{128, 32};
    // One name object per race type, in race-type order from GIANT (0) on.
    std::vector<engine::ui::ObjectLink<engine::GameObject>> m_RaceTypeNames;
    engine::Coroutine m_RenderRoutine;
    bool m_bIsBusy = false;
    // Entry i: the name of race type i.
    std::vector<std::shared_ptr<engine::Texture>> m_RaceNameTextures;
    // The render texture of the routine running (none between runs).
    std::shared_ptr<engine::RenderTexture> m_RenderTexture;

    void Awake() override;
    void Start() override;
    static void DeclareFields(engine::FieldTable<cTextureGenerationManager>& f);

    // Renders every name anew: a run still going is stopped, its render texture released and
    // the textures made so far dropped, then the names are rendered one per frame.
    void GenerateNameTextures();
    // The render texture the names are drawn into (no depth buffer, 8-bit ARGB in sRGB, no
    // anti-aliasing or mip maps, clamped, bilinear) and the texture read back from it (8-bit
    // RGBA in linear space, no mip maps, bilinear, clamped).
    static std::shared_ptr<engine::RenderTexture> CreateRenderTexture(Point2 size);
    static std::shared_ptr<engine::Texture> CreateTexture2DFromRenderTexture(const engine::RenderTexture& rt);
    // The texture of a race type; none outside the list (NORMAL) or not yet rendered.
    std::shared_ptr<engine::Texture> GetNameTexture(int raceType) const;

private:
    void ReleaseRenderTexture();
    friend engine::Routine RenderNames(engine::ObjectRef<cTextureGenerationManager> self);
};
