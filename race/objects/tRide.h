#pragma once
// The common part of the objects that carry racers along an animation (pinball bumpers and
// waterslides): one ride per racer slot, so the human and both AI racers can ride one object at
// once. A ride is a child component (Anim) with its own clip; the owner knows which slot is on.
#include <array>
#include <string>

#include "core/Enums.h"
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/Log.h"
#include "race/racer/cPlayerController.h"

template <class Anim>
class tRide : public engine::Component {
public:
    static constexpr int SLOTS = 3;  // the human (and the human on autopilot), AI_1, AI_2

    // The slot a racer rides in: AI_1 1, AI_2 2, the human and the human on autopilot 0.
    static int SlotOf(const cPlayerController& racer) {
        switch (racer.m_AIPlayer) {
            case Enums::eAIPlayers::AI_1: return 1;
            case Enums::eAIPlayers::AI_2: return 2;
            default: return 0;
        }
    }

    std::array<engine::ui::ObjectLink<Anim>, SLOTS> m_Rides;
    std::array<bool, SLOTS> m_bOnRide{};

    Anim* Ride(int slot) { return m_Rides[static_cast<size_t>(slot)].Get(gameObject()); }

    // Clears the flag of the slot whose ride it is.
    void UnattachPlayer(const Anim* ride) {
        for (int slot = 0; slot < SLOTS; ++slot)
            if (ride && Ride(slot) == ride) m_bOnRide[static_cast<size_t>(slot)] = false;
    }
    // Placed: every ride stopped.
    void Spawn() { StopAll(); }
    // Taken away: every racer still riding is let go (human, AI_1, AI_2), then every ride stopped.
    void Despawn() {
        for (int slot = 0; slot < SLOTS; ++slot)
            if (m_bOnRide[static_cast<size_t>(slot)])
                if (Anim* ride = Ride(slot)) ride->OnAnimationComplete();
        StopAll();
    }

protected:
    // The slot's ride for the racer, its flag set; null (and an error line) when the object has
    // no ride for that slot.
    Anim* RideFor(const cPlayerController& racer) {
        const int slot = SlotOf(racer);
        Anim* ride = Ride(slot);
        if (!ride) {
            engine::Log::Error(gameObject().name() + " has no ride for slot " + std::to_string(slot));
            return nullptr;
        }
        m_bOnRide[static_cast<size_t>(slot)] = true;
        return ride;
    }
    void StopAll() {
        for (int slot = 0; slot < SLOTS; ++slot)
            if (Anim* ride = Ride(slot)) ride->StopAndSwitchOff();
    }
    template <class T>
    static void DeclareRides(engine::FieldTable<T>& f, const std::array<const char*, SLOTS>& names) {
        for (int slot = 0; slot < SLOTS; ++slot)
            f.Custom(names[static_cast<size_t>(slot)], [slot](T& owner, const nlohmann::json& j, std::string& err) {
                return engine::JsonField<engine::ui::ObjectLink<Anim>>::Read(j, owner.m_Rides[static_cast<size_t>(slot)], err);
            });
    }
};
