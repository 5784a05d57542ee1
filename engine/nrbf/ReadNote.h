#pragma once
// One thing that taking an object of another version of a class found (RecordBinding::FromObject):
// a member the file lacks, a value converted or a grid repaired (information), or data of the
// file that is not taken: a member the class lacks, or one whose type changed beyond conversion
// (a warning).
#include <string>

namespace engine::nrbf {

struct ReadNote {
    enum class Level { Info, Warning };
    Level level = Level::Info;
    std::string text;
    bool operator==(const ReadNote&) const = default;
};

}  // namespace engine::nrbf
