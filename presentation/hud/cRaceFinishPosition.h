#pragma once
// One banner of the race finish page (perfect, first, second or third) with its flag groups:
// holder n − 1 shows n flags.
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"
#include "engine/objects/Object.h"
#include "engine/ui/ObjectLink.h"
#include "engine/utilities/EnumNames.h"

class cRaceFinishFlags;

class cRaceFinishPosition : public engine::Component {
public:
    enum class ePosition : int { PERFECT = 0, FIRST = 1, SECOND = 2, THIRD = 3 };

    ePosition m_Position = ePosition::PERFECT;
    std::vector<engine::ui::ObjectLink<cRaceFinishFlags>> m_FlagHolders;
    engine::ObjectRef<cRaceFinishFlags> m_Flags;  // the group shown, or none

    static void DeclareFields(engine::FieldTable<cRaceFinishPosition>& f);

    // Shown or hidden with all its flag groups hidden.
    void Show();
    void Hide();
    // Shows the group of `flags` flags (the largest group for more flags than groups; none for 0).
    void ShowFlags(int flags);
    void TriggerFlagExit();

private:
    void HideFlags();
};

template <>
struct engine::EnumNames<cRaceFinishPosition::ePosition> {
    using E = cRaceFinishPosition::ePosition;
    static constexpr EnumEntry<E> entries[] = {{E::PERFECT, "PERFECT"}, {E::FIRST, "FIRST"}, {E::SECOND, "SECOND"}, {E::THIRD, "THIRD"}};
};
