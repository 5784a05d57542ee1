#pragma once
// A UI image whose vertices carry their place in the image as a second texture coordinate,
// (0, 0) at the lower left to (1, 1) at the upper right, for gradient shaders; a sliced image's
// inner vertices get their share of the way. Rebuilt with the image's mesh (and when shown).
#include <vector>

#include "engine/objects/FieldTable.h"
#include "engine/ui/Image.h"

class cNormalisedImage : public engine::ui::Image {
public:
    void OnEnable() override;
    static void DeclareFields(engine::FieldTable<cNormalisedImage>& f) { DeclareImageFields(f); }

    // The second texture coordinates from the vertices' extent (0 on an axis of no extent).
    static void Normalise(std::vector<engine::ui::UIVertex>& vertices);

protected:
    void OnPopulateMesh(std::vector<engine::ui::UIVertex>& vertices) override;
};
