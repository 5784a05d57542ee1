#pragma once
// Turns its object about the object's own forward axis by `speed` degrees per second
// of scaled time.
#include "engine/objects/Component.h"
#include "engine/objects/FieldTable.h"

class Rotate : public engine::Component {
public:
    float speed = 10.0f;  // degrees per second

    static void DeclareFields(engine::FieldTable<Rotate>& fields);

    void Update() override;
};
