/*
 * Steps the phased renderer by hand and checks how a backdrop is built over several frames:
 * terrain first, then environment pieces from the farthest, then two furniture bands, after which
 * the finished texture is swapped to the front. The bucket size is the switch. When off, objects
 * wait in direct queues; when on, they move to phased queues and hold a tag from a fixed pool, and
 * their layer tells whether they are drawn live, in the pass or by the backdrop alone. The last
 * two tests check the displacement table's static functions without any objects.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/Main.h"
#include "engine/rendering/Camera.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Prefab.h"
#include "engine/objects/Transform.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/MeshRenderer.h"
#include "presentation/camera/cCamera.h"
#include "presentation/scenery/cEnvironmentSwapRender.h"
#include "presentation/scenery/cPhasedRender.h"
#include "presentation/scenery/cPhasedRenderAgent.h"
#include "race/track/cSpawnableObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::Color32;
using P = cPhasedRender;
// The largest int stands for off: setting it moves every phased object back to the direct queues.
constexpr int kOff = std::numeric_limits<int>::max();

class PhasedRender : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // The renderer is reached through the camera of the same rig, so tests can watch the main
        // camera's culling mask and backdrop change along with it.
        m_Camera = engine::Prefab::Instantiate(std::string("Camera/CameraRig"))->GetComponent<cCamera>();
        m_Phased = m_Camera->PhasedRender();
    }
    // A track object at z with one renderer (layer 8), optionally with a swap part.
    cSpawnableObject* Piece(float z, bool swapPart = false) {
        auto* o = engine::GameObject::Create("Piece" + std::to_string(m_nPieces++))->AddComponent<cSpawnableObject>();
        o->transform().setLocalPosition({0, 0, z});
        auto* body = engine::GameObject::Create("Body", &o->transform());
        // The layer is set on the Body child, not on the root, and Layer() looks the child up by
        // that name.
        body->setLayer(P::EnvironmentLayer);
        body->AddComponent<engine::MeshRenderer>();
        if (swapPart) {
            auto* part = engine::GameObject::Create("Palm", &body->transform());
            // This offset is relative to Body, so the part's pose within the piece also includes
            // any offset Body has.
            part->transform().setLocalPosition({1, 0, 2});
            part->setLayer(P::EnvironmentLayer);
            part->AddComponent<engine::MeshFilter>()->sharedMesh = engine::Mesh::Named("Palm");
            part->AddComponent<engine::MeshRenderer>();
            part->AddComponent<cEnvironmentSwapRender>()->m_FastMesh = engine::Mesh::Named("PalmFast");
        }
        return o;
    }
    static int Layer(cSpawnableObject* o) { return o->transform().Find("Body")->gameObject().layer(); }
    engine::Camera& PhaseCamera() { return *m_Phased->m_Camera; }
    bool BackdropShown() { return m_Camera->m_Environmentbase.Get(m_Camera->gameObject())->enabled(); }
    // Steps the phased renderer alone. The world's own frame doesn't run, so anything that happens
    // only there needs RunFrames as well.
    void Frame() { m_Phased->FrameStep(*m_Camera); }

    cCamera* m_Camera = nullptr;
    cPhasedRender* m_Phased = nullptr;
    int m_nPieces = 0;
};

TEST_F(PhasedRender, OffTheQueuesFollowTheTrackAndADespawnRemovesItsOwnEntry) {
    std::vector<cSpawnableObject*> env, furniture;
    for (int i = 0; i < 5; ++i) {
        env.push_back(Piece(i * 10.0f));
        // Only the last piece is flagged for the boss pool, which lets the check on back() prove
        // that the flags are queued in the same order as the objects.
        m_Phased->OnSpawnEnvironment(env.back(), i == 4);
    }
    for (int i = 0; i < 3; ++i) {
        furniture.push_back(Piece(i * 5.0f));
        m_Phased->OnSpawnFurniture(furniture.back(), false);
    }
    EXPECT_EQ(m_Phased->m_DirectEnvironmentObjects.size(), 5u);
    EXPECT_EQ(m_Phased->m_EnvironmentObjectsUseBossPool.back(), true);
    m_Phased->OnDespawnEnvironment(env[0]);
    EXPECT_EQ(m_Phased->m_DirectEnvironmentObjects.front().get(), env[1]);

    testing_support::LogCapture log;
    // Taking from the front regardless would remove env[1] here. The entry has to be found by
    // object, leaving env[1], env[3] and env[4] in order.
    m_Phased->OnDespawnEnvironment(env[2]);  // out of spawn order (the boss transition)
    ASSERT_EQ(m_Phased->m_DirectEnvironmentObjects.size(), 3u);
    EXPECT_EQ(m_Phased->m_DirectEnvironmentObjects[0].get(), env[1]);
    EXPECT_EQ(m_Phased->m_DirectEnvironmentObjects[1].get(), env[3]);

    Frame();  // off: nothing at all
    EXPECT_FALSE(PhaseCamera().enabled());
    for (cSpawnableObject* o : {env[1], env[3], env[4]}) m_Phased->OnDespawnEnvironment(o);
    for (cSpawnableObject* o : furniture) m_Phased->OnDespawnFurniture(o);
    EXPECT_TRUE(m_Phased->m_DirectEnvironmentObjects.empty());
    EXPECT_TRUE(m_Phased->m_DirectFurnitureObjects.empty());
    // The flag queues must shrink with the object queues, or a leftover flag would be paired with
    // a later piece.
    EXPECT_TRUE(m_Phased->m_EnvironmentObjectsUseBossPool.empty());
    EXPECT_TRUE(m_Phased->m_FurnitureObjectsUseBossPool.empty());
    EXPECT_TRUE(log.Lines(engine::LogType::Warning).empty());  // out of order is routine
}

TEST_F(PhasedRender, ABucketSizeOfZeroOrLessCountsAsOne) {
    for (int size : {0, -5}) {
        // Switching off first makes each size start from the same state, so -5 isn't just a repeat
        // of the size that 0 already set.
        m_Phased->SetBucketSize(kOff);
        m_Phased->SetBucketSize(size);
        EXPECT_EQ(m_Phased->m_BucketSize, 1) << size;
    }
    const auto front = m_Phased->m_FrontRenderTexture;
    ASSERT_TRUE(front);
    // The size in use is already 1, so this must keep the render texture instead of making a new
    // one.
    m_Phased->SetBucketSize(1);
    EXPECT_EQ(m_Phased->m_FrontRenderTexture, front);  // unchanged
    EXPECT_EQ(front->width(), PhaseCamera().pixelWidth());
    // Two texels for each screen row: one for the whole parts and one for the fractions.
    EXPECT_EQ(m_Phased->m_DisplacementTexture->width(), 2);
}

TEST_F(PhasedRender, SwitchingOnAndOffMovesEveryObjectInItsOrder) {
    std::vector<cSpawnableObject*> env{Piece(100), Piece(110), Piece(120)}, furniture{Piece(80), Piece(90)};
    // These spawn while the renderer is off, so they fill the direct queues and the switch has
    // something to move.
    for (auto* o : env) m_Phased->OnSpawnEnvironment(o, false);
    for (auto* o : furniture) m_Phased->OnSpawnFurniture(o, false);
    m_Phased->SetBucketSize(2);
    ASSERT_EQ(m_Phased->m_PhasedEnvironmentObjects.size(), 3u);
    ASSERT_EQ(m_Phased->m_PhasedFurnitureObjects.size(), 2u);
    EXPECT_TRUE(m_Phased->m_DirectEnvironmentObjects.empty());
    for (size_t i = 0; i < env.size(); ++i) {
        EXPECT_EQ(m_Phased->m_PhasedEnvironmentObjects[i].get(), env[i]);
        EXPECT_EQ(Layer(env[i]), P::OutOfPhaseLiveLayer);  // no backdrop yet: drawn live
        EXPECT_TRUE(m_Phased->m_PhasedEnvironmentTags[i]->m_Live);
    }
    // At z 80 the piece is beyond the second band's start at 70, so it belongs to phase 2.
    EXPECT_EQ(m_Phased->m_PhasedFurnitureTags[0]->m_FurniturePhase, 2);
    EXPECT_TRUE(PhaseCamera().enabled());
    EXPECT_TRUE(m_Phased->m_PhaseRenderAgent);
    // Three environment pieces and two furniture pieces hold one tag each.
    EXPECT_EQ(m_Phased->FreeTagCount(), P::MaxPhaseTags - 5);

    // Even at one piece a frame, terrain, three pieces and two furniture bands take six frames and
    // the swap comes in the seventh, so eight are enough.
    for (int f = 0; f < 8; ++f) Frame();  // a pass completes and the backdrop comes up
    EXPECT_TRUE(BackdropShown());
    // The backdrop already shows the terrain, so the main camera stops drawing it.
    EXPECT_EQ(m_Camera->m_Camera->cullingMask & (1 << P::TerrainPhaseLayer), 0);

    m_Phased->SetBucketSize(kOff);
    ASSERT_EQ(m_Phased->m_DirectEnvironmentObjects.size(), 3u);
    for (size_t i = 0; i < env.size(); ++i) {
        EXPECT_EQ(m_Phased->m_DirectEnvironmentObjects[i].get(), env[i]);
        EXPECT_EQ(Layer(env[i]), P::EnvironmentLayer);
        EXPECT_EQ(env[i]->transform().localPosition().z, 100 + 10.0f * i);
    }
    EXPECT_EQ(m_Phased->m_DirectFurnitureObjects[1].get(), furniture[1]);
    EXPECT_EQ(Layer(furniture[0]), P::EnvironmentLayer);
    EXPECT_FALSE(BackdropShown());
    // The terrain bit has to return with the switch off, or the terrain would vanish together with
    // the backdrop.
    EXPECT_NE(m_Camera->m_Camera->cullingMask & (1 << P::TerrainPhaseLayer), 0);
    EXPECT_FALSE(m_Phased->m_FrontRenderTexture);
    EXPECT_FALSE(PhaseCamera().enabled());
    EXPECT_EQ(m_Phased->FreeTagCount(), P::MaxPhaseTags);
    // The agent and the holder are checked only after a world frame has run; the switch alone is
    // not expected to have cleared them.
    RunFrames(1);
    EXPECT_FALSE(m_Phased->m_PhaseRenderAgent);
    EXPECT_FALSE(m_Phased->m_FastRenderHolder);
}

TEST_F(PhasedRender, APassDrawsTerrainThenThePiecesFarthestFirstThenTwoFurnitureBands) {
    m_Phased->SetBucketSize(1);
    std::vector<cSpawnableObject*> env;
    for (int i = 0; i < 4; ++i) {
        env.push_back(Piece(100 + 10.0f * i));
        m_Phased->OnSpawnEnvironment(env.back(), false);
    }
    // The three depths straddle the band limits: 64.9 is too near and gets phase 0, 65 starts
    // phase 1 and 70 starts phase 2.
    cSpawnableObject* near = Piece(64.9f);
    cSpawnableObject* band1 = Piece(65);
    cSpawnableObject* band2 = Piece(70);
    for (auto* o : {near, band1, band2}) m_Phased->OnSpawnFurniture(o, false);

    Frame();  // becomes active; the pass starts with the terrain
    EXPECT_EQ(m_Phased->m_RenderState, P::RenderState_Active);
    EXPECT_EQ(PhaseCamera().cullingMask, 1 << P::TerrainPhaseLayer);
    EXPECT_EQ(PhaseCamera().clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(m_Phased->m_FurniturePhasesRemaining, 2);
    EXPECT_EQ(m_Phased->m_PhasedFurnitureTags[0]->m_FurniturePhase, 0);
    EXPECT_EQ(m_Phased->m_PhasedFurnitureTags[1]->m_FurniturePhase, 1);
    EXPECT_EQ(m_Phased->m_PhasedFurnitureTags[2]->m_FurniturePhase, 2);

    // The queue is in spawn order with the farthest piece last, so the pass walks it from the
    // back: z 130, 120, 110, 100. With a bucket size of 1 each frame takes exactly one piece.
    for (int i = 3; i >= 0; --i) {
        Frame();
        EXPECT_EQ(Layer(env[static_cast<size_t>(i)]), P::InPhaseLiveLayer) << i;
        EXPECT_EQ(PhaseCamera().cullingMask, (1 << P::InPhaseLayer) | (1 << P::InPhaseLiveLayer));
        ASSERT_EQ(m_Phased->m_PhaseRenderAgent->m_ObjectsToDisplace.size(), 1u);
        EXPECT_EQ(m_Phased->m_PhaseRenderAgent->m_ObjectsToDisplace[0].get(), env[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(Layer(env[3]), P::OutOfPhaseLiveLayer);  // drawn frames ago, back out of phase
    // The farther furniture band comes before the nearer one. The phase 0 piece never enters the
    // pass.
    Frame();
    EXPECT_EQ(m_Phased->m_PhaseRenderAgent->m_ObjectsToDisplace[0].get(), band2);
    Frame();
    EXPECT_EQ(m_Phased->m_PhaseRenderAgent->m_ObjectsToDisplace[0].get(), band1);
    // Everything is drawn by now, but the picture is still in the back texture, so the backdrop
    // must stay hidden until the swap.
    EXPECT_FALSE(BackdropShown());
    const auto back = m_Phased->m_BackRenderTexture;
    Frame();  // the swap, and the next pass begins
    // The two textures trade roles: the finished one is now in front, and the phase camera draws
    // into the new back texture.
    EXPECT_EQ(m_Phased->m_FrontRenderTexture, back);
    EXPECT_EQ(PhaseCamera().targetTexture, m_Phased->m_BackRenderTexture);
    EXPECT_TRUE(BackdropShown());
    // Pieces that the backdrop holds leave the live layer so they aren't drawn twice. The near
    // piece isn't in the picture and has to stay live.
    EXPECT_EQ(Layer(env[0]), P::OutOfPhaseLayer);
    EXPECT_EQ(Layer(near), P::OutOfPhaseLiveLayer);
    EXPECT_EQ(Layer(band2), P::OutOfPhaseLayer);
    EXPECT_EQ(PhaseCamera().cullingMask, 1 << P::TerrainPhaseLayer);
    // Eight frames have been stepped, yet the table was uploaded only once, so it isn't rebuilt
    // every frame.
    EXPECT_EQ(m_Phased->m_DisplacementTexture->ApplyCount(), 1);

    // The agent draws each object from where its pass began.
    m_Camera->transform().setLocalPosition({0, 0, 5});
    // This frame's piece is env[3]. The camera has moved 5 since the pass began, and the agent
    // must carry that travel into the draw.
    Frame();
    cPhasedRenderAgent& agent = *m_Phased->m_PhaseRenderAgent;
    EXPECT_FLOAT_EQ(agent.m_Travel, 5);
    PhaseCamera().Render();
    EXPECT_EQ(env[3]->transform().localPosition().z, 130);  // put back after rendering

    // The queue empties: the renderer goes idle and lets the backdrop go.
    for (auto* o : env) m_Phased->OnDespawnEnvironment(o);
    // The three furniture pieces are still queued, so it is the empty environment queue alone that
    // sends the renderer idle.
    Frame();
    EXPECT_EQ(m_Phased->m_RenderState, P::RenderState_Idle);
    EXPECT_FALSE(BackdropShown());
    EXPECT_FALSE(PhaseCamera().enabled());
}

TEST_F(PhasedRender, ADespawnDuringAPassTakesItsTagOutAndKeepsTheOthersInOrder) {
    m_Phased->SetBucketSize(1);
    std::vector<cSpawnableObject*> env;
    for (int i = 0; i < 4; ++i) {
        env.push_back(Piece(100 + 10.0f * i));
        m_Phased->OnSpawnEnvironment(env.back(), false);
    }
    Frame();  // terrain
    Frame();  // env[3]
    // env[0] was due last in this pass. With env[3] drawn, three were waiting, and two remain:
    // env[2] and then env[1].
    m_Phased->OnDespawnEnvironment(env[0]);
    EXPECT_EQ(m_Phased->m_EnvironmentPhasesToRender.size(), 2u);
    Frame();
    EXPECT_EQ(Layer(env[2]), P::InPhaseLiveLayer);
    Frame();
    EXPECT_EQ(Layer(env[1]), P::InPhaseLiveLayer);
    EXPECT_TRUE(m_Phased->m_EnvironmentPhasesToRender.empty());
    // A piece that leaves in the middle of a pass gets its ordinary layer back at once.
    EXPECT_EQ(Layer(env[0]), P::EnvironmentLayer);
}

TEST_F(PhasedRender, WithEveryTagInUseAnObjectStaysDirectAndStillBalances) {
    // The renderer is on before anything spawns, so each spawn asks for a tag straight away.
    m_Phased->SetBucketSize(4);
    std::vector<cSpawnableObject*> env;
    testing_support::LogCapture log;
    // One piece more than there are tags. The last one finds the pool empty and falls back to the
    // direct queue.
    for (int i = 0; i < P::MaxPhaseTags + 1; ++i) {
        env.push_back(Piece(static_cast<float>(i)));
        m_Phased->OnSpawnEnvironment(env.back(), false);
    }
    EXPECT_EQ(m_Phased->m_PhasedEnvironmentObjects.size(), static_cast<size_t>(P::MaxPhaseTags));
    ASSERT_EQ(m_Phased->m_DirectEnvironmentObjects.size(), 1u);
    EXPECT_EQ(m_Phased->m_DirectEnvironmentObjects[0].get(), env.back());
    EXPECT_TRUE(log.Contains("all 128 tags in use"));
    // Despawning has to look in both queues while the renderer is on, because the last piece never
    // got a tag. Afterwards every tag is free again.
    for (auto* o : env) m_Phased->OnDespawnEnvironment(o);
    EXPECT_TRUE(m_Phased->m_PhasedEnvironmentObjects.empty());
    EXPECT_TRUE(m_Phased->m_DirectEnvironmentObjects.empty());
    EXPECT_EQ(m_Phased->FreeTagCount(), P::MaxPhaseTags);
}

TEST_F(PhasedRender, SwapPartsAreSubstitutedAndShownLiveNearTheSeam) {
    cSpawnableObject* piece = Piece(100, true);
    engine::Transform& part = *piece->transform().Find("Body/Palm");
    // Body's offset of 1 and the part's own 2 put the part at z 3 within the piece, and at 103 in
    // the world.
    piece->transform().Find("Body")->setLocalPosition({0, 0, 1});
    m_Phased->OnSpawnEnvironment(piece, false);
    m_Phased->SetBucketSize(1);
    P::cPhaseTag& tag = *m_Phased->m_PhasedEnvironmentTags.front();
    ASSERT_EQ(tag.m_MeshSubstitutions.size(), 1u);
    P::sMeshSubstitution& sub = tag.m_MeshSubstitutions[0];
    // The part itself now carries the fast mesh for the pass, while a separate live renderer under
    // the holder stands in for it on screen. Only one of the two is enabled at a time.
    EXPECT_EQ(part.gameObject().GetComponent<engine::MeshFilter>()->sharedMesh->name(), "PalmFast");
    EXPECT_FALSE(sub.m_PhasedRenderer->enabled());
    engine::Renderer& live = *sub.m_LiveRenderer;
    EXPECT_TRUE(live.enabled());
    EXPECT_EQ(live.transform().localPosition(), engine::Vector3(1, 0, 3));  // its pose within the piece
    EXPECT_EQ(live.transform().parent()->parent(), &m_Phased->m_FastRenderHolder->transform());

    const float z = live.transform().position().z;  // 103
    // The limit is 30 and counts as far enough: at 73 the phased renderer takes over, while at
    // 73.1 the gap is 29.9 and the part is shown live again.
    m_Phased->UpdateSubstitutedMeshVisibility(tag, z - 30, z - 30);
    EXPECT_TRUE(sub.m_PhasedRenderer->enabled());
    EXPECT_FALSE(live.enabled());
    m_Phased->UpdateSubstitutedMeshVisibility(tag, z - 29.9f, z - 29.9f);
    EXPECT_FALSE(sub.m_PhasedRenderer->enabled());
    EXPECT_TRUE(live.enabled());

    // The part's own renderer was just disabled by the last call, so switching off has to enable
    // it as well as put the first mesh back.
    m_Phased->SetBucketSize(kOff);
    EXPECT_EQ(part.gameObject().GetComponent<engine::MeshFilter>()->sharedMesh->name(), "Palm");
    EXPECT_TRUE(part.gameObject().GetComponent<engine::MeshRenderer>()->enabled());
}

// ---------------------------------------------------------------- the displacement table

// Rows worked out apart from the code (double precision) for a camera 3 above the water looking
// 37° down, four screen rows.
TEST_F(PhasedRender, TheDisplacementTableMatchesHandComputedRows) {
    struct Row {
        int k;
        std::array<int, 4> whole, fraction;
    };
    struct Case {
        const char* name;
        P::sDisplacementInputs in;
        std::vector<Row> rows;  // rows not listed are neutral unless skipped
        int firstNeutral;
    };
    const Case cases[] = {
        {"flat water", {4, 1, 1, -0.6f, 0.8f, -3, 0, 0, 0, 0, 1},
         {{0, {125, 104, 157, 255}, {23, 23, 224, 255}}, {1, {108, 72, 174, 255}, {78, 137, 101, 255}},
          {2, {88, 51, 194, 255}, {74, 24, 24, 255}}},
         4},
        {"bent water", {4, 1.2f, 1, -0.6f, 0.8f, -3, -0.002f, 0.0005f, 5, 5, 2},
         {{0, {162, 141, 121, 255}, {87, 87, 56, 255}}, {1, {139, 93, 143, 255}, {93, 62, 212, 255}},
          {2, {108, 57, 174, 255}, {84, 68, 42, 255}}},
         3},
        {"horizon below the screen", {4, 1, 1, 0.9f, 0.436f, -3, 0, 0, 0, 0, 1}, {}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<Color32> table = P::BuildDisplacementTable(c.in);
        ASSERT_EQ(table.size(), 8u) << c.name;
        for (const Row& r : c.rows) {
            // A value is its whole byte less the channel's offset, plus the fraction over 256. Row
            // 0 of the flat case has red 125 and 23, which gives 125 - 64 + 23/256, about 61.09.
            const Color32 w = table[static_cast<size_t>(2 * r.k)], f = table[static_cast<size_t>(2 * r.k + 1)];
            EXPECT_EQ((std::array<int, 4>{w.r, w.g, w.b, w.a}), r.whole) << c.name << " row " << r.k;
            // One step of 1/256 is allowed, since the expected rows come from double precision and
            // the inputs are floats. The whole parts must match exactly.
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR((std::array<int, 3>{f.r, f.g, f.b})[static_cast<size_t>(i)], r.fraction[static_cast<size_t>(i)], 1)
                    << c.name << " row " << r.k;
        }
        for (int k = c.firstNeutral; k < 4; ++k) {
            // Neutral means no displacement: each whole byte equals its channel's offset (64, 43,
            // 218) and the fractions are 0.
            EXPECT_EQ(table[static_cast<size_t>(2 * k)], (Color32{64, 43, 218, 255})) << c.name << " row " << k;
            EXPECT_EQ(table[static_cast<size_t>(2 * k + 1)], (Color32{0, 0, 0, 255})) << c.name << " row " << k;
        }
    }
}

TEST_F(PhasedRender, ValuesAreEncodedAsOffsetWholePartsAndFractionBytes) {
    struct Case {
        float v;
        int low, high, offset;
        int whole, fraction;
        bool clamped;
    };
    // 1.5 gives 1 + 64 = 65 and 0.5 * 256 = 128. -0.25 rounds down to -1, so 42, with 0.75 * 256 =
    // 192. The fraction of -0.001 rounds up to 256 and carries into the whole part, giving 64 and
    // 0. Past the range only the whole part is limited: 300.75 becomes 189 + 64 = 253 and keeps
    // its 192. Not-a-number is encoded as zero and reported as clamped.
    const Case cases[] = {
        {1.5f, -63, 189, 64, 65, 128, false},   {-0.25f, -42, 210, 43, 42, 192, false},
        {-0.001f, -63, 189, 64, 64, 0, false},  // within 1/512 below a whole number
        {300.75f, -63, 189, 64, 253, 192, true}, {-500.5f, -217, 31, 218, 1, 128, true},
        {std::numeric_limits<float>::quiet_NaN(), -63, 189, 64, 64, 0, true},
    };
    for (const Case& c : cases) {
        uint8_t whole = 0, fraction = 0;
        bool clamped = false;
        P::EncodeValue(c.v, c.low, c.high, c.offset, whole, fraction, clamped);
        EXPECT_EQ(whole, c.whole) << c.v;
        EXPECT_EQ(fraction, c.fraction) << c.v;
        EXPECT_EQ(clamped, c.clamped) << c.v;
    }
    // Degenerate views (looking straight along the water, no bend) still give a finite table.
    for (const Color32& px : P::BuildDisplacementTable({6, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0})) EXPECT_TRUE(px.a == 255 || px.a == 128);
}

}  // namespace
